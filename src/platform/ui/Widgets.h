#pragma once
// Small builders of the windows' controls: each control carries its name, so that
// tests and tools find it.
#include "CodeComboBox.h"
#include "DateEdit.h"
#include "Fit.h"
#include "Input.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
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
// most what that column holds in the open file. It is wide enough for its limit (a
// typical name at most).
inline QLineEdit *edit(QWidget *parent, const QString &name, int maxLength = 0, const QString &column = {})
{
    auto *e = named<QLineEdit>(parent, name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    filterInput(e, Chars::Text);
    bindColumn(e, column);
    fitToLength(e, maxLength > 0 ? maxLength : cTypicalChars);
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

// A page control whose tabs all show with their whole captions: it is never
// narrower than its tab row, so no tab hides behind scroll arrows.
inline QTabWidget *pageControl(QWidget *parent, const QString &name)
{
    auto *tabs = named<QTabWidget>(parent, name);
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    return tabs;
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

// A field with its glyph buttons right beside it, as one cell of a grid.
inline QWidget *withButtons(QWidget *field, std::initializer_list<QWidget *> buttons)
{
    auto *cell = new QWidget(field->parentWidget());
    auto *h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(field, 1);
    for (QWidget *b : buttons)
        h->addWidget(b);
    return cell;
}

// Adds "label field" pairs to a grid row, left to right, each pair in two columns;
// an empty label leaves its column empty.
inline void gridRow(QGridLayout *grid, int row, std::initializer_list<std::pair<QString, QWidget *>> cells)
{
    int column = 0;
    for (const auto &[label, field] : cells) {
        if (!label.isEmpty())
            grid->addWidget(new QLabel(label), row, column);
        grid->addWidget(field, row, column + 1);
        column += 2;
    }
}

} // namespace ui
