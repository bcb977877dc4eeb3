/*
 * Runs the litter module: an overview list of stored litters, an entry for one litter's parents
 * and its six address roles, the breed warden's supervision and foster rearing, and the litter's
 * puppies with their counts. The overview lives in DataModule1->q5 and the puppy list in q4, while
 * q1, q2 and q3 are shared scratch queries reused by loading, picking and saving, so each step
 * reads them right after filling them. iWurfNr names the litter the entry holds; InitEingabe
 * either empties the entry for a new litter or loads it through WurfLaden and FillWurfFelder, and
 * SaveWurf checks the input, then writes parents, addresses, the WURF row and its statistics. A
 * mask-buffer snapshot taken after each load and save lets obGespeichert ask, and obGespeichert2
 * save unasked, before anything replaces the entry. Puppies are edited in the modal
 * WelpeBearbForm, after which the puppy list is read again.
 */
#include "WurfModul.h"
#include "Action.h"

#include "Address.h"
#include "HundSel_pm.h"
#include "LGauswahl.h"
#include "Main.h"
#include "OGauswahl.h"
#include "Welpebearb.h"
#include "WurfFormulare.h"
#include "adrselmtg.h"
#include "CodeBoxes.h"
#include "Sql.h"
#include "dbUnit.h"

#include "CodeComboBox.h"
#include "DateEdit.h"
#include "DbGrid.h"
#include "Focus.h"
#include "Guard.h"
#include "Keys.h"
#include "Msg.h"
#include "PageChange.h"
#include "PanelStatusBar.h"
#include "RadioGroup.h"
#include "Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using ui::named;
using ui::button;
using ui::dateEdit;
using ui::digitEdit;
using ui::edit;
using ui::withButtons;

