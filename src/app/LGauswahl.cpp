#include "LGauswahl.h"

#include "dbUnit.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TLGauswahlForm *LGauswahlForm = nullptr;

TLGauswahlForm::TLGauswahlForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("LGauswahlForm");
    setWindowTitle("Landesgruppenauswahl");
    resize(420, 360);
    dbgOrt = new ui::DbGrid(this);
    dbgOrt->setObjectName("dbgOrt");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbgOrt);
    connect(dbgOrt, &ui::DbGrid::dblClicked, this, &TLGauswahlForm::dbgOrtDblClick);
    connect(dbgOrt, &ui::DbGrid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers, bool &handled) { dbgOrtKeyDown(key, handled); });
}

// The result is emptied before q1 opens, so a statement that fails leaves no old choice.
void TLGauswahlForm::FormActivate()
{
    sLG.clear();
    sLGNr.clear();
    if (dbgOrt->dataSource() != DataModule1->dsq1)
        dbgOrt->setDataSource(DataModule1->dsq1);
    DataModule1->q1->Open();
}

void TLGauswahlForm::dbgOrtDblClick()
{
    const db::Query *q1 = DataModule1->q1;
    sLG = q1->FieldByName("lgname").AsString();
    sLGNr = q1->FieldByName("lgnr").AsString();
    setModalResult(ui::mrNo);
}

void TLGauswahlForm::dbgOrtKeyDown(int key, bool &handled)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        handled = true;
        dbgOrtDblClick();
    }
}

void TLGauswahlForm::FormClose(ui::CloseAction &)
{
    DataModule1->q1->Close();
}

// The list has no cancel key: Esc does not close it.
void TLGauswahlForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        ui::Form::keyPressEvent(event);
}
