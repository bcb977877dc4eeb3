/*
 * Builds the table-insert dialog and hands its row and column choice to the active edit form's
 * text control. The constructor lays out two editable number combos and OK/Cancel. OK reads both
 * combos, inserts the table with the shared TableIdCounter as its id, advances the counter and
 * closes.
 */
#include "frmInsertT.h"
#include "MDIEdit.h"
#include "MDIFrame.h"

#include "Guard.h"
#include "TextControl.h"
#include "txglobal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TfrmInsertTab *frmInsertTab = nullptr;
// Starts at 10 and is set back to 10 whenever a dialog is constructed, so ids count from 10 again
// for each new dialog instance.
int TableIdCounter = 10;

namespace {

// Adds a label and an editable combo listing 1..count to one grid row, preselects "2", and makes
// the label the combo's buddy.
QComboBox *addNumbers(QGridLayout *grid, int row, const QString &label, const char *name, int count)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    for (int i = 1; i <= count; ++i)
        combo->addItem(QString::number(i));
    combo->setCurrentText("2");
    auto *caption = new QLabel(label);
    caption->setBuddy(combo);
    grid->addWidget(caption, row, 0);
    grid->addWidget(combo, row, 1);
    return combo;
}

} // namespace

TfrmInsertTab::TfrmInsertTab(QWidget *parent) : ui::Form(parent)
{
    setObjectName("frmInsertTab");
    setWindowTitle("Insert Table");
    TableIdCounter = 10;

    auto *grid = new QGridLayout(this);
    cboCol = addNumbers(grid, 0, "Columns:", "cboCol", 12);
    cboRow = addNumbers(grid, 1, "Rows:", "cboRow", 100);
    Button1 = new QPushButton("&OK");
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton("&Cancel");
    Button2->setObjectName("Button2");
    grid->addWidget(Button1, 0, 2);
    grid->addWidget(Button2, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](auto &&...) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](auto &&...) { Close(); });
}

void TfrmInsertTab::Button1Click()
{
    const int rows = StrToInt(cboRow->currentText());
    const int columns = StrToInt(cboCol->currentText());
    if (TEditForm *form = FrameForm->ActiveEditForm())
        form->TX->TableInsert(rows, columns, -1, TableIdCounter);
    // The counter advances even when no edit form is active and nothing was inserted.
    ++TableIdCounter;
    Close();
}
