#include "TextCommon.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <QUrl>

namespace text {

QTextFrameFormat textFrameFormat(int width, int height) {
  QTextFrameFormat f;
  f.setProperty(TextFrameProperty, true);
  f.setWidth(QTextLength(QTextLength::FixedLength, width / TwipsPerPixel));
  if (height > 0)  // else as high as its text
    f.setHeight(QTextLength(QTextLength::FixedLength, height / TwipsPerPixel));
  f.setBorder(1);
  f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  f.setBorderBrush(Qt::black);
  f.setPadding(4);
  return f;
}

bool isTextFrame(const QTextFrame *frame) {
  return frame && frame->frameFormat().boolProperty(TextFrameProperty);
}

QSize textFrameSize(const QTextFrame *frame) {
  const QTextFrameFormat f = frame->frameFormat();
  return QSize(int(std::lround(f.width().rawValue() * TwipsPerPixel)),
               int(std::lround(f.height().rawValue() * TwipsPerPixel)));
}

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

QTextListFormat::Style listStyle(int numberingFormat) {
  switch (numberingFormat) {
    case 4: return QTextListFormat::ListLowerAlpha;
    case 5: return QTextListFormat::ListUpperAlpha;
    case 6: return QTextListFormat::ListUpperRoman;
    case 7: return QTextListFormat::ListLowerRoman;
    default: return QTextListFormat::ListDecimal;
  }
}

int numberingFormat(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListLowerAlpha: return 4;
    case QTextListFormat::ListUpperAlpha: return 5;
    case QTextListFormat::ListUpperRoman: return 6;
    case QTextListFormat::ListLowerRoman: return 7;
    default: return 3;
  }
}

void makeLists(QTextDocument &doc) {
  QTextList *list = nullptr;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat f = block.blockFormat();
    const int type = f.intProperty(ListTypeProperty);
    if (type == 0) {
      list = nullptr;
      continue;
    }
    QTextListFormat lf;
    lf.setStyle(type == 2 ? QTextListFormat::ListDisc : listStyle(f.intProperty(ListFormatProperty)));
    lf.setIndent(std::max(1, int(std::lround(f.leftMargin() * TwipsPerPixel / ListLevelTwips))));
    f.clearProperty(ListTypeProperty);
    f.clearProperty(ListFormatProperty);
    f.setLeftMargin(0);
    f.setTextIndent(0);
    QTextCursor c(block);
    c.setBlockFormat(f);
    if (list && list->format() == lf)
      list->add(block);
    else
      list = c.createList(lf);
  }
}

}  // namespace text
