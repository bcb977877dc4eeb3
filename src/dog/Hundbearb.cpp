/*
 * Edits one dog in a dialog: its own data, father and mother, and the breeder's and owner's
 * address. FormShow either clears every entry for a new dog or loads the dog at the dog list's
 * current row (q2) through q1, reading parents on q3 and filling both address tabs. A save checks
 * the entries and QB numbers, writes parents and addresses first, then the dog's WURF and HUND
 * rows, and has the dog list read again around that dog once the running action is stored. A
 * snapshot of all entries, taken after each show, save or delete, decides whether closing asks to
 * save.
 */
#include "Hundbearb.h"

#include "Action.h"

#include "Elternteil.h"

#include "Address.h"
#include "HundSel_pm.h"
#include "LGauswahl.h"
#include "Main.h"
#include "OGauswahl.h"
#include "WurfUtil.h"
#include "CodeBoxes.h"
#include "Sql.h"
#include "adrselmtg.h"
#include "dbUnit.h"

#include "DateEdit.h"
#include "Guard.h"
#include "Keys.h"
#include "Msg.h"
#include "PanelStatusBar.h"
#include "ScrollPage.h"
#include "Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

THundeBearbForm *HundeBearbForm = nullptr;

using ui::named;
using ui::button;
using ui::speedButton;
using ui::codeBox;
using ui::edit;

namespace {

// Placeholder name of an unknown parent; ElternSpeichern empties a parent name field holding it
// before deciding whether to insert that parent.
const QString cUnbekannt = "unbekannt";
const QString cAchtung = "Achtung !";

// The rows both address tabs begin with: first and last name with the search and
// clear buttons, street and house number, country, postcode and place.
std::tuple<QLineEdit *, QLineEdit *, QToolButton *, QToolButton *, QLineEdit *, QLineEdit *, ui::CodeComboBox *,
           QLineEdit *, QLineEdit *>
adressZeilen(QGridLayout *grid, const QString &suffix, const QString &neuHint)
{
    // The grid must already be set on its panel: every control of these rows is created as that
    // panel's child.
    QWidget *panel = grid->parentWidget();
    auto *vnam = edit(panel, "edVNam" + suffix, 20, "ADR.VNAM");
    auto *nnam = edit(panel, "edNNam" + suffix, 20, "ADR.NNAM");
    auto *suchen = speedButton(panel, "btnSuchen" + suffix, "...", "Adresse in Liste suchen");
    auto *neu = speedButton(panel, "btnNeu" + suffix, "X", neuHint);
    auto *str = edit(panel, "edStr" + suffix, 40, "ADR.STR");
    auto *hnr = edit(panel, "edHNr" + suffix, 7, "ADR.HNR");
    auto *land = codeBox(panel, "cbLand" + suffix, true, 60);
    auto *plz = edit(panel, "edPlz" + suffix, 10, "ADR.PLZ");
    auto *ort = edit(panel, "edOrt" + suffix, 40, "ADR.ORT");
    // Three rows in columns 0 to 5: names with the two buttons, then street over columns 1 and 2
    // with the house number, then country, postcode and place; the callers continue at row 3.
    grid->addWidget(new QLabel("Vorname", panel), 0, 0);
    grid->addWidget(vnam, 0, 1);
    grid->addWidget(new QLabel("Nachname", panel), 0, 2);
    grid->addWidget(nnam, 0, 3);
    grid->addWidget(suchen, 0, 4);
    grid->addWidget(neu, 0, 5);
    grid->addWidget(new QLabel("Strasse/Nr.", panel), 1, 0);
    grid->addWidget(str, 1, 1, 1, 2);
    grid->addWidget(hnr, 1, 3);
    grid->addWidget(new QLabel("Land/Plz/Ort", panel), 2, 0);
    grid->addWidget(land, 2, 1);
    grid->addWidget(plz, 2, 2);
    grid->addWidget(ort, 2, 3);
    // The order matches the callers' std::tie; several members share the type QLineEdit *, so a
    // changed order would still compile and silently swap controls.
    return {vnam, nnam, suchen, neu, str, hnr, land, plz, ort};
}

// A one-button warning titled cAchtung with no result; each caller sets the focus and its own
// failure flag itself.
void warn(const QString &text)
{
    ui::ApplicationMessageBox(text, cAchtung, ui::MB_OK | ui::MB_ICONWARNING);
}

} // namespace

THundeBearbForm::THundeBearbForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("HundeBearbForm");
    setWindowTitle("Hundedaten bearbeiten");
    // The fields scroll when the screen is small; the buttons stay in view beside them.
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top, 1);
    auto *column = ui::scrolledColumn(top);
    column->addWidget(buildHundedaten());
    auto *buttons = named<QGroupBox>(this, "GroupBox3");
    auto *buttonColumn = new QVBoxLayout(buttons);
    SaveBtn = button(buttons, "SaveBtn", "Speichern");
    LoeschenBtn = button(buttons, "LoeschenBtn", "Löschen");
    AbbrErfBtn = button(buttons, "AbbrErfBtn", "Beenden");
    for (QPushButton *b : {SaveBtn, LoeschenBtn, AbbrErfBtn})
        buttonColumn->addWidget(b);
    buttonColumn->addStretch(1);
    top->addWidget(buttons);
    column->addWidget(buildAbstammung());
    AdressPageControl = ui::pageControl(this, "AdressPageControl");
    AdressPageControl->addTab(buildZuechterTab(), "Züchter     ");
    AdressPageControl->addTab(buildEigentuemerTab(), "Eigentümer        ");
    column->addWidget(AdressPageControl);
    column->addStretch(1);
    // Panel 0 shows the result of a save and is cleared on each showing.
    JvStatusBar1 = named<ui::PanelStatusBar>(this, "JvStatusBar1");
    JvStatusBar1->addPanel(0);
    layout->addWidget(JvStatusBar1);

    // The lambda drops the clicked flag and runs the member handler through connectGuarded; it is
    // only used after the build calls above have set every button handed to it.
    const auto click = [this](QAbstractButton *b, void (THundeBearbForm::*handler)()) {
        ui::connectGuarded(b, &QAbstractButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    click(SaveBtn, &THundeBearbForm::SaveBtnClick);
    click(LoeschenBtn, &THundeBearbForm::LoeschenBtnClick);
    click(AbbrErfBtn, &THundeBearbForm::AbbrErfBtnClick);
    click(SearchVNameBtn, &THundeBearbForm::SearchVNameBtnClick);
    click(SearchMNameBtn, &THundeBearbForm::SearchMNameBtnClick);
    click(DelVNameBtn, &THundeBearbForm::DelVNameBtnClick);
    click(DelMNameBtn, &THundeBearbForm::DelMNameBtnClick);
    click(btnLGNr, &THundeBearbForm::btnLGNrClick);
    click(btnLGOther, &THundeBearbForm::btnLGOtherClick);
    click(btnOGNr, &THundeBearbForm::btnOGNrClick);
    click(btnOGOther, &THundeBearbForm::btnOGOtherClick);
    // Address index 0 is the breeder tab (AR) and 1 the owner tab (ET), the same numbering iArt
    // has in every address method of this form.
    ui::connectGuarded(btnSuchenAR, &QAbstractButton::clicked, this, [this](bool) { AdresseAuswaehlen(0); });
    ui::connectGuarded(btnSuchenET, &QAbstractButton::clicked, this, [this](bool) { AdresseAuswaehlen(1); });
    ui::connectGuarded(btnNeuAR, &QAbstractButton::clicked, this, [this](bool) { AdresseLeeren(0); });
    ui::connectGuarded(btnNeuET, &QAbstractButton::clicked, this, [this](bool) { AdresseLeeren(1); });
    // Key releases in these six edits reach eventFilter, which keeps the parent clear buttons up
    // to date and opens the matching selection on Enter.
    for (QLineEdit *e : {Hund_VaterName, Hund_MutterName, edNNamAR, edNNamET, edLGName, edOGName})
        e->installEventFilter(this);
    ui::trackKeyPresses();
    // FormCreate sets bStart, so the first FormShow fills the code boxes.
    FormCreate();
}

QGroupBox *THundeBearbForm::buildHundedaten()
{
    auto *box = named<QGroupBox>(this, "GroupBox1");
    box->setTitle("Hundedaten");
    auto *grid = new QGridLayout(box);
    Hund_Name = edit(box, "Hund_Name", 45, "HUND.NAME");
    Hund_QBNR = edit(box, "Hund_QBNR", 20, "HUND.ZBNR");
    Hund_WurfTag = ui::dateEdit(box, "Hund_WurfTag", "Wurftag");
    Hund_Tato = edit(box, "Hund_Tato", 8, "HUND.TATO");
    Hund_Chip = edit(box, "Hund_Chip", 15, "HUND.CHIP");
    Hund_Rasse = codeBox(box, "Hund_Rasse", true, 60);
    Hund_Sex = named<QComboBox>(box, "Hund_Sex");
    Hund_Sex->addItems({"", "Rüde", "Hündin"});
    Hund_Haar = codeBox(box, "Hund_Haar", false, 40);
    edZB = edit(box, "edZB", 0, "HUND.ZBEW");
    Hund_KoerklCB = named<QComboBox>(box, "Hund_KoerklCB");
    Hund_KoerklCB->addItems({"", "1", "2", "*", "(*)"});
    // Hidden, yet HundFelderFuellen selects the stored KKL in it and HundSchreiben writes its text
    // back; Hund_AKZ below is hidden the same way and still loaded and stored as ABKZ.
    Hund_KoerklCB->hide();
    Hund_AKZ = edit(box, "Hund_AKZ", 30, "HUND.ABKZ");
    Hund_AKZ->hide();
    const struct { const char *label; QWidget *control; } rows[] = {
        {"Name", Hund_Name}, {"QB-Nr.", Hund_QBNR}, {"Wurftag", Hund_WurfTag}, {"Tätowier-Nr.", Hund_Tato},
        {"ID-Nr.", Hund_Chip}, {"Rasse", Hund_Rasse}, {"Geschlecht", Hund_Sex}, {"Haar", Hund_Haar}, {"ZB", edZB}};
    // Two label and control pairs a row: entry i goes to row i/2, columns (i%2)*2 and the one
    // after; e.g. the ninth entry, ZB (i = 8), lands alone in row 4, columns 0 and 1.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        grid->addWidget(new QLabel(rows[i].label, box), i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].control, i / 2, (i % 2) * 2 + 1);
    }
    return box;
}

