#pragma once
// The application's default error handler: an error raised in an event handler is
// shown in the error box and never crosses Qt's event loop; the wait cursor is reset.
// Every event of the interface thread is handled as an action of the user: one transaction.
#include <QApplication>
#include <functional>

namespace ui {

// Runs fn as an action (db::runAction): what it writes is committed at the end of the
// outermost action, or rolled back on an error. Any exception is shown by ShowException.
// Returns false when one was caught.
bool guard(const std::function<void()> &fn);

// Connects a signal to fn wrapped in guard().
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, QObject *context, Fn fn)
{
    return QObject::connect(sender, signal, context, [fn](auto &&...args) {
        guard([&] { fn(std::forward<decltype(args)>(args)...); });
    });
}

// QApplication whose notify() is the last net for exceptions of event handlers.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // Ends the application: quits the loop, or marks it so that a loop not yet
    // started ends at once (terminated() tells).
    static void Terminate();
    static bool terminated();
    static void resetTerminated();   // tests: start a program run afresh
};

// The screen cursor as one value (not a stack): hourglass or default.
enum class Cursor { Default, HourGlass };
void setScreenCursor(Cursor cursor);
Cursor screenCursor();

} // namespace ui
