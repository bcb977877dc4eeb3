#include "Dataset.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

#include <limits>
#include <utility>

namespace db {

namespace {

QString sqlErrorText(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return text.isEmpty() ? error.text() : text;
}

// The last net for control characters in typed values: a NUL ends the engine's reading
// of a statement, so none but line breaks and tabs reach it.
QString withoutControlCharacters(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != '\n' && c != '\r' && c != '\t'; });
    return text;
}

QString statementOf(const QStringList &lines)
{
    QString text = withoutControlCharacters(lines.join('\n')).trimmed();
    if (text.endsWith(';'))   // the engine takes one statement without its terminator
        text.chop(1);
    return text;
}

// Runs a statement on a fresh query. A write starts the connection's transaction;
// a read runs in it while writes are pending, else in a short one of its own, so
// that no snapshot outlives the read.
std::unique_ptr<QSqlQuery> execute(Database *database, const QString &text, const QVector<Param> &params, bool write)
{
    if (write)
        database->DefaultTransaction()->StartTransaction();
    auto query = std::make_unique<QSqlQuery>(database->connection());
    QSqlQuery &q = *query;
    q.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(text);
    } else {
        ok = q.prepare(text);
        for (const Param &p : params)
            q.bindValue(':' + p.name, p.value);
        ok = ok && q.exec();
    }
    if (!ok)
        throw EngineError(sqlErrorText(q.lastError()));
    return query;
}

// The engine pads fixed-width text (literals, system tables) with blanks up to
// its byte width; the program sees such values without the padding.
bool isFixedText(const QSqlField &field)
{
    constexpr int SQL_TEXT = 452;
    return (field.typeID() & ~1) == SQL_TEXT;
}

// fieldLabel names the field in the error text: its display label, as the user knows it.
QVariant textToValue(const QString &text, FieldType type, const QString &fieldLabel)
{
    if (type == FieldType::String)
        return text;
    if (text.trimmed().isEmpty())
        return {};
    bool ok = false;
    QVariant v;
    switch (type) {
    case FieldType::Date: {
        const QDate d = QDate::fromString(text.trimmed(), "d.M.yyyy");
        ok = d.isValid();
        v = d;
        break;
    }
    case FieldType::Float:
        v = QString(text).replace(',', '.').trimmed().toDouble(&ok);
        break;
    case FieldType::SmallInt: {
        // A small integer column would keep only the low 16 bits of a larger number.
        const int n = text.trimmed().toInt(&ok);
        if (ok && (n < -32768 || n > 32767))
            throw DbError(QString("'%1' ist kein gültiger Wert für das Feld '%2'. "
                                  "Der erlaubte Bereich ist -32768 bis 32767.").arg(text, fieldLabel));
        v = n;
        break;
    }
    default:
        v = text.trimmed().toInt(&ok);
    }
    if (!ok)
        throw DbError(QString("'%1' ist kein gültiger Wert für das Feld '%2'").arg(text, fieldLabel));
    return v;
}

FieldType typeOf(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::Date;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Float;
    default:
        return FieldType::String;
    }
}

} // namespace

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString("dd.MM.yyyy");
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString("dd.MM.yyyy")
                                        : dt.toString("dd.MM.yyyy hh:mm:ss");
    }
    default:
        return value.toString();
    }
}

// ---- Field ----

QString Field::FieldName() const { return m_ds->m_columns.value(m_col); }

QVariant Field::Value() const
{
    m_ds->checkActive();
    return m_ds->cellValue(m_col);
}

bool Field::IsNull() const { return Value().isNull(); }

QString Field::AsString() const { return valueText(Value()); }

int Field::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    bool ok = false;
    const int i = v.typeId() == QMetaType::QString ? v.toString().trimmed().toInt(&ok) : v.toInt(&ok);
    if (!ok && !v.toString().trimmed().isEmpty())
        throw DbError(QString("'%1' ist kein gültiger Integerwert").arg(v.toString()));
    return ok ? i : 0;
}

QDate Field::AsDateTime() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return {};
}

double Field::AsFloat() const { return Value().toDouble(); }

void Field::SetValue(const QVariant &value) const
{
    m_ds->checkActive();
    if (m_ds->m_cur < 0)
        throw DbError("Die Datenmenge ist leer.");
    const_cast<Dataset *>(m_ds)->setCellValue(m_col, value);
    emit const_cast<Dataset *>(m_ds)->rowChanged(m_ds->m_cur);
}

