#pragma once
// The place pick list: the chosen place in sOrt ('' when none was chosen).
#include "PickList.h"

class TOrtsauswahlForm : public TPickListForm {
    Q_OBJECT
public:
    explicit TOrtsauswahlForm(QWidget *parent = nullptr) : TPickListForm("OrtsauswahlForm", "Ortsauswahl", parent) {}
    QString sOrt;

protected:
    void ClearResult() override { sOrt.clear(); }
    void TakeRow(const db::Query *q1) override
    {
        sOrt = q1->FieldByName("ort").AsString();
    }
};

extern TOrtsauswahlForm *OrtsauswahlForm;
