#pragma once
// Small builders of the windows' controls: each control carries its name, so that
// tests and tools find it.
#include "CodeComboBox.h"
#include "DateEdit.h"
#include "Input.h"

#include <QLineEdit>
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

// Names a control built with its own arguments (a caption, say).
template <typename W> W *withName(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// A line edit that takes no control characters, limited to maxLength characters when
// that is above 0; bound to the column ("TABLE.COLUMN") it is stored in, it takes at
// most what that column holds in the open file.
inline QLineEdit *edit(QWidget *parent, const QString &name, int maxLength = 0, const QString &column = {})
{
    auto *e = named<QLineEdit>(parent, name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    filterInput(e, Chars::Text);
    bindColumn(e, column);
    return e;
}

// A line edit of digits for a number stored in column; caption names it in messages.
inline QLineEdit *digitEdit(QWidget *parent, const QString &name, int maxLength, const QString &column,
                            const QString &caption)
{
    auto *e = edit(parent, name, maxLength, column);
    filterInput(e, Chars::Digits);
    setCaption(e, caption);
    return e;
}

// A date field; caption names it in messages.
inline DateEdit *dateEdit(QWidget *parent, const QString &name, const QString &caption)
{
    auto *d = named<DateEdit>(parent, name);
    setCaption(d, caption);
    return d;
}

// A drop-down of codes with their texts; dropDownCount above 0 sets how many rows it shows.
inline CodeComboBox *codeBox(QWidget *parent, const QString &name, bool sorted, int codeWidth, int dropDownCount = 0)
{
    auto *box = named<CodeComboBox>(parent, name);
    box->setSorted(sorted);
    box->setCodeWidth(codeWidth);
    if (dropDownCount > 0)
        box->setMaxVisibleItems(dropDownCount);
    return box;
}

// A push button; no window makes it its default for Enter (see noAutoDefaultButtons).
inline QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = named<QPushButton>(parent, name);
    b->setText(caption);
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