void Field::SetAsString(const QString &text) const
{
    const FieldDef *def = m_ds->fieldDef(FieldName());
    FieldType type = def ? def->type : typeOf(m_ds->value(m_ds->m_cur, m_col).metaType());
    SetValue(textToValue(text, type, def ? def->displayLabel() : FieldName()));
}

// ---- Dataset ----

namespace {
constexpr int cFirstRows = 256;   // read at Open: more than a screenful
constexpr int cIdleMs = 5;        // reading per idle moment afterwards: the window stays responsive
constexpr int cBatchRows = 2048;  // read at a time when a caller waits for more rows
} // namespace

Dataset::Dataset(Database *database, QObject *parent)
    : QObject(parent), m_db(database), m_reader(new QTimer(this))
{
    m_reader->setSingleShot(true);
    m_reader->setInterval(0);
    connect(m_reader, &QTimer::timeout, this, [this] {
        // A part read first and the rows before it take turns: both grow while the user looks.
        m_tail.turn = !m_tail.turn;
        if (m_tail.fetch && m_tail.turn)
            fetchTail(std::numeric_limits<int>::max(), true, cIdleMs);
        else
            fetchRows(std::numeric_limits<int>::max(), true, cIdleMs);
        scheduleFetch();
    });
}

Dataset::~Dataset()
{
    dropFetch();
}

void Dataset::checkActive() const
{
    if (!m_active)
        throw DbError(QString("%1: Operation auf einer geschlossenen Datenmenge nicht möglich")
                          .arg(objectName()));
}

void Dataset::dropFetch() const
{
    m_reader->stop();
    if (!m_fetch && !m_tail.fetch)
        return;
    m_fetch.reset();
    m_tail.fetch.reset();
    m_db->fetchEnded(const_cast<Dataset *>(this));
}

void Dataset::dropWaiting() const
{
    m_locate = {};
    m_afterLast = {};
}

void Dataset::Close()
{
    dropWaiting();
    dropFetch();
    if (!m_active)
        return;
    m_active = false;
    m_columns.clear();
    m_store.reset(0);
    m_tail = {};
    m_cur = -1;
    m_eof = true;
    emit reset();
}

void Dataset::startResult(std::unique_ptr<QSqlQuery> query, bool inTransaction)
{
    dropWaiting();
    const QSqlRecord rec = query->record();
    QStringList columns;
    m_fixedText.clear();
    for (int i = 0; i < rec.count(); ++i) {
        columns << rec.fieldName(i);
        m_fixedText << isFixedText(rec.field(i));
    }
    m_dataColumns = int(columns.size());
    for (const FieldDef &def : m_defs) {
        if (def.calculated)
            columns << def.name;
        else if (!columns.contains(def.name, Qt::CaseInsensitive))
            throw DbError(QString("%1: Feld '%2' nicht gefunden").arg(objectName(), def.name));
    }
    m_columns = columns;
    m_store.reset(int(columns.size()));
    m_tail = {};
    m_fetch = std::move(query);
    m_fetchInTransaction = inTransaction;
    m_db->fetchStarted(this);
    m_active = true;
    fetchRows(cFirstRows, false);
    m_cur = rows() == 0 ? -1 : 0;
    m_eof = rows() == 0;
    emit reset();
    emit currentChanged(m_cur);
    scheduleFetch();
}

void Dataset::readRow(QSqlQuery &query, QVector<QVariant> &row) const
{
    for (int i = 0; i < m_dataColumns; ++i) {
        QVariant v = query.value(i);
        if (m_fixedText[i] && !v.isNull()) {
            QString text = v.toString();
            while (text.endsWith(' '))
                text.chop(1);
            v = text;
        }
        row[i] = std::move(v);
    }
}

