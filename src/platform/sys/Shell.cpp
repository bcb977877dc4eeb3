#include "Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace sys {

namespace {

std::function<void(const QString &)> &recorder()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

} // namespace

void setShellRecorder(std::function<void(const QString &)> r)
{
    recorder() = std::move(r);
}

// The result is not checked: a missing file or viewer is left to the desktop.
void ShellOpen(const QString &pathOrUrl)
{
    if (recorder()) {
        recorder()(pathOrUrl);
        return;
    }
    const bool web = pathOrUrl.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                  || pathOrUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    QString local = pathOrUrl;
    QDesktopServices::openUrl(web ? QUrl(pathOrUrl) : QUrl::fromLocalFile(local.replace('\\', '/')));
}

} // namespace sys
