#pragma once
// A page whose content is never squeezed: when the page has less room than the
// content needs, it scrolls. It takes no focus itself (a Tab never stops on it),
// brings a control of its content that gets the focus by the keyboard or from the
// program into view (the room the control needs, from its start), with its label,
// and opens at its top left whenever it is shown. It stays where it is for a control
// in view, and for a click: the press that gives the focus never moves what it hit.
#include <QScrollArea>

class QBoxLayout;
class QVBoxLayout;

namespace ui {

class ScrollPage : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollPage(QWidget *parent = nullptr);
    // The content: give it a layout and the controls.
    QWidget *body() const { return widget(); }
    // Asks its window's layout for the room to show its whole content without scrolling.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class FocusFollower;
    QList<QRect> areasAround(QWidget *focus) const;
    void reveal(QList<QRect> areas);
};

// Puts a scroll page into host, filling it; controls host holds in a layout already
// move into the page's content with their layout. Returns the page.
ScrollPage *fillWithScrollPage(QWidget *host);
// Puts a scroll page into page, filling it; returns the page's content to build into.
QWidget *scrolled(QWidget *page);
// Adds a scroll page to into (a layout of a widget already), taking its spare room
// (the buttons beside it keep theirs); returns the layout of its content, top to
// bottom, to build into.
QVBoxLayout *scrolledColumn(QBoxLayout *into);

} // namespace ui
