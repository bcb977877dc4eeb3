#include "Main.h"

#include "Address.h"
#include "Bestellung.h"
#include "Hundbearb.h"
#include "Modul.h"
#include "QZUtils.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include "Action.h"
#include "Clock.h"
#include "Focus.h"
#include "Folders.h"
#include "Guard.h"
#include "Keys.h"
#include "Registry.h"
#include "ScrollPage.h"
#include "Shell.h"
#include "TextCodec.h"
#include "Widgets.h"
#include "Columns.h"
#include "Input.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TMainForm *MainForm = nullptr;

using ui::named;

namespace {
constexpr int CSIDL_PERSONAL = 0x05;
constexpr int CSIDL_COMMON_DOCUMENTS = 0x2E;
// The club's page (the version check's and the "Hilfe" menu's) unless the settings name another.
constexpr const char *cDefaultWebPage = "https://www.qzmox-club.example/site/index.php?id=1324";
const QColor cMoneyGreen(192, 220, 192);
const QString cUpkeepText = "Die Datenbank wird aktualisiert …";

QString withSlash(const QString &path)
{
    return path.endsWith('/') ? path : path + '/';
}

// An active module button is flat with the highlight colour; an inactive one raised with the button face.
void setButtonLook(QPushButton *button, bool active)
{
    button->setFlat(active);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, active ? button->palette().color(QPalette::Highlight)
                                              : QApplication::palette().color(QPalette::Button));
    button->setPalette(palette);
    button->setAutoFillBackground(active);
}

QLineEdit *searchEdit(QWidget *parent, const char *name, int maxLength, const QString &hint = {})
{
    auto *edit = ui::edit(parent, name, maxLength);
    edit->setToolTip(hint);
    return edit;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = named<QPushButton>(parent, name);
    button->setText(caption);
    return button;
}

QToolButton *clearButton(QWidget *parent, const char *name)
{
    auto *button = named<QToolButton>(parent, name);
    button->setText("X");
    button->setToolTip("löschen");
    return button;
}

// A page's column of buttons: the first ones at the top, the last at the bottom.
QVBoxLayout *buttonColumn(std::initializer_list<QPushButton *> top, QPushButton *bottom)
{
    auto *column = new QVBoxLayout;
    for (QPushButton *b : top)
        column->addWidget(b);
    column->addStretch(1);
    column->addWidget(bottom);
    return column;
}

bool gespeichert(TModulForm *modul)
{
    return !modul || modul->obGespeichert();
}
} // namespace

TMainForm::TMainForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("MainForm");
    setWindowTitle("QZ - MOX");
    setMinimumSize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenus();
    layout->setMenuBar(MainMenu1);

    ClientArea = named<QWidget>(this, "ClientArea");
    auto *client = new QHBoxLayout(ClientArea);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    buildButtonColumn(ClientArea);
    client->addWidget(JvPanel1);
    auto *content = new QGridLayout;
    PicPanel = named<QLabel>(ClientArea, "PicPanel");
    PicPanel->setText("QZ - MOX");
    PicPanel->setAlignment(Qt::AlignCenter);
    PicPanel->setStyleSheet("font-size: 48pt; font-weight: bold; color: #2e5e2e;");
    content->addWidget(PicPanel, 0, 0);
    content->addWidget(buildDogPage(), 0, 0);
    content->addWidget(buildAddressPage(), 0, 0);
    // The modules open over the pages, in the same place: what lies beneath takes no keys.
    ui::stackInPlace(HundePage);
    ui::stackInPlace(AdressPage);
    client->addLayout(content, 1);
    layout->addWidget(ClientArea, 1);
    ClientArea->installEventFilter(this);   // the modules follow its size

    StatBarMain = named<ui::PanelStatusBar>(this, "StatBarMain");
    StatBarMain->addPanel(0)->setAlignment(Qt::AlignCenter);
    layout->addWidget(StatBarMain);

    NewVersionDlg = new ui::TipDialog(this);
    NewVersionDlg->setObjectName("NewVersionDlg");
    NewVersionDlg->setTitle("Tipps und Tricks");
    NewVersionDlg->setHeader("Neue QZ-MOX Version verfügbar!");
    NewVersionDlg->setCheckBoxText("&Tipps beim Programmstart zeigen ");
    NewVersionDlg->nextButton->setText("&Nächster Tip");
    NewVersionDlg->setCloseText("&OK");
    UrlGrabber = new sys::HttpGrabber(this);
    UrlGrabber->setObjectName("UrlGrabber");
    connect(UrlGrabber, &sys::HttpGrabber::DoneFile, this, [this](const QString &f, int size, const QString &url) {
        ui::guard([&] { UrlGrabberDoneFile(f, size, url); });
    });
    FormCreate();
}