namespace {
// The statistics columns of the delivered file hold five characters: the boxes are as wide as that.
constexpr int cSchemaLength = 5;
// Indexed as 2 * box + sex for the seven two-sex boxes (even index male, odd female), with index
// 14 for the single last box. The one table names the edits, their fields, the loaded columns and
// the saved columns, so all four keep the same order.
const char *const schemaColumns[15] = {"RSTRK", "HSTRK", "RTOTG", "HTOTG", "RVERE", "HVERE", "RSPAE", "HSPAE",
                                       "RAMME", "HAMME", "RIMWU", "HIMWU", "RQB", "HQB", "NNG"};

// The object name matters: connectPicks, buildWurfbetreuung and keyReleased find several of these
// buttons again with findChild by that name.
QToolButton *glyph(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *b = named<QToolButton>(parent, name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// "label field" pairs in a grid row (the shared builder).
constexpr auto row = ui::gridRow;

// Without a litter at hand no page is prepared and nothing is saved.
void warnKeinWurf()
{
    // Shown by CheckPreConditions when no litter is at hand, and by SaveWurf when an update finds
    // no litter number.
    ui::MessageDlg("Achtung - bitte zuerst einen Wurf mit \"Neu erfassen\" anlegen !", ui::DlgKind::Warning,
                   ui::mbOK);
}

// Exactly the active tab is highlighted.
void highlightTab(QTabWidget *tabs)
{
    // An invalid QColor puts a tab back on the tab bar's ordinary text colour, so only the current
    // index keeps the highlight colour.
    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabTextColor(i, i == tabs->currentIndex() ? bar->palette().color(QPalette::Highlight) : QColor());
}

} // namespace

// The four page builders create every member widget before connectPicks and onPageChange wire
// them; connectPicks reaches several buttons with findChild, so it finds them only after the
// builders ran.
TWurfForm::TWurfForm()
{
    setObjectName("WurfForm");
    setWindowTitle("Wurf");
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    // The order of the four pages added below is the page number 0 to 3 used by GotoPage,
    // CheckPreConditions and PageControl1Changing.
    PageControl1 = ui::pageControl(body(), "PageControl1");
    QFont bold = PageControl1->tabBar()->font();
    bold.setBold(true);
    PageControl1->tabBar()->setFont(bold);
    // The captions end in spaces, which widens the tabs.
    const char *pages[4][2] = {{"TabSheet1", "Übersicht Würfe    "},
                               {"TabSheet2", "Abstammung    "},
                               {"TabSheet3", "Wurfbetreuung    "},
                               {"TabSheet4", "Welpen    "}};
    QWidget *sheet[4];
    for (int i = 0; i < 4; ++i) {
        sheet[i] = named<QWidget>(PageControl1, pages[i][0]);
        PageControl1->addTab(sheet[i], pages[i][1]);
    }
    layout->addWidget(PageControl1, 1);
    StatusBar1 = named<ui::PanelStatusBar>(this, "StatusBar1");
    // Three panels: 0 holds the litter count, 1 the puppy count, 2 the outcome of the last save.
    for (int w : {50, 70, 50})
        StatusBar1->addPanel(w);
    layout->addWidget(StatusBar1);

    buildOverview(sheet[0]);
    buildAbstammung(sheet[1]);
    buildWurfbetreuung(sheet[2]);
    buildWelpen(sheet[3]);

    // A user's page change runs the leaving bookkeeping before the switch, the entering after it;
    // GotoPage switches without either.
    ui::onPageChange(
        PageControl1,
        [this](int from) {
            PageControl1Changing(from);
            return true;
        },
        [this](int to) { PageControl1Change(to); });
    connectPicks();
}

// The parents' and the address tabs' picks, the tab changes and the deletes.
void TWurfForm::connectPicks()
{
    const auto on = [this](QAbstractButton *b, std::function<void()> f) {
        // f is captured by copy, so each connection keeps its own callable after on returns; every
        // click runs it through ui::guard.
        connect(b, &QAbstractButton::clicked, this, [f] { ui::guard(f); });
    };
    // After a pick the delete button follows the name box: enabled only when a name now stands
    // there.
    on(SearchVNameBtn, [this] {
        SearchVater();
        DelVNameBtn->setEnabled(!Hund_VaterName->text().trimmed().isEmpty());
    });
    on(SearchMNameBtn, [this] {
        SearchMutter();
        DelMNameBtn->setEnabled(!Hund_MutterName->text().trimmed().isEmpty());
    });
    on(DelVNameBtn, [this] { emptyParent(true); });
    on(DelMNameBtn, [this] { emptyParent(false); });
    // These boxes get the form's event filter, so a key released in them reaches keyReleased,
    // where Enter opens the matching pick list.
    for (QLineEdit *e : {Hund_VaterName, Hund_MutterName, edOGZucht, edLGNameIDB})
        e->installEventFilter(this);
    // Tabs 0 to 4 each have a "Weiter" button named Button2 to Button6, so tab i gets Button(i +
    // 2) and weiterClick(i) moves to tab i + 1; the vet's tab 5 has btnZurWurfbetreuung instead.
    for (int i = 0; i < 6; ++i) {
        tab[i].nnam->installEventFilter(this);
        on(tab[i].suchen, [this, i] { SearchAdresse(i); });
        if (i < 5)
            on(findChild<QPushButton *>(QString("Button%1").arg(i + 2)), [this, i] { weiterClick(i); });
    }
    on(findChild<QPushButton *>("btnZurWurfbetreuung"), [this] { btnZurWurfbetreuungClick(); });
    on(findChild<QToolButton *>("SearchOGBtn"), [this] { SearchOGBtnClick(); });
    on(findChild<QToolButton *>("OGOtherBtn"), [this] {
        edOGZucht->clear();
        edOGnummerZucht->clear();
    });
    on(findChild<QToolButton *>("btnLGNrIDB"), [this] { btnLGNrIDBClick(); });
    on(findChild<QToolButton *>("btnLGOtherIDB"), [this] {
        edLGNameIDB->clear();
        edLGnummerIDB->clear();
    });
    // btnZuechter lies on the dam owner's tab and takes over the breeder's address there.
    on(btnZuechter, [this] { btnZuechterClick(); });
    on(btnDeleteWurf, [this] { btnDeleteWurfClick(); });
    on(LoeschenBtn, [this] { LoeschenBtnClick(); });
    // A user's tab change writes the tab it leaves, or stays; showAdressTab switches without either step.
    ui::onPageChange(
        AdressPageControl, [this](int from) { return AdressPageControlChanging(from); },
        [this](int to) { AdressPageControlChange(to); });
}

// ---- Building the pages ----

void TWurfForm::buildOverview(QWidget *page)
{
    // The litter grid takes the spare width; the button column keeps the end button at the bottom
    // after a stretch.
    auto *h = new QHBoxLayout(page);
    dbgWurf = named<ui::DbGrid>(page, "dbgWurf");
    h->addWidget(dbgWurf, 1);
    auto *panel = named<QWidget>(page, "ButtonsPanel");
    auto *v = new QVBoxLayout(panel);
    btnNewWurf = button(panel, "btnNewWurf", "Neuanlage Wurf");
    btnEditWurf = button(panel, "btnEditWurf", "Wurf bearbeiten");
    btnDeleteWurf = button(panel, "btnDeleteWurf", "Wurf löschen");
    btnDrucken = button(panel, "btnDrucken", "Unterlagen erstellen");
    btnEnd = button(panel, "btnEnd", "Beenden");
    for (QPushButton *b : {btnNewWurf, btnEditWurf, btnDeleteWurf, btnDrucken})
        v->addWidget(b);
    v->addStretch(1);
    v->addWidget(btnEnd);
    h->addWidget(panel);
    // Header clicks go to dbgWurfTitleClick, which reopens q5 with a new ORDER BY.
    dbgWurf->horizontalHeader()->setSectionsClickable(true);
    dbgWurf->horizontalHeader()->setHighlightSections(true);
    connect(dbgWurf->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ui::guard([&] { dbgWurfTitleClick(column); }); });
    connect(dbgWurf, &ui::DbGrid::dblClicked, this, [this] { ui::guard([&] { WurfBearbeiten(); }); });
    connect(dbgWurf, &ui::DbGrid::columnResized, this,
            [this](int column, int width) { ui::guard([&] { dbgWurfColumnResized(column, width); }); });
    // The up and down arrows in the grid open the entry page for the litter the cursor lands on,
    // through the same WurfBearbeiten path as a double click.
    connect(dbgWurf, &ui::DbGrid::keyUp, this, [this](int key) {
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            ui::guard([&] { WurfBearbeiten(); });
    });
    connect(btnNewWurf, &QPushButton::clicked, this, [this] { ui::guard([&] { btnNewWurfClick(); }); });
    connect(btnEditWurf, &QPushButton::clicked, this, [this] { ui::guard([&] { WurfBearbeiten(); }); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { ui::guard([&] { btnDruckenClick(); }); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { ui::guard([&] { btnEndClick(); }); });
}

// A resized column is made a pixel narrower when the first four columns leave
// exactly 36 pixels of the grid.
void TWurfForm::dbgWurfColumnResized(int ACol, int NewWidth)
{
    // Example: a grid 800 pixels wide whose first four columns add up to 764 leaves 36, so a
    // column dragged to 120 is set to 119; any other remainder keeps the user's width.
    int sum = 0;
    for (int c = 0; c < 4; ++c)
        sum += dbgWurf->columnWidth(c);
    if (dbgWurf->width() - sum == 36)
        dbgWurf->setColumnWidth(ACol, NewWidth - 1);
}

void TWurfForm::buildAbstammung(QWidget *page)
{
    // The page content scrolls; the parents' group box and the address tabs stack vertically, the
    // tabs taking the spare height.
    auto *v = new QVBoxLayout(ui::scrolled(page));
    auto *box = named<QGroupBox>(page, "GroupBox2");
    box->setTitle("Abstammung");
    auto *g = new QGridLayout(box);
    // Pointers to the member pointers, so one loop creates and assigns the father's widgets and
    // then the mother's.
    struct Parent {
        QLineEdit **name, **qb, **akz, **kzr, **zb;
        ui::CodeComboBox **rasse, **haar;
        ui::DateEdit **wurftag;
        QToolButton **search, **del;
        QString who, prefix;
    };
    // Object names are built from who ("Vater" or "Mutter") and the button names from prefix,
    // giving Hund_VaterName and SearchVNameBtn, for instance.
    const Parent parents[2] = {
        {&Hund_VaterName, &Hund_VaterQB, &Hund_VaterAKZ, &edVaterKZR, &edVaterZB, &Hund_VaterRasse,
         &Hund_VaterHaar, &edVaterWurftag, &SearchVNameBtn, &DelVNameBtn, "Vater", "V"},
        {&Hund_MutterName, &Hund_MutterQB, &Hund_MutterAKZ, &edMutterKZR, &edMutterZB, &Hund_MutterRasse,
         &Hund_MutterHaar, &edMutterWurftag, &SearchMNameBtn, &DelMNameBtn, "Mutter", "M"}};
    int r = 0;
    for (const Parent &p : parents) {
        *p.name = edit(box, "Hund_" + p.who + "Name", 45, "HUND.NAME");
        *p.qb = edit(box, "Hund_" + p.who + "QB", 20, "HUND.ZBNR");
        *p.akz = edit(box, "Hund_" + p.who + "AKZ", 30, "HUND.ABKZ");
        *p.rasse = ui::codeBox(box, "Hund_" + p.who + "Rasse", true, 60, 16);
        (*p.rasse)->setEnabled(false);
        *p.haar = ui::codeBox(box, "Hund_" + p.who + "Haar", false, 40, 16);
        *p.wurftag = dateEdit(box, "ed" + p.who + "Wurftag", "Wurftag " + p.who);
        *p.kzr = edit(box, "ed" + p.who + "KZR", 15, "HUND.RAUM");
        *p.zb = edit(box, "ed" + p.who + "ZB", 10, "HUND.ZBEW");
        *p.search = glyph(box, "Search" + p.prefix + "NameBtn", "...", p.who + " in Liste suchen");
        *p.del = glyph(box, "Del" + p.prefix + "NameBtn", "X", "Felder leeren");
        // Three grid rows per parent: the father takes rows 0 to 2, the mother 3 to 5, and the
        // litter's own fields follow at rows 6 and 7.
        row(g, r, {{p.who, withButtons(*p.name, {*p.search, *p.del})}, {"QB-Nr", *p.qb}, {p.who + " AKZ", *p.akz}});
        row(g, r + 1, {{"Rasse", *p.rasse}, {"Haar", *p.haar}, {"Wurftag", *p.wurftag}});
        row(g, r + 2, {{"Körzeitraum", *p.kzr}, {"Zuchtbewertung", *p.zb}});
        r += 3;
    }
    edZName = edit(box, "edZName", 0, "WURF.ZNAM");
    chbDreh = named<QCheckBox>(box, "chbDreh");
    chbDreh->setText("Zwinger vorangestellt");
    edBuchstabe = edit(box, "edBuchstabe", 10, "WURF.BUCH");
    edWurftag = dateEdit(box, "edWurftag", "Wurftag");
    edDecktag = dateEdit(box, "edDecktag", "Decktag");
    edWDtage = edit(box, "edWDtage", 0, "WURF.WDTA");
    row(g, r, {{"Zwingername", edZName}, {"", chbDreh}, {"Buchstabe", edBuchstabe}});
    row(g, r + 1, {{"Wurftag", edWurftag}, {"Decktag", edDecktag}, {"weitere\nDecktage", edWDtage}});
    // Leaving the birth date is caught by eventFilter, which moves on to the stud-dog owner's tab.
    edWurftag->lineEdit()->installEventFilter(this);
    // textEdited fires only on user input, so text set by FillWurfFelder is never cut; typing or
    // pasting 30 characters keeps the first 25.
    connect(edWDtage, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.length() > 25)
            edWDtage->setText(text.left(25));
    });
    v->addWidget(box);
    // The six address tabs sit below the parentage box on the same page.
    AdressPageControl = ui::pageControl(page, "AdressPageControl");
    buildAdressTabs();
    v->addWidget(AdressPageControl, 1);
}

void TWurfForm::buildAdressTabs()
{
    // Per role: sheet name, tab caption, object-name suffix and the hints of the search and clear
    // buttons.
    struct Role { const char *sheet, *caption, *suffix, *searchHint, *clearHint; };
    // The index of a role here is the role number used everywhere: 0 stud-dog owner, 1 dam owner,
    // 2 rearer, 3 breeder, 4 ID officer, 5 vet, matching adrNr and the WURF columns read in
    // FillWurfFelder.
    const Role roles[6] = {
        {"TabSheet6", "Eigentümer/in des Rüden  ", "ETR", "Adresse in Liste suchen", "Adressfelder leeren"},
        {"TabSheet5", "Eigentümer/in der Hündin ", "ET", "Adresse in der Liste suchen", "Adressfelder leeren"},
        {"TabSheet7", "Aufzüchter/in ", "Aufz", "Adresse in Liste suchen", "Adressfelder leeren"},
        {"TabSheet8", "Züchter/in ", "Zucht", "Adresse in Liste suchen", "Adressfelder leeren"},
        {"TabSheet9", "ID-Beauftragte(r)  ", "IDB", "Adresse in der Liste suchen", "Adressfelder leeren"},
        {"TabSheet10", "Tierarzt  ", "TA", "Adresse in Liste suchen", "Felder leeren"}};
    for (int i = 0; i < 6; ++i) {
        const Role &role = roles[i];
        const QString s = role.suffix;
        auto *page = named<QWidget>(AdressPageControl, role.sheet);
        AdressPageControl->addTab(page, role.caption);
        auto *g = new QGridLayout(page);
        AdrTab &t = tab[i];
        int r = 0;
        // Only the vet's tab has title and institute, in a row above the name.
        if (i == 5) {
            edTitelTA = edit(page, "edTitelTA", 0, "ADR.TITL");
            edInstitutTA = edit(page, "edInstitutTA", 50, "ADR.INST");
            row(g, r++, {{"Titel", edTitelTA}, {"Institut ", edInstitutTA}});
        }
        // Every tab has the same eight fields reached through tab[i], so searching, clearing,
        // loading and writing work by role number alone.
        t.nnam = edit(page, "edNNam" + s, 20, "ADR.NNAM");
        t.vnam = edit(page, "edVNam" + s, 20, "ADR.VNAM");
        t.miNr = digitEdit(page, "edMiNr" + s, 10, "ADR.MGNR", "Mitgl.-Nr. " + QString(role.caption).trimmed());
        t.str = edit(page, "edStr" + s, 40, "ADR.STR");
        t.hnr = edit(page, "edHNr" + s, 7, "ADR.HNR");
        t.land = ui::codeBox(page, "cbLand" + s, true, 60, 16);
        t.plz = edit(page, "edPlz" + s, 10, "ADR.PLZ");
        t.ort = edit(page, "edOrt" + s, 40, "ADR.ORT");
        t.suchen = glyph(page, "btnSuchen" + s, "...", role.searchHint);
        t.neu = glyph(page, "btnNeu" + s, "X", role.clearHint);
        row(g, r++, {{"Nachname", withButtons(t.nnam, {t.suchen, t.neu})}, {"Vorname", t.vnam}, {"Mitgl.-Nr.", t.miNr}});
        row(g, r++, {{"Strasse", t.str}, {"Hausnr.", t.hnr}});
        row(g, r++, {{"Land/Plz/Ort", t.land}, {"", t.plz}, {"", t.ort}});
        connect(t.neu, &QToolButton::clicked, this, [this, i] { ui::guard([&] { ClearAdresse(i); }); });
        // The dam owner's tab also holds the purchase date and seller written to the ownership
        // table, and the button that takes over the breeder's address.
        if (i == 1) {
            auto *wechsel = named<QGroupBox>(page, "gbWechsel");
            wechsel->setTitle("Eigentumswechsel");
            auto *wg = new QGridLayout(wechsel);
            edKauf = dateEdit(wechsel, "edKauf", "erworben am");
            edVerk = edit(wechsel, "edVerk", 30, "ET.VERK");
            row(wg, 0, {{"erworben am:", edKauf}, {"von:", edVerk}});
            g->addWidget(wechsel, r++, 0, 1, 6);
            btnZuechter = button(page, "btnZuechter", "Züchter");
            g->addWidget(btnZuechter, r++, 0);
        } else if (i == 3) {
            edOGZucht = edit(page, "edOGZucht", 40);
            edOGnummerZucht = edit(page, "edOGnummerZucht");
            edOGnummerZucht->setReadOnly(true);
            row(g, r++, {{"Ortsgruppe", edOGZucht}, {"OG-Nr", edOGnummerZucht},
                         {"", glyph(page, "SearchOGBtn", "...", "Ortsgruppe aus Liste auswählen")},
                         {"", glyph(page, "OGOtherBtn", "X", "Fremde Ortsgruppe leeren")}});
        } else if (i == 4) {
            // The ID officer's regional group works the same way; the district is written with the
            // address.
            edLGNameIDB = edit(page, "edLGNameIDB", 36);
            edLGnummerIDB = edit(page, "edLGnummerIDB");
            edLGnummerIDB->setReadOnly(true);
            edBezirkIDB = edit(page, "edBezirkIDB", 0, "ADR.BZRK");
            row(g, r++, {{"Landesgruppe", edLGNameIDB}, {"LG-Nr", edLGnummerIDB},
                         {"", glyph(page, "btnLGNrIDB", "...", "Landesgruppe aus Liste auswählen")},
                         {"", glyph(page, "btnLGOtherIDB", "X", "Landesgruppe leeren")}});
            row(g, r++, {{"Bezirk", edBezirkIDB}});
        }
        // The button sits one row below the last field row; its names Button2 to Button6 and
        // btnZurWurfbetreuung are what connectPicks looks up.
        g->addWidget(i < 5 ? button(page, QString("Button%1").arg(i + 2), "Weiter")
                           : button(page, "btnZurWurfbetreuung", "Weiter zur Wurfbetreuung"),
                     r, 9);
        // The stretch below keeps the fields at the top of the tab.
        g->setRowStretch(r + 1, 1);
    }
}

void TWurfForm::buildWurfbetreuung(QWidget *page)
{
    // Two sub-tabs: the breed warden's confirmation (index 0) and foster rearing (index 1).
    auto *v = new QVBoxLayout(page);
    ZuchtPageControl = ui::pageControl(page, "ZuchtPageControl");
    v->addWidget(ZuchtPageControl);
    auto *zw = named<QWidget>(ZuchtPageControl, "TabSheet11");
    auto *amme = named<QWidget>(ZuchtPageControl, "TabSheet12");
    ZuchtPageControl->addTab(zw, "Bestätigung Zuchtwart");
    ZuchtPageControl->addTab(amme, "Ammenzucht");
    const QStringList jaNein = {"ja", "nein"};
    // Each group offers "ja" at index 0 and "nein" at index 1; jaNein stores index 0 as 'J' and
    // anything else as 'N'.
    const auto radio = [&](QWidget *parent, const char *name, int preset) {
        auto *group = new ui::RadioGroup("", jaNein, 2, parent);
        group->setObjectName(name);
        group->setItemIndex(preset);
        return group;
    };
    const QString verfassung = "Unterbringung, Gesundheitszustand und Verfassung der\n%1\nin Ordnung";

    auto *g = new QGridLayout(ui::scrolled(zw));
    edBesichtigung = dateEdit(zw, "edBesichtigung", "1. Besichtigung");
    edWeitBesicht = edit(zw, "edWeitBesicht", 50, "WURF.WEIT");
    rbgMutter = radio(zw, "rbgMutter", 0);
    edBeanstMutter = edit(zw, "edBeanstMutter", 80, "WURF.BEA1");
    rbgWelpen = radio(zw, "rbgWelpen", 0);
    edBeanstWelpen = edit(zw, "edBeanstWelpen", 80, "WURF.BEA2");
    // The caesarean group starts on "nein", the others on "ja"; InitEingabe sets the same presets
    // for a new litter.
    rbgKeiser = radio(zw, "rbgKeiser", 1);
    edBem = edit(zw, "edBem", 240, "WURF.MEMO");
    edDatum = dateEdit(zw, "edDatum", "Endabnahme");
    edZuchtwart = edit(zw, "edZuchtwart", 40, "WURF.WTNA");
    edSchutzimfung = dateEdit(zw, "edSchutzimfung", "Schutzimpfung am");
    edZuchtwartOG = edit(zw, "edZuchtwartOG", 40, "WURF.WTOG");
    edOGnummer = edit(zw, "edOGnummer");
    edOGnummer->setReadOnly(true);
    // Both may be unchecked: a stored litter may name no sampler.
    rbTierarzt = ui::withName(new ui::RadioButton("Tierarzt", zw), "rbTierarzt");
    rbIDBeauft = ui::withName(new ui::RadioButton("ID-Beauftragten", zw), "rbIDBeauft");
    connect(rbTierarzt, &QRadioButton::clicked, this, [this] { rbIDBeauft->setChecked(!rbTierarzt->isChecked()); });
    connect(rbIDBeauft, &QRadioButton::clicked, this, [this] { rbTierarzt->setChecked(!rbIDBeauft->isChecked()); });
    rtnZuWelpen = button(zw, "rtnZuWelpen", "Weiter zu den Welpen");
    btnZumAmmenzucht = button(zw, "btnZumAmmenzucht", "Ammenzucht");
    row(g, 0, {{"1. Besichtigung", edBesichtigung}, {"weitere Besichtigungen", edWeitBesicht}});
    row(g, 1, {{verfassung.arg("Mutterhündin"), rbgMutter}, {"Beanstandungen", edBeanstMutter}});
    row(g, 2, {{verfassung.arg("Welpen"), rbgWelpen}, {"Beanstandungen", edBeanstWelpen}});
    row(g, 3, {{"Kaiserschnitt", rbgKeiser}, {"Bemerkungen", edBem}});
    row(g, 4, {{"Endabnahme", edDatum}, {"Zuchtwart", edZuchtwart}});
    row(g, 5, {{"Schutzimpfung am", edSchutzimfung}, {"Zuchtwart der OG", edZuchtwartOG}, {"OG-Nr", edOGnummer},
               {"", glyph(zw, "btnZWOGNr", "...", "Ortsgruppe aus Liste auswählen")},
               {"", glyph(zw, "btnZWOGOther", "X", "Fremde Ortsgruppe")}});
    row(g, 6, {{"Implantation der Mikrochips\nund die\nBlutentnahme\nerfolgte durch den", rbTierarzt},
               {"", rbIDBeauft}});
    row(g, 7, {{"", rtnZuWelpen}, {"", btnZumAmmenzucht}});
    g->setRowStretch(8, 1);

    auto *a = new QGridLayout(ui::scrolled(amme));
    cbAmme_Rasse = ui::codeBox(amme, "cbAmme_Rasse", true, 60, 16);
    edAnzWelpen = digitEdit(amme, "edAnzWelpen", 0, "WURF.ANZW", "Welpen bei Amme");
    rbgAmme = radio(amme, "rbgAmme", 0);
    edBeanstAmme = edit(amme, "edBeanstAmme", 80, "WURF.ABEAN");
    rbgAmmenWelpen = radio(amme, "rbgAmmenWelpen", 0);
    edBeanstAmmenWelpen = edit(amme, "edBeanstAmmenWelpen", 80, "WURF.WBEAN");
    edVon = dateEdit(amme, "edVon", "Welpen der Amme zugeführt");
    edBis = dateEdit(amme, "edBis", "Welpen zum Wurf zurückgebracht");
    Button7 = button(amme, "Button7", "Weiter zu den Welpen");
    row(a, 0, {{"Ammenhündin Rasse", cbAmme_Rasse}, {"Welpen bei Amme (Eigenwelpen+Ammenwelpen)", edAnzWelpen}});
    row(a, 1, {{verfassung.arg("Ammenhündin"), rbgAmme}, {"Beanstandungen", edBeanstAmme}});
    row(a, 2, {{verfassung.arg("Ammenwelpen"), rbgAmmenWelpen}, {"Beanstandungen", edBeanstAmmenWelpen}});
    row(a, 3, {{"Welpen der Amme zugeführt\n(spätestens bis 10. Tag nach dem Werfen)", edVon},
               {"Welpen zum Wurf zurückgebracht\n(frühestens nach der 6. Lebenswoche)", edBis}});
    row(a, 4, {{"", Button7}});
    a->setRowStretch(5, 1);
    connect(btnZumAmmenzucht, &QPushButton::clicked, this, [this] {
        ZuchtPageControl->setCurrentIndex(1);
        cbAmme_Rasse->setFocus();
    });
    connect(ZuchtPageControl, &QTabWidget::currentChanged, this, [this] { highlightTab(ZuchtPageControl); });
    // Found by name because glyph was called inline in the row above and no member keeps the
    // button.
    auto *btnZWOGNr = findChild<QToolButton *>("btnZWOGNr");
    connect(btnZWOGNr, &QToolButton::clicked, this, [this] { ui::guard([&] { btnZWOGNrClick(); }); });
    // Enter in the group name opens the group pick, but only while its button is enabled.
    connect(edZuchtwartOG, &QLineEdit::returnPressed, this, [this, btnZWOGNr] {
        if (btnZWOGNr->isEnabled())
            ui::guard([&] { btnZWOGNrClick(); });
    });
    connect(findChild<QToolButton *>("btnZWOGOther"), &QToolButton::clicked, this, [this] {
        edZuchtwartOG->clear();
        edOGnummer->clear();
    });
    // Both "Weiter zu den Welpen" buttons, one on each sub-tab, take the route of a tab change:
    // the leaving bookkeeping for the current page, then the checks for page 3, which read the
    // puppy list.
    for (QPushButton *b : {rtnZuWelpen, Button7})
        connect(b, &QPushButton::clicked, this, [this] {
            ui::guard([&] {
                PageControl1Changing(iActivePage);
                if (CheckPreConditions(3)) {
                    GotoPage(3);
                    SetTabHighlight();
                    // Focus goes to the first statistics box, the male count of the litter
                    // strength.
                    schema[0]->setFocus();
                }
            });
        });
}

// The statistics and the puppy list scroll when the page is small; the buttons stay in view.
void TWurfForm::buildWelpen(QWidget *page)
{
    auto *h = new QHBoxLayout(page);
    auto *v = ui::scrolledColumn(h);
    auto *kopf = named<QWidget>(page, "KopfPanel1");
    auto *k = new QHBoxLayout(kopf);
    const char *boxes[8][2] = {{"gbStaerke", "Wurfstärke"},      {"gbTotgeboren", "Totgeboren"},
                               {"gbVerendert", "Verendet"},      {"gbSpaeter", " Später\nverendet"},
                               {"gbAmme", "Ammen-\naufzucht"},   {"gbImWurf", "Im Wurf\nbelassen"},
                               {"gbGemeldet", "Zum QB\ngemeldet"}, {"gbNNG", "Kein\nNachweis"}};
    // Boxes 0 to 6 hold a male and a female count, box 7 a single count: 15 edits in all, matching
    // schemaColumns.
    for (int i = 0; i < 8; ++i) {
        auto *gb = named<QGroupBox>(kopf, boxes[i][0]);
        auto *g = new QGridLayout(gb);
        g->addWidget(new QLabel(boxes[i][1]), 0, 0, 1, 2);
        if (i < 7) {
            g->addWidget(new QLabel("Rü        Hü"), 1, 0, 1, 2);
            for (int s = 0; s < 2; ++s) {
                // Example: box 3 with s = 1 gives c = 7, the edit "edHSPAE" bound to
                // WURFSCHEMA.HSPAE.
                const int c = 2 * i + s;
                schema[c] = digitEdit(gb, QString("ed") + schemaColumns[c], 10,
                                      QString("WURFSCHEMA.") + schemaColumns[c],
                                      QString(boxes[i][1]).simplified() + (s == 0 ? " Rü" : " Hü"));
                ui::fitToLength(schema[c], cSchemaLength);
                g->addWidget(schema[c], 2, s);
            }
        } else {
            schema[14] = digitEdit(gb, "edNNG", 10, "WURFSCHEMA.NNG", "Kein Nachweis");
            ui::fitToLength(schema[14], cSchemaLength);
            g->addWidget(schema[14], 2, 0);
        }
        k->addWidget(gb);
    }
    v->addWidget(kopf);
    // The puppy grid shows q4 once SearchWelpen has read it.
    dbgWelpe = named<ui::DbGrid>(page, "dbgWelpe");
    v->addWidget(dbgWelpe, 1);
    auto *panel = named<QWidget>(page, "Panel13");
    auto *b = new QVBoxLayout(panel);
    btnNeuWelpe = button(panel, "btnNeuWelpe", "Welpe erfassen");
    btnEditWelpe = button(panel, "btnEditWelpe", "Welpe bearbeiten");
    LoeschenBtn = button(panel, "LoeschenBtn", "Welpe löschen");
    btnWurf_save = button(panel, "btnWurf_save", "Wurf speichern");
    btnUnterl = button(panel, "btnUnterl", "Unterlagen erstellen");
    btnClose = button(panel, "btnClose", "Zur Übersicht");
    btnZurueck3 = button(panel, "btnZurueck3", "Zurück");
    for (QPushButton *p : {btnNeuWelpe, btnEditWelpe, LoeschenBtn, btnWurf_save, btnUnterl})
        b->addWidget(p);
    b->addStretch(1);
    b->addWidget(btnClose);
    b->addWidget(btnZurueck3);
    h->addWidget(panel);
    connect(btnClose, &QPushButton::clicked, this, [this] { ui::guard([&] { btnCloseClick(); }); });
    // "Zurück" returns to the supervision page directly, without CheckPreConditions or a save
    // prompt.
    connect(btnZurueck3, &QPushButton::clicked, this, [this] { ui::guard([&] { GotoPage(2); }); });
    connect(btnWurf_save, &QPushButton::clicked, this, [this] { ui::guard([&] { btnWurf_saveClick(); }); });
    connect(btnUnterl, &QPushButton::clicked, this, [this] { ui::guard([&] { btnUnterlClick(); }); });
    connect(btnNeuWelpe, &QPushButton::clicked, this, [this] { ui::guard([&] { btnNeuWelpeClick(); }); });
    connect(btnEditWelpe, &QPushButton::clicked, this, [this] { ui::guard([&] { btnEditWelpeClick(); }); });
    connect(dbgWelpe, &ui::DbGrid::dblClicked, this, [this] { ui::guard([&] { dbgWelpeDblClick(); }); });
}

// ---- Showing, overview and navigation ----

void TWurfForm::FormShow()
{
    // The code boxes are filled on the first show only; bStart stays false afterwards.
    if (bStart) {
        bStart = false;
        FillCodeBoxes({.rassen = {Hund_VaterRasse, Hund_MutterRasse, cbAmme_Rasse},
                       .elternHaare = {Hund_VaterHaar, Hund_MutterHaar},
                       .laender = {tab[0].land, tab[1].land, tab[2].land, tab[3].land, tab[4].land, tab[5].land}});
    }
    // With litters listed, the entry takes the litter of the overview's first row, where
    // SearchWurfList leaves q5.
    if (SearchWurfList() > 0) {
        iWurfNr = DataModule1->q5->FieldByName("WUID").AsInteger();
        // The entry then holds the litter whose number it carries: a new litter left
        // unsaved is not kept under the first litter's number.
        bNeuErfassen = false;
        InitEingabe();
        bSaved = false;
        bAngabe = false;
    }
    // The snapshot is taken after loading, so a freshly loaded entry counts as unchanged.
    takeSnapshot();
    // Every show starts on the overview.
    GotoPage(0);
}

void TWurfForm::FormClose(ui::CloseAction &action)
{
    // The answer of obGespeichert does not stop the close: the action is set to caHide whatever it
    // returns.
    obGespeichert();
    action = ui::CloseAction::caHide;
}

int TWurfForm::SearchWurfList()
{
    // Only WURF rows with stat 1 are listed: SaveWurf writes litters with stat 1, while
    // InsertParent writes a parent's own birth row with stat 3, which so never appears in the
    // overview.
    db::Query *q5 = DataModule1->q5;
    q5->Close();
    // Outer join: a litter without breeder is listed too.
    q5->SQL = QStringList{"select w.BUCH, w.ZNAM, w.WTAG,",
                          "(a.vnam || ' ' || a.nnam) \"Zuechter\", w.Datum, w.wuid, w.stat, a.vnam, a.nnam",
                          "from wurf w left join adr a on a.adnr = w.zunr",
                          "where w.wuid > 0",
                          "and w.stat = 1"};
    // The sort by the litter letter appends its ORDER BY and opens the query once.
    dbgWurfUserSort("BUCH", true);
    // VNAM and NNAM are selected only so the breeder column can be sorted by first name; they stay
    // hidden.
    dbgWurf->setDataSource(DataModule1->dsq5);
    dbgWurf->setColumnVisible(dbgWurf->columnByField("VNAM"), false);
    dbgWurf->setColumnVisible(dbgWurf->columnByField("NNAM"), false);
    // The first row is current, which FormShow relies on to choose the litter to load.
    q5->First();
    ZeigeAnzahlWuerfe();
    StatusBar1->Panels(1)->clear();
    StatusBar1->Panels(2)->clear();
    return q5->fetchedCount();   // above 0 exactly when there are litters
}

// The count follows with the last row.
void TWurfForm::ZeigeAnzahlWuerfe()
{
    // Cleared first, so no stale count shows while the rows arrive.
    StatusBar1->Panels(0)->clear();
    // The callback gets the count once the last row is fetched; until then panel 0 stays empty.
    DataModule1->q5->AfterLastRow(
        StatusBar1, [this](int count) { StatusBar1->Panels(0)->setText(QString::number(count) + " Würfe"); });
}

// The overview is read anew in its order, so that it lists the litter just created;
// its current row stays where it was.
void TWurfForm::ListeMitNeuemWurf()
{
    db::Query *q5 = DataModule1->q5;
    // The current litter's number, or 0 with an empty list, is taken before the reopen moves the
    // cursor; LocateWhenRead goes back to it once the rows are read.
    const int current = q5->HasRows() ? q5->FieldByName("WUID").AsInteger() : 0;
    // Repeating the stored sort reopens q5, so the rows include the litter just inserted.
    dbgWurfUserSort(sSortField, bSortAsc);
    q5->LocateWhenRead("WUID", current);
    ZeigeAnzahlWuerfe();
}

// A title click sorts by the column's field (descending when it was sorted so ascending);
// the breeder column sorts by the first name, alternating on successive clicks.
void TWurfForm::dbgWurfTitleClick(int column)
{
    // The breeder column's own sort replaces the grid's by its field, so only one runs.
    const QString name = dbgWurf->datasetModel()->columns().value(column).fieldName;
    // Example: with sSortField "BUCH" ascending, a click on the BUCH column sorts descending; the
    // next click finds bSortAsc false and sorts ascending again. The field comparison ignores
    // case.
    if (column != 3)
        dbgWurfUserSort(name, !(sSortField.compare(name, Qt::CaseInsensitive) == 0 && bSortAsc));
    // Column 3 is the breeder column: bWurfSort alternates its direction, and a click on any other
    // column resets it to false, so the next breeder click sorts ascending.
    if (column == 3) {
        dbgWurfUserSort("VNAM", !bWurfSort);
        bWurfSort = !bWurfSort;
    } else {
        bWurfSort = false;
    }
}

void TWurfForm::dbgWurfUserSort(const QString &field, bool ascending)
{
    // Field and direction are kept for ListeMitNeuemWurf, which repeats the last sort.
    sSortField = field;
    bSortAsc = ascending;
    // "Zuechter" is a computed alias, so its sort uses VNAM.
    const QString column = field.compare("Zuechter", Qt::CaseInsensitive) == 0 ? "VNAM" : field;
    db::Query *q5 = DataModule1->q5;
    q5->Close();
    QStringList lines = q5->SQL;
    // Only the last line is checked for an ORDER BY, so the sort clause must stay the query's last
    // line; clearing leaves an empty line in the list.
    if (!lines.isEmpty() && (lines.last().contains("ORDER") || lines.last().contains("order")))
        lines.last().clear();
    lines.append("ORDER BY " + column + (ascending ? " ASC" : " DESC"));
    q5->SQL = lines;
    // SearchWurfList relies on this open as the only one of its query.
    q5->Open();
}

bool TWurfForm::CheckPreConditions(int iPage)
{
    // The main window's first panel is cleared for every page request, also for out-of-range
    // pages.
    MainForm->StatBarMain->Panels(0)->clear();
    if (iPage < 0 || iPage > 3)
        return true;
    // No litter in the overview, none loaded and no new one started: no page opens, not even the
    // overview.
    if (!DataModule1->q5->HasRows() && iWurfNr == 0 && !bNeuErfassen) {
        warnKeinWurf();
        return false;
    }
    switch (iPage) {
    case 0:
        // With entry input marked as worked on (bAngabe), the overview is read again only when
        // obGespeichert lets the user go on; without it, it is read at once.
        if (!bAngabe || obGespeichert())
            SearchWurfList();
        break;
    case 1:
        // The entry is reinitialised only while nobody has worked on it, so returning to page 1
        // keeps typed input.
        if (!bAngabe)
            InitEingabe();
        break;
    // Page 3 always rereads the puppies of the entry's litter; page 2 needs nothing.
    case 3:
        SearchWelpen(iWurfNr);
        break;
    }
    return true;
}

void TWurfForm::GotoPage(int iPage)
{
    // iActivePage is set before the switch, so SetTabHighlight colours the new page.
    iActivePage = iPage;
    ui::selectPage(PageControl1, iPage);
    SetTabHighlight();
    // Each grid gets its column widths when its page is shown; pages 1 and 2 instead clear bSaved,
    // so a declined save prompt is asked again for later changes.
    if (iPage == 0)
        dbgWurf->setVisibleColumnWidths({60, 260, 80, 300, 80});
    else if (iPage == 3)
        dbgWelpe->setVisibleColumnWidths({90, 30, 320, 60, 220});
    else
        bSaved = false;
}

void TWurfForm::SetTabHighlight()
{
    // Pages outside 0 to 3 leave the colours as they are.
    if (iActivePage < 0 || iActivePage > 3)
        return;
    QTabBar *bar = PageControl1->tabBar();
    for (int i = 0; i < 4; ++i)
        bar->setTabTextColor(i, i == iActivePage ? bar->palette().color(QPalette::Highlight) : QColor());
    // The supervision page also colours its current sub-tab.
    if (iActivePage == 2)
        highlightTab(ZuchtPageControl);
}

void TWurfForm::PageControl1Changing(int iPage)
{
    // iPage is the page being left. Leaving the overview with another row than the entry's litter
    // selected first saves the entry unasked, then loads the selected litter into it.
    if (iPage == 0) {
        const db::Query *q5 = DataModule1->q5;
        // The entry's litter stays when obGespeichert2 refuses bad input; the page switch itself
        // still happens, since the changing handler always returns true.
        if (q5->HasRows() && q5->FieldByName("WUID").AsInteger() != iWurfNr) {
            if (!obGespeichert2())
                return;
            iWurfNr = q5->FieldByName("WUID").AsInteger();
            bNeuErfassen = false;
            InitEingabe();
        }
    } else if (iPage == 1) {
        // Leaving the parentage page marks the entry as worked on, so CheckPreConditions(1) later
        // does not reload it.
        bAngabe = true;
    }
}

void TWurfForm::PageControl1Change(int iPage)
{
    // On refusal GotoPage is not called, so iActivePage and the colours stay on the previous page.
    if (!CheckPreConditions(iPage))
        return;
    GotoPage(iPage);
    // Entering the supervision page always shows its first sub-tab.
    if (iPage == 2)
        ZuchtPageControl->setCurrentIndex(0);
}

void TWurfForm::btnNewWurfClick()
{
    // Unsaved input of the current litter is settled first; a refused save leaves everything as it
    // is.
    if (!obGespeichert())
        return;
    iWurfNr = 0;
    bNeuErfassen = true;
    bSaved = false;
    bAngabe = false;
    // The sample and transponder dates are reset for the new litter.
    dtGoCard = QDate();
    dtTranspond = QDate();
    // With bNeuErfassen set and bAngabe false, CheckPreConditions(1) calls InitEingabe, which
    // empties the entry.
    if (CheckPreConditions(1)) {
        GotoPage(1);
        Hund_VaterName->setFocus();
        // The address tabs start at the stud-dog owner.
        showAdressTab(0);
    }
}

void TWurfForm::WurfBearbeiten()
{
    if (!obGespeichert())
        return;
    // The same reset as for a new litter, but the number comes from the overview's current row, so
    // InitEingabe loads that litter; with an empty list iWurfNr keeps its old value.
    bNeuErfassen = false;
    bSaved = false;
    bAngabe = false;
    const db::Query *q5 = DataModule1->q5;
    if (q5->HasRows())
        iWurfNr = q5->FieldByName("WUID").AsInteger();
    if (CheckPreConditions(1)) {
        GotoPage(1);
        Hund_VaterName->setFocus();
        showAdressTab(0);
    }
}

void TWurfForm::btnDruckenClick()
{
    // Documents need the entry saved; a refused input stops here.
    if (!obGespeichert2())
        return;
    bNeuErfassen = false;
    const db::Query *q5 = DataModule1->q5;
    if (!q5->HasRows())
        return;
    const int wuid = q5->FieldByName("WUID").AsInteger();
    // Documents are made for the overview's current row, so the entry is reloaded first when it
    // holds another litter.
    if (wuid != iWurfNr) {
        // The entry pages always hold the litter whose number they carry.
        iWurfNr = wuid;
        InitEingabe();
    }
    // WurfFormulareForm works on the litter number it is given and is shown modally.
    WurfFormulareForm->iWurfNr = iWurfNr;
    WurfFormulareForm->ShowModal();
}

void TWurfForm::btnUnterlClick()
{
    if (!obGespeichert2())
        return;
    // From the puppy page the documents are for the entry's litter, not for the overview's row.
    WurfFormulareForm->iWurfNr = iWurfNr;
    WurfFormulareForm->ShowModal();
}

void TWurfForm::btnEndClick()
{
    // Leaving the module asks about unsaved input first; a refused save keeps the module open.
    if (!obGespeichert())
        return;
    // Through the main window, so its "ID - Wurf" button is released as well.
    MainForm->SetWurf(false);
}

void TWurfForm::btnCloseClick()
{
    // The overview is shown only when the entry is settled and the page-0 checks pass, which also
    // reread the list.
    if (obGespeichert() && CheckPreConditions(0))
        GotoPage(0);
}

bool TWurfForm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the birth-date box moves on to the address tabs; every event then goes on to the
    // base class.
    if (watched == edWurftag->lineEdit() && ui::isExit(watched, event))
        edWurftagExit();
    // Only the release of a key pressed here: the Enter that closed a pick list opens nothing.
    if (ui::isKeyUp(watched, event))
        ui::guard([&] { keyReleased(watched, static_cast<QKeyEvent *>(event)->key()); });
    return TModulForm::eventFilter(watched, event);
}

