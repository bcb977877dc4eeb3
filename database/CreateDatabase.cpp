/*
 * Creates a Firebird database through the engine's C API and fills it from two SQL scripts kept as
 * Qt resources. createDatabase loads and splits both scripts before touching the engine. An
 * Attachment then creates the file, reattaches with UTF8 as the connection charset, runs the
 * schema and then the reference data, each in its own transaction, and detaches. Any failure after
 * creation drops the file. Attachment holds the status vector, both handles and the text of the
 * last failed call; its destructor rolls back and detaches whatever is still open.
 */
#include "CreateDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <ibase.h>

namespace dbcreate {

namespace {

const char kUser[] = "SYSDBA";
const char kPassword[] = "gravelbox";
// The SQL dialect passed with every statement executed.
const unsigned short kDialect = 3;

// The statements of a script: each ends with a ";" at the end of a line;
// lines starting with "--" are comments.
QList<QByteArray> splitStatements(const QString &script)
{
    QList<QByteArray> statements;
    QString current;
    for (const QString &line : script.split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        // Inner newlines of a statement spanning several lines are kept.
        current += trimmed + '\n';
        if (trimmed.endsWith(';')) {
            // Removes the ";" and the newline just added: "DROP X;" becomes "DROP X".
            current.chop(2);
            statements << current.toUtf8();
            current.clear();
        }
    }
    // A last statement without ";" is still taken.
    if (!current.isEmpty())
        statements << current.trimmed().toUtf8();
    return statements;
}

QList<QByteArray> scriptStatements(const QString &name)
{
    // A missing resource gives an empty list, which createDatabase reports as missing scripts.
    QFile file(QStringLiteral(":/database/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return splitStatements(QString::fromUtf8(file.readAll()));
}

// One attachment with its transaction; the engine's messages of the last
// failed call are kept in error.
class Attachment
{
public:
    ~Attachment()
    {
        if (tr_)
            isc_rollback_transaction(status_, &tr_);
        if (db_)
            isc_detach_database(status_, &db_);
    }

    bool create(const QString &path)
    {
        QByteArray file = QFile::encodeName(path);
        // Single quotes are doubled to fit inside the SQL string literal, for example O'Neil
        // becomes O''Neil.
        file.replace('\'', "''");
        const QByteArray sql = "CREATE DATABASE '" + file + "' USER '" + kUser + "' PASSWORD '"
                               + kPassword + "' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8";
        // Run with empty handles, the statement creates the file and leaves db_ attached to it;
        // reattach detaches that attachment.
        return check(isc_dsql_execute_immediate(status_, &db_, &tr_, 0, sql.constData(), kDialect,
                                                nullptr));
    }

    // The creating attachment speaks charset NONE; the scripts are sent on a
    // new one that speaks UTF8, so texts are stored as the program reads them.
    bool reattach(const QString &path)
    {
        if (!detach())
            return false;
        // A parameter block is a version byte followed by tag, length, value triples.
        QByteArray dpb(1, char(isc_dpb_version1));
        addParameter(dpb, isc_dpb_user_name, kUser);
        addParameter(dpb, isc_dpb_password, kPassword);
        addParameter(dpb, isc_dpb_lc_ctype, "UTF8");
        const QByteArray file = QFile::encodeName(path);
        return check(isc_attach_database(status_, 0, file.constData(), &db_, short(dpb.size()),
                                         dpb.constData()));
    }

    // Runs the statements in one transaction and commits them.
    bool run(const QList<QByteArray> &statements)
    {
        // A failure leaves tr_ open; drop or the destructor rolls it back.
        if (!check(isc_start_transaction(status_, &tr_, 1, &db_, 0, nullptr)))
            return false;
        for (const QByteArray &sql : statements) {
            if (!check(isc_dsql_execute_immediate(status_, &db_, &tr_, 0, sql.constData(),
                                                  kDialect, nullptr))) {
                // The first line of the failing statement is put before the engine's message, so
                // the user sees which statement broke.
                const QByteArray firstLine = sql.split('\n').first();
                error = QString::fromUtf8(firstLine) + QStringLiteral(":\n") + error;
                return false;
            }
        }
        return check(isc_commit_transaction(status_, &tr_));
    }

    bool detach() { return check(isc_detach_database(status_, &db_)); }

    // Removes the half-built file.
    void drop()
    {
        if (tr_)
            isc_rollback_transaction(status_, &tr_);
        if (db_)
            isc_drop_database(status_, &db_);
    }

    QString error;

private:
    static void addParameter(QByteArray &dpb, char tag, const QByteArray &value)
    {
        dpb += tag;
        // The length takes one byte, so each value must be shorter than 256 bytes.
        dpb += char(value.size());
        dpb += value;
    }

    bool check(ISC_STATUS result)
    {
        // On success, error keeps its earlier text.
        if (result == 0)
            return true;
        QStringList lines;
        char buffer[1024];
        const ISC_STATUS *vector = status_;
        // fb_interpret moves vector on to the next message each time, so every message of the
        // status vector becomes one line.
        while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
            lines << QString::fromUtf8(buffer);
        error = lines.join('\n');
        return false;
    }

    ISC_STATUS_ARRAY status_ = {};
    isc_db_handle db_ = 0;
    isc_tr_handle tr_ = 0;
};

} // namespace

bool createDatabase(const QString &path, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // Checked before any engine call, so an existing file is never touched.
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("The file %1 already exists.").arg(path));
    const QList<QByteArray> schema = scriptStatements(QStringLiteral("schema.sql"));
    const QList<QByteArray> reference = scriptStatements(QStringLiteral("reference.sql"));
    // Loaded before the file is created, so missing scripts leave no file.
    if (schema.isEmpty() || reference.isEmpty())
        return fail(QStringLiteral("The database scripts are missing from the program."));

    Attachment db;
    // A failed create has nothing attached, so there is nothing to drop.
    if (!db.create(path))
        return fail(db.error);
    if (!db.reattach(path) || !db.run(schema) || !db.run(reference)) {
        const QString message = db.error;
        db.drop();
        return fail(message);
    }
    // A failed final detach is reported, but the file stays.
    return db.detach() || fail(db.error);
}

} // namespace dbcreate
