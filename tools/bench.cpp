// qzmox-bench <file> [name prefix]: measures what a user waits for, on a copy of a
// database file, offscreen. Every figure is the median (min-max) of five rounds:
// the start from process launch to a usable main window, warm and with the file
// out of the page cache (cold), beside a bare Qt window with the engine; the
// searches, pick lists and module overviews to their first screenful and to their
// last row, each beside the floor, the client library fetching the same rows;
// closing and opening the dog editor on the full dog list, saving a dog far down it
// each way a user saves one, and deleting one; the longest time the window does
// not answer while a list is read; the peak memory of a day's typical
// work in a process of its own; every shipped form filled through the form engine
// up to its first page in the preview, and every form printed from its button
// beside the engine alone; the text editor opening long documents and tables and
// keys typed in them, with its peak memory, in a process of its own (on a copy of
// its own of the file: the engine refuses a file another process holds). --only
// measures chosen groups of these alone. A measurement, not a test: it always ends
// with 0 once it could measure.
#include "Bestellung.h"
#include "Einzelhund.h"
#include "EinzelhundFormulare.h"
#include "Guard.h"
#include "HundSel_pm.h"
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
#include "adrselmtg.h"
#include "dbUnit.h"
#include "preview.h"

#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr double kStartTarget = 1.0;      // seconds
constexpr double kRatioTarget = 1.5;      // program / Qt fetch
constexpr double kScreenTarget = 0.1;     // seconds, a list's first screenful or an action on it
constexpr double kGapTarget = 0.03;       // seconds the window may not answer while a list is read
constexpr double kFormTarget = 0.1;       // seconds, a form up to its first page
constexpr double kDnaTarget = 1.0;        // seconds, the DNA sheet of 20 puppies
constexpr int kDnaPuppies = 20;
constexpr double kLitterTarget = 0.1;    // seconds, a litter from the overview to its filled entry

QTextStream out(stdout);
bool quietBoxes = false;   // boxes a measurement expects are answered without a line
bool answerYes = false;    // a question a measurement asks itself (the delete) is answered yes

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
// itself into one row buffer, nothing converted or kept.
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
        int rows = 0;
        ISC_STATUS rc;
        while ((rc = isc_dsql_fetch(m_status, &stmt, 1, out)) == 0)
            ++rows;
        if (rc != 100)
            check(rc);
        check(isc_dsql_free_statement(m_status, &stmt, DSQL_drop));
        check(isc_commit_transaction(m_status, &tr));
        return rows;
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

// A figure of the process's memory in MB: "VmHWM:" its peak, "VmRSS:" what it holds now.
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

// A plain Qt SQL connection of its own to the file.
QSqlDatabase openConnection(const QString &name, const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", name);
    db.setDatabaseName(file);
    db.setUserName("SYSDBA");
    db.setPassword("gravelbox");
    if (!db.open())
        qFatal("cannot open %s: %s", qPrintable(file), qPrintable(db.lastError().text()));
    return db;
}


// In this process: from before the windows are created until the first activation
// (upkeep and the first screenful of the dog list) is done and shown.
void startProgram()
{
    CreateForms();
    if (ui::Application::terminated())
        qFatal("the program ended while starting");
    MainForm->show();
    QElapsedTimer timer;
    timer.start();
    while (MainForm->first) {
        if (timer.elapsed() > 60000)
            qFatal("the first activation did not come within a minute");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (ui::Application::terminated())
        qFatal("the program refused to start (the box above says why)");
    drainEvents();
}

// ---- Start-up, each in a process of its own ----

// The texts of the main window's status bar as they are painted: how long each stood,
// from its first paint to the paint of the next text (the upkeep says each step there).
class StepTimes : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !MainForm || watched != MainForm->StatBarMain->Panels(0))
            return false;
        const QString text = MainForm->StatBarMain->Panels(0)->text();
        if (text == m_text)
            return false;
        if (!m_text.isEmpty()) {
            ++m_steps;
            if (seconds(m_shown) > m_longest) {
                m_longest = seconds(m_shown);
                m_longestText = m_text;
            }
        }
        m_text = text;
        m_shown.start();
        return false;
    }
    QString line() const
    {
        return QString("upkeep steps %1, the longest %2 s: %3")
            .arg(m_steps).arg(m_longest, 0, 'f', 3).arg(m_longestText);
    }

private:
    QString m_text;
    QElapsedTimer m_shown;
    int m_steps = 0;
    double m_longest = 0;
    QString m_longestText;
};

// The child's side: the program started as it starts for the user, "ready" once its
// main window is usable (the rest of the dog list is then read while it is idle).
// The first start on a file also tells its upkeep's longest step.
int childStart(bool first = false)
{
    StepTimes steps;
    if (first)
        qApp->installEventFilter(&steps);
    startProgram();
    if (first) {
        qApp->removeEventFilter(&steps);
        out << steps.line() << Qt::endl;
    }
    // The files the program runs on (its own, Qt, the engine, ICU): the cold start drops them.
    QFile maps("/proc/self/maps");
    if (maps.open(QIODevice::ReadOnly)) {
        QStringList files;
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (const int slash = line.indexOf(" /"); slash > 0)
                files << QString::fromLocal8Bit(line.mid(slash + 1).trimmed());
        files.removeDuplicates();
        for (const QString &f : files)
            out << "mapped " << f << Qt::endl;
    }
    out << "ready" << Qt::endl;
    FreeForms();
    return 0;
}

// The floor of a start: Qt, the engine with the file opened, and a window shown.
int childBare(const QString &file)
{
    QSqlDatabase db = openConnection("bare", file);
    QWidget window;
    window.resize(1024, 700);
    window.show();
    drainEvents();
    out << "ready" << Qt::endl;
    db.close();
    return 0;
}

// Drops a file's pages from the page cache, as after a reboot.
void evict(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Seconds from launching this program with mode to its "ready" line; what it
// printed before that line in printed.
double launch(const QString &mode, const QString &file, QString *printed = nullptr)
{
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode, file});
    QByteArray seen;
    while (!seen.contains("ready\n")) {
        if (!child.waitForReadyRead(1800000))   // a day's work at size 4 prints nothing for minutes
            qFatal("%s did not become ready:\n%s%s", qPrintable(mode), (seen + child.readAllStandardOutput()).constData(),
                   child.readAllStandardError().constData());
        seen += child.readAllStandardOutput();
    }
    const double elapsed = seconds(timer);
    child.waitForFinished(120000);
    if (printed)
        *printed = QString::fromUtf8(seen);
    return elapsed;
}