QGroupBox *THundeBearbForm::buildAbstammung()
{
    auto *box = named<QGroupBox>(this, "GroupBox2");
    box->setTitle("Abstammung");
    auto *grid = new QGridLayout(box);
    // Builds one parent's controls into the references passed, which sets the form's member
    // pointers; the father takes rows 0 and 1, the mother rows 2 and 3.
    const auto side = [&](int row, const char *prefix, const char *who, QLineEdit *&name, QLineEdit *&qb,
                          QLineEdit *&akz, ui::CodeComboBox *&rasse, ui::CodeComboBox *&haar,
                          QToolButton *&search, QToolButton *&del) {
        const QString p = prefix;
        name = edit(box, qPrintable("Hund_" + p + "Name"), 60, "HUND.NAME");
        qb = edit(box, qPrintable("Hund_" + p + "QB"), 20, "HUND.ZBNR");
        akz = edit(box, qPrintable("Hund_" + p + "AKZ"), 30, "HUND.ABKZ");
        // Hidden, but ElternteilAuswaehlen, ElternteilFuellen and the parent writes still fill and
        // store it.
        akz->hide();
        rasse = codeBox(box, qPrintable("Hund_" + p + "Rasse"), true, 60);
        haar = codeBox(box, qPrintable(p + "_Haar"), false, 40);
        search = speedButton(box, p == "Vater" ? "SearchVNameBtn" : "SearchMNameBtn", "...",
                             QString(who) + " in Liste suchen");
        del = speedButton(box, p == "Vater" ? "DelVNameBtn" : "DelMNameBtn", "X", "Felder leeren");
        // Two rows a parent: name and stud-book number, then breed and hair.
        ui::gridRow(grid, row, {{p + " Name", ui::withButtons(name, {search, del})}, {p + " QB-Nr", qb}});
        ui::gridRow(grid, row + 1, {{"Rasse", rasse}, {"Haar", haar}});
    };
    side(0, "Vater", "Vater", Hund_VaterName, Hund_VaterQB, Hund_VaterAKZ, Hund_VaterRasse, Vater_Haar,
         SearchVNameBtn, DelVNameBtn);
    side(2, "Mutter", "Mutter", Hund_MutterName, Hund_MutterQB, Hund_MutterAKZ, Hund_MutterRasse, Mutter_Haar,
         SearchMNameBtn, DelMNameBtn);
    return box;
}

QWidget *THundeBearbForm::buildZuechterTab()
{
    // The breeder tab is TabSheet2 even though it is added first, at index 0.
    TabSheet2 = named<QWidget>(this, "TabSheet2");
    auto *panel = named<QWidget>(TabSheet2, "Panel2");
    (new QVBoxLayout(TabSheet2))->addWidget(panel);
    auto *grid = new QGridLayout(panel);
    std::tie(edVNamAR, edNNamAR, btnSuchenAR, btnNeuAR, edStrAR, edHNrAR, cbLandAR, edPlzAR, edOrtAR) =
        adressZeilen(grid, "AR", "Adressfelder leeren");
    edLGName = edit(panel, "edLGName");
    btnLGNr = speedButton(panel, "btnLGNr", "...", "Landesgruppe aus Liste auswählen");
    btnLGOther = speedButton(panel, "btnLGOther", "X", "Landesgruppe leeren");
    edLGnummer = edit(panel, "edLGnummer");
    // Read-only: the LG and OG numbers come only from a list pick, a picked or loaded address, or
    // the X buttons; EingabenPruefen warns when a group name has no number.
    edLGnummer->setReadOnly(true);
    edOGName = edit(panel, "edOGName");
    btnOGNr = speedButton(panel, "btnOGNr", "...", "Ortsgruppe aus Liste auswählen");
    btnOGOther = speedButton(panel, "btnOGOther", "X", "Ortsgruppe leeren");
    edOGnummer = edit(panel, "edOGnummer");
    edOGnummer->setReadOnly(true);
    edMiNrAR = ui::digitEdit(panel, "edMiNrAR", 20, "ADR.MGNR", "QZ Mitgliedsnr. Züchter");
    grid->addWidget(new QLabel("Landesgruppe", panel), 3, 0);
    grid->addWidget(edLGName, 3, 1, 1, 2);
    grid->addWidget(btnLGNr, 3, 4);
    grid->addWidget(btnLGOther, 3, 5);
    grid->addWidget(new QLabel("LG-Nr", panel), 3, 6);
    grid->addWidget(edLGnummer, 3, 7);
    grid->addWidget(new QLabel("Ortsgruppe", panel), 4, 0);
    grid->addWidget(edOGName, 4, 1, 1, 2);
    grid->addWidget(btnOGNr, 4, 4);
    grid->addWidget(btnOGOther, 4, 5);
    grid->addWidget(new QLabel("OG-Nr", panel), 4, 6);
    grid->addWidget(edOGnummer, 4, 7);
    grid->addWidget(new QLabel("QZ Mitgliedsnr.", panel), 5, 0);
    grid->addWidget(edMiNrAR, 5, 1);
    return TabSheet2;
}

QWidget *THundeBearbForm::buildEigentuemerTab()
{
    TabSheet1 = named<QWidget>(this, "TabSheet1");
    auto *panel = named<QWidget>(TabSheet1, "Panel1");
    (new QVBoxLayout(TabSheet1))->addWidget(panel);
    auto *grid = new QGridLayout(panel);
    std::tie(edVNamET, edNNamET, btnSuchenET, btnNeuET, edStrET, edHNrET, cbLandET, edPlzET, edOrtET) =
        adressZeilen(grid, "ET", "Eigentümer neu anlegen");
    // The owner tab has no group rows; AdresseAnlegen writes 0 for its OG and LG numbers and
    // AdresseAendern leaves them untouched.
    edMiNrET = ui::digitEdit(panel, "edMiNrET", 20, "ADR.MGNR", "QZ Mitgliedsnr. Eigentümer");
    grid->addWidget(new QLabel("QZ Mitgliedsnr.", panel), 3, 0);
    grid->addWidget(edMiNrET, 3, 1);
    return TabSheet1;
}

