#pragma once
// A page whose content is never squeezed: when the page has less room than the
// content needs (at least its scroll range), it scrolls.
#include <QScrollArea>

namespace ui {

class ScrollPage : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollPage(QWidget *parent = nullptr);
    // The content: give it a layout and the controls.
    QWidget *body() const { return widget(); }
    // The least size of the content; below it the page scrolls.
    void setScrollRange(const QSize &range);
    // The size the page needs to show its whole content without scrolling.
    QSize contentSize() const;
};

// Puts a scroll page into page, filling it; returns the page's content to build into.
QWidget *scrolled(QWidget *page);

} // namespace ui
