#include "PickList.h"

#include "dbUnit.h"

#include "Keys.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TPickListForm::TPickListForm(const char *name, const QString &caption, QWidget *parent) : ui::Form(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(420, 360);
    dbgOrt = new ui::DbGrid(this);
    dbgOrt->setObjectName("dbgOrt");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbgOrt);
    connect(dbgOrt, &ui::DbGrid::dblClicked, this, &TPickListForm::dbgOrtDblClick);
    connect(dbgOrt, &ui::DbGrid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers, bool &handled) { dbgOrtKeyDown(key, handled); });
}

// The result is emptied before q1 opens, so a statement that fails leaves no old choice.
void TPickListForm::FormActivate()
{
    ClearResult();
    if (dbgOrt->dataSource() != DataModule1->dsq1)
        dbgOrt->setDataSource(DataModule1->dsq1);
    DataModule1->q1->Open();
}

void TPickListForm::dbgOrtDblClick()
{
    TakeRow(DataModule1->q1);
    setModalResult(ui::mrNo);
}

void TPickListForm::dbgOrtKeyDown(int key, bool &handled)
{
    if (ui::isEnter(key)) {
        handled = true;
        dbgOrtDblClick();
    }
}

void TPickListForm::FormClose(ui::CloseAction &)
{
    DataModule1->q1->Close();
}

// The list has no cancel key: Esc does not close it.
void TPickListForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        ui::Form::keyPressEvent(event);
}
