// The version check at start-up: a page of the club's site is downloaded (here
// from a local file) and compared with the program's version.
#include "ProgramTest.h"

#include "Internet.h"
#include "Folders.h"
#include "Main.h"
#include "Registry.h"
#include "TipDialog.h"
#include "Version.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

using namespace testing;

namespace {
// A page on loopback that never ends (up to a bound, so that a program that reads
// it whole still finishes): it sends as fast as the reader takes it.
class EndlessPage : public QTcpServer {
public:
    // The bound is 64 MiB. closedByReader is true only if the connection ends before the server
    // reaches the bound, because at the bound the server disconnects itself.
    static constexpr qint64 Bound = 64 * 1024 * 1024;
    qint64 sent = 0;
    bool closedByReader = false;

    EndlessPage()
    {
        // Each connection answers its first request with a header, the version marker and a first
        // chunk. After that, every written block triggers the next one.
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                // The header declares no length and says the connection closes, so the body counts
                // as running until one side disconnects.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                              "Neue Version QZ-MOX Version : 2019.2.0.1 ");
                more(socket);
            });
            connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { more(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, [this] { closedByReader = sent < Bound; });
        });
        QVERIFY(listen(QHostAddress::LocalHost));
    }

private:
    // A new 256 KiB chunk is queued only while less than that is waiting. For example, with 100
    // KiB pending it adds 256 KiB (356 KiB in all), and the next chunk waits until the queue drops
    // below 256 KiB again, so sending follows the reader's pace.
    void more(QTcpSocket *socket)
    {
        if (sent >= Bound) {
            socket->disconnectFromHost();
            return;
        }
        if (socket->bytesToWrite() < 256 * 1024) {
            socket->write(QByteArray(256 * 1024, 'x'));
            sent += 256 * 1024;
        }
    }
};

// A notice holds what the tip dialog showed when it opened, before the hook changes the check box.
struct Notice {
    QString title, header, text, checkText;
    bool checkedAtStart = false;
    bool nextVisible = true;
};
} // namespace

class TestVersionCheck : public ProgramTest {
    Q_OBJECT

    QList<Notice> notices;
    bool checkOnClose = false;

    static void setWebPage(const QString &url)
    {
        // The page address is stored under the key the program reads at start.
        sys::Registry reg;
        QVERIFY(reg.OpenKey("\\SOFTWARE\\QZMOX", true));
        reg.WriteString("WebPage", url);
    }

    // The club's page as a local file with the given bytes.
    void setPageFile(const QByteArray &page)
    {
        const QString file = env->dataFolder() + "page.html";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(page);
        f.close();
        setWebPage(QUrl::fromLocalFile(file).toString());
    }

    // Starts the program against a page with the given bytes and waits for the download.
    void startWithPage(const QByteArray &page, bool connected = true)
    {
        setPageFile(page);
        // Without a connection no download is expected, so the wait for the file is skipped.
        sys::setInternetStateOverride(connected);
        startProgram();
        if (!connected)
            return;
        // The page arrives in the background; the check runs as soon as it is written.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(MainForm->UrlGrabber->FileName), 5000);
        QCOMPARE(MainForm->UrlGrabber->FileName, sys::writableAppFolder() + "output.txt");
        // One more round of events lets the work queued after the file appeared run before the
        // test checks the notices.
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        boxes = std::make_unique<Boxes>();
        // Every comparison uses 2018.1.0.1 as the running version.
        sys::setProgramVersionOverride("2018.1.0.1");
        notices.clear();
        checkOnClose = false;
        // Each modal form must be the tip dialog. Its state is recorded, the check box is set to
        // checkOnClose, and the dialog is closed by a click, so no test blocks on it.
        ui::Form::setModalHook([this](ui::Form *form) {
            auto *dlg = qobject_cast<ui::TipDialog *>(form);
            QVERIFY(dlg);
            notices.append({dlg->windowTitle(), dlg->header->text(), dlg->tipText->toPlainText(),
                            dlg->showCheck->text(), dlg->showCheck->isChecked(), dlg->nextButton->isVisibleTo(dlg)});
            dlg->showCheck->setChecked(checkOnClose);
            QTest::mouseClick(dlg->closeButton, Qt::LeftButton);
        });
    }
    void cleanup()
    {
        sys::setProgramVersionOverride("");
        tearDown();
    }

    void otherVersionShowsTheNoticeOnce()
    {
        startWithPage("<html><p>Neue Version QZ-MOX Version : 2019.2.0.1</p></html>");
        QCOMPARE(notices.size(), 1);
        const Notice n = notices.first();
        QCOMPARE(n.title, QString("Wichtige Information"));
        QCOMPARE(n.header, QString("Neue Version 2019.2.0.1 verfügbar!"));
        QCOMPARE(n.checkText, QString("Über neue Updates immer informieren."));
        QCOMPARE(n.text, QString("Ihre derzeitige QZ-MOX Version ist veraltet!\n\n"
                                 "Laden Sie sich bitte die aktuelle QZ-MOX Version unter dem Menüpunkt "
                                 "HILFE / QZ-MOX ONLINE von unserer Internetseite herunter.\n\n"
                                 "Wichtig : Ihre bisherigen Daten bleiben beim Update erhalten."));
        // The default of true in the read below would hold if nothing had been stored; false there
        // shows that closing unchecked stored the choice.
        QVERIFY(!n.checkedAtStart);   // nothing stored yet
        QVERIFY(!n.nextVisible);
        // Closed unchecked: the next start shows nothing.
        QVERIFY(!sys::AppStorage::ReadBoolean("SHOW_ON_STARTUP", true));
    }