struct StartFigures {
    double first = 0;   // the first start on a file without the newest indexes: the upkeep makes them
    QString firstSteps;   // its upkeep's steps: how many, and the longest time one text stood
    Figure warm, cold, bare;
};

// The indexes that files from before the last releases lack: the file becomes such a file.
const QStringList kNewerIndexes = {"WURF_WTAG", "ADR_NNAM_VNAM", "WURF_BUCH", "WURF_BUCH_DESC", "WURF_ZNAM",
                                   "WURF_ZNAM_DESC", "WURF_WTAG_DESC", "WURF_DATUM", "WURF_DATUM_DESC",
                                   "HUND_SEX_NAME", "WURF_STAT_WUID", "WURF_PAPA", "WURF_MAMA"};

// In a process of its own: the engine keeps a file it opened until its process ends.
int childOlder(const QString &file)
{
    {
        QSqlDatabase db = openConnection("older", file);
        QSqlQuery q(db);
        for (const QString &index : kNewerIndexes)
            q.exec("drop index " + index);   // a file made before the index lacks it anyway
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
    out << "ready" << Qt::endl;
    return 0;
}

StartFigures measureStart(const QString &file)
{
    StartFigures f;
    launch("--older", file);
    QString printed;
    f.first = launch("--first", file, &printed);
    QStringList mapped;
    for (const QString &line : printed.split('\n'))
        if (line.startsWith("mapped "))
            mapped << line.mid(7);
        else if (line.startsWith("upkeep steps "))
            f.firstSteps = line;
    for (int round = 0; round < kRounds; ++round) {
        f.warm.values.push_back(launch("--start", file));
        evict(file);
        for (const QString &m : mapped)
            evict(m);
        f.cold.values.push_back(launch("--start", file));
        f.bare.values.push_back(launch("--bare", file));
    }
    out << QString("start from launch to a usable main window: warm %1, cold (the file, the program, Qt, the "
                   "engine and every other file it maps out of the page cache) %2 s (target < %3 s: %4)")
               .arg(f.warm.text(), f.cold.text()).arg(kStartTarget)
               .arg(met(std::max(f.warm.median(), f.cold.median()) < kStartTarget))
        << Qt::endl
        << QString("    floor: Qt, the engine and a window %1 s; the first start on the file without its %3 "
                   "newest indexes (the upkeep makes them and computes the index statistics) %2 s; %4")
               .arg(f.bare.text()).arg(f.first, 0, 'f', 3).arg(kNewerIndexes.size()).arg(f.firstSteps)
        << Qt::endl;
    return f;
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


// ---- Actions on the lists ----

void waitAllRead(const db::Dataset *ds)
{
    while (ds->fetching())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The longest time the window does not answer: the largest gap between two turns of its
// event loop, from the watch's making until longest() is asked.
class FreezeWatch {
public:
    FreezeWatch()
    {
        m_clock.start();
        m_turn.setInterval(0);
        QObject::connect(&m_turn, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_lastTurn);
            m_lastTurn = now;
        });
        m_turn.start();
    }
    FreezeWatch(const FreezeWatch &) = delete;
    FreezeWatch &operator=(const FreezeWatch &) = delete;
    double longest() const { return m_longest / 1e9; }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
    QTimer m_turn;
    qint64 m_lastTurn = 0, m_longest = 0;
};

// The reference of a freeze: the longest gap of the idle event loop over ms, turned as a
// read is waited for; what the machine's other work costs the window at the moment.
double idleFreeze(qint64 ms)
{
    const FreezeWatch watch;
    while (watch.elapsedMs() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return watch.longest();
}

// A list the user opens: to its first screenful painted and to its last row read,
// beside the floor, the client library fetching the same statement.
struct ListFigure {
    QString label;
    Figure first, last, floor;
    int rows = 0;
    void print() const
    {
        out << QString("%1 (%2 rows)").arg(label).arg(rows) << Qt::endl
            << QString("    first screen %1 (target < %2 s: %3), last row %4 | floor %5 s")
                   .arg(first.text()).arg(kScreenTarget).arg(met(first.median() < kScreenTarget))
                   .arg(last.text(), floor.text())
            << Qt::endl;
    }
};

// A pick list shown modally with its preset: from the call to its grid painted, and
// to its last row read; then cancelled.
ListFigure measurePickList(const QString &label, ui::Form *dialog, ui::DbGrid *grid, QPushButton *cancel,
                           const std::function<void()> &preset, ClientFetch &client)
{
    ListFigure f{label, {}, {}, {}, 0};
    const db::Query *q1 = DataModule1->q1;
    for (int round = 0; round < kRounds; ++round) {
        preset();
        drainEvents();
        QElapsedTimer timer;
        ui::Form::setModalHook([&](ui::Form *form) {
            if (form != dialog)
                return;
            grid->repaint();
            f.first.values.push_back(seconds(timer));
            waitAllRead(q1);
            drainEvents();
            f.last.values.push_back(seconds(timer));
            f.rows = q1->RecordCount();
            cancel->click();
        });
        timer.start();
        dialog->ShowModal();
        ui::Form::setModalHook({});
        const QString statement = q1->statementText();
        f.floor.values.push_back(timed([&] { client.fetch(statement); }));
    }
    f.print();
    return f;
}

// A module opened with its button from the start picture, to its overview painted
// and to the overview's last row read; then closed with its button again.
ListFigure measureModule(const QString &label, QPushButton *button, QWidget *module, ui::DbGrid *grid,
                         const db::Query *q, ClientFetch &client)
{
    ListFigure f{label, {}, {}, {}, 0};
    for (int round = 0; round < kRounds; ++round) {
        if (module->isVisible())
            button->click();
        drainEvents();
        QElapsedTimer timer;
        timer.start();
        button->click();
        drainEvents();
        grid->repaint();
        f.first.values.push_back(seconds(timer));
        waitAllRead(q);
        drainEvents();
        f.last.values.push_back(seconds(timer));
        f.rows = q->RecordCount();
        const QString statement = q->statementText();
        f.floor.values.push_back(timed([&] { client.fetch(statement); }));
    }
    button->click();
    drainEvents();
    f.print();
    return f;
}

// The dog page showing every dog.
void showAllDogs(bool readAll)
{
    showDogPage();
    HundeBearbForm->SearchHund(false);
    drainEvents();
    if (readAll)
        waitAllRead(DataModule1->q2);
}

// Opens the dog editor on the list's dog ("Bearbeiten") and, once it shows, starts
// timer and runs inEditor, which ends with a click that closes it.
void inDogEditor(QElapsedTimer &timer, const std::function<void()> &inEditor)
{
    ui::Form::setModalHook([&](ui::Form *form) {
        if (form != HundeBearbForm)
            return;
        timer.start();
        inEditor();
    });
    MainForm->AendernBtn->click();
    ui::Form::setModalHook({});
}

// "Beenden" in the dog editor opened on the all-dogs list, nothing changed: from the
// click to the main window painted again.
Figure measureEditorClose()
{
    Figure f;
    for (int round = 0; round < kRounds; ++round) {
        showAllDogs(true);
        QElapsedTimer timer;
        inDogEditor(timer, [] { HundeBearbForm->AbbrErfBtn->click(); });
        drainEvents();
        MainForm->HundeGrid->repaint();
        f.values.push_back(seconds(timer));
    }
    return f;
}

// "Bearbeiten" right after the all-dogs list showed its first screenful, the rest
// still being read: from the click to the editor shown with the dog.
Figure measureEditWhileLoading()
{
    Figure f;
    for (int round = 0; round < kRounds; ++round) {
        showAllDogs(false);
        QElapsedTimer timer;
        ui::Form::setModalHook([&](ui::Form *form) {
            if (form != HundeBearbForm)
                return;
            HundeBearbForm->repaint();
            f.values.push_back(seconds(timer));
            HundeBearbForm->AbbrErfBtn->click();
        });
        timer.start();
        MainForm->AendernBtn->click();
        ui::Form::setModalHook({});
        waitAllRead(DataModule1->q2);
    }
    return f;
}

// The first row from 90% down the all-dogs list, read whole, whose dog fits; -1 when none does.
int rowNinetyPercentDown(const std::function<bool(const db::Query *q2, int row)> &fits)
{
    const db::Query *q2 = DataModule1->q2;
    for (int row = q2->RecordCount() * 9 / 10; row < q2->fetchedCount(); ++row)
        if (fits(q2, row))
            return row;
    return -1;
}

bool withoutParents(const db::Query *q2, int row)
{
    return q2->value(row, q2->columnIndex("PAPA")).toInt() == cVaterUnbekannt
        && q2->value(row, q2->columnIndex("MAMA")).toInt() == cMutterUnbekannt;
}

// A dog the program made: the editor lets the user change its name and its parents.
bool madeByProgram(const db::Query *q2, int row)
{
    const int stat = q2->value(row, q2->columnIndex("STAT")).toInt();
    return stat == hundStatAngelegt || stat == hundStatGeaendert;
}

// The row of q2 whose LFNR is lfnr, -1 while it is not read.
int listRowOf(int lfnr)
{
    const db::Query *q2 = DataModule1->q2;
    return q2->RecNo() >= 0 && q2->FieldByName("LFNR").AsInteger() == lfnr ? q2->RecNo() : -1;
}

// Whether the list's current row is on the screen, whole, not only current.
bool currentRowInView()
{
    const ui::DbGrid *grid = MainForm->HundeGrid;
    const QModelIndex name = grid->model()->index(DataModule1->q2->RecNo(), grid->columnByField("NAME"));
    return grid->viewport()->rect().contains(grid->visualRect(name));
}

// Turns the event loop until the list stands on the row that done names, or is read whole.
void waitForListRow(const std::function<bool()> &done)
{
    while (!done() && DataModule1->q2->fetching())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    drainEvents();
}

// A save of a dog 90% down the all-dogs list, as a user makes one.
struct SaveCase {
    QString label;
    std::function<bool(const db::Query *q2, int row)> dog;   // which dog of the list
    QString newName;             // the name it is given; empty: nothing is changed
    bool closeQuestion = false;  // saved with "Beenden" and "Ja" to "Änderungen speichern ?", not "Speichern"
};

struct SaveFigures {
    Figure inView;   // from the click to the list standing on the saved dog in view, painted
    Figure frozen;   // the window's longest time without an answer from then until the list's last row
    Figure idle;     // the idle window's longest over as long, right after
    bool saved = true;
    bool found = true;   // the file has such a dog
};

// Each round: the save's click, the list standing on the saved dog in view with its
// screenful painted, and the list read to its last row, the window watched from the end of
// the click's own work (the save and the list's first part, timed by inView). saved tells
// whether every save went through and the list shows the dog as saved.
SaveFigures measureSave(const SaveCase &c)
{
    SaveFigures f;
    quietBoxes = true;
    for (int round = 0; round < kRounds && f.found; ++round) {
        showAllDogs(true);
        db::Query *q2 = DataModule1->q2;
        const int row = rowNinetyPercentDown(c.dog);
        f.found = row >= 0;
        if (!f.found)
            break;
        q2->MoveTo(row);
        const int lfnr = q2->FieldByName("LFNR").AsInteger();
        const QString name = c.newName.isEmpty() ? q2->FieldByName("NAME").AsString() : c.newName;
        drainEvents();
        QElapsedTimer timer;
        std::unique_ptr<FreezeWatch> watch;
        const auto untilRead = [&] {
            watch = std::make_unique<FreezeWatch>();
            waitForListRow([&] { return listRowOf(lfnr) >= 0 && currentRowInView(); });
            MainForm->HundeGrid->repaint();
            f.inView.values.push_back(seconds(timer));
            f.saved = f.saved && listRowOf(lfnr) >= 0 && currentRowInView() && q2->FieldByName("NAME").AsString() == name;
            waitAllRead(q2);
            f.frozen.values.push_back(watch->longest());
            f.idle.values.push_back(idleFreeze(watch->elapsedMs()));
        };
        inDogEditor(timer, [&] {
            if (!c.newName.isEmpty())
                HundeBearbForm->Hund_Name->setText(c.newName);
            timer.start();
            if (c.closeQuestion) {
                answerYes = true;
                HundeBearbForm->AbbrErfBtn->click();
                answerYes = false;
                if (HundeBearbForm->isVisible())   // the save was refused: closed without it
                    HundeBearbForm->AbbrErfBtn->click();
                return;
            }
            HundeBearbForm->SaveBtn->click();
            HundeBearbForm->repaint();
            f.saved = f.saved && HundeBearbForm->JvStatusBar1->Panels(0)->text() == "Datensatz ist gespeichert";
            untilRead();
            HundeBearbForm->AbbrErfBtn->click();
        });
        if (c.closeQuestion)
            untilRead();
    }
    quietBoxes = false;
    return f;
}

// Dogs that can be deleted (their own birth record, no puppies), named to stand 90% down
// the all-dogs list: one per round, added to the bench's copy.
QList<int> prepareDeletableDogs()
{
    showAllDogs(true);
    const db::Query *q2 = DataModule1->q2;
    const QString name = q2->value(q2->RecordCount() * 9 / 10, q2->columnIndex("NAME")).toString();
    QSqlQuery q(QSqlDatabase::database("raw"));
    q.exec("select max(LFNR) from HUND");
    q.next();
    const int lfnr = q.value(0).toInt() + 1;
    q.exec("select max(WUID) from WURF");
    q.next();
    const int wuid = q.value(0).toInt() + 1;
    QList<int> dogs;
    for (int i = 0; i < kRounds; ++i) {
        q.exec(QString("insert into WURF (WUID, STAT, PAPA, MAMA, ZUNR) values (%1, 3, 9999999, 8888888, 0)").arg(wuid + i));
        q.exec(QString("insert into HUND (LFNR, NAME, SEX, WUID, ZUNR, ETNR, STAT) values (%1, '%2', 'R', %3, 0, 0, 2)")
                   .arg(lfnr + i).arg(QString(name).replace("'", "''")).arg(wuid + i));
        dogs << lfnr + i;
    }
    QSqlDatabase::database("raw").commit();
    return dogs;
}

// "Löschen" in the dog editor on a dog 90% down the all-dogs list: from the click to the
// list back on the deleted dog's row, the dog after it there in view, painted. deleted
// tells whether it went.
Figure measureDelete(bool *deleted)
{
    Figure f;
    *deleted = true;
    quietBoxes = true;
    answerYes = true;
    for (const int lfnr : prepareDeletableDogs()) {
        showAllDogs(true);
        db::Query *q2 = DataModule1->q2;
        q2->Locate("LFNR", lfnr);
        const int row = q2->RecNo();
        const int next = q2->value(row + 1, q2->columnIndex("LFNR")).toInt();   // takes the deleted dog's row
        drainEvents();
        QElapsedTimer timer;
        inDogEditor(timer, [] { HundeBearbForm->LoeschenBtn->click(); });
        waitForListRow([&] { return q2->RecNo() == row && listRowOf(next) == row && currentRowInView(); });
        MainForm->HundeGrid->repaint();
        f.values.push_back(seconds(timer));
        *deleted = *deleted && q2->RecNo() == row && listRowOf(next) == row && currentRowInView();
        waitAllRead(q2);
    }
    answerYes = false;
    quietBoxes = false;
    return f;
}

// The longest time the window does not answer while a list is read in the background:
// the largest gap between two turns of its event loop, from start (which opens the list)
// until its last row is read.
double longestFreeze(const std::function<void()> &start, const db::Dataset *ds)
{
    start();
    const FreezeWatch watch;
    waitAllRead(ds);
    return watch.longest();
}

// The longest freeze while each list is read: the dog page, the dog selection from a
// mother's name, the address list, the litter and single-dog overviews.
QList<std::pair<QString, Figure>> measureFreezes()
{
    QList<std::pair<QString, Figure>> all;
    const auto inDialog = [](ui::Form *dialog, QPushButton *cancel, const std::function<void()> &preset) {
        return [=] {
            preset();
            double longest = 0;
            ui::Form::setModalHook([&](ui::Form *form) {
                if (form != dialog)
                    return;
                longest = longestFreeze([] {}, DataModule1->q1);
                cancel->click();
            });
            dialog->ShowModal();
            ui::Form::setModalHook({});
            return longest;
        };
    };
    auto *einzelhund = static_cast<TEinzelhundForm *>(EinzelhundForm);
    const QList<std::pair<QString, std::function<double()>>> lists = {
        {"dog page, all dogs",
         [] { return longestFreeze([] { showDogPage(); HundeBearbForm->SearchHund(false); }, DataModule1->q2); }},
        {"dog selection, \"*\" as a mother's name",
         inDialog(FormHsel, FormHsel->butAbbruch, [] {
             FormHsel->edHnam->setText("*");
             FormHsel->rbgHunde->setItemIndex(1);
         })},
        {"address list, empty name",
         inDialog(Formadrselmtg, Formadrselmtg->butAbbruch, [] { Formadrselmtg->edNnam->clear(); })},
        {"litter overview (\"ID - Wurf\")",
         [] {
             if (MainForm->HundePage->isVisible())
                 MainForm->HundeBtn->click();
             if (wurfForm()->isVisible())
                 MainForm->BtnWurf->click();
             drainEvents();
             return longestFreeze([] { MainForm->BtnWurf->click(); }, DataModule1->q5);
         }},
        {"single-dog overview (\"ID - Einzelhund\")",
         [einzelhund] {
             if (einzelhund->isVisible())
                 MainForm->BtnEinzelhund->click();
             drainEvents();
             const double longest =
                 longestFreeze([] { MainForm->BtnEinzelhund->click(); }, DataModule1->qEinzH);
             MainForm->BtnEinzelhund->click();
             return longest;
         }},
    };
    for (const auto &[label, measure] : lists) {
        Figure f;
        for (int round = 0; round < kRounds; ++round)
            f.values.push_back(measure());
        out << QString("window not answering while the %1 is read, longest: %2 s (target < %3 s: %4)")
                   .arg(label, f.text()).arg(kGapTarget).arg(met(f.median() < kGapTarget))
            << Qt::endl;
        all << std::pair{label, f};
    }
    return all;
}

// A single dog of the file whose owner is an address: 0 when there is none.
int someSingleDog()
{
    QSqlQuery q(QSqlDatabase::database("raw"));
    if (!q.exec("select first 1 h.LFNR from HUND h join WURF w on w.WUID = h.WUID join ADR a on a.ADNR = h.ETNR "
                "where w.STAT = 2 order by h.LFNR") || !q.next())
        return 0;
    return q.value(0).toInt();
}

// A form printed from its button in a forms dialog: from the click to the first page
// painted in the preview, beside the engine alone filling its template with as many pages.
struct FormButton {
    QString label;
    QPushButton *button;
    const char *templateId;
    int pages;
};

void measureFormButtons(ui::Form *dialog, QPushButton *done, const std::function<void()> &prepare,
                        const QList<FormButton> &buttons)
{
    formgen::Manifest manifest;
    QStringList errors;
    if (!formgen::readManifest(QZMOX_MANIFEST, manifest, errors))
        qFatal("%s", qPrintable(errors.join('\n')));
    quietBoxes = true;   // notes of the prints, e.g. that a form holds eleven puppies
    for (const FormButton &b : buttons) {
        Figure clicked, engine;
        int pages = 0;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer timer;
            ui::Form::setModalHook([&](ui::Form *form) {
                if (form == dialog) {
                    timer.start();
                    b.button->click();
                    done->click();
                } else if (form == frmPrintPreview) {
                    frmPrintPreview->picPage1->grab();
                    clicked.values.push_back(seconds(timer));
                    frmPrintPreview->btnClose->click();
                }
            });
            prepare();
            dialog->ShowModal();
            ui::Form::setModalHook({});
            engine.values.push_back(printForm(*manifest.find(b.templateId), b.pages, &pages));
        }
        if (clicked.values.empty()) {
            out << QString("%1: no preview from its button").arg(b.label, -40) << Qt::endl;
            continue;
        }
        out << QString("%1 button to first page %2 s (target < %3 s: %4); engine alone %5 s")
                   .arg(b.label, -40).arg(clicked.text()).arg(b.pages > 1 ? kDnaTarget : kFormTarget)
                   .arg(met(clicked.median() < (b.pages > 1 ? kDnaTarget : kFormTarget))).arg(engine.text())
            << Qt::endl;
    }
    quietBoxes = false;
}

// An order of the file for the order form: its first, made when the file has none.
void prepareOrder()
{
    QSqlQuery q(QSqlDatabase::database("raw"));
    if (q.exec("select first 1 LFNR from BESTELLUNG") && q.next())
        return;
    q.exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (1, '10.12.2026', 25, 10, 2)");
    QSqlDatabase::database("raw").commit();
}

void measureFormsFromButtons(int litter, int singleDog)
{
    prepareOrder();
    measureFormButtons(BestellungForm, BestellungForm->Button1, [] {},
                       {{"Bestellformular", BestellungForm->btnDrucken, "T1", 1}});
    auto *w = WurfFormulareForm;
    if (litter > 0)
        measureFormButtons(w, w->FertigBtn, [litter] { WurfFormulareForm->iWurfNr = litter; },
                           {{"Wurfmeldeschein Seite1", w->btnMeldeschein1, "T2", 1},
                            {"Wurfmeldeschein Seite2", w->btnMeldeschein2, "T3", 1},
                            {"Befundbogen DNA (12 pages)", w->btnBefundbogen, "T4", 12},
                            {"Vereinbarung (litter)", w->btnVereinbarung, "T5", 1},
                            {"Kontrollbogen Wurf", w->btnKontrollbogen, "T6", 1},
                            {"Ammenaufzuchtbestaetigung", w->btnAmmenaufzuchtbestaetigung, "T7", 1}});
    auto *e = EinzelhundFormulareForm;
    if (singleDog > 0)
        measureFormButtons(e, e->FertigBtn, [singleDog] { static_cast<TEinzelhundForm *>(EinzelhundForm)->iHundID = singleDog; },
                           {{"Einzelhund Transponderbestaetigung", e->btnBestTranspond, "T8", 1},
                            {"Befundbogen DNA (single dog)", e->btnBefundbogen, "T4", 1},
                            {"Vereinbarung (single dog)", e->btnVereinbarung, "T5", 1},
                            {"Kontrollbogen Einzelhund", e->btnKontrollbogen, "T9", 1}});
}

// ---- A day's typical work, in a process of its own for its peak memory ----

int childDay()
{
    startProgram();
    quietBoxes = true;
    openConnection("raw", MainForm->sDBDir + "QZMOX.FDB");   // after the start, which pays for loading the engine
    showAllDogs(true);
    MainForm->HundName->setText("Ca");
    HundeBearbForm->SearchHund(false);
    ui::Form::setModalHook([](ui::Form *form) {
        if (form == HundeBearbForm)
            HundeBearbForm->AbbrErfBtn->click();
    });
    MainForm->AendernBtn->click();
    showAllDogs(true);
    MainForm->AdressBtn->click();
    waitAllRead(DataModule1->q1);
    ui::Form::setModalHook([](ui::Form *form) {
        waitAllRead(DataModule1->q1);
        if (form == FormHsel)
            FormHsel->butAbbruch->click();
        else if (form == Formadrselmtg)
            Formadrselmtg->butAbbruch->click();
    });
    FormHsel->edHnam->setText("*");
    FormHsel->rbgHunde->setItemIndex(2);
    FormHsel->ShowModal();
    Formadrselmtg->edNnam->clear();
    Formadrselmtg->ShowModal();
    ui::Form::setModalHook({});
    showLitterOverview();
    waitAllRead(DataModule1->q5);
    const int litter = prepareBigLitter();
    DataModule1->q5->Locate("WUID", litter);
    wurfForm()->btnEditWurf->click();
    showLitterOverview();
    MainForm->BtnEinzelhund->click();
    waitAllRead(DataModule1->qEinzH);
    measureFormsFromButtons(litter, someSingleDog());
    out << "peak " << memoryMB("VmHWM:") << Qt::endl << "ready" << Qt::endl;
    QSqlDatabase::database("raw").close();
    FreeForms();
    return 0;
}

// ---- The text editor: keys in long documents, opening big files ----

constexpr int kEditorPages = 300;
constexpr double kEditorKeyTarget = 0.05;     // seconds, a key up to the view painted again
constexpr qint64 kEditorFileBytes = 10 << 20;
constexpr double kEditorMemoryTarget = 10.0;  // peak memory while opening, in file sizes
constexpr int kEditorTableRows = 50000;
const int kEditorKeyTableRows[] = {250, 500, 1000, 2000};

// From now on VmHWM is the peak of what follows alone.
void resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A formatted RTF of about bytes as another word processor writes one: chapters with a
// heading, paragraphs with bold and italic runs and umlauts, and a small bordered table.
QByteArray formattedRtf(qint64 bytes)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                     "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}"
                     "\\paperw11906\\paperh16837\\margl1440\\margr1440\\margt1440\\margb1440\n";
    for (int chapter = 1; rtf.size() < bytes; ++chapter) {
        rtf += "\\pard\\s1\\sb240\\sa120\\b\\fs32 Kapitel " + QByteArray::number(chapter) + "\\b0\\fs24\\par\n";
        for (int p = 0; p < 10; ++p) {
            rtf += "\\pard\\s0\\sa120 ";
            for (int s = 0; s < 6; ++s)
                rtf += "Der Wurf fiel am Morgen, {\\b die Welpen} sind {\\i kr\\'e4ftig} und gesund. ";
            rtf += "\\par\n";
        }
        for (int r = 0; r < 3; ++r) {
            rtf += "\\trowd\\trgaph108\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx2000\\cellx4000\\cellx6000\\cellx8000\n";
            for (int c = 0; c < 4; ++c)
                rtf += "\\pard\\intbl Welpe " + QByteArray::number(r + 1) + "\\cell ";
            rtf += "\\row\n";
        }
    }
    return rtf + "\\pard\\par}";
}

