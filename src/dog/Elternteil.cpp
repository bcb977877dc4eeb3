#include "Elternteil.h"

#include "HundSel_pm.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include <QLineEdit>

namespace {

QString trimmed(const db::Field &field)
{
    return field.IsNull() ? QString() : field.AsString().trimmed();
}

QString quoted(const QString &text)
{
    return QString(text).replace("'", "''");
}

// A write, committed at once.
void execOn(db::Query *q, const QStringList &lines)
{
    ExecOn(q, lines);
    DataModule1->CommitRetaining();
}

} // namespace

bool ElternteilGegeben(const QLineEdit *name)
{
    const QString n = name->text().trimmed();
    return !n.isEmpty() && n != "unbekannt";
}

void ElternteilAuswaehlen(const TElternteil &p)
{
    p.bAusListe = false;
    FormHsel->edHnam->setText(p.name->text().trimmed());
    FormHsel->rbgHunde->setItemIndex(p.bVater ? 2 : 1);
    if (FormHsel->ShowModal() != ui::mrYes)
        return;
    const db::Query *q1 = DataModule1->q1;
    if (q1->FieldByName("name").IsNull())
        return;
    p.name->setText(trimmed(q1->FieldByName("name")));
    p.qb->setText(trimmed(q1->FieldByName("zbnr")));
    p.akz->setText(trimmed(q1->FieldByName("abkz")));
    p.iAdr = trimmed(q1->FieldByName("lfnr")).toInt();
    p.rasse->setCode(trimmed(q1->FieldByName("rass")));
    p.haar->setCode(trimmed(q1->FieldByName("haar")));
    const int stat = q1->FieldByName("stat").AsInteger();
    for (QLineEdit *e : {p.name, p.qb, p.akz})
        e->setEnabled(stat == hundStatAngelegt || stat == hundStatGeaendert);
    p.bAusListe = true;
}

void ElternteilAnlegen(const TElternteil &p, int iLfnr, int iStat, int iPapa, int iMama)
{
    db::Query *q1 = DataModule1->q1;
    const int wuid = GetNextKey(kindWurf);
    execOn(q1, {"insert into WURF(wuid,wtag,dtag,papa,mama,zunr,etnr,rech,idbe,tarz,wtnr,stat) values ("
                + QString::number(wuid) + ",NULL,NULL," + QString::number(iPapa) + "," + QString::number(iMama)
                + ",0,0,0,0,0,0, 3)"});
    execOn(q1, {"insert into HUND(LFNR,ZBNR,NAME,SEX,TATO,CHIP,RASS,KKL,RAUM,ZBEW,ABKZ,HAAR,WUID,FARB,STAT) values ("
                + QString::number(iLfnr) + ",'" + quoted(p.qb->text()) + "','" + quoted(p.name->text()) + "','"
                + (p.bVater ? "R" : "H") + "','','','" + quoted(p.rasse->code()) + "','','','','"
                + quoted(p.akz->text()) + "','" + quoted(p.haar->code()) + "'," + QString::number(wuid) + ",'',"
                + QString::number(iStat) + ")"});
}

void ElternteilAendern(const TElternteil &p, int iLfnr, bool bHaar)
{
    const QString haar = bHaar ? " ,HAAR = '" + quoted(p.haar->code()) + "'" : QString();
    execOn(DataModule1->q1, {"update HUND  set name = '" + quoted(p.name->text()) + "' ,ZBNR = '"
                             + quoted(p.qb->text()) + "' ,SEX = '" + (p.bVater ? "R" : "H") + "' ,RASS = '"
                             + quoted(p.rasse->code()) + "' ,ABKZ = '" + quoted(p.akz->text()) + "'" + haar
                             + " ,stat = 6 where lfnr = " + QString::number(iLfnr)});
}
