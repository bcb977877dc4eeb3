/*
 * Each button builds a print frame with WurfDruck, which holds the busy flag, the litter number,
 * the template and the file name, adds its page settings and a Lesen callback, and passes the
 * frame to FormDrucken. Lesen reads the litter from the database and returns the template's
 * placeholders with their values: art 1 is text, 2 a small check box and 3 a big one. Several
 * readers share DataModule1->q1, and for the DNA sheet Vorbereiten opens it before Lesen walks it.
 * iWurfNr must be set before any button is pressed.
 */
#include "WurfFormulare.h"
#include "Main.h"
#include "Print.h"
#include "Welpebearb.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include "Dataset.h"
#include "Guard.h"
#include "Msg.h"
#include "Widgets.h"

#include <QGroupBox>
#include <QVBoxLayout>

TWurfFormulareForm *WurfFormulareForm = nullptr;

TWurfFormulareForm::TWurfFormulareForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("WurfFormulareForm");
    setWindowTitle("Wurfformulare");
    auto *layout = new QVBoxLayout(this);
    JvCaptionPanel1 = ui::named<QGroupBox>(this, "JvCaptionPanel1");
    JvCaptionPanel1->setTitle("Wurf");
    auto *panel = new QVBoxLayout(JvCaptionPanel1);
    // Creates the button in the group box, adds it to the box's layout, and connects the click
    // through connectGuarded to the given member handler. The button is returned so that it can be
    // stored in its field.
    const auto add = [&](const QString &name, const QString &caption, void (TWurfFormulareForm::*handler)()) {
        QPushButton *b = ui::button(JvCaptionPanel1, name, caption);
        panel->addWidget(b);
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, handler](auto &&...) { (this->*handler)(); });
        return b;
    };
    btnMeldeschein1 = add("btnMeldeschein1", "Wurfmeldeschein Seite1", &TWurfFormulareForm::btnMeldeschein1Click);
    btnMeldeschein2 = add("btnMeldeschein2", "Wurfmeldeschein Seite2", &TWurfFormulareForm::btnMeldeschein2Click);
    btnBefundbogen = add("btnBefundbogen", "Befundbogen DNA", &TWurfFormulareForm::btnBefundbogenClick);
    btnVereinbarung = add("btnVereinbarung", "Vereinbarung", &TWurfFormulareForm::btnVereinbarungClick);
    btnKontrollbogen = add("btnKontrollbogen", "Kontrollbogen", &TWurfFormulareForm::btnKontrollbogenClick);
    btnAmmenaufzuchtbestaetigung = add("btnAmmenaufzuchtbestaetigung", "Ammenaufzuchtbestätigung",
                                       &TWurfFormulareForm::btnAmmenaufzuchtbestaetigungClick);
    layout->addWidget(JvCaptionPanel1);
    FertigBtn = ui::button(this, "FertigBtn", "Fertig");
    connect(FertigBtn, &QPushButton::clicked, this, [this] { FertigBtnClick(); });
    layout->addWidget(FertigBtn);
}

void TWurfFormulareForm::FormShow()
{
    // The difference of the two centres is the position that centres this dialog over the main
    // window.
    move(MainForm->geometry().center() - rect().center());
}

void TWurfFormulareForm::FormActivate()
{
    // Each activation clears the busy flag that every print frame points to.
    bArbeit = false;
}

void TWurfFormulareForm::FertigBtnClick()
{
    Close();
}

FormDruck TWurfFormulareForm::WurfDruck(const QString &sVorlage, const QString &sDateiname)
{
    FormDruck d;
    // The frame holds a pointer to this dialog's flag rather than a copy, so the print can read
    // and set it while it runs; the dialog must outlive the print.
    d.bArbeit = &bArbeit;
    d.iNr = iWurfNr;
    d.sVorlage = sVorlage;
    d.sDateiname = sDateiname;
    return d;
}

