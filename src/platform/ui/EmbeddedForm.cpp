/*
 * Runs a host-embedded form's FormShow on each showing from the program, and FormClose before
 * hiding it.
 */
#include "EmbeddedForm.h"
#include "Focus.h"
#include "Guard.h"

#include <QShowEvent>

namespace ui {

EmbeddedForm::EmbeddedForm(QWidget *host) : QWidget(host), m_page(fillWithScrollPage(this))
{
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    hide();
    stackInPlace(this);
}

bool EmbeddedForm::Close()
{
    CloseAction action = CloseAction::caHide;
    // An error in FormClose keeps the form shown, as caNone does; any other action, caMinimize
    // included, just hides it.
    if (!guard([&] { FormClose(action); }) || action == CloseAction::caNone)
        return false;
    hide();
    return true;
}

void EmbeddedForm::showEvent(QShowEvent *event)
{
    noAutoDefaultButtons(this);
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    raise();
    guard([this] { FormShow(); });
}

} // namespace ui
