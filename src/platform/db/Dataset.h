#pragma once
// Datasets: the rows of a statement or table, read into memory at Open, with a
// current row, persistent field definitions (display labels, visibility) and
// calculated fields.
#include "Database.h"
#include "DbError.h"
#include "RowStore.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QSqlQuery;
class QTimer;

namespace db {

class Dataset;

enum class FieldType { String, Integer, SmallInt, Date, Float };

// A persistent field: what a grid shows of a dataset and how.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    QString label;          // display label; the name when empty
    bool visible = true;
    int size = 0;           // text width (0 = not fixed)
    bool calculated = false;
    QString displayLabel() const { return label.isEmpty() ? name : label; }
};

// One column of the current row. A closed dataset raises on access; an open
// but empty one reads as NULL.
class Field {
public:
    Field(const Dataset *dataset, int column) : m_ds(dataset), m_col(column) {}
    QString FieldName() const;
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;     // NULL '', dates dd.MM.yyyy, numbers in decimal
    int AsInteger() const;        // NULL 0; raises on text that is no number
    QDate AsDateTime() const;     // NULL (and no date) gives the null date
    double AsFloat() const;
    void SetValue(const QVariant &value) const;   // into the current row's buffer
    void SetAsString(const QString &text) const;  // converted to the field's type

private:
    const Dataset *m_ds;
    int m_col;
};

// Text of a value as the data-access layer shows it.
QString valueText(const QVariant &value);

// The rows of a dataset are read at Open: a first screenful at once, the rest while
// the program is idle, a few milliseconds at a time so that the window stays
// responsive (or at once when a caller needs them: the count, the last row). Reading
// ends before the connection's transaction commits.
class Dataset : public QObject {
    Q_OBJECT
public:
    Dataset(Database *database, QObject *parent = nullptr);
    ~Dataset() override;

    Database *database() const { return m_db; }
    Transaction *transaction() const { return m_db->DefaultTransaction(); }

    virtual void Open() = 0;
    void Close();
    bool Active() const { return m_active; }

    void First();
    void Next();
    void Last();
    bool Eof() const { return m_eof; }
    int RecordCount() const;
    bool IsEmpty() const { return m_active && rows() == 0 && !m_fetch; }
    // Open with at least one row: known at once, without waiting for the rest.
    bool HasRows() const { return m_active && rows() > 0; }
    int RecNo() const { return m_cur; }        // 0-based row, -1 when empty
    void MoveTo(int row);                      // a grid's selection moves the current row
    // Moves to the first row whose field equals value (compared as text), reading rows
    // only up to it; false when none.
    bool Locate(const QString &fieldName, const QVariant &value);
    // The same without waiting: moves there when that row has been read. A move of the
    // current row before (the user's), a new Open or Close drops it.
    void LocateWhenRead(const QString &fieldName, const QVariant &value);
    // Likewise to a row by its position; to the last row when there are fewer.
    void MoveToWhenRead(int row);
    // Calls done with the number of rows once the last one is read: at once when it is.
    // A new Open or Close drops the call, and so does an empty done.
    void AfterLastRow(QObject *context, std::function<void(int count)> done);

    Field FieldByName(const QString &name) const;   // case-insensitive; raises on unknown
    bool HasField(const QString &name) const { return columnIndex(name) >= 0; }
    int FieldCount() const { return int(m_columns.size()); }
    QString columnName(int column) const { return m_columns.value(column); }
    int columnIndex(const QString &name) const;

    // Persistent fields: every data field must come with each statement; the
    // calculated ones are filled per row by the OnCalcFields handler.
    void setFieldDefs(const QVector<FieldDef> &defs) { m_defs = defs; }
    const QVector<FieldDef> &fieldDefs() const { return m_defs; }
    const FieldDef *fieldDef(const QString &name) const;
    std::function<void(Dataset &)> OnCalcFields;

    // Rows read so far (what a grid shows) and their values. A row not yet read between
    // the first rows and a later part read first (see Query::OpenAt) reads as NULL.
    int fetchedCount() const { return rows(); }
    QVariant value(int row, int column) const;
    // Reads the rest of the rows now.
    void FetchAll() const;
    // Ends the reading: the rows read so far stay, the rest is not read (a list whose
    // window closed); places kept for rows before a part read first go.
    void StopReading();
    // Whether rows are still to be read, and whether that reading runs in the connection's transaction.
    bool fetching() const { return bool(m_fetch); }
    bool fetchingInTransaction() const { return m_fetch && m_fetchInTransaction; }

signals:
    void reset();                      // opened, closed or refilled
    void rowsAppended(int first, int last);
    // Reading the rows before a part read first: rows read in its place, rows found
    // to stand before it, and the places that proved too many.
    void rowsFilled(int first, int last);
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void currentChanged(int row);
    void rowChanged(int row);

protected:
    void checkActive() const;
    // Takes the result of an executed select: its first rows now, the rest later.
    void startResult(std::unique_ptr<QSqlQuery> query, bool inTransaction);
    // Takes the second part of a result whose first part is being read: its first rows
    // now, shown so that the row whose key column holds key stands at row at (its first
    // row when none of them does), as the current row; the first part fills the places
    // before it as it is read, and the two join when that part ends.
    void startTail(std::unique_ptr<QSqlQuery> query, int at, int keyColumn, const QVariant &key);
    void setCurrent(int row);
    // Runs before the current row changes to another one.
    virtual void BeforeScroll() {}
    QVariant cellValue(int column) const;
    void setCellValue(int column, const QVariant &value);
    void dropFetch() const;

