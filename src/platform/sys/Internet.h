#pragma once
// The state of the internet connection and the download of one web page into a file.
#include <QObject>
#include <QString>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace sys {

// Whether the system reports a connection; true when it cannot tell (a failed
// download is silent anyway). Tests may fix the answer.
bool InternetConnected();
void setInternetStateOverride(std::optional<bool> connected);

// Downloads one address into a file in the background; the completion arrives on
// the thread that started it. A failed download reports nothing, and so does a page
// larger than MaxSize: its reading stops there and nothing of it is kept.
class HttpGrabber : public QObject {
    Q_OBJECT
public:
    explicit HttpGrabber(QObject *parent = nullptr);
    QString Url;
    QString FileName;   // where the page is written
    QString Agent = "QZ-MOX";
    qint64 MaxSize = 1024 * 1024;
    void Start();

signals:
    void DoneFile(const QString &fileName, int fileSize, const QString &url);

private:
    void finished(QNetworkReply *reply);
    QNetworkAccessManager *m_manager;
};

} // namespace sys
