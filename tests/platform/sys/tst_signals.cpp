// The termination signals end the process even while its window thread hangs.
// The test runs itself as the child process (argument "--child").
#include "Signals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// The child: the signals handed to the event loop, which ends with 0 when it takes
// one; "hang" keeps the window thread from ever returning to the loop.
int runChild(int argc, char *argv[], bool hang)
{
    sys::onTerminationSignal([] { QCoreApplication::exit(0); });
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, [hang] {
        std::printf("ready\n");
        std::fflush(stdout);
        while (hang)
            std::this_thread::sleep_for(std::chrono::hours(1));
    });
    return QCoreApplication::exec();
}

} // namespace

class TestSignals : public QObject {
    Q_OBJECT
private slots:
    void terminationSignalEndsTheProcess_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("loop running, SIGTERM") << "run" << int(SIGTERM) << 0;
        QTest::newRow("loop hanging, SIGTERM") << "hang" << int(SIGTERM) << 128 + SIGTERM;
        QTest::newRow("loop hanging, Ctrl-C") << "hang" << int(SIGINT) << 128 + SIGINT;
    }
    void terminationSignalEndsTheProcess()
    {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QFETCH(int, exitCode);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", mode});
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
        ::kill(child.processId(), signal);
        const bool ended = child.waitForFinished(60000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY(ended);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, qstrcmp(argv[2], "hang") == 0);
    QCoreApplication app(argc, argv);
    TestSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_signals.moc"
