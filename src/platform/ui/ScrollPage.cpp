#include "ScrollPage.h"

#include <QVBoxLayout>

namespace ui {

namespace {

// Never smaller than its scroll range or than its controls need.
class Body : public QWidget {
public:
    QSize range;
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(range); }
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(minimumSizeHint()); }
};

} // namespace

ScrollPage::ScrollPage(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(new Body);
}

void ScrollPage::setScrollRange(const QSize &range)
{
    static_cast<Body *>(widget())->range = range;
    widget()->updateGeometry();
}

QSize ScrollPage::contentSize() const
{
    return widget()->minimumSizeHint();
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