// An RTF that is one table of rows rows and three columns, each cell a few words.
QByteArray tableRtf(int rows)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
    for (int r = 0; r < rows; ++r) {
        rtf += "\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\n";
        for (int c = 0; c < 3; ++c)
            rtf += "\\pard\\intbl Welpe " + QByteArray::number(r + 1) + ", Spalte " + QByteArray::number(c + 1) + "\\cell ";
        rtf += "\\row\n";
    }
    return rtf + "\\pard\\par}";
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(f.fileName()));
    return f.fileName();
}

// Opens file in the editor as a user does: from "Open" to its first page painted.
double openInEditor(const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    setFileDialog([&file](const FileDialogSpec &) { return file; });
    OpenDoc();
    setFileDialog({});
    FrameForm->ActiveEditForm()->View->repaint();
    drainEvents();
    return seconds(timer);
}

// A character typed at pos of the active document, from the key to the window painted again.
Figure measureKey(int pos)
{
    TEditForm *doc = FrameForm->ActiveEditForm();
    doc->TX->SetSelStart(pos);
    doc->LayoutWindow();
    Figure key;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(doc->View, &press);
        doc->View->repaint();
        drainEvents();
        key.values.push_back(seconds(timer));
    }
    return key;
}

// A key at the start, in the middle, four fifths down (in a 10 MB file within the 600 pages
// before the end of Qt's first long page, where a key once waited for every later table)
// and at the end of the active document.
void measureKeys(const QString &what)
{
    TEditForm *doc = FrameForm->ActiveEditForm();
    doc->parentWidget()->showMaximized();
    const int length = doc->TX->Text().size();
    const std::pair<const char *, int> places[] = {
        {"start", 0}, {"middle", length / 2}, {"four fifths", length * 4 / 5}, {"end", length}};
    for (const auto &[place, pos] : places) {
        const Figure key = measureKey(pos);
        out << QString("editor: a key at the %1 of %2 (%3 pages) %4 s (target < %5 s: %6)")
                   .arg(place, what).arg(doc->TX->CurrentPages()).arg(key.text()).arg(kEditorKeyTarget)
                   .arg(met(key.median() < kEditorKeyTarget))
            << Qt::endl;
    }
    doc->dirty = false;
}

