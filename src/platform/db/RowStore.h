#pragma once
// The rows of a result, kept column by column. Whole numbers and dates stand in the
// cell itself; any other value is kept in the column's list of values, a value that
// repeats (flags, codes, names of a litter) only once, and the cell holds its index.
// Texts are listed as UTF-8, one after another in one buffer. A long list thus costs
// a few bytes per cell and about the length of each distinct text.
#include <QHash>
#include <QUtf8StringView>
#include <QVariant>
#include <QVector>

namespace db {

class RowStore {
public:
    void reset(int columnCount);
    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }

    void appendRow(const QVector<QVariant> &values);   // missing trailing values are NULL
    void appendEmptyRow();
    void removeRow(int row);
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    QVector<QVariant> row(int row) const;
    void setRow(int row, const QVector<QVariant> &values);
    // Ends a load: the lookups that find repeated values are no longer needed.
    void squeeze();
    // Whether a column still looks for repeated values: only while they pay.
    bool sharesValues(int column) const { return m_columns[column].shared; }

private:
    enum class Kind { Undecided, Integer, Date, Listed };
    // A listed text's place in a column's lookup, by the text's hash; cell 0: a free place.
    struct TextSlot {
        quint32 hash = 0;
        qint32 cell = 0;
    };
    struct Column {
        Kind kind = Kind::Undecided;
        QVector<qint32> cells;    // the number, the day, or a listed value (see listedText); cNull for NULL
        QVector<QVariant> values;        // listed values other than texts
        QByteArray textBytes;            // listed texts, UTF-8, one after another
        QVector<qint32> textEnds;        // where each listed text ends in textBytes
        // While loading: where a text already stands. One flat table (open addressing, at
        // most half full) that keeps no copy of the texts: it grows by one pass and goes
        // by one release, however many texts it holds.
        QVector<TextSlot> textSlots;
        QHash<qint64, qint32> numbers;   // while loading: where a number or date already stands
        QString lastText;                // while loading: the text listed or found last, and its cell:
        qint32 lastTextCell = 0;         // flags and codes repeat it mostly, without a hash lookup
        bool shared = true;              // repeated values are still looked for
    };
    qint32 store(Column &column, const QVariant &value);
    qint32 listed(Column &column, const QVariant &value);
    static qint32 sharedText(Column &column, const QString &text);
    static void growTextSlots(Column &column);
    static void stopSharing(Column &column);
    static qint32 appendText(Column &column, const QString &text);
    static QUtf8StringView listedBytes(const Column &column, qint32 cell);
    static QString listedText(const Column &column, qint32 cell);
    void makeListed(Column &column);
    QVector<Column> m_columns;
    int m_rows = 0;
};

} // namespace db
