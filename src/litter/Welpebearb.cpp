/*
 * Edits or creates one puppy: the dog's data, its DNA sample and transponder dates, and the
 * addresses of owner and co-owner on two tabs that share one EtTab layout indexed by role (0
 * owner, 1 co-owner). FormShow either blanks the fields through NeuerWelpe or loads a stored dog
 * through WelpeLaden, then snapshots the mask into mOrgBuff; closing compares the fields with that
 * snapshot and offers to save. Speichern checks the inputs, builds the full name from the litter's
 * kennel name, writes the owner addresses and their ET links, then inserts or updates the HUND
 * row. The shared queries q1, q2 and q3 of DataModule1 are reopened by many methods, so fields
 * must be read right after the query that produced them.
 */
#include "Welpebearb.h"

#include "Address.h"
#include "Hundbearb.h"
#include "WurfModul.h"
#include "adrselmtg.h"
#include "CodeBoxes.h"
#include "Sql.h"
#include "dbUnit.h"

#include "CodeComboBox.h"
#include "DateEdit.h"
#include "Guard.h"
#include "Keys.h"
#include "Msg.h"
#include "PanelStatusBar.h"
#include "RadioGroup.h"
#include "ScrollPage.h"
#include "Widgets.h"
#include "Columns.h"

#include <QCheckBox>
#include <QComboBox>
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

TWelpeBearbForm *WelpeBearbForm = nullptr;

using ui::named;
using ui::button;
using ui::speedButton;
using ui::codeBox;
using ui::dateEdit;
using ui::edit;

namespace {

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *c = named<QCheckBox>(parent, name);
    c->setText(caption);
    return c;
}

// A check box as the flag text of the puppy's columns: 'J' or empty.
QString jaOderLeer(const QCheckBox *box)
{
    // Speichern stores this in the card, ausw and arch columns of HUND.
    return box->isChecked() ? "J" : "";
}

} // namespace

TWelpeBearbForm::TWelpeBearbForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("WelpeBearbForm");
    setWindowTitle("Welpendaten bearbeiten");
    // The fields scroll when the screen is small; the buttons stay in view beside them.
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top, 1);
    auto *left = ui::scrolledColumn(top);
    left->addWidget(buildHundedaten());
    left->addWidget(buildProbe());
    auto *buttons = new QVBoxLayout;
    SaveBtn = button(this, "SaveBtn", "Speichern");
    LoeschenBtn = button(this, "LoeschenBtn", "Löschen");
    AbbrErfBtn = button(this, "AbbrErfBtn", "Beenden");
    for (QPushButton *b : {SaveBtn, LoeschenBtn, AbbrErfBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    top->addLayout(buttons);
    // The tabs go into the scrolled column under both group boxes; the stretch added after them
    // keeps the fields at the top.
    PageControl1 = ui::pageControl(this, "PageControl1");
    PageControl1->addTab(buildTab(0), "Eigentümer");
    PageControl1->addTab(buildTab(1), "Miteigentümer");
    left->addWidget(PageControl1);
    left->addStretch(1);
    JvStatusBar1 = named<ui::PanelStatusBar>(this, "JvStatusBar1");
    JvStatusBar1->addPanel(0);
    layout->addWidget(JvStatusBar1);

    // Each handler drops the bool of clicked; the connection itself goes through
    // ui::connectGuarded.
    const auto click = [this](QAbstractButton *b, const std::function<void()> &handler) {
        ui::connectGuarded(b, &QAbstractButton::clicked, this, [handler](bool) { handler(); });
    };
    click(SaveBtn, [this] { SaveBtnClick(); });
    click(LoeschenBtn, [this] { LoeschenBtnClick(); });
    click(AbbrErfBtn, [this] { AbbrErfBtnClick(); });
    // Both tabs get the same handlers with their role index; the surname edits are filtered so
    // eventFilter can start a search on Enter.
    for (int r = 0; r < 2; ++r) {
        click(tab[r].zuechter, [this, r] { btnZuechterClick(r); });
        click(tab[r].suchen, [this, r] { SearchZuechterNameBtnClick(r); });
        click(tab[r].neu, [this, r] { AdressNewBtnClick(r); });
        tab[r].nnam->installEventFilter(this);
    }
    // Filtered so eventFilter can cut the colour text back to 75 characters.
    edFarbe->installEventFilter(this);
    // SampleClick keeps the two sample choices opposite while bAngabe is true.
    for (QCheckBox *c : {chbAnalysiert, chbArchivieren})
        connect(c, &QCheckBox::toggled, this, [this, c] { SampleClick(c); });
    // Only a non-empty sampling date is copied to the transponder date; clearing it leaves the
    // transponder date as it is.
    connect(edGoCard, &ui::DateEdit::changed, this, [this] {
        if (!edGoCard->text().isEmpty())
            edTranspond->setText(edGoCard->text());
    });
    ui::trackKeyPresses();
    // Runs last so bStart is true for the first FormShow.
    FormCreate();
}

QWidget *TWelpeBearbForm::buildHundedaten()
{
    auto *box = named<QGroupBox>(this, "GroupBox1");
    box->setTitle("Hundedaten");
    auto *grid = new QGridLayout(box);
    Hund_Name = edit(box, "Hund_Name", 20, "HUND.RNAM");
    Hund_WurfTag = dateEdit(box, "Hund_WurfTag", "Wurftag");
    Hund_Rasse = codeBox(box, "Hund_Rasse", true, 60);
    Hund_Rasse->setMaxVisibleItems(16);
    Hund_Haar = codeBox(box, "Hund_Haar", false, 40);
    Hund_Sex = named<QComboBox>(box, "Hund_Sex");
    Hund_Sex->addItems({"", "Rüde", "Hündin"});
    edFarbe = edit(box, "edFarbe", 75, "HUND.FARB");
    Hund_Chip = edit(box, "Hund_Chip", 15, "HUND.CHIP");
    Hund_Chip->hide();
    const struct { const char *label; QWidget *control; } rows[] = {
        {"Rufname", Hund_Name}, {"Wurftag", Hund_WurfTag}, {"Rasse", Hund_Rasse},
        {"Haar", Hund_Haar},    {"Geschlecht", Hund_Sex},  {"Farbe", edFarbe}};
    // Two fields per grid row: i = 3 (Haar) lands in row 1, label in column 2, control in column
    // 3.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        grid->addWidget(new QLabel(rows[i].label, box), i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].control, i / 2, (i % 2) * 2 + 1);
    }
    // The hidden chip edit sits in row 3, below the three rows of fields; WelpeLaden still loads
    // it and Speichern still writes it.
    grid->addWidget(Hund_Chip, 3, 1);
    return box;
}

