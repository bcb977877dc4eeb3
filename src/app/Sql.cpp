/*
 * Turns values into pieces of statement text for the entry forms and runs their writes. Every
 * quoting path goes through text, which doubles single quotes. Both writes pass the lines to
 * ExecOn and then call CommitRetaining on DataModule1.
 */
#include "Sql.h"

#include "WurfUtil.h"
#include "dbUnit.h"

#include "CodeComboBox.h"
#include "DateEdit.h"

#include <QLineEdit>

namespace sql {

QString text(const QString &value)
{
    // The copy is needed because replace works in place and value is const; for example O'Neil
    // becomes O''Neil.
    return QString(value).replace('\'', "''");
}

QString trimmedText(const QString &value)
{
    return text(value.trimmed());
}

QString literal(const QString &value)
{
    return "'" + text(value) + "'";
}

QString starred(const QString &value)
{
    return value.trimmed().isEmpty() ? QString("*") : trimmedText(value);
}

QString typedNumber(const QString &value)
{
    return value.trimmed().isEmpty() ? QString("0") : trimmedText(value);
}

QString number(int value)
{
    return QString::number(value);
}

QString numberOf(const QLineEdit *edit)
{
    return number(Str2Int(edit->text().trimmed()));
}

QString date(const ui::DateEdit *edit)
{
    const QDate d = edit->date();
    // A set date comes back with its quotes, for example 5 March 2021 gives '05.03.2021', so
    // callers must not add quotes of their own.
    return d.isValid() ? "'" + Datum2Str(d) + "'" : QString("NULL");
}

QString land(const ui::CodeComboBox *box)
{
    return box->codeIsNull() ? QString("NULL") : literal(box->code().trimmed());
}

void write(db::Query *q, const QStringList &lines)
{
    ExecOn(q, lines);
    DataModule1->CommitRetaining();
}

void updateExisting(db::Query *q, const QStringList &lines)
{
    // ExecOn's result is taken as the count of changed rows. When it is zero, the throw comes
    // before CommitRetaining, so this call commits nothing.
    if (ExecOn(q, lines) == 0)
        throw db::recordNotFound();
    DataModule1->CommitRetaining();
}

QString columnText(const db::Field &field)
{
    return field.AsString().trimmed();
}

} // namespace sql
