#include "Guard.h"

#include "Action.h"
#include "Focus.h"
#include "Msg.h"

#include <QCursor>
#include <QThread>
#include <stdexcept>

namespace ui {

namespace {

bool s_terminated = false;

void report(const std::exception &error)
{
    setScreenCursor(Cursor::Default);
    ShowException(error);
}

// The user's actions are the interface thread's: events of other threads (the
// network's) run outside them.
void runAsAction(const std::function<void()> &fn)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        db::runAction(fn);
    else
        fn();
}

} // namespace

bool guard(const std::function<void()> &fn)
{
    try {
        runAsAction(fn);
        return true;
    } catch (const std::exception &error) {
        report(error);
    } catch (...) {
        report(std::runtime_error("Unbekannter Fehler"));
    }
    return false;
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    focusOnlyWhatIsShown(this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    guard([&] { result = QApplication::notify(receiver, event); });
    return result;
}

// QCoreApplication::exit() before exec() is ignored, hence the flag that main() tests.
void Application::Terminate()
{
    s_terminated = true;
    QCoreApplication::exit(0);
}

bool Application::terminated()
{
    return s_terminated;
}

void Application::resetTerminated()
{
    s_terminated = false;
}

// One override cursor at most: set once, changed afterwards, removed entirely for Default.
void setScreenCursor(Cursor cursor)
{
    if (cursor == Cursor::Default) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

Cursor screenCursor()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor ? Cursor::HourGlass : Cursor::Default;
}

} // namespace ui