QStringList TWurfFormulareForm::WurfMitEltern() const
{
    // HUND is joined twice, as p for the father and m for the mother, and their columns are
    // renamed with v and m prefixes so that one row carries both parents. Only a litter row with
    // stat = 1 matches.
    return {"select w.idbe, w.tarz, w.etnr, w.etnr2, w.zunr, w.aznr, w.znam, w.buch, w.wtag, w.dtag, w.wdta,",
            "w.wtna, w.wtog, w.ognr, w.besi, w.weit, w.weok, w.maok, w.kais, w.bea1, w.bea2, w.memo, w.datum,",
            "w.rass, w.ahok, w.awok, w.anzw, w.abean, w.wbean, w.arzt, w.avon, w.abis, w.imfun,",
            "p.lfnr vlfnr, p.name vname, p.zbnr vzbnr, p.raum vraum, p.zbew vzbew, p.abkz vabkz, p.haar vhaar,",
            "m.lfnr mlfnr, m.name mname, m.zbnr mzbnr, m.raum mraum, m.zbew mzbew, m.abkz mabkz, m.haar mhaar",
            "from WURF w, HUND p, HUND m where ",
            "(p.lfnr = w.papa) and (m.lfnr = w.mama)",
            "and w.stat = 1",
            "and w.wuid = " + QString::number(iWurfNr)};
}

namespace {
// A wet nurse reared puppies of the litter.
bool MitAmme(const FormZeile &w)
{
    // Both an empty count and "0" mean no wet nurse; for example anzw "2" gives true.
    return !w["anzw"].isEmpty() && w["anzw"] != "0";
}
} // namespace

void TWurfFormulareForm::btnMeldeschein1Click()
{
    FormDruck d = WurfDruck("Wurfmeldeschein_Chippen_Seite1", "Wurfmeldeschein_Chippen1");
    d.sLinks = "0,7";
    d.sLinksDanach = "2,0";
    d.bPortrait = true;
    d.Lesen = [this] { return Meldeschein1Werte(); };
    FormDrucken(d);
}

