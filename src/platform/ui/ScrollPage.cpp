#include "ScrollPage.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// Never smaller than its controls need.
class Body : public QWidget {
public:
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(minimumSizeHint()); }
};

// A layout of w, top to bottom, that leaves no margin.
QVBoxLayout *column(QWidget *w)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The scroll page whose content holds w most closely, if any.
ScrollPage *pageHolding(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *page = qobject_cast<ScrollPage *>(p))
            return page;
    return nullptr;
}

// The layout, layout or one nested in it, that holds w.
QLayout *holderOf(QLayout *layout, QWidget *w)
{
    if (!layout || layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *found = holderOf(layout->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

// The label right before w in its row of layout (a grid or a row of controls); a cell
// left empty before w gives it none.
QLabel *labelBefore(QLayout *layout, QWidget *w)
{
    const int index = layout ? layout->indexOf(w) : -1;
    QLayoutItem *before = nullptr;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row, column, rows, columns;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        before = grid->itemAtPosition(row, column - 1);
    } else if (auto *box = qobject_cast<QBoxLayout *>(layout); box && box->direction() == QBoxLayout::LeftToRight) {
        before = box->itemAt(index - 1);
    }
    return before ? qobject_cast<QLabel *>(before->widget()) : nullptr;
}

// The label the user reads field by, with the control it names (field, or the control
// holding field: a field with its buttons, a group of radio buttons): the label whose
// buddy it is, else the label right before it in its row, in the first widget outwards
// from field that holds labels.
std::pair<QWidget *, QLabel *> labelled(QWidget *field, QWidget *body)
{
    for (QLabel *label : body->findChildren<QLabel *>())
        if (label->buddy() && (label->buddy() == field || label->buddy()->isAncestorOf(field)))
            return {label->buddy(), label};
    for (QWidget *cell = field; cell != body; cell = cell->parentWidget()) {
        QWidget *holder = cell->parentWidget();
        if (QLabel *label = labelBefore(holderOf(holder->layout(), cell), cell))
            return {cell, label};
        if (holder->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            break;
    }
    return {field, nullptr};
}

// A stretch of the content across or down, its last pixel included.
struct Span {
    int from, to;
    bool fits(int size) const { return to - from < size; }
};

// Where a scroll bar at value over a view of size goes to show spans, each holding the one
// before: the control, the control with its label, the whole control, its groups. The bar
// stays where it is when the control is in view with its label (or, where both do not
// fit, the control alone). Else the largest span that fits is shown, from the page's start
// when that shows it, else by the least move; when the control and its label do not fit
// together, the control stands at the far edge with as much of its label as fits; when
// not even the control fits, its start is shown.
int scrollTo(int value, int size, const QList<Span> &spans)
{
    const Span control = spans[0], labelled = spans[1];
    const auto inView = [&](Span span) { return span.from >= value && span.to < value + size; };
    if (inView(labelled) || (inView(control) && !labelled.fits(size)))
        return value;
    if (!control.fits(size))
        return control.from;
    if (!labelled.fits(size))
        return std::max(labelled.from, control.to - size + 1);
    Span shown = labelled;
    for (const Span &span : spans)
        if (span.fits(size))
            shown = span;
    if (shown.to < size)
        return 0;
    if (shown.from < value)
        return shown.from;
    return shown.to >= value + size ? shown.to - size + 1 : value;
}

// The part of w that shows what it holds: the room it asks for, from its start (a check
// box's box and text, a date in a stretched field), at most all of it.
QRect contentOf(const QWidget *w, QRect rect)
{
    const QSize needed = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->size());
    if (needed.isEmpty())
        return rect;
    return QStyle::alignedRect(w->layoutDirection(), Qt::AlignLeft | Qt::AlignTop, needed, rect);
}

} // namespace

// Brings into view the control that gets the focus on a scroll page, as the keyboard or
// the program gives it; a control the user clicks (under the pointer already) or one that
// gets its focus back with its window stays where the user left it.
class FocusFollower : public QObject {
public:
    static void install()
    {
        static QPointer<FocusFollower> follower;
        if (!follower)
            qApp->installEventFilter(follower = new FocusFollower(qApp));
    }

private:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *focus = static_cast<QWidget *>(watched);
        ScrollPage *page = pageHolding(focus);
        if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason && page && page->isVisible()
            && page->body()->isAncestorOf(focus))
            page->reveal(page->areasAround(focus));
        return false;
    }
};