// After the birth date the entry goes on with the stud-dog owner.
void TWurfForm::edWurftagExit()
{
    // Focus lands on the first name; the last-name box is where Enter opens the address search.
    showAdressTab(0);
    tab[0].vnam->setFocus();
}

void TWurfForm::btnZWOGNrClick()
{
    // OGAuswaehlen fills the name box and the read-only number box of the warden's local group.
    OGAuswaehlen(edZuchtwartOG, edOGnummer);
}

void TWurfForm::SearchWelpen(int iWurfNr)
{
    // q4 is the puppy list shown in dbgWelpe.
    db::Query *q4 = DataModule1->q4;
    q4->Close();
    // Outer join: a puppy without owner is listed too.
    q4->SQL = QStringList{"select h.lfnr, h.rnam, h.sex, h.farb, h.haar, h.etnr, h.AMMENWELPE, a.* ",
                          "from hund h left join adr a on h.etnr = a.adnr",
                          "where 1=1",
                          iWurfNr > 0 ? "and h.wuid = " + sql::number(iWurfNr) : QString("and 1=2"),
                          "order by h.sex desc, h.rnam"};
    // Without a litter number the condition "1=2" keeps the list empty; puppies come sorted by sex
    // descending, so 'R' before 'H', then by name.
    q4->Open();
    dbgWelpe->setDataSource(DataModule1->dsq4);
    // The row count goes to panel 1; the save state in panel 2 is cleared.
    StatusBar1->Panels(1)->setText(QString::number(q4->RecordCount()) + " Welpen");
    StatusBar1->Panels(2)->clear();
}

