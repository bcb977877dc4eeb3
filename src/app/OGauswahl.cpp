/*
 * Builds the local-group statement into the closed DataModule1->q1 before the pick list opens it
 * at activation. It then shows the list modally and copies a chosen group into both edits.
 */
#include "OGauswahl.h"

#include "Sql.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include <QLineEdit>

TOGauswahlForm *OGauswahlForm = nullptr;

void OGAuswaehlen(QLineEdit *name, QLineEdit *nummer, const QLineEdit *lgNummer)
{
    QString text = "select og, bez from OG";
    if (lgNummer)
        text += lgNummer->text().isEmpty() ? QString(" where 1=1") : " where lg = " + sql::numberOf(lgNummer);
    if (!name->text().trimmed().isEmpty())
        text += (lgNummer ? " and" : " where") + QString(" bez like '") + Pattern2Like(name->text()) + "'";
    text += " order by 2";
    db::Query *q1 = DataModule1->q1;
    q1->Close();
    q1->SQL = QStringList{text};
    OGauswahlForm->ShowModal();
    if (!OGauswahlForm->sOG.isEmpty()) {
        name->setText(OGauswahlForm->sOG);
        nummer->setText(OGauswahlForm->sOGNr);
    }
}
