#include "WurfFormulare.h"
#include "Main.h"
#include "Print.h"
#include "Welpebearb.h"
#include "dbUnit.h"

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
    const auto add = [&](const QString &name, const QString &caption, void (TWurfFormulareForm::*handler)()) {
        QPushButton *b = ui::button(JvCaptionPanel1, name, caption);
        panel->addWidget(b);
        if (handler)
            ui::connectGuarded(b, &QPushButton::clicked, this, [this, handler](auto &&...) { (this->*handler)(); });
        return b;
    };
    btnMeldeschein1 = add("btnMeldeschein1", "Wurfmeldeschein Seite1", nullptr);
    btnMeldeschein2 = add("btnMeldeschein2", "Wurfmeldeschein Seite2", nullptr);
    btnBefundbogen = add("btnBefundbogen", "Befundbogen DNA", &TWurfFormulareForm::btnBefundbogenClick);
    btnVereinbarung = add("btnVereinbarung", "Vereinbarung", nullptr);
    btnKontrollbogen = add("btnKontrollbogen", "Kontrollbogen", &TWurfFormulareForm::btnKontrollbogenClick);
    btnAmmenaufzuchtbestaetigung = add("btnAmmenaufzuchtbestaetigung", "Ammenaufzuchtbestätigung", nullptr);
    layout->addWidget(JvCaptionPanel1);
    FertigBtn = ui::button(this, "FertigBtn", "Fertig");
    connect(FertigBtn, &QPushButton::clicked, this, [this] { FertigBtnClick(); });
    layout->addWidget(FertigBtn);
}

void TWurfFormulareForm::FormShow()
{
    adjustSize();
    move(MainForm->geometry().center() - rect().center());
}

void TWurfFormulareForm::FormActivate()
{
    bArbeit = false;
}

void TWurfFormulareForm::FertigBtnClick()
{
    Close();
}

FormDruck TWurfFormulareForm::WurfDruck(const QString &sVorlage, const QString &sDateiname)
{
    FormDruck d;
    d.bArbeit = &bArbeit;
    d.iNr = iWurfNr;
    d.sVorlage = sVorlage;
    d.sDateiname = sDateiname;
    return d;
}

namespace {
// The puppies of the litter on q1; the count, with q1 back on the first row.
int WelpenLesen(int iWurfNr)
{
    db::Query *q1 = DataModule1->q1;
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
    d.Vorbereiten = [this] {
        const int n = WelpenLesen(iWurfNr);
        if (n > 0)
            PrintForm->SetAddPages(n - 1);
        PrintForm->SetAddFooter("");
        return n > 0;
    };
    d.Lesen = [] {
        db::Query *q1 = DataModule1->q1;
        FormVars vars;
        for (q1->First(); !q1->Eof(); q1->Next()) {
            const FormZeile z(q1);
            FormBefundbogen b;
            b.sName = WelpenName(z);
            b.sRechnungAn = z[z["will"] == "J" ? "zunr" : "etnr"];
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
    OpenOn(q1, {"select w.idbe, w.znam, w.buch, h.rnam, h.zbnr, h.chip, h.glch, h.entn, h.METNR, h.sex",
                "from HUND h, WURF w where (h.wuid = w.wuid)", "and h.lfnr <> 9999999 and h.lfnr <> 8888888",
                "and w.stat = 1", "and w.wuid = " + QString::number(iWurfNr), "order by h.sex desc, h.name"});
    q1->First();
    const FormZeile erste(q1);
    const FormBeauftragter idb = BeauftragterLesen(erste["idbe"]);

    FormVars vars{{1, "idbuser", idb.sZeile.isEmpty() ? benutzer.sZeile : idb.sZeile},
                  {1, "zname", erste["znam"]},
                  {1, "buchs", erste.IsNull("buch") ? QString() : erste["buch"] + " - Wurf"}};
    QString sEntn;
    int i = 1;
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
        sEntn = bEntnommen ? z["entn"] : QString();
    }
    for (; i <= 12; ++i)
        for (int iSpalte = 1; iSpalte <= 3; ++iSpalte)
            vars += FormVar{1, Kontrollfeld(i, iSpalte), ""};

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
    d.Lesen = [this] { return KontrollbogenWurf(iWurfNr); };
    FormDrucken(d);
}
