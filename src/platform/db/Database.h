#pragma once
// Connection to one database file, opened embedded, and its single transaction.
#include "DbError.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

namespace db {

class Database;
class Dataset;

// A database file that cannot be opened, with the reason as far as the engine tells it.
class OpenError : public DbError {
public:
    enum Reason {
        InUse,          // another program holds the file
        NotADatabase,   // empty, damaged, or not in the engine's format
        Other
    };
    OpenError(Reason reason, const QString &message) : DbError(message), reason(reason) {}
    const Reason reason;
};

// The transaction of every dataset of a connection. It starts with the first
// statement after a commit; a dataset's rows are read into memory at Open, so
// committing never disturbs what the grids show. Inside an action (Action.h) a
// commit waits for the action's end.
class Transaction {
public:
    explicit Transaction(Database *database) : m_db(database) {}
    ~Transaction();
    bool InTransaction() const { return m_active; }
    void StartTransaction();
    void Commit();
    void CommitRetaining();   // commit; open datasets stay as they are
    void Rollback();          // at once, also inside an action

private:
    friend class Database;
    void commitNow();
    Database *m_db;
    bool m_active = false;
};

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString &connectionName, QObject *parent = nullptr);
    ~Database() override;

    QString DatabaseName;   // a plain file path: the engine runs in-process
    QStringList Params;     // "user_name=...", "password=..."
    bool LoginPrompt = false;

    void Open();            // connect; raises OpenError
    void Close();           // commits pending work, then disconnects
    bool Connected() const;

    Transaction *DefaultTransaction() { return &m_transaction; }
    // The live connection; raises DbError when not connected.
    QSqlDatabase connection() const;

    // Datasets whose rows are still being read.
    void fetchStarted(Dataset *dataset);
    void fetchEnded(Dataset *dataset);
    // Reads to the end every result that reads inside the transaction: it must not outlive it.
    void finishTransactionFetches();
    // After a failed commit or rollback: ends the transaction the driver lost, then
    // raises error.
    [[noreturn]] void dropLostTransaction(const EngineError &error);

private:
    QString param(const QString &name) const;
    QString m_connectionName;
    Transaction m_transaction{this};
    QList<Dataset *> m_fetching;
    qint64 m_attachment = 0;   // the engine's number of this connection
};

} // namespace db