ScrollPage::ScrollPage(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(new Body);
    FocusFollower::install();
}

QSize ScrollPage::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return body()->minimumSizeHint() + QSize(frame, frame);
}

// A page opens at its top left, with the control that has the focus in view.
void ScrollPage::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (event->spontaneous())   // the window restored, not the page opened
        return;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->isVisible() && body()->isAncestorOf(focus)) {
        ScrollPage *page = pageHolding(focus);   // this one, or one inside it
        page->reveal(page->areasAround(focus));
    }
}

// Tab moves the focus, and the focus rule above shows it: the scroll area's own
// following would centre a control wider than the view, or scroll to a field's caret
// and away from its label.
bool ScrollPage::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

// In the content's coordinates, each holding the one before: what the control that has
// the focus shows, that with its label, the whole control with its label (a field with
// its buttons, a group of radio buttons), and then each group box around them.
QList<QRect> ScrollPage::areasAround(QWidget *focus) const
{
    QWidget *field = focus;
    while (field->parentWidget() != body() && field->parentWidget()->focusProxy() == field)
        field = field->parentWidget();   // a date field, not its line edit
    const auto inBody = [this](const QWidget *w) { return QRect(w->mapTo(body(), QPoint()), w->size()); };
    const auto [cell, label] = labelled(field, body());
    QRect area = contentOf(field, inBody(field));
    QList<QRect> areas{area};
    if (label)   // its text, not the room its column gives it
        area |= QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                    label->sizeHint().boundedTo(label->size()), inBody(label));
    areas << area;
    areas << (area |= inBody(cell));
    for (QWidget *p = cell->parentWidget(); p != body(); p = p->parentWidget())
        if (qobject_cast<QGroupBox *>(p))
            areas << (area |= inBody(p));
    return areas;
}

// Scrolls areas (see areasAround) into view, across and down alike; then, in a scroll
// page around this one, what of them this one shows.
void ScrollPage::reveal(QList<QRect> areas)
{
    QList<Span> across, down;
    for (const QRect &area : areas) {
        across << Span{area.left(), area.right()};
        down << Span{area.top(), area.bottom()};
    }
    QScrollBar *h = horizontalScrollBar(), *v = verticalScrollBar();
    h->setValue(scrollTo(h->value(), viewport()->width(), across));
    v->setValue(scrollTo(v->value(), viewport()->height(), down));
    ScrollPage *outer = pageHolding(this);
    if (!outer)
        return;
    const QRect view(viewport()->mapTo(outer->body(), QPoint()), viewport()->size());
    for (QRect &area : areas)
        area = QRect(body()->mapTo(outer->body(), area.topLeft()), area.size()) & view;
    if (!areas.first().isEmpty())
        outer->reveal(areas);
}

ScrollPage *fillWithScrollPage(QWidget *host)
{
    auto *page = new ScrollPage(host);
    if (QLayout *content = host->layout())
        page->body()->setLayout(content);   // takes the layout and its controls from host
    column(host)->addWidget(page);
    return page;
}

QWidget *scrolled(QWidget *page)
{
    return fillWithScrollPage(page)->body();
}

QVBoxLayout *scrolledColumn(QBoxLayout *into)
{
    // Made in into's window, so that its controls keep their place in the tab order.
    auto *scroll = new ScrollPage(into->parentWidget());
    into->addWidget(scroll, 1);
    return column(scroll->body());
}

} // namespace ui