void TMainForm::onClick(QAbstractButton *button, void (TMainForm::*handler)())
{
    ui::connectGuarded(button, &QAbstractButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
}

void TMainForm::buildMenus()
{
    MainMenu1 = named<QMenuBar>(this, "MainMenu1");
    const auto item = [this](QMenu *menu, const QString &caption, const char *name, auto handler) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        ui::connectGuarded(action, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
        return action;
    };
    const auto document = [this](QMenu *menu, const QString &caption, const char *name, const QString &file) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, file] { ShellDocument(file); });
    };

    QMenu *datei = MainMenu1->addMenu("Datei   ");
    datei->setObjectName("Datei1");
    item(datei, "Exit", "M2Exit", &TMainForm::M2ExitClick);

    Suchennach1 = MainMenu1->addMenu("Suchen nach   ");
    Suchennach1->setObjectName("Suchennach1");
    Suchennach1->addAction("Adresse")->setObjectName("Adresse1");
    Suchennach1->addAction("Hund")->setObjectName("Hund1");

    QMenu *grund = MainMenu1->addMenu("Grundeinstellungen");
    grund->setObjectName("Grundeinstellungen1");
    item(grund, "ID-Beauftragte", "IDBeauftragte1", &TMainForm::IDBeauftragte1Click);
    item(grund, "Züchter", "Zchter1", &TMainForm::Zchter1Click);

    QMenu *hilfe = MainMenu1->addMenu("Hilfe");
    hilfe->setObjectName("Hilfe1");
    QMenu *vordrucke = hilfe->addMenu("Vordrucke");
    vordrucke->setObjectName("Vordrucke1");
    document(vordrucke, "DNA-Befundbogen", "DNABefundbogen1", "Formulare/DNA-Befundbogen.pdf");
    document(vordrucke, "Vereinbarung", "Vereinbarung1", "Formulare/Vereinbarung.pdf");
    document(vordrucke, "Wurfmeldeschein", "Wurfmeldeschein1", "Formulare/Wurfmeldeschein.pdf");
    document(vordrucke, "Kontrollbogen-Wurf", "KontrollbogenWurf1", "Formulare/Kontrollbogen-Wurf.pdf");
    document(vordrucke, "Kontrollbogen-Einzelhund", "KontrollbogenEinzelhund1",
             "Formulare/Kontrollbogen-Einzelhund.pdf");
    document(vordrucke, "Einzelhund Nachchippen", "EinzelhundNachchippen1", "Formulare/Einzelhund-Nachchippen.pdf");
    document(vordrucke, "Ammenaufzuchtbestätigung", "Ammenaufzuchtbesttigung",
             "Formulare/form_zba_192_Ammenaufzuchtbestätigung.pdf");
    document(hilfe, "Anleitung", "Anleitung1", "MOX-Programmbeschreibung.pdf");
    document(hilfe, "QZ-MOX", "QZMOX1", "Hinweisschreiben.pdf");
    QMenu *gross = hilfe->addMenu("Würfe > 11 Welpen");
    gross->setObjectName("Wrfe11Welpen1");
    document(gross, "Wurfmeldeschein Seite2", "Meldeschein12", "Formulare/Wurfmeldeschein-Seite2-leer.doc");
    document(gross, "Kontrollbogen", "Kontrollbogen12", "Formulare/Kontrollbogen-Wurf-leer.doc");
    QAction *online = hilfe->addAction("QZ-MOX Online");
    online->setObjectName("QZMOXOnline1");
    connect(online, &QAction::triggered, this, [this] { sys::ShellOpen(ClubWebPage()); });
}

void TMainForm::buildButtonColumn(QWidget *parent)
{
    JvPanel1 = named<QWidget>(parent, "JvPanel1");
    JvPanel1->setFixedWidth(145);
    JvPanel1->setAutoFillBackground(true);
    QPalette palette = JvPanel1->palette();
    palette.setColor(QPalette::Window, cMoneyGreen);
    JvPanel1->setPalette(palette);
    auto *column = new QVBoxLayout(JvPanel1);
    const auto button = [&](const char *name, const QString &caption, void (TMainForm::*handler)()) {
        QPushButton *b = pushButton(JvPanel1, name, caption);
        b->setMinimumHeight(48);
        column->addWidget(b);
        onClick(b, handler);
        return b;
    };
    BtnWurf = button("BtnWurf", "ID - Wurf", &TMainForm::BtnWurfClick);
    BtnEinzelhund = button("BtnEinzelhund", "ID - Einzelhund", &TMainForm::BtnEinzelhundClick);
    btnBestellung = button("btnBestellung", "Bestellung", &TMainForm::btnBestellungClick);
    HundeBtn = button("HundeBtn", "Hunde", &TMainForm::HundeBtnClick);
    AdressBtn = button("AdressBtn", "Adressen", &TMainForm::AdressBtnClick);
    column->addStretch(1);
    PrgmEndeBtn = button("PrgmEndeBtn", "Ende", &TMainForm::PrgmEndeBtnClick);
}

QWidget *TMainForm::buildDogPage()
{
    HundePage = ui::pageControl(ClientArea, "HundePage");
    TabSheet1 = named<QWidget>(HundePage, "TabSheet1");
    HundePage->addTab(TabSheet1, "Hunde");
    // The criteria and the list scroll when the page is small; the buttons stay in view.
    auto *page = new QHBoxLayout(TabSheet1);
    auto *left = ui::scrolledColumn(page);
    SuchkriterienGB = named<QGroupBox>(TabSheet1, "SuchkriterienGB");
    SuchkriterienGB->setTitle("Suchkriterien");
    auto *fields = new QGridLayout(SuchkriterienGB);
    fields->addWidget(new QLabel("(Gross-/Kleinschreibung beachten)", SuchkriterienGB), 0, 0, 1, 4);
    HundName = searchEdit(SuchkriterienGB, "HundName", 57);
    ZBNR = searchEdit(SuchkriterienGB, "ZBNR", 20);
    TaetowNr = searchEdit(SuchkriterienGB, "TaetowNr", 8);
    Zuechter = searchEdit(SuchkriterienGB, "Zuechter", 40);
    IDNr = searchEdit(SuchkriterienGB, "IDNr", 15);
    WTag = searchEdit(SuchkriterienGB, "WTag", 20);
    const struct { const char *label; QLineEdit *edit; } rows[] = {
        {"Hundename", HundName}, {"QB-Nummer", ZBNR}, {"Tätowier-Nr.", TaetowNr},
        {"Züchter (Nachname)", Zuechter}, {"ID-Nr", IDNr}, {"Wurftag", WTag}};
    for (int i = 0; i < 6; ++i) {
        fields->addWidget(new QLabel(rows[i].label, SuchkriterienGB), 1 + i / 2, (i % 2) * 2);
        fields->addWidget(rows[i].edit, 1 + i / 2, (i % 2) * 2 + 1);
        rows[i].edit->installEventFilter(this);
    }
    EmptySearchFldsBtn = clearButton(SuchkriterienGB, "EmptySearchFldsBtn");
    fields->addWidget(EmptySearchFldsBtn, 4, 2);
    fields->addWidget(new QLabel("Felder leeren", SuchkriterienGB), 4, 3);
    onClick(EmptySearchFldsBtn, &TMainForm::EmptySearchFldsBtnClick);
    left->addWidget(SuchkriterienGB);

    HundeGrid = named<ui::DbGrid>(TabSheet1, "HundeGrid");
    left->addWidget(HundeGrid, 1);

    SuchenBtn = pushButton(TabSheet1, "SuchenBtn", "Auswahl anzeigen");
    AendernBtn = pushButton(TabSheet1, "AendernBtn", "Bearbeiten");
    NeuErfBtn = pushButton(TabSheet1, "NeuErfBtn", "Neu erfassen");
    btnHunde_End = pushButton(TabSheet1, "btnHunde_End", "Beenden");
    page->addLayout(buttonColumn({SuchenBtn, AendernBtn, NeuErfBtn}, btnHunde_End));
    onClick(SuchenBtn, &TMainForm::SuchenBtnClick);
    onClick(btnHunde_End, &TMainForm::btnHunde_EndClick);
    onClick(AendernBtn, &TMainForm::AendernBtnClick);
    onClick(NeuErfBtn, &TMainForm::NeuErfBtnClick);
    ui::connectGuarded(HundeGrid, &ui::DbGrid::mouseDown, this, [this] { StatBarMain->Panels(0)->clear(); });
    ui::connectGuarded(HundeGrid, &ui::DbGrid::dblClicked, this, [this] { HundeGridDblClick(); });
    ui::connectGuarded(HundeGrid, &ui::DbGrid::keyUp, this, [this](int key) {
        StatBarMain->Panels(0)->clear();
        if (ui::isEnter(key))
            HundeGridDblClick();
    });
    HundePage->hide();
    return HundePage;
}