QWidget *TWelpeBearbForm::buildProbe()
{
    auto *box = named<QGroupBox>(this, "GroupBox2");
    box->setTitle("Molekulargenetische Abstammungsuntersuchung und Transponderkennzeichnung");
    auto *grid = new QGridLayout(box);
    chbGoCard = checkBox(box, "chbGoCard", "Go-Card");
    chbAnalysiert = checkBox(box, "chbAnalysiert", "Probe sofort analysieren - auswerten");
    chbArchivieren = checkBox(box, "chbArchivieren", "Probe nicht analysieren - nur archivieren");
    edGoCard = dateEdit(box, "edGoCard", "Entnahmedatum");
    edTranspond = dateEdit(box, "edTranspond", "Datum Transponderkennzeichnung");
    // Item 0 (Züchter) is saved as will = 'J', item 1 as an empty will.
    rbgRADNA = new ui::RadioGroup("Rechnunganschrift DNA", {"Züchter", "Eigentümer"}, 2, box);
    rbgRADNA->setObjectName("rbgRADNA");
    chkAmmenwelpe = checkBox(box, "chkAmmenwelpe", "Ammenwelpe");
    grid->addWidget(chbGoCard, 0, 0);
    grid->addWidget(chbAnalysiert, 0, 1);
    grid->addWidget(chbArchivieren, 1, 1);
    grid->addWidget(new QLabel("Entnahmedatum", box), 2, 0);
    grid->addWidget(edGoCard, 2, 1, Qt::AlignLeft);   // a date's width, beside its label
    grid->addWidget(new QLabel("Datum Transponderkennzeichnung", box), 3, 0);
    grid->addWidget(edTranspond, 3, 1, Qt::AlignLeft);
    grid->addWidget(rbgRADNA, 4, 0, 1, 2);
    grid->addWidget(chkAmmenwelpe, 5, 0);
    return box;
}

QWidget *TWelpeBearbForm::buildTab(int iRolle)
{
    // Role 0 builds the owner tab, role 1 the co-owner tab; only the object names differ.
    const bool et = iRolle == 0;
    auto *page = named<QWidget>(this, et ? "tsEigentuemer" : "tsMiteigentuemer");
    auto *grid = new QGridLayout(page);
    EtTab &t = tab[iRolle];
    t.miNr = ui::digitEdit(page, et ? "edMiNrET" : "edMeigtNr", 10, "ADR.MGNR",
                           et ? "QZ Mitgliedsnr. Eigentümer" : "QZ Mitgliedsnr. Miteigentümer");
    t.vnam = edit(page, et ? "edVNamET" : "edMEigtVorname", 20, "ADR.VNAM");
    t.nnam = edit(page, et ? "edNNamET" : "edMEigtName", 20, "ADR.NNAM");
    t.str = edit(page, et ? "edStrET" : "edMEigtStrasse", 40, "ADR.STR");
    t.hnr = edit(page, et ? "edHNrET" : "edMEigtHausnr", 7, "ADR.HNR");
    t.land = codeBox(page, et ? "cbLandET" : "cbMEigtLand", true, 60);
    t.land->setMaxVisibleItems(16);
    t.plz = edit(page, et ? "edPlzET" : "edMEigtPlz", 10, "ADR.PLZ");
    t.ort = edit(page, et ? "edOrtET" : "edMEigtOrt", 40, "ADR.ORT");
    t.zuechter = button(page, et ? "btnZuechter" : "btnZuchter1", "Züchter");
    t.suchen = speedButton(page, et ? "btnSuchenET" : "btnSuchenMET", "...", "Eigentümer in Liste suchen");
    t.neu = speedButton(page, et ? "btnNeuET" : "btnNeuMET", "X", "Felder leeren");
    grid->addWidget(new QLabel("QZ Mitgliedsnr.", page), 0, 0);
    grid->addWidget(t.miNr, 0, 1);
    grid->addWidget(t.zuechter, 0, 3);
    grid->addWidget(new QLabel("Vorname", page), 1, 0);
    grid->addWidget(t.vnam, 1, 1);
    grid->addWidget(new QLabel("Nachname", page), 1, 2);
    grid->addWidget(t.nnam, 1, 3);
    grid->addWidget(t.suchen, 1, 4);
    grid->addWidget(t.neu, 1, 5);
    grid->addWidget(new QLabel("Strasse", page), 2, 0);
    grid->addWidget(t.str, 2, 1);
    grid->addWidget(new QLabel("Hausnr.", page), 2, 2);
    grid->addWidget(t.hnr, 2, 3);
    grid->addWidget(new QLabel("Land/Plz/Ort", page), 3, 0);
    grid->addWidget(t.land, 3, 1);
    grid->addWidget(t.plz, 3, 2);
    grid->addWidget(t.ort, 3, 3);
    // Only the owner has a purchase date; Kauf writes NULL for the co-owner.
    if (et) {
        edKaufdatum = dateEdit(page, "edKaufdatum", "Kaufdatum");
        grid->addWidget(new QLabel("Kaufdatum", page), 4, 0);
        grid->addWidget(edKaufdatum, 4, 1);
    }
    return page;
}

