// qzmox-createdb <path>: creates a database file with the delivered schema and
// reference data.
// qzmox-createdb --install: puts QZMOX.FDB into the program's data folder
// unless one is there already.
// -h or --help prints the usage; any other argument beginning with "-" is an option
// it does not know, never a file name: both create nothing.
#include "CreateDatabase.h"
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const char *const kUsage =
    "Usage: qzmox-createdb <file> | --install\n"
    "Creates <file>, a database with the delivered schema and reference data.\n"
    "  --install   puts QZMOX.FDB into the data folder unless one is there\n"
    "  -h, --help  shows this text and creates nothing\n";

// The database file in the data folder (created when missing); '' with a
// message in *error when there is no such folder.
QString installPath(QString *error)
{
    const QString documents = sys::commonDocumentsFolder();
    if (documents.isEmpty()) {
        *error = QStringLiteral("The common documents folder cannot be found.");
        return {};
    }
    const QString dataFolder = documents + QStringLiteral("/QZ-MOX/");
    if (!QDir().mkpath(dataFolder)) {
        *error = QStringLiteral("The folder %1 cannot be created.").arg(dataFolder);
        return {};
    }
    return dataFolder + QStringLiteral("QZMOX.FDB");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.contains("-h") || args.contains("--help")) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1 || args.first().isEmpty()
        || (args.first().startsWith('-') && args.first() != QLatin1String("--install"))) {
        err << kUsage;
        return 2;
    }

    QString error;
    QString path = args.first();
    if (path == QLatin1String("--install")) {
        path = installPath(&error);
        if (path.isEmpty()) {
            err << error << '\n';
            return 1;
        }
        if (QFileInfo::exists(path)) {
            out << "The database " << path << " is already there; left unchanged.\n";
            return 0;
        }
    }
    if (!dbcreate::createDatabase(path, &error)) {
        err << "Cannot create the database " << path << ":\n" << error << '\n';
        return 1;
    }
    out << "Created the database " << path << '\n';
    return 0;
}
