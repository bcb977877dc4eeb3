#include "ScrollPage.h"

#include <QApplication>
#include <QVBoxLayout>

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

} // namespace

ScrollPage::ScrollPage(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(new Body);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isVisible() && body()->isAncestorOf(now))
            ensureWidgetVisible(now);
    });
}

QSize ScrollPage::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return body()->minimumSizeHint() + QSize(frame, frame);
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