QWidget *TMainForm::buildAddressPage()
{
    AdressPage = ui::pageControl(ClientArea, "AdressPage");
    AdressenSheet = named<QWidget>(AdressPage, "AdressenSheet");
    AdressPage->addTab(AdressenSheet, "Adressen");
    auto *page = new QHBoxLayout(AdressenSheet);
    auto *left = ui::scrolledColumn(page);
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel("(Gross-/Kleinschreibung beachten)", AdressenSheet), 0, 0, 1, 4);
    const QString patternHint = "z.B.(xx | *xx | xx* | *xx*) ";
    SearchNNEdit = searchEdit(AdressenSheet, "SearchNNEdit", 40, "Platzhalter : *");
    SearchInstEdit = searchEdit(AdressenSheet, "SearchInstEdit", 40, patternHint);
    SearchOrtEdit = searchEdit(AdressenSheet, "SearchOrtEdit", 40, patternHint);
    const struct { const char *label; QLineEdit *edit; } rows[] = {
        {"Nachname", SearchNNEdit}, {"Institut", SearchInstEdit}, {"Ort", SearchOrtEdit}};
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(new QLabel(rows[i].label, AdressenSheet), 1 + i, 0);
        fields->addWidget(rows[i].edit, 1 + i, 1);
        rows[i].edit->installEventFilter(this);
    }
    AdrSFLeerenBtn = clearButton(AdressenSheet, "AdrSFLeerenBtn");
    fields->addWidget(AdrSFLeerenBtn, 3, 2);
    fields->addWidget(new QLabel("Felder leeren", AdressenSheet), 3, 3);
    onClick(AdrSFLeerenBtn, &TMainForm::AdrSFLeerenBtnClick);
    left->addLayout(fields);

    SearchAdrGrid = named<ui::DbGrid>(AdressenSheet, "SearchAdrGrid");
    left->addWidget(SearchAdrGrid, 1);

    AdrSuchenBtn = pushButton(AdressenSheet, "AdrSuchenBtn", "Auswahl anzeigen");
    AdrBearbeitenBtn = pushButton(AdressenSheet, "AdrBearbeitenBtn", "Bearbeiten");
    AdrNeuBtn = pushButton(AdressenSheet, "AdrNeuBtn", "Neu erfassen");
    btnClose = pushButton(AdressenSheet, "btnClose", "Beenden");
    page->addLayout(buttonColumn({AdrSuchenBtn, AdrBearbeitenBtn, AdrNeuBtn}, btnClose));
    onClick(AdrSuchenBtn, &TMainForm::AdrSuchenBtnClick);
    onClick(btnClose, &TMainForm::btnCloseClick);
    onClick(AdrBearbeitenBtn, &TMainForm::AdrBearbeitenBtnClick);
    onClick(AdrNeuBtn, &TMainForm::AdrNeuBtnClick);
    ui::connectGuarded(SearchAdrGrid, &ui::DbGrid::dblClicked, this, [this] { SearchAdrGridDblClick(); });
    AdressPage->hide();
    return AdressPage;
}

QString TMainForm::GetSpecialFolder(int folder)
{
    switch (folder) {
    case CSIDL_COMMON_DOCUMENTS: return sys::commonDocumentsFolder();
    case CSIDL_PERSONAL: return sys::personalFolder();
    default: return {};
    }
}

void TMainForm::FormCreate()
{
    sInitialDir = sys::programFolder();
    QString path = GetSpecialFolder(CSIDL_COMMON_DOCUMENTS);
    if (path.isEmpty()) {
        ui::ShowMessage("Die Windowsfunktion \"GetSpecialFolder(Handle, $2e)\" funktioniert nicht!");
        ui::Application::Terminate();
        return;
    }
    if (!QDir(path).exists()) {
        ui::ShowMessage("Fehler: Pfad '" + path + "' nicht gefunden");
        return;
    }
    path += "/QZ-MOX";
    if (!QDir(path).exists() && !QDir().mkpath(path)) {
        ui::ShowMessage("Verzeichnis " + path + " konnte nicht erstellt werden!");
        ui::Application::Terminate();
        return;
    }
    sDBDir = withSlash(path);
    // The notice keeps its "show again" state in the application storage; it shows
    // only when the version check finds a higher version.
    NewVersionDlg->StorageValue = "SHOW_ON_STARTUP";
    first = true;
    if (sys::InternetConnected()) {
        UrlGrabber->FileName = sys::writableAppFolder() + "output.txt";
        UrlGrabber->Url = ClubWebPage();
        UrlGrabber->Start();
    }
}