FormVars TWurfFormulareForm::Meldeschein1Werte()
{
    // The birth dates of the parents are read on q1 too: the litter row is kept first.
    const FormZeile w = ZeileLesen(WurfMitEltern());
    const QString vwtag = DataModule1->GetWurftag(w["vlfnr"]);
    const QString mwtag = DataModule1->GetWurftag(w["mlfnr"]);

    // A box is ticked only when both parents have the same hair kind: "st" ticks the first box and
    // "lsth" the second. A father with "st" and a mother with "lsth" tick neither.
    const bool bStock = w["vhaar"] == "st" && w["mhaar"] == "st";
    const bool bLang = !bStock && w["vhaar"] == "lsth" && w["mhaar"] == "lsth";
    const FormPerson et = PersonLesen(w["etnr"]);
    const FormPerson et2 = PersonLesen(w["etnr2"]);
    const FormPerson aufz = PersonLesen(w["aznr"], false);
    const FormPerson zucht = PersonLesen(w["zunr"]);
    QString verk, kauf;
    // Purchase data is read only for a positive owner number; otherwise verk and kauf stay empty.
    if (Str2Int(w["etnr"]) > 0)
        DataModule1->GetKaufdaten(Str2Int(w["etnr"]), Str2Int(w["mlfnr"]), verk, kauf);
    // With no dtag the field is empty, and with no wdta it is dtag alone. Otherwise the trimmed
    // wdta follows dtag after two blanks.
    const QString dtag = w.IsNull("dtag") ? QString()
                         : w.IsNull("wdta") ? w["dtag"]
                                            : w["dtag"] + "  " + Trimmen(w["wdta"]);
    const bool bAmme = MitAmme(w);
    // Without a wet nurse, amme blanks every wet-nurse field and ammeBox gives "false", so both
    // boxes of each yes/no pair print unticked.
    const auto amme = [bAmme](const QString &s) { return bAmme ? s : QString(); };
    const auto ammeBox = [bAmme](bool ja) { return bAmme && ja ? "true" : "false"; };
    const QString datum = OderStriche(w["datum"], 10);
    const QString striche18(18, '_');

    // "[11" and "[12" are registered before "[1" so that they are filled first; the engine never
    // searches field text, so "[1" can no longer match their beginnings. Each yes box takes JaWert
    // and its no box is ticked unless the flag is "J", so an empty flag ticks the no box. The
    // engine uppercases check-box values, so "true" becomes "TRUE", and "[t" prints " X". "datum"
    // appears twice, so its second occurrence in the template is filled too.
    return {{3, "[11", bStock ? "true" : "false"},
            {3, "[12", bLang ? "true" : "false"},
            {1, "vname", w["vname"]},
            {1, "vzbnr", w["vzbnr"]},
            {1, "vwtag", vwtag},
            {1, "vabkz", w["vabkz"]},
            {1, "vkraum", w["vraum"]},
            {1, "vzbew", w["vzbew"]},
            {1, "mname", w["mname"]},
            {1, "mzbnr", w["mzbnr"]},
            {1, "mwtag", mwtag},
            {1, "mabkz", w["mabkz"]},
            {1, "mkraum", w["mraum"]},
            {1, "mzbew", w["mzbew"]},
            {1, "et2name", et2.sName},
            {1, "et2adr", et2.sOrt},
            {1, "et2mgnr", et2.sMitglied},
            {1, "etname", et.sName},
            {1, "etadr", et.sOrt},
            {1, "etmgnr", et.sMitglied},
            {1, "kauf", kauf},
            {1, "verk", verk},
            {1, "aufzname", aufz.sName},
            {1, "aufzadr", aufz.sOrt},
            {1, "aufzmgnr", aufz.sMitglied},
            {1, "zname", w["znam"]},
            {1, "zuchtname", zucht.sName},
            {1, "zuchtmgnr", zucht.sMitglied},
            {1, "zuchtstr", zucht.sStrasse},
            {1, "zuchthnr", ""},
            {1, "zuchtort", zucht.sOrt},
            {1, "dtag", dtag},
            {1, "wtag", w["wtag"]},
            {1, "besi", OderStriche(w["besi"], 10)},
            {1, "weit", w["weit"]},
            {1, "bea1", w["bea1"]},
            {1, "bea2", w["bea2"]},
            {1, "bem", w["memo"].left(110)},
            {3, "[1", JaWert(w["maok"])},
            {3, "[2", w["maok"] == "J" ? "false" : "true"},
            {3, "[3", JaWert(w["kais"])},
            {3, "[4", w["kais"] == "J" ? "false" : "true"},
            {3, "[5", JaWert(w["weok"])},
            {3, "[6", w["weok"] == "J" ? "false" : "true"},
            {1, "arasse", amme(Trimmen(DataModule1->GetRasseBez(w["rass"])))},
            {1, "anz", bAmme ? w["anzw"] : "__"},
            {1, "abean", amme(w["abean"])},
            {1, "wbean", amme(w["wbean"])},
            {1, "von", amme(OderStriche(w["avon"], 10))},
            {1, "bis", amme(OderStriche(w["abis"], 10))},
            {3, "[7", ammeBox(w["ahok"] == "J")},
            {3, "[8", ammeBox(w["ahok"] != "J")},
            {3, "[9", ammeBox(w["awok"] == "J")},
            {3, "[0", ammeBox(w["awok"] != "J")},
            {1, "datum", datum},
            {1, "zwname", OderStriche(w["wtna"], 18)},
            {1, "ogname", OderStriche(w["wtog"], 18)},
            {1, "ognr", w["ognr"]},
            {1, "imfun", OderStriche(w["imfun"], 10)},
            {2, "[t", JaWert(w["arzt"])},
            {2, "[b", w["arzt"] == "N" ? "true" : "false"},
            {1, "idbname", ""},
            {1, "taname", ""},
            {1, "datum", datum}};
}

void TWurfFormulareForm::btnMeldeschein2Click()
{
    FormDruck d = WurfDruck("Wurfmeldeschein_Chippen_Seite2", "Wurfmeldeschein_Chippen2");
    d.sLinks = "0,7";
    d.sLinksDanach = "2,0";
    d.bPortrait = false;
    d.bPortraitDanach = true;
    // FormatSelection has no effect on this text control: there is nothing to set before the template.
    d.Lesen = [this] { return Meldeschein2Werte(); };
    FormDrucken(d);
}