bool Dataset::fetchRows(int count, bool announce, int budgetMs) const
{
    if (!m_fetch)
        return false;
    QSqlQuery &q = *m_fetch;
    // Once a part read first has joined, its reading goes on into its own store.
    const bool beforeTail = m_tail.at >= 0 && !m_tail.joined;
    RowStore &store = m_tail.joined ? m_tail.store : m_store;
    const int first = m_tail.joined ? rows() : m_store.rowCount();
    QElapsedTimer clock;
    clock.start();
    QVector<QVariant> row(m_dataColumns);
    int read = 0;
    bool more = true;
    while (read < count && (more = q.next())) {
        readRow(q, row);
        store.appendRow(row);
        ++read;
        if (budgetMs > 0 && clock.elapsed() >= budgetMs)
            break;
    }
    if (!more) {
        // The engine may refuse a value only while the rows are fetched.
        const QSqlError error = q.lastError();
        if (error.isValid()) {
            dropFetch();
            const_cast<Dataset *>(this)->Close();
            throw EngineError(sqlErrorText(error));
        }
    }
    if (read > 0)
        rowsRead(first, first + read - 1, announce, beforeTail);
    if (!more && beforeTail) {
        joinTail();
        return bool(m_fetch);
    }
    if (!more) {
        dropFetch();
        squeezeRows();
        lastRowRead();
    }
    return more;
}

bool Dataset::fetchTail(int count, bool announce, int budgetMs) const
{
    if (!m_tail.fetch)
        return false;
    QSqlQuery &q = *m_tail.fetch;
    const int first = rows();
    QElapsedTimer clock;
    clock.start();
    QVector<QVariant> row(m_dataColumns);
    int read = 0;
    bool more = true;
    while (read < count && (more = q.next())) {
        readRow(q, row);
        m_tail.store.appendRow(row);
        ++read;
        if (budgetMs > 0 && clock.elapsed() >= budgetMs)
            break;
    }
    if (!more) {
        const QSqlError error = q.lastError();
        m_tail.fetch.reset();
        m_tail.store.squeeze();
        if (error.isValid()) {
            const_cast<Dataset *>(this)->Close();
            throw EngineError(sqlErrorText(error));
        }
    }
    if (read > 0)
        rowsRead(first, first + read - 1, announce, false);
    return more;
}

void Dataset::rowsRead(int first, int last, bool announce, bool beforeTail) const
{
    auto *self = const_cast<Dataset *>(this);
    const bool shown = announce && m_active;
    if (beforeTail) {
        // Rows before the part read first: in the places kept for them, and beyond.
        const int at = m_tail.at;
        if (last >= at) {
            if (shown)
                emit self->rowsAboutToBeInserted(at, last);
            m_tail.at = last + 1;
            followRows(at, last + 1 - at);
        }
        calculate(first, last);
        if (shown && last >= at)
            emit self->rowsInserted(at, last);
        if (shown && first < at)
            emit self->rowsFilled(first, std::min(last, at - 1));
    } else {
        calculate(first, last);
        if (shown)
            emit self->rowsAppended(first, last);
    }
    const int found = m_locate.column >= 0 ? findRow(m_locate.column, m_locate.text, first, last + 1)
                    : m_locate.row >= 0 && m_locate.row <= last ? m_locate.row : -1;
    if (found >= 0) {
        m_locate = {};
        self->MoveTo(found);
    }
}

// Rows from row from on move by delta; a row in the places from foldTo up to from, which
// go, becomes row foldTo. The current row and the row MoveTo reads up to follow.
void Dataset::followRows(int from, int delta, int foldTo) const
{
    for (int *row : {&const_cast<Dataset *>(this)->m_cur, &m_moving}) {
        if (*row >= from)
            *row += delta;
        else if (foldTo >= 0 && *row >= foldTo)
            *row = foldTo;
    }
}

// The rows before the part read first are all read (or no more will be): the places kept
// for rows that were not there go, and the part follows those rows where it stands, in its
// own store (however many rows it holds, none is copied), its reading going on as the
// dataset's own.
void Dataset::joinTail() const
{
    auto *self = const_cast<Dataset *>(this);
    const int joined = m_store.rowCount();
    const int at = m_tail.at;
    const bool shown = at > joined && m_active;
    const bool currentGoes = m_cur >= joined && m_cur < at;
    if (shown)
        emit self->rowsAboutToBeRemoved(joined, at - 1);
    m_fetch = std::move(m_tail.fetch);
    m_tail.at = joined;
    m_tail.joined = true;
    followRows(at, joined - at, joined);
    self->m_cur = std::min(m_cur, rows() - 1);
    if (shown)
        emit self->rowsRemoved(joined, at - 1);
    if (currentGoes && m_active)
        emit self->currentChanged(m_cur);   // a grid's current row went with the places
    if (!m_fetch) {
        m_reader->stop();
        m_db->fetchEnded(self);
        squeezeRows();
        lastRowRead();
    }
}