// In a process of its own, as the program runs it: the first file the editor opens is
// the 10 MB one, so that its peak memory is not met by memory that earlier work freed.
// The program runs on a copy of its own of the given file, which no other process holds.
int childEditor(const QString &file)
{
    QTemporaryDir own;
    if (!prepareFolders(own, file))
        qFatal("cannot copy %s into %s", qPrintable(file), qPrintable(own.path()));
    startProgram();
    FrameForm->Arguments.clear();
    FrameForm->show();
    FrameForm->resize(1000, 800);
    QTemporaryDir dir;

    const QString big = writeFile(dir, "gross.rtf", formattedRtf(kEditorFileBytes));
    const double fileMB = QFileInfo(big).size() / double(1 << 20);
    const double before = memoryMB("VmRSS:");
    resetPeakMemory();
    const double bigOpened = openInEditor(big);
    const double peak = memoryMB("VmHWM:") - before;
    out << QString("editor: opening a %1 MB formatted RTF (%2 pages) %3 s; peak memory %4 MB = %5 x the file (target < %6: %7)")
               .arg(fileMB, 0, 'f', 1).arg(FrameForm->ActiveEditForm()->TX->CurrentPages()).arg(bigOpened, 0, 'f', 3)
               .arg(peak, 0, 'f', 0).arg(peak / fileMB, 0, 'f', 1).arg(kEditorMemoryTarget)
               .arg(met(peak / fileMB < kEditorMemoryTarget))
        << Qt::endl;
    measureKeys(QString("a %1 MB formatted RTF").arg(fileMB, 0, 'f', 0));

    // About 1.3 MB of formatted RTF make 300 pages.
    const double opened = openInEditor(writeFile(dir, "formatiert.rtf", formattedRtf(kEditorFileBytes * kEditorPages / 2400)));
    out << QString("editor: opening a formatted RTF of %1 pages up to its first page painted %2 s")
               .arg(FrameForm->ActiveEditForm()->TX->CurrentPages()).arg(opened, 0, 'f', 3)
        << Qt::endl;
    measureKeys("a formatted RTF");

    // Qt lays a table out whole after each key in it.
    for (int rows : kEditorKeyTableRows) {
        openInEditor(writeFile(dir, QString("tabelle%1.rtf").arg(rows), tableRtf(rows)));
        const Figure key = measureKey(FrameForm->ActiveEditForm()->TX->Text().size() / 2);
        out << QString("editor: a key in the middle of a table of %1 rows %2 s (target < %3 s: %4)")
                   .arg(rows).arg(key.text()).arg(kEditorKeyTarget).arg(met(key.median() < kEditorKeyTarget))
            << Qt::endl;
        FrameForm->ActiveEditForm()->dirty = false;
    }

    const double tableOpened = openInEditor(writeFile(dir, "tabelle.rtf", tableRtf(kEditorTableRows)));
    out << QString("editor: opening a table of %1 rows (%2 pages) up to its first page painted %3 s")
               .arg(kEditorTableRows).arg(FrameForm->ActiveEditForm()->TX->CurrentPages()).arg(tableOpened, 0, 'f', 3)
        << Qt::endl;
    for (TEditForm *form : FrameForm->EditForms())
        form->dirty = false;
    FrameForm->Close();
    out << "ready" << Qt::endl;
    FreeForms();
    return 0;
}