void THundeBearbForm::FormCreate()
{
    // Only the first showing fills the code boxes; iHundID starts with no dog.
    bStart = true;
    iHundID = 0;
}

// ---- Showing, loading, access ----

void THundeBearbForm::FormShow()
{
    // Per-showing state is reset first, so a dog shown before leaves no saved flag, parent pick or
    // parent number behind.
    ItemWidth = 0;
    bSaved = false;
    bVaterAusListe = bMutterAusListe = false;
    iVaterAdr = cVaterUnbekannt;
    iMutterAdr = cMutterUnbekannt;
    if (bStart) {
        bStart = false;
        FillCodeBoxes({.rassen = {Hund_Rasse, Hund_VaterRasse, Hund_MutterRasse},
                       .haare = {Hund_Haar},
                       .elternHaare = {Vater_Haar, Mutter_Haar},
                       .laender = {cbLandET, cbLandAR}});
    }
    // ItemWidth is handed from box to box and replaced by each result, starting again from 0 on
    // every showing.
    for (ui::CodeComboBox *box : {Hund_Haar, Vater_Haar, Mutter_Haar, Hund_Rasse, Hund_VaterRasse,
                                  Hund_MutterRasse, cbLandET, cbLandAR})
        ItemWidth = box->fitDroppedWidth(ItemWidth, font());
    JvStatusBar1->Panels(0)->clear();
    // bNeuErfassen is set by the caller before showing; editing loads the dog at the dog list's
    // current row, and a null number there is loaded as "0".
    if (bNeuErfassen) {
        setWindowTitle("Hund neu anlegen");
        NeuerHund();
    } else {
        setWindowTitle("Hundedaten bearbeiten");
        const db::Query *q2 = DataModule1->q2;
        HundLaden(q2->FieldByName("lfnr").IsNull() ? QString("0") : q2->FieldByName("lfnr").AsString());
    }
    // Access depends on bSelfCreated from loading, and the snapshot is taken after everything is
    // filled, so the close check compares against what was shown, not against empty fields.
    SetHundFelderAccess();
    TakeSnapshot();
    if (bNeuErfassen)
        Hund_Name->setFocus();
}

// Every entry of the form, the hidden ones included, starts empty: nothing of the
// dog shown before is carried into the new one.
void THundeBearbForm::NeuerHund()
{
    // Edits whose parent is a combo box are the boxes' own editors and are skipped; the code boxes
    // are set one by one below.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parent()))
            e->clear();
    Hund_WurfTag->setDate(QDate());
    cbLandAR->setCode("D");
    cbLandET->setCode("D");
    // SetRasse also presets both parents' breed from it.
    SetRasse("XRV");
    Hund_Sex->setCurrentIndex(0);
    Hund_KoerklCB->setCurrentIndex(0);
    for (ui::CodeComboBox *box : {Hund_Haar, Vater_Haar, Mutter_Haar})
        box->setCode("");
    // No address numbers: a save inserts a breeder or owner row only when that tab's last name is
    // typed.
    iETAdr = iARAdr = 0;
    // A dog never saved has no number: "Löschen" must not reach the dog shown before.
    sLfdNr.clear();
    iWurfNr = 0;
    // A new dog is fully editable through bNeuErfassen alone; bSelfCreated stays false.
    iMerkStatus = hundStatAngelegt;
    bSelfCreated = false;
}

// Loads the dog by its number, so the dog saved last is shown again even when the
// dog list does not hold it.
void THundeBearbForm::HundLaden(const QString &sNr)
{
    ui::setScreenCursor(ui::Cursor::HourGlass);
    // Opens q1 on the dog's joined HUND and WURF row; the fields below and HundFelderFuellen read
    // that row.
    SearchDogByRec(sNr);
    const db::Query *q1 = DataModule1->q1;
    Hund_Name->setText(sql::columnText(q1->FieldByName("name")));
    Hund_AKZ->setText(sql::columnText(q1->FieldByName("abkz")));
    Hund_QBNR->setText(sql::columnText(q1->FieldByName("zbnr")));
    Hund_Tato->setText(sql::columnText(q1->FieldByName("tato")));
    const QString sex = sql::columnText(q1->FieldByName("sex"));
    // Stored sex "R" or "M" selects entry 1, "H" or "F" entry 2, anything else the empty entry 0,
    // which EingabenPruefen refuses on saving.
    Hund_Sex->setCurrentIndex(sex == "R" || sex == "M" ? 1 : sex == "H" || sex == "F" ? 2 : 0);
    iWurfNr = q1->FieldByName("wuid").AsInteger();
    const db::Field lfnr = q1->FieldByName("lfnr");
    // With no row number the dog is taken as number 0 with status hundStatAngelegt.
    sLfdNr = lfnr.IsNull() ? QString("0") : lfnr.AsString();
    iHundID = sLfdNr.toInt();
    iMerkStatus = lfnr.IsNull() ? hundStatAngelegt : q1->FieldByName("stat").AsInteger();
    // Only the statuses hundStatAngelegt and hundStatGeaendert keep all fields editable; any other
    // status restricts them in SetHundFelderAccess.
    bSelfCreated = iMerkStatus == hundStatAngelegt || iMerkStatus == hundStatGeaendert;
    HundFelderFuellen(q1);
    ui::setScreenCursor(ui::Cursor::Default);
}

void THundeBearbForm::HundFelderFuellen(const db::Query *q)
{
    Hund_Chip->setText(q->FieldByName("chip").AsString());
    edZB->setText(q->FieldByName("zbew").AsString());
    Hund_WurfTag->setDate(q->FieldByName("wtag").AsDateTime());
    const db::Field kkl = q->FieldByName("kkl");
    // A null KKL selects the empty entry; a value not in the list gives -1, no selection.
    Hund_KoerklCB->setCurrentIndex(kkl.IsNull() ? 0 : Hund_KoerklCB->findText(kkl.AsString()));
    Hund_Rasse->setCode(sql::columnText(q->FieldByName("rass")));
    Hund_Haar->setCode(sql::columnText(q->FieldByName("haar")));
    // Parents are read on q3, so q1 still holds the dog's row for the zunr and etnr reads after
    // these calls.
    ElternteilFuellen(q->FieldByName("papa"), cVaterUnbekannt, iVaterAdr, Hund_VaterName, Hund_VaterQB,
                      Hund_VaterAKZ, Hund_VaterRasse, Vater_Haar);
    ElternteilFuellen(q->FieldByName("mama"), cMutterUnbekannt, iMutterAdr, Hund_MutterName, Hund_MutterQB,
                      Hund_MutterAKZ, Hund_MutterRasse, Mutter_Haar);
    // zunr is the breeder, shown on tab 0, and etnr the owner on tab 1; a number 0 empties the tab
    // and its number.
    iARAdr = q->FieldByName("zunr").AsInteger();
    if (iARAdr != 0)
        AdresseUebernehmen(iARAdr, 0);
    else
        AdresseLeeren(0);
    iETAdr = q->FieldByName("etnr").AsInteger();
    if (iETAdr != 0)
        AdresseUebernehmen(iETAdr, 1);
    else
        AdresseLeeren(1);
}

void THundeBearbForm::ElternteilFuellen(const db::Field &nr, int iUnbekannt, int &iAdr, QLineEdit *name,
                                        QLineEdit *qb, QLineEdit *akz, ui::CodeComboBox *rasse,
                                        ui::CodeComboBox *haar)
{
    // A null parent number, or one without a HUND row, leaves the placeholder number and empty
    // controls.
    if (nr.IsNull() || !SearchParent(nr.AsString())) {
        iAdr = iUnbekannt;
        name->clear();
        qb->clear();
        akz->clear();
        rasse->clearCode();
        haar->clearCode();
        return;
    }
    const db::Query *q3 = DataModule1->q3;
    // The parent's number is the dog's papa or mama column.
    iAdr = nr.AsInteger();
    name->setText(q3->FieldByName("name").AsString());
    qb->setText(q3->FieldByName("zbnr").AsString());
    akz->setText(q3->FieldByName("abkz").AsString());
    const db::Field rass = q3->FieldByName("rass");
    // A null breed is shown as "XRV", the same preset a new dog gets.
    rasse->setCode(rass.IsNull() ? QString("XRV") : sql::columnText(rass));
    haar->setCode(sql::columnText(q3->FieldByName("haar")));
}

