#include "Keys.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// Remembers, per key, the widgets that its last press was delivered to: the first
// receiver and the parents that Qt passed the unhandled press on to.
class KeyPressTracker : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->isAutoRepeat())
            return false;
        Press &press = m_presses[key->key()];
        if (!passedOn(press, receiver, event))
            press = Press{event, {}};
        press.receivers.append(receiver);
        return false;
    }

    bool pressedIn(int key, const QObject *receiver) const
    {
        const auto it = m_presses.constFind(key);
        if (it == m_presses.cend())
            return false;
        for (const QPointer<QObject> &r : it->receivers)
            if (r == receiver)
                return true;
        return false;
    }

private:
    struct Press {
        const QEvent *event = nullptr;
        QList<QPointer<QObject>> receivers;
    };

    // The same press handed on to a parent of the widget that had it last.
    static bool passedOn(const Press &press, QObject *receiver, const QEvent *event)
    {
        if (press.event != event || press.receivers.isEmpty() || !press.receivers.last())
            return false;
        auto *last = qobject_cast<QWidget *>(press.receivers.last().data());
        auto *widget = qobject_cast<QWidget *>(receiver);
        return last && widget && last->parentWidget() == widget;
    }

    QHash<int, Press> m_presses;
};

QPointer<KeyPressTracker> &tracker()
{
    static QPointer<KeyPressTracker> instance;
    return instance;
}

} // namespace

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void trackKeyPresses()
{
    if (tracker() || !qApp)
        return;
    tracker() = new KeyPressTracker(qApp);
    qApp->installEventFilter(tracker());
}

bool isKeyUp(const QObject *receiver, const QEvent *event)
{
    if (event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return !key->isAutoRepeat() && tracker() && tracker()->pressedIn(key->key(), receiver);
}

} // namespace ui
