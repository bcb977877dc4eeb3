#include "TextCommon.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

namespace text {

QString addImageResource(QTextDocument &doc, const QByteArray &bytes) {
  const QString name = QStringLiteral("image:") +
      QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(20));
  doc.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
  return name;
}

QByteArray imageResourceBytes(const QTextDocument &doc, const QString &name, QByteArray *format) {
  const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
  if (v.userType() == QMetaType::QByteArray) {
    QByteArray bytes = v.toByteArray();
    QBuffer buffer(&bytes);
    const QByteArray kind = QImageReader(&buffer).format();
    if (kind == "png" || kind == "jpeg") {
      *format = kind;
      return bytes;
    }
  }
  QImage image = v.value<QImage>();
  if (image.isNull() && v.userType() == QMetaType::QByteArray)
    image.loadFromData(v.toByteArray());
  if (image.isNull())
    return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  *format = "png";
  return png;
}

}  // namespace text
