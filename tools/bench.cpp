// qzmox-bench <file> [name prefix]: measures the program on a copy of a database
// file, in one process and offscreen: the start up to a usable main window; the
// dog and address searches with their page shown, to the first screenful and to
// the last row, each paired in the same round with Qt's own fetch of the same
// statement and with the engine's fetch through the Firebird client library
// (the floor); the peak memory; and every shipped form filled through the form
// engine up to its first page in the preview, and a litter form printed from the forms
// dialog's button. A measurement, not a test: it
// always ends with 0 once it could measure.
#include "Guard.h"
#include "Hundbearb.h"
#include "Main.h"
#include "Manifest.h"
#include "Msg.h"
#include "Print.h"
#include "WurfFormulare.h"
#include "WurfModul.h"
#include "FileIO.h"
#include "MDIEdit.h"
#include "MDIFrame.h"
#include "Program.h"
#include "TextControl.h"
#include "dbUnit.h"
#include "preview.h"

#include <ibase.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollArea>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr double kStartTarget = 1.0;      // seconds
constexpr double kRatioTarget = 1.5;      // program / Qt fetch
constexpr double kMemoryTarget = 200.0;   // MB
constexpr double kFormTarget = 0.1;       // seconds, a form up to its first page
constexpr double kDnaTarget = 1.0;        // seconds, the DNA sheet of 20 puppies
constexpr int kDnaPuppies = 20;
constexpr double kLitterTarget = 0.1;    // seconds, a litter from the overview to its filled entry

QTextStream out(stdout);
bool quietBoxes = false;   // boxes a measurement expects are answered without a line

double seconds(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e9; }

// Lets the main window repaint what changed: part of what the user waits for.
void drainEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Median and spread of one measure over the rounds.
struct Figure {
    std::vector<double> values;
    double median() const
    {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    QString text() const
    {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        return QString("%1 (%2-%3)").arg(median(), 0, 'f', 3).arg(*lo, 0, 'f', 3).arg(*hi, 0, 'f', 3);
    }
};

double timed(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return seconds(timer);
}

// The statement fetched plainly through Qt SQL: forward only, every column of
// every row read into a QVariant and kept, as the program keeps its rows.
int fetchQt(const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database("raw"));
    q.setForwardOnly(true);
    if (!q.exec(statement))
        qFatal("Qt fetch failed: %s", qPrintable(q.lastError().text()));
    const int columns = q.record().count();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows << row;
    }
    return int(rows.size());
}

// The floor: the statement's rows fetched through the Firebird client library
// itself, each row's column buffers copied and kept, nothing converted.
class ClientFetch {
public:
    explicit ClientFetch(const QString &file)
    {
        std::string dpb(1, char(isc_dpb_version1));
        for (const auto &[item, value] : {std::pair<char, std::string>{isc_dpb_user_name, "SYSDBA"},
                                          {isc_dpb_password, "gravelbox"}, {isc_dpb_lc_ctype, "UTF8"}})
            dpb += std::string{item, char(value.size())} + value;
        const QByteArray path = QFile::encodeName(file);
        check(isc_attach_database(m_status, 0, path.constData(), &m_db, short(dpb.size()), dpb.data()));
    }
    ~ClientFetch() { isc_detach_database(m_status, &m_db); }

