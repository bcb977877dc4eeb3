#include "FormDruck.h"
#include "Address.h"
#include "Main.h"
#include "Print.h"
#include "WurfUtil.h"
#include "dbUnit.h"
#include "preview.h"

#include "Dataset.h"

#include <QLineEdit>
#include <QToolButton>

namespace {
// Clears the busy flag however the print ends, an exception included.
class Arbeit {
public:
    explicit Arbeit(bool *flag) : m_flag(flag)
    {
        if (m_flag)
            *m_flag = true;
    }
    ~Arbeit()
    {
        if (m_flag)
            *m_flag = false;
    }
    Arbeit(const Arbeit &) = delete;
    Arbeit &operator=(const Arbeit &) = delete;

private:
    bool *m_flag;
};

void Zuruecksetzen(const FormDruck &d)
{
    if (!d.sLinksDanach.isEmpty())
        MainForm->sPAGELinks = d.sLinksDanach;
    if (d.bPortraitDanach)
        frmPrintPreview->bPortrait = *d.bPortraitDanach;
}
} // namespace

bool FormDrucken(const FormDruck &d)
{
    frmPrintPreview->ExpBtn->setVisible(false);
    if ((d.iNr && *d.iNr < 1) || (d.bArbeit && *d.bArbeit))
        return false;
    Arbeit arbeit(d.bArbeit);
    if (!d.sLinks.isEmpty())
        MainForm->sPAGELinks = d.sLinks;
    PrintForm->Show();
    PrintForm->SetAddPages(0);
    PrintForm->SetAddFooter("");
    if (d.Vorbereiten && !d.Vorbereiten())
        return false;
    if (!PrintForm->SetFormular(d.sVorlage)) {
        Zuruecksetzen(d);
        return false;
    }
    for (const FormVar &v : d.Lesen())
        if (!PrintForm->SetFormularVar(v.art, v.sVar, v.sWert))
            return false;
    if (d.bArbeit)
        *d.bArbeit = false;
    frmPrintPreview->sFilename = d.sDateiname;
    if (d.bPortrait)
        frmPrintPreview->bPortrait = *d.bPortrait;
    PrintForm->FormularPreView(true, false, false, 0);
    PrintForm->tx->SetSelStart(0);
    Zuruecksetzen(d);
    return true;
}

FormZeile::FormZeile(const db::Query *q)
{
    if (q->RecNo() < 0)
        return;
    for (int i = 0; i < q->FieldCount(); ++i) {
        const db::Field f = q->FieldByName(q->columnName(i));
        if (!f.IsNull())
            m_text.insert(q->columnName(i).toLower(), f.AsString());
    }
}

QString FormZeile::operator[](const QString &name) const
{
    return m_text.value(name.toLower());
}

bool FormZeile::IsNull(const QString &name) const
{
    return !m_text.contains(name.toLower());
}

FormZeile ZeileLesen(const QStringList &lines)
{
    OpenOn(DataModule1->q1, lines);
    return FormZeile(DataModule1->q1);
}

QString JaWert(const QString &sFlag)
{
    return sFlag == "J" ? "true" : "false";
}

QString OderStriche(const QString &s, int iAnzahl)
{
    return s.isEmpty() ? QString(iAnzahl, '_') : s;
}

QString Trimmen(const QString &s)
{
    qsizetype first = 0, last = s.size();
    while (first < last && s.at(first) <= QChar(' '))
        ++first;
    while (last > first && s.at(last - 1) <= QChar(' '))
        --last;
    return s.mid(first, last - first);
}

QString SchneidenBis(QString &sText, const QString &sTrenner)
{
    const qsizetype p = sText.indexOf(sTrenner);
    if (p < 0) {
        sText.remove(0, 1);
        return {};
    }
    const QString piece = sText.left(p);
    sText.remove(0, p + sTrenner.size());
    return piece;
}

QString SchneidenDurch(QString &sText, const QString &sTrenner)
{
    const qsizetype p = sText.indexOf(sTrenner);
    if (p < 0)
        return {};
    const QString piece = sText.left(p + sTrenner.size());
    sText.remove(0, piece.size());
    return piece;
}

FormAdresse AdresseLesen(const QString &sAdnr)
{
    FormAdresse a;
    const int iAdr = Str2Int(sAdnr);
    if (iAdr <= 0)
        return a;
    AddressForm->iAdrID = iAdr;
    if (!AddressForm->AdresseLaden())
        return a;
    a.bGeladen = true;
    a.sText = AddressForm->GetAdr();
    a.sMitglied = AddressForm->edMitglied->text();
    return a;
}

FormPerson PersonLesen(const QString &sAdnr, bool bTrimmen)
{
    const auto trim = [bTrimmen](const QString &s) { return bTrimmen ? Trimmen(s) : s; };
    FormAdresse a = AdresseLesen(sAdnr);
    FormPerson p;
    if (!a.bGeladen)
        return p;
    p.sName = trim(SchneidenBis(a.sText, ","));
    p.sStrasse = trim(SchneidenBis(a.sText, ","));
    p.sOrt = trim(SchneidenBis(a.sText, ";").remove('*'));
    p.sMitglied = a.sMitglied;
    return p;
}
