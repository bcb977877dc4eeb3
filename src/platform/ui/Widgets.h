#pragma once
// Small builders of the windows' controls: each control carries its name, so that
// tests and tools find it.
#include <QPushButton>
#include <QString>
#include <QToolButton>

namespace ui {

template <typename W> W *named(QWidget *parent, const QString &name)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A push button that Enter never clicks as the window's default.
inline QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = named<QPushButton>(parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

// A flat tool button with a hint that takes no focus.
inline QToolButton *speedButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *b = named<QToolButton>(parent, name);
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace ui