namespace {
// The template has eleven puppy rows, whose placeholders end in 01 to 11.
constexpr int cWelpenZeilen = 11;

// An owner's line of the puppy table: name, member number and the rest of the address.
struct Eigentuemer {
    bool bGeladen = false;
    QString sZeile;
};
// An address that does not load gives bGeladen false and no line. A loaded address without a name
// gives an empty line. Otherwise the name, the member number and the rest are joined with ", ",
// each only when it is non-empty: name A, number 12 and rest B give "A, 12, B".
Eigentuemer EigentuemerLesen(const QString &sAdnr)
{
    FormAdresse a = AdresseLesen(sAdnr);
    if (!a.bGeladen)
        return {};
    const QString name = SchneidenBis(a.sText, ",");
    const QString rest = Trimmen(SchneidenBis(a.sText, ";").remove('*'));
    if (name.isEmpty())
        return {true, {}};
    QString zeile = name;
    if (!a.sMitglied.isEmpty())
        zeile += ", " + a.sMitglied;
    if (!rest.isEmpty())
        zeile += ", " + rest;
    return {true, zeile};
}
} // namespace

FormVars TWurfFormulareForm::Meldeschein2Werte()
{
    const QString nr = QString::number(iWurfNr);
    FormVars vars;
    // The fifteen schema columns are registered under their own column names.
    const FormZeile schema = ZeileLesen({"select * from WURFSCHEMA", "where wuid = " + nr});
    for (const char *name : {"rstrk", "hstrk", "rtotg", "htotg", "rvere", "hvere", "rspae", "hspae", "ramme",
                             "hamme", "rimwu", "himwu", "rqb", "hqb", "nng"})
        vars.append({1, name, schema[name]});

    db::Query *q1 = DataModule1->q1;
    // Puppies are listed by sex in descending order, then by name, and each row of the form
    // follows this order.
    OpenOn(q1, {"select h.lfnr, h.chip, h.rnam, h.sex, h.farb, h.haar, h.etnr, h.METNR, h.AMMENWELPE",
                "from HUND h ",
                "where h.wuid = " + nr,
                "order by h.sex desc, h.name"});
    int iZeile = 1;
    // On the twelfth puppy the message appears and the loop stops with iZeile at 12, so no further
    // puppy is registered and the padding loop below adds nothing.
    for (q1->First(); !q1->Eof(); q1->Next(), ++iZeile) {
        if (iZeile > cWelpenZeilen) {
            ui::ApplicationMessageBox("Wurfmeldeschein druckt nur 11 Welpen, weiter siehe \"Hilfe\" ",
                                      "Wurf > 11 Welpen !", ui::MB_OK);
            break;
        }
        const FormZeile h(q1);
        const Eigentuemer et = EigentuemerLesen(h["etnr"]);
        const Eigentuemer met = EigentuemerLesen(h["metnr"]);
        QString verk, kauf;
        // Purchase data is read only for an owner whose address was loaded.
        if (et.bGeladen)
            DataModule1->GetKaufdaten(Str2Int(h["etnr"]), Str2Int(h["lfnr"]), verk, kauf);
        // The row number is padded to two digits: row 3 gives "03", which matches placeholders
        // such as "chip03".
        const QString nn = TPrintForm::LeftPad(QString::number(iZeile), 2, '0');
        // The chip field is registered empty. An ammenwelpe of "J" appends " (A)" to the sex.
        vars += FormVars{{1, "chip" + nn, ""},
                         {1, "name" + nn, h["rnam"]},
                         {1, "sex" + nn, h["sex"] + (h["ammenwelpe"] == "J" ? " (A)" : "")},
                         {1, "fah" + nn, h["farb"]},
                         {1, "haar" + nn, DataModule1->GetHaarBez(h["haar"])},
                         {1, "kauf" + nn, kauf},
                         {1, "et" + nn, et.sZeile},
                         {1, "met" + nn, met.sZeile}};
    }
    // Rows without a puppy are registered with empty values so that their placeholder text does
    // not print. With 4 puppies, rows 05 to 11 add 7 × 8 = 56 empty registrations.
    for (; iZeile <= cWelpenZeilen; ++iZeile) {
        const QString nn = TPrintForm::LeftPad(QString::number(iZeile), 2, '0');
        for (const char *word : {"chip", "name", "sex", "fah", "haar", "kauf", "et", "met"})
            vars.append({1, word + nn, ""});
    }

    // The local group comes from the breeder's address (zunr), not from the litter row.
    const FormZeile og = ZeileLesen({"select a.ognr", "from WURF w, ADR a where ", "(a.adnr = w.zunr)",
                                     "and w.stat = 1", "and w.wuid = " + nr});
    vars.append({1, "ogname", DataModule1->GetOGBez(og["ognr"])});
    return vars;
}