// ---- Puppies ----

void TWurfForm::btnNeuWelpeClick()
{
    // The litter is saved unasked first, so the puppy dialog works with a stored litter.
    if (!obGespeichert2())
        return;
    // The flag is set before the litter check, so the dialog stays in new-entry mode even when it
    // is not shown.
    WelpeBearbForm->bNeuErfassen = true;
    // Without a stored litter number the dialog is not shown.
    if (iWurfNr <= 0)
        return;
    WelpeBearbForm->iWurfNr = iWurfNr;
    WelpeBearbForm->iHundID = 0;
    WelpeBearbForm->iZuchtAdr = iZuchAdr;
    WelpeBearbForm->bFromExt = false;
    WelpeBearbForm->Hund_WurfTag->setText(edWurftag->text());
    // The parents' stored hair, also where their boxes cannot show it.
    const QString vater = haarCode(true);
    const QString mutter = haarCode(false);
    WelpeBearbForm->sHaarart = vater == mutter ? vater : QString();
    // The dialog is modal, so the list is reread only after it closes, with the litter number the
    // dialog ends with.
    WelpeBearbForm->ShowModal();
    SearchWelpen(WelpeBearbForm->iWurfNr);
    GotoPage(3);
}

void TWurfForm::btnEditWelpeClick()
{
    WelpeBearbeiten();
    GotoPage(3);
}

void TWurfForm::dbgWelpeDblClick()
{
    WelpeBearbeiten();
    GotoPage(3);
}

void TWurfForm::WelpeBearbeiten()
{
    // The puppy to edit is the current row of q4; an empty list opens nothing.
    if (!obGespeichert2())
        return;
    WelpeBearbForm->bNeuErfassen = false;
    const db::Query *q4 = DataModule1->q4;
    if (q4->RecordCount() == 0)
        return;
    WelpeBearbForm->iHundID = q4->FieldByName("LFNR").AsInteger();
    // Both a litter number and a puppy number above zero are needed.
    if (iWurfNr <= 0 || WelpeBearbForm->iHundID <= 0)
        return;
    WelpeBearbForm->iWurfNr = iWurfNr;
    WelpeBearbForm->iZuchtAdr = iZuchAdr;
    WelpeBearbForm->bFromExt = false;
    WelpeBearbForm->ShowModal();
    SearchWelpen(WelpeBearbForm->iWurfNr);
}

// ---- Unsaved changes ----

void TWurfForm::takeSnapshot()
{
    // FillMaskBuffer collects the form's input fields into mOrgBuff, the reference for changed().
    FillMaskBuffer(this, "", mOrgBuff);
}

bool TWurfForm::changed()
{
    TMaskBuffer fresh;
    // A fresh buffer of the same fields; any difference from the snapshot counts as a change.
    FillMaskBuffer(this, "", fresh);
    return !SameMaskBuffer(mOrgBuff, fresh);
}

bool TWurfForm::obGespeichert()
{
    // True at once when the user already declined a save (bSaved) or nothing differs from the
    // snapshot.
    if (bSaved || !changed())
        return true;
    if (ui::ApplicationMessageBox("Änderungen speichern ?", "Eingabemaske wurde geändert !", ui::MB_YESNO)
        == ui::mrYes) {
        // A new litter is inserted, a loaded one updated; a refused save returns false, so the
        // caller does not go on.
        if (!SaveWurf(!bNeuErfassen))
            return false;
        // The caller goes on (to the overview, a new litter, another module) only from a stored save.
        db::storeNow();
        return true;
    }
    // Declining marks the entry as settled, so it is not asked about again until bSaved is
    // cleared, for instance by GotoPage to page 1 or 2 or by InitEingabe.
    bSaved = true;
    return true;
}

// Saves unasked; false when a bad input refused the save: the entry stays as typed
// and the action that asked does not go on.
bool TWurfForm::obGespeichert2()
{
    if (bSaved || !changed())
        return true;
    // EingabenGueltig checks the whole form first and alone decides the return value; SaveWurf's
    // own result does not change it.
    if (!EingabenGueltig(this))
        return false;
    SaveWurf(!bNeuErfassen);
    return true;
}

// ---- The entry ----

void TWurfForm::InitEingabe()
{
    // All per-litter state is reset: parents unpicked and on their placeholder numbers, no address
    // taken from a list.
    ItemWidth = 0;
    bSaved = false;
    bVaterAusListe = bMutterAusListe = false;
    for (bool &b : bAdrAusListe)
        b = false;
    iVaterAdr = cVaterUnbekannt;
    iMutterAdr = cMutterUnbekannt;
    bVaterOffen = bMutterOffen = false;
    bVaterFest = bMutterFest = false;
    // ItemWidth is passed from box to box and takes each return value, including the six country
    // boxes below; the foster dam's box measures with the sub-tab's font.
    for (ui::CodeComboBox *box : {Hund_VaterRasse, Hund_MutterRasse, cbAmme_Rasse, Hund_VaterHaar, Hund_MutterHaar})
        ItemWidth = box->fitDroppedWidth(ItemWidth, box == cbAmme_Rasse ? ZuchtPageControl->font()
                                                                        : PageControl1->font());
    for (const AdrTab &t : tab)
        ItemWidth = t.land->fitDroppedWidth(ItemWidth, font());
    if (bNeuErfassen) {
        setWindowTitle("Wurf neu anlegen");
        // Only plain line edits are emptied; the line edits inside date and combo boxes are reset
        // through setDate and setCode below.
        for (QLineEdit *e : findChildren<QLineEdit *>())
            if (!qobject_cast<ui::DateEdit *>(e->parentWidget()) && !qobject_cast<QComboBox *>(e->parentWidget()))
                e->clear();
        for (ui::DateEdit *d : findChildren<ui::DateEdit *>())
            d->setDate(QDate());
        // Breeds start at the code "XRV", countries at "D", parents' hair empty.
        SetAmmeRasse("XRV");
        SetVaterRasse("XRV");
        SetMutterRasse("XRV");
        for (const AdrTab &t : tab)
            t.land->setCode("D");
        Hund_VaterHaar->setCode("");
        Hund_MutterHaar->setCode("");
        chbDreh->setChecked(false);
        rbTierarzt->setChecked(false);
        rbIDBeauft->setChecked(false);
        rbgMutter->setItemIndex(0);
        rbgWelpen->setItemIndex(0);
        rbgKeiser->setItemIndex(1);
        rbgAmme->setItemIndex(0);
        rbgAmmenWelpen->setItemIndex(0);
        // Every role's address number starts at 0; the ID officer and breeder may then come from
        // user defaults.
        iETHAdr = iETRAdr = iAufzAdr = iZuchAdr = iTierarzt = 0;
        int iAdr = 0, iAnz = 0;
        // GetUserDefault(7, …) supplies an address for the ID-officer tab (role 4), used only when
        // its count is at least 1.
        DataModule1->GetUserDefault(7, iAdr, iAnz);
        iIDBeauft = iAnz < 1 ? 0 : iAdr;
        if (iAnz >= 1)
            SetAdresse(iAdr, 4);
        // Default 9 supplies the breeder (role 3); kennel name and name order then come from
        // AddressForm, where SetAdresse has just loaded that address.
        DataModule1->GetUserDefault(9, iAdr, iAnz);
        iZuchAdr = iAnz < 1 ? 0 : iAdr;
        if (iAnz >= 1) {
            SetAdresse(iAdr, 3);
            edZName->setText(AddressForm->edNotiz->text());
            chbDreh->setChecked(AddressForm->chbDreh->isChecked());
        }
    } else {
        setWindowTitle("Wurfdaten bearbeiten");
        // An existing litter is read from the database.
        WurfLaden();
    }
    // Access is set after loading, because parents loaded as fixed dogs lock their boxes.
    SetFelderAccess();
    // The snapshot follows the filling, so defaults and loaded values do not count as user
    // changes.
    takeSnapshot();
    (bNeuErfassen ? Hund_VaterName : Hund_VaterAKZ)->setFocus();
}

