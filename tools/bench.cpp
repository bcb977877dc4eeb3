// qzmox-bench <file> [name prefix]: measures the program on a copy of a database
// file, in one process and offscreen: the start up to a usable main window, the
// dog and address searches of the main window, each beside a plain fetch of the
// same statement, and the peak memory. A measurement, not a test: it always
// ends with 0 once it could measure.
#include "Guard.h"
#include "Hundbearb.h"
#include "Main.h"
#include "Msg.h"
#include "Program.h"
#include "dbUnit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

constexpr int kRuns = 3;
constexpr double kStartTarget = 1.0;      // seconds
constexpr double kRatioTarget = 1.5;      // program / raw fetch
constexpr double kMemoryTarget = 200.0;   // MB

QTextStream out(stdout);

double seconds(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e9; }

// Lets the main window repaint what changed: part of what the user waits for.
void drainEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double bestOf(const std::function<void()> &run)
{
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, seconds(timer));
    }
    return best;
}

// The statement fetched plainly through Qt SQL: forward only, every column of
// every row read into a QVariant and kept, as the program keeps its rows.
int fetchRaw(const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database("raw"));
    q.setForwardOnly(true);
    if (!q.exec(statement))
        qFatal("raw fetch failed: %s", qPrintable(q.lastError().text()));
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

// One line of the table: what, the program's figure, the raw fetch, the ratio,
// the target and whether it is met.
void printRow(const QString &label, const QString &program, const QString &raw, const QString &ratio,
              const QString &target, const QString &met)
{
    out << QString("%1 %2 %3 %4 %5  %6").arg(label, -40).arg(program, 9).arg(raw, 9).arg(ratio, 6)
               .arg(target, 8).arg(met)
        << Qt::endl;
}

QString met(bool ok) { return ok ? "yes" : "NO"; }
QString secondsText(double s) { return QString::number(s, 'f', 3) + " s"; }

// A search of the program: its best time, the statement it ran and the rows it holds.
struct Search {
    QString label;
    double program = 0;
    QString statement;
    int rows = 0;
};

Search measureSearch(const QString &label, const std::function<void()> &search, const db::Query *query)
{
    // The search is done when every row is read: the count reads the rest at once.
    const double best = bestOf([&] { search(); query->RecordCount(); drainEvents(); });
    return {label, best, query->statementText(), query->RecordCount()};
}

// The raw fetch of the search's statement beside it.
void printComparison(const Search &search)
{
    int rows = 0;
    const double raw = bestOf([&] { rows = fetchRaw(search.statement); });
    const double ratio = search.program / raw;
    printRow(QString("%1 (%2 rows)").arg(search.label).arg(search.rows), secondsText(search.program),
             secondsText(raw), QString::number(ratio, 'f', 2), QString("<= %1").arg(kRatioTarget),
             met(ratio <= kRatioTarget));
    if (search.rows != rows)
        out << "  the raw fetch gave " << rows << " rows" << Qt::endl;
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

// The second connection for the raw fetches; opened after the start, which
// must pay for loading the engine itself.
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
    out << QString("  (windows created in %1 s, shown and first activation in %2 s; the whole dog list read "
                   "in the background after %3 s; %4 MB at most so far)")
               .arg(created, 0, 'f', 3).arg(total - created, 0, 'f', 3).arg(seconds(timer), 0, 'f', 3)
               .arg(peakMemoryMB(), 0, 'f', 0)
        << Qt::endl;
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QApplication::setApplicationName("qzmox");
    QApplication::setApplicationDisplayName("QZ-MOX");
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2 || !QFile::exists(args.first())) {
        QTextStream(stderr) << "Usage: qzmox-bench <database file> [dog name prefix, default Ca]\n";
        return 2;
    }
    const QString prefix = args.value(1, "Ca");
    // A message box would wait for a user nobody is: show its text and answer it.
    ui::setResponder([](const ui::MessageRecord &r) {
        out << "  box \"" << r.caption << "\": " << r.text << Qt::endl;
        return r.buttons.contains("&Nein") ? int(ui::mrNo) : int(ui::mrOk);
    });
    QTemporaryDir tmp;
    if (!prepareFolders(tmp, args.first())) {
        QTextStream(stderr) << "Cannot copy " << args.first() << " into " << tmp.path() << '\n';
        return 1;
    }

    out << "qzmox-bench on " << args.first() << " (best of " << kRuns << " for the searches)" << Qt::endl;
    printRow("measure", "program", "raw", "ratio", "target", "met");
    const double start = startProgram();
    printRow("start to usable main window", secondsText(start), "", "", QString("< %1 s").arg(kStartTarget),
             met(start < kStartTarget));

    // The program's part first, so that its peak memory is its own.
    QList<Search> searches;
    searches << measureSearch("SearchHund, all dogs", [] { HundeBearbForm->SearchHund(false); }, DataModule1->q2);
    MainForm->HundName->setText(prefix);
    searches << measureSearch("SearchHund, name " + prefix + "*", [] { HundeBearbForm->SearchHund(false); },
                              DataModule1->q2);
    MainForm->HundName->clear();
    for (QLineEdit *edit : {MainForm->SearchNNEdit, MainForm->SearchInstEdit, MainForm->SearchOrtEdit})
        edit->clear();
    searches << measureSearch("SearchAdr, all addresses", [] { MainForm->SearchAdr(); }, DataModule1->q1);
    const double peak = peakMemoryMB();

    openRaw(MainForm->sDBDir + "QZMOX.FDB");
    for (const Search &search : searches)
        printComparison(search);
    printRow("peak memory of the program (VmHWM)", QString::number(peak, 'f', 0) + " MB", "", "",
             QString("< %1 MB").arg(kMemoryTarget), met(peak < kMemoryTarget));
    FreeForms();
    QSqlDatabase::database("raw").close();
    QSqlDatabase::removeDatabase("raw");
    return 0;
}