void TWelpeBearbForm::FormCreate()
{
    // bStart makes FormShow fill the code boxes only on the first showing.
    bStart = true;
    iHundID = 0;
}

// ---- Showing and loading ----

void TWelpeBearbForm::FormShow()
{
    ItemWidth = 0;
    bSaved = false;
    if (bStart) {
        bStart = false;
        FillCodeBoxes({.rassen = {Hund_Rasse}, .haare = {Hund_Haar}, .laender = {tab[0].land, tab[1].land}});
    }
    // The dropped width is passed from box to box through fitDroppedWidth, starting again from 0
    // on each showing.
    for (ui::CodeComboBox *box : {Hund_Haar, Hund_Rasse, tab[0].land, tab[1].land})
        ItemWidth = box->fitDroppedWidth(ItemWidth, font());
    JvStatusBar1->Panels(0)->clear();
    // No address counts as unshowable until AdresseLaden finds one.
    bOffen[0] = bOffen[1] = false;
    if (bNeuErfassen) {
        setWindowTitle("Welpe neu anlegen");
        NeuerWelpe();
    } else {
        setWindowTitle("Welpendaten bearbeiten");
        // With bAngabe false, SampleClick does not flip the other sample box while the stored ausw
        // and arch flags are set, so both load as stored.
        bAngabe = false;
        WelpeLaden();
        bAngabe = true;
    }
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{edGoCard, edTranspond, Hund_WurfTag, tab[0].land, Hund_Sex,
                                                       Hund_Haar, tab[0].suchen, tab[0].neu})
        w->setEnabled(true);
    // The breed can be set by NeuerWelpe or WelpeLaden but not changed by the user.
    Hund_Rasse->setEnabled(false);
    // The snapshot is taken after all fields are filled; taken earlier, AenderungenSpeichern would
    // see the loaded values as user changes.
    FillMaskBuffer(this, "", mOrgBuff);
    if (bNeuErfassen) {
        sETName.clear();
        sMETName.clear();
        Hund_Name->setFocus();
    }
    PageControl1->setCurrentIndex(0);
}

// Plain edits are emptied; the litter day set by the litter module stays.
void TWelpeBearbForm::NeuerWelpe()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parent()) && !qobject_cast<ui::DateEdit *>(e->parent()))
            e->clear();
    for (const EtTab &t : tab)
        t.land->setCode("D");
    Hund_Rasse->setCode("XRV");
    Hund_Sex->setCurrentIndex(0);
    Hund_Haar->setCode(sHaarart.isEmpty() ? QString("st") : sHaarart);
    // The dates were stored on the litter form by the last Speichern, so a new puppy starts with
    // the previous puppy's sampling and transponder dates.
    auto *wurf = static_cast<TWurfForm *>(WurfForm);
    edGoCard->setDate(wurf->dtGoCard);
    edTranspond->setDate(wurf->dtTranspond);
    edKaufdatum->setDate(QDate());
    chbGoCard->setChecked(true);
    chkAmmenwelpe->setChecked(false);
    // Unchecking both boxes with bAngabe true would make SampleClick check the other one.
    bAngabe = false;
    chbAnalysiert->setChecked(false);
    chbArchivieren->setChecked(false);
    bAngabe = true;
    rbgRADNA->setItemIndex(0);
    iETAdr = iMETAdr = 0;
    // "0" marks a dog not yet stored; LoeschenBtnClick then does nothing and Speichern takes a new
    // key.
    sLfdNr = "0";
}

