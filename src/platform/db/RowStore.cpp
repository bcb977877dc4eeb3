/*
 * Keeps each column of a result as a vector of 32-bit cells. The first non-NULL value decides
 * whether the cells hold whole numbers or Julian days. A later value that does not fit makes the
 * whole column Listed: its cells then index the column's values or, when negative, its UTF-8
 * texts. While a column still shares, repeated texts, ints, longlongs and dates reuse one entry,
 * until the rows show too few repeats or squeeze ends the load.
 */
#include "RowStore.h"

#include <QDate>

#include <algorithm>
#include <limits>
#include <utility>

namespace db {

namespace {
// From this many rows on, a column whose values hardly repeat stops looking for repeats.
constexpr int cSampleRows = 1024;
// NULL in every kind of column; a whole number equal to it cannot stand in a cell and is listed
// instead.
constexpr qint32 cNull = std::numeric_limits<qint32>::min();

// A listed value's cell: its index into values, or for a text -2 minus its index
// into the column's texts (so no text cell is cNull or a values index).
constexpr qint32 textCell(qint32 index) { return -2 - index; }
// Example: text index 0 is cell -2 and index 1 is cell -3. No text cell is -1 or 0, so TextSlot
// and lastTextCell can use 0 as none.
constexpr qint32 textIndex(qint32 cell) { return -2 - cell; }

// Only a 32-bit int other than cNull, or a valid date whose Julian day fits a qint32 above cNull,
// stands in a cell; longlongs, floats and texts are listed.
bool fitsCell(const QVariant &value)
{
    if (value.typeId() == QMetaType::Int)
        return value.toInt() != cNull;
    return value.typeId() == QMetaType::QDate && value.toDate().isValid()
        && value.toDate().toJulianDay() > cNull && value.toDate().toJulianDay() <= std::numeric_limits<qint32>::max();
}
} // namespace

void RowStore::reset(int columnCount)
{
    m_columns = QVector<Column>(columnCount);
    m_rows = 0;
}

qint32 RowStore::store(Column &column, const QVariant &value)
{
    if (value.isNull())
        return cNull;
    // A column of only NULLs stays Undecided, and a first text or float makes it Listed at once.
    if (column.kind == Kind::Undecided && fitsCell(value))
        column.kind = value.typeId() == QMetaType::Int ? Kind::Integer : Kind::Date;
    const bool inCell = (column.kind == Kind::Integer && value.typeId() == QMetaType::Int)
                     || (column.kind == Kind::Date && value.typeId() == QMetaType::QDate);
    if (inCell && fitsCell(value))
        return column.kind == Kind::Integer ? value.toInt() : qint32(value.toDate().toJulianDay());
    // Example: an Integer column holding 5 and 7 that gets "x" lists 5 and 7 as cells 0 and 1, and
    // "x" as cell -2; the column never goes back to plain cells.
    if (column.kind != Kind::Listed)
        makeListed(column);
    return listed(column, value);
}

// A column whose values do not all fit a cell keeps them in its list.
void RowStore::makeListed(Column &column)
{
    // The old kind is kept because it tells whether a cell is a number or a Julian day; an
    // Undecided column has only cNull cells, which stay.
    const Kind kind = column.kind;
    column.kind = Kind::Listed;
    for (qint32 &cell : column.cells) {
        if (cell == cNull)
            continue;
        const QVariant v = kind == Kind::Integer ? QVariant(int(cell)) : QVariant(QDate::fromJulianDay(cell));
        cell = listed(column, v);
    }
}

void RowStore::stopSharing(Column &column)
{
    column.shared = false;
    column.textSlots = {};
    column.numbers = {};
    column.lastText = {};
    column.lastTextCell = 0;
}

qint32 RowStore::listed(Column &column, const QVariant &value)
{
    // Repeats are looked for while they pay: whenever the rows have doubled, no more
    // than half of them may be distinct (a sorted list may repeat only at its start).
    const qsizetype rows = column.cells.size();
    // Checked only at 1024, 2048, 4096… cells. With 600 distinct entries at 1024 cells, 1200 >
    // 1024 stops sharing for good, and later values are appended without any lookup.
    if (column.shared && rows >= cSampleRows && (rows & (rows - 1)) == 0
        && (column.values.size() + column.textEnds.size()) * 2 > rows)
        stopSharing(column);
    if (column.shared) {
        const int type = value.typeId();
        if (type == QMetaType::QString) {
            const QString text = value.toString();
            if (column.lastTextCell == 0 || text != column.lastText) {
                column.lastTextCell = sharedText(column, text);
                column.lastText = text;
            }
            return column.lastTextCell;
        } else if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::QDate) {
            const qint64 key = type == QMetaType::QDate ? value.toDate().toJulianDay() : value.toLongLong();
            // The low two bits keep the types apart, so int 5, longlong 5 and day 5 get separate
            // entries; the index recorded is the one the append below gives.
            const qint64 tagged = key * 4 + (type == QMetaType::Int ? 0 : type == QMetaType::LongLong ? 1 : 2);
            auto it = column.numbers.constFind(tagged);
            if (it != column.numbers.cend())
                return *it;
            column.numbers.insert(tagged, qint32(column.values.size()));
        }
    }
    // Floats and other types, and every value once sharing has stopped, get a new entry each.
    if (value.typeId() == QMetaType::QString)
        return appendText(column, value.toString());
    column.values.append(value);
    return qint32(column.values.size() - 1);
}

