/*
 * Resolves the program's folders through the application directory and Qt's standard paths.
 * findCaseInsensitive walks a relative path one component at a time and matches each against a
 * directory listing regardless of case.
 */
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace sys {

QString programFolder()
{
    return QCoreApplication::applicationDirPath() + '/';
}

QString commonDocumentsFolder()
{
    // A set environment variable wins over the platform's public-share location.
    const QString fromEnv = qEnvironmentVariable("QZMOX_COMMON_DOCUMENTS");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation);
}

QString personalFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString writableAppFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // With no app data location it falls back to a folder under the temporary directory, and
    // mkpath creates the folder either way.
    if (dir.isEmpty())
        dir = QDir::tempPath() + "/qzmox";
    QDir().mkpath(dir);
    return dir + '/';
}

QString findCaseInsensitive(const QString &dir, const QString &name)
{
    const QString exact = QDir(dir).filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    QString current = QDir::cleanPath(dir);
    // Backslashes count as separators. Example: dir /d with name Sub\a.TXT matches entries sub and
    // A.txt and gives /d/sub/A.txt; the first match in listing order is taken.
    const QStringList parts = QString(name).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        auto hit = std::find_if(entries.begin(), entries.end(), [&](const QString &e) {
            return e.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (hit == entries.end())
            return exact;
        current += '/' + *hit;
    }
    return current;
}

} // namespace sys