// ---- The groups of lines: each can be measured alone (--only) ----

// Their names, in the order they run.
const QStringList kGroups = {"start", "memory", "search", "list", "freeze", "pick", "litter", "forms", "editor"};

const char *const kUsage =
    "Usage: qzmox-bench <database file> [dog name prefix, default Ca] [--only <group>[,<group>...]]\n"
    "Measures the program on a copy of the file. --only measures the groups named alone:\n"
    "  start   the start from launch, warm and cold, beside the floor, and the first start of an older file\n"
    "  memory  the peak memory of a day's typical work\n"
    "  search  the dog and address searches, the litter overview sorted by a column title\n"
    "  list    the dog editor on the all-dogs list: \"Beenden\", \"Bearbeiten\" while it is read, every way of\n"
    "          saving a dog 90% down it, \"Löschen\"\n"
    "  freeze  the window's longest time without an answer while each list is read\n"
    "  pick    the dog selection, the address list, \"ID - Wurf\" and \"ID - Einzelhund\"\n"
    "  litter  a litter of six people and twelve puppies opened from the overview\n"
    "  forms   every form through the form engine and from its button\n"
    "  editor  the text editor, in a process of its own\n";

// Each group prints its lines and gives its lines of the summary.

QStringList startLines(const QString &file)
{
    const StartFigures start = measureStart(file);
    return {QString("start warm %1, cold %2, bare floor %3, first start %4")
                .arg(start.warm.median(), 0, 'f', 3).arg(start.cold.median(), 0, 'f', 3)
                .arg(start.bare.median(), 0, 'f', 3).arg(start.first, 0, 'f', 3)};
}

