#include "Dataset.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>

namespace db {

namespace {

QString sqlErrorText(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return text.isEmpty() ? error.text() : text;
}

QString statementOf(const QStringList &lines)
{
    QString text = lines.join('\n').trimmed();
    if (text.endsWith(';'))   // the engine takes one statement without its terminator
        text.chop(1);
    return text;
}

// Runs a statement on a fresh query. A write starts the connection's transaction;
// a read runs in it while writes are pending, else in a short one of its own, so
// that no snapshot outlives the read.
QSqlQuery execute(Database *database, const QString &text, const QVector<Param> &params, bool write)
{
    if (write)
        database->DefaultTransaction()->StartTransaction();
    QSqlQuery q(database->connection());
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
        throw DbError(sqlErrorText(q.lastError()));
    return q;
}

// The engine pads fixed-width text (literals, system tables) with blanks up to
// its byte width; the program sees such values without the padding.
bool isFixedText(const QSqlField &field)
{
    constexpr int SQL_TEXT = 452;
    return (field.typeID() & ~1) == SQL_TEXT;
}

// The result's column names and all its rows.
std::pair<QStringList, QVector<QVector<QVariant>>> readAll(QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    QStringList columns;
    QVector<bool> fixed;
    for (int i = 0; i < rec.count(); ++i) {
        columns << rec.fieldName(i);
        fixed << isFixedText(rec.field(i));
    }
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i) {
            row[i] = q.value(i);
            if (fixed[i] && !row[i].isNull()) {
                QString text = row[i].toString();
                while (text.endsWith(' '))
                    text.chop(1);
                row[i] = text;
            }
        }
        rows.append(std::move(row));
    }
    // The engine may refuse a value only while the rows are fetched.
    if (q.lastError().isValid())
        throw DbError(sqlErrorText(q.lastError()));
    return {columns, rows};
}

QVariant textToValue(const QString &text, FieldType type, const QString &fieldName)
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
    default:
        v = text.trimmed().toInt(&ok);
    }
    if (!ok)
        throw DbError(QString("'%1' ist kein gültiger Wert für das Feld '%2'").arg(text, fieldName));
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
    return m_ds->cell(m_col);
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
    m_ds->cell(m_col) = value;
    emit const_cast<Dataset *>(m_ds)->rowChanged(m_ds->m_cur);
}

void Field::SetAsString(const QString &text) const
{
    const FieldDef *def = m_ds->fieldDef(FieldName());
    FieldType type = def ? def->type : typeOf(m_ds->value(m_ds->m_cur, m_col).metaType());
    SetValue(textToValue(text, type, FieldName()));
}

// ---- Dataset ----

Dataset::Dataset(Database *database, QObject *parent) : QObject(parent), m_db(database) {}

void Dataset::checkActive() const
{
    if (!m_active)
        throw DbError(QString("%1: Operation auf einer geschlossenen Datenmenge nicht möglich")
                          .arg(objectName()));
}

void Dataset::Close()
{
    if (!m_active)
        return;
    m_active = false;
    m_columns.clear();
    m_rows.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    emit reset();
}

void Dataset::setResult(QStringList columns, QVector<QVector<QVariant>> rows)
{
    for (const FieldDef &def : m_defs) {
        if (def.calculated)
            columns << def.name;
        else if (!columns.contains(def.name, Qt::CaseInsensitive))
            throw DbError(QString("%1: Feld '%2' nicht gefunden").arg(objectName(), def.name));
    }
    m_columns = columns;
    m_rows = std::move(rows);
    m_active = true;
    for (auto &row : m_rows)
        row.resize(m_columns.size());
    if (OnCalcFields) {
        const QSignalBlocker quiet(this);   // the rows are not shown yet
        for (int r = 0; r < m_rows.size(); ++r) {
            m_cur = r;
            OnCalcFields(*this);
        }
    }
    m_cur = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    emit reset();
    emit currentChanged(m_cur);
}

void Dataset::setCurrent(int row)
{
    if (row == m_cur)
        return;
    m_cur = row;
    emit currentChanged(row);
}

QVariant &Dataset::cell(int column) const
{
    static QVariant none;
    if (m_cur < 0 || m_cur >= m_rows.size()) {
        none = QVariant();
        return none;
    }
    return m_rows[m_cur][column];
}

