#pragma once
// A window that lives inside another one (no frame of its own): it is shown and
// hidden by its host, runs FormShow at every showing and FormClose when it closes.
// Shown, it lies over the host's other forms and pages stacked in place with it, which
// keep what they hold but take no focus and no key until it is hidden.
// Its content goes into body(). The form's pages scroll their fields themselves, so
// that their tabs and command buttons stay in view; body() scrolls as a whole only
// when the host gives the form less room than even those need.
#include "Form.h"
#include "ScrollPage.h"

#include <QWidget>

namespace ui {

class EmbeddedForm : public QWidget {
    Q_OBJECT
public:
    explicit EmbeddedForm(QWidget *host);
    // Closes through FormClose: hidden unless FormClose answers caNone.
    bool Close();

    QWidget *body() const { return m_page->body(); }
    // The size the form needs to show its whole content without scrolling.
    QSize contentSize() const { return body()->sizeHint(); }

protected:
    virtual void FormShow() {}
    virtual void FormClose(CloseAction &action) { Q_UNUSED(action); }
    void showEvent(QShowEvent *event) override;

private:
    ScrollPage *m_page;
};

} // namespace ui
