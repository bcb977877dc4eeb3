#pragma once
// The local-group pick list: the chosen group in sOG and sOGNr ('' when none was chosen).
#include "PickList.h"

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
