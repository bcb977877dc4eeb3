#include "Form.h"
#include "Guard.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

using namespace ui;

namespace {

// Qt's event delivery is not exception-safe: an exception that crosses it to the last
// net in notify() skips the frames that would free Qt's own copy of the event. That
// loss is Qt's, and the price of the net, so the leak checker does not count it.
struct QtFramesSkipped {
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler disabler;
#endif
};

// A widget whose event handler raises without any guard of its own.
class Raising : public QWidget {
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("Fehler im Ereignis"); }
};

} // namespace

class TestGuard : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        seen.clear();
        setResponder([this](const MessageRecord &r) { seen << r; return int(mrOk); });
    }
    void cleanup()
    {
        setResponder({});
        Form::setModalHook({});
    }

    void terminateBeforeLoopIsRemembered();
    void guardedSlotShowsErrorAndProgramGoesOn();
    void notifyCatchesUnguardedHandler();
    void screenCursorIsOneValue();
    void terminateQuitsRunningLoop();
    void terminateEndsModalWindow();

private:
    QList<MessageRecord> seen;
};

// Runs first: exit() before exec() is lost, so only the flag can end a loop not yet started.
void TestGuard::terminateBeforeLoopIsRemembered()
{
    QVERIFY(!Application::terminated());
    Application::Terminate();
    QVERIFY(Application::terminated());
}

void TestGuard::guardedSlotShowsErrorAndProgramGoesOn()
{
    QPushButton button;
    int runs = 0;
    connectGuarded(&button, &QPushButton::clicked, &button, [&](bool) {
        ++runs;
        setScreenCursor(Cursor::HourGlass);
        if (runs == 1)
            throw std::runtime_error("Datenbankfehler");
        throw 42;
    });
    button.click();
    QCOMPARE(screenCursor(), Cursor::Default);
    button.click();
    QCOMPARE(runs, 2);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].kind, QStringLiteral("error"));
    QCOMPARE(seen[0].caption, QApplication::applicationDisplayName());
    QCOMPARE(seen[0].text, QStringLiteral("Datenbankfehler"));
    QCOMPARE(seen[1].text, QStringLiteral("Unbekannter Fehler"));
    QCOMPARE(screenCursor(), Cursor::Default);
}

void TestGuard::notifyCatchesUnguardedHandler()
{
    QtFramesSkipped skipped;
    Raising widget;
    widget.resize(50, 50);
    widget.show();
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("Fehler im Ereignis"));
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCOMPARE(seen.size(), 2);
}

void TestGuard::screenCursorIsOneValue()
{
    setScreenCursor(Cursor::HourGlass);
    setScreenCursor(Cursor::HourGlass);
    QCOMPARE(screenCursor(), Cursor::HourGlass);
    setScreenCursor(Cursor::Default);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(screenCursor(), Cursor::Default);
}

void TestGuard::terminateQuitsRunningLoop()
{
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    QTimer::singleShot(0, [] { Application::Terminate(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(Application::terminated());
}

void TestGuard::terminateEndsModalWindow()
{
    Form form;
    Form::setModalHook([](Form *) { Application::Terminate(); });
    QCOMPARE(form.ShowModal(), int(mrCancel));
    QVERIFY(!form.isVisible());
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("QZ-MOX"));
    TestGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guard.moc"