    int fetch(const QString &statement)
    {
        isc_tr_handle tr = 0;
        isc_stmt_handle stmt = 0;
        check(isc_start_transaction(m_status, &tr, 1, &m_db, 0, nullptr));
        check(isc_dsql_allocate_statement(m_status, &m_db, &stmt));
        std::vector<char> sqlda(XSQLDA_LENGTH(1));
        auto *out = reinterpret_cast<XSQLDA *>(sqlda.data());
        out->version = SQLDA_VERSION1;
        out->sqln = 1;
        const QByteArray text = statement.toUtf8();
        check(isc_dsql_prepare(m_status, &tr, &stmt, 0, text.constData(), 3, out));
        if (out->sqld > out->sqln) {
            const short n = out->sqld;
            sqlda.assign(XSQLDA_LENGTH(n), 0);
            out = reinterpret_cast<XSQLDA *>(sqlda.data());
            out->version = SQLDA_VERSION1;
            out->sqln = n;
            check(isc_dsql_describe(m_status, &stmt, 1, out));
        }
        // One buffer for a row: each column's data (aligned) and its null flag.
        size_t size = 0;
        std::vector<size_t> offsets;
        for (int i = 0; i < out->sqld; ++i) {
            const XSQLVAR &v = out->sqlvar[i];
            size = (size + 7) & ~size_t(7);
            offsets.push_back(size);
            size += size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0) + sizeof(short);
        }
        std::vector<char> row(size);
        for (int i = 0; i < out->sqld; ++i) {
            XSQLVAR &v = out->sqlvar[i];
            v.sqldata = row.data() + offsets[size_t(i)];
            v.sqlind = reinterpret_cast<short *>(v.sqldata + v.sqllen + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0));
        }
        check(isc_dsql_execute(m_status, &tr, &stmt, 1, nullptr));
        std::vector<std::vector<char>> rows;
        ISC_STATUS rc;
        while ((rc = isc_dsql_fetch(m_status, &stmt, 1, out)) == 0)
            rows.push_back(row);
        if (rc != 100)
            check(rc);
        check(isc_dsql_free_statement(m_status, &stmt, DSQL_drop));
        check(isc_commit_transaction(m_status, &tr));
        return int(rows.size());
    }

private:
    void check(ISC_STATUS rc)
    {
        if (rc == 0 && m_status[1] == 0)
            return;
        char message[512];
        const ISC_STATUS *status = m_status;
        fb_interpret(message, sizeof message, &status);
        qFatal("client library: %s", message);
    }

    ISC_STATUS_ARRAY m_status{};
    isc_db_handle m_db = 0;
};

double peakMemoryMB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QString met(bool ok) { return ok ? "yes" : "NO"; }

// A search of the main window with its page shown.
struct Search {
    QString label;
    std::function<void()> prepare;   // shows the page and fills the search fields
    std::function<void()> run;
    ui::DbGrid *grid;
    const db::Query *query;
    Figure first, last, qt, floor;
    int rows = 0;
};

// The search until its grid has painted the first screenful, and until the last row is read.
void runSearch(Search &s)
{
    s.prepare();
    drainEvents();
    QElapsedTimer timer;
    timer.start();
    s.run();
    drainEvents();
    s.grid->repaint();
    s.first.values.push_back(seconds(timer));
    s.rows = s.query->RecordCount();   // reads the rest at once
    drainEvents();
    s.last.values.push_back(seconds(timer));
}

// Several rounds, each the program's search, then Qt's fetch and the client
// library's of the same statement.
void measureSearch(Search &s, ClientFetch &client)
{
    s.first.values.clear();
    s.last.values.clear();
    for (int round = 0; round < kRounds; ++round) {
        runSearch(s);
        const QString statement = s.query->statementText();
        int qtRows = 0, floorRows = 0;
        s.qt.values.push_back(timed([&] { qtRows = fetchQt(statement); }));
        s.floor.values.push_back(timed([&] { floorRows = client.fetch(statement); }));
        if (qtRows != s.rows || floorRows != s.rows)
            out << "  rows differ: program " << s.rows << ", Qt " << qtRows << ", client library " << floorRows
                << Qt::endl;
    }
    const double ratio = s.last.median() / s.qt.median();
    out << QString("%1 (%2 rows)").arg(s.label).arg(s.rows) << Qt::endl
        << QString("    first screen %1, last row %2 | Qt %3 | floor %4 s").arg(s.first.text(), s.last.text(),
                                                                              s.qt.text(), s.floor.text())
        << Qt::endl
        << QString("    program/Qt %1 (target <= %2: %3), program/floor %4, Qt/floor %5")
               .arg(ratio, 0, 'f', 2).arg(kRatioTarget).arg(met(ratio <= kRatioTarget))
               .arg(s.last.median() / s.floor.median(), 0, 'f', 2).arg(s.qt.median() / s.floor.median(), 0, 'f', 2)
        << Qt::endl;
}