void TMainForm::FormShow()
{
    // The window opens large enough for the largest module to show whole, within the
    // screen's free area, centred on it.
    QSize start = minimumSize();
    for (TModulForm *modul : {WurfForm, EinzelhundForm})
        if (modul)
            start = start.expandedTo(size() - ModulArea().size() + modul->contentSize());
    if (const QScreen *screen = this->screen()) {
        const QRect free = screen->availableGeometry();
        resize(start.boundedTo(free.size() - (frameGeometry().size() - size())).expandedTo(minimumSize()));
        move(free.center() - QRect(QPoint(), frameGeometry().size()).center());
    }
    SetAllInactive();
    Suchennach1->menuAction()->setVisible(false);
}

// The grids are bound once the data module exists: it is created after every window.
// Their columns are fitted to what they show.
void TMainForm::BindSearchGrids()
{
    if (HundeGrid->dataSource())
        return;
    HundeGrid->setDataSource(DataModule1->dsq2);
    HundeGrid->setColumns({{"LFNR", "LFNR", false}, {"NAME", "Name"}, {"ZBNR", "QB-Nr"}, {"SEX", "Sex"},
                           {"WTAG", "Wurftag"}, {"Zuechter", "Züchter"}});
    SearchAdrGrid->setDataSource(DataModule1->dsq1);
    QVector<db::ColumnDef> columns = {{"ADNR", "ADNR", false}, {"NNAM", "Name"},  {"VNAM", "Vorname"},
                                      {"LKZ", "LKZ"},          {"PLZ", "PLZ"},    {"ORT", "Ort"},
                                      {"STR", "Strasse"},      {"HNR", "Nr."},    {"INST", "Institut"},
                                      {"STAT", "STAT", false}};
    for (const char *hidden : {"AMT", "BEZ", "BER", "ADNR1", "AMT1"})
        columns.append({hidden, hidden, false});
    SearchAdrGrid->setColumns(columns);
}

void TMainForm::FormActivate()
{
    if (!first)
        return;
    first = false;
    FormResize();   // the modules take their size from now on
    bINI = true;
    sPAGEOben = "0,7";
    sPAGEUnten = "0,7";
    sPAGELinks = "2,0";
    sPAGERechts = "0,7";

    BindSearchGrids();
    const QString file = sDBDir + "QZMOX.FDB";
    DataModule1->dbLocal->Close();
    DataModule1->dbLocal->DatabaseName.clear();
    if (!QFile::exists(file)) {
        ui::ApplicationMessageBox("Die Datenbank - " + file + " wurde nicht gefunden !", "Achtung", ui::MB_OK);
        ui::Application::Terminate();
        return;
    }
    DataModule1->dbLocal->DatabaseName = file;
    if (!OpenDatabase(file))
        return;

    // Each upkeep step is an action of its own, one transaction: one that fails is shown
    // and leaves the file as it was, the others still run.
    {
        const db::SeparateActions steps;
        for (void (TMainForm::*step)() : {&TMainForm::WidenWTNA, &TMainForm::UpdateHaar, &TMainForm::ImportOGUpdate,
                                          &TMainForm::AddMissingColumns, &TMainForm::AddMissingIndexes,
                                          &TMainForm::RefreshIndexStatistics})
            ui::guard([&] { (this->*step)(); });
    }
    // Every field bound to a column takes at most what that column holds in this file,
    // as it stands after the upkeep (ui::bindColumn).
    ui::guard([] { db::Columns::Read(DataModule1->dbLocal); });

    ui::setScreenCursor(ui::Cursor::Default);
    StatBarMain->Panels(0)->clear();
    HundeBearbForm->SearchHund(false);
    SearchAdr();
}

// Connects the database file. A file that another program holds, or that is no
// database the engine can read, ends the program as a missing one does; the file
// stays as it is.
bool TMainForm::OpenDatabase(const QString &file)
{
    try {
        DataModule1->dbLocal->Open();
        return true;
    } catch (const db::OpenError &error) {
        QString text;
        switch (error.reason) {
        case db::OpenError::InUse:
            text = "Die Datenbank - " + file + " wird gerade von einem anderen Programm benutzt."
                   "\nBitte beenden Sie das andere Programm und starten Sie QZ-MOX danach erneut.";
            break;
        case db::OpenError::NotADatabase:
            text = "Die Datei " + file + " ist keine Datenbank, die QZ-MOX öffnen kann "
                   "(leer, beschädigt oder in einem anderen Format).";
            break;
        case db::OpenError::Other:
            text = "Die Datenbank - " + file + " kann nicht geöffnet werden.\n" + error.message();
            break;
        }
        ui::ApplicationMessageBox(text, "Achtung", ui::MB_OK);
        ui::Application::Terminate();
        return false;
    }
}

void TMainForm::WidenWTNA()
{
    db::Query *q1 = DataModule1->q1;
    OpenOn(q1, {"select rdb$character_length from rdb$fields where rdb$field_name = "
               "(select rdb$field_source from rdb$relation_fields where rdb$field_name = 'WTNA')"});
    q1->First();
    if (q1->Eof())
        return;
    const QString length = q1->FieldByName("rdb$character_length").AsString();
    if (!length.isEmpty() && Str2Int(length) < 40) {
        ExecOn(q1, {"alter table WURF alter column WTNA type varchar(40)"});
        DataModule1->tr1->Commit();
    }
}

void TMainForm::UpdateHaar()
{
    db::Query *q1 = DataModule1->q1;
    // One action: the fixed rows replace the old ones as a whole, and a table that refuses
    // them keeps its rows.
    OpenOn(q1, {"select * from HAAR"});
    if (!q1->Eof()) {
        ExecOn(q1, {"delete from HAAR"});
        DataModule1->tr1->Commit();
    }
    for (const char *row : {"insert into HAAR values(1, '','')",
                            "insert into HAAR values(2, 'st','stockhaarig')",
                            "insert into HAAR values(3, 'lsth','langstockhaarig mit Unterwolle')",
                            "insert into HAAR values(4, 'lstho','langstockhaarig ohne Unterwolle')",
                            "insert into HAAR values(5, 'lh','langhaarig')"}) {
        ExecOn(q1, {row});
        DataModule1->tr1->Commit();
    }
}

