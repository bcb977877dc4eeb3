#include "Database.h"
#include "Action.h"
#include "Dataset.h"
#include "DbError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
// The engine says why in its message only; its error codes are the same for all of these.
OpenError::Reason openFailure(const QString &engineText)
{
    if (engineText.contains("\"lock\" operation") || engineText.contains("already opened"))
        return OpenError::InUse;
    for (const char *damaged : {"not a valid database", "less than expected", "unsupported on-disk structure",
                                "\"read\" operation"})
        if (engineText.contains(damaged))
            return OpenError::NotADatabase;
    return OpenError::Other;
}
} // namespace

Transaction::~Transaction()
{
    forget(this);
}

void Transaction::StartTransaction()
{
    noteStart(this);
    if (m_active)
        return;
    QSqlDatabase c = m_db->connection();
    if (!c.transaction())
        throw EngineError(errorText(c.lastError()));
    m_active = true;
}

void Transaction::Commit()
{
    if (!deferCommit(this))
        commitNow();
}

void Transaction::commitNow()
{
    if (!m_active)
        return;
    m_db->finishTransactionFetches();
    QSqlDatabase c = m_db->connection();
    m_active = false;
    if (!c.commit())
        m_db->dropLostTransaction(EngineError(errorText(c.lastError())));
}

void Transaction::CommitRetaining()
{
    // Rows of open datasets live in memory, so a commit keeps them as they are.
    Commit();
}

void Transaction::Rollback()
{
    if (!m_active)
        return;
    m_db->finishTransactionFetches();
    QSqlDatabase c = m_db->connection();
    m_active = false;
    if (!c.rollback())
        m_db->dropLostTransaction(EngineError(errorText(c.lastError())));
}

Database::Database(const QString &connectionName, QObject *parent)
    : QObject(parent), m_connectionName(connectionName)
{
}

Database::~Database()
{
    try {
        Close();
    } catch (const DbError &) {
        // Nothing more can be done at exit; the engine keeps what was committed.
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString Database::param(const QString &name) const
{
    for (const QString &line : Params) {
        const int eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Database::Open()
{
    if (Connected())
        return;
    QSqlDatabase c = QSqlDatabase::contains(m_connectionName)
        ? QSqlDatabase::database(m_connectionName, false)
        : QSqlDatabase::addDatabase("QIBASE", m_connectionName);
    if (!c.isValid())
        throw OpenError(OpenError::Other, "Der Datenbanktreiber QIBASE ist nicht verfügbar.");
    c.setDatabaseName(DatabaseName);
    c.setUserName(param("user_name"));
    c.setPassword(param("password"));
    if (!c.open()) {
        const QString text = errorText(c.lastError());
        throw OpenError(openFailure(text), text);
    }
    QSqlQuery attachment(c);
    m_attachment = attachment.exec("select current_connection from rdb$database") && attachment.next()
        ? attachment.value(0).toLongLong()
        : 0;
}

// The driver lets go of a transaction whose commit or rollback failed, but the engine
// keeps it, with its writes and locks, as long as the attachment lives. So another
// attachment ends this one (the engine rolls its transaction back) and the connection
// is made afresh; results still being read are read to their end first.
void Database::dropLostTransaction(const EngineError &error)
{
    try {
        for (Dataset *dataset : QList<Dataset *>(m_fetching))
            dataset->FetchAll();
    } catch (const DbError &) {
        // What could not be read is given up with the attachment.
    }
    const QString endingName = m_connectionName + "-ending";
    {
        QSqlDatabase ending = QSqlDatabase::cloneDatabase(m_connectionName, endingName);
        if (m_attachment > 0 && ending.open())
            QSqlQuery(ending).exec(QString("delete from mon$attachments where mon$attachment_id = %1").arg(m_attachment));
    }
    QSqlDatabase::removeDatabase(endingName);
    QSqlDatabase::database(m_connectionName, false).close();
    try {
        Open();
    } catch (const DbError &) {
        // The next statement reports the lost connection.
    }
    throw error;
}

void Database::Close()
{
    // Results still being read are given up: the connection goes.
    while (!m_fetching.isEmpty())
        m_fetching.first()->Close();
    if (!Connected())
        return;
    // Nothing the program wrote may be lost: pending work is committed first.
    m_transaction.commitNow();
    forget(&m_transaction);
    QSqlDatabase::database(m_connectionName, false).close();
}

void Database::fetchStarted(Dataset *dataset)
{
    if (!m_fetching.contains(dataset))
        m_fetching.append(dataset);
}

void Database::fetchEnded(Dataset *dataset)
{
    m_fetching.removeAll(dataset);
}

void Database::finishTransactionFetches()
{
    for (Dataset *dataset : QList<Dataset *>(m_fetching))
        if (dataset->fetchingInTransaction())
            dataset->FetchAll();
}

bool Database::Connected() const
{
    return QSqlDatabase::contains(m_connectionName)
        && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::connection() const
{
    if (!Connected())
        throw DbError("Die Datenbank ist nicht geöffnet.");
    return QSqlDatabase::database(m_connectionName, false);
}

} // namespace db
