#pragma once
// The settings store in place of the registry: one INI file per hive in the user's
// configuration folder (or $QZMOX_SETTINGS_DIR). Key paths are case-insensitive and
// use "\" as separator, as the program writes them ("SOFTWARE\QZMOX").
// HKEY_CURRENT_USER's shell-folder values ("...\Shell Folders\Personal",
// "...\User Shell Folders\Personal") are answered from the documents folder.
// A key exists once created or while a value lies under it or below it.
#include <QString>

namespace sys {

enum class Hive { LocalMachine, CurrentUser };

class Registry {
public:
    explicit Registry(Hive hive = Hive::LocalMachine);
    // Opens a key; with canCreate it is made when missing. False when it cannot be opened,
    // and the open key stays as it was. A key that starts with "\" is taken from the
    // root, any other below the key that is open (from the root when none is).
    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key);   // WriteString then fails
    bool KeyExists(const QString &key) const;
    bool ValueExists(const QString &name) const;
    QString ReadString(const QString &name) const;   // '' when missing
    bool WriteString(const QString &name, const QString &value);
    void CloseKey();
    QString currentKey() const { return m_key; }   // '' for the root or none

    // Folder holding the INI files.
    static QString storeFolder();

private:
    QString resolve(const QString &key) const;
    QString filePath() const;
    bool existsAt(const QString &path) const;

    Hive m_hive;
    QString m_key;   // normalised: lower case, "/" separated; empty = the root
    bool m_open = false;
    bool m_readOnly = false;
};

// The application storage root "software\qzmox" with boolean values written as
// "TRUE"/"FALSE" and read from any of "TRUE, YES, Y" / "FALSE, NO, N".
namespace AppStorage {
bool ReadBoolean(const QString &name, bool defaultValue);
void WriteBoolean(const QString &name, bool value);
}

} // namespace sys