QStringList memoryLines(const QString &file)
{
    QString dayOutput;
    launch("--day", file, &dayOutput);
    const double peak = dayOutput.section("peak ", 1).section('\n', 0, 0).toDouble();
    out << QString("peak memory of a day's typical work (VmHWM, own process) %1 MB (targets: < 200 MB at size 2, "
                   "< 250 MB at size 4)").arg(peak, 0, 'f', 0)
        << Qt::endl;
    return {QString("peak %1 MB").arg(peak, 0, 'f', 0)};
}

QStringList searchLines(const QString &prefix, ClientFetch &client)
{
    QList<Search> all = searches(prefix, someLitterDate());
    all << litterSearches();
    QStringList lines;
    for (Search &s : all) {
        measureSearch(s, client);
        lines << QString("%1: %2 / %3 | Qt %4 | floor %5").arg(s.label).arg(s.first.median(), 0, 'f', 3)
                     .arg(s.last.median(), 0, 'f', 3).arg(s.qt.median(), 0, 'f', 3).arg(s.floor.median(), 0, 'f', 3);
    }
    return lines;
}

// The name most dogs of the file share, how many do, and how far down the all-dogs list its rows begin.
struct SharedName {
    QString name;
    int dogs = 0;
    int percentDown = 0;
};

SharedName mostSharedName()
{
    QSqlQuery q(QSqlDatabase::database("raw"));
    q.exec("select first 1 NAME, count(*) from HUND where NAME <> 'unbekannt' group by NAME order by 2 desc, 1");
    if (!q.next())
        return {};
    SharedName shared{q.value(0).toString(), q.value(1).toInt(), 0};
    q.prepare("select count(*), sum(iif(NAME < ?, 1, 0)) from HUND where NAME <> 'unbekannt'");
    q.addBindValue(shared.name);
    q.exec();
    q.next();
    shared.percentDown = int(q.value(1).toLongLong() * 100 / std::max(q.value(0).toLongLong(), 1LL));
    return shared;
}

