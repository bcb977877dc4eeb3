#include "RowStore.h"

#include <QDate>

#include <limits>

namespace db {

namespace {
// After this many rows a column whose values hardly repeat stops looking for repeats.
constexpr int cSampleRows = 1024;
constexpr qint32 cNull = std::numeric_limits<qint32>::min();

// A listed value's cell: its index into values, or for a text -2 minus its index
// into the column's texts (so no text cell is cNull or a values index).
constexpr qint32 textCell(qint32 index) { return -2 - index; }
constexpr qint32 textIndex(qint32 cell) { return -2 - cell; }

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
    if (column.kind == Kind::Undecided && fitsCell(value))
        column.kind = value.typeId() == QMetaType::Int ? Kind::Integer : Kind::Date;
    const bool inCell = (column.kind == Kind::Integer && value.typeId() == QMetaType::Int)
                     || (column.kind == Kind::Date && value.typeId() == QMetaType::QDate);
    if (inCell && fitsCell(value))
        return column.kind == Kind::Integer ? value.toInt() : qint32(value.toDate().toJulianDay());
    if (column.kind != Kind::Listed)
        makeListed(column);
    return listed(column, value);
}

// A column whose values do not all fit a cell keeps them in its list.
void RowStore::makeListed(Column &column)
{
    const Kind kind = column.kind;
    column.kind = Kind::Listed;
    for (qint32 &cell : column.cells) {
        if (cell == cNull)
            continue;
        const QVariant v = kind == Kind::Integer ? QVariant(int(cell)) : QVariant(QDate::fromJulianDay(cell));
        cell = listed(column, v);
    }
}

qint32 RowStore::listed(Column &column, const QVariant &value)
{
    if (column.shared && column.cells.size() == cSampleRows
        && column.values.size() + column.textEnds.size() > cSampleRows / 2) {
        column.shared = false;
        column.texts = {};
        column.numbers = {};
        column.lastText = {};
        column.lastTextCell = 0;
    }
    if (column.shared) {
        const int type = value.typeId();
        if (type == QMetaType::QString) {
            const QString text = value.toString();
            if (column.lastTextCell != 0 && text == column.lastText)
                return column.lastTextCell;
            auto it = column.texts.constFind(text);
            column.lastText = text;
            column.lastTextCell = it != column.texts.cend() ? *it : textCell(qint32(column.textEnds.size()));
            if (it != column.texts.cend())
                return *it;
            column.texts.insert(text, column.lastTextCell);
        } else if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::QDate) {
            const qint64 key = type == QMetaType::QDate ? value.toDate().toJulianDay() : value.toLongLong();
            const qint64 tagged = key * 4 + (type == QMetaType::Int ? 0 : type == QMetaType::LongLong ? 1 : 2);
            auto it = column.numbers.constFind(tagged);
            if (it != column.numbers.cend())
                return *it;
            column.numbers.insert(tagged, qint32(column.values.size()));
        }
    }
    if (value.typeId() == QMetaType::QString)
        return appendText(column, value.toString());
    column.values.append(value);
    return qint32(column.values.size() - 1);
}

qint32 RowStore::appendText(Column &column, const QString &text)
{
    column.textBytes.append(text.toUtf8());
    column.textEnds.append(qint32(column.textBytes.size()));
    return textCell(qint32(column.textEnds.size() - 1));
}

QString RowStore::listedText(const Column &column, qint32 cell)
{
    const qint32 index = textIndex(cell);
    const qint32 start = index == 0 ? 0 : column.textEnds[index - 1];
    return QString::fromUtf8(column.textBytes.constData() + start, column.textEnds[index] - start);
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
        column.texts = {};
        column.numbers = {};
        column.lastText = {};
        column.lastTextCell = 0;
        column.shared = false;
        column.cells.squeeze();
        column.values.squeeze();
        column.textBytes.squeeze();
        column.textEnds.squeeze();
    }
}

} // namespace db