void TWurfForm::SetVaterRasse(const QString &sRasse)
{
    // Example: "mix-xy" or "MIX" clears the box; any other code is set as it is.
    if (sRasse.left(3).toUpper() == "MIX")
        Hund_VaterRasse->clearCode();
    else
        Hund_VaterRasse->setCode(sRasse);
}

void TWurfForm::SetMutterRasse(const QString &sRasse)
{
    if (sRasse.left(3).toUpper() == "MIX")
        Hund_MutterRasse->clearCode();
    else
        Hund_MutterRasse->setCode(sRasse);
}

void TWurfForm::SetAmmeRasse(const QString &sRasse)
{
    // The foster dam's breed is set without the MIX rule.
    cbAmme_Rasse->setCode(sRasse);
}

void TWurfForm::SetFelderAccess()
{
    // Everything is enabled first; setParentAccess then locks the parents' boxes again according
    // to bVaterFest and bMutterFest.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{edVaterWurftag, edMutterWurftag, cbAmme_Rasse})
        w->setEnabled(true);
    for (const AdrTab &t : tab)
        t.land->setEnabled(true);
    DelVNameBtn->setEnabled(!Hund_VaterName->text().trimmed().isEmpty());
    DelMNameBtn->setEnabled(!Hund_MutterName->text().trimmed().isEmpty());
    // Search and clear buttons of tabs 0 to 3 are enabled; those of tabs 4 and 5 keep their state.
    for (int i = 0; i < 4; ++i) {
        tab[i].suchen->setEnabled(true);
        tab[i].neu->setEnabled(true);
    }
    setParentAccess(true, !bVaterFest);
    setParentAccess(false, !bMutterFest);
}

void TWurfForm::WurfLaden()
{
    // With no litter number nothing is read and the fields keep their content.
    ui::setScreenCursor(ui::Cursor::HourGlass);
    if (iWurfNr > 0) {
        // SearchWurfByRec leaves the litter row in q1, which FillWurfFelder reads.
        DataModule1->SearchWurfByRec(sql::number(iWurfNr));
        FillWurfFelder(DataModule1->q1);
        // bSelfCreated lets keyReleased keep the parents' delete buttons in step with their name
        // boxes.
        bSelfCreated = true;
    }
    ui::setScreenCursor(ui::Cursor::Default);
}

bool TWurfForm::SearchParent(const QString &sRecNr)
{
    // q3 is shared: reading a parent here replaces whatever q3 held before.
    db::Query *q3 = DataModule1->q3;
    q3->Close();
    // The dog is joined to its own birth litter, so a dog with no matching WURF row is not found;
    // sRecNr goes into the statement as given.
    q3->SQL = QStringList{"select h.lfnr, h.name, h.zbnr, h.abkz, h.tato, h.rass, h.etnr, w.etnr2, "
                          " h.raum, h.zbew, h.stat, h.haar, w.wtag from HUND h, WURF w "
                          " where h.wuid = w.wuid and h.lfnr = "
                          + sRecNr};
    q3->Open();
    // True when at least one row came back.
    return !q3->Eof();
}

void TWurfForm::fillParent(bool vater, const QString &number)
{
    QLineEdit *name = vater ? Hund_VaterName : Hund_MutterName;
    QLineEdit *qb = vater ? Hund_VaterQB : Hund_MutterQB;
    QLineEdit *akz = vater ? Hund_VaterAKZ : Hund_MutterAKZ;
    ui::CodeComboBox *rasse = vater ? Hund_VaterRasse : Hund_MutterRasse;
    ui::CodeComboBox *haar = vater ? Hund_VaterHaar : Hund_MutterHaar;
    ui::DateEdit *wurftag = vater ? edVaterWurftag : edMutterWurftag;
    QLineEdit *kzr = vater ? edVaterKZR : edMutterKZR;
    QLineEdit *zb = vater ? edVaterZB : edMutterZB;
    int &adr = vater ? iVaterAdr : iMutterAdr;
    bool &offen = vater ? bVaterOffen : bMutterOffen;
    // offen marks a stored parent number whose dog could not be read; it starts false.
    offen = false;
    const int unbekannt = vater ? cVaterUnbekannt : cMutterUnbekannt;
    // The placeholder dog is no parent, even where it has a birth record of its own.
    if (!number.isEmpty() && number.toInt() != unbekannt && SearchParent(number)) {
        const db::Query *q3 = DataModule1->q3;
        // The stored number becomes the parent's number; the placeholder number never reaches this
        // branch.
        adr = number.toInt();
        name->setText(q3->FieldByName("name").AsString());
        qb->setText(q3->FieldByName("zbnr").AsString());
        akz->setText(q3->FieldByName("abkz").AsString());
        const db::Field rass = q3->FieldByName("rass");
        // A dog without breed shows "XRV".
        rasse->setCode(rass.IsNull() ? QString("XRV") : rass.AsString().trimmed());
        haar->setCode(q3->FieldByName("haar").AsString().trimmed());
        wurftag->setDate(q3->FieldByName("wtag").AsDateTime());
        kzr->setText(q3->FieldByName("raum").AsString());
        zb->setText(q3->FieldByName("zbew").AsString());
        // Only dogs with status 2 or 6, the values InsertParent and UpdateParent write, whose
        // number lies above the father's placeholder stay editable; all others are fixed.
        const int stat = q3->FieldByName("stat").AsInteger();
        (vater ? bVaterFest : bMutterFest) = !((stat == 2 || stat == 6) && adr > cVaterUnbekannt);
    } else {
        (vater ? bVaterFest : bMutterFest) = false;
        // Example: PAPA "0" gives the placeholder with offen false; a positive number whose dog is
        // not found is kept with offen true, so SaveWurf can keep it while the name boxes stay
        // empty.
        adr = unbekannt;
        if (number.toInt() > 0 && number.toInt() != adr) {
            adr = number.toInt();
            offen = true;
        }
        // The boxes are emptied, so nothing of a previously loaded parent remains.
        for (QLineEdit *e : {name, qb, akz, kzr, zb})
            e->clear();
        wurftag->setDate(QDate());
        rasse->clearCode();
        haar->clearCode();
    }
}

void TWurfForm::FillWurfFelder(const db::Query *q)
{
    const auto text = [q](const char *column) { return q->FieldByName(column).AsString(); };
    const auto date = [q](const char *column) { return q->FieldByName(column).AsDateTime(); };
    // ja maps a null or "J" column to index 0 ("ja"), any other value to 1.
    const auto ja = [q](const char *column) {
        const db::Field f = q->FieldByName(column);
        return f.IsNull() || f.AsString() == "J" ? 0 : 1;
    };
    edWurftag->setDate(date("WTAG"));
    edDecktag->setDate(date("DTAG"));
    edWDtage->setText(text("WDTA"));
    edBuchstabe->setText(text("BUCH"));
    // The mother is filled before the address roles, because loading the dam owner (role 1) reads
    // purchase data for iMutterAdr.
    fillParent(true, text("PAPA"));
    fillParent(false, text("MAMA"));
    edZName->setText(text("ZNAM"));
    chbDreh->setChecked(text("DREH") == "J");
    // LoadWurfschema reads with iWurfNr, which the caller has already set.
    LoadWurfschema();
    // Column per role number: ETNR2 is the stud-dog owner (0), ETNR the dam owner (1), then
    // rearer, breeder, ID officer and vet.
    const char *roleColumns[6] = {"ETNR2", "ETNR", "AZNR", "ZUNR", "IDBE", "TARZ"};
    const int order[6] = {0, 1, 2, 3, 4, 5};
    for (int role : order) {
        // A stored number loads the tab; 0 empties it.
        adrNr(role) = q->FieldByName(roleColumns[role]).AsInteger();
        if (adrNr(role) != 0)
            SetAdresse(adrNr(role), role);
        else
            ClearAdresse(role);
    }
    edBesichtigung->setDate(date("BESI"));
    edWeitBesicht->setText(text("WEIT"));
    edBeanstMutter->setText(text("BEA1"));
    edBeanstWelpen->setText(text("BEA2"));
    edBem->setText(text("MEMO"));
    rbgMutter->setItemIndex(ja("MAOK"));
    rbgWelpen->setItemIndex(ja("WEOK"));
    rbgKeiser->setItemIndex(ja("KAIS"));
    const db::Field rass = q->FieldByName("RASS");
    cbAmme_Rasse->setCode(rass.IsNull() ? QString("XRV") : rass.AsString().trimmed());
    edVon->setDate(date("AVON"));
    edBis->setDate(date("ABIS"));
    edAnzWelpen->setText(text("ANZW"));
    edBeanstAmme->setText(text("ABEAN"));
    edBeanstAmmenWelpen->setText(text("WBEAN"));
    rbgAmme->setItemIndex(ja("AHOK"));
    rbgAmmenWelpen->setItemIndex(ja("AWOK"));
    edZuchtwart->setText(text("WTNA"));
    // A null group number empties both group boxes; otherwise the name is looked up by the number.
    if (q->FieldByName("OGNR").IsNull()) {
        edOGnummer->clear();
        edZuchtwartOG->clear();
    } else {
        edOGnummer->setText(text("OGNR"));
        edZuchtwartOG->setText(DataModule1->GetOGBez(text("OGNR")));
    }
    edDatum->setDate(date("DATUM"));
    edSchutzimfung->setDate(date("IMFUN"));
    // 'J' checks the vet, 'N' the ID officer, any other value neither.
    const QString arzt = text("ARZT");
    rbTierarzt->setChecked(arzt == "J");
    rbIDBeauft->setChecked(arzt == "N");
    // Without a stored sampler the entry counts as worked on, so page 1 is not reinitialised over
    // it.
    if (arzt != "J" && arzt != "N")
        bAngabe = true;
}

int &TWurfForm::adrNr(int iRolle)
{
    // Role number to member: 0 stud-dog owner, 1 dam owner, 2 rearer, 3 breeder, 4 ID officer, 5
    // vet. There is no bounds check, so callers pass 0 to 5.
    int *numbers[6] = {&iETRAdr, &iETHAdr, &iAufzAdr, &iZuchAdr, &iIDBeauft, &iTierarzt};
    return *numbers[iRolle];
}

void TWurfForm::SetAdresse(int iAdrNr, int iRolle)
{
    // Numbers of 0 or less are ignored, leaving the tab and its number untouched.
    if (iAdrNr <= 0)
        return;
    // AdresseInTab loads the address into the tab through AddressForm; the extras of roles 3, 4
    // and 5 are copied from AddressForm below.
    if (!AddressForm->AdresseInTab(iAdrNr, tab[iRolle])) {
        // Never the previous record's person under this number: every field of the tab
        // is emptied, and with no last name nothing is written for it.
        ClearAdresse(iRolle);
        if (iRolle == 4)
            for (QLineEdit *e : {edLGNameIDB, edLGnummerIDB, edBezirkIDB})
                e->clear();
        // The number is put back after ClearAdresse set it to 0, so the WURF row keeps pointing at
        // that address while nothing is written for the empty tab.
        adrNr(iRolle) = iAdrNr;
        return;
    }
    if (iRolle == 5) {
        edTitelTA->setText(AddressForm->edTitel->text());
        edInstitutTA->setText(AddressForm->edInst->text());
    }
    if (iRolle == 3) {
        edOGnummerZucht->setText(AddressForm->edOGnummer->text());
        edOGZucht->setText(AddressForm->edOGName->text());
    } else if (iRolle == 4) {
        edLGnummerIDB->setText(AddressForm->edLGnummer->text());
        edLGNameIDB->setText(AddressForm->edLGName->text());
        edBezirkIDB->setText(AddressForm->edBezirk->text());
    }
    adrNr(iRolle) = iAdrNr;
    // Loading the dam owner also reads seller and purchase date for that owner and the dam.
    if (iRolle == 1)
        SetKaufdaten(iAdrNr, iMutterAdr);
}

