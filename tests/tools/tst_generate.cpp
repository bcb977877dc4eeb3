// qzmox-generate's command line: help and anything it does not understand print the
// usage and create nothing; an option is never taken for the file name.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the real qzmox-generate binary next to the test executable, once per data row, and checks
// its exit code, its usage text and that it left no file behind.
class TestGenerate : public QObject {
    Q_OBJECT

private slots:
    void usageAndNoFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStdout");   // asked for: the usage goes to the output
        QTest::newRow("-h") << QStringList{"-h"} << 0 << true;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << true;
        // Help wins even when a file name came first: the row expects exit 0 and the usage on the
        // output, not an error.
        QTest::newRow("help after a file") << QStringList{"club.fdb", "--help"} << 0 << true;
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << false;
        // A name beginning with "-" is read as an option, so it is refused with exit 2 rather than
        // created.
        QTest::newRow("file beginning with -") << QStringList{"-club.fdb"} << 2 << false;
        QTest::newRow("option before the file") << QStringList{"-v", "club.fdb"} << 2 << false;
        QTest::newRow("no file") << QStringList{} << 2 << false;
        QTest::newRow("size without file") << QStringList{"--size", "2"} << 2 << false;
        QTest::newRow("size no number") << QStringList{"--size", "x", "club.fdb"} << 2 << false;
        // "--size" needs a positive number: a missing file, a word or 0 each give exit 2.
        QTest::newRow("size 0") << QStringList{"--size", "0", "club.fdb"} << 2 << false;
    }
    void usageAndNoFile()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, onStdout);
        // A fresh empty working folder, so that any file the tool created under a relative name
        // shows up in the listing below.
        QTemporaryDir dir;
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QCoreApplication::applicationDirPath() + "/qzmox-generate", args);
        // Up to a minute for the process to end; a start that failed or a hang fails the row here.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), exitCode);
        // Rows that asked for help read the output; every refused command line reads the error
        // stream instead.
        const QString usage = QString::fromUtf8(onStdout ? p.readAllStandardOutput() : p.readAllStandardError());
        QVERIFY2(usage.startsWith("Usage: qzmox-generate"), qPrintable(usage));
        // Hidden entries count too, so a dot-file or a partly written file also fails the row.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestGenerate)
#include "tst_generate.moc"
