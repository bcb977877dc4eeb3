#include "Focus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

class FocusWhenShown : public QObject {
public:
    explicit FocusWhenShown(QApplication *app) : QObject(app)
    {
        connect(app, &QApplication::focusChanged, this, &FocusWhenShown::changed);
    }

private:
    void changed(QWidget *old, QWidget *now)
    {
        if (m_moving)
            return;
        if (!now || now->isVisible() || now == m_refused) {
            // A widget that gives the focus back at once to what was just refused
            // it (a document window hidden for a moment while it is maximized)
            // keeps it: two rules taking the focus from each other never end.
            stopWaiting();
            return;
        }
        m_refused = now;
        QTimer::singleShot(0, this, [this] { m_refused = nullptr; });
        if (!m_waiting)
            qApp->installEventFilter(this);
        m_waiting = now;
        m_moving = true;
        if (old && old->isVisible())
            old->setFocus(Qt::OtherFocusReason);
        else
            now->clearFocus();
        m_moving = false;
    }

    // Waits for the field to be shown (its page or module coming into view).
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_waiting && m_waiting->isVisible()) {
            QWidget *field = m_waiting;
            stopWaiting();
            field->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

    void stopWaiting()
    {
        if (m_waiting)
            qApp->removeEventFilter(this);
        m_waiting = nullptr;
    }

    QPointer<QWidget> m_waiting;
    QPointer<QWidget> m_refused;  // until the event loop runs again
    bool m_moving = false;
};

} // namespace

void focusOnlyWhatIsShown(QApplication *app)
{
    new FocusWhenShown(app);
}

} // namespace ui
