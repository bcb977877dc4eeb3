#pragma once
// Base of every window of the program. It calls the window's own event handlers
// FormShow, FormActivate (once per showing, after FormShow) and FormClose (on every
// way the window closes), and carries the modal result of a modal showing.
// FormCreate is called by each window's constructor at its end.
#include "Msg.h"
#include <QDialog>
#include <functional>

namespace ui {

enum class CloseAction { caNone, caHide, caFree, caMinimize };

// No push button below root acts on Enter as a default unless it was made the
// default button itself: a plain push button in a dialog would otherwise become
// the default when it has the focus, or when it is the first in the tab order.
void noAutoDefaultButtons(QWidget *root);

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    // Shows the window modally; returns its modal result (mrCancel when closed by the close box).
    int ShowModal();
    // Setting a modal result other than mrNone closes a modal window through FormClose.
    void setModalResult(int result);
    int modalResult() const { return m_modalResult; }
    // Closes the window through FormClose; returns whether it closed.
    bool Close();

    // Tests: called once each time any Form is shown modally, after FormActivate,
    // from inside the modal loop (so the real modal path runs). Empty = none.
    static void setModalHook(std::function<void(Form *)> hook);

    void reject() override;   // Esc and the close box go through Close()
    void done(int r) override;  // accept() and done() go through FormClose too

protected:
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormClose(CloseAction &action) { Q_UNUSED(action); }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool closeAllowed();          // runs FormClose; false for caNone (and caMinimize)
    bool closeWith(int result);   // the one closing path; false when FormClose refused

    int m_modalResult = mrNone;
    bool m_closing = false;   // FormClose is running: nested close requests are ignored
    bool m_inModal = false;   // inside ShowModal
    int m_showing = 0;        // counts showings, so a stale activation is dropped
};

} // namespace ui