// The given file as the data folder's QZMOX.FDB below a temporary common
// documents folder, and a settings store of its own.
bool prepareFolders(const QTemporaryDir &tmp, const QString &file)
{
    const QString common = tmp.path() + "/common";
    const QString data = common + "/QZ-MOX";
    if (!QDir().mkpath(data) || !QFile::copy(file, data + "/QZMOX.FDB"))
        return false;
    qputenv("QZMOX_COMMON_DOCUMENTS", QFile::encodeName(common));
    qputenv("QZMOX_SETTINGS_DIR", QFile::encodeName(tmp.path() + "/settings"));
    return true;
}

// The second connection for Qt's fetches; opened after the start, which must
// pay for loading the engine itself.
void openRaw(const QString &file)
{
    QSqlDatabase raw = QSqlDatabase::addDatabase("QIBASE", "raw");
    raw.setDatabaseName(file);
    raw.setUserName("SYSDBA");
    raw.setPassword("gravelbox");
    if (!raw.open())
        qFatal("cannot open the copy: %s", qPrintable(raw.lastError().text()));
}

// From before the windows are created until the first activation (upkeep and
// both searches) is done and its results are shown.
double startProgram()
{
    QElapsedTimer timer;
    timer.start();
    CreateForms();
    if (ui::Application::terminated())
        qFatal("the program ended while starting");
    const double created = seconds(timer);
    MainForm->show();
    while (MainForm->first) {
        if (timer.elapsed() > 60000)
            qFatal("the first activation did not come within a minute");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    drainEvents();
    const double total = seconds(timer);
    // The window is usable now; the rest of the dog list is read while it is idle.
    while (DataModule1->q2->fetching())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    out << QString("start to usable main window %1 s (target < %2 s: %3)").arg(total, 0, 'f', 3)
               .arg(kStartTarget).arg(met(total < kStartTarget))
        << Qt::endl
        << QString("    windows created in %1 s, shown and first activation in %2 s; the whole dog list read "
                   "in the background after %3 s")
               .arg(created, 0, 'f', 3).arg(total - created, 0, 'f', 3).arg(seconds(timer), 0, 'f', 3)
        << Qt::endl;
    return total;
}

void clearDogFields()
{
    for (QLineEdit *edit : {MainForm->HundName, MainForm->ZBNR, MainForm->TaetowNr, MainForm->Zuechter,
                            MainForm->IDNr, MainForm->WTag})
        edit->clear();
}

void showDogPage()
{
    if (!MainForm->HundePage->isVisible())
        MainForm->HundeBtn->click();
    clearDogFields();
}

QList<Search> searches(const QString &prefix, const QString &litterDate)
{
    const auto dogSearch = [] { HundeBearbForm->SearchHund(false); };
    return {
        {"SearchHund, all dogs", showDogPage, dogSearch, MainForm->HundeGrid, DataModule1->q2, {}, {}, {}, {}},
        {"SearchHund, name " + prefix + "*", [prefix] { showDogPage(); MainForm->HundName->setText(prefix); },
         dogSearch, MainForm->HundeGrid, DataModule1->q2, {}, {}, {}, {}},
        {"SearchHund, litter date " + litterDate, [litterDate] { showDogPage(); MainForm->WTag->setText(litterDate); },
         dogSearch, MainForm->HundeGrid, DataModule1->q2, {}, {}, {}, {}},
        {"SearchAdr, all addresses",
         [] {
             if (!MainForm->AdressPage->isVisible())
                 MainForm->AdressBtn->click();
             for (QLineEdit *edit : {MainForm->SearchNNEdit, MainForm->SearchInstEdit, MainForm->SearchOrtEdit})
                 edit->clear();
         },
         [] { MainForm->SearchAdr(); }, MainForm->SearchAdrGrid, DataModule1->q1, {}, {}, {}, {}},
    };
}

TWurfForm *wurfForm()
{
    return static_cast<TWurfForm *>(WurfForm);
}

// The litter module shown on its overview.
void showLitterOverview()
{
    if (!wurfForm()->isVisible())
        MainForm->BtnWurf->click();
    if (wurfForm()->PageControl1->currentIndex() != 0)
        wurfForm()->btnClose->click();
}

// The overview refreshed by a click on a column title: "Wurf", or "Züchter/in".
void clickLitterTitle(int column)
{
    emit wurfForm()->dbgWurf->horizontalHeader()->sectionClicked(column);
}

QList<Search> litterSearches()
{
    ui::DbGrid *grid = wurfForm()->dbgWurf;
    return {
        {"Litter overview, all litters", showLitterOverview, [] { clickLitterTitle(0); }, grid, DataModule1->q5,
         {}, {}, {}, {}},
        {"Litter overview, sorted by Zuechter/in", showLitterOverview, [] { clickLitterTitle(3); }, grid,
         DataModule1->q5, {}, {}, {}, {}},
    };
}

// The file's largest litter, filled up to twelve puppies and given six people from
// the file's addresses (on the temporary copy). 0 when the file has no litter.
int prepareBigLitter()
{
    QSqlQuery q(QSqlDatabase::database("raw"));
    if (!q.exec("select first 1 h.WUID, count(*) from HUND h join WURF w on w.WUID = h.WUID where w.STAT = 1 "
                "group by h.WUID order by 2 desc") || !q.next())
        return 0;
    const int wuid = q.value(0).toInt();
    int puppies = q.value(1).toInt();
    q.exec("select max(LFNR) from HUND");
    q.next();
    for (int lfnr = q.value(0).toInt() + 1; puppies < 12; ++puppies, ++lfnr)
        q.exec(QString("insert into HUND (LFNR, RNAM, SEX, WUID, ETNR, STAT) values (%1, 'Welpe %2', 'R', %3, 0, 2)")
                   .arg(lfnr).arg(puppies).arg(wuid));
    QList<int> adr;
    q.exec("select first 6 skip 10 ADNR from ADR where NNAM is not null order by ADNR");
    while (q.next())
        adr << q.value(0).toInt();
    if (adr.size() < 6)
        return 0;
    q.exec(QString("update WURF set ETNR2 = %1, ETNR = %2, AZNR = %3, ZUNR = %4, IDBE = %5, TARZ = %6 where WUID = %7")
               .arg(adr[0]).arg(adr[1]).arg(adr[2]).arg(adr[3]).arg(adr[4]).arg(adr[5]).arg(wuid));
    QSqlDatabase::database("raw").commit();
    return wuid;
}

// From the click on "Wurf bearbeiten" with the litter selected in the overview to its
// entry page filled and painted. Gives the litter's number, 0 when the file has none.
int measureLitterOpening()
{
    const int wuid = prepareBigLitter();
    if (wuid == 0) {
        out << "Opening a litter: the file has no litter" << Qt::endl;
        return 0;
    }
    TWurfForm *w = wurfForm();
    Figure time;
    for (int round = 0; round < kRounds; ++round) {
        showLitterOverview();
        clickLitterTitle(0);
        DataModule1->q5->Locate("WUID", wuid);
        drainEvents();
        time.values.push_back(timed([&] {
            w->btnEditWurf->click();
            drainEvents();
            w->repaint();
        }));
    }
    QSqlQuery q(QSqlDatabase::database("raw"));
    q.exec("select count(*) from HUND where WUID = " + QString::number(wuid));
    q.next();
    out << QString("Opening litter %1 (six people, %2 puppies) from the overview: %3 s (target < %4 s: %5)")
               .arg(wuid).arg(q.value(0).toInt()).arg(time.text()).arg(kLitterTarget)
               .arg(met(time.median() < kLitterTarget))
        << Qt::endl;
    return wuid;
}

// A litter date of the file that a few dogs have.
QString someLitterDate()
{
    QSqlQuery q(QSqlDatabase::database("raw"));
    if (!q.exec("select first 1 skip 100 WTAG from WURF where STAT = 1 and WTAG is not null order by WUID") ||
        !q.next())
        return "01.01.2000";
    return q.value(0).toDate().toString("dd.MM.yyyy");
}

// A typical value for a text placeholder: a name, a date, or two lines for an address.
QString typicalValue(const QString &token, int puppy)
{
    if (token.contains("adr"))
        return QString("Am Mühlbach %1\r%2 Neustadt").arg(puppy + 3).arg(67433 + puppy);
    if (token.contains("tag") || token.contains("datum") || token.contains("entn") || token.contains("kauf"))
        return QString("%1.03.2026").arg(puppy % 28 + 1, 2, 10, QChar('0'));
    return QString("Asta vom Mühlbach %1").arg(puppy + 1);
}

// One form print as the form prints make it (the engine's calling protocol),
// with a page per puppy, up to its first page painted in the preview.
double printForm(const formgen::Template &t, int puppies, int *pages)
{
    QElapsedTimer timer;
    timer.start();
    frmPrintPreview->ExpBtn->setVisible(false);
    PrintForm->Show();
    PrintForm->SetAddPages(puppies - 1);
    PrintForm->SetAddFooter("");
    if (!PrintForm->SetFormular(QFileInfo(t.output).completeBaseName()))
        qFatal("template %s missing", qPrintable(t.output));
    for (int puppy = 0; puppy < puppies; ++puppy)
        for (const formgen::Token &token : t.tokens)
            for (int k = 0; k < token.count; ++k) {
                const bool ok = token.kind == formgen::Kind::Text
                    ? PrintForm->SetFormularVar(1, token.text.mid(1, token.text.size() - 2),
                                                typicalValue(token.text, puppy))
                    : PrintForm->SetFormularVar(int(token.kind), token.text, (puppy + k) % 2 ? "true" : "false");
                if (!ok)
                    qFatal("registration refused");
            }
    frmPrintPreview->sFilename = "bench";
    ui::Form::setModalHook([pages](ui::Form *) {
        frmPrintPreview->picPage1->grab();   // the first page as the preview paints it
        *pages = PrintForm->tx->CurrentPages();
        frmPrintPreview->btnClose->click();
    });
    PrintForm->FormularPreView(true, false, false, 0);
    ui::Form::setModalHook({});
    PrintForm->tx->SetSelStart(0);
    return seconds(timer);
}

// target 0: none.
void measureForm(const QString &label, const formgen::Template &t, int puppies, double target)
{
    Figure time;
    int pages = 0;
    for (int round = 0; round < kRounds; ++round)
        time.values.push_back(printForm(t, puppies, &pages));
    out << QString("%1 %2 s, %3 pages").arg(label, -46).arg(time.text()).arg(pages);
    if (target > 0)
        out << QString(" (target < %1 s: %2)").arg(target).arg(met(time.median() < target));
    out << Qt::endl;
}

void measureForms()
{
    formgen::Manifest manifest;
    QStringList errors;
    if (!formgen::readManifest(QZMOX_MANIFEST, manifest, errors))
        qFatal("%s", qPrintable(errors.join('\n')));
    for (const formgen::Template &t : manifest.templates)
        measureForm(QFileInfo(t.output).completeBaseName(), t, 1, kFormTarget);
    for (int puppies : {5, 10, kDnaPuppies})
        measureForm(QString("DNA sheet, %1 puppies").arg(puppies), *manifest.find("T4"), puppies,
                    puppies == kDnaPuppies ? kDnaTarget : 0);
}

// A litter print of the big litter from the click on its button in the forms dialog to
// the first page painted in the preview, beside the engine alone filling the same
// template with as many pages.
void measureLitterForm(int wuid, QPushButton *TWurfFormulareForm::*button, const QString &label,
                       const char *templateId, int puppies, double target)
{
    if (wuid == 0)
        return;
    formgen::Manifest manifest;
    QStringList errors;
    if (!formgen::readManifest(QZMOX_MANIFEST, manifest, errors))
        qFatal("%s", qPrintable(errors.join('\n')));
    Figure clicked, engine;
    int pages = 0;
    quietBoxes = true;   // the note that the form holds eleven puppies
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        ui::Form::setModalHook([&](ui::Form *form) {
            if (form == WurfFormulareForm) {
                timer.start();
                (WurfFormulareForm->*button)->click();
                WurfFormulareForm->FertigBtn->click();
            } else {
                frmPrintPreview->picPage1->grab();
                clicked.values.push_back(seconds(timer));
                frmPrintPreview->btnClose->click();
            }
        });
        WurfFormulareForm->iWurfNr = wuid;
        WurfFormulareForm->ShowModal();
        ui::Form::setModalHook({});
        engine.values.push_back(printForm(*manifest.find(templateId), puppies, &pages));
    }
    quietBoxes = false;
    out << QString("%1 of litter %2, button to first page %3 s (target < %4 s: %5); engine alone %6 s")
               .arg(label).arg(wuid).arg(clicked.text()).arg(target).arg(met(clicked.median() < target))
               .arg(engine.text())
        << Qt::endl;
}