void Dataset::First()
{
    checkActive();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void Dataset::Next()
{
    checkActive();
    m_bof = false;
    if (m_cur + 1 < m_rows.size())
        setCurrent(m_cur + 1);
    else
        m_eof = true;
}

void Dataset::Prior()
{
    checkActive();
    m_eof = false;
    if (m_cur > 0)
        setCurrent(m_cur - 1);
    else
        m_bof = true;
}

void Dataset::Last()
{
    checkActive();
    setCurrent(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

void Dataset::MoveTo(int row)
{
    checkActive();
    if (row < 0 || row >= m_rows.size())
        return;
    m_bof = m_eof = false;
    setCurrent(row);
}

bool Dataset::Locate(const QString &fieldName, const QVariant &value)
{
    FieldByName(fieldName);   // raises on an unknown name
    const int col = columnIndex(fieldName);
    const QString wanted = valueText(value);
    for (int r = 0; r < m_rows.size(); ++r) {
        if (valueText(m_rows[r].value(col)) == wanted) {
            MoveTo(r);
            return true;
        }
    }
    return false;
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

// ---- Query ----

QString Query::statementText() const { return statementOf(SQL); }

void Query::Open()
{
    if (m_active)
        return;
    QSqlQuery q = execute(m_db, statementText(), m_params, false);
    auto [columns, rows] = readAll(q);
    setResult(columns, std::move(rows));
}

void Query::ExecSQL()
{
    execute(m_db, statementText(), m_params, true);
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
    QSqlQuery q = execute(m_db, QString("select * from %1 order by %2").arg(TableName, m_key), {}, false);
    auto [columns, rows] = readAll(q);
    m_state = DatasetState::Browse;
    m_modified = false;
    setResult(columns, std::move(rows));
}

void Table::Append()
{
    checkActive();
    if (m_state != DatasetState::Browse)
        Post();
    m_rows.append(QVector<QVariant>(m_columns.size()));
    m_state = DatasetState::Insert;
    m_modified = false;
    emit reset();
    MoveTo(int(m_rows.size()) - 1);
}

void Table::Edit()
{
    checkActive();
    if (m_state != DatasetState::Browse || m_cur < 0)
        return;
    m_saved = m_rows[m_cur];
    m_state = DatasetState::Edit;
}

void Table::Post()
{
    checkActive();
    if (m_state == DatasetState::Browse)
        return;
    emit beforePost();
    const QVector<QVariant> &row = m_rows[m_cur];
    QVector<Param> params;
    QStringList names, marks, sets;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (fieldDef(m_columns[i]) && fieldDef(m_columns[i])->calculated)
            continue;
        const QString p = QString("p%1").arg(i);
        params.append(Param{p, row[i]});
        names << m_columns[i];
        marks << ':' + p;
        if (m_columns[i].compare(m_key, Qt::CaseInsensitive) != 0)
            sets << m_columns[i] + " = :" + p;
    }
    if (m_state == DatasetState::Insert) {
        execute(m_db, QString("insert into %1 (%2) values (%3)").arg(TableName, names.join(", "), marks.join(", ")), params, true);
    } else {
        params.append(Param{"oldkey", m_saved.value(columnIndex(m_key))});
        execute(m_db, QString("update %1 set %2 where %3 = :oldkey").arg(TableName, sets.join(", "), m_key), params, true);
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
        m_rows.removeAt(m_cur);
        m_state = DatasetState::Browse;
        emit reset();
        MoveTo(int(m_rows.size()) - 1);
    } else if (m_state == DatasetState::Edit) {
        m_rows[m_cur] = m_saved;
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
        const QVariant key = (m_state == DatasetState::Edit ? m_saved : m_rows[m_cur]).value(columnIndex(m_key));
        execute(m_db, QString("delete from %1 where %2 = :k").arg(TableName, m_key), {Param{"k", key}}, true);
    }
    const int row = m_cur;
    m_rows.removeAt(row);
    m_state = DatasetState::Browse;
    m_modified = false;
    m_cur = -1;
    emit reset();
    if (!m_rows.isEmpty())
        MoveTo(std::min(row, int(m_rows.size()) - 1));
    m_eof = m_rows.isEmpty();
}

} // namespace db
