#pragma once
// Sizes that show a control's content whole: a window never squeezes a text box,
// a date or a code below them.
class QFontMetrics;
class QLineEdit;
class QString;

namespace ui {

// A name or kennel name of typical length: the most characters a box is made wide enough for.
constexpr int cTypicalChars = 25;

// The width of a character of a typical name (a little above the font's average, so
// that names with wide letters fit too).
int typicalCharWidth(const QFontMetrics &metrics);
// The width a line edit needs to show text whole, its frame and margins included.
int fitChars(const QLineEdit *edit, const QString &text);
// The width a line edit needs for chars characters of a typical name.
int fitChars(const QLineEdit *edit, int chars);
// Makes edit at least wide enough for chars characters, a typical name at most.
void fitToLength(QLineEdit *edit, int chars);

} // namespace ui