// The dogs whose father and mother the program made, of the same hair: their save updates
// both parents, and is not refused for the parents' hair.
QSet<int> dogsWithParentsMadeByProgram()
{
    QSqlQuery q(QSqlDatabase::database("raw"));
    q.exec(QString("select h.LFNR from HUND h join WURF w on w.WUID = h.WUID join HUND p on p.LFNR = w.PAPA "
                   "join HUND m on m.LFNR = w.MAMA where p.STAT in (%1, %2) and m.STAT in (%1, %2) "
                   "and p.HAAR = m.HAAR and p.HAAR <> ''").arg(hundStatAngelegt).arg(hundStatGeaendert));
    QSet<int> dogs;
    while (q.next())
        dogs << q.value(0).toInt();
    return dogs;
}

// Every way a user saves a dog far down the list, each at its worst: with parents the
// save updates, renamed to the name most dogs share (the list read again from that name,
// the dog among all its rows), and through the close question.
QList<SaveCase> saveCases()
{
    const SharedName shared = mostSharedName();
    const QSet<int> withParents = dogsWithParentsMadeByProgram();
    const auto renamable = [](const db::Query *q2, int row) { return madeByProgram(q2, row) && withoutParents(q2, row); };
    const QString renamed = QString("a dog the program made, without parents, renamed to the name most dogs share, "
                                    "\"%1\" (%2 dogs, from %3% down the list)")
                                .arg(shared.name).arg(shared.dogs).arg(shared.percentDown);
    return {
        {"\"Speichern\" in the dog editor 90% down the all-dogs list, a dog without parents, nothing changed",
         withoutParents, {}, false},
        {"\"Speichern\" in the dog editor 90% down the all-dogs list, a dog whose father and mother the program "
         "made (the save updates both), nothing changed",
         [withParents](const db::Query *q2, int row) {
             return withParents.contains(q2->value(row, q2->columnIndex("LFNR")).toInt());
         },
         {}, false},
        {"\"Speichern\" in the dog editor 90% down the all-dogs list, " + renamed, renamable, shared.name, false},
        {"\"Beenden\" in the dog editor 90% down the all-dogs list and \"Ja\" to \"Änderungen speichern ?\", " + renamed,
         renamable, shared.name, true},
    };
}

QString saveLine(const SaveCase &c)
{
    const SaveFigures f = measureSave(c);
    out << c.label << Qt::endl;
    if (!f.found) {
        out << "    the file has no such dog" << Qt::endl;
        return c.label + ": the file has no such dog";
    }
    out << QString("    to the list standing on the saved dog in view %1 s (target < %2 s: %3)%4")
               .arg(f.inView.text()).arg(kScreenTarget).arg(met(f.inView.median() < kScreenTarget))
               .arg(f.saved ? QString() : QString(" (a save was refused or the list missed it)"))
        << Qt::endl
        << QString("    window not answering until the list's last row is read, longest %1 s (target < %2 s: %3); "
                   "idle over as long right after %4 s")
               .arg(f.frozen.text()).arg(kGapTarget).arg(met(f.frozen.median() < kGapTarget)).arg(f.idle.text())
        << Qt::endl;
    return QString("%1: in view %2, longest frozen %3 (idle %4)").arg(c.label).arg(f.inView.median(), 0, 'f', 3)
        .arg(f.frozen.median(), 0, 'f', 3).arg(f.idle.median(), 0, 'f', 3);
}

