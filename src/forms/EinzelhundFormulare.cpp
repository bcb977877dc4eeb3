/*
 * Offers four official forms for the single-dog module's current dog and hands each one to
 * FormDrucken. EinzelhundDruck builds the shared frame. For prints of the current dog, its
 * Vorbereiten step calls HundGeladen, which puts that dog on q1 or else warns and ends the print.
 * Each button's Lesen step then snapshots q1's row with FormZeile and turns columns and looked-up
 * addresses into placeholder registrations. The control sheet instead reads either the current dog
 * or, when none is loaded, every single dog of status 2, capped at twelve rows.
 */
#include "EinzelhundFormulare.h"
#include "Address.h"
#include "Einzelhund.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include "Clock.h"
#include "Guard.h"
#include "Msg.h"
#include "Widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TEinzelhundFormulareForm *EinzelhundFormulareForm = nullptr;

namespace {
// The single-dog module, whose current dog the prints show.
TEinzelhundForm *Modul()
{
    // Casts the shared module pointer without a check, so it has to point to a TEinzelhundForm
    // whenever a print runs.
    return static_cast<TEinzelhundForm *>(EinzelhundForm);
}
} // namespace

TEinzelhundFormulareForm::TEinzelhundFormulareForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("EinzelhundFormulareForm");
    setWindowTitle("Einzelhundformulare");
    auto *layout = new QVBoxLayout(this);
    JvCaptionPanel1 = ui::named<QGroupBox>(this, "JvCaptionPanel1");
    JvCaptionPanel1->setTitle("Einzelhund");
    auto *panel = new QVBoxLayout(JvCaptionPanel1);
    // Creates one button in the group box, stacks it and routes its click through the guarded
    // connection to the given member handler.
    const auto add = [&](const QString &name, const QString &caption, void (TEinzelhundFormulareForm::*handler)()) {
        QPushButton *b = ui::button(JvCaptionPanel1, name, caption);
        panel->addWidget(b);
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, handler](auto &&...) { (this->*handler)(); });
        return b;
    };
    btnBestTranspond = add("btnBestTranspond", "Bestätigung Transponderkennzeichnung",
                           &TEinzelhundFormulareForm::btnBestTranspondClick);
    btnBefundbogen = add("btnBefundbogen", "Befundbogen DNA", &TEinzelhundFormulareForm::btnBefundbogenClick);
    btnVereinbarung = add("btnVereinbarung", "Vereinbarung", &TEinzelhundFormulareForm::btnVereinbarungClick);
    btnKontrollbogen = add("btnKontrollbogen", "Kontrollbogen", &TEinzelhundFormulareForm::btnKontrollbogenClick);
    layout->addWidget(JvCaptionPanel1);
    FertigBtn = ui::button(this, "FertigBtn", "Fertig");
    connect(FertigBtn, &QPushButton::clicked, this, [this] { FertigBtnClick(); });
    layout->addWidget(FertigBtn);
}

void TEinzelhundFormulareForm::FertigBtnClick()
{
    Close();
}

// Opens q1 on the current dog joined with its own WURF row.
bool TEinzelhundFormulareForm::HundGeladen(bool bMeldung)
{
    // An id of 0 means the module has no dog; bMeldung chooses between warning the user and
    // failing silently.
    if (Modul()->iHundID != 0) {
        Modul()->SearchDogByRec(QString::number(Modul()->iHundID));
        return true;
    }
    if (bMeldung)
        ui::ApplicationMessageBox("Erst in der Einzelhundbearbeitung einen Einzelhund auswählen/anlegen", "Achtung",
                                  ui::MB_OK);
    return false;
}

FormDruck TEinzelhundFormulareForm::EinzelhundDruck(const QString &sVorlage, const QString &sDateiname,
                                                   bool bMitHund)
{
    FormDruck d;
    d.sVorlage = sVorlage;
    d.sDateiname = sDateiname;
    d.sLinks = "2,0";
    if (bMitHund)
        d.Vorbereiten = [this] { return HundGeladen(true); };
    return d;
}

void TEinzelhundFormulareForm::btnBestTranspondClick()
{
    FormDruck d = EinzelhundDruck("Einzelhund_nachchippen", "Transponderkennzeichen_für_Einzelhund", true);
    d.Lesen = [] {
        const FormZeile z(DataModule1->q1);
        const auto flag = [&](const QString &sSpalte) { return JaWert(Trimmen(z[sSpalte])); };
        QString sZwart, sOG;
        // The owner's name and group are read from the address form right after loading "ogat",
        // before loading "idbe" replaces what the form shows. The name is the last name plus, when
        // given, a blank and the first name.
        if (AdresseLesen(z["ogat"]).bGeladen) {
            const QString sVname = AddressForm->edVname->text();
            sZwart = AddressForm->edNname->text() + (sVname.isEmpty() ? QString() : " " + sVname);
            sOG = AddressForm->edOGName->text();
        }
        FormAdresse idb = AdresseLesen(z["idbe"]);
        // Keeps only the ID officer's text before the first comma.
        const QString sIdb = idb.bGeladen ? SchneidenBis(idb.sText, ",") : QString();
        return FormVars{{3, "[0", flag("will")},   {3, "[1", flag("nles")},    {3, "[2", flag("ausf")},
                        {3, "[3", flag("glch")},   {1, "chip", ""},           {1, "hname", z["name"]},
                        {1, "hzbnr", z["zbnr"]},   {1, "idbname", sIdb},      {1, "zwart", sZwart},
                        {1, "ogname", sOG}};
    };
    FormDrucken(d);
}

