// The program run as a process of its own: the titles of its windows, a file that
// another program holds, and the signals that end it.
#include "TestSupport.h"

#include "Main.h"
#include "dbUnit.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <csignal>

using namespace testing;

namespace {

// The program as a child process on the environment's database (see program_child.cpp);
// returns the display name it reports once it waits in a question after a write. The
// lines it writes before are added to before.
QString startChild(QProcess &child, QStringList *before = nullptr)
{
    child.setProgram(QCoreApplication::applicationDirPath() + "/qzmox-testchild");
    child.start();
    while (child.waitForReadyRead(15000))
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line.startsWith("ready "))
                return line.mid(6);
            if (before)
                *before << line;
        }
    QTest::qFail("the child program did not get ready", __FILE__, __LINE__);
    return {};
}

void endChild(QProcess &child)
{
    ::kill(child.processId(), SIGTERM);
    child.waitForFinished(10000);
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { stopProgram(); }

    void databaseInUseEndsTheProgram()
    {
        Environment env;
        QProcess other;
        startChild(other);
        const QByteArray content = fileBytes(env.databaseFile());
        Boxes boxes;
        boxes.expect("von einem anderen Programm benutzt", ui::mrOk);
        startProgram();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().caption, QString("Achtung"));
        QVERIFY(ui::Application::terminated());
        QVERIFY(!DataModule1->dbLocal->Connected());
        stopProgram();
        QCOMPARE(fileBytes(env.databaseFile()), content);
        endChild(other);
    }

    // Also with the caret in a field of the litter entry, whose windows are destroyed
    // with the focus in them (under the sanitizers a report ends the child otherwise).
    void terminationSignalEndsTheProgramCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("caret");
        QTest::newRow("SIGTERM") << int(SIGTERM) << "";
        QTest::newRow("Ctrl-C") << int(SIGINT) << "";
        QTest::newRow("SIGTERM, caret in Wurftag") << int(SIGTERM) << "edWurftag";
        QTest::newRow("SIGTERM, caret in Zwingername") << int(SIGTERM) << "edZName";
    }
    void terminationSignalEndsTheProgramCleanly()
    {
        QFETCH(int, signal);
        QFETCH(QString, caret);
        Environment env;
        QProcess child;
        if (!caret.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QZMOX_CHILD_CARET", caret);
            child.setProcessEnvironment(environment);
        }
        QStringList before;
        startChild(child, &before);
        if (!caret.isEmpty())
            QVERIFY2(before.contains("caret " + caret), qPrintable(before.join('|')));
        ::kill(child.processId(), signal);
        QVERIFY(child.waitForFinished(15000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().right(4000).constData());
        // The write made before the question is in the file.
        QCOMPARE(Sql(env.databaseFile()).value("select CHIP from BESTELLUNG where LFNR = 1").toInt(), 5);
    }

    // Qt appends an application display name to every window title; the program sets none.
    void windowTitlesAreTheCaptions()
    {
        Environment env;
        QProcess child;
        QCOMPARE(startChild(child), QString("qzmox"));
        endChild(child);
        Boxes boxes;
        startProgram();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(MainForm->windowTitle(), QString("QZ - MOX"));
    }
};

QZMOX_TEST_MAIN(TestProgram)
#include "tst_program.moc"