void TWurfForm::ClearAdresse(int iRolle)
{
    // Called for empty stored numbers and by the tab's clear button; with number 0, writeAdresse
    // inserts a new row if a last name is typed again.
    AdrTab &t = tab[iRolle];
    for (QLineEdit *e : {t.nnam, t.vnam, t.str, t.plz, t.ort, t.miNr, t.hnr})
        e->clear();
    if (iRolle == 5) {
        edTitelTA->clear();
        edInstitutTA->clear();
    } else if (iRolle == 1) {
        edKauf->setDate(QDate());
        edVerk->clear();
    } else if (iRolle == 3) {
        edOGZucht->clear();
        edOGnummerZucht->clear();
    }
    adrNr(iRolle) = 0;
    t.land->setCode("D");
}

void TWurfForm::SetKaufdaten(int iET, int iHund)
{
    QString sVerk, sKauf;
    // GetKaufdaten returns seller and date as text; an empty date leaves the date box empty, any
    // other is converted by Str2Datum.
    DataModule1->GetKaufdaten(iET, iHund, sVerk, sKauf);
    edVerk->setText(sVerk);
    edKauf->setDate(sKauf.isEmpty() ? QDate() : Str2Datum(sKauf));
}

void TWurfForm::LoadWurfschema()
{
    db::Query *q3 = DataModule1->q3;
    q3->Close();
    // q3 is reused; without a WURFSCHEMA row every box is emptied.
    q3->SQL = QStringList{"select * from WURFSCHEMA where ", "wuid = " + sql::number(iWurfNr)};
    q3->Open();
    for (int i = 0; i < 15; ++i)
        schema[i]->setText(q3->Eof() ? QString() : q3->FieldByName(schemaColumns[i]).AsString().trimmed());
}

// ---- The save ----

namespace {
QString jaNein(const ui::RadioGroup *group)
{
    // Index 0 ("ja") stores 'J', any other 'N', already quoted as an SQL literal.
    return group->ItemIndex() == 0 ? "'J'" : "'N'";
}

void achtung(const QString &text)
{
    ui::ApplicationMessageBox(text, "Achtung !", ui::MB_OK);
}
} // namespace

// The breed to store for a parent: the box's code, also a stored one the box cannot show.
QString TWurfForm::rasseCode(bool vater) const
{
    return (vater ? Hund_VaterRasse : Hund_MutterRasse)->code();
}

QString TWurfForm::haarCode(bool vater) const
{
    return (vater ? Hund_VaterHaar : Hund_MutterHaar)->code();
}

bool TWurfForm::SaveWurf(bool bUpdate)
{
    // The state of an earlier save no longer holds; a save that fails says nothing more.
    StatusBar1->Panels(2)->clear();
    // After a delete the entry holds no litter: there is nothing to update.
    if (bUpdate && iWurfNr <= 0) {
        // An update needs a litter number; after WurfLoeschen set it to 0 the save is refused.
        warnKeinWurf();
        return false;
    }
    // EingabenGueltig checks the whole form first; on refusal nothing is written.
    if (!EingabenGueltig(this))
        return false;
    bool result = true;
    const QString mutter = Hund_MutterName->text().trimmed();
    const QString vater = Hund_VaterName->text().trimmed();
    // hasCode decides whether a parent's hair is missing; the mismatch check below compares list
    // positions instead and is skipped while either box selects nothing (index -1).
    const bool vaterHaar = Hund_VaterHaar->hasCode();
    const bool mutterHaar = Hund_MutterHaar->hasCode();
    // Each failing check shows its message; only those with blocks true (missing hair of a named
    // parent, differing hair) stop the save, the rest only warn. Example: a missing kennel name
    // warns, and the litter is still written.
    const struct { bool failed; const char *text; bool blocks; } checks[] = {
        {mutter.isEmpty(), "Der Hündiname fehlt ", false},
        {vater.isEmpty(), "Der Rüdename fehlt ", false},
        {edZName->text().trimmed().isEmpty(), "Der Zwingername fehlt ", false},
        {!vater.isEmpty() && rasseCode(true).isEmpty(), "Die Rasse des Vaters fehlt ", false},
        {!mutter.isEmpty() && rasseCode(false).isEmpty(), "Die Rasse der Mutter fehlt ", false},
        {!vater.isEmpty() && !vaterHaar, "Das Haar des Vaters ist ein Pflichtfeld ", true},
        {!mutter.isEmpty() && !mutterHaar, "Das Haar der Mutter ist ein Pflichtfeld ", true},
        {Hund_VaterHaar->currentIndex() >= 0 && Hund_MutterHaar->currentIndex() >= 0
             && Hund_VaterHaar->currentIndex() != Hund_MutterHaar->currentIndex(),
         "Die Haarart der Mutter stimmt mit der Haarart des Vaters nicht überein! ", true},
        {!rbIDBeauft->isChecked() && !rbTierarzt->isChecked(), "Von wem ist Blutentnahme gemacht worden ? ", false},
        {rbIDBeauft->isChecked() && rbTierarzt->isChecked(), "Von wem ist Blutentnahme gemacht worden ? ", false},
        {edSchutzimfung->text().isEmpty() || !edSchutzimfung->date().isValid(), "Die Schutzimpfung fehlt ", false},
        {!edZuchtwartOG->text().isEmpty() && edOGnummer->text().isEmpty(),
         "Die Ortsgruppe vom Zuchtwart muss aus der Liste gewählt werden.", false},
    };
    // The messages come one after another, so several failures give several boxes.
    for (const auto &check : checks)
        if (check.failed) {
            achtung(check.text);
            if (check.blocks)
                result = false;
        }
    ui::setScreenCursor(ui::Cursor::HourGlass);
    // With a blocking failure nothing at all is written.
    if (result) {
        // The QB checks run before the parents are written, since checkQB may replace a
        // placeholder number with a stored dog's.
        checkQB(false);
        checkQB(true);
        for (bool isVater : {true, false}) {
            const QString name = (isVater ? Hund_VaterName : Hund_MutterName)->text().trimmed();
            const int unbekannt = isVater ? cVaterUnbekannt : cMutterUnbekannt;
            int &adr = isVater ? iVaterAdr : iMutterAdr;
            bool &offen = isVater ? bVaterOffen : bMutterOffen;
            const bool ausListe = isVater ? bVaterAusListe : bMutterAusListe;
            // A typed "unbekannt" is the placeholder, never a dog of that name.
            const bool keiner = name.isEmpty() || (!ausListe && name == "unbekannt");
            // Only for typed parents: an empty name with no kept number, or a name typed over a
            // kept unreadable number, goes back to the placeholder. An empty name over a kept
            // number leaves it with offen true, so the WURF row still names it.
            if (!ausListe && (keiner ? !offen : offen)) {
                adr = unbekannt;
                offen = false;
            }
            if (keiner)
                continue;
            // Example: a typed father still on the placeholder gets a new HUND key, a birth row
            // and a dog with status 2; a parent with a number above the placeholder is updated
            // when that dog exists.
            if (!ausListe && adr == unbekannt) {
                adr = GetNextKey(kindHund);
                InsertParent(isVater, adr, 2, cVaterUnbekannt, cMutterUnbekannt);
            } else if (adr > unbekannt && DataModule1->HundVorhanden(adr)) {
                UpdateParent(isVater, adr);
            }
        }
        // All six tabs are written before the WURF row, because addresses inserted here get the
        // numbers the row then stores.
        for (int role : {1, 0, 2, 3, 4, 5})
            writeAdresse(role);
        // An empty literal when neither sampler is checked.
        const QString arzt = rbTierarzt->isChecked() ? "'J'" : rbIDBeauft->isChecked() ? "'N'" : "''";
        const QString ognr = sql::literal(edOGnummer->text());
        const QString anzw = sql::numberOf(edAnzWelpen);
        if (!bUpdate) {
            // A new litter gets its key here, so the breeder and schema calls below use it.
            iWurfNr = GetNextKey(kindWurf);
            const QStringList values = {
                sql::number(iWurfNr), sql::date(edWurftag), sql::date(edDecktag), sql::literal(edWDtage->text()),
                sql::number(iVaterAdr), sql::number(iMutterAdr), sql::number(iETHAdr), sql::number(iETRAdr),
                sql::number(iAufzAdr), sql::number(iZuchAdr), sql::number(iIDBeauft), sql::number(iTierarzt), "0",
                sql::literal(edZuchtwart->text()), sql::literal(edZuchtwartOG->text()), ognr,
                sql::literal(edZName->text()), chbDreh->isChecked() ? "'J'" : "'N'", sql::date(edBesichtigung),
                sql::literal(edWeitBesicht->text()), arzt, jaNein(rbgWelpen), jaNein(rbgMutter), jaNein(rbgKeiser),
                sql::literal(edBeanstMutter->text()), sql::literal(edBeanstWelpen->text()),
                sql::literal(edBem->text()), sql::literal(edBuchstabe->text()), jaNein(rbgAmme),
                sql::literal(edBeanstAmme->text()), jaNein(rbgAmmenWelpen), sql::literal(edBeanstAmmenWelpen->text()),
                sql::literal(cbAmme_Rasse->code()), anzw, sql::date(edVon), sql::date(edBis), sql::date(edDatum),
                sql::date(edSchutzimfung)};
            // The values follow the column list in order; wtnr is 0 and stat 1, which puts the
            // litter into the overview.
            sql::write(DataModule1->q2,
                       {"insert into WURF(wuid,wtag,dtag,wdta,papa,mama,etnr,etnr2,aznr,zunr,idbe,tarz,wtnr,"
                        "wtna,wtog,ognr,znam,dreh,besi,weit,arzt,weok,maok,kais,bea1,bea2,memo,buch,"
                        "ahok,abean,awok,wbean,rass,anzw,avon,abis,datum,imfun,stat) values ("
                        + values.join(",") + ", 1)"});
        } else {
            // The update sets the same columns as the insert except wuid, wtnr and stat.
            sql::updateExisting(
                DataModule1->q2,
                {"update WURF set wtag = " + sql::date(edWurftag) + ", dtag = " + sql::date(edDecktag)
                 + ", wdta = " + sql::literal(edWDtage->text()) + ", papa = " + sql::number(iVaterAdr) + ", mama = "
                 + sql::number(iMutterAdr) + ", etnr = " + sql::number(iETHAdr) + ", etnr2 = " + sql::number(iETRAdr)
                 + ", aznr = " + sql::number(iAufzAdr) + ", zunr = " + sql::number(iZuchAdr)
                 + ", idbe = " + sql::number(iIDBeauft) + ", tarz = " + sql::number(iTierarzt)
                 + ", wtna = " + sql::literal(edZuchtwart->text()) + ", wtog = " + sql::literal(edZuchtwartOG->text())
                 + ", ognr = " + ognr + ", znam = " + sql::literal(edZName->text())
                 + ", dreh = " + (chbDreh->isChecked() ? "'J'" : "'N'") + ", besi = " + sql::date(edBesichtigung)
                 + ", weit = " + sql::literal(edWeitBesicht->text()) + ", arzt = " + arzt + ", weok = "
                 + jaNein(rbgWelpen) + ", maok = " + jaNein(rbgMutter) + ", kais = " + jaNein(rbgKeiser) + ", bea1 = "
                 + sql::literal(edBeanstMutter->text()) + ", bea2 = " + sql::literal(edBeanstWelpen->text())
                 + ", memo = " + sql::literal(edBem->text()) + ", buch = " + sql::literal(edBuchstabe->text())
                 + ", ahok =" + jaNein(rbgAmme) + ", abean = " + sql::literal(edBeanstAmme->text())
                 + ", awok = " + jaNein(rbgAmmenWelpen) + ", wbean = " + sql::literal(edBeanstAmmenWelpen->text())
                 + ", rass = " + sql::literal(cbAmme_Rasse->code()) + ", anzw = " + anzw
                 + ", avon = " + sql::date(edVon) + ", abis = " + sql::date(edBis) + ", datum = " + sql::date(edDatum)
                 + ", imfun = " + sql::date(edSchutzimfung) + " where wuid = " + sql::number(iWurfNr)});
        }
        // With a breeder address, Zuechter_bei_Welpen gets the litter number and that address
        // number.
        if (iZuchAdr > 0)
            DataModule1->Zuechter_bei_Welpen(iWurfNr, iZuchAdr);
        // The ownership row needs a named dam that is a dog, an owner named on the tab, a seller
        // and a valid purchase date; its result becomes the save's result.
        if (!mutter.isEmpty() && MutterETSchreiben() && !edVerk->text().trimmed().isEmpty()
            && !edKauf->text().isEmpty() && edKauf->date().isValid())
            result = SaveMutterET();
        // The statistics row is inserted or updated under the litter number, new or old.
        SaveWurfschema(iWurfNr);
    }
    if (result) {
        if (!bUpdate)   // read once the save is stored, so it reads outside the save's transaction
            db::afterAction([this] { ListeMitNeuemWurf(); });
        // The saved state is the new reference: later input is asked about again.
        bNeuErfassen = false;
        bAngabe = false;
        bSaved = false;
        takeSnapshot();
    }
    // The cursor is reset on every path, also when a check blocked the save.
    ui::setScreenCursor(ui::Cursor::Default);
    return result;
}

