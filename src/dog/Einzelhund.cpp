/*
 * Runs the single-dog module, which has two pages. The overview grid lists dogs whose litter has
 * status 2. The entry page edits one dog with its parents, transponder and sample details, plus
 * five address tabs. A load takes the overview's current key, reads the joined dog and litter row
 * into q1, and fills the fields; parents are read separately through q3. A save first checks the
 * inputs, then writes the parents and the address tabs, then writes the WURF and HUND rows, each
 * dog having a litter row of its own. A mask buffer taken after each load lets obGespeichert
 * decide whether to ask before leaving. bAngabe switches off the coupled sample rules while the
 * program sets those boxes.
 */
#include "Einzelhund.h"
#include "Elternteil.h"
#include "Address.h"
#include "EinzelhundFormulare.h"
#include "LGauswahl.h"
#include "Main.h"
#include "OGauswahl.h"
#include "adrselmtg.h"
#include "CodeBoxes.h"
#include "Sql.h"
#include "dbUnit.h"

#include "Action.h"
#include "Guard.h"
#include "Keys.h"
#include "Msg.h"
#include "PageChange.h"
#include "RadioGroup.h"
#include "Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using ui::edit;

namespace {

// eventFilter maps every Enter key to this value and every other key to 0. Only the comparison
// matters.
const int cEnter = 13;
const QString cAchtung = "Achtung !";
const QString cUnbekannt = "unbekannt";   // the placeholder parents' name

// Shows a modal OK box titled cAchtung. The caller carries on after it is closed.
void warn(const QString &text)
{
    ui::ApplicationMessageBox(text, cAchtung, ui::MB_OK);
}

} // namespace

// The constructor builds both pages first and only then connects the page hooks, because
// AdressPageControl is created inside buildEntry.
TEinzelhundForm::TEinzelhundForm()
{
    setObjectName("EinzelhundForm");
    setWindowTitle("Einzelhund");
    QFont f("Tahoma");
    f.setPointSize(8);
    setFont(f);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = ui::pageControl(body(), "PageControl1");
    QFont bold = PageControl1->tabBar()->font();
    bold.setBold(true);
    PageControl1->tabBar()->setFont(bold);
    TabSheet1 = ui::withName(buildOverview(), "TabSheet1");
    TabSheet2 = ui::withName(buildEntry(), "TabSheet2");
    PageControl1->addTab(TabSheet1, "Übersicht Einzelhunde   ");
    PageControl1->addTab(TabSheet2, "Bearbeiten Einzelhund ");
    layout->addWidget(PageControl1);
    // Changing may veto the page switch, and Change runs after the switch.
    ui::onPageChange(
        PageControl1, [this](int from) { return PageControl1Changing(from); },
        [this](int to) { PageControl1Change(to); });
    ui::onPageChange(
        AdressPageControl, [this](int from) { return AdressPageControlChanging(from); },
        [this](int to) { AdressPageControlChange(to); });
    ui::trackKeyPresses();
    // FormCreate sets bStart, so the first InitEingabe fills the code boxes.
    FormCreate();
}

// bStart makes the code boxes fill once. bNeuErfassen starts true, so the first entry page is a
// new dog.
void TEinzelhundForm::FormCreate()
{
    bStart = true;
    bNeuErfassen = true;
    iHundID = 0;
}

// ---- Building the pages ----

