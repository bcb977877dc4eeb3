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

QWidget *scrolled(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ScrollPage(page);
    layout->addWidget(scroll);
    return scroll->body();
}

QVBoxLayout *scrolledColumn(QBoxLayout *into)
{
    // Made in into's window, so that its controls keep their place in the tab order.
    auto *scroll = new ScrollPage(into->parentWidget());
    into->addWidget(scroll, 1);
    auto *column = new QVBoxLayout(scroll->body());
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace ui