// ---- The text editor: a key in a long document, opening a big file ----

constexpr int kEditorPages = 300;
constexpr double kEditorKeyTarget = 0.05;     // seconds, a key up to the view painted again
constexpr qint64 kEditorFileBytes = 10 << 20;
constexpr double kEditorMemoryTarget = 10.0;  // peak memory while opening, in file sizes

double memoryMB(const QByteArray &key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// From now on VmHWM is the peak of what follows alone.
void resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Paragraphs of running text with a small table now and then, until the document has
// the pages (or, with pages 0, about the characters).
void fillDocument(text::TextControl &tx, int pages, qint64 characters)
{
    const QString sentence = "Der Wurf fiel am Morgen, die Welpen sind kräftig und gesund. ";
    QString paragraph;
    for (int i = 0; i < 8; ++i)
        paragraph += sentence;
    QString chunk;
    for (int i = 0; i < 20; ++i)
        chunk += paragraph + "\n";
    qint64 written = 0;
    for (int round = 1;; ++round) {
        tx.SetSelStart(INT_MAX);
        tx.SetSelText(chunk);
        written += chunk.size();
        if (round % 5 == 0)
            tx.TableInsert(3, 4, -1, round);
        if (pages > 0 ? tx.CurrentPages() >= pages : written >= characters)
            return;
    }
}

// A character typed in the middle of a document of kEditorPages pages, from the key to the
// window painted again.
Figure measureEditorKey(TEditForm *doc)
{
    fillDocument(*doc->TX, kEditorPages, 0);
    doc->TX->SetSelStart(doc->TX->Text().size() / 2);
    doc->LayoutWindow();
    auto *area = qobject_cast<QScrollArea *>(doc->View->parentWidget()->parentWidget());
    Figure key;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(doc->View, &press);
        area->viewport()->repaint();
        drainEvents();
        key.values.push_back(seconds(timer));
    }
    return key;
}

