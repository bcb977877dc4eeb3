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

} // namespace ui
