#pragma once
// What each column of the open file can hold, read once from the file's own metadata:
// files made by older versions have other widths than the delivered schema.
#include <QString>
#include <QtGlobal>

namespace db {

class Database;

struct ColumnLimit {
    int width = 0;          // characters a text column holds; 0 for any other type
    qint64 maxValue = 0;    // the largest number an integer column holds; 0 for any other type
};

class Columns {
public:
    // Reads the limits of every column of the connected file's own tables.
    static void Read(Database *database);
    // The limit of "TABLE.COLUMN"; the empty limit for a column the file does not have.
    static ColumnLimit Of(const QString &column);
};

} // namespace db
