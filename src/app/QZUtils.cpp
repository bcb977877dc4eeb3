#include "QZUtils.h"

#include "Msg.h"
#include "Registry.h"
#include "Version.h"

#include <QStringList>

namespace {

// Reads the value named by the last component of path below HKEY_CURRENT_USER,
// opening the keys before it one by one; false (after the message) when one is missing.
bool readUserValue(const QString &path, QString &value)
{
    QStringList parts = path.split('\\');
    const QString name = parts.takeLast();
    sys::Registry reg(sys::Hive::CurrentUser);
    QString opened = "HKEY_CURRENT_USER";
    for (const QString &part : parts) {
        if (!reg.OpenKeyReadOnly(part)) {
            ui::ShowMessage("key '" + part + "' existiert nicht unter '" + opened + "'");
            return false;
        }
        opened += "\\" + part;
    }
    value = reg.ReadString(name);
    reg.CloseKey();
    return true;
}

} // namespace

void GetPersonalFolder(QString &firstPath, QString &secondPath, QString &result)
{
    if (firstPath.isEmpty())
        firstPath = "software\\microsoft\\windows\\currentversion\\explorer\\shell folders\\Personal";
    if (secondPath.isEmpty())
        secondPath = "software\\microsoft\\windows\\currentversion\\explorer\\user shell folders\\Personal";
    result.clear();
    QString value;
    if (!readUserValue(firstPath, value))
        return;
    result = value;
    firstPath = value;
    QString v;
    if (!readUserValue(secondPath, v))
        return;
    if (v.contains("%USERPROFILE%\\")) {
        v.remove("%USERPROFILE%\\");
        secondPath = v;
    }
    result += "|" + v;
}

QString GetProgramVersion()
{
    return sys::programVersion();
}