void TWelpeBearbForm::WelpeLaden()
{
    ui::setScreenCursor(ui::Cursor::HourGlass);
    sLfdNr = QString::number(iHundID);
    // With iHundID 0 nothing is loaded and the fields keep their contents.
    if (sLfdNr != "0") {
        SearchDogByRec(sLfdNr);
        const db::Query *q1 = DataModule1->q1;
        Hund_Chip->setText(q1->FieldByName("chip").AsString());
        Hund_WurfTag->setDate(q1->FieldByName("wtag").AsDateTime());
        Hund_Name->setText(sql::columnText(q1->FieldByName("rnam")));
        const QString sex = sql::columnText(q1->FieldByName("sex"));
        // R or M give Rüde, H or F give Hündin, anything else the empty entry; Speichern writes
        // back only R or H.
        Hund_Sex->setCurrentIndex(sex == "R" || sex == "M" ? 1 : sex == "H" || sex == "F" ? 2 : 0);
        iWurfNr = q1->FieldByName("wuid").AsInteger();
        sLfdNr = q1->FieldByName("lfnr").IsNull() ? QString("0") : q1->FieldByName("lfnr").AsString();
        Hund_Rasse->setCode(sql::columnText(q1->FieldByName("rass")));
        Hund_Haar->setCode(sql::columnText(q1->FieldByName("haar")));
        edFarbe->setText(sql::columnText(q1->FieldByName("farb")));
        const auto ja = [q1](const char *column) { return sql::columnText(q1->FieldByName(column)) == "J"; };
        chbGoCard->setChecked(ja("card"));
        chkAmmenwelpe->setChecked(ja("ammenwelpe"));
        chbAnalysiert->setChecked(ja("ausw"));
        chbArchivieren->setChecked(ja("arch"));
        edGoCard->setDate(q1->FieldByName("entn").AsDateTime());
        edTranspond->setDate(q1->FieldByName("trkz").AsDateTime());
        // A will of 'J' selects Züchter; any other value, empty included, selects Eigentümer.
        rbgRADNA->setItemIndex(ja("will") ? 0 : 1);
        iETAdr = q1->FieldByName("etnr").AsInteger();
        iMETAdr = q1->FieldByName("METNR").AsInteger();
        // Every q1 field is read before this loop, because SetKaufdatum reopens q1.
        for (int r = 0; r < 2; ++r) {
            const int nr = adrNr(r);
            if (nr != 0)
                AdresseLaden(nr, r);
            else
                AdressNewBtnClick(r);
        }
        // The purchase date is looked up for the owner only, by owner address and dog number.
        if (iETAdr != 0)
            SetKaufdatum(iETAdr, sLfdNr.toInt());
    }
    ui::setScreenCursor(ui::Cursor::Default);
}

void TWelpeBearbForm::SetKaufdatum(int iAdrNr, int iHund)
{
    edKaufdatum->setDate(QDate());
    // A missing address or dog leaves the date empty, as does a missing ET row below.
    if (iAdrNr <= 0 || iHund <= 0)
        return;
    db::Query *q1 = DataModule1->q1;
    OpenOn(q1,
           {"select * from ET where ", "(adnr = " + sql::number(iAdrNr) + ") and (hund = " + sql::number(iHund) + ")"});
    if (!q1->Eof())
        edKaufdatum->setDate(q1->FieldByName("KAUF").AsDateTime());
}

void TWelpeBearbForm::AdresseLaden(int iAdrNr, int iRolle)
{
    if (iAdrNr <= 0)
        return;
    if (!AddressForm->AdresseInTab(iAdrNr, tab[iRolle])) {
        // Never another person under this number: the tab is emptied, the number stays
        // and nothing is written for it until the user types a name.
        AdressNewBtnClick(iRolle);
        // Set after AdressNewBtnClick, which zeroes the number.
        adrNr(iRolle) = iAdrNr;
        // An empty remembered name makes EigentuemerVorhanden treat any typed surname as a change.
        remembered(iRolle).clear();
        bOffen[iRolle] = true;
        return;
    }
    adrNr(iRolle) = iAdrNr;
    // EigentuemerVorhanden compares this with the surname at save time to tell whether the tab
    // still shows the same person.
    remembered(iRolle) = tab[iRolle].nnam->text();
    bOffen[iRolle] = false;
}

void TWelpeBearbForm::AdressNewBtnClick(int iRolle)
{
    const EtTab &t = tab[iRolle];
    for (QLineEdit *e : {t.miNr, t.vnam, t.nnam, t.str, t.hnr, t.plz, t.ort})
        e->clear();
    t.land->setCode("D");
    // A zero number makes the next save create a new address when a surname is typed.
    adrNr(iRolle) = 0;
    bOffen[iRolle] = false;
    if (iRolle == 0)
        edKaufdatum->setDate(QDate());
}

void TWelpeBearbForm::SearchZuechterNameBtnClick(int iRolle)
{
    EtTab &t = tab[iRolle];
    // The selection dialog starts from the trimmed surname of this tab.
    Formadrselmtg->edNnam->setText(t.nnam->text().trimmed());
    if (Formadrselmtg->ShowModal() != ui::mrYes)
        return;
    const db::Query *q1 = DataModule1->q1;
    // The fields are taken from the current row of DataModule1->q1; a null surname there changes
    // nothing.
    if (q1->FieldByName("nnam").IsNull())
        return;
    t.nnam->setText(sql::columnText(q1->FieldByName("nnam")));
    t.vnam->setText(sql::columnText(q1->FieldByName("vnam")));
    t.str->setText(sql::columnText(q1->FieldByName("str")));
    t.plz->setText(sql::columnText(q1->FieldByName("plz")));
    t.ort->setText(sql::columnText(q1->FieldByName("ort")));
    t.hnr->setText(sql::columnText(q1->FieldByName("hnr")));
    const db::Field lkz = q1->FieldByName("lkz");
    t.land->setCode(lkz.IsNull() ? QString("D") : sql::columnText(lkz));
    const db::Field mgnr = q1->FieldByName("mgnr");
    t.miNr->setText(mgnr.IsNull() ? QString() : QString::number(mgnr.AsInteger()));
    // The remembered surname is not updated, so a different picked surname takes the changed-name
    // branch of EigentuemerVorhanden on an existing dog.
    adrNr(iRolle) = q1->FieldByName("adnr").AsInteger();
    bOffen[iRolle] = false;
}

