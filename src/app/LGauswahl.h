#pragma once
// The regional-group pick list: the chosen group in sLG and sLGNr ('' when none was chosen).
#include "PickList.h"

class TLGauswahlForm : public TPickListForm {
    Q_OBJECT
public:
    explicit TLGauswahlForm(QWidget *parent = nullptr) : TPickListForm("LGauswahlForm", "Landesgruppenauswahl", parent) {}
    QString sLG, sLGNr;

protected:
    void ClearResult() override { sLG.clear(); sLGNr.clear(); }
    void TakeRow(const db::Query *q1) override
    {
        sLG = q1->FieldByName("lgname").AsString();
        sLGNr = q1->FieldByName("lgnr").AsString();
    }
};

extern TLGauswahlForm *LGauswahlForm;
