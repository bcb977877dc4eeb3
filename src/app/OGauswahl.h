#pragma once
// The local-group pick list: the chosen group in sOG and sOGNr ('' when none was chosen).
#include "PickList.h"

class QLineEdit;

class TOGauswahlForm : public TPickListForm {
    Q_OBJECT
public:
    explicit TOGauswahlForm(QWidget *parent = nullptr) : TPickListForm("OGauswahlForm", "Ortsgruppenauswahl", parent) {}
    QString sOG, sOGNr;

protected:
    void ClearResult() override { sOG.clear(); sOGNr.clear(); }
    void TakeRow(const db::Query *q1) override
    {
        sOG = q1->FieldByName("bez").AsString();
        sOGNr = q1->FieldByName("og").AsString();
    }
};

extern TOGauswahlForm *OGauswahlForm;

// The local-group pick, as LGAuswaehlen. With lgNummer the list holds the local groups of
// the regional group in it (all while it is empty); without, every local group.
void OGAuswaehlen(QLineEdit *name, QLineEdit *nummer, const QLineEdit *lgNummer = nullptr);
