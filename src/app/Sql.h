#pragma once
// Statement text as the entry forms build it: values turned into statement text
// (quotes doubled, numbers of typed text through Str2Int, dates, country codes), the
// writes they run on the data module's queries, and the column texts they read back.
#include <QString>
#include <QStringList>

class QLineEdit;
namespace db {
class Field;
class Query;
}
namespace ui {
class CodeComboBox;
class DateEdit;
}

namespace sql {

// A text value inside quotes the statement writes itself: single quotes doubled.
QString text(const QString &value);
// As text, trimmed first.
QString trimmedText(const QString &value);
// A text value with its quotes: 'value', single quotes inside doubled.
QString literal(const QString &value);
// As trimmedText, but "*" for an empty text (the address editor's empty columns).
QString starred(const QString &value);
// A number field's text as typed, trimmed, quotes doubled; "0" when empty.
QString typedNumber(const QString &value);

// A number as decimal digits.
QString number(int value);
// The number typed into an edit (Str2Int of its trimmed text): 0 when empty or no number.
QString numberOf(const QLineEdit *edit);
// A date edit's date as 'dd.mm.yyyy', or NULL when it holds none.
QString date(const ui::DateEdit *edit);
// A country box's code with its quotes, its quotes doubled; NULL while the box holds a
// record's NULL.
QString land(const ui::CodeComboBox *box);

// Runs a write on q. It is committed with the user's action (db::runAction); a handler
// that reports the write as done stores it first (db::storeNow).
void write(db::Query *q, const QStringList &lines);
// As write, for an update of a record the window shows, which must still be stored: when
// it changed no row (the record was deleted in the meantime) it raises db::recordNotFound,
// and the user's action is rolled back whole.
void updateExisting(db::Query *q, const QStringList &lines);

// A column's text, trimmed; '' for NULL.
QString columnText(const db::Field &field);

} // namespace sql
