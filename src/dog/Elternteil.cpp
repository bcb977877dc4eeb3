/*
 * Shared parent handling for a dog's entry page: deciding whether a parent is given, taking one
 * from the dog selection into its controls, and inserting or updating its HUND row. Each function
 * works on a TElternteil, whose references write the pick flag and row number straight into the
 * calling form's fields.
 */
#include "Elternteil.h"

#include "HundSel_pm.h"
#include "WurfUtil.h"
#include "Sql.h"
#include "dbUnit.h"

#include <QLineEdit>

bool ElternteilGegeben(const QLineEdit *name)
{
    // Compared after trimming, so a blank name or " unbekannt " counts as none; the comparison is
    // case-sensitive.
    const QString n = name->text().trimmed();
    return !n.isEmpty() && n != "unbekannt";
}

void ElternteilAuswaehlen(const TElternteil &p)
{
    // Cleared first, so a cancelled or empty pick leaves the parent counted as typed in.
    p.bAusListe = false;
    FormHsel->edHnam->setText(p.name->text().trimmed());
    FormHsel->rbgHunde->setItemIndex(p.bVater ? 2 : 1);
    if (FormHsel->ShowModal() != ui::mrYes)
        return;
    const db::Query *q1 = DataModule1->q1;
    // The picked dog is read from q1 as the selection left it; a null name changes nothing.
    if (q1->FieldByName("name").IsNull())
        return;
    p.name->setText(sql::columnText(q1->FieldByName("name")));
    p.qb->setText(sql::columnText(q1->FieldByName("zbnr")));
    p.akz->setText(sql::columnText(q1->FieldByName("abkz")));
    p.iAdr = sql::columnText(q1->FieldByName("lfnr")).toInt();
    p.rasse->setCode(sql::columnText(q1->FieldByName("rass")));
    p.haar->setCode(sql::columnText(q1->FieldByName("haar")));
    const int stat = q1->FieldByName("stat").AsInteger();
    // Name, QB and AKZ stay editable only for the two program-made statuses; any other picked dog
    // is locked to its stored values.
    for (QLineEdit *e : {p.name, p.qb, p.akz})
        e->setEnabled(stat == hundStatAngelegt || stat == hundStatGeaendert);
    p.bAusListe = true;
}

void ElternteilAnlegen(const TElternteil &p, int iLfnr, int iStat, int iPapa, int iMama)
{
    db::Query *q1 = DataModule1->q1;
    // The parent gets a birth row of his own, with no dates, the given parents and status 3; his
    // HUND row links to it by wuid, with sex "R" for a father and "H" for a mother.
    const int wuid = GetNextKey(kindWurf);
    sql::write(q1, {"insert into WURF(wuid,wtag,dtag,papa,mama,zunr,etnr,rech,idbe,tarz,wtnr,stat) values ("
                    + QString::number(wuid) + ",NULL,NULL," + QString::number(iPapa) + "," + QString::number(iMama)
                    + ",0,0,0,0,0,0, 3)"});
    sql::write(q1,
               {"insert into HUND(LFNR,ZBNR,NAME,SEX,TATO,CHIP,RASS,KKL,RAUM,ZBEW,ABKZ,HAAR,WUID,FARB,STAT) values ("
                + QString::number(iLfnr) + ",'" + sql::text(p.qb->text()) + "','" + sql::text(p.name->text()) + "','"
                + (p.bVater ? "R" : "H") + "','','','" + sql::text(p.rasse->code()) + "','','','','"
                + sql::text(p.akz->text()) + "','" + sql::text(p.haar->code()) + "'," + QString::number(wuid) + ",'',"
                + QString::number(iStat) + ")"});
}

void ElternteilAendern(const TElternteil &p, int iLfnr, bool bHaar)
{
    // Every change sets the parent's status to 6.
    const QString haar = bHaar ? " ,HAAR = '" + sql::text(p.haar->code()) + "'" : QString();
    sql::updateExisting(DataModule1->q1,
                        {"update HUND  set name = '" + sql::text(p.name->text()) + "' ,ZBNR = '"
                         + sql::text(p.qb->text()) + "' ,SEX = '" + (p.bVater ? "R" : "H") + "' ,RASS = '"
                         + sql::text(p.rasse->code()) + "' ,ABKZ = '" + sql::text(p.akz->text()) + "'" + haar
                         + " ,stat = 6 where lfnr = " + QString::number(iLfnr)});
}
