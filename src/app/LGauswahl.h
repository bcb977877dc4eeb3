#pragma once
// The regional-group pick list: the chosen group in sLG and sLGNr ('' when none was chosen).
#include "PickList.h"

class QLineEdit;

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

// The regional-group pick: the list shows the groups whose name matches the name box's
// text as a search pattern (all when it is empty); a group chosen goes into name and
// nummer, a list closed without a choice changes nothing.
void LGAuswaehlen(QLineEdit *name, QLineEdit *nummer);
