#pragma once
// What each column of the open file can hold, read from the file's own metadata:
// files made by older versions have other widths than the delivered schema.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace db {

class Database;

struct ColumnLimit {
    int width = 0;          // characters a text column holds; 0 for any other type
    qint64 maxValue = 0;    // the largest number an integer column holds; 0 for any other type
};

class Columns {
public:
    // Reads the limits of every column of the connected file's own tables, then runs
    // the steps given to OnRead. Raises EngineError when the engine cannot tell them;
    // the limits read before stay.
    static void Read(Database *database);
    // The limit of "TABLE.COLUMN"; the empty limit for a column the file does not have,
    // or before the first Read.
    static ColumnLimit Of(const QString &column);
    // Adds a step to run after every Read, for what took its limits from an earlier one.
    static void OnRead(std::function<void()> step);
};

} // namespace db
