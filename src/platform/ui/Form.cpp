#include "Form.h"

#include "Action.h"
#include "Guard.h"
#include "Keys.h"
#include "ScrollPage.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace ui {

namespace {

std::function<void(Form *)> &modalHook()
{
    static std::function<void(Form *)> hook;
    return hook;
}

} // namespace

void noAutoDefaultButtons(QWidget *root)
{
    for (QPushButton *b : root->findChildren<QPushButton *>())
        if (!b->isDefault())
            b->setAutoDefault(false);
}

Form::Form(QWidget *parent) : QDialog(parent)
{
    trackKeyPresses();
}

void Form::setModalHook(std::function<void(Form *)> hook)
{
    modalHook() = std::move(hook);
}

int Form::ShowModal()
{
    // The window's own handlers are actions of their own: each commits at its end.
    db::stopIfFailed();
    const db::SeparateActions own;
    m_modalResult = mrNone;
    m_inModal = true;
    exec();
    m_inModal = false;
    if (m_modalResult == mrNone) {  // the loop was ended by Terminate
        m_modalResult = mrCancel;
        hide();
    }
    return m_modalResult;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_inModal)
        closeWith(result);
}

bool Form::Close()
{
    return close();
}

// FormShow at every showing from the program (not when the window system restores it),
// FormActivate once afterwards; activation events of the window system are not used,
// so closing a modal child over this window runs nothing again.
void Form::showEvent(QShowEvent *event)
{
    noAutoDefaultButtons(this);   // before the dialog picks its default button
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    const int showing = ++m_showing;
    fitToScreen();
    guard([this] { FormShow(); });
    QTimer::singleShot(0, this, [this, showing] {
        if (showing != m_showing || !isVisible())
            return;
        guard([this] { FormActivate(); });
        if (m_inModal && modalHook())
            QTimer::singleShot(0, this, [this] {
                // The script stands for the user: each of its steps is an action of its own.
                const db::SeparateActions own;
                if (m_inModal && modalHook())
                    modalHook()(this);
            });
    });
}

// A window opens large enough to show its content whole, within the screen's free
// area. A window that puts its fields into a scroll page (its buttons beside it)
// scrolls only those when the screen is smaller; one whose least size is larger
// than the screen scrolls as a whole. Controls keep their sizes.
void Form::fitToScreen()
{
    const QScreen *screen = this->screen();
    if (!screen || !layout())
        return;
    const QRect free = screen->availableGeometry();
    const QSize room = free.size() - (frameGeometry().size() - size());
    const QSize least = layout()->totalMinimumSize();
    if (!m_scrolls && (least.width() > room.width() || least.height() > room.height())) {
        m_scrolls = true;
        fillWithScrollPage(this);
        layout()->activate();   // the window's least size is now the scroll page's
    }
    const QSize fitted = size().expandedTo(layout()->totalSizeHint()).boundedTo(room).expandedTo(minimumSize());
    if (fitted == size() && free.contains(frameGeometry()))
        return;
    resize(fitted);
    move(free.center() - QRect(QPoint(), frameGeometry().size()).center());
}

void Form::closeEvent(QCloseEvent *event)
{
    event->setAccepted(closeWith(mrCancel));
}

void Form::reject()
{
    Close();
}

// QDialog::done() sends no close event, so accept() and any direct done() come here.
void Form::done(int r)
{
    closeWith(r == QDialog::Rejected ? int(mrCancel) : r);
}

bool Form::closeAllowed()
{
    CloseAction action = CloseAction::caHide;
    if (!guard([&] { FormClose(action); }))
        return false;  // an error in FormClose keeps the window open
    if (action == CloseAction::caMinimize)
        showMinimized();
    return action != CloseAction::caNone && action != CloseAction::caMinimize;
}

bool Form::closeWith(int result)
{
    if (m_closing)
        return false;
    m_closing = true;
    const bool allowed = closeAllowed();
    if (m_inModal)
        m_modalResult = allowed ? result : int(mrNone);
    if (allowed)
        QDialog::done(result);
    m_closing = false;
    return allowed;
}

} // namespace ui
