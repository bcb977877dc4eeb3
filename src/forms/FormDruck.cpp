/*
 * Runs the form prints of the forms dialogs and supplies the helpers their Lesen steps use.
 * FormDrucken drives the print engine in a fixed order: guard checks, engine set-up, the optional
 * Vorbereiten hook, template selection, the registrations from Lesen, then the preview and the
 * reset of margin and orientation. FormZeile copies a query row into a case-insensitive text map.
 * The address readers load a number into the shared address form and cut its address text into
 * pieces with SchneidenBis and SchneidenDurch. BefundbogenSeite combines these into one page of
 * the DNA finding sheet.
 */
#include "FormDruck.h"
#include "Address.h"
#include "Main.h"
#include "Print.h"
#include "WurfUtil.h"
#include "dbUnit.h"
#include "preview.h"

#include "Dataset.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Clears the busy flag however the print ends, an exception included.
class Arbeit {
public:
    // Sets the flag on construction and clears it on destruction; a null flag makes both no-ops,
    // and copying is deleted so only one owner clears it.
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

// Applies only the after-print values that were given; an empty margin and an unset orientation
// leave the current ones.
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
    // The export button is hidden before any check, so it stays hidden even when the print ends
    // early.
    frmPrintPreview->ExpBtn->setVisible(false);
    // A set record number below 1, or a dialog that is already busy, ends the print before the
    // busy flag is touched.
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
    // Cleared before the preview is shown; the guard clears it again on return.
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
    // A negative record number means there is no current row, so the map stays empty and every
    // column reads as NULL.
    if (q->RecNo() < 0)
        return;
    for (int i = 0; i < q->FieldCount(); ++i) {
        const db::Field f = q->FieldByName(q->columnName(i));
        // NULL fields are left out and names are stored lower-case, which lets operator[] and
        // IsNull match any spelling.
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
    // Comparing with ' ' treats every code point up to the blank, tabs and line breaks included,
    // as space: "  Ab\t" gives "Ab".
    while (first < last && s.at(first) <= QChar(' '))
        ++first;
    while (last > first && s.at(last - 1) <= QChar(' '))
        --last;
    return s.mid(first, last - first);
}

// Example: "Name, Street, Town;" cut at "," returns "Name" and leaves " Street, Town;".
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
    // Example: "Name, Street" cut through "," returns "Name," and leaves " Street".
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
    // Loading goes through the address form, so its edits show this address afterwards;
    // BeauftragterLesen and BefundbogenSeite read fields from it right after the call.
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

FormAnschrift AnschriftLesen(const QString &sAdnr)
{
    FormAdresse a = AdresseLesen(sAdnr);
    FormAnschrift p;
    if (!a.bGeladen)
        return p;
    p.bGeladen = true;
    p.sName = Trimmen(SchneidenBis(a.sText, ","));
    p.sStrasse = Trimmen(SchneidenBis(a.sText, ","));
    p.sInstitut = Trimmen(SchneidenBis(a.sText, ","));
    p.sOrt = Trimmen(SchneidenBis(a.sText, ";").remove('*'));
    p.sMitglied = a.sMitglied;
    return p;
}

FormVertragspartei VertragsparteiLesen(const QString &sAdnr)
{
    FormAdresse a = AdresseLesen(sAdnr);
    FormVertragspartei p;
    if (!a.bGeladen)
        return p;
    p.sName = Trimmen(SchneidenDurch(a.sText, ","));
    const QString sStrasse = Trimmen(SchneidenDurch(a.sText, ","));
    const QString sInstitut = Trimmen(SchneidenBis(a.sText, ","));
    p.sOrt = Trimmen(SchneidenBis(a.sText, ";").remove('*'));
    // Example: street "Main St. 1" and institution "Clinic" give "Main St. 1 Clinic"; without an
    // institution the street stands alone.
    p.sAdresse = sInstitut.isEmpty() ? sStrasse : sStrasse + " " + sInstitut;
    return p;
}

FormBeauftragter BeauftragterLesen(const QString &sAdnr)
{
    FormBeauftragter b;
    if (!AdresseLesen(sAdnr).bGeladen)
        return b;
    b.sOrt = AddressForm->edOrt->text();
    b.sZeile = AddressForm->edVname->text() + " " + AddressForm->edNname->text();
    if (!AddressForm->edLGName->text().isEmpty())
        b.sZeile += ", " + AddressForm->edLGName->text();
    if (!AddressForm->edBezirk->text().isEmpty())
        b.sZeile += ", Bezirk " + AddressForm->edBezirk->text();
    return b;
}

FormBeauftragter BenutzerAlsBeauftragter()
{
    int iAdr = 0, iAnz = 0;
    DataModule1->GetUserDefault(adrTypIDBBenutzer, iAdr, iAnz);
    // A count of zero means no user address of that type is stored, and the empty officer is
    // returned.
    return iAnz > 0 ? BeauftragterLesen(QString::number(iAdr)) : FormBeauftragter();
}

bool DatumGesetzt(const QString &sDatum)
{
    // An empty or unparsable text yields a null date, which does not compare as later, so the
    // result is false.
    return QDate::fromString(sDatum, "dd.MM.yyyy") > QDate(1899, 12, 30);
}

QString Kontrollfeld(int iZeile, int iSpalte)
{
    // The row is padded to two digits and the column appended: row 12, column 5 gives "125".
    return QString("%1%2").arg(iZeile, 2, 10, QChar('0')).arg(iSpalte);
}

namespace {
// The name and stud-book number of a parent; both empty when it is not found.
std::pair<QString, QString> Elternteil(const FormZeile &z, const QString &sSpalte, const FormBefundbogen &b)
{
    if (z.IsNull(sSpalte) || !b.SearchParent(z[sSpalte]))
        return {};
    // Read from q3, which SearchParent has just positioned on the parent.
    const FormZeile eltern(DataModule1->q3);
    return {eltern["name"], eltern["zbnr"]};
}
} // namespace

FormVars BefundbogenSeite(const FormZeile &z, const FormBefundbogen &b)
{
    const auto probe = [&](const QString &sSpalte) { return JaWert(Trimmen(z[sSpalte])); };

    FormAnschrift rechnung = AnschriftLesen(b.sRechnungAn);
    // An address without an institution moves its place into the institution slot, so "eta2" shows
    // the place and "eta3" stays empty.
    if (rechnung.sInstitut.isEmpty() && !rechnung.sOrt.isEmpty())
        std::swap(rechnung.sInstitut, rechnung.sOrt);
    const FormAnschrift idb = AnschriftLesen(z["idbe"]);
    FormAnschrift arzt = AnschriftLesen(z["tarz"]);
    // Read right after loading "tarz", so the title is the vet's; it prefixes the name only when
    // the vet's address loaded.
    const QString sTitel = Trimmen(AddressForm->edTitel->text());
    if (arzt.bGeladen && !sTitel.isEmpty())
        arzt.sName = sTitel + " " + arzt.sName;
    const auto [sVater, sVaterZb] = Elternteil(z, "papa", b);
    const auto [sMutter, sMutterZb] = Elternteil(z, "mama", b);

    // Only the sampler's block is filled: the ID officer's for 'N', the vet's for 'J'.
    const auto block = [&](const QString &sArzt, const FormAnschrift &a) {
        return z["arzt"] == sArzt ? a : FormAnschrift();
    };
    const FormAnschrift b0 = block("N", idb), t0 = block("J", arzt);

    // The tattoo is printed as the id unless it is NULL, in which case the chip is used.
    const QString sId = z.IsNull("tato") ? z["chip"] : z["tato"];
    return {{2, "[1", b0.bGeladen ? "true" : "false"},
            {1, "b0", b0.sName},
            {1, "b1", b0.sStrasse},
            {1, "b2", b0.sInstitut},
            {1, "b3", b0.sOrt},
            {2, "[2", t0.bGeladen ? "true" : "false"},
            {1, "t0", t0.sName},
            {1, "t1", t0.sStrasse},
            {1, "t2", t0.sInstitut},
            {1, "t3", t0.sOrt},
            {1, "etname", rechnung.sName},
            {1, "eta1", rechnung.sStrasse},
            {1, "eta2", rechnung.sInstitut},
            {1, "eta3", rechnung.sOrt},
            {1, "etm", rechnung.sMitglied},
            {1, "datum", z["entn"]},
            {3, "[gc", probe("card")},
            {b.iArtProbe, "[psa", probe("ausw")},
            {b.iArtProbe, "[pna", probe("arch")},
            {1, "hname", b.sName},
            {1, "zbn", z["zbnr"]},
            {1, "idn", sId},
            {1, "wtag", z["wtag"]},
            {1, "vname", sVater},
            {1, "vzbn", sVaterZb},
            {1, "mname", sMutter},
            {1, "mzbn", sMutterZb},
            {1, "entn", z["entn"]}};
}
