#include "Focus.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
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

// The layers of one parent. The parent's children are in stacking order, the
// topmost last; a covered layer is disabled, so that neither Tab, a click, a
// shortcut nor a key sent to one of its controls reaches it.
class Layers : public QObject {
public:
    static Layers *of(QWidget *parent)
    {
        auto *layers = dynamic_cast<Layers *>(parent->findChild<QObject *>(cName, Qt::FindDirectChildrenOnly));
        return layers ? layers : new Layers(parent);
    }

    void add(QWidget *layer)
    {
        m_layers << layer;
        layer->installEventFilter(this);
        update();
    }

private:
    static constexpr const char *cName = "ui::Layers";

    explicit Layers(QWidget *parent) : QObject(parent), m_parent(parent) { setObjectName(cName); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::ZOrderChange)
            update();
        return false;
    }

    void update()
    {
        QWidget *top = nullptr;
        const QObjectList &children = m_parent->children();
        for (auto child = children.rbegin(); child != children.rend() && !top; ++child) {
            auto *widget = qobject_cast<QWidget *>(*child);
            if (widget && !widget->isHidden() && m_layers.contains(widget))
                top = widget;
        }
        for (QWidget *layer : m_layers)
            if (layer)
                cover(layer, layer != top && !layer->isHidden());
    }

    void cover(QWidget *layer, bool covered)
    {
        if (covered == m_covered.contains(layer))
            return;
        if (covered) {
            // Taken first: a control that loses the focus by being disabled is forgotten.
            m_covered.insert(layer, layer->focusWidget());
            layer->setEnabled(false);
            return;
        }
        const QPointer<QWidget> had = m_covered.take(layer);
        layer->setEnabled(true);
        // Back on top: the focus goes where it was, unless it is in this layer already.
        QWidget *focus = QApplication::focusWidget();
        if (!layer->isHidden() && had && had->isVisible() && had->isEnabled() && !layer->isAncestorOf(focus))
            had->setFocus(Qt::OtherFocusReason);
    }

    QWidget *m_parent;
    QList<QPointer<QWidget>> m_layers;
    QHash<QWidget *, QPointer<QWidget>> m_covered;   // the focus each covered layer had
};

} // namespace

void stackInPlace(QWidget *layer)
{
    Layers::of(layer->parentWidget())->add(layer);
}

void focusOnlyWhatIsShown(QApplication *app)
{
    new FocusWhenShown(app);
}

bool isExit(const QObject *field, const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    if (static_cast<const QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        return true;
    // The popup belongs to the field when the field, or the composed field it is the
    // focus proxy of, is among the popup's parents.
    for (const QWidget *w = QApplication::activePopupWidget(); w; w = w->parentWidget())
        if (w == field || w->focusProxy() == field)
            return false;
    return true;
}

} // namespace ui