void TWelpeBearbForm::btnZuechterClick(int iRolle)
{
    DataModule1->SearchWurfByRec(sql::number(iWurfNr));
    const db::Query *q1 = DataModule1->q1;
    // A missing litter changes nothing.
    if (q1->Eof())
        return;
    int iAdr = 0;
    // Without a breeder number in the litter, the address comes from GetUserDefault(9, ...).
    if (q1->FieldByName("ZUNR").IsNull()) {
        int iAnz = 0;
        DataModule1->GetUserDefault(9, iAdr, iAnz);
    } else {
        iAdr = q1->FieldByName("ZUNR").AsInteger();
    }
    adrNr(iRolle) = iAdr;
    // A zero address empties the tab instead of loading it.
    if (iAdr != 0)
        AdresseLaden(iAdr, iRolle);
    else
        AdressNewBtnClick(iRolle);
}

void TWelpeBearbForm::SampleClick(QCheckBox *clicked)
{
    // Checking Analysiert unchecks Archivieren; unchecking it checks Archivieren, and the same
    // holds the other way round.
    if (bAngabe)
        (clicked == chbAnalysiert ? chbArchivieren : chbAnalysiert)->setChecked(!clicked->isChecked());
}

// Esc does not close the editor: it has no cancel button.
void TWelpeBearbForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    ui::Form::keyPressEvent(event);
}

bool TWelpeBearbForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only key-up events are handled; every event still reaches the base filter below.
    if (ui::isKeyUp(watched, event)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        ui::guard([&] {
            for (int r = 0; r < 2; ++r) {
                if (watched != tab[r].nnam)
                    continue;
                tab[r].suchen->setEnabled(true);
                tab[r].neu->setEnabled(true);
                // Enter in a surname field opens the address selection for that tab.
                if (ui::isEnter(key) && tab[r].suchen->isEnabled())
                    SearchZuechterNameBtnClick(r);
            }
            // Text longer than 75 characters, for example after pasting, is cut back on the next
            // key-up other than Enter.
            if (watched == edFarbe && !ui::isEnter(key) && edFarbe->text().length() > 75)
                edFarbe->setText(edFarbe->text().left(75));
        });
    }
    return ui::Form::eventFilter(watched, event);
}

bool TWelpeBearbForm::SearchParent(const QString &sRecNr)
{
    db::Query *q3 = DataModule1->q3;
    OpenOn(q3, {"select lfnr, name, rnam, zbnr, abkz, tato, rass, stat, haar from HUND  where lfnr = " + sRecNr});
    // True when a dog with that number exists; its row stays in q3.
    return !q3->Eof();
}

void TWelpeBearbForm::SearchDogByRec(const QString &sNr)
{
    // Only dogs with a litter (wuid > 0) are found; WelpeLaden reads the litter day and wuid from
    // the same row.
    OpenOn(DataModule1->q1,
           {"select  h.lfnr, h.name, h.rnam, h.zbnr, h.tato, h.sex, h.abkz, h.haar, h.farb,"
            " h.znam, h.dreh, h.zunr, h.etnr, h.METNR, h.kkl, h.rass, h.chip, h.stat,"
            " h.ausf, h.glch, h.trkz, h.card, h.ausw, h.arch, h.entn, h.nles, h.will,"
            " w.wuid, w.papa, w.mama, w.wtag, w.rech, w.idbe, w.tarz, h.ammenwelpe"
            " from HUND h, WURF w where (w.wuid > 0) and (h.wuid = w.wuid)"
            " and (h.lfnr = " + sNr + ")"});
}

// The main window's dog list is refreshed by its own search fields, never by the
// fields of this editor or of the dog selection.
void TWelpeBearbForm::SearchHund(bool bLeer)
{
    HundeBearbForm->SearchHund(bLeer);
}

// ---- Save, unsaved changes, delete ----

void TWelpeBearbForm::SaveBtnClick()
{
    // bNeuErfassen false means the dog is already stored and is updated.
    if (!Speichern(!bNeuErfassen))
        return;
    db::storeNow();
    JvStatusBar1->Panels(0)->setText("Datensatz ist gespeichert");
    // Close runs FormClose, where bSaved makes AenderungenSpeichern return true without asking.
    Close();
}

void TWelpeBearbForm::AbbrErfBtnClick()
{
    // Stays open when the offered save is refused.
    if (AenderungenSpeichern())
        Close();
}

// A refused save keeps the editor open with the entries.
void TWelpeBearbForm::FormClose(ui::CloseAction &action)
{
    if (!AenderungenSpeichern())
        action = ui::CloseAction::caNone;
}