    friend class Field;
    Database *m_db;
    bool m_active = false;
    QStringList m_columns;
    int m_dataColumns = 0;               // columns of the result; the calculated ones follow
    mutable RowStore m_store;
    int m_cur = -1;
    bool m_eof = true;
    QVector<FieldDef> m_defs;

private:
    // Reads up to count rows, for at most budgetMs milliseconds when given; false when the
    // result is exhausted. Announced rows reach the grids.
    bool fetchRows(int count, bool announce = true, int budgetMs = 0) const;
    bool fetchTail(int count, bool announce, int budgetMs) const;
    void readRow(QSqlQuery &query, QVector<QVariant> &row) const;
    void joinTail() const;
    void squeezeRows() const;
    void followRows(int from, int delta, int foldTo = -1) const;
    int rows() const { return m_tail.at >= 0 ? m_tail.at + m_tail.store.rowCount() : m_store.rowCount(); }
    // Whether a row is read: not beyond the rows, nor in a place kept before a part read first.
    bool isRead(int row) const
    {
        return row < rows() && (m_tail.at < 0 || row < m_store.rowCount() || row >= m_tail.at);
    }
    void scheduleFetch() const;
    void calculate(int first, int last) const;
    void rowsRead(int first, int last, bool announce, bool beforeTail) const;
    void lastRowRead() const;
    void dropWaiting() const;
    int findRow(int column, const QString &text, int from, int to = -1) const;
    mutable std::unique_ptr<QSqlQuery> m_fetch;
    // A part of the result read first, from row at on, while the rows before are read. Once
    // they are all read it has joined them: it stays in its store right behind them, and
    // the rows still to come go there.
    struct Tail {
        int at = -1;                      // -1: none
        RowStore store;
        std::unique_ptr<QSqlQuery> fetch;
        bool turn = false;                // the idle reader reads the tail next
        bool joined = false;              // no places are left; the dataset's reader reads on into store
    };
    mutable Tail m_tail;
    QTimer *m_reader;   // the one idle reader, whatever the opens and closes
    mutable QVector<bool> m_fixedText;
    bool m_fetchInTransaction = false;
    // A row to move to once read: by a field's value (column), or by its position (row).
    struct PendingLocate { int column = -1; QString text; int row = -1; };
    mutable PendingLocate m_locate;   // column and row -1: none
    mutable int m_moving = -1;        // the row MoveTo reads up to, followed as rows come or go
    struct AfterLast { QPointer<QObject> context; std::function<void(int)> done; };
    mutable AfterLast m_afterLast;
};

// The error of a write to a record that must exist and that changed no row: the record
// was deleted since it was read.
DbError recordNotFound();

// A named parameter of a statement.
struct Param {
    QString name;
    QVariant value;
    void SetAsInteger(int v) { value = v; }
    void SetAsString(const QString &v) { value = v; }
};

// A statement given as a list of lines, sent with line breaks between them.
class Query : public Dataset {
    Q_OBJECT
public:
    using Dataset::Dataset;
    QStringList SQL;

    void Open() override;   // runs the select and reads its rows
    // Opens on a row far down without reading every row before it. before and from split
    // the statement in two at a value of its sort order: the rows before that value and
    // the rows from it on, each in the statement's order, so that the one follows the
    // other. The row of from whose keyField holds key is shown at row at at once, as the
    // current row (from's first row when it is not among the first rows read); the rows of
    // before fill the places before it as they are read, and the list ends up as the
    // statement reads it.
    void OpenAt(const QStringList &before, const QStringList &from, int at, const QString &keyField,
                const QVariant &key);
    int ExecSQL();          // runs a write; the number of rows it changed; raises DbError
    void Prepare();         // collects the named parameters of the statement
    Param &ParamByName(const QString &name);

    QString statementText() const;

private:
    QVector<Param> m_params;
};

enum class DatasetState { Inactive, Browse, Edit, Insert };

// One table with its rows, edited row by row: Append/Edit, then Post or Cancel.
class Table : public Dataset {
    Q_OBJECT
public:
    Table(Database *database, const QString &tableName, const QString &keyField, QObject *parent = nullptr);
    QString TableName;

    void Open() override;   // all rows in key order
    void Append();          // a new empty row at the end, state Insert
    void Edit();            // the current row, state Edit
    // Writes the row (insert or update by key), then AfterPost. An edited row that is no
    // longer stored raises recordNotFound and stays in edit state.
    void Post();
    void Cancel();          // drops the pending insert or edit
    void Delete();          // a pending insert is dropped; otherwise deleted by key, not committed
    DatasetState State() const { return m_active ? m_state : DatasetState::Inactive; }
    // A pending new row counts as changed, like an edited one.
    bool Modified() const { return m_modified || State() == DatasetState::Insert; }
    void markModified() { m_modified = true; }

    std::function<void(Dataset &)> AfterPost;

signals:
    void beforePost();   // data-aware controls write their texts into the row here

protected:
    // A pending new or changed row is posted before another row becomes current.
    void BeforeScroll() override;

private:
    QString m_key;
    DatasetState m_state = DatasetState::Browse;
    QVector<QVariant> m_saved;   // the row before Edit
    bool m_modified = false;
};

} // namespace db
