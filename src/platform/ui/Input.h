#pragma once
// What a field takes, checked at the edge: its characters (typed, pasted or set alike),
// and the column it is stored in, whose width and range the open file decides.
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// The characters a single-line field takes: any text but control characters,
// digits only, or the characters of a date.
enum class Chars { Text, Digits, Date };

// The characters of text that field of kind chars takes, in their order.
QString filtered(const QString &text, Chars chars);
// Every text that reaches the edit, typed, pasted (by key, by its context menu, by the
// middle button or dropped) or set, keeps only those characters; a date field takes at
// most a whole date's ten. A field of digits or a date takes a paste whole or not at
// all: one that holds any other character (blanks around it aside), or after which the
// field's text would be longer than the field or a number beyond its column
// (maxValueOf), is refused with a message naming the field (captionOf), which keeps
// what it had. A text field leaves out a pasted text's control characters and cuts it
// to its length, as typed keys would.
void filterInput(QLineEdit *edit, Chars chars);
// What the field takes; Chars::Text for a field not filtered.
Chars charsOf(const QWidget *field);

// The name a field's messages give it.
void setCaption(QWidget *field, const QString &caption);
QString captionOf(const QWidget *field);

// Binds a field to the column it is stored in, "TABLE.COLUMN". A line edit takes what
// that column holds in the open file (db::Columns), at once when the file's columns are
// read, else as soon as they are, and again whenever they are read anew: a text
// column's width caps the field below the limit it has of its own, an integer column's
// range is what maxValueOf reports.
void bindColumn(QWidget *field, const QString &column);
QString columnOf(const QWidget *field);
// The largest number the field's column holds; 0 when it holds no number or is not known yet.
qint64 maxValueOf(const QWidget *field);

} // namespace ui