QWidget *TEinzelhundForm::buildOverview()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    auto *PanelGrid = ui::withName(new QWidget(page), "PanelGrid");
    auto *gridLayout = new QVBoxLayout(PanelGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grdEinzelhunde = ui::withName(new ui::DbGrid(PanelGrid), "grdEinzelhunde");
    grdEinzelhunde->verticalHeader()->setDefaultSectionSize(20);
    grdEinzelhunde->horizontalHeader()->setFixedHeight(20);
    gridLayout->addWidget(grdEinzelhunde);
    // A double-click edits the grid's current dog, the same as the edit button.
    ui::connectGuarded(grdEinzelhunde, &ui::DbGrid::dblClicked, this, [this] { HundBearbeiten(); });
    // Only the user's resizing counts, not the grid fitting its columns to new rows.
    ui::connectGuarded(grdEinzelhunde, &ui::DbGrid::columnResized, this,
                       [this](int col, int width) { grdEinzelhundeColumnResized(col, width); });
    row->addWidget(PanelGrid, 1);

    auto *PanelButtons = ui::withName(new QWidget(page), "PanelButtons");
    auto *buttons = new QVBoxLayout(PanelButtons);
    // Buttons stack in the order they are made. The stretch added before Beenden pushes it to the
    // bottom of the column.
    auto button = [&](const char *name, const QString &caption) {
        auto *b = ui::button(PanelButtons, name, caption);
        buttons->addWidget(b);
        return b;
    };
    btnNewWurf = button("btnNewWurf", "Neuanlage Einzelhund");
    btnEditWurf = button("btnEditWurf", "Bearbeiten Einzelhund");
    btnDeleteWurf = button("btnDeleteWurf", "Löschen Einzelhund");
    Button1 = button("Button1", "Unterlagen erstellen");
    buttons->addStretch();
    btnEnd = button("btnEnd", "Beenden");
    ui::connectGuarded(btnNewWurf, &QPushButton::clicked, this, [this](bool) { btnNewWurfClick(); });
    ui::connectGuarded(btnEditWurf, &QPushButton::clicked, this, [this](bool) { btnEditWurfClick(); });
    ui::connectGuarded(btnEnd, &QPushButton::clicked, this, [this](bool) { btnEndClick(); });
    ui::connectGuarded(btnDeleteWurf, &QPushButton::clicked, this, [this](bool) { btnDeleteWurfClick(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    row->addWidget(PanelButtons);
    return page;
}

// The fields scroll when the module is small; the command buttons stay in view beside them.
QWidget *TEinzelhundForm::buildEntry()
{
    auto *page = new QWidget;
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    // The field column scrolls. The key group added to outer afterwards stays outside the scroll
    // area.
    QVBoxLayout *fields = ui::scrolledColumn(outer);
    ui::withName(fields->parentWidget(), "Panel2");
    auto *grid = new QGridLayout;
    fields->addLayout(grid);
    grid->addWidget(buildHundedaten(), 0, 0);
    grid->addWidget(buildAbstammung(), 0, 1);
    // The transponder and address blocks span both columns under the dog data and the lineage. The
    // stretch on row 3 keeps everything at the top.
    grid->addWidget(buildTransponder(), 1, 0, 1, 2);
    grid->addWidget(buildAdressen(), 2, 0, 1, 2);
    grid->setRowStretch(3, 1);

    gbTasten = ui::withName(new QGroupBox(page), "gbTasten");
    auto *keys = new QVBoxLayout(gbTasten);
    SaveBtn = ui::button(gbTasten, "SaveBtn", "Speichern");
    AbbrErfBtn = ui::button(gbTasten, "AbbrErfBtn", "Zurück");
    btnUnterl = ui::button(gbTasten, "btnUnterl", "Unterlagen");
    for (QPushButton *b : {SaveBtn, AbbrErfBtn, btnUnterl})
        keys->addWidget(b);
    keys->addStretch(1);
    ui::connectGuarded(SaveBtn, &QPushButton::clicked, this, [this](bool) { SaveBtnClick(); });
    ui::connectGuarded(AbbrErfBtn, &QPushButton::clicked, this, [this](bool) { AbbrErfBtnClick(); });
    ui::connectGuarded(btnUnterl, &QPushButton::clicked, this, [this](bool) { btnUnterlClick(); });
    outer->addWidget(gbTasten);
    return page;
}

QWidget *TEinzelhundForm::buildHundedaten()
{
    gbHundedaten = ui::withName(new QGroupBox("Hundedaten"), "gbHundedaten");
    auto *g = new QGridLayout(gbHundedaten);
    Hund_Name = edit(gbHundedaten, "Hund_Name", 45, "HUND.NAME");
    Hund_QBNR = edit(gbHundedaten, "Hund_QBNR", 20, "HUND.ZBNR");
    Hund_Rasse = ui::codeBox(gbHundedaten, "Hund_Rasse", true, 60, 16);
    // Breed is shown but cannot be edited here. Code sets it: XRV for a new dog, otherwise the
    // stored code.
    Hund_Rasse->setEnabled(false);
    Hund_WurfTag = ui::dateEdit(gbHundedaten, "Hund_WurfTag", "Wurftag");
    Hund_Tato = edit(gbHundedaten, "Hund_Tato", 8, "HUND.TATO");
    Hund_Chip = edit(gbHundedaten, "Hund_Chip", 15, "HUND.CHIP");
    Hund_Sex = ui::withName(new QComboBox(gbHundedaten), "Hund_Sex");
    // Index 0 means no sex. HundSchreiben writes 1 as "R" and 2 as "H".
    Hund_Sex->addItems({"", "Rüde", "Hündin"});
    Hund_AKZ = edit(gbHundedaten, "Hund_AKZ", 30, "HUND.ABKZ");
    Hund_Haar = ui::codeBox(gbHundedaten, "Hund_Haar", true, 40, 16);
    Hund_KoerklCB = ui::withName(new QComboBox(gbHundedaten), "Hund_KoerklCB");
    // Index 0 is empty. A loaded class missing from this list gets findText's -1, which leaves no
    // selection.
    Hund_KoerklCB->addItems({"", "1", "2", "*", "(*)"});
    const struct { const char *label; QWidget *w; } rows[] = {
        {"Name", Hund_Name}, {"QB-Nr.", Hund_QBNR}, {"Rasse", Hund_Rasse}, {"Wurftag", Hund_WurfTag},
        {"Tätowier-Nr.", Hund_Tato}, {"ID-Nr.", Hund_Chip}, {"Geschlecht", Hund_Sex}};
    // Each row pairs a label in column 0 with its widget in column 1, in the order the list gives.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        g->addWidget(new QLabel(rows[i].label, gbHundedaten), i, 0);
        g->addWidget(rows[i].w, i, 1);
    }
    // Held for the save, never shown.
    for (QWidget *hidden : std::initializer_list<QWidget *>{Hund_AKZ, Hund_Haar, Hund_KoerklCB})
        hidden->hide();
    return gbHundedaten;
}

QWidget *TEinzelhundForm::buildAbstammung()
{
    gbAbstammung = ui::withName(new QGroupBox("Abstammung"), "gbAbstammung");
    auto *g = new QGridLayout(gbAbstammung);
    // Lays out one parent over three rows starting at row: the name with search and clear buttons,
    // the QB number, and the breed. Hair and AKZ are created but hidden, and the breed box is
    // read-only. The button names use the first letter of the prefix, so "Vater" gives
    // SearchVNameBtn and DelVNameBtn.
    auto parent = [&](int row, const QString &who, const QString &prefix, const QString &searchHint,
                      QLineEdit *&name, QToolButton *&search, QToolButton *&del, QLineEdit *&qb,
                      ui::CodeComboBox *&rasse, ui::CodeComboBox *&haar, QLineEdit *&akz) {
        name = edit(gbAbstammung, "Hund_" + prefix + "Name", 60, "HUND.NAME");
        search = ui::speedButton(gbAbstammung, "Search" + prefix.left(1) + "NameBtn", "...", searchHint);
        del = ui::speedButton(gbAbstammung, "Del" + prefix.left(1) + "NameBtn", "X", "Felder leeren");
        qb = edit(gbAbstammung, "Hund_" + prefix + "QB", 20, "HUND.ZBNR");
        rasse = ui::codeBox(gbAbstammung, "Hund_" + prefix + "Rasse", true, 60, 16);
        rasse->setEnabled(false);
        haar = ui::codeBox(gbAbstammung, "Hund_" + prefix + "Haar", false, 40, 16);
        akz = edit(gbAbstammung, "Hund_" + prefix + "AKZ", 30, "HUND.ABKZ");
        haar->hide();
        akz->hide();
        g->addWidget(new QLabel(who, gbAbstammung), row, 0);
        g->addWidget(name, row, 1);
        g->addWidget(search, row, 2);
        g->addWidget(del, row, 3);
        g->addWidget(new QLabel("QB-Nr.", gbAbstammung), row + 1, 0);
        g->addWidget(qb, row + 1, 1);
        g->addWidget(new QLabel("Rasse", gbAbstammung), row + 2, 0);
        g->addWidget(rasse, row + 2, 1);
    };
    // The father takes rows 0 to 2 and the mother rows 3 to 5.
    parent(0, "Vater", "Vater", "Vater in Liste suchen", Hund_VaterName, SearchVNameBtn, DelVNameBtn, Hund_VaterQB,
           Hund_VaterRasse, Hund_VaterHaar, Hund_VaterAKZ);
    parent(3, "Mutter", "Mutter", "Mutter in Liste suchen", Hund_MutterName, SearchMNameBtn, DelMNameBtn,
           Hund_MutterQB, Hund_MutterRasse, Hund_MutterHaar, Hund_MutterAKZ);
    ui::connectGuarded(SearchVNameBtn, &QToolButton::clicked, this, [this](bool) { SearchVNameBtnClick(); });
    ui::connectGuarded(SearchMNameBtn, &QToolButton::clicked, this, [this](bool) { SearchMNameBtnClick(); });
    ui::connectGuarded(DelVNameBtn, &QToolButton::clicked, this, [this](bool) { DelVNameBtnClick(); });
    ui::connectGuarded(DelMNameBtn, &QToolButton::clicked, this, [this](bool) { DelMNameBtnClick(); });
    // Key releases in either parent name reach eventFilter. There, Enter opens the parent search
    // and typing updates the clear button.
    for (QLineEdit *name : {Hund_VaterName, Hund_MutterName})
        name->installEventFilter(this);
    return gbAbstammung;
}

QWidget *TEinzelhundForm::buildTransponder()
{
    auto *box = new QWidget;
    auto *row = new QGridLayout(box);
    gbTransponder = ui::withName(new QGroupBox("Transponderkennzeichnung", box), "gbTransponder");
    auto *t = new QGridLayout(gbTransponder);
    // Check boxes one per row of a group, from its first row on.
    auto check = [](QGroupBox *gb, QGridLayout *grid, int row, const char *name, const QString &caption) {
        auto *box = ui::withName(new QCheckBox(caption, gb), name);
        grid->addWidget(box, row, 0, 1, 2);
        return box;
    };
    // The three transponder reasons exclude each other through their click rules below.
    chbWunsch = check(gbTransponder, t, 0, "chbWunsch", "Chippen auf Wunsch des Eigentümers");
    chbNichtLesbar = check(gbTransponder, t, 1, "chbNichtLesbar", "Tätowiernummer nicht lesbar");
    chbAusfall = check(gbTransponder, t, 2, "chbAusfall", "Ausfall des Transponders");
    // The caption continues in the label placed on row 4.
    chbGleichGoCard = check(gbTransponder, t, 3, "chbGleichGoCard",
                            "Gleichzeitig wurde eine Blutprobe mittels Go-Card-System");
    // Only the date edit has no check box. It sits beside its label on row 5.
    edTranspond = ui::dateEdit(gbTransponder, "edTranspond", "Datum Transponderkennzeichnung");
    t->addWidget(new QLabel("entnommen und an das DNA-Vertragsinstitut weitergeleitet.  ", gbTransponder), 4, 0, 1, 2);
    t->addWidget(new QLabel("Datum Transponderkennzeichnung", gbTransponder), 5, 0);
    t->addWidget(edTranspond, 5, 1);

    gbUntersuchung = ui::withName(new QGroupBox("Molekulargenetische Abstammungsuntersuchung", box), "gbUntersuchung");
    auto *u = new QGridLayout(gbUntersuchung);
    chbGoCard = check(gbUntersuchung, u, 0, "chbGoCard", "Go-Card");
    chbAnalysiert = check(gbUntersuchung, u, 1, "chbAnalysiert", "Probe sofort analysieren - auswerten");
    chbArchivieren = check(gbUntersuchung, u, 2, "chbArchivieren", "Probe nicht analysieren - nur archivieren");
    edGoCard = ui::dateEdit(gbUntersuchung, "edGoCard", "Entnahmedatum");
    u->addWidget(new QLabel("Entnahmedatum", gbUntersuchung), 3, 0);
    u->addWidget(edGoCard, 3, 1, Qt::AlignLeft);   // a date's width, beside its label

    // Its radio buttons say who took the sample. The click rules keep the two buttons opposite.
    auto *sampler = new QWidget(box);
    auto *s = new QHBoxLayout(sampler);
    rbTierarzt = ui::withName(new ui::RadioButton("Tierarzt", sampler), "rbTierarzt");
    rbIDBeauft = ui::withName(new ui::RadioButton("ID-Beauftragten", sampler), "rbIDBeauft");
    s->addWidget(new QLabel("Blutentnahme", sampler));
    s->addWidget(new QLabel("erfolgte durch den ", sampler));
    s->addWidget(rbTierarzt);
    s->addWidget(rbIDBeauft);
    s->addWidget(new QLabel("und die", sampler));
    s->addWidget(new QLabel("Implantation der Mikrochips ", sampler));
    s->addStretch();

    // The sampler's line fills the room below the sampling, beside the transponder marking.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(gbTransponder, 0, 0, 2, 1);
    row->addWidget(gbUntersuchung, 0, 1);
    row->addWidget(sampler, 1, 1);

    // Each box's toggled signal runs its rule, so a box set by code runs the rule as well. The
    // member-pointer table keeps all six connections alike.
    const struct { QCheckBox *box; void (TEinzelhundForm::*rule)(); } rules[] = {
        {chbGoCard, &TEinzelhundForm::chbGoCardClick}, {chbAnalysiert, &TEinzelhundForm::chbAnalysiertClick},
        {chbArchivieren, &TEinzelhundForm::chbArchivierenClick}, {chbWunsch, &TEinzelhundForm::chbWunschClick},
        {chbNichtLesbar, &TEinzelhundForm::chbNichtLesbarClick}, {chbAusfall, &TEinzelhundForm::chbAusfallClick}};
    for (const auto &r : rules)
        ui::connectGuarded(r.box, &QCheckBox::toggled, this, [this, rule = r.rule](bool) { (this->*rule)(); });
    ui::connectGuarded(rbTierarzt, &QRadioButton::clicked, this, [this](bool) { rbTierarztClick(); });
    ui::connectGuarded(rbIDBeauft, &QRadioButton::clicked, this, [this](bool) { rbIDBeauftClick(); });
    // A changed transponder date can pass on to the sample date; see edTranspondChange.
    ui::connectGuarded(edTranspond, &ui::DateEdit::changed, this, [this] { edTranspondChange(); });
    return box;
}

QWidget *TEinzelhundForm::buildAdressen()
{
    AdressPageControl = ui::pageControl(nullptr, "AdressPageControl");
    // Each tab points at the form member it stands for, so the tab code reads and writes iETAdr,
    // iIDBAdr, iTAAdr, iATAdr and iARAdr through adrNr.
    tabs[0].adrNr = &iETAdr;
    tabs[1].adrNr = &iIDBAdr;
    tabs[2].adrNr = &iTAAdr;
    tabs[3].adrNr = &iATAdr;
    tabs[4].adrNr = &iARAdr;
    // The tab order is owner, ID officer, vet, OG officer, then billing address. Each tab's type
    // goes into the ADR rows it inserts.
    const int typen[5] = {adrTypEigentuemer, adrTypIDBeauftragte, adrTypTierarzt, adrTypOGAmtstraeger,
                          adrTypRechnungsadresse};
    for (int i = 0; i < 5; ++i)
        tabs[i].typ = typen[i];
    buildAdressTab(0, "Eigentümer/in        ", "ET");
    buildAdressTab(1, "ID-Beauftragte(r)       ", "IDB");
    buildAdressTab(2, "Tierarzt     ", "TA");
    buildAdressTab(3, "OG-Amtsträger/in  ", "AT");
    buildAdressTab(4, "Abweichende Rechnungsanschrift     ", "AR");
    return AdressPageControl;
}

void TEinzelhundForm::buildAdressTab(int iTab, const QString &caption, const QString &suffix)
{
    // The sheet names follow the tab index. Only four Weiter names exist because the last tab has
    // no Weiter button.
    static const char *sheets[5] = {"TabSheet3", "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet4"};
    static const char *weiter[4] = {"Button6", "Button2", "Button3", "Button4"};
    TAdressTab &t = tabs[iTab];
    t.sheet = ui::withName(new QWidget, sheets[iTab]);
    QWidget *p = t.sheet;
    // Two fields to a row, in the order the keys go through them.
    auto *g = new QGridLayout(p);
    int row = 0;
    // Only the vet tab (index 2) has title and institute, and they sit on its first row.
    if (iTab == 2) {
        t.edTitel = edit(p, "edTitelTA", 0, "ADR.TITL");
        t.edInstitut = edit(p, "edInstitutTA", 0, "ADR.INST");
        ui::gridRow(g, row++, {{"Titel", t.edTitel}, {"Institut ", t.edInstitut}});
    }
    t.edVNam = edit(p, "edVNam" + suffix, 20, "ADR.VNAM");
    t.edNNam = edit(p, "edNNam" + suffix, 20, "ADR.NNAM");
    t.btnSuchen = ui::speedButton(p, "btnSuchen" + suffix, "...", "Adresse in Liste suchen");
    // Only the OG officer tab (index 3) gets the shorter hint.
    t.btnNeu = ui::speedButton(p, "btnNeu" + suffix, "X", iTab == 3 ? "Felder leeren" : "Adressfelder leeren");
    t.edStr = edit(p, "edStr" + suffix, 40, "ADR.STR");
    t.edHNr = edit(p, "edHNr" + suffix, 7, "ADR.HNR");
    t.cbLand = ui::codeBox(p, "cbLand" + suffix, true, 60, 16);
    t.edPlz = edit(p, "edPlz" + suffix, 10, "ADR.PLZ");
    t.edOrt = edit(p, "edOrt" + suffix, 40, "ADR.ORT");
    ui::gridRow(g, row++, {{"Vorname", t.edVNam}, {"Nachname", ui::withButtons(t.edNNam, {t.btnSuchen, t.btnNeu})}});
    ui::gridRow(g, row++, {{"Strasse", t.edStr}, {"Hausnr.", t.edHNr}});
    auto *plzOrt = new QWidget(p);
    auto *h = new QHBoxLayout(plzOrt);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(t.edPlz);
    h->addWidget(t.edOrt, 1);
    ui::gridRow(g, row++, {{"Land/Plz/Ort", t.cbLand}, {"", plzOrt}});
    // Adds a name field with pick and clear buttons and a read-only number beside it. The number
    // is labelled LG-Nr for a Landesgruppe row and OG-Nr otherwise. Enter in the name is handled
    // in eventFilter.
    auto groupRow = [&](const QString &label, const char *nameEd, const char *nrEd, int maxLength, QLineEdit *&name,
                        QLineEdit *&nr, QToolButton *pick, QToolButton *clear) {
        name = edit(p, nameEd, maxLength);
        nr = edit(p, nrEd);
        nr->setReadOnly(true);
        ui::gridRow(g, row++, {{label, ui::withButtons(name, {pick, clear})},
                               {QString(label).startsWith("Landes") ? "LG-Nr" : "OG-Nr", nr}});
        name->installEventFilter(this);
    };
    // The ID officer tab adds its state group and district. The OG officer tab further down adds
    // both state group and local group.
    if (iTab == 1) {
        btnLGNrIDB = ui::speedButton(p, "btnLGNrIDB", "...", "Landesgruppe aus Liste auswählen");
        btnLGOtherIDB = ui::speedButton(p, "btnLGOtherIDB", "X", "Landesgruppe leeren");
        groupRow("Landesgruppe", "edLGNameIDB", "edLGnummerIDB", 36, t.edLGName, t.edLGnummer, btnLGNrIDB,
                 btnLGOtherIDB);
        t.edBezirk = edit(p, "edBezirkIDB", 0, "ADR.BZRK");
        ui::gridRow(g, row++, {{"Bezirk", t.edBezirk}});
        ui::connectGuarded(btnLGNrIDB, &QToolButton::clicked, this, [this](bool) { btnLGNrIDBClick(); });
        // t refers into the member array tabs, which lives as long as the form, so the captured
        // reference stays valid.
        ui::connectGuarded(btnLGOtherIDB, &QToolButton::clicked, this, [&t](bool) {
            t.edLGName->clear();
            t.edLGnummer->clear();
        });
    } else if (iTab == 3) {
        btnLGNr = ui::speedButton(p, "btnLGNr", "...", "Landesgruppe aus Liste auswählen");
        btnLGOther = ui::speedButton(p, "btnLGOther", "X", "Landesgruppe leeren");
        btnOGNr = ui::speedButton(p, "btnOGNr", "...", "Ortsgruppe aus Liste auswählen");
        btnOGOther = ui::speedButton(p, "btnOGOther", "X", "Ortsgruppe leeren");
        groupRow("Landesgruppe", "edLGName", "edLGnummer", 36, t.edLGName, t.edLGnummer, btnLGNr, btnLGOther);
        groupRow("Ortsgruppe", "edOGName", "edOGnummer", 40, t.edOGName, t.edOGnummer, btnOGNr, btnOGOther);
        ui::connectGuarded(btnLGNr, &QToolButton::clicked, this, [this](bool) { btnLGNrClick(); });
        ui::connectGuarded(btnOGNr, &QToolButton::clicked, this, [this](bool) { btnOGNrClick(); });
        ui::connectGuarded(btnLGOther, &QToolButton::clicked, this, [&t](bool) {
            t.edLGName->clear();
            t.edLGnummer->clear();
        });
        ui::connectGuarded(btnOGOther, &QToolButton::clicked, this, [&t](bool) {
            t.edOGName->clear();
            t.edOGnummer->clear();
        });
    }
    // Made after the group rows: the tab order follows the order of making.
    t.edMiNr = ui::digitEdit(p, "edMiNr" + suffix, 10, "ADR.MGNR", "Mitgl.-Nr. " + caption.trimmed());
    ui::gridRow(g, row, {{"Mitgl.-Nr.", t.edMiNr}});
    // Every tab except the billing tab gets Weiter, which writes this tab and moves on to the next
    // one.
    if (iTab < 4) {
        t.btnWeiter = ui::button(p, weiter[iTab], "Weiter");
        g->addWidget(t.btnWeiter, row, 3, Qt::AlignRight);
        ui::connectGuarded(t.btnWeiter, &QPushButton::clicked, this, [this, iTab](bool) { WeiterClick(iTab); });
    }
    g->setRowStretch(row + 1, 1);
    // The lambdas capture iTab by value, so each button acts on its own tab.
    ui::connectGuarded(t.btnSuchen, &QToolButton::clicked, this, [this, iTab](bool) { AdresseAuswaehlen(iTab); });
    ui::connectGuarded(t.btnNeu, &QToolButton::clicked, this, [this, iTab](bool) { AdresseLeeren(iTab); });
    t.edNNam->installEventFilter(this);
    // Only user typing fires textEdited, and it clears the not-loaded mark. An address that failed
    // to load is therefore written again once the user edits any field of its tab.
    for (QLineEdit *e : p->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, [&t] { t.bNichtGeladen = false; });
    AdressPageControl->addTab(p, caption);
}

void TEinzelhundForm::showPage(int index)
{
    ui::selectPage(PageControl1, index);
}

// ---- Module life cycle and overview ----

void TEinzelhundForm::FormShow()
{
    SearchHund(false);
    InitEingabe();
    showPage(0);
}

// Asks about unsaved changes. The close action is left untouched, so the close goes ahead whatever
// the answer.
void TEinzelhundForm::FormClose(ui::CloseAction &)
{
    obGespeichert();
}

void TEinzelhundForm::SearchHund(bool bLeer)
{
    db::Query *q = DataModule1->qEinzH;
    q->Close();
    // The owner is joined outer: a dog saved without owner is listed all the same.
    QString line = "select  h.lfnr, h.name, h.rnam, h.zbnr, h.tato, h.sex,  h.abkz, h.haar, h.METNR, h.AMMENWELPE,"
                   " h.znam, h.dreh, h.zunr, h.etnr, h.kkl, h.rass, h.chip, h.stat,"
                   " h.ausf, h.glch, h.trkz, h.card, h.ausw, h.arch, h.entn, h.nles, h.will,"
                   " w.wuid, w.papa, w.mama, w.wtag, w.rech, w.idbe, w.tarz, w.wtog, w.ogat, w.arzt,"
                   " a.vnam, a.nnam"
                   " from HUND h join WURF w on h.wuid = w.wuid left join ADR a on h.etnr = a.adnr where ";
    // bLeer gives a condition no row meets, so the grid shows its columns with no dogs. Otherwise
    // it lists litters with wuid above 0 and status 2, ordered by name.
    line += bLeer ? " 1 = 2 " : " (w.wuid > 0) and (w.stat = 2)  order by name";
    q->SQL = QStringList{line};
    ui::setScreenCursor(ui::Cursor::HourGlass);
    q->Open();
    q->First();
    grdEinzelhunde->setDataSource(DataModule1->dsqEinzH);
    // The count follows with the last row.
    MainForm->StatBarMain->Panels(0)->clear();
    // The panel is set once the last row arrives. For example, 0 rows gives the not-found text and
    // 12 gives "12 Einzelhunde".
    q->AfterLastRow(MainForm->StatBarMain, [](int count) {
        MainForm->StatBarMain->Panels(0)->setText(count == 0 ? QString("Es wurde kein Einzelhund gefunden")
                                                             : QString::number(count) + " Einzelhunde");
    });
    ui::setScreenCursor(ui::Cursor::Default);
}

// Takes the key of the overview's current row. A closed or empty query, or a NULL key, gives 0, so
// sLfdNr becomes "0", which HundLoeschen treats as no dog.
void TEinzelhundForm::AktuelleHund()
{
    db::Query *q = DataModule1->qEinzH;
    // The key is read only once the query is known to be open and to hold a row.
    const bool hasDog = q->Active() && !q->IsEmpty() && !q->FieldByName("lfnr").IsNull();
    iHundID = hasDog ? q->FieldByName("lfnr").AsInteger() : 0;
    sLfdNr = QString::number(iHundID);
}

// Returns true when the caller may go on. There is nothing to ask if the page was saved or its
// fields still match the buffer taken at load. Answering yes saves in the current mode, and a
// refused save returns false. Answering no marks the page saved, so it is not asked again until
// the next InitEingabe.
bool TEinzelhundForm::obGespeichert()
{
    if (bSaved)
        return true;
    TMaskBuffer fresh;
    FillMaskBuffer(this, "", fresh);
    if (SameMaskBuffer(mOrgBuff, fresh))
        return true;
    if (ui::ApplicationMessageBox("Änderungen speichern ?", "Eingabemaske wurde geändert !", ui::MB_YESNO)
        == ui::mrYes) {
        if (!HundSpeichern(!bNeuErfassen))
            return false;
        // The caller goes on (to the overview, another module) only from a stored save.
        db::storeNow();
        return true;
    }
    bSaved = true;
    return true;
}

// ---- Save ----

void TEinzelhundForm::SaveBtnClick()
{
    // A refused input leaves the page and the overview as they are.
    if (!HundSpeichern(!bNeuErfassen))
        return;
    // The overview is read anew once the save is stored, and comes back to the saved
    // dog as its rows arrive; the message stands in the panel instead of its count.
    db::afterAction([this, saved = iHundID] {
        SearchHund(false);
        DataModule1->qEinzH->LocateWhenRead("LFNR", saved);
        DataModule1->qEinzH->AfterLastRow(nullptr, {});
        MainForm->StatBarMain->Panels(0)->setText("Datensatz ist gespeichert");
    });
    // The saved dog is reloaded by its key, whichever row the overview stands on.
    HundLadenNr(iHundID);
    // Later edits of the reloaded page are asked about again.
    FillMaskBuffer(this, "", mOrgBuff);
    bSaved = false;
}

// Bad dates and numbers refuse the save; the other checks only warn.
bool TEinzelhundForm::HundSpeichern(bool bUpdate)
{
    // The state of an earlier save no longer holds; a save that fails says nothing more.
    MainForm->StatBarMain->Panels(0)->clear();
    // The whole form is checked. A refusal returns before anything is written.
    if (!EingabenGueltig(this))
        return false;
    // These only warn: the save goes on after each box is closed.
    EingabenPruefen();
    QBPruefen(bUpdate);
    // Parents and address tabs are written before the dog, so iVaterAdr, iMutterAdr and the tab
    // numbers hold their final keys when the WURF row is built.
    ElternSpeichern();
    // Every tab is written, not only the one on screen. The result of each tab is not checked
    // here, so a tab refused by its own inputs does not stop the save.
    for (int iTab = 0; iTab < 5; ++iTab)
        AdresseSpeichern(iTab);
    HundSchreiben(bUpdate);
    bSaved = true;
    // After the first save the page switches to update mode, so saving again updates the rows just
    // inserted.
    bNeuErfassen = false;
    return true;
}

// Each true condition shows one warning, in table order, and nothing is refused. A null text
// stands for probeText and an empty text for entnahmeText. For example, Go-Card ticked with
// neither analyse nor archive warns with probeText. Neither radio button ticked warns with
// entnahmeText.
void TEinzelhundForm::EingabenPruefen()
{
    const bool transponder = chbWunsch->isChecked() || chbNichtLesbar->isChecked() || chbAusfall->isChecked();
    const bool probe = chbGoCard->isChecked() || chbAnalysiert->isChecked() || chbArchivieren->isChecked();
    const bool transponderDatum = !edTranspond->text().isEmpty() && edTranspond->date().isValid();
    const QString probeText = "Probe soll entweder sofort analysiert oder archiviert werden ";
    const QString entnahmeText = "Von wem ist Blutentnahme gemacht worden ? ";
    // The hair check runs only when both parents are given and both hidden hair boxes hold a
    // choice.
    const struct { bool when; const char *text; } checks[] = {
        {Hund_Name->text().trimmed().isEmpty(), "Der Hundename ist ein Pflichtfeld "},
        {Hund_Sex->currentIndex() == 0, "Das Geschlecht fehlt "},
        {ElternteilGegeben(Hund_VaterName) && ElternteilGegeben(Hund_MutterName)
             && Hund_VaterHaar->currentIndex() >= 0 && Hund_MutterHaar->currentIndex() >= 0
             && Hund_VaterHaar->currentIndex() != Hund_MutterHaar->currentIndex(),
         "Die Haarart der Mutter stimmt der Haarart des Vaters nicht überein "},
        {int(chbWunsch->isChecked()) + int(chbNichtLesbar->isChecked()) + int(chbAusfall->isChecked()) > 1,
         "Es soll nur einen Grud für Transponderkennzeichnung sein "},
        {transponder && !transponderDatum, "Das Datum Transponderkennzeichnung fehlt "},
        {probe && (edGoCard->text().isEmpty() || !edGoCard->date().isValid()), "Das Entnahmedatum fehlt "},
        {chbGoCard->isChecked() && !chbAnalysiert->isChecked() && !chbArchivieren->isChecked(), nullptr},
        {chbAnalysiert->isChecked() && chbArchivieren->isChecked(), nullptr},
        {!chbGoCard->isChecked() && (chbAnalysiert->isChecked() || chbArchivieren->isChecked()), "Go-Card fehlt "},
        {!rbIDBeauft->isChecked() && !rbTierarzt->isChecked(), ""},
        {rbIDBeauft->isChecked() && rbTierarzt->isChecked(), ""},
        {chbGleichGoCard->isChecked() && edTranspond->text().isEmpty(), "Das Datum Transponderkennzeichnung fehlt "},
    };
    for (const auto &c : checks)
        if (c.when)
            warn(!c.text ? probeText : *c.text ? QString(c.text) : entnahmeText);
}

// Every text value goes into the checks quoted, so an apostrophe is looked up, not executed.
void TEinzelhundForm::QBPruefen(bool bUpdate)
{
    const QString qb = sql::trimmedText(Hund_QBNR->text());
    // An empty QB number is not checked. On update, the dog's own row is left out of the count.
    if (!qb.isEmpty()) {
        db::Query *q1 = DataModule1->q1;
        OpenOn(q1, {"select count(*) anz from hund",
                    bUpdate ? "where lfnr <> " + sLfdNr + " and zbnr = '" + qb + "'" : "where zbnr = '" + qb + "'"});
        if (!q1->Eof() && q1->FieldByName("anz").AsInteger() > 0)
            warn("Die QB-Nummer ist bereits vergeben ");
    }
    // The mother is checked before the father. Each check may replace that parent's key with a
    // stored dog.
    ElternQBPruefen(Hund_MutterQB, Hund_MutterName, cMutterUnbekannt, iMutterAdr);
    ElternQBPruefen(Hund_VaterQB, Hund_VaterName, cVaterUnbekannt, iVaterAdr);
}

// A typed-in parent whose QB number and name are those of a stored dog becomes that dog.
void TEinzelhundForm::ElternQBPruefen(QLineEdit *qb, QLineEdit *name, int cUnbekannt, int &iAdr)
{
    const QString nr = sql::trimmedText(qb->text());
    // A parent without a QB number is not checked.
    if (nr.isEmpty())
        return;
    db::Query *q1 = DataModule1->q1;
    // A parent that is already chosen has its own row excluded, so its number does not clash with
    // itself.
    OpenOn(q1, {"select lfnr, name from hund",
                iAdr == cUnbekannt ? "where zbnr = '" + nr + "'"
                                   : "where lfnr <> " + QString::number(iAdr) + " and zbnr = '" + nr + "'"});
    if (q1->Eof() || q1->FieldByName("lfnr").AsInteger() <= 0)
        return;
    // Only an unknown parent is taken over, and only when the trimmed name equals the stored one.
    // For example, a typed "Rex" with QB "A1", where the stored dog with key 500 has QB A1 and
    // name Rex, sets iAdr to 500. A known parent or a differing name gets the warning instead.
    if (iAdr == cUnbekannt && name->text().trimmed() == sql::columnText(q1->FieldByName("name")))
        iAdr = q1->FieldByName("lfnr").AsInteger();
    else
        warn("Die QB-Nummer ist bereits vergeben ");
}

// Works out each parent in turn. A typed name with no chosen dog becomes a new dog row whose own
// parents are the placeholders. An empty name falls back to the placeholder key. The update branch
// handles a key above the placeholder value whose row exists.
void TEinzelhundForm::ElternSpeichern()
{
    // The placeholder's display name is never stored as a dog name.
    if (Hund_VaterName->text() == cUnbekannt)
        Hund_VaterName->clear();
    if (!bVaterAusListe && Hund_VaterName->text().trimmed().isEmpty())
        iVaterAdr = cVaterUnbekannt;
    if (!bMutterAusListe && Hund_MutterName->text().trimmed().isEmpty())
        iMutterAdr = cMutterUnbekannt;
    // Only a typed parent that was not picked from the list is created. It gets a fresh key with
    // status "created".
    if (!bVaterAusListe && iVaterAdr == cVaterUnbekannt && !Hund_VaterName->text().trimmed().isEmpty()) {
        iVaterAdr = GetNextKey(kindHund);
        VaterAnlegen(iVaterAdr, hundStatAngelegt, cVaterUnbekannt, cMutterUnbekannt);
    } else if (iVaterAdr > cVaterUnbekannt && !Hund_VaterName->text().trimmed().isEmpty()
               && DataModule1->HundVorhanden(iVaterAdr)) {
        VaterAendern(iVaterAdr);
    }
    if (Hund_MutterName->text() == cUnbekannt)
        Hund_MutterName->clear();
    if (!bMutterAusListe && iMutterAdr == cMutterUnbekannt && !Hund_MutterName->text().trimmed().isEmpty()) {
        iMutterAdr = GetNextKey(kindHund);
        MutterAnlegen(iMutterAdr, hundStatAngelegt, cVaterUnbekannt, cMutterUnbekannt);
    } else if (iMutterAdr > cMutterUnbekannt && !Hund_MutterName->text().trimmed().isEmpty()
               && DataModule1->HundVorhanden(iMutterAdr)) {
        MutterAendern(iMutterAdr);
    }
}

// Update mode rewrites the litter row by iWurfNr and the dog row by sLfdNr. Insert mode draws new
// keys for a litter and a dog, both with status 2, and links them through wuid.
void TEinzelhundForm::HundSchreiben(bool bUpdate)
{
    db::Query *q1 = DataModule1->q1;
    const auto literal = sql::literal;
    auto jaNein = [](const QCheckBox *c) { return QString(c->isChecked() ? "'J'" : "'N'"); };
    const auto datum = sql::date;
    // Sex index 0 writes an empty string, 1 writes "R" and 2 writes "H".
    const QString sex = Hund_Sex->currentIndex() == 0 ? "''" : Hund_Sex->currentIndex() == 1 ? "'R'" : "'H'";
    // arzt is "J" for the vet, "N" for the ID officer, and empty when neither is ticked.
    const QString arzt = rbTierarzt->isChecked() ? "J" : rbIDBeauft->isChecked() ? "N" : "";
    const QString rasse = literal(Hund_Rasse->code());
    const QString haar = literal(Hund_Haar->code());
    const QString etnr = QString::number(iETAdr);
    const auto num = sql::number;
    if (bUpdate) {
        sql::updateExisting(q1, {"update WURF set wtag = " + datum(Hund_WurfTag) + ", arzt = '" + arzt + "'"
                                 + ", papa = " + num(iVaterAdr) + ", mama = " + num(iMutterAdr) + ", etnr = " + etnr
                                 + ", rech = " + num(iARAdr) + ", idbe = " + num(iIDBAdr) + ", tarz = " + num(iTAAdr)
                                 + ", ogat = " + num(iATAdr) + " where wuid = " + num(iWurfNr)});
        sql::updateExisting(q1,
                            {"update HUND  set name = " + literal(Hund_Name->text()) + " ,ZBNR = "
                             + literal(Hund_QBNR->text()) + " ,SEX = " + sex + " ,TATO = " + literal(Hund_Tato->text())
                             + " ,CHIP = " + literal(Hund_Chip->text()) + " ,RASS = " + rasse + " ,HAAR = " + haar
                             + " ,KKL  = " + literal(Hund_KoerklCB->currentText()) + " ,ABKZ = "
                             + literal(Hund_AKZ->text()) + " ,etnr = " + etnr + " ,will = " + jaNein(chbWunsch)
                             + " ,nles = " + jaNein(chbNichtLesbar) + " ,ausf = " + jaNein(chbAusfall)
                             + " ,glch = " + jaNein(chbGleichGoCard) + " ,trkz = " + datum(edTranspond)
                             + " ,card = " + jaNein(chbGoCard) + " ,ausw = " + jaNein(chbAnalysiert) + " ,arch = "
                             + jaNein(chbArchivieren) + " ,entn = " + datum(edGoCard) + " where lfnr = " + sLfdNr});
        return;
    }
    // The litter is inserted first because the dog row carries its wuid.
    iWurfNr = GetNextKey(kindWurf);
    sql::write(q1, {"insert into WURF(wuid,wtag,dtag,papa,mama,zunr,etnr,rech,idbe,tarz,ogat,wtnr,arzt,stat) values ("
                    + num(iWurfNr) + "," + datum(Hund_WurfTag) + ",NULL," + num(iVaterAdr) + "," + num(iMutterAdr)
                    + ",0," + etnr + "," + num(iARAdr) + "," + num(iIDBAdr) + "," + num(iTAAdr) + "," + num(iATAdr)
                    + ",0,'" + arzt + "', 2)"});
    const int lfnr = GetNextKey(kindHund);
    const QString line =
        "insert into HUND(LFNR,ZBNR,NAME,SEX,TATO,CHIP,RASS,KKL,ABKZ,ZUNR,ETNR,STAT,HAAR,wuid,will,nles,ausf,glch,"
        "trkz,card,ausw,arch,entn) values ("
        + num(lfnr) + "," + literal(Hund_QBNR->text()) + "," + literal(Hund_Name->text()) + "," + sex + ","
        + literal(Hund_Tato->text()) + "," + literal(Hund_Chip->text()) + "," + rasse + ","
        + literal(Hund_KoerklCB->currentText()) + "," + literal(Hund_AKZ->text()) + ", 0," + etnr + ", 2," + haar + ","
        + num(iWurfNr) + "," + jaNein(chbWunsch) + "," + jaNein(chbNichtLesbar) + "," + jaNein(chbAusfall) + ","
        + jaNein(chbGleichGoCard) + "," + datum(edTranspond) + "," + jaNein(chbGoCard) + "," + jaNein(chbAnalysiert)
        + "," + jaNein(chbArchivieren) + "," + datum(edGoCard) + ")";
    // The new key is kept in iHundID and sLfdNr, so the reload after the save and any later update
    // use this dog.
    iHundID = lfnr;
    sLfdNr = num(lfnr);
    sql::write(q1, {line});
}

void TEinzelhundForm::VaterAnlegen(int iLfnr, int iStat, int iPapa, int iMama)
{
    // Elternteil bundles the chosen parent's fields and flags for the shared parent routines.
    ElternteilAnlegen(Elternteil(true), iLfnr, iStat, iPapa, iMama);
}

void TEinzelhundForm::MutterAnlegen(int iLfnr, int iStat, int iPapa, int iMama)
{
    ElternteilAnlegen(Elternteil(false), iLfnr, iStat, iPapa, iMama);
}

// A parent keeps his own hair: the parents' hair boxes are hidden on this page.
void TEinzelhundForm::VaterAendern(int iLfnr)
{
    // The placeholder is never edited.
    if (iLfnr != cVaterUnbekannt)
        ElternteilAendern(Elternteil(true), iLfnr, false);
}

void TEinzelhundForm::MutterAendern(int iLfnr)
{
    if (iLfnr != cMutterUnbekannt)
        ElternteilAendern(Elternteil(false), iLfnr, false);
}

void TEinzelhundForm::btnNewWurfClick()
{
    // Runs only after unsaved changes are settled. It then sets new mode with no key and shows a
    // fresh page on its first address tab.
    if (!obGespeichert())
        return;
    bNeuErfassen = true;
    iHundID = 0;
    sLfdNr.clear();
    InitEingabe();
    showPage(1);
    ui::selectPage(AdressPageControl, 0);
    // The overview's search result says nothing about the dog being entered.
    DataModule1->qEinzH->AfterLastRow(nullptr, {});
    MainForm->StatBarMain->Panels(0)->clear();
}

void TEinzelhundForm::btnEditWurfClick()
{
    HundBearbeiten();
}

// Without a dog in the overview there is nothing to edit, whatever was shown before.
void TEinzelhundForm::HundBearbeiten()
{
    // The emptiness check comes before the save question, so an empty overview never asks.
    if (DataModule1->qEinzH->IsEmpty()) {
        ui::MessageDlg("Achtung - bitte zuerst einen Einzelhund mit \"Neuanlage Einzelhund\" anlegen !",
                       ui::DlgKind::Warning, ui::mbOK);
        return;
    }
    if (!obGespeichert())
        return;
    bNeuErfassen = false;
    InitEingabe();
    showPage(1);
    ui::selectPage(AdressPageControl, 0);
}

void TEinzelhundForm::btnEndClick()
{
    if (!obGespeichert())
        return;
    // Shows the main form's picture panel and flips the module button's flat look before closing.
    MainForm->PicPanel->setVisible(true);
    MainForm->BtnEinzelhund->setFlat(!MainForm->BtnEinzelhund->isFlat());
    Close();
}

// The forms of the overview's current dog (none when the overview is empty).
void TEinzelhundForm::Button1Click()
{
    if (!obGespeichert())
        return;
    // Sets iHundID and sLfdNr from the overview row before the dialog opens.
    AktuelleHund();
    EinzelhundFormulareForm->ShowModal();
}

// The forms of the dog on the entry page.
void TEinzelhundForm::btnUnterlClick()
{
    if (!obGespeichert())
        return;
    EinzelhundFormulareForm->ShowModal();
}

void TEinzelhundForm::AbbrErfBtnClick()
{
    if (!obGespeichert())
        return;
    // Back to the overview, which is read anew so that a saved dog appears in it.
    SearchHund(false);
    showPage(0);
}

// A refused save keeps the entry page as typed.
bool TEinzelhundForm::PageControl1Changing(int from)
{
    // Leaving the entry page (index 1) may save first and then rereads the overview. Leaving the
    // overview loads the current dog in edit mode before the entry page appears.
    if (from == 1) {
        if (!obGespeichert())
            return false;
        SearchHund(false);
    } else {
        bNeuErfassen = false;
        InitEingabe();
    }
    return true;
}

void TEinzelhundForm::PageControl1Change(int to)
{
    // An empty overview has no dog to load, so the entry page is left again at once.
    if (to == 1 && DataModule1->qEinzH->IsEmpty()) {
        ui::MessageDlg("Achtung - bitte zuerst einen Einzelhund mit \"Neuanlage Einzelhund\" anlegen !",
                       ui::DlgKind::Warning, ui::mbOK);
        showPage(0);
    }
}

void TEinzelhundForm::grdEinzelhundeColumnResized(int ACol, int NewWidth)
{
    // Sums the first four column widths. For example, with a grid 436 wide and columns totalling
    // 400, a column resized to 120 becomes 119.
    int sum = 0;
    for (int c = 0; c < 4; ++c)
        sum += grdEinzelhunde->columnWidth(c);
    if (grdEinzelhunde->width() - sum == 36)
        grdEinzelhunde->setColumnWidth(ACol, NewWidth - 1);
}

// ---- Entry page: new and load ----

void TEinzelhundForm::InitEingabe()
{
    // Resets the save and parent state for every entry, new or loaded. Both parents start as their
    // placeholders.
    ItemWidth = 0;
    bSaved = false;
    bVaterAusListe = false;
    bMutterAusListe = false;
    iVaterAdr = cVaterUnbekannt;
    iMutterAdr = cMutterUnbekannt;
    // The code boxes are filled once for the form's lifetime, on the first entry.
    if (bStart) {
        bStart = false;
        FillCodeBoxes({.rassen = {Hund_Rasse, Hund_VaterRasse, Hund_MutterRasse},
                       .haare = {Hund_Haar},
                       .elternHaare = {Hund_VaterHaar, Hund_MutterHaar},
                       .laender = {tabs[0].cbLand, tabs[1].cbLand, tabs[2].cbLand, tabs[3].cbLand, tabs[4].cbLand}});
    }
    // Each box's fit starts from the width the earlier boxes reached.
    for (ui::CodeComboBox *box : {Hund_Haar, Hund_Rasse, Hund_VaterRasse, Hund_MutterRasse, tabs[0].cbLand,
                                  tabs[4].cbLand, tabs[1].cbLand, tabs[2].cbLand, tabs[3].cbLand})
        ItemWidth = box->fitDroppedWidth(ItemWidth, font());
    // New mode fills defaults. Edit mode loads the overview's current dog and leaves the sample
    // rules switched on.
    if (bNeuErfassen) {
        NeuerHundDefaults();
    } else {
        HundLaden();
        bAngabe = true;
    }
    SetHundFelderAccess();
    // Taken after contents and access are set, so obGespeichert compares against exactly what the
    // user sees.
    FillMaskBuffer(this, "", mOrgBuff);
    if (bNeuErfassen)
        Hund_Name->setFocus();
}

void TEinzelhundForm::NeuerHundDefaults()
{
    // Named line edits are emptied, except the editors inside combo boxes, which keep their
    // entries.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!e->objectName().isEmpty() && !qobject_cast<QComboBox *>(e->parentWidget()))
            e->clear();
    for (ui::DateEdit *d : {Hund_WurfTag, edTranspond, edGoCard})
        d->setDate(QDate());
    for (const TAdressTab &t : tabs)
        t.cbLand->setCode("D");
    SetRasse("XRV");
    SetVaterRasse("XRV");
    SetMutterRasse("XRV");
    Hund_Haar->setCode("st");
    Hund_Sex->setCurrentIndex(0);
    Hund_KoerklCB->setCurrentIndex(0);
    // A new dog has no parents: their hidden hair boxes must not keep the last dog's.
    Hund_VaterHaar->clearCode();
    Hund_MutterHaar->clearCode();
    rbTierarzt->setChecked(false);
    rbIDBeauft->setChecked(false);
    // bAngabe is false while the sample boxes are cleared, so the analyse and archive rules do not
    // tick each other.
    bAngabe = false;
    for (QCheckBox *c : {chbGoCard, chbAnalysiert, chbArchivieren})
        c->setChecked(false);
    bAngabe = true;
    for (QCheckBox *c : {chbWunsch, chbNichtLesbar, chbAusfall, chbGleichGoCard})
        c->setChecked(false);
    // iIDBAdr is left out here because the user default just below sets it.
    iETAdr = iARAdr = iTAAdr = iATAdr = 0;
    for (TAdressTab &t : tabs)
        t.bNichtGeladen = false;
    int iAdr = 0, iAnz = 0;
    // Prefills the ID officer tab from the addresses of type IDB user, but only when at least one
    // exists. Otherwise the number stays 0.
    DataModule1->GetUserDefault(adrTypIDBBenutzer, iAdr, iAnz);
    iIDBAdr = iAnz >= 1 ? iAdr : 0;
    if (iIDBAdr > 0)
        AdresseUebernehmen(iIDBAdr, 1);
}

void TEinzelhundForm::HundLaden()
{
    AktuelleHund();
    HundLadenNr(iHundID);
}

// Loads the dog with the key iNr; 0 loads none.
void TEinzelhundForm::HundLadenNr(int iNr)
{
    ui::setScreenCursor(ui::Cursor::HourGlass);
    iHundID = iNr;
    sLfdNr = QString::number(iNr);
    // Status 2 is the value when there is no dog, so a page without a dog counts as self-created.
    iMerkStatus = 2;
    if (iHundID != 0) {
        SearchDogByRec(sLfdNr);
        // q1 holds the joined dog and litter row from SearchDogByRec. Its stat decides
        // bSelfCreated.
        iMerkStatus = DataModule1->q1->FieldByName("stat").AsInteger();
        HundFelderFuellen(DataModule1->q1);
    }
    // For a self-created dog (status 2 or 6), eventFilter lets the parent clear buttons follow the
    // user's typing.
    bSelfCreated = iMerkStatus == hundStatAngelegt || iMerkStatus == hundStatGeaendert;
    ui::setScreenCursor(ui::Cursor::Default);
}

void TEinzelhundForm::HundFelderFuellen(db::Query *q)
{
    auto text = [q](const char *column) { return sql::columnText(q->FieldByName(column)); };
    auto ja = [&](const char *column) { return text(column) == "J"; };
    Hund_Name->setText(text("name"));
    Hund_AKZ->setText(text("abkz"));
    Hund_QBNR->setText(text("zbnr"));
    Hund_Tato->setText(text("Tato"));
    const QString sex = text("sex");
    // "R" or "M" selects Rüde, "H" or "F" selects Hündin, and anything else selects none.
    Hund_Sex->setCurrentIndex(sex == "R" || sex == "M" ? 1 : sex == "H" || sex == "F" ? 2 : 0);
    iWurfNr = q->FieldByName("wuid").AsInteger();
    Hund_Chip->setText(q->FieldByName("Chip").AsString());
    Hund_WurfTag->setDate(q->FieldByName("wtag").AsDateTime());
    const db::Field kkl = q->FieldByName("kkl");
    Hund_KoerklCB->setCurrentIndex(kkl.IsNull() ? 0 : Hund_KoerklCB->findText(kkl.AsString()));
    Hund_Rasse->setCode(text("rass"));
    Hund_Haar->setCode(text("haar"));
    // Each parent is read into q3, which leaves q's current row in place for the reads below.
    ElternteilFuellen(q, "papa", cVaterUnbekannt, iVaterAdr, Hund_VaterName, Hund_VaterQB, Hund_VaterAKZ,
                      Hund_VaterRasse, Hund_VaterHaar);
    ElternteilFuellen(q, "mama", cMutterUnbekannt, iMutterAdr, Hund_MutterName, Hund_MutterQB, Hund_MutterAKZ,
                      Hund_MutterRasse, Hund_MutterHaar);
    chbWunsch->setChecked(ja("will"));
    chbNichtLesbar->setChecked(ja("nles"));
    chbAusfall->setChecked(ja("ausf"));
    chbGleichGoCard->setChecked(ja("glch"));
    edTranspond->setDate(q->FieldByName("trkz").AsDateTime());
    // The sample boxes start empty, so their coupled rules cannot tick a box the row does not hold.
    bAngabe = false;
    for (QCheckBox *c : {chbGoCard, chbAnalysiert, chbArchivieren})
        c->setChecked(false);
    bAngabe = true;
    // Set one at a time with the rules on. A stored row with both analyse and archive ticked ends
    // with only the last one set.
    chbGoCard->setChecked(ja("card"));
    chbAnalysiert->setChecked(ja("ausw"));
    chbArchivieren->setChecked(ja("arch"));
    edGoCard->setDate(q->FieldByName("entn").AsDateTime());
    const QString arzt = q->FieldByName("arzt").AsString();
    bAngabe = false;
    // When arzt is neither "J" nor "N", both buttons end unchecked, because setRadio runs no rule
    // when unchecking.
    setRadio(rbTierarzt, arzt == "J");
    setRadio(rbIDBeauft, arzt == "N");
    bAngabe = true;
    // SearchParent above replaced q3, not q: the address columns are still at hand.
    const struct { const char *column; int iTab; } adressen[] = {
        {"etnr", 0}, {"idbe", 1}, {"tarz", 2}, {"ogat", 3}, {"rech", 4}};
    // A 0 number empties its tab and stores 0; any other number loads that address. For example,
    // idbe 0 clears the ID officer tab and sets iIDBAdr to 0.
    QList<int> nummern;
    for (const auto &a : adressen)
        nummern << q->FieldByName(a.column).AsInteger();
    for (int i = 0; i < 5; ++i) {
        *tabs[adressen[i].iTab].adrNr = nummern[i];
        if (nummern[i] != 0)
            AdresseUebernehmen(nummern[i], adressen[i].iTab);
        else
            AdresseLeeren(adressen[i].iTab);
    }
}

// Fills the fields when a non-NULL key matches a dog row in q3. Anything else sets the placeholder
// key and empties the fields. A NULL breed shows as XRV.
void TEinzelhundForm::ElternteilFuellen(db::Query *q, const char *column, int cUnbekannt, int &iAdr,
                                        QLineEdit *name, QLineEdit *qb, QLineEdit *akz, ui::CodeComboBox *rasse,
                                        ui::CodeComboBox *haar)
{
    const db::Field nr = q->FieldByName(column);
    if (!nr.IsNull() && SearchParent(nr.AsString().trimmed())) {
        db::Query *q3 = DataModule1->q3;
        // The key is taken from the column as text, trimmed and converted, the same value
        // SearchParent looked up.
        iAdr = nr.AsString().trimmed().toInt();
        name->setText(q3->FieldByName("name").AsString());
        qb->setText(q3->FieldByName("zbnr").AsString());
        akz->setText(q3->FieldByName("abkz").AsString());
        const db::Field rass = q3->FieldByName("rass");
        rasse->setCode(rass.IsNull() ? QString("XRV") : rass.AsString().trimmed());
        haar->setCode(sql::columnText(q3->FieldByName("haar")));
    } else {
        iAdr = cUnbekannt;
        name->clear();
        qb->clear();
        akz->clear();
        rasse->clearCode();
        haar->clearCode();
    }
}

void TEinzelhundForm::SetHundFelderAccess()
{
    // Makes everything editable again. The parents' clear buttons are enabled only while a name
    // stands in the field.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{edTranspond, edGoCard, Hund_WurfTag, Hund_Sex, Hund_Haar})
        w->setEnabled(true);
    for (const TAdressTab &t : tabs) {
        t.cbLand->setEnabled(true);
        t.btnSuchen->setEnabled(true);
        t.btnNeu->setEnabled(true);
    }
    DelVNameBtn->setEnabled(!Hund_VaterName->text().trimmed().isEmpty());
    DelMNameBtn->setEnabled(!Hund_MutterName->text().trimmed().isEmpty());
}

void TEinzelhundForm::SetRasse(const QString &sRasse)
{
    Hund_Rasse->setCode(sRasse);
}

void TEinzelhundForm::SetVaterRasse(const QString &sRasse)
{
    // A code beginning with MIX in any letter case leaves the father's breed empty. For example,
    // "Mixed" clears the box.
    if (sRasse.toUpper().left(3) == "MIX")
        Hund_VaterRasse->clearCode();
    else
        Hund_VaterRasse->setCode(sRasse);
}

void TEinzelhundForm::SetMutterRasse(const QString &sRasse)
{
    // Same rule as for the father: a MIX code leaves the mother's breed empty.
    if (sRasse.toUpper().left(3) == "MIX")
        Hund_MutterRasse->clearCode();
    else
        Hund_MutterRasse->setCode(sRasse);
}

// ---- Check-box and radio rules ----
// A check box set from the program runs its rule as a click does (toggled fires on a change).

// Checking a radio button from the program runs its rule; unchecking does not.
void TEinzelhundForm::setRadio(QRadioButton *rb, bool checked)
{
    rb->setChecked(checked);
    if (checked)
        (rb == rbTierarzt) ? rbTierarztClick() : rbIDBeauftClick();
}

void TEinzelhundForm::chbGoCardClick()
{
    // Unticking Go-Card unticks both sample choices, even while bAngabe is false.
    if (!chbGoCard->isChecked()) {
        chbAnalysiert->setChecked(false);
        chbArchivieren->setChecked(false);
    }
}

void TEinzelhundForm::chbAnalysiertClick()
{
    // With Go-Card ticked and the rules on, analyse and archive stay opposite: ticking one unticks
    // the other, and unticking one ticks the other.
    if (bAngabe && chbGoCard->isChecked())
        chbArchivieren->setChecked(!chbAnalysiert->isChecked());
}

void TEinzelhundForm::chbArchivierenClick()
{
    if (bAngabe && chbGoCard->isChecked())
        chbAnalysiert->setChecked(!chbArchivieren->isChecked());
}

void TEinzelhundForm::chbWunschClick()
{
    // The three transponder reasons exclude each other: ticking one unticks the other two, and
    // unticking one changes nothing.
    if (chbWunsch->isChecked()) {
        chbNichtLesbar->setChecked(false);
        chbAusfall->setChecked(false);
    }
}

void TEinzelhundForm::chbNichtLesbarClick()
{
    if (chbNichtLesbar->isChecked()) {
        chbWunsch->setChecked(false);
        chbAusfall->setChecked(false);
    }
}

void TEinzelhundForm::chbAusfallClick()
{
    if (chbAusfall->isChecked()) {
        chbWunsch->setChecked(false);
        chbNichtLesbar->setChecked(false);
    }
}

void TEinzelhundForm::rbTierarztClick()
{
    // The other button takes the opposite state, so exactly one of the pair is ticked after a
    // click.
    rbIDBeauft->setChecked(!rbTierarzt->isChecked());
}

void TEinzelhundForm::rbIDBeauftClick()
{
    rbTierarzt->setChecked(!rbIDBeauft->isChecked());
}

void TEinzelhundForm::edTranspondChange()
{
    // While the same-time box is ticked, a set transponder date is copied into the sample date.
    if (!edTranspond->date().isNull() && chbGleichGoCard->isChecked())
        edGoCard->setDate(edTranspond->date());
}

// Handles key releases. In an address last name, it enables that tab's search and clear buttons
// and searches on Enter. In a parent name, it tracks the clear button for new or self-created dogs
// and runs the parent search on Enter. In a group name, Enter runs the matching pick. Each action
// runs under ui::guard, and the event is then passed on to TModulForm.
bool TEinzelhundForm::eventFilter(QObject *watched, QEvent *event)
{
    if (ui::isKeyUp(watched, event)) {
        const int key = ui::isEnter(static_cast<QKeyEvent *>(event)->key()) ? cEnter : 0;
        for (int i = 0; i < 5; ++i) {
            const TAdressTab &t = tabs[i];
            if (watched == t.edNNam) {
                t.btnSuchen->setEnabled(true);
                t.btnNeu->setEnabled(true);
                if (key == cEnter && t.btnSuchen->isEnabled())
                    ui::guard([&] { AdresseAuswaehlen(i); });
            }
        }
        for (const bool bVater : {true, false}) {
            if (watched != (bVater ? Hund_VaterName : Hund_MutterName))
                continue;
            if (bNeuErfassen || bSelfCreated)
                (bVater ? DelVNameBtn : DelMNameBtn)
                    ->setEnabled(!static_cast<QLineEdit *>(watched)->text().trimmed().isEmpty());
            if (key == cEnter && (bVater ? SearchVNameBtn : SearchMNameBtn)->isEnabled())
                ui::guard([&] { bVater ? VaterAuswaehlen() : MutterAuswaehlen(); });
        }
        if (key == cEnter) {
            if (watched == tabs[1].edLGName && btnLGNrIDB->isEnabled())
                ui::guard([&] { btnLGNrIDBClick(); });
            else if (watched == tabs[3].edLGName && btnLGNr->isEnabled())
                ui::guard([&] { btnLGNrClick(); });
            else if (watched == tabs[3].edOGName && btnOGNr->isEnabled())
                ui::guard([&] { btnOGNrClick(); });
        }
    }
    return TModulForm::eventFilter(watched, event);
}

// ---- Delete and parents ----

void TEinzelhundForm::btnDeleteWurfClick()
{
    // Deletes the overview's current dog, not the one shown on the entry page.
    AktuelleHund();
    HundLoeschen();
}

void TEinzelhundForm::HundLoeschen()
{
    // Key "0" or an empty key means no dog, and nothing happens.
    if (sLfdNr.isEmpty() || sLfdNr == "0")
        return;
    db::Query *q1 = DataModule1->q1;
    // A dog that is a parent in any litter is not deleted. The box says whether it is the father
    // or the mother.
    OpenOn(q1, {"select * from WURF where wuid > 0 and ((papa = " + sLfdNr + ") or (mama = " + sLfdNr + "))"});
    if (!q1->Eof()) {
        const db::Field papa = q1->FieldByName("papa");
        const QString text = !papa.IsNull() && papa.AsString().trimmed() == sLfdNr
                                 ? "Hund fungiert als Vater zu dem vorhandenen Hund "
                                 : "Hund fungiert als Mutter zu dem vorhandenen Hund ";
        // The box names the child (or, without one, the litter), not the dog itself.
        const QString wuid = q1->FieldByName("wuid").AsString().trimmed();
        OpenOn(q1, {"select name from HUND where wuid = " + wuid + " order by lfnr"});
        const QString kind = q1->Eof() ? wuid : sql::columnText(q1->FieldByName("name"));
        ui::ApplicationMessageBox(text + "\"" + kind + "\"", "Achtung - löschen nicht möglich!!", ui::MB_OK);
    } else {
        // A dog without its own row must not take the previous dog's row with it.
        iWurfNr = 0;
        OpenOn(q1, {"select w.wuid from WURF w, HUND h where (w.wuid > 0) and (w.wuid = h.wuid) and (w.stat = 2)"
                    " and h.lfnr = " + sLfdNr});
        if (!q1->Eof())
            iWurfNr = q1->FieldByName("wuid").AsInteger();
        // After a yes, the dog's own status-2 litter row goes first, then the dog row with its
        // commit.
        if (ui::MessageDlg("Achtung - Soll der Hund wirklich gelöscht werden ?", ui::DlgKind::Warning,
                           ui::mbYes | ui::mbNo) == ui::mrYes) {
            if (iWurfNr > 0)
                sql::write(q1, {"delete from WURF where stat = 2 and wuid = " + QString::number(iWurfNr)});
            DataModule1->DeleteHund(true, sLfdNr);
            iHundID = 0;
        }
    }
    // Marks the page saved, so no question follows about a dog that may be gone.
    bSaved = true;
    SearchHund(false);
}

void TEinzelhundForm::SearchVNameBtnClick()
{
    VaterAuswaehlen();
    // The clear button follows whatever name the search left in the field.
    DelVNameBtn->setEnabled(!Hund_VaterName->text().trimmed().isEmpty());
}

void TEinzelhundForm::SearchMNameBtnClick()
{
    MutterAuswaehlen();
    DelMNameBtn->setEnabled(!Hund_MutterName->text().trimmed().isEmpty());
}

void TEinzelhundForm::VaterAuswaehlen()
{
    ElternteilAuswaehlen(Elternteil(true));
}

void TEinzelhundForm::MutterAuswaehlen()
{
    ElternteilAuswaehlen(Elternteil(false));
}

TElternteil TEinzelhundForm::Elternteil(bool bVater)
{
    // Bundles one parent's fields, key and from-list flag, together with a father flag, for the
    // shared parent routines.
    if (bVater)
        return {Hund_VaterName, Hund_VaterQB, Hund_VaterAKZ, Hund_VaterRasse, Hund_VaterHaar, iVaterAdr,
                bVaterAusListe, true};
    return {Hund_MutterName, Hund_MutterQB, Hund_MutterAKZ, Hund_MutterRasse, Hund_MutterHaar, iMutterAdr,
            bMutterAusListe, false};
}

void TEinzelhundForm::DelVNameBtnClick()
{
    ElternteilLeeren(true);
}

void TEinzelhundForm::DelMNameBtnClick()
{
    ElternteilLeeren(false);
}

void TEinzelhundForm::ElternteilLeeren(bool bVater)
{
    (bVater ? iVaterAdr : iMutterAdr) = bVater ? cVaterUnbekannt : cMutterUnbekannt;
    QLineEdit *name = bVater ? Hund_VaterName : Hund_MutterName;
    // The name, QB and AKZ fields are enabled again and emptied, and the breed takes the dog's own
    // breed.
    for (QLineEdit *e : {name, bVater ? Hund_VaterQB : Hund_MutterQB, bVater ? Hund_VaterAKZ : Hund_MutterAKZ}) {
        e->setEnabled(true);
        e->clear();
    }
    (bVater ? Hund_VaterRasse : Hund_MutterRasse)->setCode(Hund_Rasse->code());
    // A parent typed in afterwards is a new dog: the cleared parent's hair is not his.
    (bVater ? Hund_VaterHaar : Hund_MutterHaar)->clearCode();
    (bVater ? SearchVNameBtn : SearchMNameBtn)->setEnabled(true);
    name->setFocus();
    (bVater ? bVaterAusListe : bMutterAusListe) = false;
}

// ---- Dog lookups ----

bool TEinzelhundForm::SearchParent(const QString &sRecNr)
{
    // Reads into q3 and leaves the loaded dog in q1 untouched. Returns true when the key has a
    // row.
    OpenOn(DataModule1->q3,
           {"select lfnr, name, zbnr, abkz, tato, rass, stat, haar from HUND  where lfnr = " + sRecNr});
    return !DataModule1->q3->IsEmpty();
}

void TEinzelhundForm::SearchDogByRec(const QString &sNr)
{
    // Uses an inner join with the litter, so a dog whose litter row is missing is not found.
    OpenOn(DataModule1->q1,
           {"select  h.lfnr, h.name, h.rnam, h.zbnr, h.tato, h.sex,  h.abkz, h.haar,"
            " h.znam, h.dreh, h.zunr, h.etnr, h.kkl, h.rass, h.chip, h.stat,"
            " h.ausf, h.glch, h.trkz, h.card, h.ausw, h.arch, h.entn, h.METNR, h.nles, h.will,"
            " w.wuid, w.papa, w.mama, w.wtag, w.rech, w.idbe, w.tarz, w.wtog, w.ogat, w.arzt"
            " from HUND h, WURF w where (h.wuid = w.wuid) and (h.lfnr = "
            + sNr + ")"});
}

// ---- Address tabs ----

int TEinzelhundForm::AdresseAnlegen(int iTab)
{
    // Without a last name nothing is inserted and the result is 0. Otherwise a new key is drawn
    // and one ADR row is written with the tab's type and status 2.
    const TAdressTab &t = tabs[iTab];
    const QString nnam = t.edNNam->text().trimmed();
    if (nnam.isEmpty())
        return 0;
    const int key = GetNextKey(kindAdr);
    auto text = [](const QLineEdit *e) { return "," + sql::literal(e->text().trimmed()); };
    QString line = "insert into adr (adnr,typ,mgnr,annr,titl,inst,nnam,vnam,"
                   "lkz,plz,ortkz,ort,str,hnr,memo,post,bzrk,ognr,lgnr,stat) values ("
                   + QString::number(key) + "," + QString::number(t.typ) + ","
                   + QString::number(Str2Int(t.edMiNr->text().trimmed())) + ", 0";
    // Title and institute are written only for the vet tab; every other tab writes empty strings.
    line += iTab == 2 ? text(t.edTitel) + text(t.edInstitut) : QString(", '', ''");
    line += text(t.edNNam) + text(t.edVNam) + "," + sql::land(t.cbLand) + text(t.edPlz) + ", ''" + text(t.edOrt)
            + text(t.edStr) + text(t.edHNr) + ", '', ''";
    line += iTab == 1 ? text(t.edBezirk) : QString(", ''");
    // Tab 1 writes ognr 0 plus its state group. Tab 3 writes both group numbers. All other tabs
    // write zeros.
    if (iTab == 1)
        line += ", 0," + sql::typedNumber(t.edLGnummer->text()) + ", 2)";
    else if (iTab == 3)
        line += "," + sql::typedNumber(t.edOGnummer->text()) + "," + sql::typedNumber(t.edLGnummer->text()) + ", 2)";
    else
        line += ", 0, 0, 2)";
    sql::write(DataModule1->q3, {line});
    return key;
}

void TEinzelhundForm::AdresseAendern(int iTab, int iAdrNr)
{
    // Updates the stored row by iAdrNr with the tab's current fields and its tab-specific extras.
    const TAdressTab &t = tabs[iTab];
    const bool asTyped = iTab <= 1;   // owner and identification officer keep their names' blanks
    const QString nnam = asTyped ? t.edNNam->text() : t.edNNam->text().trimmed();
    const QString vnam = asTyped ? t.edVNam->text() : t.edVNam->text().trimmed();
    // A name of blanks is no name: the tab lets go of its address, as an empty one does.
    if (nnam.trimmed().isEmpty()) {
        *t.adrNr = 0;
        return;
    }
    // Builds one " ,column = 'value'" part, with the value passed through sql::text.
    auto set = [](const char *column, const QString &value) {
        return QString(" ,%1 = '").arg(column) + sql::text(value) + "'";
    };
    QString line = "update ADR  set nnam = '" + sql::text(nnam) + "'" + set("vnam", vnam)
                   + " ,lkz = " + sql::land(t.cbLand)
                   + set("plz", t.edPlz->text().trimmed())
                   + set("ort", t.edOrt->text().trimmed()) + set("str", t.edStr->text().trimmed())
                   + set("hnr", t.edHNr->text().trimmed());
    if (iTab == 1)
        line += ",lgnr = " + sql::typedNumber(t.edLGnummer->text()) + ",bzrk = '" + sql::trimmedText(t.edBezirk->text())
                + "'";
    else if (iTab == 2)
        line += set("titl", t.edTitel->text().trimmed()) + set("inst", t.edInstitut->text().trimmed());
    else if (iTab == 3)
        line +=
            ",ognr = " + sql::typedNumber(t.edOGnummer->text()) + ",lgnr = " + sql::typedNumber(t.edLGnummer->text());
    // The member number is converted through Str2Int.
    line += " ,mgnr = " + QString::number(Str2Int(t.edMiNr->text().trimmed())) + " where adnr = "
            + QString::number(iAdrNr);
    sql::updateExisting(DataModule1->q3, {line});
}

void TEinzelhundForm::AdresseUebernehmen(int iAdrNr, int iTab)
{
    // A number of 0 or less leaves the tab untouched.
    if (iAdrNr <= 0)
        return;
    TAdressTab &t = tabs[iTab];
    // AddressForm fills the common fields. Its edits then supply the extras for the ID officer,
    // vet and OG officer tabs.
    if (!AddressForm->AdresseInTab(iAdrNr, {.nnam = t.edNNam, .vnam = t.edVNam, .str = t.edStr, .hnr = t.edHNr,
                                            .plz = t.edPlz, .ort = t.edOrt, .miNr = t.edMiNr, .land = t.cbLand})) {
        // Never another person under this number; the dog keeps its link to the address.
        TabLeeren(iTab);
        t.bNichtGeladen = true;
        return;
    }
    // The number is stored only after a successful load, so a failed load keeps the old link.
    t.bNichtGeladen = false;
    if (iTab == 1)
        t.edBezirk->setText(AddressForm->edBezirk->text());
    if (iTab == 2) {
        t.edTitel->setText(AddressForm->edTitel->text());
        t.edInstitut->setText(AddressForm->edInst->text());
    }
    if (iTab == 1 || iTab == 3) {
        t.edLGnummer->setText(AddressForm->edLGnummer->text());
        t.edLGName->setText(AddressForm->edLGName->text());
    }
    if (iTab == 3) {
        t.edOGnummer->setText(AddressForm->edOGnummer->text());
        t.edOGName->setText(AddressForm->edOGName->text());
    }
    *t.adrNr = iAdrNr;
}

void TEinzelhundForm::AdresseLeeren(int iTab)
{
    // Unlike TabLeeren, this also drops the address number and the not-loaded mark.
    TabLeeren(iTab);
    *tabs[iTab].adrNr = 0;
    tabs[iTab].bNichtGeladen = false;
}

// Every field of the tab emptied; its number is left alone.
void TEinzelhundForm::TabLeeren(int iTab)
{
    TAdressTab &t = tabs[iTab];
    for (QLineEdit *e : t.sheet->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->clear();
    // The country goes back to "D", the same as for a new dog.
    t.cbLand->setCode("D");
}

void TEinzelhundForm::AdresseAuswaehlen(int iTab)
{
    // Opens the address picker with the trimmed last name already typed. When the picker returns
    // yes, the chosen row is read from q1.
    TAdressTab &t = tabs[iTab];
    Formadrselmtg->edNnam->setText(t.edNNam->text().trimmed());
    if (Formadrselmtg->ShowModal() != ui::mrYes)
        return;
    db::Query *q1 = DataModule1->q1;
    // A chosen row without a last name changes nothing.
    if (q1->FieldByName("nnam").IsNull())
        return;
    auto text = [q1](const char *column) { return sql::columnText(q1->FieldByName(column)); };
    t.edNNam->setText(text("nnam"));
    t.edVNam->setText(text("vnam"));
    t.edStr->setText(text("str"));
    t.cbLand->setCode(q1->FieldByName("lkz").IsNull() ? QString("D") : text("lkz"));
    t.edPlz->setText(text("plz"));
    t.edOrt->setText(text("ort"));
    t.edHNr->setText(text("hnr"));
    *t.adrNr = text("adnr").toInt();
    t.bNichtGeladen = false;
    // Fills a group's number and name from a column. A NULL or non-positive number empties both
    // fields.
    auto gruppe = [q1](const char *column, QLineEdit *nr, QLineEdit *name,
                       QString (TDataModule1::*bez)(const QString &)) {
        const db::Field f = q1->FieldByName(column);
        if (!f.IsNull() && f.AsInteger() > 0) {
            nr->setText(f.AsString());
            name->setText((DataModule1->*bez)(f.AsString()));
        } else {
            nr->clear();
            name->clear();
        }
    };
    if (iTab == 1) {
        gruppe("lgnr", t.edLGnummer, t.edLGName, &TDataModule1::GetLGBez);
        t.edBezirk->setText(q1->FieldByName("bzrk").AsString());
    } else if (iTab == 2) {
        t.edTitel->setText(text("titl"));
        t.edInstitut->setText(text("inst"));
    } else if (iTab == 3) {
        // The OG officer gets both groups. The ID officer gets only the state group plus the
        // district.
        gruppe("ognr", t.edOGnummer, t.edOGName, &TDataModule1::GetOGBez);
        gruppe("lgnr", t.edLGnummer, t.edLGName, &TDataModule1::GetLGBez);
    }
    const db::Field mgnr = q1->FieldByName("mgnr");
    t.edMiNr->setText(mgnr.IsNull() ? QString() : QString::number(mgnr.AsInteger()));
}

// Writes the tab being left: its stored address is updated, a new one inserted; a
// tab without last name lets go of its address. A refused input or a failed statement
// keeps the user on the tab with everything typed.
// The owner tab lets go of its address on a blank name as the others do.
bool TEinzelhundForm::AdressPageControlChanging(int from)
{
    TAdressTab &t = tabs[from];
    // A typed group name without a number is only reported. The tab is still written.
    if (t.edLGName && !t.edLGName->text().isEmpty() && t.edLGnummer->text().isEmpty())
        ui::ShowMessage("Die Landesgruppe muss aus der Liste gewählt werden.");
    if (t.edOGName && !t.edOGName->text().isEmpty() && t.edOGnummer->text().isEmpty())
        ui::ShowMessage("Die Ortsgruppe muss aus der Liste gewählt werden.");
    return AdresseSpeichern(from);
}

// The tab's row is updated, inserted, or let go when the tab has no last name; false
// when an input of the tab is refused (the message says which).
bool TEinzelhundForm::AdresseSpeichern(int iTab)
{
    const TAdressTab &t = tabs[iTab];
    // A tab whose address failed to load is not written, so its stored row and number stay as they
    // are.
    if (t.bNichtGeladen)
        return true;
    const bool hasName = !t.edNNam->text().trimmed().isEmpty();
    // Only a tab with a name is checked. A tab without one simply lets go of its number.
    if (hasName && !EingabenGueltig(t.sheet))
        return false;
    if (*t.adrNr > 0 && hasName)
        AdresseAendern(iTab, *t.adrNr);
    else
        *t.adrNr = hasName ? AdresseAnlegen(iTab) : 0;
    return true;
}

void TEinzelhundForm::AdressPageControlChange(int to)
{
    // Each shown tab is refilled from its stored number, or emptied when there is none.
    TAdressTab &t = tabs[to];
    if (*t.adrNr != 0)
        AdresseUebernehmen(*t.adrNr, to);
    else
        AdresseLeeren(to);
    (to == 2 ? t.edTitel : t.edVNam)->setFocus();
}

// The tab is written and stored, the next one shown as it stands.
void TEinzelhundForm::WeiterClick(int iTab)
{
    // A false from leavePage keeps the current tab shown, with everything typed still in place.
    if (!ui::leavePage(AdressPageControl))
        return;
    ui::selectPage(AdressPageControl, iTab + 1);
    const TAdressTab &next = tabs[iTab + 1];
    (iTab + 1 == 2 ? next.edTitel : next.edVNam)->setFocus();
}

void TEinzelhundForm::btnLGNrClick()
{
    // Selects the state group for the OG officer tab. The ID officer tab has its own button.
    LGAuswaehlen(tabs[3].edLGName, tabs[3].edLGnummer);
}

void TEinzelhundForm::btnLGNrIDBClick()
{
    LGAuswaehlen(tabs[1].edLGName, tabs[1].edLGnummer);
}

void TEinzelhundForm::btnOGNrClick()
{
    // The local-group pick also receives the state-group number field of the same tab.
    OGAuswaehlen(tabs[3].edOGName, tabs[3].edOGnummer, tabs[3].edLGnummer);
}