void THundeBearbForm::SetHundFelderAccess()
{
    // A new dog or one made by the program is fully editable; for other dogs only AKZ, tattoo and
    // chip number stay open.
    const bool frei = bNeuErfassen || bSelfCreated;
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parent()) && e->parent() != Hund_WurfTag)
            e->setEnabled(frei || e == Hund_AKZ || e == Hund_Tato || e == Hund_Chip);
    for (QWidget *w : std::initializer_list<QWidget *>{Hund_WurfTag, cbLandET, cbLandAR, Hund_Sex})
        w->setEnabled(frei);
    // The dog's own hair stays editable in every case.
    Hund_Haar->setEnabled(true);
    if (frei) {
        Vater_Haar->setEnabled(true);
        Mutter_Haar->setEnabled(true);
        DelVNameBtn->setEnabled(!Hund_VaterName->text().trimmed().isEmpty());
        DelMNameBtn->setEnabled(!Hund_MutterName->text().trimmed().isEmpty());
        for (QToolButton *b : {btnSuchenET, btnNeuET, btnSuchenAR, btnNeuAR})
            b->setEnabled(true);
    } else {
        // For a restricted dog the clear and new buttons are disabled; the search buttons and the
        // parents' hair boxes keep the state they had.
        for (QToolButton *b : {DelVNameBtn, DelMNameBtn, btnNeuET, btnNeuAR})
            b->setEnabled(false);
    }
    // Breed boxes are never edited by hand: breeds change only through SetRasse, a parent pick or
    // ElternteilLeeren.
    for (ui::CodeComboBox *box : {Hund_Rasse, Hund_VaterRasse, Hund_MutterRasse})
        box->setEnabled(false);
}

void THundeBearbForm::SetRasse(const QString &sRasse)
{
    Hund_Rasse->setCode(sRasse);
    for (ui::CodeComboBox *box : {Hund_VaterRasse, Hund_MutterRasse}) {
        // A breed beginning with "MIX" in any case, e.g. "Mixed", clears both parents' breed; any
        // other code, e.g. "XRV", is copied to them.
        if (sRasse.toUpper().left(3) != "MIX")
            box->setCode(sRasse);
        else
            box->clearCode();
    }
}

void THundeBearbForm::TakeSnapshot()
{
    // All entries of the form go into mOrgBuff; FormClose compares them with a second buffer taken
    // at closing.
    FillMaskBuffer(this, "", mOrgBuff);
}

void THundeBearbForm::SearchDogByRec(const QString &sNr)
{
    // sNr is put into the statement as given; the inner join on wuid finds no row for a dog whose
    // WURF row is missing.
    OpenOn(DataModule1->q1, {"select  h.lfnr, h.name, h.rnam, h.zbnr, h.tato, h.sex,  h.abkz, h.haar,"
                             " h.znam, h.dreh, h.zunr, h.etnr,  h.METNR, h.kkl, h.rass, h.chip, h.stat,"
                             " h.zbew,"
                             " w.wuid, w.papa, w.mama, w.wtag, w.ogat, w.wtog"
                             " from HUND h, WURF w where (h.wuid = w.wuid)"
                             " and (h.lfnr = " + sNr + ")"});
}

bool THundeBearbForm::SearchParent(const QString &sRecNr)
{
    db::Query *q3 = DataModule1->q3;
    // Running on q3 keeps q1, which holds the dog being loaded, untouched; no row means no such
    // parent.
    OpenOn(q3, {"select lfnr, name, zbnr, abkz, tato, rass, stat, haar from HUND ", " where lfnr = " + sRecNr});
    return !q3->Eof();
}

// Changes since the last showing, save or delete are always asked for; a refused
// save keeps the editor open with the entries. Whatever the editor wrote and the dog
// list does not show yet is read again as after "Speichern".
void THundeBearbForm::FormClose(ui::CloseAction &action)
{
    TMaskBuffer jetzt;
    FillMaskBuffer(this, "", jetzt);
    // Closing goes on when nothing changed, when the user declines (the changes are dropped) or
    // when the save succeeds; only a failed save cancels it.
    if (!SameMaskBuffer(mOrgBuff, jetzt)
        && ui::ApplicationMessageBox("Änderungen speichern ?", "Eingabemaske wurde geändert !",
                                     ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes
        && !HundSpeichern(!bNeuErfassen)) {
        action = ui::CloseAction::caNone;
        return;
    }
    // bListeVeraltet is set by HundSpeichern before writing and cleared by each list read, so
    // whatever was written but not yet listed is read now, on this dog.
    if (bListeVeraltet)
        ListeNeuLesen(iHundID);
}

void THundeBearbForm::AbbrErfBtnClick()
{
    // After a save or delete the dialog ends with mrOk; otherwise it is closed through Close
    // without that result.
    if (bSaved)
        setModalResult(ui::mrOk);
    else
        Close();
}

bool THundeBearbForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only key releases are handled here; every event still reaches the base filter at the end.
    if (ui::isKeyUp(watched, event)) {
        const bool enter = ui::isEnter(static_cast<QKeyEvent *>(event)->key());
        ui::guard([&] {
            if (watched == Hund_VaterName || watched == Hund_MutterName) {
                const bool vater = watched == Hund_VaterName;
                // The clear button follows whether the name is empty, but only while the parent
                // fields are editable.
                if (bNeuErfassen || bSelfCreated)
                    (vater ? DelVNameBtn : DelMNameBtn)
                        ->setEnabled(!static_cast<QLineEdit *>(watched)->text().trimmed().isEmpty());
                // Enter in a parent name opens the dog selection preset with that name, unless the
                // search button is disabled.
                if (enter && (vater ? SearchVNameBtn : SearchMNameBtn)->isEnabled())
                    ElternteilAuswaehlen(Elternteil(vater));
            } else if (watched == edNNamAR || watched == edNNamET) {
                // 0 for the breeder's last name, 1 for the owner's, as in the tab numbering.
                const short iArt = watched == edNNamAR ? 0 : 1;
                QToolButton *suchen = iArt == 0 ? btnSuchenAR : btnSuchenET;
                // Any key enables both buttons of the tab, so Enter in a last name opens the
                // address selection in every case.
                suchen->setEnabled(true);
                (iArt == 0 ? btnNeuAR : btnNeuET)->setEnabled(true);
                if (enter && suchen->isEnabled())
                    AdresseAuswaehlen(iArt);
            } else if (watched == edLGName && enter && btnLGNr->isEnabled()) {
                btnLGNrClick();
            } else if (watched == edOGName && enter && btnOGNr->isEnabled()) {
                btnOGNrClick();
            }
        });
    }
    return ui::Form::eventFilter(watched, event);
}

// ---- Save ----

void THundeBearbForm::SaveBtnClick()
{
    QLabel *panel = JvStatusBar1->Panels(0);
    // A failed save leaves the entries and the snapshot as they are.
    if (!HundSpeichern(!bNeuErfassen)) {
        panel->setText("Datensatz ist nicht gespeichert");
        return;
    }
    // The list re-read is scheduled on this dog; the dog is then loaded again by number, so the
    // fields show what was stored, and the new snapshot makes closing ask only about later
    // changes.
    ListeNeuLesen(iHundID);
    db::storeNow();
    HundLaden(QString::number(iHundID));
    TakeSnapshot();
    panel->setText("Datensatz ist gespeichert");
}

bool THundeBearbForm::HundSpeichern(bool bUpdate)
{
    // Entries EingabenGueltig refuses end the save before anything is written.
    if (!EingabenGueltig(this))
        return false;
    // When these checks fail, the QB tests are skipped, yet parents and addresses below are still
    // written; only the dog's own WURF and HUND rows depend on ok.
    const bool ok = EingabenPruefen();
    if (ok && !QBFrei(bUpdate))
        return false;
    // Set before the first write, so even a save that fails afterwards has the dog list read again
    // on closing.
    bListeVeraltet = true;
    ElternSpeichern();
    // A tab is written only when its last name is filled: number 0 inserts a row and keeps its new
    // number, any other number updates that row.
    if (!edNNamAR->text().trimmed().isEmpty()) {
        if (iARAdr == 0)
            iARAdr = AdresseAnlegen(0);
        else
            AdresseAendern(0, iARAdr);
    }
    if (!edNNamET->text().trimmed().isEmpty()) {
        if (iETAdr == 0)
            iETAdr = AdresseAnlegen(1);
        else
            AdresseAendern(1, iETAdr);
    }
    if (ok) {
        HundSchreiben(bUpdate);
        // After the first successful save the editor works on the stored dog, so a further save
        // updates it.
        bSaved = true;
        bNeuErfassen = false;
    }
    return ok;
}