namespace {

// Cuts the text before the next "|" off the rest, together with one more character.
QString takeField(QString &rest)
{
    const int bar = rest.indexOf('|');
    const QString field = bar < 0 ? QString() : rest.left(bar);
    rest.remove(0, field.size() + 1);
    return field;
}

int intOrDefault(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// A group file that cannot be taken names itself and the line that stopped it.
std::runtime_error groupFileRefused(const QString &file, int line, const QString &reason)
{
    return std::runtime_error(QString("Die Datei %1 kann nicht eingelesen werden.\nZeile %2: %3\n"
                                      "Die Ortsgruppen bleiben unverändert.")
                                  .arg(file)
                                  .arg(line)
                                  .arg(reason)
                                  .toStdString());
}

} // namespace

void TMainForm::ImportOGUpdate()
{
    const QString file = sDBDir + "og_update.txt";
    if (!QFile::exists(file))
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw db::DbError("Die Datei " + file + " kann nicht gelesen werden.");
    const QStringList lines = sys::decodeText(in.readAll()).split('\n');
    in.close();

    // The old groups go only when every new one is in; a file without one usable line
    // (empty, another separator or encoding, an error page) replaces nothing.
    db::Query *q = DataModule1->qWithParams;
    db::Columns::Read(DataModule1->dbLocal);
    const int nameWidth = db::Columns::Of("OG.BEZ").width;
    // The file goes only once its groups are stored: the import commits before it returns.
    db::runOwnAction([&] {
        ExecOn(q, {"delete from OG"});
        DataModule1->tr1->Commit();
        q->SQL = QStringList{"insert into OG(OG, LG, BEZ, AKT, STAT) values(:ognr, :lgnr, :bez, :aktiv, 0)"};
        q->Prepare();
        int imported = 0;
        QSet<int> groups;
        for (int n = 0; n < lines.size(); ++n) {
            QString line = lines[n];
            if (line.endsWith('\r'))
                line.chop(1);
            QString nr, lg, name, aktiv = "0";
            if (!line.trimmed().isEmpty()) {
                nr = takeField(line);
                lg = takeField(line);
                name = ui::filtered(takeField(line), ui::Chars::Text);   // as a typed name: no control characters
                aktiv = line.trimmed();
            }
            const int og = intOrDefault(nr, -1);
            if (og < 0 || intOrDefault(lg, -1) < 0)
                continue;
            if (nameWidth > 0 && name.size() > nameWidth)
                throw groupFileRefused(file, n + 1, QString("Der Name ist länger als %1 Zeichen.").arg(nameWidth));
            if (groups.contains(og))
                throw groupFileRefused(file, n + 1, QString("Die Ortsgruppe %1 steht schon in einer Zeile davor.").arg(og));
            groups.insert(og);
            q->ParamByName("ognr").SetAsInteger(og);
            q->ParamByName("lgnr").SetAsInteger(intOrDefault(lg, -1));
            q->ParamByName("bez").SetAsString(name);
            q->ParamByName("aktiv").SetAsInteger(intOrDefault(aktiv, 0));
            try {
                q->ExecSQL();
            } catch (const db::DbError &error) {
                throw groupFileRefused(file, n + 1, error.message());
            }
            ++imported;
        }
        if (imported == 0)
            throw std::runtime_error(("Die Datei " + file + " enthält keine gültige Ortsgruppe "
                                      "(Zeilen der Form Nummer|Landesgruppe|Name|aktiv). "
                                      "Die Ortsgruppen bleiben unverändert.").toStdString());
        DataModule1->tr1->Commit();
    });
    QFile::remove(file);
}

void TMainForm::AddMissingColumns()
{
    static const struct { const char *table, *column, *change; } checks[] = {
        {"ET", "TYP", "alter table ET add typ smallint default 0 not null"},
        {"HUND", "METNR", "alter table HUND add METNR Integer DEFAULT 0"},
        {"HUND", "AMMENWELPE", "alter table HUND add ammenwelpe varchar(1) default 'N' not null;"},
    };
    db::Query *q1 = DataModule1->q1;
    for (const auto &check : checks) {
        OpenOn(q1, {QString("SELECT * FROM RDB$RELATION_FIELDS a where a.RDB$RELATION_NAME = '%1' "
                           "and a.RDB$FIELD_NAME = '%2'").arg(check.table, check.column)});
        if (q1->Eof()) {
            ExecOn(q1, {check.change});
            DataModule1->tr1->Commit();
        }
    }
    q1->Close();
    q1->SQL.clear();
}

// Indexes made or measured on a full file take seconds each: until the upkeep is
// done, the window says which step of how many runs (step holds %1 for its number and
// %2 for the count) and is painted anew before each; it takes no input meanwhile.
void TMainForm::ShowUpkeep(const QString &step, int n, int count)
{
    ui::setScreenCursor(ui::Cursor::HourGlass);
    StatBarMain->Panels(0)->setText(cUpkeepText + " " + step.arg(n).arg(count));
    // The first activation may come before the window is on the screen: it is put there first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    StatBarMain->repaint();
}

// The searches' indexes, which files made before them lack. The lists' own orders
// (addresses by name, litters by each column of their overview, both ways, one sex's
// dogs by name) come from an index: their first rows arrive without the whole table
// sorted first; a dog's litters as a parent are found without reading every litter.
void TMainForm::AddMissingIndexes()
{
    static const struct { const char *name, *definition; } indexes[] = {
        {"WURF_WTAG", "create index WURF_WTAG on WURF (WTAG)"},
        {"ADR_NNAM_VNAM", "create index ADR_NNAM_VNAM on ADR (NNAM, VNAM)"},
        {"WURF_BUCH", "create index WURF_BUCH on WURF (BUCH)"},
        {"WURF_BUCH_DESC", "create descending index WURF_BUCH_DESC on WURF (BUCH)"},
        {"WURF_ZNAM", "create index WURF_ZNAM on WURF (ZNAM)"},
        {"WURF_ZNAM_DESC", "create descending index WURF_ZNAM_DESC on WURF (ZNAM)"},
        {"WURF_WTAG_DESC", "create descending index WURF_WTAG_DESC on WURF (WTAG)"},
        {"WURF_DATUM", "create index WURF_DATUM on WURF (DATUM)"},
        {"WURF_DATUM_DESC", "create descending index WURF_DATUM_DESC on WURF (DATUM)"},
        {"HUND_SEX_NAME", "create index HUND_SEX_NAME on HUND (SEX, NAME)"},
        {"WURF_STAT_WUID", "create index WURF_STAT_WUID on WURF (STAT, WUID)"},
        {"WURF_PAPA", "create index WURF_PAPA on WURF (PAPA)"},
        {"WURF_MAMA", "create index WURF_MAMA on WURF (MAMA)"},
    };
    db::Query *q1 = DataModule1->q1;
    QStringList missing;
    for (const auto &index : indexes) {
        OpenOn(q1, {QString("select 1 from RDB$INDICES where RDB$INDEX_NAME = '%1'").arg(index.name)});
        if (q1->Eof())
            missing << index.definition;
    }
    q1->Close();
    q1->SQL.clear();
    // The engine builds an index when its transaction commits: each is stored on its own,
    // so that it is built while its text stands, and a start ended half-way keeps the
    // indexes made so far for the next start to go on from.
    for (int i = 0; i < missing.size(); ++i) {
        ShowUpkeep("Suchindex %1 von %2 wird angelegt", i + 1, missing.size());
        db::runOwnAction([&] { ExecOn(q1, {missing[i]}); });
    }
    q1->SQL.clear();
}

namespace {
constexpr int cStatisticsDays = 30;   // index statistics older than this are computed anew
const char *const cStatisticsKey = "SOFTWARE\\QZMOX";
const char *const cStatisticsValue = "IndexStatistics";
} // namespace

// The engine plans every search by its indexes' statistics, which it computes only
// when an index is made: on the empty tables of a new file. They are computed anew
// when an index of a table with rows has none, and once a month; an index of an empty
// table has nothing to measure.
void TMainForm::RefreshIndexStatistics()
{
    db::Query *q1 = DataModule1->q1;
    OpenOn(q1, {"select trim(i.RDB$INDEX_NAME) NAME, trim(i.RDB$RELATION_NAME) TAB, i.RDB$STATISTICS STAT",
                "from RDB$INDICES i where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0"});
    struct Index { QString name, table; bool measured; };
    QList<Index> indexes;
    for (q1->First(); !q1->Eof(); q1->Next())
        indexes.append({q1->FieldByName("NAME").AsString(), q1->FieldByName("TAB").AsString(),
                        q1->FieldByName("STAT").AsFloat() != 0});
    QHash<QString, bool> filled;   // by table, asked once
    const auto hasRows = [&](const QString &table) {
        if (!filled.contains(table)) {
            OpenOn(q1, {"select first 1 1 from " + table});
            filled.insert(table, !q1->Eof());
        }
        return filled.value(table);
    };
    const bool stale = std::any_of(indexes.begin(), indexes.end(),
                                   [&](const Index &index) { return !index.measured && hasRows(index.table); });
    const QDate last = QDate::fromString(RegRead(cStatisticsKey, cStatisticsValue), Qt::ISODate);
    if (stale || !last.isValid() || last.daysTo(sys::today()) >= cStatisticsDays) {
        QStringList names;
        for (const Index &index : indexes)
            if (hasRows(index.table))
                names << index.name;
        for (int i = 0; i < names.size(); ++i) {
            ShowUpkeep("Statistik des Suchindex %1 von %2 wird berechnet", i + 1, names.size());
            // Computed at the commit, as an index is built: each is stored on its own.
            db::runOwnAction([&] { ExecOn(q1, {"set statistics index " + names[i]}); });
        }
        // Noted once the statistics are stored: a failed step tries again at the next start.
        // The date is a hint: where the settings cannot be written, they are computed again.
        db::afterAction([] {
            sys::Registry reg(sys::Hive::LocalMachine);
            if (reg.OpenKey(cStatisticsKey, true))
                reg.WriteString(cStatisticsValue, sys::today().toString(Qt::ISODate));
        });
    }
    q1->Close();
    q1->SQL.clear();
}

void TMainForm::FormClose(ui::CloseAction &action)
{
    // Every way of ending asks the modules first: unsaved input is never dropped unasked.
    if (!BeideGespeichert()) {
        action = ui::CloseAction::caNone;
        return;
    }
    if (ui::MessageDlg("Wollen Sie QZ-MOX wirklich beenden ?", ui::DlgKind::Confirmation, ui::mbYes | ui::mbNo)
        == ui::mrYes)
        action = ui::CloseAction::caFree;
    else
        action = ui::CloseAction::caNone;
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the main window.
    if (event->key() == Qt::Key_Escape)
        return;
    ui::Form::keyPressEvent(event);
}

// ---- Modules and pages ----

bool TMainForm::BeideGespeichert()
{
    return gespeichert(WurfForm) && gespeichert(EinzelhundForm);
}

void TMainForm::BtnWurfClick()
{
    if (!gespeichert(EinzelhundForm))
        return;
    StatBarMain->Panels(0)->clear();
    SetWurf(!BtnWurf->isFlat());
}

void TMainForm::BtnEinzelhundClick()
{
    if (!gespeichert(WurfForm))
        return;
    StatBarMain->Panels(0)->clear();
    SetEinzelhund(!BtnEinzelhund->isFlat());
}

void TMainForm::HundeBtnClick()
{
    if (!BeideGespeichert())
        return;
    StatBarMain->Panels(0)->clear();
    SetHund(!HundeBtn->isFlat(), -1);
}

void TMainForm::AdressBtnClick()
{
    if (!BeideGespeichert())
        return;
    StatBarMain->Panels(0)->clear();
    SetAdress(!AdressBtn->isFlat(), -1);
}

void TMainForm::btnBestellungClick()
{
    if (BeideGespeichert())
        BestellungForm->ShowModal();
}

void TMainForm::PrgmEndeBtnClick()
{
    if (BeideGespeichert())
        Close();
}

void TMainForm::M2ExitClick()
{
    Close();
}

// Shows or hides a module with its button; hiding asks the module first. A module that
// stays open keeps its button active, so the next press asks again.
void TMainForm::ShowModul(QPushButton *button, TModulForm *modul, bool bAktiv)
{
    if (bAktiv) {
        setButtonLook(button, true);
        if (modul)
            modul->show();
    } else if (gespeichert(modul)) {
        SetAllInactive();
        PicPanel->setVisible(true);
    }
}

// Shows or hides a search page with its button; highlights its first tab when shown.
void TMainForm::ShowPage(QPushButton *button, QTabWidget *page, bool bAktiv, int iTabInd)
{
    SetAllInactive();
    PicPanel->setVisible(!bAktiv);
    setButtonLook(button, bAktiv);
    page->tabBar()->setTabTextColor(0, bAktiv ? page->palette().color(QPalette::Highlight) : QColor());
    page->setVisible(bAktiv);
    if (iTabInd != -1)
        page->setCurrentIndex(iTabInd);
}

void TMainForm::SetWurf(bool bAktiv)
{
    ShowModul(BtnWurf, WurfForm, bAktiv);
}

void TMainForm::SetEinzelhund(bool bAktiv)
{
    ShowModul(BtnEinzelhund, EinzelhundForm, bAktiv);
}

void TMainForm::SetHund(bool bAktiv, int iTabInd)
{
    ShowPage(HundeBtn, HundePage, bAktiv, iTabInd);
    ClearGroupBox(this, SuchkriterienGB);
    HundeBearbForm->SearchHund(false);
}

void TMainForm::SetAdress(bool bAktiv, int iTabInd)
{
    ShowPage(AdressBtn, AdressPage, bAktiv, iTabInd);
    AdrSFLeerenBtnClick();
    SearchAdr();
}

void TMainForm::SetAllInactive()
{
    for (QPushButton *b : {BtnWurf, BtnEinzelhund, btnBestellung, HundeBtn, AdressBtn})
        setButtonLook(b, false);
    HundePage->hide();
    AdressPage->hide();
    for (TModulForm *modul : {WurfForm, EinzelhundForm})
        if (modul)
            modul->hide();
}

// Right of the button column, below the menu and above the status bar: where the
// search pages show, and the modules over them.
QRect TMainForm::ModulArea() const
{
    const int left = JvPanel1->geometry().right() + 1;
    return QRect(left, 0, ClientArea->width() - left, ClientArea->height());
}

void TMainForm::FormResize()
{
    if (first)
        return;
    // A module covers the whole area, so no click reaches a page beneath.
    for (TModulForm *modul : {WurfForm, EinzelhundForm})
        if (modul)
            modul->setGeometry(ModulArea());
}

// ---- Registry and shell ----

QString TMainForm::RegRead(const QString &Mykey, const QString &MyField)
{
    sys::Registry reg(sys::Hive::LocalMachine);
    QString value;
    if (reg.OpenKey(Mykey, true) && reg.ValueExists(MyField))
        value = reg.ReadString(MyField);
    reg.CloseKey();
    return value;
}

void TMainForm::RegWrite(const QString &Mykey, const QString &MyField, const QString &MyValue)
{
    sys::Registry reg(sys::Hive::LocalMachine);
    if (reg.OpenKey(Mykey, true))
        reg.WriteString(MyField, MyValue);
    else
        ui::ShowMessage("Error opening/creating key : " + Mykey);
    reg.CloseKey();
}

QString TMainForm::ClubWebPage()
{
    const QString configured = RegRead("SOFTWARE\\QZMOX", "WebPage");
    return configured.isEmpty() ? QString(cDefaultWebPage) : configured;
}

void TMainForm::ShellDocument(const QString &relativePath)
{
    sys::ShellOpen(sys::findCaseInsensitive(sInitialDir, relativePath));
}

// ---- Dog page ----

// A release whose press went elsewhere (the message box of a failed search, a closed
// dialog) does not search again.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ClientArea && event->type() == QEvent::Resize)
        FormResize();
    if (ui::isKeyUp(watched, event)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched->parent() == SuchkriterienGB)
            ui::guard([&] { SearchKeyUp(key); });
        else if (ui::isEnter(key) && (watched == SearchNNEdit || watched == SearchInstEdit || watched == SearchOrtEdit))
            ui::guard([&] { SearchAdr(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void TMainForm::SearchKeyUp(int key)
{
    StatBarMain->Panels(0)->clear();
    if (ui::isEnter(key))
        HundeBearbForm->SearchHund(false);
}

void TMainForm::SuchenBtnClick()
{
    StatBarMain->Panels(0)->clear();
    HundeBearbForm->SearchHund(false);
}

void TMainForm::EmptySearchFldsBtnClick()
{
    ClearGroupBox(this, SuchkriterienGB);
    HundeBearbForm->SearchHund(true);
}

// A page's "Beenden" hides the modules too: it asks them first, as the module
// buttons do (the keyboard reaches it beneath a module).
// "Beenden" of the dog page does what its button in the bar does.
void TMainForm::btnHunde_EndClick()
{
    HundeBtnClick();
}

void TMainForm::AendernBtnClick()
{
    StatBarMain->Panels(0)->clear();
    HundeGridDblClick();
}

void TMainForm::NeuErfBtnClick()
{
    StatBarMain->Panels(0)->clear();
    HundBearbeiten(true);
}

void TMainForm::HundeGridDblClick()
{
    // The current row is what the editor needs: rows still being read do not matter.
    const db::Query *q2 = DataModule1->q2;
    if (q2->Active() && q2->RecNo() >= 0)
        HundBearbeiten(false);
}

// The editor reads the list again after whatever it wrote; closing without a change
// reads nothing again.
void TMainForm::HundBearbeiten(bool bNeu)
{
    HundeBearbForm->bNeuErfassen = bNeu;
    HundeBearbForm->bFromExt = false;
    if (bNeu)
        HundeBearbForm->iHundID = 0;
    HundeBearbForm->ShowModal();
}

// ---- Address page ----

void TMainForm::AdrSuchenBtnClick()
{
    SearchAdr();
}

void TMainForm::AdrSFLeerenBtnClick()
{
    SearchNNEdit->clear();
    SearchInstEdit->clear();
    SearchOrtEdit->clear();
    DataModule1->q1->Close();
}

// "Beenden" of the address page does what its button in the bar does.
void TMainForm::btnCloseClick()
{
    AdressBtnClick();
}

void TMainForm::AdrBearbeitenBtnClick()
{
    const db::Query *q1 = DataModule1->q1;
    // q1 is shared: after the clear button it is closed, after a pick list it holds
    // groups. An open empty address list opens the editor for a new address.
    if (!q1->Active() || !q1->HasField("ADNR"))
        return;
    AddressForm->iAdrID = q1->FieldByName("ADNR").AsInteger();
    AddressForm->sVName.clear();
    AddressForm->sNName.clear();
    if (AddressForm->ShowModal() == ui::mrYes)
        SearchAdr();
}

void TMainForm::SearchAdrGridDblClick()
{
    AdrBearbeitenBtnClick();
}

// The typed search texts become the new address's presets.
void TMainForm::AdrNeuBtnClick()
{
    AddressForm->iAdrID = 0;
    AddressForm->sVName.clear();
    AddressForm->sNName = SearchNNEdit->text();
    AddressForm->sInst = SearchInstEdit->text();
    AddressForm->sPLZ.clear();
    AddressForm->sZusatz.clear();
    AddressForm->sOrt = SearchOrtEdit->text();
    // A plain address, whatever role the user's own address gave the editor before.
    AddressForm->iTypIndex = adrTypZuechter;
    if (AddressForm->ShowModal() == ui::mrYes)
        SearchAdr();
}

void TMainForm::IDBeauftragte1Click()
{
    EigeneAdresse(adrTypIDBBenutzer);
}

void TMainForm::Zchter1Click()
{
    EigeneAdresse(adrTypZuechterBenutzer);
}

// Creates the user's own address of role iTyp, or edits the first one there is.
void TMainForm::EigeneAdresse(int iTyp)
{
    int iAdr = 0, iAnz = 0;
    DataModule1->GetUserDefault(iTyp, iAdr, iAnz);
    if (iAnz < 1) {
        AddressForm->iAdrID = 0;
        for (QString *preset : {&AddressForm->sVName, &AddressForm->sNName, &AddressForm->sInst,
                                &AddressForm->sPLZ, &AddressForm->sZusatz, &AddressForm->sOrt})
            preset->clear();
        AddressForm->iTypIndex = iTyp;
    } else {
        AddressForm->iAdrID = iAdr;
        AddressForm->sVName.clear();
        AddressForm->sNName.clear();
    }
    AddressForm->ShowModal();
}

void TMainForm::SearchAdr()
{
    QString c;
    QString connector = "where ";
    const struct { QLineEdit *edit; const char *piece; } fields[] = {
        {SearchInstEdit, "inst like '"}, {SearchNNEdit, "nnam like '"}, {SearchOrtEdit, "ort like '"}};
    for (const auto &f : fields) {
        if (f.edit->text().trimmed().isEmpty())
            f.edit->clear();
        if (!f.edit->text().isEmpty()) {
            c += connector + f.piece + Pattern2Like(f.edit->text()) + "'";
            connector = " and ";
        }
    }
    c += connector + "adnr > 0";
    db::Query *q1 = DataModule1->q1;
    q1->Close();
    q1->SQL = QStringList{"select ADNR,NNAM,VNAM,LKZ,PLZ,ORTKZ,ORT,STR,HNR,INST,",
                          "ANNR,TITL,TYP,MGNR,MEMO,POST,BZRK,OGNR,LGNR,STAT from adr ", c, "order by NNAM,VNAM"};
    q1->Open();
}

// ---- Version check ----

void TMainForm::UrlGrabberDoneFile(const QString &FileName, int FileSize, const QString &)
{
    sFName = FileName;
    iFileSize = FileSize;
    CheckVersion(sFName, iFileSize);
}

namespace {
// The numbers of a version text such as "2018.1.0.1"; empty when it is none.
QList<qlonglong> versionNumbers(QString text)
{
    text.remove(' ');
    QList<qlonglong> numbers;
    for (const QString &part : text.split('.')) {
        bool ok = false;
        numbers << part.toLongLong(&ok);
        if (!ok)
            return {};
    }
    return numbers;
}

// Whether version a is higher than version b, number by number (a missing number counts as 0).
bool isHigher(const QList<qlonglong> &a, const QList<qlonglong> &b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return a.value(i) > b.value(i);
    return false;
}
} // namespace

void TMainForm::CheckVersion(const QString &fileName, int fileSize)
{
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(fileSize);
    const QString text = QString::fromLatin1(bytes);
    const QString marker = "Neue Version QZ-MOX Version ";
    const int p = text.indexOf(marker);
    if (p < 0)
        return;
    // The published version starts two characters after the marker (blanks before it
    // skipped); it is read whole, digits and points, however long it is. A blank ends
    // it, and a point after its last number ends the sentence, not the version.
    int start = p + marker.size() + 2;
    while (start < text.size() && text[start].isSpace())
        ++start;
    int end = start;
    while (end < text.size() && (text[end].isDigit() || text[end] == '.'))
        ++end;
    QString shown = text.mid(start, end - start);
    while (shown.endsWith('.'))
        shown.chop(1);
    const QList<qlonglong> web = versionNumbers(shown), own = versionNumbers(GetProgramVersion());
    // An older published version is no update.
    if (web.isEmpty() || own.isEmpty() || !isHigher(web, own))
        return;
    const QString notice = "Ihre derzeitige QZ-MOX Version ist veraltet!\n\r\n\r"
                           "Laden Sie sich bitte die aktuelle QZ-MOX Version unter dem Menüpunkt "
                           "HILFE / QZ-MOX ONLINE von unserer Internetseite herunter.\n\r\n\r"
                           "Wichtig : Ihre bisherigen Daten bleiben beim Update erhalten.";
    if (!sys::AppStorage::ReadBoolean("SHOW_ON_STARTUP", true))
        return;
    NewVersionDlg->setCheckBoxText("Über neue Updates immer informieren.");
    NewVersionDlg->setTitle("Wichtige Information");
    NewVersionDlg->setHeader("Neue Version " + shown + " verfügbar!");
    NewVersionDlg->setNextVisible(false);
    NewVersionDlg->clearTips();
    NewVersionDlg->addTip(notice);
    NewVersionDlg->Execute();
}
