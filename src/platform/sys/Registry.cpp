/*
 * Emulates registry keys over one INI file per hive, read and written through QSettings. Key paths
 * are normalised to lower case with "/" and resolved against the open key, so OpenKey or
 * OpenKeyReadOnly must come before any value call. Each call opens the file afresh, so nothing is
 * cached between calls. On HKEY_CURRENT_USER, the two shell-folder keys and their "personal" value
 * are answered from the documents folder rather than the file. AppStorage wraps this for boolean
 * values under one root key.
 */
#include "Registry.h"

#include "Folders.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace sys {

namespace {

// Marks a key that was created without values (value names are kept in lower case).
const QString kKeyMarker = QStringLiteral("@KEY");

// Stored in normalised form so they compare directly with m_key and resolved paths.
const QString kShellFolders =
    QStringLiteral("software/microsoft/windows/currentversion/explorer/shell folders");
const QString kUserShellFolders =
    QStringLiteral("software/microsoft/windows/currentversion/explorer/user shell folders");
const QString kPersonal = QStringLiteral("personal");

// Empty segments are dropped, so leading, trailing or doubled separators vanish:
// "\SOFTWARE\\QZMOX\" becomes "software/qzmox".
QString normalised(const QString &key)
{
    QString k = key.toLower();
    k.replace('\\', '/');
    return k.split('/', Qt::SkipEmptyParts).join('/');
}

QString join(const QString &path, const QString &name)
{
    return path.isEmpty() ? name : path + '/' + name;
}

// True when path is key or one of its ancestors; the "/" keeps "software/micro" from matching
// "software/microsoft".
bool isOnPath(const QString &path, const QString &key)
{
    return key == path || key.startsWith(path + '/');
}

// The documents folder as the user's shell folders hold it unexpanded:
// "%USERPROFILE%\" and the folder's path below the home folder.
QString unexpandedPersonalFolder()
{
    const QString docs = personalFolder();
    // With docs at home + "/Documents", rel is "Documents" and the result is
    // "%USERPROFILE%\Documents".
    const QString rel = QDir(QDir::homePath()).relativeFilePath(docs);
    if (rel == QLatin1String("."))
        return QStringLiteral("%USERPROFILE%");
    // A folder outside the home folder cannot be written relative to it, so its full path is
    // returned.
    if (rel.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(rel))
        return docs;
    return QStringLiteral("%USERPROFILE%\\") + QString(rel).replace('/', '\\');
}

} // namespace

Registry::Registry(Hive hive) : m_hive(hive) {}

QString Registry::storeFolder()
{
    QString dir = qEnvironmentVariable("QZMOX_SETTINGS_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Created on each call so that a later QSettings write finds the folder.
    QDir().mkpath(dir);
    return dir;
}

QString Registry::filePath() const
{
    const QString hive = m_hive == Hive::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                                      : QStringLiteral("HKEY_CURRENT_USER");
    return storeFolder() + '/' + hive + QStringLiteral(".ini");
}

QString Registry::resolve(const QString &key) const
{
    // With no key open, every key is taken from the root.
    const bool fromRoot = key.startsWith('\\') || key.startsWith('/') || !m_open;
    return fromRoot ? normalised(key) : join(m_key, normalised(key));
}

bool Registry::existsAt(const QString &path) const
{
    if (path.isEmpty())
        return true;
    // Every ancestor of the two shell-folder keys counts as present, even when the file holds
    // nothing for them.
    if (m_hive == Hive::CurrentUser && (isOnPath(path, kShellFolders) || isOnPath(path, kUserShellFolders)))
        return true;
    QSettings store(filePath(), QSettings::IniFormat);
    store.beginGroup(path);
    // The key marker counts as a child key, so a key created empty still exists.
    return !store.childKeys().isEmpty() || !store.childGroups().isEmpty();
}

bool Registry::OpenKey(const QString &key, bool canCreate)
{
    const QString path = resolve(key);
    if (!existsAt(path)) {
        if (!canCreate)
            return false;
        QSettings store(filePath(), QSettings::IniFormat);
        // The marker gives the otherwise empty group an entry, so the INI file keeps it.
        store.setValue(join(path, kKeyMarker), QString());
        store.sync();
        // On a failed write m_key and m_open stay unchanged.
        if (store.status() != QSettings::NoError)
            return false;
    }
    m_key = path;
    m_open = true;
    // Cleared because OpenKey may follow an earlier OpenKeyReadOnly on the same object.
    m_readOnly = false;
    return true;
}

bool Registry::OpenKeyReadOnly(const QString &key)
{
    if (!OpenKey(key, false))
        return false;
    // Set only after a successful open; on failure the earlier key and mode stay.
    m_readOnly = true;
    return true;
}

bool Registry::KeyExists(const QString &key) const
{
    return existsAt(resolve(key));
}

bool Registry::ValueExists(const QString &name) const
{
    if (!m_open)
        return false;
    if (m_hive == Hive::CurrentUser && name.toLower() == kPersonal
        && (m_key == kShellFolders || m_key == kUserShellFolders))
        return true;
    // Names are lower-cased, so lookups ignore case.
    return QSettings(filePath(), QSettings::IniFormat).contains(join(m_key, name.toLower()));
}

QString Registry::ReadString(const QString &name) const
{
    if (!m_open)
        return {};
    if (m_hive == Hive::CurrentUser && name.toLower() == kPersonal) {
        if (m_key == kShellFolders)
            return personalFolder();
        if (m_key == kUserShellFolders)
            return unexpandedPersonalFolder();
    }
    // A missing value gives an invalid QVariant, which converts to an empty string.
    return QSettings(filePath(), QSettings::IniFormat).value(join(m_key, name.toLower())).toString();
}

bool Registry::WriteString(const QString &name, const QString &value)
{
    if (!m_open || m_readOnly)
        return false;
    QSettings store(filePath(), QSettings::IniFormat);
    store.setValue(join(m_key, name.toLower()), value);
    store.sync();
    return store.status() == QSettings::NoError;
}

void Registry::CloseKey()
{
    m_key.clear();
    m_open = false;
    m_readOnly = false;
}

namespace AppStorage {

namespace {
// The leading "\" makes the key resolve from the root.
const QString kRoot = QStringLiteral("\\software\\qzmox");
}

bool ReadBoolean(const QString &name, bool defaultValue)
{
    Registry registry(Hive::LocalMachine);
    if (!registry.OpenKeyReadOnly(kRoot) || !registry.ValueExists(name))
        return defaultValue;
    // Upper-cased so "yes" or "n" also match; any other text, such as "1", yields defaultValue.
    const QString v = registry.ReadString(name).toUpper();
    if (v == QLatin1String("TRUE") || v == QLatin1String("YES") || v == QLatin1String("Y"))
        return true;
    if (v == QLatin1String("FALSE") || v == QLatin1String("NO") || v == QLatin1String("N"))
        return false;
    return defaultValue;
}

// A user who may not write keeps the defaults: failures are silent.
void WriteBoolean(const QString &name, bool value)
{
    Registry registry(Hive::LocalMachine);
    // OpenKey with canCreate makes the root key on first write.
    if (registry.OpenKey(kRoot, true))
        registry.WriteString(name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

} // namespace AppStorage

} // namespace sys
