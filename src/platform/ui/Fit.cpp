#include "Fit.h"

#include <QLineEdit>

#include <algorithm>

namespace ui {

namespace {

// A line edit's frame and margins: its size hint is 17 'x' plus them.
int frameAndMargins(const QLineEdit *edit)
{
    return edit->sizeHint().width() - 17 * edit->fontMetrics().horizontalAdvance(QLatin1Char('x'));
}

constexpr int cCursor = 2;   // room for the text cursor after the last character

} // namespace

int typicalCharWidth(const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(QLatin1Char('n'));
}

int fitChars(const QLineEdit *edit, const QString &text)
{
    return edit->fontMetrics().horizontalAdvance(text) + cCursor + frameAndMargins(edit);
}

int fitChars(const QLineEdit *edit, int chars)
{
    return chars * typicalCharWidth(edit->fontMetrics()) + cCursor + frameAndMargins(edit);
}

void fitToLength(QLineEdit *edit, int chars)
{
    edit->setMinimumWidth(fitChars(edit, std::min(chars, cTypicalChars)));
}

} // namespace ui