void Dataset::squeezeRows() const
{
    m_store.squeeze();
    m_tail.store.squeeze();
}

void Dataset::startTail(std::unique_ptr<QSqlQuery> query, int at, int keyColumn, const QVariant &key)
{
    if (query->record().count() != m_dataColumns)
        throw DbError(QString("%1: Die Teilabfrage liefert andere Felder").arg(objectName()));
    m_tail.at = m_store.rowCount();
    m_tail.store.reset(int(m_columns.size()));
    m_tail.fetch = std::move(query);
    fetchTail(cFirstRows, false, 0);
    if (m_tail.store.rowCount() == 0) {   // nothing from there on: the first part is the list
        m_tail = {};
        return;
    }
    m_db->fetchStarted(this);
    int keyRow = 0;
    const QString keyText = valueText(key);
    while (keyRow < m_tail.store.rowCount() && valueText(m_tail.store.value(keyRow, keyColumn)) != keyText)
        ++keyRow;
    if (keyRow == m_tail.store.rowCount())
        keyRow = 0;
    if (m_fetch)   // places for the rows before, as many as the row's place leaves
        m_tail.at = std::max(at - keyRow, m_store.rowCount());
    m_cur = m_tail.at + keyRow;   // the list stands on the row shown in the place asked for
    m_eof = false;
    if (!m_fetch)
        joinTail();   // the first part was short: read whole already
    emit reset();
    emit currentChanged(m_cur);
    scheduleFetch();
}

QVariant Dataset::value(int row, int column) const
{
    if (m_tail.at >= 0 && row >= m_tail.at)
        return m_tail.store.value(row - m_tail.at, column);
    return row < m_store.rowCount() ? m_store.value(row, column) : QVariant();
}

void Dataset::lastRowRead() const
{
    if (m_locate.row >= 0 && rows() > 0)   // fewer rows than the position
        const_cast<Dataset *>(this)->MoveTo(rows() - 1);
    m_locate = {};   // a row looked for by its value was not there
    const AfterLast waiting = std::exchange(m_afterLast, {});
    if (waiting.done && waiting.context)
        waiting.done(rows());
}

int Dataset::findRow(int column, const QString &text, int from, int to) const
{
    for (int r = from, end = to < 0 ? rows() : std::min(to, rows()); r < end; ++r) {
        if (m_tail.at >= 0 && r >= m_store.rowCount() && r < m_tail.at)
            r = m_tail.at;   // the places of rows not read yet hold nothing
        if (r < end && valueText(value(r, column)) == text)
            return r;
    }
    return -1;
}

void Dataset::calculate(int first, int last) const
{
    if (!OnCalcFields)
        return;
    auto *self = const_cast<Dataset *>(this);
    const QSignalBlocker quiet(self);   // the rows are not shown yet
    const int current = m_cur;
    const bool active = m_active;
    self->m_active = true;
    for (int r = first; r <= last; ++r) {
        self->m_cur = r;
        self->OnCalcFields(*self);
    }
    self->m_cur = current;
    self->m_active = active;
}

void Dataset::scheduleFetch() const
{
    if (m_fetch || m_tail.fetch)
        m_reader->start();
}

void Dataset::StopReading()
{
    dropWaiting();
    dropFetch();
    if (m_tail.at >= 0 && !m_tail.joined)
        joinTail();
    squeezeRows();
}

void Dataset::FetchAll() const
{
    while (fetchRows(cBatchRows))
        ;
}

void Dataset::AfterLastRow(QObject *context, std::function<void(int count)> done)
{
    if (!m_fetch) {
        if (done)
            done(rows());
        return;
    }
    m_afterLast = {context, std::move(done)};
}

int Dataset::RecordCount() const
{
    if (!m_active)
        return 0;
    FetchAll();
    return rows();
}

void Dataset::setCurrent(int row)
{
    if (row == m_cur)   // no move (a grid taking the focus): a waiting locate stays
        return;
    m_locate = {};   // a move of its own replaces a locate still waiting
    BeforeScroll();
    m_cur = row;
    emit currentChanged(row);
}

QVariant Dataset::cellValue(int column) const
{
    return m_cur < 0 ? QVariant() : value(m_cur, column);
}

void Dataset::setCellValue(int column, const QVariant &value)
{
    if (m_tail.at >= 0 && m_cur >= m_tail.at)
        m_tail.store.setValue(m_cur - m_tail.at, column, value);
    else
        m_store.setValue(m_cur, column, value);
}