void TWurfFormulareForm::btnVereinbarungClick()
{
    FormDruck d = WurfDruck("Vereinbarung_IDBeauftrage", "Vereinbarung_IDBeauftrage_für_Wurf");
    d.Lesen = [this] { return VereinbarungWerte(); };
    FormDrucken(d);
}

FormVars TWurfFormulareForm::VereinbarungWerte()
{
    const FormZeile w = ZeileLesen({"select w.idbe, w.zunr, w.znam, w.buch, w.wtag",
                                    "from WURF w where w.stat = 1 and w.wuid = " + QString::number(iWurfNr)});
    const FormVertragspartei zucht = VertragsparteiLesen(w["zunr"]);
    const FormVertragspartei idbe = VertragsparteiLesen(w["idbe"]);
    // "etname" and "idbename" are each registered twice; the engine resumes its search after the
    // previous fill, so the first occurrence gets the party's name and the second is filled empty.
    // "[w" is always ticked and "[h" never.
    return {{1, "etname", zucht.sName},   {1, "etadr", zucht.sAdresse},  {1, "etort", zucht.sOrt},
            {1, "idbename", idbe.sName},  {1, "idbeadr", idbe.sAdresse}, {1, "idbeort", idbe.sOrt},
            {3, "[w", "true"},            {1, "buch", w["buch"]},        {1, "zname", w["znam"]},
            {1, "wtag", w["wtag"]},       {3, "[h", "false"},            {1, "hname", ""},
            {1, "zbnr", ""},              {1, "datum1", ""},             {1, "etname", ""},
            {1, "datum2", ""},            {1, "idbename", ""}};
}

void TWurfFormulareForm::btnAmmenaufzuchtbestaetigungClick()
{
    FormDruck d = WurfDruck("form_zba_192_Ammenaufzuchtbestätigung", "Ammenaufzuchtbestätigung");
    d.bPortrait = true;
    d.sLinksDanach = "2,0";
    d.Lesen = [this] { return AmmenaufzuchtWerte(); };
    FormDrucken(d);
}

FormVars TWurfFormulareForm::AmmenaufzuchtWerte()
{
    const FormZeile schema = ZeileLesen({"select * from WURFSCHEMA", "where wuid = " + QString::number(iWurfNr)});
    const FormZeile w = ZeileLesen(WurfMitEltern());
    // "J" gives "i.o."; any other value, including an empty one, gives "nicht i.o.".
    const auto zustand = [&w](const char *flag) { return w[flag] == "J" ? "i.o." : "nicht i.o."; };
    // The address stays whole: it begins with the blank and CR after the name and ends with " ;".
    FormAdresse zucht = AdresseLesen(w["zunr"]);
    const QString zuchtname = SchneidenBis(zucht.sText, ",");
    const bool bAmme = MitAmme(w);
    const auto amme = [bAmme](const QString &s) { return bAmme ? s : QString(); };
    // The template's "buchs" placeholder takes the litter's buch column.
    return {{1, "buchs", w["buch"]},
            {1, "zname", w["znam"]},
            {1, "zuchtname", zuchtname},
            {1, "zuchtadresse", zucht.sText},
            {1, "vname", w["vname"]},
            {1, "vzbnr", w["vzbnr"]},
            {1, "mname", w["mname"]},
            {1, "mzbnr", w["mzbnr"]},
            {1, "wtag", w["wtag"]},
            {1, "von", amme(w["avon"])},
            {1, "ramme", amme(schema["ramme"])},
            {1, "hamme", amme(schema["hamme"])},
            {1, "anz", amme(w["anzw"])},
            {1, "arasse", amme(Trimmen(DataModule1->GetRasseBez(w["rass"])))},
            {1, "ammezustand", amme(zustand("ahok"))},
            {1, "ammeunterbr", amme(zustand("awok"))},
            {1, "ammeentwickl", amme(zustand("weok"))},
            {1, "abesichtigt", amme(Trimmen(w["besi"] + " " + w["weit"]))},
            {1, "bis", amme(w["abis"])},
            {1, "zuchtwartog", w["wtog"]}};
}