bool THundeBearbForm::EingabenPruefen()
{
    bool ok = true;
    // Each failure warns, moves the focus and clears ok, but the checks go on, so several warnings
    // can follow and the focus ends on the last field named.
    const auto fehlt = [&ok](const QString &text, QWidget *focus) {
        warn(text);
        focus->setFocus();
        ok = false;
    };
    if (Hund_Name->text().trimmed().isEmpty())
        fehlt("Der Hundename ist ein Pflichtfeld ", Hund_Name);
    const bool vater = ElternteilGegeben(Hund_VaterName);
    const bool mutter = ElternteilGegeben(Hund_MutterName);
    // A stored hair the parents' box cannot offer is kept as it is.
    if (vater && !Vater_Haar->hasCode())
        fehlt("Das Haar des Vaters ist ein Pflichtfeld ", Vater_Haar);
    if (mutter && !Mutter_Haar->hasCode())
        fehlt("Das Haar der Mutter ist ein Pflichtfeld ", Mutter_Haar);
    // The two hairs are compared by position in their boxes; a box with no selection (-1) skips
    // this test.
    if (vater && mutter && Vater_Haar->currentIndex() >= 0 && Mutter_Haar->currentIndex() >= 0
        && Vater_Haar->currentIndex() != Mutter_Haar->currentIndex())
        fehlt("Die Haarart der Mutter stimmt mit der Haarart des Vaters nicht überein! ", Vater_Haar);
    // Index 0 is the empty entry of Hund_Sex.
    if (Hund_Sex->currentIndex() <= 0)
        fehlt("Das Geschlecht ist ein Pflichtfeld ", Hund_Sex);
    // These two only warn; they do not fail the check.
    if (!edLGName->text().isEmpty() && edLGnummer->text().isEmpty())
        warn("Die Landesgruppe muss aus der Liste gewählt werden.");
    if (!edOGName->text().isEmpty() && edOGnummer->text().isEmpty())
        warn("Die Ortsgruppe muss aus der Liste gewählt werden.");
    return ok;
}

// The tests run on q1: q2 holds the main window's dog list.
bool THundeBearbForm::QBFrei(bool bUpdate)
{
    // An empty QB number of the dog skips its own test; the parents' numbers are still tested.
    const QString qb = sql::trimmedText(Hund_QBNR->text());
    if (!qb.isEmpty()) {
        db::Query *q1 = DataModule1->q1;
        // Editing excludes the dog's own row: for dog 17 with QB "X1", only other dogs holding
        // "X1" count.
        OpenOn(q1, {"select count(*) anz from hund",
                    bUpdate ? "where lfnr <> " + sLfdNr + " and zbnr = '" + qb + "'" : "where zbnr = '" + qb + "'"});
        if (q1->FieldByName("anz").AsInteger() > 0) {
            warn("Die QB-Nummer ist bereits vergeben ");
            Hund_QBNR->setFocus();
            return false;
        }
    }
    // The mother is tested before the father, and the first refusal ends the test with its field
    // focused.
    return ElternQBFrei(Hund_MutterQB, Hund_MutterName, cMutterUnbekannt, iMutterAdr)
        && ElternQBFrei(Hund_VaterQB, Hund_VaterName, cVaterUnbekannt, iVaterAdr);
}

// A typed-in parent whose QB number and name are those of a stored dog becomes that dog.
bool THundeBearbForm::ElternQBFrei(QLineEdit *qb, QLineEdit *name, int iUnbekannt, int &iAdr)
{
    const QString nr = sql::trimmedText(qb->text());
    if (nr.isEmpty())
        return true;
    db::Query *q1 = DataModule1->q1;
    // A known parent excludes its own row; a typed-in one (placeholder number) is matched against
    // all dogs.
    OpenOn(q1, {"select lfnr, name from hund",
                iAdr == iUnbekannt ? "where zbnr = '" + nr + "'"
                                   : "where lfnr <> " + sql::number(iAdr) + " and zbnr = '" + nr + "'"});
    if (q1->Eof() || q1->FieldByName("lfnr").AsInteger() <= 0)
        return true;
    // A typed-in parent whose name equals the found dog's name takes that dog's number, so
    // ElternSpeichern updates it instead of inserting a second row; any other match is refused.
    if (iAdr == iUnbekannt && name->text().trimmed() == sql::columnText(q1->FieldByName("name"))) {
        iAdr = q1->FieldByName("lfnr").AsInteger();
        return true;
    }
    warn("Die QB-Nummer ist bereits vergeben ");
    qb->setFocus();
    return false;
}

void THundeBearbForm::ElternSpeichern()
{
    if (Hund_VaterName->text().trimmed() == cUnbekannt)
        Hund_VaterName->clear();
    // A parent name emptied by hand, not picked, falls back to the placeholder number.
    if (!bVaterAusListe && Hund_VaterName->text().trimmed().isEmpty())
        iVaterAdr = cVaterUnbekannt;
    if (!bMutterAusListe && Hund_MutterName->text().trimmed().isEmpty())
        iMutterAdr = cMutterUnbekannt;
    // A typed-in father without a row gets a new HUND number and is inserted with unknown parents
    // and status hundStatAngelegt.
    if (!bVaterAusListe && iVaterAdr == cVaterUnbekannt && !Hund_VaterName->text().trimmed().isEmpty()) {
        iVaterAdr = GetNextKey(kindHund);
        VaterAnlegen(iVaterAdr, hundStatAngelegt, cVaterUnbekannt, cMutterUnbekannt);
    } else if (iVaterAdr > cVaterUnbekannt && !Hund_VaterName->text().trimmed().isEmpty()
               && DataModule1->HundVorhanden(iVaterAdr)) {
        // A father with a real number and an existing row is rewritten from the controls, which
        // for a picked dog hold what the pick loaded.
        VaterAendern(iVaterAdr);
    }
    if (Hund_MutterName->text().trimmed() == cUnbekannt)
        Hund_MutterName->clear();
    // The mother follows the father's rules: inserted when typed in without a row, rewritten when
    // her row exists.
    if (!bMutterAusListe && iMutterAdr == cMutterUnbekannt && !Hund_MutterName->text().trimmed().isEmpty()) {
        iMutterAdr = GetNextKey(kindHund);
        MutterAnlegen(iMutterAdr, hundStatAngelegt, cVaterUnbekannt, cMutterUnbekannt);
    } else if (iMutterAdr > cMutterUnbekannt && !Hund_MutterName->text().trimmed().isEmpty()
               && DataModule1->HundVorhanden(iMutterAdr)) {
        MutterAendern(iMutterAdr);
    }
}