// The litter's page, for the dog's own name, its billing address (else its owner) and
// the small sample boxes.
void TEinzelhundFormulareForm::btnBefundbogenClick()
{
    FormDruck d = EinzelhundDruck("dna-befundbogen_GoCard", "Befundbogen_für_Einzelhund", true);
    d.Lesen = [] {
        const FormZeile z(DataModule1->q1);
        FormBefundbogen b;
        b.sName = z["name"];
        // The invoice goes to "rech" when it is a positive number, else to "etnr", else nowhere:
        // rech "0" and etnr "15" give "15".
        b.sRechnungAn = Str2Int(z["rech"]) > 0 ? z["rech"] : Str2Int(z["etnr"]) > 0 ? z["etnr"] : QString();
        // Kind 2 makes the two sample boxes small boxes.
        b.iArtProbe = 2;
        b.SearchParent = [](const QString &sRecNr) { return Modul()->SearchParent(sRecNr); };
        return BefundbogenSeite(z, b);
    };
    FormDrucken(d);
}

// The litter agreement's placeholders, with the owner in the breeder's place and the
// dog instead of the litter.
void TEinzelhundFormulareForm::btnVereinbarungClick()
{
    FormDruck d = EinzelhundDruck("Vereinbarung_IDBeauftrage", "Vereinbarung_IDBeauftrage_für_Einzelhund", true);
    d.Lesen = [] {
        const FormZeile z(DataModule1->q1);
        const FormVertragspartei et = VertragsparteiLesen(z["etnr"]);
        const FormVertragspartei idb = VertragsparteiLesen(z["idbe"]);
        return FormVars{{1, "etname", et.sName},    {1, "etadr", et.sAdresse},    {1, "etort", et.sOrt},
                        {1, "idbename", idb.sName}, {1, "idbeadr", idb.sAdresse}, {1, "idbeort", idb.sOrt},
                        {3, "[w", "false"},         {1, "buch", "____"},          {1, "zname", ""},
                        {1, "wtag", ""},            {3, "[h", "true"},            {1, "hname", z["name"]},
                        {1, "zbnr", z["zbnr"]},     {1, "datum1", ""},            {1, "etname", ""},
                        {1, "datum2", ""},          {1, "idbename", ""}};
    };
    FormDrucken(d);
}

// The current dog alone, or all single dogs when there is none.
void TEinzelhundFormulareForm::btnKontrollbogenClick()
{
    FormDruck d = EinzelhundDruck("Kontrollbogen für ID-Beauftrage-Einzelhund",
                                  "Kontrollbogen_für_ID-Beauftragte (Einzelhund)", false);
    d.Lesen = [this] { return KontrollbogenEinzelhunde(); };
    FormDrucken(d);
}

FormVars TEinzelhundFormulareForm::KontrollbogenEinzelhunde()
{
    const FormBeauftragter benutzer = BenutzerAlsBeauftragter();
    db::Query *q1 = DataModule1->q1;
    // When the module has a dog, HundGeladen has already put it on q1 and shows no message.
    // Otherwise q1 is opened on all single dogs' rows joined with their litters.
    if (!HundGeladen(false))
        OpenOn(q1, {"select w.idbe, h.name, h.zbnr, h.chip, h.glch, h.entn, h.METNR",
                    "from HUND h, WURF w where ", "(w.wuid > 0) and (h.wuid = w.wuid)",
                    "and h.lfnr <> 9999999 and h.lfnr <> 8888888", "and w.stat = 2"});
    q1->First();
    // The ID officer is taken from the first row only; when that address does not load, the
    // program user stands in for "idbuser".
    const FormBeauftragter idb = BeauftragterLesen(FormZeile(q1)["idbe"]);

    FormVars vars{{1, "idbuser", idb.sZeile.isEmpty() ? benutzer.sZeile : idb.sZeile}};
    QString sEntn;
    int i = 1;
    for (; !q1->Eof(); q1->Next(), ++i) {
        // Twelve rows fit on the sheet; a thirteenth row triggers the message and stops the loop
        // with i at 13.
        if (i == 13) {
            ui::ShowMessage("Kontrollbogen zeigt 12 Hunde maximum !");
            break;
        }
        const FormZeile z(q1);
        vars += FormVars{{1, Kontrollfeld(i, 1), z["name"]},
                         {1, Kontrollfeld(i, 2), z["zbnr"]},
                         {1, Kontrollfeld(i, 3), z["chip"]},
                         {1, Kontrollfeld(i, 4), DatumGesetzt(z["entn"]) ? "Ja" : "Nein"},
                         {1, Kontrollfeld(i, 5), z["entn"]}};
        // sEntn ends as the date of the last row that has one.
        if (!z.IsNull("entn"))
            sEntn = z["entn"];
    }
    // Blanks the unused rows so every placeholder from 011 to 125 gets a value: three dogs leave
    // rows 4 to 12, which is 45 empty registrations.
    for (; i <= 12; ++i)
        for (int iSpalte = 1; iSpalte <= 5; ++iSpalte)
            vars += FormVar{1, Kontrollfeld(i, iSpalte), ""};

    // Without any sample date, today's date is used.
    if (sEntn.isEmpty())
        sEntn = Datum2Str(sys::today());
    QString sIdb;
    // The place line follows the same choice as "idbuser"; with neither address it stays empty.
    if (!idb.sZeile.isEmpty())
        sIdb = idb.sOrt + ", " + sEntn;
    else if (!benutzer.sZeile.isEmpty())
        sIdb = benutzer.sOrt + ", " + sEntn;
    return vars + FormVars{{1, "idb", sIdb}};
}