namespace {
// The puppies of the litter on q1; the count, with q1 back on the first row.
int WelpenLesen(int iWurfNr)
{
    db::Query *q1 = DataModule1->q1;
    // The join with WURF counts only puppies of a litter with stat = 1. There is no order clause,
    // so the pages follow the order in which the query returns the rows.
    OpenOn(q1, {"select  h.lfnr, h.rnam, h.zbnr, h.tato, h.sex,  h.abkz, h.ammenwelpe,",
                " h.haar, h.zunr, h.etnr, h.METNR, h.kkl, h.rass, h.chip, h.stat,",
                " h.ausf, h.glch, h.trkz, h.card, h.ausw, h.arch, h.entn, h.nles, h.will,",
                " w.wuid, w.papa, w.mama, w.wtag, w.rech, w.idbe, w.znam, w.dreh, w.tarz, w.arzt",
                "from HUND h, WURF w where (h.wuid = w.wuid)", "and w.stat = 1",
                "and w.wuid = " + QString::number(iWurfNr)});
    int n = 0;
    for (q1->First(); !q1->Eof(); q1->Next())
        ++n;
    q1->First();
    return n;
}

// A puppy's name with the litter's kennel name, first when the litter says so.
QString WelpenName(const FormZeile &z)
{
    // Without a kennel name the puppy's own name stands alone. With kennel name K and name R, dreh
    // "J" gives "K R" and any other value gives "R K".
    if (z.IsNull("znam"))
        return z["rnam"];
    return z["dreh"] == "J" ? z["znam"] + " " + z["rnam"] : z["rnam"] + " " + z["znam"];
}
} // namespace

// One page per puppy: the engine appends the page for every further puppy before it
// fills. A litter without puppies ends the print.
void TWurfFormulareForm::btnBefundbogenClick()
{
    FormDruck d = WurfDruck("dna-befundbogen_GoCard", "Befundbogen_für_Wurf");
    // The template already holds one page, so the engine is asked for n - 1 more: 3 puppies add 2
    // pages. The footer is cleared, and with no puppies false is returned.
    d.Vorbereiten = [this] {
        const int n = WelpenLesen(iWurfNr);
        if (n > 0)
            PrintForm->SetAddPages(n - 1);
        PrintForm->SetAddFooter("");
        return n > 0;
    };
    // Lesen walks the rows that Vorbereiten left on q1, so q1 must not be reopened in between.
    // Each puppy adds one page's registrations, and because the engine resumes its search after
    // each fill, puppy k fills page k.
    d.Lesen = [] {
        db::Query *q1 = DataModule1->q1;
        FormVars vars;
        for (q1->First(); !q1->Eof(); q1->Next()) {
            const FormZeile z(q1);
            FormBefundbogen b;
            b.sName = WelpenName(z);
            // The invoice goes to the breeder (zunr) when will is "J", otherwise to the owner
            // (etnr).
            b.sRechnungAn = z[z["will"] == "J" ? "zunr" : "etnr"];
            // The search is handed to WelpeBearbForm, which must exist when the sheet is read.
            b.SearchParent = [](const QString &sRecNr) { return WelpeBearbForm->SearchParent(sRecNr); };
            vars += BefundbogenSeite(z, b);
        }
        return vars;
    };
    FormDrucken(d);
}