    void checkedBoxIsStored()
    {
        checkOnClose = true;
        // The number is found even after two blanks and a letter following the marker.
        startWithPage("Neue Version QZ-MOX Version  x2019.9.9.9");
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().header, QString("Neue Version 2019.9.9.9 verfügbar!"));
        QVERIFY(sys::AppStorage::ReadBoolean("SHOW_ON_STARTUP", false));
    }

    void higherVersionIsAnnounced_data()
    {
        QTest::addColumn<QString>("published");
        QTest::newRow("next build") << "2018.1.0.2";
        // The version is compared number by number, so 10 in the last place is above 1.
        QTest::newRow("ten after nine, number by number") << "2018.1.0.10";
        // With 2 against 1 in the second number, 2018.2 is higher even though it has fewer
        // numbers.
        QTest::newRow("fewer numbers, higher") << "2018.2";
    }
    void higherVersionIsAnnounced()
    {
        QFETCH(QString, published);
        startWithPage("Neue Version QZ-MOX Version : " + published.toLatin1() + " ");
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().header, "Neue Version " + published + " verfügbar!");
    }

    void versionEndingASentenceIsAnnounced()
    {
        // The full stop ending the sentence is not taken as part of the version.
        startWithPage("<p>Neue Version QZ-MOX Version : 2019.2.0.1.</p>");
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().header, QString("Neue Version 2019.2.0.1 verfügbar!"));
    }

    void nothingShown_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("same version") << QByteArray("Neue Version QZ-MOX Version : 2018.1.0.1 ist da");
        QTest::newRow("same version, more than nine characters after the marker")
            << QByteArray("Neue Version QZ-MOX Version : 2018.1.0.1<br>");
        QTest::newRow("same version, a number after a blank")
            << QByteArray("Neue Version QZ-MOX Version : 2018.1.0.1 12 Neuerungen");
        QTest::newRow("older version") << QByteArray("Neue Version QZ-MOX Version : 2017.12.31.99");
        // Its second number, 0, is below 1, so the higher numbers after it do not count.
        QTest::newRow("older, though its digits read higher") << QByteArray("Neue Version QZ-MOX Version : 2018.0.10.1");
        // With the first numbers equal, the version with fewer numbers counts as lower.
        QTest::newRow("fewer numbers, lower") << QByteArray("Neue Version QZ-MOX Version : 2018.1");
        QTest::newRow("no marker") << QByteArray("<html>Willkommen</html>");
        QTest::newRow("empty page") << QByteArray();
        QTest::newRow("no number") << QByteArray("Neue Version QZ-MOX Version : bald");
    }
    void nothingShown()
    {
        QFETCH(QByteArray, page);
        startWithPage(page);
        QCOMPARE(notices.size(), 0);
    }

    void storedNoShowsNothing()
    {
        sys::AppStorage::WriteBoolean("SHOW_ON_STARTUP", false);
        startWithPage("Neue Version QZ-MOX Version : 2019.2.0.1");
        QCOMPARE(notices.size(), 0);
    }

    void oversizedPageIsNotKept()
    {
        QByteArray page = "Neue Version QZ-MOX Version : 2019.2.0.1 ";
        page += QByteArray(2 * 1024 * 1024, 'x');
        setPageFile(page);
        sys::setInternetStateOverride(true);
        startProgram();
        // A page of over 2 MiB brings no DoneFile within one second, leaves no output file, and
        // shows no notice.
        QSignalSpy done(MainForm->UrlGrabber, &sys::HttpGrabber::DoneFile);
        QVERIFY(!done.wait(1000));
        QVERIFY(!QFile::exists(MainForm->UrlGrabber->FileName));
        QCOMPARE(notices.size(), 0);
    }

    void endlessPageIsCutOff()
    {
        EndlessPage server;
        // The address points at the local endless server; only its port comes from the server.
        setWebPage(QString("http://127.0.0.1:%1/site/index.php?id=1324").arg(server.serverPort()));
        sys::setInternetStateOverride(true);
        startProgram();
        // The program stops reading and closes the connection long before the page's end.
        QTRY_VERIFY_WITH_TIMEOUT(server.closedByReader, 20000);
        QVERIFY(server.sent < 16 * 1024 * 1024);
        QCoreApplication::processEvents();
        QVERIFY(!QFile::exists(MainForm->UrlGrabber->FileName));
        QCOMPARE(notices.size(), 0);
    }

    void noConnectionNoDownload()
    {
        // Without a connection, no DoneFile arrives within 300 ms and no notice is shown.
        startWithPage("Neue Version QZ-MOX Version : 2019.2.0.1", false);
        QSignalSpy done(MainForm->UrlGrabber, &sys::HttpGrabber::DoneFile);
        QVERIFY(!done.wait(300));
        QCOMPARE(notices.size(), 0);
    }
};

QZMOX_TEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