// A typed-in parent whose QB number names a stored dog of the same name is that dog;
// any other holder of the number is only warned about.
void TWurfForm::checkQB(bool vater)
{
    // An empty QB number skips the check.
    const QString qb = (vater ? Hund_VaterQB : Hund_MutterQB)->text().trimmed();
    if (qb.isEmpty())
        return;
    const int unbekannt = vater ? cVaterUnbekannt : cMutterUnbekannt;
    int &adr = vater ? iVaterAdr : iMutterAdr;
    db::Query *q3 = DataModule1->q3;
    // A parent on the placeholder looks for any dog with the number; a numbered parent looks for
    // another dog than itself.
    OpenOn(q3, {"select lfnr, name from hund",
                adr == unbekannt ? "where zbnr = " + sql::literal(qb)
                                 : "where lfnr <> " + sql::number(adr) + " and zbnr = " + sql::literal(qb)});
    q3->First();
    // No holder, or a first row with number 0 or less: nothing to do.
    if (q3->Eof() || q3->FieldByName("lfnr").AsInteger() <= 0)
        return;
    const QString name = (vater ? Hund_VaterName : Hund_MutterName)->text().trimmed();
    // Only the first matching row decides. Example: a typed mother on the placeholder whose QB
    // number belongs to a stored dog of exactly the same name takes that dog's number, so the save
    // updates it instead of inserting; a different name, or a parent already numbered, only gets
    // the warning.
    if (adr == unbekannt && name == q3->FieldByName("name").AsString())
        adr = q3->FieldByName("lfnr").AsInteger();
    else
        achtung("Die QB-Nummer ist bereits vergeben ");
}

// InsertVater / InsertMutter: the parent's birth record, then the dog.
void TWurfForm::InsertParent(bool vater, int iLfnr, int iStat, int iPapa, int iMama)
{
    // The parent's own birth record: a new WURF key with the parent's birth date, the given
    // parents (SaveWurf passes both placeholders) and status 3, which keeps it out of the
    // overview.
    const int wuid = GetNextKey(kindWurf);
    sql::write(DataModule1->q2,
               {"insert into WURF(wuid,wtag,dtag,papa,mama,zunr,etnr,rech,idbe,tarz,wtnr,stat) values ("
                + sql::number(wuid) + "," + sql::date(vater ? edVaterWurftag : edMutterWurftag) + ",NULL,"
                + sql::number(iPapa) + "," + sql::number(iMama) + ",0,0,0,0,0,0, 3)"});
    // Values in HUND column order: sex 'R' for the father and 'H' for the mother, and WUID links
    // the dog to the birth record just written.
    const QStringList values = {
        sql::number(iLfnr), sql::literal((vater ? Hund_VaterQB : Hund_MutterQB)->text()),
        sql::literal((vater ? Hund_VaterName : Hund_MutterName)->text()), vater ? "'R'" : "'H'", "''", "''",
        sql::literal(rasseCode(vater)), "''", sql::literal((vater ? edVaterKZR : edMutterKZR)->text()),
        sql::literal((vater ? edVaterZB : edMutterZB)->text()),
        sql::literal((vater ? Hund_VaterAKZ : Hund_MutterAKZ)->text()), sql::literal(haarCode(vater)),
        sql::number(wuid), "''", sql::number(iStat)};
    sql::write(DataModule1->q2,
               {"insert into HUND(LFNR,ZBNR,NAME,SEX,TATO,CHIP,RASS,KKL,RAUM,ZBEW,ABKZ,HAAR,WUID,FARB,STAT)"
                " values ("
                + values.join(",") + ")"});
}

// UpdateVater / UpdateMutter: the birth date into the dog's own litter row, then the dog.
void TWurfForm::UpdateParent(bool vater, int iLfnr)
{
    // The placeholder dog is never changed.
    if (iLfnr == (vater ? cVaterUnbekannt : cMutterUnbekannt))
        return;
    db::Query *q2 = DataModule1->q2;
    // The dog's birth litter, if any; the update below reads wuid from q2 while its statement is
    // built, before sql::write reuses q2.
    OpenOn(q2, {"select wuid from hund where wuid > 0 and lfnr = " + sql::number(iLfnr)});
    if (!q2->Eof() && q2->FieldByName("wuid").AsInteger() > 0)
        sql::write(q2, {"update wurf set ", "wtag = " + sql::date(vater ? edVaterWurftag : edMutterWurftag),
                        "where wuid = " + q2->FieldByName("wuid").AsString()});
    // Status 6 marks a dog the program changed; fillParent and pickParent keep such dogs editable.
    sql::updateExisting(q2,
                        {"update HUND  set name = " + sql::literal((vater ? Hund_VaterName : Hund_MutterName)->text())
                         + " ,ZBNR = " + sql::literal((vater ? Hund_VaterQB : Hund_MutterQB)->text())
                         + " ,SEX = " + (vater ? "'R'" : "'H'") + " ,RASS = " + sql::literal(rasseCode(vater))
                         + " ,HAAR = " + sql::literal(haarCode(vater))
                         + " ,RAUM = " + sql::literal((vater ? edVaterKZR : edMutterKZR)->text())
                         + " ,ZBEW = " + sql::literal((vater ? edVaterZB : edMutterZB)->text())
                         + " ,ABKZ = " + sql::literal((vater ? Hund_VaterAKZ : Hund_MutterAKZ)->text()) + " ,stat = 6"
                         + " where lfnr = " + sql::number(iLfnr)});
}

int TWurfForm::InsertAdresse(int iRolle)
{
    // Address type per role number; roles 0 and 1 share one type.
    static const int typ[6] = {2, 2, 1, 0, 5, 4};
    const AdrTab &t = tab[iRolle];
    // Values are trimmed; the vet's title and institute, the ID officer's district and regional
    // group and the breeder's local group go only into their roles' rows, the others get empty
    // text or 0.
    const auto literalOf = [](const QLineEdit *e) { return sql::literal(e->text().trimmed()); };
    // The new key is returned so writeAdresse can store it as the role's number.
    const int adnr = GetNextKey(kindAdr);
    const QStringList values = {
        sql::number(adnr), sql::number(typ[iRolle]), sql::numberOf(t.miNr), "0",
        iRolle == 5 ? literalOf(edTitelTA) : "''", iRolle == 5 ? literalOf(edInstitutTA) : "''", literalOf(t.nnam),
        literalOf(t.vnam), sql::land(t.land), literalOf(t.plz), "''", literalOf(t.ort), literalOf(t.str),
        literalOf(t.hnr), "''", "''", iRolle == 4 ? literalOf(edBezirkIDB) : "''",
        iRolle == 3 ? sql::numberOf(edOGnummerZucht) : "0", iRolle == 4 ? sql::numberOf(edLGnummerIDB) : "0", "2"};
    sql::write(DataModule1->q1, {"insert into adr (adnr,typ,mgnr,annr,titl,inst,nnam,vnam,"
                                 "lkz,plz,ortkz,ort,str,hnr,memo,post,bzrk,ognr,lgnr,stat) values ("
                                 + values.join(",") + ")"});
    return adnr;
}

void TWurfForm::UpdateAdresse(int iRolle, int iAdrNr)
{
    const AdrTab &t = tab[iRolle];
    const auto literalOf = [](const QLineEdit *e) { return sql::literal(e->text().trimmed()); };
    // Last and first name are written untrimmed, the other fields trimmed.
    QString s = "update ADR  set nnam = " + sql::literal(t.nnam->text()) + " ,vnam = " + sql::literal(t.vnam->text());
    if (iRolle == 5)
        s += " ,titl = " + literalOf(edTitelTA) + " ,inst = " + literalOf(edInstitutTA);
    s += " ,lkz = " + sql::land(t.land) + " ,plz = " + literalOf(t.plz) + " ,ort = " + literalOf(t.ort)
         + " ,str = " + literalOf(t.str) + " ,hnr = " + literalOf(t.hnr);
    if (iRolle == 4)
        s += ",lgnr = " + sql::numberOf(edLGnummerIDB) + ",bzrk = " + literalOf(edBezirkIDB);
    s += " ,mgnr = " + sql::numberOf(t.miNr);
    if (iRolle == 3)
        s += ",ognr = " + sql::numberOf(edOGnummerZucht);
    // The dam owner's address is written through q1, all others through q3; the role extras match
    // those of the insert.
    sql::updateExisting(iRolle == 1 ? DataModule1->q1 : DataModule1->q3, {s + " where adnr = " + sql::number(iAdrNr)});
}

// An ownership row needs a dam that is a dog (not the placeholder) and an owner the
// tab names: a tab emptied because its address could not be loaded writes nothing.
bool TWurfForm::MutterETSchreiben() const
{
    return iMutterAdr > 0 && iMutterAdr != cMutterUnbekannt && !tab[1].nnam->text().trimmed().isEmpty();
}

bool TWurfForm::SaveMutterET()
{
    db::Query *q3 = DataModule1->q3;
    // An ownership row is keyed by owner address and dam.
    const QString key = "where adnr = " + sql::number(iETHAdr) + " and hund = " + sql::number(iMutterAdr);
    // The count of existing rows decides between insert and update.
    OpenOn(q3, {"select count(*) anz from et", key});
    q3->First();
    const int anz = q3->FieldByName("anz").AsInteger();
    // An empty or invalid purchase date is stored as NULL.
    const QDate kauf = edKauf->text().isEmpty() ? QDate() : edKauf->date();
    const QString datum = kauf.isValid() ? "'" + Datum2Str(kauf) + "'" : QString("NULL");
    if (anz <= 0)
        sql::write(q3, {"insert into et (ADNR, HUND, MGNR, KAUF, VERK) values (",
                        sql::number(iETHAdr) + "," + sql::number(iMutterAdr) + ",", sql::numberOf(tab[1].miNr),
                        "," + datum, "," + sql::literal(edVerk->text()) + ")"});
    else
        sql::write(q3, {"update et set kauf = " + datum + ", verk = " + sql::literal(edVerk->text()),
                        ", mgnr = " + sql::numberOf(tab[1].miNr), key});
    // The result is true on every path.
    return true;
}

void TWurfForm::SaveWurfschema(int iWurfNr)
{
    db::Query *q3 = DataModule1->q3;
    // q3 is reopened to see whether the litter already has a statistics row.
    OpenOn(q3, {"select * from WURFSCHEMA where ", "wuid = " + sql::number(iWurfNr)});
    const bool vorhanden = !q3->Eof();
    QStringList lines;
    // For a new row each box's value gets a line after the litter number, and the closing bracket
    // is appended to the last; schema's order matches the column list.
    if (!vorhanden) {
        lines << "insert into WURFSCHEMA (WUID,RSTRK,HSTRK,RTOTG,HTOTG,RVERE,HVERE,"
              << "RSPAE,HSPAE,RAMME,HAMME,RIMWU,HIMWU,RQB,HQB,NNG) values (" << sql::number(iWurfNr);
        for (QLineEdit *box : schema)
            lines << "," + sql::literal(box->text());
        lines.last() += ")";
    } else {
        lines << "update WURFSCHEMA set ";
        // The first assignment has no leading comma.
        for (int i = 0; i < 15; ++i)
            lines << QString(i == 0 ? " " : ",") + schemaColumns[i] + " = " + sql::literal(schema[i]->text());
        lines << "where wuid = " + sql::number(iWurfNr);
    }
    // Empty boxes are written as literals of empty text.
    sql::write(q3, lines);
}

void TWurfForm::btnWurf_saveClick()
{
    // After a successful save the data are stored, the litter read back from the database and a
    // new snapshot taken, so the fields show what was written.
    if (SaveWurf(!bNeuErfassen)) {
        db::storeNow();
        WurfLaden();
        takeSnapshot();
        StatusBar1->Panels(2)->setText("Datensatz ist gespeichert");
    } else {
        // On refusal the entry keeps what was typed.
        StatusBar1->Panels(2)->setText("Datensatz ist nicht gespeichert");
    }
}

// ---- Parents and address tabs ----

void TWurfForm::keyReleased(QObject *watched, int key)
{
    const bool enter = ui::isEnter(key);
    // For the parents' name boxes: with a new or loaded litter the delete button follows the name,
    // and Enter opens the dog pick while the search button is enabled.
    for (bool vater : {true, false})
        if (watched == (vater ? Hund_VaterName : Hund_MutterName)) {
            if (bNeuErfassen || bSelfCreated)
                (vater ? DelVNameBtn : DelMNameBtn)
                    ->setEnabled(!(vater ? Hund_VaterName : Hund_MutterName)->text().trimmed().isEmpty());
            if (enter && (vater ? SearchVNameBtn : SearchMNameBtn)->isEnabled())
                pickParent(vater);
        }
    // Typing in a last name re-enables that tab's search and clear buttons; Enter opens the
    // address search.
    for (int i = 0; i < 6; ++i)
        if (watched == tab[i].nnam) {
            tab[i].suchen->setEnabled(true);
            tab[i].neu->setEnabled(true);
            if (enter)
                SearchAdresse(i);
        }
    // Enter in a group name opens its pick only while the pick button is enabled.
    if (enter && watched == edOGZucht && findChild<QToolButton *>("SearchOGBtn")->isEnabled())
        SearchOGBtnClick();
    if (enter && watched == edLGNameIDB && findChild<QToolButton *>("btnLGNrIDB")->isEnabled())
        btnLGNrIDBClick();
}

void TWurfForm::SearchVater()
{
    pickParent(true);
}

void TWurfForm::SearchMutter()
{
    pickParent(false);
}

