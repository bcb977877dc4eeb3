#include "OGauswahl.h"

#include "dbUnit.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TOGauswahlForm *OGauswahlForm = nullptr;

TOGauswahlForm::TOGauswahlForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("OGauswahlForm");
    setWindowTitle("Ortsgruppenauswahl");
    resize(420, 360);
    dbgOrt = new ui::DbGrid(this);
    dbgOrt->setObjectName("dbgOrt");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbgOrt);
    connect(dbgOrt, &ui::DbGrid::dblClicked, this, &TOGauswahlForm::dbgOrtDblClick);
    connect(dbgOrt, &ui::DbGrid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers, bool &handled) { dbgOrtKeyDown(key, handled); });
}

// The result is emptied before q1 opens, so a statement that fails leaves no old choice.
void TOGauswahlForm::FormActivate()
{
    sOG.clear();
    sOGNr.clear();
    if (dbgOrt->dataSource() != DataModule1->dsq1)
        dbgOrt->setDataSource(DataModule1->dsq1);
    DataModule1->q1->Open();
}

void TOGauswahlForm::dbgOrtDblClick()
{
    const db::Query *q1 = DataModule1->q1;
    sOG = q1->FieldByName("bez").AsString();
    sOGNr = q1->FieldByName("og").AsString();
    setModalResult(ui::mrNo);
}

void TOGauswahlForm::dbgOrtKeyDown(int key, bool &handled)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        handled = true;
        dbgOrtDblClick();
    }
}

void TOGauswahlForm::FormClose(ui::CloseAction &)
{
    DataModule1->q1->Close();
}

// The list has no cancel key: Esc does not close it.
void TOGauswahlForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        ui::Form::keyPressEvent(event);
}
