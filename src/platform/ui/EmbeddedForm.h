#pragma once
// A window that lives inside another one (no frame of its own): it is shown and
// hidden by its host, runs FormShow at every showing and FormClose when it closes.
// Its content goes into body(), which scrolls when the host gives the form less
// room than the content needs (at least its scroll range), instead of squeezing it.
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
    void setScrollRange(const QSize &range) { m_page->setScrollRange(range); }
    // The size the form needs to show its whole content without scrolling.
    QSize contentSize() const { return m_page->contentSize(); }

protected:
    virtual void FormShow() {}
    virtual void FormClose(CloseAction &action) { Q_UNUSED(action); }
    void showEvent(QShowEvent *event) override;

private:
    ScrollPage *m_page;
};

} // namespace ui