namespace {
// The control sheet's registrations: the officer, the litter, twelve puppy rows (males
// first) and the place with the last sampling date.
FormVars KontrollbogenWurf(int iWurfNr)
{
    const FormBeauftragter benutzer = BenutzerAlsBeauftragter();
    db::Query *q1 = DataModule1->q1;
    // Two fixed lfnr values are excluded, and the rows are ordered by sex in descending order,
    // then by name, as in the registration form.
    OpenOn(q1, {"select w.idbe, w.znam, w.buch, h.rnam, h.zbnr, h.chip, h.glch, h.entn, h.METNR, h.sex",
                "from HUND h, WURF w where (h.wuid = w.wuid)", "and h.lfnr <> 9999999 and h.lfnr <> 8888888",
                "and w.stat = 1", "and w.wuid = " + QString::number(iWurfNr), "order by h.sex desc, h.name"});
    q1->First();
    const FormZeile erste(q1);
    const FormBeauftragter idb = BeauftragterLesen(erste["idbe"]);

    // The officer line is the litter's ID officer when that line is non-empty, otherwise the
    // current user. "buchs" becomes the buch value followed by " - Wurf", or stays empty when buch
    // is null.
    FormVars vars{{1, "idbuser", idb.sZeile.isEmpty() ? benutzer.sZeile : idb.sZeile},
                  {1, "zname", erste["znam"]},
                  {1, "buchs", erste.IsNull("buch") ? QString() : erste["buch"] + " - Wurf"}};
    QString sEntn;
    int i = 1;
    // The thirteenth row shows the message and stops the loop with i at 13, so the padding loop
    // adds nothing.
    for (q1->First(); !q1->Eof(); q1->Next(), ++i) {
        if (i == 13) {
            ui::ApplicationMessageBox("Kontrollbogen druckt nur 12 Welpen, weiter siehe \"Hilfe\" ",
                                      "Wurf > 12 Welpen !", ui::MB_OK);
            break;
        }
        const FormZeile z(q1);
        const bool bEntnommen = DatumGesetzt(z["entn"]);
        vars += FormVars{{1, Kontrollfeld(i, 1), z["rnam"]},
                         {1, Kontrollfeld(i, 2), z["chip"]},
                         {1, Kontrollfeld(i, 3), bEntnommen ? "Ja" : "Nein"}};
        // sEntn is overwritten on every row, so the last row listed decides it; a last row without
        // a date leaves it empty.
        sEntn = bEntnommen ? z["entn"] : QString();
    }
    // Unused rows are registered empty: with 9 puppies, rows 10 to 12 add 9 empty registrations.
    for (; i <= 12; ++i)
        for (int iSpalte = 1; iSpalte <= 3; ++iSpalte)
            vars += FormVar{1, Kontrollfeld(i, iSpalte), ""};

    // The date follows the officer's place when there is an officer line, otherwise the user's
    // place, and stands alone when neither has a line.
    QString sDatum = sEntn;
    if (!idb.sZeile.isEmpty())
        sDatum = idb.sOrt + ", " + sEntn;
    else if (!benutzer.sZeile.isEmpty())
        sDatum = benutzer.sOrt + ", " + sEntn;
    return vars + FormVars{{1, "datum", sDatum}, {1, "idb", ""}};
}
} // namespace

// Like every litter print, the control sheet needs a saved litter: without one it would
// list the puppies of all litters.
void TWurfFormulareForm::btnKontrollbogenClick()
{
    FormDruck d = WurfDruck("Kontrollbogen für ID-Beauftrage", "Kontrollbogen_für_ID-Beauftragte");
    // The control sheet opens q1 itself inside Lesen, so it needs no Vorbereiten step.
    d.Lesen = [this] { return KontrollbogenWurf(iWurfNr); };
    FormDrucken(d);
}