void Dataset::First()
{
    checkActive();
    setCurrent(rows() == 0 ? -1 : 0);
    m_eof = rows() == 0;
}

void Dataset::Next()
{
    checkActive();
    if (!isRead(m_cur + 1))
        fetchRows(cBatchRows);
    if (m_cur + 1 < rows())
        setCurrent(m_cur + 1);
    else
        m_eof = true;
}

void Dataset::Last()
{
    checkActive();
    FetchAll();
    setCurrent(rows() - 1);
    m_eof = true;
}

void Dataset::MoveTo(int row)
{
    checkActive();
    // Reading up to a row kept for later may move it: the places can prove too many.
    const int outer = std::exchange(m_moving, row);
    while (!isRead(m_moving) && fetchRows(cBatchRows))
        ;
    row = std::exchange(m_moving, outer);
    if (row < 0 || row >= rows())
        return;
    m_eof = false;
    setCurrent(row);
}

bool Dataset::Locate(const QString &fieldName, const QVariant &value)
{
    FieldByName(fieldName);   // raises on an unknown name
    const int col = columnIndex(fieldName);
    const QString wanted = valueText(value);
    const int found = findRow(col, wanted, 0);
    if (found >= 0) {
        MoveTo(found);
        return true;
    }
    // Each batch read is searched as it comes: rows read before a part read first too.
    m_locate = {col, wanted, -1};
    while (m_locate.column >= 0 && fetchRows(cBatchRows))
        ;
    const bool moved = m_locate.column < 0 && m_cur >= 0 && valueText(this->value(m_cur, col)) == wanted;
    m_locate = {};
    return moved;
}

void Dataset::LocateWhenRead(const QString &fieldName, const QVariant &value)
{
    FieldByName(fieldName);   // raises on an unknown name
    const int col = columnIndex(fieldName);
    const QString wanted = valueText(value);
    const int found = findRow(col, wanted, 0);
    if (found >= 0)
        MoveTo(found);
    else if (m_fetch)
        m_locate = {col, wanted, -1};
}

void Dataset::MoveToWhenRead(int row)
{
    checkActive();
    if (row < rows() || !m_fetch)
        MoveTo(std::min(row, rows() - 1));
    else
        m_locate = {-1, {}, row};
}

int Dataset::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field Dataset::FieldByName(const QString &name) const
{
    checkActive();
    const int col = columnIndex(name);
    if (col < 0)
        throw DbError(QString("%1: Feld '%2' nicht gefunden").arg(objectName(), name));
    return Field(this, col);
}