void THundeBearbForm::HundSchreiben(bool bUpdate)
{
    db::Query *q1 = DataModule1->q1;
    // Index 0 is refused before saving, so only 1 gives "R"; any other index gives "H".
    const QString sex = Hund_Sex->currentIndex() == 1 ? "R" : "H";
    const QString rasse = sql::text(Hund_Rasse->code());
    const QString haar = sql::text(Hund_Haar->code());
    const QDate datum = Hund_WurfTag->date();
    const QString texte = "'" + sql::text(Hund_QBNR->text()) + "'";
    if (bUpdate) {
        // A litter's row is shared by all its puppies: its owner is the dam's owner, not this dog's.
        OpenOn(q1, {"select stat from WURF where wuid = " + sql::number(iWurfNr)});
        // bWurf marks the shared litter row of a puppy; only then is the owner (etnr) left out of
        // the WURF update.
        const bool bWurf = !q1->Eof() && q1->FieldByName("stat").AsInteger() == wurfStatWurf;
        // An empty birth date writes NULL; parents and breeder go into the dog's WURF row in both
        // cases.
        sql::updateExisting(q1, {"update WURF set "
                                 + (datum.isValid() ? "wtag = '" + Datum2Str(datum) + "'" : QString("wtag = NULL"))
                                 + ", papa = " + sql::number(iVaterAdr) + ", mama = " + sql::number(iMutterAdr)
                                 + (bWurf ? QString() : ", etnr = " + sql::number(iETAdr))
                                 + ", zunr = " + sql::number(iARAdr) + " where wuid = " + sql::number(iWurfNr)});
        // The HUND row also carries the breeder and owner numbers.
        sql::updateExisting(q1, {"update HUND  set name = '" + sql::text(Hund_Name->text()) + "' ,ZBNR = " + texte
                                 + " ,SEX = '" + sex + "' ,TATO = '" + sql::text(Hund_Tato->text()) + "' ,CHIP = '"
                                 + sql::text(Hund_Chip->text()) + "' ,RASS = '" + rasse + "' ,HAAR = '" + haar
                                 + "' ,KKL  = '" + sql::text(Hund_KoerklCB->currentText()) + "' ,ABKZ = '"
                                 + sql::text(Hund_AKZ->text()) + "', zunr = " + sql::number(iARAdr)
                                 + " ,etnr = " + sql::number(iETAdr) + " ,zbew = '" + sql::text(edZB->text())
                                 + "' where lfnr = " + sLfdNr});
        // iHundID follows the edited dog's number for the list re-read.
        iHundID = sLfdNr.toInt();
        return;
    }
    // A new dog gets a WURF row of its own with status 3 and no second date, then its HUND row
    // with status 2, linked by wuid.
    iWurfNr = GetNextKey(kindWurf);
    sql::write(q1, {"insert into WURF(wuid,wtag,dtag,papa,mama,zunr,etnr,ogat,wtnr,stat) values ("
                    + sql::number(iWurfNr) + "," + (datum.isValid() ? "'" + Datum2Str(datum) + "'" : QString("NULL"))
                    + ",NULL," + sql::number(iVaterAdr) + "," + sql::number(iMutterAdr) + "," + sql::number(iARAdr)
                    + "," + sql::number(iETAdr) + ",0,0, 3)"});
    const int lfnr = GetNextKey(kindHund);
    sql::write(q1, {"insert into HUND(LFNR,ZBNR,NAME,SEX,TATO,CHIP,RASS,KKL,ABKZ,ZUNR,ZNAM,ETNR,ZBEW,STAT,HAAR,wuid)"
                    " values ("
                    + sql::number(lfnr) + "," + texte + ",'" + sql::text(Hund_Name->text()) + "','" + sex + "','"
                    + sql::text(Hund_Tato->text()) + "','" + sql::text(Hund_Chip->text()) + "','" + rasse + "','"
                    + sql::text(Hund_KoerklCB->currentText()) + "','" + sql::text(Hund_AKZ->text()) + "', "
                    + sql::number(iARAdr) + ",'', " + sql::number(iETAdr) + ",'" + sql::text(edZB->text()) + "', 2,'"
                    + haar + "'," + sql::number(iWurfNr) + ")"});
    // Both numbers are set so the next save of this editor updates the row just inserted and the
    // list is read again on it.
    iHundID = lfnr;
    sLfdNr = QString::number(lfnr);
}

void THundeBearbForm::VaterAnlegen(int iLfnr, int iStat, int iPapa, int iMama)
{
    ElternteilAnlegen(Elternteil(true), iLfnr, iStat, iPapa, iMama);
}

void THundeBearbForm::MutterAnlegen(int iLfnr, int iStat, int iPapa, int iMama)
{
    ElternteilAnlegen(Elternteil(false), iLfnr, iStat, iPapa, iMama);
}

void THundeBearbForm::VaterAendern(int iLfnr)
{
    // The placeholder number is never written to.
    if (iLfnr != cVaterUnbekannt)
        ElternteilAendern(Elternteil(true), iLfnr, true);
}

void THundeBearbForm::MutterAendern(int iLfnr)
{
    if (iLfnr != cMutterUnbekannt)
        ElternteilAendern(Elternteil(false), iLfnr, true);
}

int THundeBearbForm::AdresseAnlegen(short iArt)
{
    const bool ar = iArt == 0;
    // No last name, no row: 0 is returned and the tab stays without an address.
    if ((ar ? edNNamAR : edNNamET)->text().trimmed().isEmpty())
        return 0;
    const int adnr = GetNextKey(kindAdr);
    const QString lkz = sql::land(ar ? cbLandAR : cbLandET);
    // Only the breeder carries group numbers, OG before LG; the owner row gets 0 for both.
    const QString gruppen = ar ? sql::numberOf(edOGnummer) + "," + sql::numberOf(edLGnummer) : QString("0,0");
    sql::write(
        DataModule1->q3,
        {"insert into adr (adnr,typ,mgnr,annr,titl,inst,nnam,vnam,lkz,plz,ortkz,ort,str,hnr,memo,post,bzrk,ognr,lgnr,"
         "stat) values ("
         + sql::number(adnr) + "," + sql::number(ar ? adrTypZuechter : adrTypEigentuemer) + ","
         + sql::numberOf(ar ? edMiNrAR : edMiNrET) + ", 0, '', '','"
         + sql::trimmedText((ar ? edNNamAR : edNNamET)->text()) + "','"
         + sql::trimmedText((ar ? edVNamAR : edVNamET)->text()) + "'," + lkz + ",'"
         + sql::trimmedText((ar ? edPlzAR : edPlzET)->text()) + "', '','"
         + sql::trimmedText((ar ? edOrtAR : edOrtET)->text()) + "','"
         + sql::trimmedText((ar ? edStrAR : edStrET)->text()) + "','"
         + sql::trimmedText((ar ? edHNrAR : edHNrET)->text()) + "', '', '', ''," + gruppen + ", 2)"});
    return adnr;
}

void THundeBearbForm::AdresseAendern(short iArt, int iAdrNr)
{
    const bool ar = iArt == 0;
    const QString nnam = ar ? sql::trimmedText(edNNamAR->text()) : sql::text(edNNamET->text());
    // An empty last name only drops the tab's number; the stored row is left as it is.
    if (nnam.isEmpty()) {
        (ar ? iARAdr : iETAdr) = 0;
        return;
    }
    const QString vnam = ar ? sql::trimmedText(edVNamAR->text()) : sql::text(edVNamET->text());
    // Group numbers are updated only for the breeder.
    const QString gruppen =
        ar ? ",ognr = " + sql::numberOf(edOGnummer) + ",lgnr = " + sql::numberOf(edLGnummer) : QString();
    sql::updateExisting(DataModule1->q3,
                        {"update ADR  set nnam = '" + nnam + "' ,vnam = '" + vnam
                         + "' ,lkz = " + sql::land(ar ? cbLandAR : cbLandET) + " ,plz = '"
                         + sql::trimmedText((ar ? edPlzAR : edPlzET)->text()) + "' ,ort = '"
                         + sql::trimmedText((ar ? edOrtAR : edOrtET)->text()) + "' ,str = '"
                         + sql::trimmedText((ar ? edStrAR : edStrET)->text()) + "' ,hnr = '"
                         + sql::trimmedText((ar ? edHNrAR : edHNrET)->text()) + "' ,mgnr = "
                         + sql::numberOf(ar ? edMiNrAR : edMiNrET) + gruppen + " where adnr = " + sql::number(iAdrNr)});
}

// ---- Delete and parents ----

void THundeBearbForm::LoeschenBtnClick()
{
    // HundLoeschbar runs only for a saved dog, as && stops earlier; it may set iWurfNr to the
    // dog's birth row, and the user is asked last.
    const bool loeschen = !sLfdNr.isEmpty() && sLfdNr != "0" && !bNeuErfassen && HundLoeschbar()
                          && ui::MessageDlg("Achtung - Soll der Hund wirklich gelöscht werden ?",
                                            ui::DlgKind::Warning, ui::mbYes | ui::mbNo) == ui::mrYes;
    if (loeschen) {
        db::Query *q1 = DataModule1->q1;
        // Only a birth row with status above 1 is removed along with the dog.
        if (iWurfNr > 0)
            sql::write(q1, {"delete from WURF where stat > 1 and wuid = " + sql::number(iWurfNr)});
        DataModule1->DeleteHund(true, sLfdNr);
        bSaved = true;
        TakeSnapshot();   // the deleted dog's entries are not offered for saving
    }
    // The list is read again whether deleted or not, on the number the dog had; after a delete
    // ListeAufZeile no longer finds that dog and moves to its neighbour, and iHundID is zeroed
    // only after the call has taken it.
    ListeNeuLesen(iHundID);
    if (loeschen)
        iHundID = 0;
    Close();
}