// False when the changes were to be saved and the save was refused.
bool TWelpeBearbForm::AenderungenSpeichern()
{
    // After a save or a delete there is nothing left to ask about.
    if (bSaved)
        return true;
    TMaskBuffer jetzt;
    FillMaskBuffer(this, "", jetzt);
    // Answering No discards the changes and returns true.
    if (!SameMaskBuffer(mOrgBuff, jetzt)
        && ui::ApplicationMessageBox("Änderungen speichern ?", "Eingabemaske wurde geändert !",
                                     ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
        return Speichern(!bNeuErfassen);
    return true;
}

void TWelpeBearbForm::Pruefen()
{
    // Each check only warns and moves the focus; Pruefen returns nothing, so Speichern continues
    // after it.
    const auto warn = [](const QString &text, QWidget *focus) {
        ui::ApplicationMessageBox(text, "Achtung !", ui::MB_OK | ui::MB_ICONWARNING);
        focus->setFocus();
    };
    // Exactly one sample choice is expected with a Go-Card and none without it: both checked gives
    // proben 2 and the warning.
    const int proben = int(chbAnalysiert->isChecked()) + int(chbArchivieren->isChecked());
    const QString probe = "Probe soll entweder sofort analysiert oder archiviert werden ";
    if (Hund_Name->text().trimmed().isEmpty())
        warn("Der Hundename fehlt ", Hund_Name);
    if (Hund_Sex->currentIndex() == 0)
        warn("Das Geschlecht fehlt ", Hund_Sex);
    if (chbGoCard->isChecked() && proben == 0)
        warn(probe, chbGoCard);
    if (chbGoCard->isChecked() && proben == 2)
        warn(probe, chbGoCard);
    if (!chbGoCard->isChecked() && proben > 0)
        warn("Go-Card fehlt ", chbGoCard);
    const QString chip = sql::trimmedText(Hund_Chip->text());
    // A stored dog is left out of its own chip count through iHundID.
    if (!chip.isEmpty()) {
        db::Query *q2 = DataModule1->q2;
        OpenOn(q2, {"select count(*) anz from hund",
                    !bNeuErfassen ? "where lfnr <> " + sql::number(iHundID) + " and chip = '" + chip + "'"
                                  : "where chip = '" + chip + "'"});
        if (!q2->Eof() && q2->FieldByName("anz").AsInteger() > 0)
            warn("Die Chip-Nummer ist bereits vergeben ", Hund_Chip);
    }
}

bool TWelpeBearbForm::Speichern(bool bExisting)
{
    if (!EingabenGueltig(this))
        return false;
    // The full name is checked with the inputs: a refused save warns of nothing and
    // leaves the litter's remembered dates alone.
    db::Query *q2 = DataModule1->q2;
    // Without a litter row the kennel name is empty, and the full name keeps a leading or trailing
    // space.
    OpenOn(q2, {"select znam, dreh from WURF where wuid = " + sql::number(iWurfNr)});
    const QString znam = q2->Eof() ? QString() : q2->FieldByName("znam").AsString();
    const QString dreh = q2->Eof() ? QString() : q2->FieldByName("dreh").AsString();
    // znam "vom Hof", call name "Asta": dreh 'J' gives "vom Hof Asta", otherwise "Asta vom Hof".
    const QString name = dreh == "J" ? znam + " " + Hund_Name->text() : Hund_Name->text() + " " + znam;
    if (!NameFits(name))
        return false;
    Pruefen();
    auto *wurf = static_cast<TWurfForm *>(WurfForm);
    // NeuerWelpe offers these dates for the next new puppy.
    wurf->dtGoCard = edGoCard->date();
    wurf->dtTranspond = edTranspond->date();
    int iLfnr = sLfdNr.toInt();
    // A new dog takes its key before the owners are written, so their ET rows can point to it.
    if (!bExisting) {
        iLfnr = GetNextKey(kindHund);
        for (int r = 0; r < 2; ++r)
            EigentuemerNeu(r, iLfnr);
    }
    const int sex = Hund_Sex->currentIndex();
    const QString sSex = sex == 1 ? "R" : sex == 2 ? "H" : "";
    const QString rasse = sql::text(Hund_Rasse->code());
    const QString haar = sql::text(Hund_Haar->code());
    const QString will = rbgRADNA->ItemIndex() == 0 ? "J" : "";
    // Unlike the sample flags, an unchecked box is stored as 'N', not as empty.
    const QString amme = chkAmmenwelpe->isChecked() ? "J" : "N";
    const QString chip = sql::text(Hund_Chip->text());
    if (bExisting) {
        for (int r = 0; r < 2; ++r)
            EigentuemerVorhanden(r);
        // Stud-book and tattoo number, AKZ, survey class and the other columns the
        // editor does not show keep their stored values.
        sql::updateExisting(q2, {"update HUND  set rnam = '" + sql::text(Hund_Name->text()) + "' ,name = '"
                                 + sql::text(name) + "' ,SEX  = '" + sSex + "' ,CHIP = '" + chip + "' ,RASS = '" + rasse
                                 + "' ,HAAR = '" + haar + "' ,FARB = '" + sql::text(edFarbe->text()) + "'"
                                 + (iZuchtAdr > 0 ? " ,ZUNR = " + sql::number(iZuchtAdr) : QString())
                                 + " ,ETNR = " + sql::number(iETAdr) + " ,METNR = " + sql::number(iMETAdr)
                                 + " ,trkz = " + sql::date(edTranspond) + " ,card = '" + jaOderLeer(chbGoCard)
                                 + "' ,ausw = '" + jaOderLeer(chbAnalysiert) + "' ,arch = '"
                                 + jaOderLeer(chbArchivieren) + "' ,entn = " + sql::date(edGoCard) + " ,will = '" + will
                                 + "',ammenwelpe = '" + amme + "' where lfnr = " + sLfdNr});
    } else {
        // A new dog is written with STAT 2 and empty ZBNR, TATO, KKL, ABKZ, nles, ausf and glch.
        sql::write(q2, {"insert into HUND(LFNR,ZBNR,NAME,RNAM,SEX,TATO,CHIP,RASS,KKL,ABKZ,ZUNR,ETNR,"
                        "STAT,HAAR,FARB,wuid,nles,ausf,glch,trkz,card,ausw,arch,entn,will,METNR,ammenwelpe) values ("
                        + sql::number(iLfnr) + ",'','" + sql::text(name) + "','" + sql::text(Hund_Name->text()) + "','"
                        + sSex + "','','" + chip + "','" + rasse + "','',''" + ", " + sql::number(iZuchtAdr) + ", "
                        + sql::number(iETAdr) + ", 2,'" + haar + "','" + sql::text(edFarbe->text()) + "',"
                        + sql::number(iWurfNr) + ",'','',''," + sql::date(edTranspond) + ",'" + jaOderLeer(chbGoCard)
                        + "','" + jaOderLeer(chbAnalysiert) + "','" + jaOderLeer(chbArchivieren) + "',"
                        + sql::date(edGoCard) + ",'" + will + "', " + sql::number(iMETAdr) + ",'" + amme + "')"});
    }
    // bNeuErfassen false and iHundID set make any further save an update of this row.
    bSaved = true;
    bNeuErfassen = false;
    iHundID = iLfnr;
    return true;
}

// The full name, kennel name and call name, must fit the dog's name column.
bool TWelpeBearbForm::NameFits(const QString &name)
{
    const int width = db::Columns::Of("HUND.NAME").width;
    // A width of 0 or less accepts any name; with width 30, a 31-character name is refused.
    if (width <= 0 || name.size() <= width)
        return true;
    ui::ApplicationMessageBox("Der Hundename \"" + name
                                  + "\" (Rufname mit Zwingername) ist zu lang: er darf "
                                    "höchstens "
                                  + sql::number(width) + " Zeichen haben. Bitte kürzen Sie den Rufnamen.",
                              "Achtung !", ui::MB_OK | ui::MB_ICONWARNING);
    Hund_Name->setFocus();
    return false;
}

void TWelpeBearbForm::EigentuemerNeu(int iRolle, int iLfnr)
{
    // A role without a surname is skipped: no address and no ET row.
    if (tab[iRolle].nnam->text().trimmed().isEmpty())
        return;
    // No number yet creates an address; an existing number updates it.
    if (adrNr(iRolle) == 0)
        adrNr(iRolle) = AdresseAnlegen(iRolle);
    else
        AdresseAendern(iRolle);
    ETSchreiben(iRolle, iLfnr);
}

void TWelpeBearbForm::EigentuemerVorhanden(int iRolle)
{
    const QString nnam = tab[iRolle].nnam->text();
    const bool leer = nnam.trimmed().isEmpty();
    if (bOffen[iRolle] && leer)
        return;   // an address that could not be shown is neither written nor detached
    // A new person or a changed surname: an empty surname detaches the address, otherwise it is
    // updated or created and linked.
    if (adrNr(iRolle) <= 0 || remembered(iRolle) != nnam) {
        if (leer) {
            adrNr(iRolle) = 0;
            return;
        }
        if (adrNr(iRolle) != 0)
            AdresseAendern(iRolle);
        else
            adrNr(iRolle) = AdresseAnlegen(iRolle);
        ETSchreiben(iRolle, sLfdNr.toInt());
        return;
    }
    // Same person as loaded: the address is updated and this role's ET row is updated, or written
    // when missing.
    AdresseAendern(iRolle);
    db::Query *q2 = DataModule1->q2;
    OpenOn(q2, {"select * from ET where ", "(adnr = " + sql::number(adrNr(iRolle)) + ") and (hund = " + sLfdNr
                                               + ") and (typ = " + sql::number(iRolle) + ")"});
    if (q2->Eof())
        ETSchreiben(iRolle, sLfdNr.toInt());
    else
        ETAendern(iRolle);
}

// Member numbers reach statements as numbers, whatever was pasted into the field.
QString TWelpeBearbForm::Mitglied(int iRolle) const
{
    return sql::numberOf(tab[iRolle].miNr);
}

QString TWelpeBearbForm::Kauf(int iRolle) const
{
    // The co-owner's ET row always gets NULL as purchase date.
    return iRolle == 0 ? sql::date(edKaufdatum) : QString("NULL");
}

int TWelpeBearbForm::AdresseAnlegen(int iRolle)
{
    const EtTab &t = tab[iRolle];
    // Returns 0 and writes nothing for an empty surname.
    if (t.nnam->text().trimmed().isEmpty())
        return 0;
    const int adnr = GetNextKey(kindAdr);
    sql::write(DataModule1->q1,
               {"insert into adr (adnr,typ,mgnr,annr,titl,inst,nnam,vnam,lkz,plz,ortkz,ort,str,hnr,memo,post,bzrk,stat)"
                " values ("
                + sql::number(adnr) + ",2," + Mitglied(iRolle) + ", 0, '', '','" + sql::trimmedText(t.nnam->text())
                + "','" + sql::trimmedText(t.vnam->text()) + "'," + sql::land(t.land) + ",'"
                + sql::trimmedText(t.plz->text()) + "', '','" + sql::trimmedText(t.ort->text()) + "','"
                + sql::trimmedText(t.str->text()) + "','" + sql::trimmedText(t.hnr->text()) + "', '', '', '', 2)"});
    // The address now exists, so EigentuemerVorhanden writes it.
    bOffen[iRolle] = false;
    return adnr;
}

void TWelpeBearbForm::AdresseAendern(int iRolle)
{
    const EtTab &t = tab[iRolle];
    // An empty surname detaches the address instead of writing it.
    if (t.nnam->text().trimmed().isEmpty()) {
        adrNr(iRolle) = 0;
        return;
    }
    sql::updateExisting(DataModule1->q1,
                        {"update ADR  set nnam = '" + sql::trimmedText(t.nnam->text()) + "' ,vnam = '"
                         + sql::trimmedText(t.vnam->text()) + "' ,lkz = " + sql::land(t.land) + " ,plz = '"
                         + sql::trimmedText(t.plz->text()) + "' ,ort = '" + sql::trimmedText(t.ort->text())
                         + "' ,str = '" + sql::trimmedText(t.str->text()) + "' ,hnr = '"
                         + sql::trimmedText(t.hnr->text()) + "' ,mgnr = " + Mitglied(iRolle)
                         + " where adnr = " + sql::number(adrNr(iRolle))});
}

void TWelpeBearbForm::ETSchreiben(int iRolle, int iHund)
{
    if (tab[iRolle].nnam->text().trimmed().isEmpty())
        return;
    db::Query *q2 = DataModule1->q2;
    const int adnr = adrNr(iRolle);
    // Matches by address and dog but not by role; a found row is updated including its typ,
    // otherwise a row is inserted.
    OpenOn(q2, {QString("select * from ET where adnr = %1 and hund = %2").arg(adnr).arg(iHund)});
    const QString s = !q2->Eof()
        ? QString("update ET set mgnr = %1, kauf = %2, typ = %3 where adnr = %4 and hund = %5")
              .arg(Mitglied(iRolle), Kauf(iRolle), sql::number(iRolle), sql::number(adnr), sql::number(iHund))
        : "insert into ET (adnr,hund,mgnr,kauf,verk,typ) values (" + sql::number(adnr) + "," + sql::number(iHund) + ","
              + Mitglied(iRolle) + "," + Kauf(iRolle) + ",''," + sql::number(iRolle) + ")";
    sql::write(q2, {s});
}

void TWelpeBearbForm::ETAendern(int iRolle)
{
    if (tab[iRolle].nnam->text().trimmed().isEmpty())
        return;
    // Unlike ETSchreiben, the row must also match the role, and verk is reset to empty.
    sql::write(DataModule1->q2, {"update ET set mgnr = " + Mitglied(iRolle) + ",kauf = " + Kauf(iRolle)
                                 + ",verk = '' where adnr = " + sql::number(adrNr(iRolle)) + " and hund = " + sLfdNr
                                 + " and typ = " + sql::number(iRolle)});
}

// A refused or declined delete leaves the editor open with its entries.
void TWelpeBearbForm::LoeschenBtnClick()
{
    // A dog that was never stored cannot be deleted.
    if (sLfdNr.isEmpty() || sLfdNr == "0")
        return;
    db::Query *q1 = DataModule1->q1;
    // A dog entered as father or mother of any litter cannot be deleted.
    OpenOn(q1, {"select * from WURF where  ((papa = " + sLfdNr + ") or (mama = " + sLfdNr + "))"});
    if (!q1->Eof()) {
        // The litter found identifies the other dog: its number is shown.
        const bool vater = !q1->FieldByName("papa").IsNull() && sql::columnText(q1->FieldByName("papa")) == sLfdNr;
        ui::ApplicationMessageBox(QString("Hund fungiert als %1 zu dem vorhandenen Hund \"%2\"")
                                      .arg(vater ? "Vater" : "Mutter", sql::columnText(q1->FieldByName("wuid"))),
                                  "Achtung - löschen nicht möglich!!", ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (ui::MessageDlg("Achtung - Soll der Hund wirklich gelöscht werden ?", ui::DlgKind::Warning,
                       ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    DataModule1->DeleteHund(true, sLfdNr);
    // With iHundID 0 and bSaved true, Close neither asks about changes nor leaves the deleted dog
    // to reload.
    iHundID = 0;
    bSaved = true;
    // The main window's dog list is searched again so the deleted dog disappears from it.
    SearchHund(false);
    Close();
}
