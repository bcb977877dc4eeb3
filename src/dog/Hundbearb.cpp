#include "Hundbearb.h"

#include "Main.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include "Guard.h"
#include "Msg.h"

#include <QLineEdit>

THundeBearbForm *HundeBearbForm = nullptr;

THundeBearbForm::THundeBearbForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("HundeBearbForm");
}

namespace {
// A prefix criterion: the trimmed text without stars, quotes doubled.
QString prefixValue(const QLineEdit *edit)
{
    return edit->text().trimmed().remove('*').replace("'", "''");
}

// The birth-date criterion as a date text for the statement ('' for none). A typed
// text that is no date is refused here with a message (false), not by the engine.
bool birthDateCriterion(QString &value)
{
    value.clear();
    const QString typed = MainForm->WTag->text().trimmed();
    const QString text = QString(typed).remove('*');
    if (typed == "0" || text.trimmed().isEmpty())
        return true;
    const QDate date = Str2Datum(text);
    if (!date.isValid()) {
        ui::ApplicationMessageBox("\"" + typed + "\" ist kein gültiges Wurfdatum.\n"
                                  "Bitte geben Sie das Datum als TT.MM.JJJJ ein, z.B. 05.03.2021.",
                                  "Achtung !", ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    value = Datum2Str(date);
    return true;
}
} // namespace

void THundeBearbForm::SearchHund(bool bLeer)
{
    QString wtag;
    if (!bLeer && !birthDateCriterion(wtag))
        return;
    db::Query *q2 = DataModule1->q2;
    q2->Close();
    q2->SQL.clear();
    // Every dog with its litter or birth record; the breeder is joined where there is one.
    QString s = "select  h.lfnr, h.name, h.rnam, h.zbnr, h.tato, h.sex,  h.abkz, h.haar,"
                " h.znam, h.dreh, h.zunr, h.etnr, h.kkl, h.rass, h.chip, h.stat,"
                " h.ausf, h.glch, h.trkz, h.card, h.ausw, h.arch, h.entn, h.nles,"
                " w.wuid, w.papa, w.mama, w.wtag, w.rech, w.idbe, w.tarz,"
                " (a.vnam || ' ' || a.nnam) zuechter"
                " from HUND h join WURF w on (h.wuid = w.wuid) left join ADR a on (a.adnr = h.zunr) where ";
    if (bLeer) {
        s += " 1 = 2 ";
    } else {
        s += " (h.name <> 'unbekannt') and";
        QString name = MainForm->HundName->text().replace("'", "''").trimmed();
        if (!name.isEmpty() && !name.endsWith('*'))
            name += '*';
        name.replace('*', '%');
        if (!name.isEmpty())
            s += " (h.name like '" + name + "') and";
        const struct { QLineEdit *edit; const char *column; } prefixes[] = {
            {MainForm->ZBNR, "h.zbnr"}, {MainForm->TaetowNr, "h.tato"}, {MainForm->IDNr, "h.chip"}};
        for (const auto &p : prefixes) {
            const QString value = prefixValue(p.edit);
            if (!value.isEmpty())
                s += QString(" (%1 like '%2%') and").arg(p.column, value);
        }
        if (!wtag.isEmpty())
            s += " (w.wtag = '" + wtag + "') and";
        s = s.trimmed();
        if (s.endsWith("where"))
            s.chop(5);
        else if (s.endsWith("and"))
            s.chop(3);
        s += " order by h.name";
    }
    q2->SQL.append(s);
    ui::setScreenCursor(ui::Cursor::HourGlass);
    q2->Open();
    ui::setScreenCursor(ui::Cursor::Default);
}
