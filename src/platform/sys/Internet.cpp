/*
 * Reports whether the internet is reachable, with an override that tests can set. HttpGrabber
 * downloads one URL into a file: Start sends the request and installs size checks that abort a
 * reply past MaxSize. finished writes the page and emits DoneFile only when nothing failed.
 */
#include "Internet.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace sys {

namespace {
std::optional<bool> &stateOverride()
{
    static std::optional<bool> state;
    return state;
}
} // namespace

void setInternetStateOverride(std::optional<bool> connected)
{
    stateOverride() = connected;
}

bool InternetConnected()
{
    if (stateOverride())
        return *stateOverride();
    // With no reachability backend the connection counts as present, and Unknown counts as online
    // too.
    if (!QNetworkInformation::instance() && !QNetworkInformation::load(QNetworkInformation::Feature::Reachability))
        return true;
    const auto reach = QNetworkInformation::instance()->reachability();
    return reach == QNetworkInformation::Reachability::Online || reach == QNetworkInformation::Reachability::Unknown;
}

HttpGrabber::HttpGrabber(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &HttpGrabber::finished);
}

void HttpGrabber::Start()
{
    QNetworkRequest request{QUrl(Url)};
    request.setHeader(QNetworkRequest::UserAgentHeader, Agent);
    // A transfer that stays idle for 30 seconds is aborted.
    request.setTransferTimeout(30000);
    QNetworkReply *reply = m_manager->get(request);
    // A page that goes on without end must not fill the memory: stop at once past the limit.
    // (Aborting a local file's reply sets no error, hence the mark.)
    const auto tooLarge = [this, reply](qint64 received, qint64 total) {
        if (received > MaxSize || total > MaxSize) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::downloadProgress, this, tooLarge);
    // readyRead also checks the bytes buffered so far, with no total.
    connect(reply, &QNetworkReply::readyRead, this, [reply, tooLarge] { tooLarge(reply->bytesAvailable(), 0); });
}

void HttpGrabber::finished(QNetworkReply *reply)
{
    reply->deleteLater();
    // A failed, aborted or oversized reply writes no file and emits nothing; the deleteLater above
    // frees the reply in every case.
    if (reply->error() != QNetworkReply::NoError || reply->property("tooLarge").toBool()
        || reply->bytesAvailable() > MaxSize)
        return;
    const QByteArray page = reply->readAll();
    QFile file(FileName);
    // A file that cannot be opened or fully written also ends without DoneFile.
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
        return;
    file.close();
    emit DoneFile(FileName, int(page.size()), Url);
}

} // namespace sys