// The cell of a text already listed in the column, else of the text listed now.
qint32 RowStore::sharedText(Column &column, const QString &text)
{
    // Counts the text about to be added, so the table stays at most half full; sizes are powers of
    // two from 64, so the mask acts as a modulo.
    if ((column.textEnds.size() + 1) * 2 > column.textSlots.size())
        growTextSlots(column);
    const quint32 hash = quint32(qHash(text));
    const qsizetype mask = column.textSlots.size() - 1;
    // Linear probing. The free slot that the half-full rule leaves ends the loop; a match needs
    // the same hash and the same text as the listed UTF-8 bytes.
    for (qsizetype i = hash & mask;; i = (i + 1) & mask) {
        TextSlot &slot = column.textSlots[i];
        if (slot.cell == 0) {
            slot = {hash, appendText(column, text)};
            return slot.cell;
        }
        if (slot.hash == hash && QAnyStringView::equal(listedBytes(column, slot.cell), text))
            return slot.cell;
    }
}

void RowStore::growTextSlots(Column &column)
{
    QVector<TextSlot> grown(std::max<qsizetype>(64, column.textSlots.size() * 2));
    const qsizetype mask = grown.size() - 1;
    // Slots are placed again by their stored hash, so no text is hashed again.
    for (const TextSlot &slot : std::as_const(column.textSlots)) {
        if (slot.cell == 0)
            continue;
        qsizetype i = slot.hash & mask;
        while (grown[i].cell != 0)
            i = (i + 1) & mask;
        grown[i] = slot;
    }
    column.textSlots = std::move(grown);
}

qint32 RowStore::appendText(Column &column, const QString &text)
{
    column.textBytes.append(text.toUtf8());
    column.textEnds.append(qint32(column.textBytes.size()));
    return textCell(qint32(column.textEnds.size() - 1));
}

QUtf8StringView RowStore::listedBytes(const Column &column, qint32 cell)
{
    const qint32 index = textIndex(cell);
    // Example: "ab" then "c" give textBytes "abc" and textEnds [2, 3]; cell -3 has index 1 and
    // reads from offset 2 with length 1.
    const qint32 start = index == 0 ? 0 : column.textEnds[index - 1];
    return QUtf8StringView(column.textBytes.constData() + start, column.textEnds[index] - start);
}

QString RowStore::listedText(const Column &column, qint32 cell)
{
    return listedBytes(column, cell).toString();
}

void RowStore::appendRow(const QVector<QVariant> &values)
{
    for (int c = 0; c < m_columns.size(); ++c)
        m_columns[c].cells.append(store(m_columns[c], values.value(c)));
    ++m_rows;
}

void RowStore::appendEmptyRow()
{
    for (Column &column : m_columns)
        column.cells.append(cNull);
    ++m_rows;
}

void RowStore::removeRow(int row)
{
    // Only the cells go; the listed values that the row used stay in the column's lists.
    for (Column &column : m_columns)
        column.cells.removeAt(row);
    --m_rows;
}

QVariant RowStore::value(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_columns[column];
    const qint32 cell = c.cells[row];
    if (cell == cNull)
        return {};
    switch (c.kind) {
    case Kind::Integer: return int(cell);
    case Kind::Date: return QDate::fromJulianDay(cell);
    default: return cell < 0 ? QVariant(listedText(c, cell)) : c.values[cell];
    }
}

void RowStore::setValue(int row, int column, const QVariant &value)
{
    Column &c = m_columns[column];
    // Expects row and column in range. It may change the column's kind like a loaded value, and a
    // replaced listed value stays listed.
    c.cells[row] = store(c, value);
}

QVector<QVariant> RowStore::row(int row) const
{
    QVector<QVariant> values(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        values[c] = value(row, c);
    return values;
}

void RowStore::setRow(int row, const QVector<QVariant> &values)
{
    for (int c = 0; c < m_columns.size(); ++c)
        setValue(row, c, values.value(c));
}

void RowStore::squeeze()
{
    for (Column &column : m_columns) {
        // Once this has run, rows appended or set later list each value anew.
        stopSharing(column);
        column.cells.squeeze();
        column.values.squeeze();
        column.textBytes.squeeze();
        column.textEnds.squeeze();
    }
}

} // namespace db
