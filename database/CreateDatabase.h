#pragma once
// Creates a database file with the delivered schema and reference data.
#include <QString>

namespace dbcreate {

// Creates a new database file at path (a plain path: the embedded engine
// opens it) and fills it from schema.sql and reference.sql. Fails when the
// file already exists; on failure *error (when given) holds the reason and
// no half-built file is left behind.
bool createDatabase(const QString &path, QString *error);

} // namespace dbcreate
