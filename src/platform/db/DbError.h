#pragma once
#include <stdexcept>
#include <QString>

namespace db {

// The one error of the data-access layer; carries the engine's message.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace db
