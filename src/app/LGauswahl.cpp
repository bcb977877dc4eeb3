/*
 * Loads the regional groups into the shared query q1 and shows the pick list over them modally; a
 * choice fills both boxes.
 */
#include "LGauswahl.h"

#include "WurfUtil.h"
#include "dbUnit.h"

#include <QLineEdit>

TLGauswahlForm *LGauswahlForm = nullptr;

void LGAuswaehlen(QLineEdit *name, QLineEdit *nummer)
{
    db::Query *q1 = DataModule1->q1;
    q1->Close();
    q1->SQL = QStringList{"select lgnr, lgname from LG"};
    // Blank text lists every group; "order by 1" sorts by the first column, lgnr.
    if (!name->text().trimmed().isEmpty())
        q1->SQL << "where lgname like '" + Pattern2Like(name->text()) + "'";
    q1->SQL << "order by 1";
    LGauswahlForm->ShowModal();
    if (!LGauswahlForm->sLG.isEmpty()) {
        name->setText(LGauswahlForm->sLG);
        nummer->setText(LGauswahlForm->sLGNr);
    }
}