// The parent from the dog selection: males for the father, females for the mother.
void TWurfForm::pickParent(bool vater)
{
    bool &ausListe = vater ? bVaterAusListe : bMutterAusListe;
    // Cleared first, so a cancelled or empty pick leaves the parent counted as typed.
    ausListe = false;
    // The typed name becomes the dialog's search text.
    FormHsel->edHnam->setText((vater ? Hund_VaterName : Hund_MutterName)->text().trimmed());
    FormHsel->rbgHunde->setItemIndex(vater ? 2 : 1);
    if (FormHsel->ShowModal() != ui::mrYes)
        return;
    // The selection dialog leaves the chosen dog in q1; a null name there means no dog was chosen.
    const db::Query *q1 = DataModule1->q1;
    if (q1->FieldByName("NAME").IsNull())
        return;
    const auto text = [q1](const char *column) { return q1->FieldByName(column).AsString(); };
    (vater ? Hund_VaterName : Hund_MutterName)->setText(text("NAME").trimmed());
    (vater ? Hund_VaterQB : Hund_MutterQB)->setText(text("ZBNR").trimmed());
    (vater ? Hund_VaterAKZ : Hund_MutterAKZ)->setText(text("ABKZ").trimmed());
    (vater ? edVaterWurftag : edMutterWurftag)->setDate(q1->FieldByName("WTAG").AsDateTime());
    (vater ? edVaterZB : edMutterZB)->setText(text("ZBEW"));
    (vater ? edVaterKZR : edMutterKZR)->setText(text("RAUM"));
    int &adr = vater ? iVaterAdr : iMutterAdr;
    // LFNR becomes the parent's number; a picked dog is never offen.
    adr = text("LFNR").trimmed().toInt();
    (vater ? bVaterOffen : bMutterOffen) = false;
    (vater ? Hund_VaterRasse : Hund_MutterRasse)->setCode(text("RASS").trimmed());
    // The picked dog's own hair: the box must not go on holding the previous dog's.
    (vater ? Hund_VaterHaar : Hund_MutterHaar)->setCode(text("HAAR").trimmed());
    const int stat = q1->FieldByName("STAT").AsInteger();
    // The same rule as in fillParent: only status 2 or 6 dogs above the placeholder stay editable;
    // the others lock name, QB number and mark.
    setParentAccess(vater, (stat == 2 || stat == 6) && adr > cVaterUnbekannt);
    // Set last, so a pick that returned early leaves it false.
    ausListe = true;
}

// A dog that came with the database keeps its name, number and mark: the save writes
// back only dogs the program created.
void TWurfForm::setParentAccess(bool vater, bool editable)
{
    (vater ? bVaterFest : bMutterFest) = !editable;
    // Locks or unlocks name, QB and mark; the flag is read again by SetFelderAccess after the next
    // load.
    const QList<QLineEdit *> boxes = vater ? QList<QLineEdit *>{Hund_VaterName, Hund_VaterQB, Hund_VaterAKZ}
                                           : QList<QLineEdit *>{Hund_MutterName, Hund_MutterQB, Hund_MutterAKZ};
    for (QLineEdit *e : boxes)
        e->setEnabled(editable);
}

// DelVNameBtnClick / DelMNameBtnClick.
void TWurfForm::emptyParent(bool vater)
{
    (vater ? iVaterAdr : iMutterAdr) = vater ? cVaterUnbekannt : cMutterUnbekannt;
    (vater ? bVaterAusListe : bMutterAusListe) = false;
    (vater ? bVaterOffen : bMutterOffen) = false;
    // The emptied parent is a typed one on its placeholder, editable again.
    setParentAccess(vater, true);
    // The boxes are emptied, the breed set back to "XRV", the birth date emptied and the pick
    // button enabled for a new choice.
    const QList<QLineEdit *> boxes = vater ? QList<QLineEdit *>{Hund_VaterName, Hund_VaterQB, Hund_VaterAKZ,
                                                                edVaterKZR, edVaterZB}
                                           : QList<QLineEdit *>{Hund_MutterName, Hund_MutterQB, Hund_MutterAKZ,
                                                                edMutterKZR, edMutterZB};
    for (QLineEdit *e : boxes)
        e->clear();
    (vater ? Hund_VaterRasse : Hund_MutterRasse)->setCode("XRV");
    (vater ? edVaterWurftag : edMutterWurftag)->setDate(QDate());
    (vater ? SearchVNameBtn : SearchMNameBtn)->setEnabled(true);
    (vater ? Hund_VaterName : Hund_MutterName)->setFocus();
}

void TWurfForm::SearchAdresse(int iRolle)
{
    // The typed last name becomes the search text.
    AdrTab &t = tab[iRolle];
    Formadrselmtg->edNnam->setText(t.nnam->text().trimmed());
    // Cleared first, so a cancelled search leaves the tab counted as typed.
    bAdrAusListe[iRolle] = false;
    if (Formadrselmtg->ShowModal() != ui::mrYes)
        return;
    const db::Query *q1 = DataModule1->q1;
    // A null last name in q1 means no address was chosen.
    if (q1->FieldByName("NNAM").IsNull())
        return;
    const auto text = [q1](const char *column) { return q1->FieldByName(column).AsString().trimmed(); };
    t.nnam->setText(text("NNAM"));
    if (iRolle == 5) {
        edTitelTA->setText(text("TITL"));
        edInstitutTA->setText(text("INST"));
    }
    t.vnam->setText(text("VNAM"));
    t.str->setText(text("STR"));
    // An address without country: "D", but the ID officer's box shows none.
    t.land->setCode(!q1->FieldByName("LKZ").IsNull() ? text("LKZ") : iRolle != 4 ? QString("D") : QString());
    t.plz->setText(text("PLZ"));
    t.ort->setText(text("ORT"));
    t.hnr->setText(text("HNR"));
    bAdrAusListe[iRolle] = true;
    // The chosen address's number becomes the role's, so writeAdresse updates that row.
    adrNr(iRolle) = text("ADNR").toInt();
    // Only the ID officer gets regional group and district; a group number of 0 or null empties
    // both group boxes.
    if (iRolle == 4) {
        const db::Field lg = q1->FieldByName("LGNR");
        const bool mitLG = !lg.IsNull() && lg.AsInteger() > 0;
        edLGnummerIDB->setText(mitLG ? QString::number(lg.AsInteger()) : QString());
        edLGNameIDB->setText(mitLG ? DataModule1->GetLGBez(QString::number(lg.AsInteger())) : QString());
        edBezirkIDB->setText(q1->FieldByName("BZRK").AsString());
    }
    // A null membership number shows empty, any other as an integer.
    const db::Field mgnr = q1->FieldByName("MGNR");
    t.miNr->setText(mgnr.IsNull() ? QString() : QString::number(mgnr.AsInteger()));
    // Only the breeder gets the local group, by the same rule as the regional group.
    if (iRolle == 3) {
        const db::Field og = q1->FieldByName("OGNR");
        const bool mitOG = !og.IsNull() && og.AsInteger() > 0;
        edOGnummerZucht->setText(mitOG ? QString::number(og.AsInteger()) : QString());
        edOGZucht->setText(mitOG ? DataModule1->GetOGBez(QString::number(og.AsInteger())) : QString());
    }
}

// A tab with a last name writes its address: a new one as a new row, a known one into its row.
// False when an input of the tab is refused (the message says which): nothing is written.
bool TWurfForm::writeAdresse(int iRolle)
{
    // No last name: nothing to write, and the tab counts as fine.
    if (tab[iRolle].nnam->text().trimmed().isEmpty())
        return true;
    // Only the tab's own page is validated.
    if (!EingabenGueltig(AdressPageControl->widget(iRolle)))
        return false;
    // A typed address without number is inserted and takes the new number; any address with a
    // number, picked or typed, is updated with the tab's content; a picked address with number 0
    // writes nothing.
    if (!bAdrAusListe[iRolle] && adrNr(iRolle) == 0)
        adrNr(iRolle) = InsertAdresse(iRolle);
    else if (adrNr(iRolle) > 0)
        UpdateAdresse(iRolle, adrNr(iRolle));
    return true;
}

// The tab is left only when what it holds is written: a refused input or a failed
// statement keeps the user on it with everything typed.
bool TWurfForm::AdressPageControlChanging(int iRolle)
{
    // These messages only warn: the tab is still written and left.
    if (iRolle == 3 && !edOGZucht->text().isEmpty() && edOGnummerZucht->text().isEmpty())
        ui::ShowMessage("Die Ortsgruppe muss aus der Liste gewählt werden.");
    if (iRolle == 4 && !edLGNameIDB->text().isEmpty() && edLGnummerIDB->text().isEmpty())
        ui::ShowMessage("Die Landesgruppe muss aus der Liste gewählt werden.");
    // A refused input keeps the user on the tab.
    if (!writeAdresse(iRolle))
        return false;
    // Leaving the dam owner's tab also writes the ownership row when owner and dam allow it;
    // seller and date may be empty here, unlike in SaveWurf.
    if (iRolle == 1 && iETHAdr > 0 && MutterETSchreiben())
        SaveMutterET();
    return true;
}

// A tab entered through the tab strip shows its stored row (SetAdresse also reads the purchase data).
void TWurfForm::AdressPageControlChange(int iRolle)
{
    // The highlight follows the new tab before the range check.
    highlightTab(AdressPageControl);
    if (iRolle < 0 || iRolle > 5)
        return;
    // The tab is reread from its stored address, so it shows what AdressPageControlChanging wrote;
    // number 0 empties it.
    if (adrNr(iRolle) != 0)
        SetAdresse(adrNr(iRolle), iRolle);
    else
        ClearAdresse(iRolle);
    (iRolle == 5 ? edTitelTA : tab[iRolle].vnam)->setFocus();
}

void TWurfForm::showAdressTab(int iRolle)
{
    // The highlight is set here, since no change handler runs for this switch.
    ui::selectPage(AdressPageControl, iRolle);
    highlightTab(AdressPageControl);
}

void TWurfForm::SearchOGBtnClick()
{
    OGAuswaehlen(edOGZucht, edOGnummerZucht);
}

void TWurfForm::btnLGNrIDBClick()
{
    LGAuswaehlen(edLGNameIDB, edLGnummerIDB);
}

void TWurfForm::btnZuechterClick()
{
    // Takes over only when the dam owner's tab has no number and a breeder is known; otherwise the
    // click does nothing.
    if (iETHAdr != 0 || iZuchAdr == 0)
        return;
    iETHAdr = iZuchAdr;
    // SetAdresse also reads the purchase data for the breeder as dam owner.
    SetAdresse(iZuchAdr, 1);
}

// Button2Click to Button6Click: the tab is written and stored, the next one shown as it stands.
void TWurfForm::weiterClick(int iRolle)
{
    // A false result keeps the current tab and its input.
    if (!ui::leavePage(AdressPageControl))
        return;
    // Focus goes to the first name of the next tab, or to the vet's title on tab 5.
    showAdressTab(iRolle + 1);
    (iRolle + 1 == 5 ? edTitelTA : tab[iRolle + 1].vnam)->setFocus();
}

// The button lies on the vet's tab: leaving that tab writes and stores the vet's address.
void TWurfForm::btnZurWurfbetreuungClick()
{
    if (!ui::leavePage(AdressPageControl))
        return;
    // Marks the entry as worked on, as leaving page 1 through the tab strip would.
    PageControl1Changing(1);
    // Then the checks for page 2 and the switch, showing the warden's sub-tab.
    if (CheckPreConditions(2)) {
        GotoPage(2);
        SetTabHighlight();
        ZuchtPageControl->setCurrentIndex(0);
        edBesichtigung->setFocus();
    }
}

// ---- Deletes ----

void TWurfForm::LoeschenBtnClick()
{
    // The litter is saved first; a refused input stops the delete.
    if (!obGespeichert2())
        return;
    const db::Query *q4 = DataModule1->q4;
    // The current puppy's number, empty with no rows.
    const QString number = q4->RecordCount() > 0 ? q4->FieldByName("lfnr").AsString().trimmed() : QString();
    if (!number.isEmpty() && number != "0") {
        db::Query *q1 = DataModule1->q1;
        // A dog that is a parent in any litter cannot be deleted; the number goes into the
        // statement as read.
        OpenOn(q1, {"select * from WURF where wuid > 0 and ((papa = " + number + ") or (mama = " + number + "))"});
        if (!q1->Eof()) {
            q1->First();
            // The litter the dog is a parent of: its kennel name and letter, else its number.
            const QString znam = q1->FieldByName("ZNAM").AsString().trimmed();
            // Example: kennel name "vom Hof" with letter "A" is shown as "vom Hof A"; without
            // kennel name the litter number is shown.
            const QString wurf = znam.isEmpty() ? q1->FieldByName("WUID").AsString()
                                                : (znam + " " + q1->FieldByName("BUCH").AsString().trimmed()).trimmed();
            const db::Field papa = q1->FieldByName("PAPA");
            // Named as father when PAPA equals the number, otherwise as mother.
            const bool vater = !papa.IsNull() && papa.AsString().trimmed() == number;
            ui::ApplicationMessageBox(QString("Hund fungiert als ") + (vater ? "Vater" : "Mutter")
                                          + " zu dem vorhandenen Hund \"" + wurf + "\"",
                                      "Achtung - löschen nicht möglich!!", ui::MB_OK);
        } else if (ui::MessageDlg("Achtung - Soll der Welpe wirklich gelöscht werden ?", ui::DlgKind::Warning,
                                  ui::mbYes | ui::mbNo) == ui::mrYes) {
            // DeleteHund gets the number only after the user confirmed.
            DataModule1->DeleteHund(true, number);
        }
    }
    // The list is reread in every case, also after a refusal.
    SearchWelpen(iWurfNr);
}

// Only a litter actually deleted drops the entry: a refused or declined delete keeps
// the entry's litter and its unsaved input.
void TWurfForm::WurfLoeschen()
{
    const db::Query *q5 = DataModule1->q5;
    // The overview's current row decides; with an empty list the entry's litter number is used.
    const int wuid = q5->HasRows() ? q5->FieldByName("WUID").AsInteger() : iWurfNr;
    if (wuid <= 0
        || ui::MessageDlg("Achtung - Soll der Wurf wirklich gelöscht werden ?", ui::DlgKind::Warning,
                          ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    // DeleteWurf returns a reason when it refuses; empty text means the litter is gone.
    const QString refusal = DataModule1->DeleteWurf(wuid);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    // Number 0 makes a later update save refuse, and bSaved stops the prompt about the dropped
    // entry.
    iWurfNr = 0;
    bSaved = true;
    bAngabe = false;
}

void TWurfForm::btnDeleteWurfClick()
{
    // The list is reread whether or not the litter was deleted.
    WurfLoeschen();
    SearchWurfList();
}