void measureEditor()
{
    FrameForm->Arguments.clear();
    FrameForm->show();
    TEditForm *doc = FrameForm->ActiveEditForm();
    FrameForm->resize(1000, 800);
    doc->parentWidget()->showMaximized();
    const Figure key = measureEditorKey(doc);
    out << QString("editor: a key in a %1-page document %2 s (target < %3 s: %4)")
               .arg(doc->TX->CurrentPages()).arg(key.text()).arg(kEditorKeyTarget).arg(met(key.median() < kEditorKeyTarget))
        << Qt::endl;

    QTemporaryDir dir;
    const QString file = dir.filePath("gross.txm");   // without page settings: read whole, on A4
    {
        text::TextControl big;
        fillDocument(big, 0, kEditorFileBytes * 5 / 6);   // the file spells umlauts and paragraphs out
        big.Save(file, 0, text::TextControl::OwnFormat, false);
    }
    const double fileMB = QFileInfo(file).size() / double(1 << 20);
    const double before = memoryMB("VmRSS:");
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    setFileDialog([&file](const FileDialogSpec &) { return file; });
    OpenDoc();
    setFileDialog({});
    FrameForm->ActiveEditForm()->View->repaint();
    drainEvents();
    const double opened = seconds(timer);
    const double peak = memoryMB("VmHWM:") - before;
    out << QString("editor: opening a %1 MB file (%2 pages) %3 s; peak memory %4 MB = %5 x the file (target < %6: %7)")
               .arg(fileMB, 0, 'f', 1).arg(FrameForm->ActiveEditForm()->TX->CurrentPages()).arg(opened, 0, 'f', 3)
               .arg(peak, 0, 'f', 0).arg(peak / fileMB, 0, 'f', 1).arg(kEditorMemoryTarget)
               .arg(met(peak / fileMB < kEditorMemoryTarget))
        << Qt::endl;
    for (TEditForm *form : FrameForm->EditForms())
        form->dirty = false;
    FrameForm->Close();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QApplication::setApplicationName("qzmox");
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2 || !QFile::exists(args.first())) {
        QTextStream(stderr) << "Usage: qzmox-bench <database file> [dog name prefix, default Ca]\n";
        return 2;
    }
    const QString prefix = args.value(1, "Ca");
    // A message box would wait for a user nobody is: show its text and answer it.
    ui::setResponder([](const ui::MessageRecord &r) {
        if (!quietBoxes)
            out << "  box \"" << r.caption << "\": " << r.text << Qt::endl;
        return r.buttons.contains("&Nein") ? int(ui::mrNo) : int(ui::mrOk);
    });
    QTemporaryDir tmp;
    if (!prepareFolders(tmp, args.first())) {
        QTextStream(stderr) << "Cannot copy " << args.first() << " into " << tmp.path() << '\n';
        return 1;
    }

    out << "qzmox-bench on " << args.first() << " (" << QFileInfo(args.first()).size() / (1 << 20)
        << " MB; seconds as median (min-max) of " << kRounds << " rounds)" << Qt::endl;
    const double start = startProgram();
    const QString file = MainForm->sDBDir + "QZMOX.FDB";
    openRaw(file);
    QList<Search> all = searches(prefix, someLitterDate());
    // The program's part alone first, so that its peak memory is its own.
    for (Search &s : all)
        runSearch(s);
    const double peak = peakMemoryMB();
    all << litterSearches();
    {
        ClientFetch client(file);
        for (Search &s : all)
            measureSearch(s, client);
    }
    const int bigLitter = measureLitterOpening();
    out << QString("peak memory of the program (VmHWM) %1 MB (target < %2 MB: %3)").arg(peak, 0, 'f', 0)
               .arg(kMemoryTarget).arg(met(peak < kMemoryTarget))
        << Qt::endl;
    measureForms();
    measureLitterForm(bigLitter, &TWurfFormulareForm::btnMeldeschein2, "Wurfmeldeschein Seite2", "T3", 1,
                      kFormTarget);
    measureLitterForm(bigLitter, &TWurfFormulareForm::btnBefundbogen, "Befundbogen DNA (12 pages)", "T4", 12,
                      kDnaTarget);
    measureEditor();
    QStringList summary{QString("start %1").arg(start, 0, 'f', 3), QString("peak %1").arg(peak, 0, 'f', 0)};
    for (const Search &s : all)
        summary << QString("%1 %2/%3").arg(s.label).arg(s.last.median(), 0, 'f', 3).arg(s.qt.median(), 0, 'f', 3);
    out << "summary: " << summary.join("; ") << Qt::endl;
    FreeForms();
    QSqlDatabase::database("raw").close();
    QSqlDatabase::removeDatabase("raw");
    return 0;
}
