/*
 * Builds the info box: a read-only text above a grid, both in one vertical layout.
 */
#include "Info.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

TFormInfo *FormInfo = nullptr;

TFormInfo::TFormInfo(QWidget *parent) : ui::Form(parent)
{
    setObjectName("FormInfo");
    setWindowTitle("Infobox");
    auto *layout = new QVBoxLayout(this);
    Info = new QPlainTextEdit(this);
    Info->setObjectName("Info");
    Info->setReadOnly(true);
    grid = new QTableView(this);
    grid->setObjectName("grid");
    // A hidden grid takes no space in the layout, so the text fills the box.
    grid->hide();
    layout->addWidget(Info);
    layout->addWidget(grid);
}
