/*
 * Reads each user table's column types from the engine's metadata into one table for the whole
 * process, keyed "TABLE.COLUMN", turning text types into a character width and integer types of
 * scale 0 into a largest value. Read fills a local table first and replaces the shared one only
 * once the query has run through, then runs every step registered with OnRead. Of looks the name
 * up upper-cased.
 */
#include "Columns.h"
#include "Database.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <limits>
#include <vector>

namespace db {

namespace {

QHash<QString, ColumnLimit> &limits()
{
    static QHash<QString, ColumnLimit> table;
    return table;
}

std::vector<std::function<void()>> &readSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

// The engine's codes of the column types in RDB$FIELDS.RDB$FIELD_TYPE.
enum : int { SMALLINT = 7, INTEGER = 8, BIGINT = 16, CHAR = 14, VARCHAR = 37 };

ColumnLimit limitOf(int type, int characters, int scale)
{
    ColumnLimit limit;
    // A column with a nonzero scale gets no maxValue: type 8 with scale -2 gives width 0 and
    // maxValue 0.
    if (type == CHAR || type == VARCHAR)
        limit.width = characters;
    else if (scale == 0 && type == SMALLINT)
        limit.maxValue = std::numeric_limits<qint16>::max();
    else if (scale == 0 && type == INTEGER)
        limit.maxValue = std::numeric_limits<qint32>::max();
    else if (scale == 0 && type == BIGINT)
        limit.maxValue = std::numeric_limits<qint64>::max();
    return limit;
}

} // namespace

void Columns::Read(Database *database)
{
    QHash<QString, ColumnLimit> read;
    {
        // A query of its own, gone at the end of this block: it holds no snapshot.
        QSqlQuery q(database->connection());
        q.setForwardOnly(true);
        if (!q.exec("select rf.rdb$relation_name, rf.rdb$field_name, f.rdb$field_type, f.rdb$character_length,"
                    " f.rdb$field_scale from rdb$relation_fields rf"
                    " join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
                    " where coalesce(rf.rdb$system_flag, 0) = 0"))
            throw EngineError(errorText(q.lastError()));
        // The names in these system tables are blank-padded, so they are trimmed before the key is
        // built.
        while (q.next())
            read.insert(q.value(0).toString().trimmed() + '.' + q.value(1).toString().trimmed(),
                        limitOf(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()));
    }
    // Assigned only here, so a failed exec leaves the earlier table in place.
    limits() = read;
    for (const auto &step : readSteps())
        step();
}

ColumnLimit Columns::Of(const QString &column)
{
    // Upper-casing lets a lower-case request such as "wurf.name" match the stored key.
    return limits().value(column.toUpper());
}

void Columns::OnRead(std::function<void()> step)
{
    readSteps().push_back(std::move(step));
}

} // namespace db
