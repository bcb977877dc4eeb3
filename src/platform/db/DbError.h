#pragma once
#include <stdexcept>
#include <QString>

class QSqlError;

namespace db {

// The one error of the data-access layer; carries the engine's message.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
    // The action it ended had written, and all of that was rolled back.
    bool rolledBack = false;
};

// An error the database engine reported, in the engine's own words.
class EngineError : public DbError {
public:
    // The causes a user can do something about, told apart by the engine's text.
    enum Cause { Other, TextTooLong, NumberTooLarge, DiskFull, ReadOnly, ConnectionLost };
    explicit EngineError(const QString &engineText);
    const Cause cause;
};

// The engine's text of an error the driver reports, with the driver's own words first.
QString errorText(const QSqlError &error);

} // namespace db