bool THundeBearbForm::HundLoeschbar()
{
    const QString caption = "Achtung - löschen nicht möglich!!";
    db::Query *q1 = DataModule1->q1;
    // Refused when any litter names this dog as father or mother.
    OpenOn(q1, {"select * from WURF where wuid > 0 and ((papa = " + sLfdNr + ") or (mama = " + sLfdNr + "))"});
    if (!q1->Eof()) {
        ui::ApplicationMessageBox("Hund als Elterntier gespeichert", caption, ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // Ordered by status, the lowest status above 0 among the dog's birth rows decides; its wuid
    // becomes iWurfNr for the delete.
    OpenOn(q1, {"select w.stat, w.wuid from WURF w, HUND h where (w.wuid > 0) and (h.wuid = w.wuid) and (w.stat > 0)"
                " and h.lfnr = " + sLfdNr + " order by 1"});
    if (q1->Eof())
        return true;
    iWurfNr = q1->FieldByName("wuid").AsInteger();
    const int stat = q1->FieldByName("stat").AsInteger();
    // Birth rows of status wurfStatWurf or wurfStatEinzelhund block the delete, each with its own
    // message; any other status allows it.
    if (stat == wurfStatWurf || stat == wurfStatEinzelhund) {
        ui::ApplicationMessageBox(stat == wurfStatWurf ? "Hund als Welpe im Wurf gespeichert" : "Hund in ID-Bearbeitung",
                                  caption, ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    return true;
}

void THundeBearbForm::SearchVNameBtnClick()
{
    VaterAuswaehlen();
    // The clear button follows whether a name came back from the selection.
    DelVNameBtn->setEnabled(!Hund_VaterName->text().trimmed().isEmpty());
}

void THundeBearbForm::SearchMNameBtnClick()
{
    MutterAuswaehlen();
    DelMNameBtn->setEnabled(!Hund_MutterName->text().trimmed().isEmpty());
}

void THundeBearbForm::VaterAuswaehlen()
{
    ElternteilAuswaehlen(Elternteil(true));
}

void THundeBearbForm::MutterAuswaehlen()
{
    ElternteilAuswaehlen(Elternteil(false));
}

TElternteil THundeBearbForm::Elternteil(bool bVater)
{
    // The references bind iVaterAdr and bVaterAusListe themselves, so the shared parent functions
    // write a pick straight into this form.
    if (bVater)
        return {Hund_VaterName, Hund_VaterQB, Hund_VaterAKZ, Hund_VaterRasse, Vater_Haar, iVaterAdr, bVaterAusListe,
                true};
    return {Hund_MutterName, Hund_MutterQB, Hund_MutterAKZ, Hund_MutterRasse, Mutter_Haar, iMutterAdr,
            bMutterAusListe, false};
}

void THundeBearbForm::DelVNameBtnClick()
{
    ElternteilLeeren(true);
}

void THundeBearbForm::DelMNameBtnClick()
{
    ElternteilLeeren(false);
}

void THundeBearbForm::ElternteilLeeren(bool bVater)
{
    (bVater ? iVaterAdr : iMutterAdr) = bVater ? cVaterUnbekannt : cMutterUnbekannt;
    (bVater ? bVaterAusListe : bMutterAusListe) = false;
    // The parent becomes unknown and not picked; the fields a pick may have locked are enabled
    // again and emptied.
    QLineEdit *name = bVater ? Hund_VaterName : Hund_MutterName;
    for (QLineEdit *e : {name, bVater ? Hund_VaterQB : Hund_MutterQB, bVater ? Hund_VaterAKZ : Hund_MutterAKZ}) {
        e->setEnabled(true);
        e->clear();
    }
    (bVater ? Hund_VaterRasse : Hund_MutterRasse)->setCode(Hund_Rasse->code());
    (bVater ? SearchVNameBtn : SearchMNameBtn)->setEnabled(true);
    // The parent's breed returns to the dog's own breed, even a "MIX" breed that SetRasse would
    // clear; the hair box is left as it is.
    name->setFocus();
}

// ---- Address tabs ----

void THundeBearbForm::AdresseAuswaehlen(short iArt)
{
    const bool ar = iArt == 0;
    // The selection is preset with the typed last name; the picked address is read from q1
    // afterwards.
    Formadrselmtg->edNnam->setText((ar ? edNNamAR : edNNamET)->text().trimmed());
    if (Formadrselmtg->ShowModal() != ui::mrYes)
        return;
    const db::Query *q1 = DataModule1->q1;
    // A picked row without a last name changes nothing.
    if (q1->FieldByName("nnam").IsNull())
        return;
    (ar ? edNNamAR : edNNamET)->setText(sql::columnText(q1->FieldByName("nnam")));
    (ar ? iARAdr : iETAdr) = q1->FieldByName("adnr").AsInteger();
    (ar ? edVNamAR : edVNamET)->setText(sql::columnText(q1->FieldByName("vnam")));
    (ar ? edStrAR : edStrET)->setText(sql::columnText(q1->FieldByName("str")));
    // A null country is shown as "D", the preset of an empty tab.
    const db::Field lkz = q1->FieldByName("lkz");
    (ar ? cbLandAR : cbLandET)->setCode(lkz.IsNull() ? QString("D") : sql::columnText(lkz));
    (ar ? edPlzAR : edPlzET)->setText(sql::columnText(q1->FieldByName("plz")));
    (ar ? edOrtAR : edOrtET)->setText(sql::columnText(q1->FieldByName("ort")));
    (ar ? edHNrAR : edHNrET)->setText(sql::columnText(q1->FieldByName("hnr")));
    // The breeder also takes the group numbers; a null or non-positive number leaves number and
    // name empty, otherwise the name is looked up.
    if (ar) {
        const db::Field og = q1->FieldByName("ognr");
        const bool mitOG = !og.IsNull() && og.AsInteger() > 0;
        edOGnummer->setText(mitOG ? QString::number(og.AsInteger()) : QString());
        edOGName->setText(mitOG ? DataModule1->GetOGBez(QString::number(og.AsInteger())) : QString());
        const db::Field lg = q1->FieldByName("lgnr");
        const bool mitLG = !lg.IsNull() && lg.AsInteger() > 0;
        edLGnummer->setText(mitLG ? QString::number(lg.AsInteger()) : QString());
        edLGName->setText(mitLG ? DataModule1->GetLGBez(QString::number(lg.AsInteger())) : QString());
    }
    const db::Field mgnr = q1->FieldByName("mgnr");
    (ar ? edMiNrAR : edMiNrET)->setText(mgnr.IsNull() ? QString() : QString::number(mgnr.AsInteger()));
}

void THundeBearbForm::AdresseLeeren(short iArt)
{
    // The breeder tab also loses its group fields; number 0 means the next save inserts a new row
    // if a name is typed, and the country returns to "D".
    if (iArt == 0) {
        for (QLineEdit *e : {edNNamAR, edVNamAR, edStrAR, edPlzAR, edOrtAR, edMiNrAR, edHNrAR, edLGName, edLGnummer,
                             edOGName, edOGnummer})
            e->clear();
        iARAdr = 0;
        cbLandAR->setCode("D");
    } else {
        for (QLineEdit *e : {edNNamET, edVNamET, edStrET, edPlzET, edOrtET, edMiNrET, edHNrET})
            e->clear();
        iETAdr = 0;
        cbLandET->setCode("D");
    }
}

void THundeBearbForm::AdresseUebernehmen(int iAdrNr, short iArt)
{
    const bool ar = iArt == 0;
    // A non-positive number leaves the tab as it is.
    if (iAdrNr <= 0)
        return;
    const TAdressFelder felder =
        ar ? TAdressFelder{edNNamAR, edVNamAR, edStrAR, edHNrAR, edPlzAR, edOrtAR, edMiNrAR, cbLandAR}
           : TAdressFelder{edNNamET, edVNamET, edStrET, edHNrET, edPlzET, edOrtET, edMiNrET, cbLandET};
    // AdresseInTab fills the tab's controls from the address row; a false result means the address
    // was not loaded.
    if (!AddressForm->AdresseInTab(iAdrNr, felder)) {
        // Nothing of another address stays in the tab; its number is kept, so a name
        // typed in later is written into that row, and an untouched tab writes nothing.
        AdresseLeeren(iArt);
        (ar ? iARAdr : iETAdr) = iAdrNr;
        return;
    }
    // The group fields are copied from AddressForm's group edits as AdresseInTab left them.
    if (ar) {
        edOGnummer->setText(AddressForm->edOGnummer->text());
        edOGName->setText(AddressForm->edOGName->text());
        edLGnummer->setText(AddressForm->edLGnummer->text());
        edLGName->setText(AddressForm->edLGName->text());
    }
    (ar ? iARAdr : iETAdr) = iAdrNr;
}

void THundeBearbForm::btnLGNrClick()
{
    LGAuswaehlen(edLGName, edLGnummer);
}

void THundeBearbForm::btnLGOtherClick()
{
    edLGName->clear();
    edLGnummer->clear();
}

void THundeBearbForm::btnOGNrClick()
{
    // The OG pick also gets the LG number edit.
    OGAuswaehlen(edOGName, edOGnummer, edLGnummer);
}

void THundeBearbForm::btnOGOtherClick()
{
    edOGName->clear();
    edOGnummer->clear();
}

namespace {
// A prefix criterion: the trimmed text without stars, quotes doubled.
QString prefixValue(const QLineEdit *edit)
{
    // Stars are dropped because the caller adds its own %, e.g. "12*" becomes "12" and the
    // condition like '12%'.
    return sql::text(edit->text().trimmed().remove('*'));
}

// The birth-date criterion as a date text for the statement ('' for none). A typed
// text that is no date is refused here with a message (false), not by the engine.
bool birthDateCriterion(QString &value)
{
    value.clear();
    const QString typed = MainForm->WTag->text().trimmed();
    const QString text = QString(typed).remove('*');
    // "0", or a text of only stars and blanks, means no birth-date criterion.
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

// The dog search of the main window's search fields, in name order; '' when the birth date
// typed is no date (said in a message). bLeer: the statement that finds nothing.
QString searchStatement(bool bLeer)
{
    QString wtag;
    // An invalid date gives an empty statement, which SearchHund and ListeAufZeile take as no
    // read.
    if (!bLeer && !birthDateCriterion(wtag))
        return {};
    // Every dog with its litter or birth record; the breeder is joined where there is one.
    QString s = "select  h.lfnr, h.name, h.rnam, h.zbnr, h.tato, h.sex,  h.abkz, h.haar,"
                " h.znam, h.dreh, h.zunr, h.etnr, h.kkl, h.rass, h.chip, h.stat,"
                " h.ausf, h.glch, h.trkz, h.card, h.ausw, h.arch, h.entn, h.nles,"
                " w.wuid, w.papa, w.mama, w.wtag, w.rech, w.idbe, w.tarz,"
                " (a.vnam || ' ' || a.nnam) zuechter"
                " from HUND h join WURF w on (h.wuid = w.wuid) left join ADR a on (a.adnr = h.zunr) where ";
    if (bLeer) {
        // 1 = 2 matches no row, so the list opens empty with all its columns.
        s += " 1 = 2 ";
    } else {
        // Dogs named "unbekannt" are never listed; this condition also leaves the text ending in
        // "and" before the trim below.
        s += " (h.name <> 'unbekannt') and";
        QString name = sql::trimmedText(MainForm->HundName->text());
        // The name is a prefix with * as wildcard: "Bel" becomes "Bel%", and "B*o" becomes "B%o%".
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
        // The trailing "and", or a bare "where", is cut before the order clause.
        s = s.trimmed();
        if (s.endsWith("where"))
            s.chop(5);
        else if (s.endsWith("and"))
            s.chop(3);
        // Name order is what ListeLesen splits the list on, and withCondition inserts before this
        // clause.
        s += " order by h.name";
    }
    return s;
}

// The statement s with one more condition, before its order.
QString withCondition(const QString &s, const QString &condition)
{
    // The condition goes before the last " order by", or at the end without one: "... where x
    // order by h.name" becomes "... where x and c order by h.name"; the statement must already
    // have a where clause.
    const qsizetype order = s.lastIndexOf(" order by");
    return QString(s).insert(order < 0 ? s.size() : order, " and " + condition);
}
} // namespace

void THundeBearbForm::SearchHund(bool bLeer)
{
    const QString s = searchStatement(bLeer);
    // An empty statement (invalid date) leaves the list as it is.
    if (!s.isEmpty())
        ListeLesen(s);
}

// Opens the dog list on the statement s. With sAbName the rows from that name on are read
// first, the dog iAbHund among them shown as the current row at row iAbZeile (a dog far down
// the list in view at once), the rows before while idle; the list then waits for that dog.
void THundeBearbForm::ListeLesen(const QString &s, const QString &sAbName, int iAbZeile, int iAbHund)
{
    db::Query *q2 = DataModule1->q2;
    q2->Close();
    q2->SQL.clear();
    q2->SQL.append(s);
    ui::setScreenCursor(ui::Cursor::HourGlass);
    // A negative row opens the statement in one piece.
    if (iAbZeile < 0) {
        q2->Open();
    } else {
        // The statement in two at the name: the names before it, and the name and those after.
        const auto part = [&](const char *op) {
            // E.g. for "Bello" the first part holds the names before "Bello", the second "Bello"
            // and all after it, each keeping the order clause.
            return withCondition(s, QString("(h.name %1 '%2')").arg(op, sql::text(sAbName)));
        };
        q2->OpenAt({part("<")}, {part(">=")}, iAbZeile, "LFNR", iAbHund);
        q2->LocateWhenRead("LFNR", iAbHund);
    }
    ui::setScreenCursor(ui::Cursor::Default);
    // The list now matches the database.
    bListeVeraltet = false;
}

// Once the running action is stored, the dog list is read again on the dog iHund, where the
// list stands now; from then on the list counts as read.
void THundeBearbForm::ListeNeuLesen(int iHund)
{
    const db::Query *q2 = DataModule1->q2;
    // The row is taken now, before the action's changes reach the list; -1 when the list is
    // closed.
    const int zeile = q2->Active() ? q2->RecNo() : -1;
    bListeVeraltet = false;
    // Deferred until the action is stored, so the new read sees its rows.
    db::afterAction([this, zeile, iHund] { ListeAufZeile(zeile, iHund); });
}

// Reads the dog list again with row iZeile (-1: none) in its place: on the dog iHund when the
// search finds it; else, when that dog stood there and was deleted or no longer meets the
// search, on the dog that took its place, the one after it or, when it was the last, the one
// before; else on the dog that stood there.
void THundeBearbForm::ListeAufZeile(int iZeile, int iHund)
{
    // Built from the main window's search fields as they are now; an invalid date stops the read.
    const QString suche = searchStatement(false);
    if (suche.isEmpty())
        return;
    db::Query *q1 = DataModule1->q1;
    db::Query *q2 = DataModule1->q2;
    // A dog the search still finds decides: the list is split at its name and shows it at the old
    // row, or at row 0 when there was none.
    if (iHund > 0) {
        OpenOn(q1, {withCondition(suche, "(h.lfnr = " + sql::number(iHund) + ")")});
        if (!q1->Eof()) {
            ListeLesen(suche, q1->FieldByName("NAME").AsString(), std::max(iZeile, 0), iHund);
            return;
        }
    }
    int zeile = iZeile;   // the dog the list stands on, in the list as it still is
    if (zeile >= 0 && q2->Active()) {
        // If the old row still holds this dog, it was deleted or left the search: e.g. at row 5
        // the dog from row 6 is taken, or the one from row 4 when moving to row 6 does not reach
        // it.
        q2->MoveTo(iZeile);
        if (q2->FieldByName("LFNR").AsInteger() == iHund) {
            q2->MoveTo(iZeile + 1);
            zeile = q2->RecNo() == iZeile + 1 ? iZeile + 1 : iZeile - 1;
        }
    }
    // No row remembered or no open list: the search is read from its start.
    if (zeile < 0 || !q2->Active()) {
        ListeLesen(suche);
        return;
    }
    q2->MoveTo(zeile);
    // The neighbour is shown at the smaller of both rows: in the example, the dog from row 6 at
    // row 5 in the deleted dog's place, or the dog from row 4 at row 4.
    ListeLesen(suche, q2->FieldByName("NAME").AsString(), std::min(zeile, iZeile),
               q2->FieldByName("LFNR").AsInteger());
}
