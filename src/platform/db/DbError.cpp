#include "DbError.h"

#include <QSqlError>

namespace db {

namespace {

// The engine names the cause only in its text; its error codes are shared by many causes.
EngineError::Cause causeOf(const QString &text)
{
    static const struct { const char *part; EngineError::Cause cause; } known[] = {
        // "arithmetic exception, numeric overflow, or string truncation" heads both of the first kinds.
        {"string right truncation", EngineError::TextTooLong},
        {"numeric value is out of range", EngineError::NumberTooLarge},
        {"Integer overflow", EngineError::NumberTooLarge},
        {"No space left on device", EngineError::DiskFull},
        {"disk full", EngineError::DiskFull},
        {"read-only database", EngineError::ReadOnly},
        {"Permission denied", EngineError::ReadOnly},
        {"connection lost", EngineError::ConnectionLost},
        {"data from the connection", EngineError::ConnectionLost},
        {"data to the connection", EngineError::ConnectionLost},
        {"Unable to complete network request", EngineError::ConnectionLost},
        {"shutdown", EngineError::ConnectionLost},
    };
    for (const auto &k : known)
        if (text.contains(QLatin1String(k.part), Qt::CaseInsensitive))
            return k.cause;
    return EngineError::Other;
}

} // namespace

EngineError::EngineError(const QString &engineText) : DbError(engineText), cause(causeOf(engineText)) {}

QString errorText(const QSqlError &error)
{
    QString text = error.driverText();
    if (!error.databaseText().isEmpty())
        text += (text.isEmpty() ? "" : "\n") + error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

} // namespace db