const FieldDef *Dataset::fieldDef(const QString &name) const
{
    for (const FieldDef &def : m_defs)
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

DbError recordNotFound()
{
    return DbError(QStringLiteral("Der Datensatz wurde nicht gefunden, er steht nicht (mehr) in der Datenbank.\n"
                                  "Das Speichern wurde nicht ausgeführt, es wurde nichts gespeichert."));
}

// ---- Query ----

QString Query::statementText() const { return statementOf(SQL); }

void Query::Open()
{
    if (m_active)
        return;
    const bool inTransaction = transaction()->InTransaction();
    startResult(execute(m_db, statementText(), m_params, false), inTransaction);
}

void Query::OpenAt(const QStringList &before, const QStringList &from, int at, const QString &keyField,
                   const QVariant &key)
{
    if (m_active)
        return;
    const bool inTransaction = transaction()->InTransaction();
    startResult(execute(m_db, statementOf(before), m_params, false), inTransaction);
    const int column = columnIndex(keyField);
    if (column < 0 || column >= m_dataColumns)
        throw DbError(QString("%1: Feld '%2' nicht gefunden").arg(objectName(), keyField));
    startTail(execute(m_db, statementOf(from), m_params, false), at, column, key);
}

int Query::ExecSQL()
{
    const QString text = statementText();
    const auto query = execute(m_db, text, m_params, true);
    // The driver counts rows only for statements that change rows, and warns on any other.
    static const QRegularExpression changesRows(R"(^(insert|update|delete|merge|execute)\b)",
                                                QRegularExpression::CaseInsensitiveOption);
    return changesRows.match(text).hasMatch() ? query->numRowsAffected() : 0;
}

void Query::Prepare()
{
    QVector<Param> params;
    static const QRegularExpression name(R"((?<![:\w]):([A-Za-z_]\w*))");
    auto it = name.globalMatch(statementText());
    while (it.hasNext()) {
        const QString n = it.next().captured(1);
        if (std::none_of(params.begin(), params.end(), [&](const Param &p) { return p.name == n; }))
            params.append(Param{n, {}});
    }
    m_params = params;
}

Param &Query::ParamByName(const QString &name)
{
    for (Param &p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw DbError(QString("Parameter '%1' nicht gefunden").arg(name));
}

// ---- Table ----

Table::Table(Database *database, const QString &tableName, const QString &keyField, QObject *parent)
    : Dataset(database, parent), TableName(tableName), m_key(keyField)
{
}

void Table::Open()
{
    if (m_active)
        return;
    const bool inTransaction = transaction()->InTransaction();
    m_state = DatasetState::Browse;
    m_modified = false;
    startResult(execute(m_db, QString("select * from %1 order by %2").arg(TableName, m_key), {}, false),
                inTransaction);
    FetchAll();   // a table is edited row by row: all of it is at hand
}

void Table::Append()
{
    checkActive();
    if (m_state != DatasetState::Browse)
        Post();
    m_store.appendEmptyRow();
    m_modified = false;
    emit reset();
    MoveTo(m_store.rowCount() - 1);
    m_state = DatasetState::Insert;
}

void Table::BeforeScroll()
{
    if (m_active && m_state != DatasetState::Browse)
        Post();
}

void Table::Edit()
{
    checkActive();
    if (m_state != DatasetState::Browse || m_cur < 0)
        return;
    m_saved = m_store.row(m_cur);
    m_state = DatasetState::Edit;
}

void Table::Post()
{
    checkActive();
    if (m_state == DatasetState::Browse)
        return;
    emit beforePost();
    const QVector<QVariant> row = m_store.row(m_cur);
    QVector<Param> params;
    QStringList names, marks, sets;
    for (int i = 0; i < m_dataColumns; ++i) {
        const QString p = QString("p%1").arg(i);
        params.append(Param{p, row[i]});
        names << m_columns[i];
        marks << ':' + p;
        if (m_columns[i].compare(m_key, Qt::CaseInsensitive) != 0)
            sets << m_columns[i] + " = :" + p;
    }
    if (m_state == DatasetState::Insert) {
        execute(m_db, QString("insert into %1 (%2) values (%3)").arg(TableName, names.join(", "), marks.join(", ")),
                params, true);
    } else {
        params.append(Param{"oldkey", m_saved.value(columnIndex(m_key))});
        const QString update = QString("update %1 set %2 where %3 = :oldkey").arg(TableName, sets.join(", "), m_key);
        // A row deleted since it was read leaves the edit nothing to land on.
        if (execute(m_db, update, params, true)->numRowsAffected() == 0)
            throw recordNotFound();
    }
    m_state = DatasetState::Browse;
    m_modified = false;
    emit rowChanged(m_cur);
    if (AfterPost)
        AfterPost(*this);
}

void Table::Cancel()
{
    checkActive();
    if (m_state == DatasetState::Insert) {
        m_store.removeRow(m_cur);
        m_state = DatasetState::Browse;
        m_cur = -1;
        emit reset();
        MoveTo(m_store.rowCount() - 1);
    } else if (m_state == DatasetState::Edit) {
        m_store.setRow(m_cur, m_saved);
        m_state = DatasetState::Browse;
        emit rowChanged(m_cur);
    }
    m_modified = false;
}

void Table::Delete()
{
    checkActive();
    if (m_cur < 0)
        throw DbError(QString("%1: Die Datenmenge ist leer.").arg(objectName()));
    if (m_state != DatasetState::Insert) {
        const QVariant key = (m_state == DatasetState::Edit ? m_saved : m_store.row(m_cur)).value(columnIndex(m_key));
        execute(m_db, QString("delete from %1 where %2 = :k").arg(TableName, m_key), {Param{"k", key}}, true);
    }
    const int row = m_cur;
    m_store.removeRow(row);
    m_state = DatasetState::Browse;
    m_modified = false;
    m_cur = -1;
    emit reset();
    if (m_store.rowCount() > 0)
        MoveTo(std::min(row, m_store.rowCount() - 1));
    m_eof = m_store.rowCount() == 0;
}

} // namespace db