QStringList listLines()
{
    const Figure close = measureEditorClose();
    out << QString("\"Beenden\" in the dog editor on the all-dogs list, nothing changed: %1 s (target < %2 s: %3)")
               .arg(close.text()).arg(kScreenTarget).arg(met(close.median() < kScreenTarget))
        << Qt::endl;
    const Figure edit = measureEditWhileLoading();
    out << QString("\"Bearbeiten\" while the all-dogs list is read: %1 s (target < %2 s: %3)")
               .arg(edit.text()).arg(kScreenTarget).arg(met(edit.median() < kScreenTarget))
        << Qt::endl;
    QStringList lines = {QString("editor Beenden %1; Bearbeiten while reading %2")
                             .arg(close.median(), 0, 'f', 3).arg(edit.median(), 0, 'f', 3)};
    for (const SaveCase &c : saveCases())
        lines << saveLine(c);
    bool deleted = false;
    const Figure remove = measureDelete(&deleted);
    out << QString("\"Löschen\" in the dog editor 90% down the all-dogs list, to the list back on its row: "
                   "%1 s (target < %2 s: %3)%4")
               .arg(remove.text()).arg(kScreenTarget).arg(met(remove.median() < kScreenTarget))
               .arg(deleted ? QString() : QString(" (the delete was refused)"))
        << Qt::endl;
    return lines << QString("delete %1").arg(remove.median(), 0, 'f', 3);
}

QStringList freezeLines()
{
    const QList<std::pair<QString, Figure>> freezes = measureFreezes();
    const double frozen = std::max_element(freezes.begin(), freezes.end(), [](const auto &a, const auto &b) {
                              return a.second.median() < b.second.median();
                          })->second.median();
    return {QString("longest frozen while a list is read %1").arg(frozen, 0, 'f', 3)};
}

QStringList pickLines(ClientFetch &client)
{
    QList<ListFigure> lists;
    lists << measurePickList("Dog selection, \"*\" as a mother's name", FormHsel, FormHsel->dbgHnd,
                             FormHsel->butAbbruch,
                             [] {
                                 FormHsel->edHnam->setText("*");
                                 FormHsel->rbgHunde->setItemIndex(1);
                             },
                             client);
    lists << measurePickList("Address list, empty name", Formadrselmtg, Formadrselmtg->dbgAdr,
                             Formadrselmtg->butAbbruch, [] { Formadrselmtg->edNnam->clear(); }, client);
    if (MainForm->HundePage->isVisible())
        MainForm->HundeBtn->click();
    lists << measureModule("\"ID - Wurf\" to the litter overview", MainForm->BtnWurf, wurfForm(), wurfForm()->dbgWurf,
                           DataModule1->q5, client);
    auto *einzelhund = static_cast<TEinzelhundForm *>(EinzelhundForm);
    lists << measureModule("\"ID - Einzelhund\" to the single-dog overview", MainForm->BtnEinzelhund, einzelhund,
                           einzelhund->grdEinzelhunde, DataModule1->qEinzH, client);
    QStringList lines;
    for (const ListFigure &l : lists)
        lines << QString("%1: %2 / %3 | floor %4").arg(l.label).arg(l.first.median(), 0, 'f', 3)
                     .arg(l.last.median(), 0, 'f', 3).arg(l.floor.median(), 0, 'f', 3);
    return lines;
}

// The editor's process copies the given file for itself.
void editorLines(const QString &file)
{
    QString editorOutput;
    launch("--editor", file, &editorOutput);
    out << editorOutput.remove("ready\n");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QApplication::setApplicationName("qzmox");
    QStringList args = app.arguments().mid(1);
    // A message box would wait for a user nobody is: show its text and answer it.
    ui::setResponder([](const ui::MessageRecord &r) {
        if (!quietBoxes)
            out << "  box \"" << r.caption << "\": " << r.text << Qt::endl;
        if (answerYes && r.buttons.contains("&Ja"))
            return int(ui::mrYes);
        return r.buttons.contains("&Nein") ? int(ui::mrNo) : int(ui::mrOk);
    });
    // The parent's children: their folders come with the environment.
    if (args.value(0) == "--start")
        return childStart();
    if (args.value(0) == "--first")
        return childStart(true);
    if (args.value(0) == "--bare")
        return childBare(args.value(1));
    if (args.value(0) == "--older")
        return childOlder(args.value(1));
    if (args.value(0) == "--day")
        return childDay();
    if (args.value(0) == "--editor")
        return childEditor(args.value(1));
    QStringList groups = kGroups;
    if (const qsizetype only = args.indexOf("--only"); only >= 0) {
        groups = args.value(only + 1).split(',');
        args.remove(only, std::min<qsizetype>(2, args.size() - only));
    }
    const bool known = std::all_of(groups.begin(), groups.end(), [](const QString &g) { return kGroups.contains(g); });
    if (!known || args.isEmpty() || args.size() > 2 || !QFile::exists(args.first())) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    const auto chosen = [&groups](const char *group) { return groups.contains(group); };
    const QString prefix = args.value(1, "Ca");
    QTemporaryDir tmp;
    if (!prepareFolders(tmp, args.first())) {
        QTextStream(stderr) << "Cannot copy " << args.first() << " into " << tmp.path() << '\n';
        return 1;
    }
    const QString file = tmp.path() + "/common/QZ-MOX/QZMOX.FDB";

    out << "qzmox-bench on " << args.first() << " (" << QFileInfo(args.first()).size() / (1 << 20)
        << " MB; seconds as median (min-max) of " << kRounds << " rounds; " << groups.join(", ") << ")" << Qt::endl;
    QStringList summary;
    if (chosen("start"))
        summary << startLines(file);
    if (chosen("memory"))
        summary << memoryLines(file);

    startProgram();
    openConnection("raw", file);   // Qt's own fetches, after the start, which pays for loading the engine
    ClientFetch client(file);
    if (chosen("search"))
        summary << searchLines(prefix, client);
    if (chosen("list"))
        summary << listLines();
    if (chosen("freeze"))
        summary << freezeLines();
    if (chosen("pick"))
        summary << pickLines(client);
    const int bigLitter = chosen("litter") ? measureLitterOpening() : chosen("forms") ? prepareBigLitter() : 0;
    if (chosen("forms")) {
        measureForms();
        measureFormsFromButtons(bigLitter, someSingleDog());
    }
    if (chosen("editor"))
        editorLines(args.first());

    out << "summary (median seconds; first screen / last row | floor):" << Qt::endl;
    for (const QString &line : summary)
        out << "  " << line << Qt::endl;
    FreeForms();
    QSqlDatabase::database("raw").close();
    QSqlDatabase::removeDatabase("raw");
    return 0;
}
