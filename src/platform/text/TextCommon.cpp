/*
 * Helpers shared by the text readers, writers and control. They clamp page geometry, and they
 * build frame and table formats that turn twips into Qt's pixels or layout units. They walk a
 * document's frame tree to find its tables and how deep they nest, and move page-break flags
 * between Qt's policy property and PageBreakProperty. Resources load only from data: URLs or
 * bounded regular files, and image resources are named by a hash of their bytes and handed out as
 * PNG or JPEG bytes. makeLists turns the list marks a reader left on paragraphs into QTextLists,
 * editing the document in place.
 */
#include "TextCommon.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <numeric>
#include <cmath>
#include <QUrl>

namespace text {

PageGeometry sanePage(PageGeometry p) {
  // A width or height of 0 stays 0 (not given); the other measures are only clamped into
  // 0..MaxPageTwips.
  for (int *size : {&p.width, &p.height})
    if (*size != 0)
      *size = std::clamp(*size, MinPageTwips, MaxPageTwips);
  for (int *length : {&p.left, &p.top, &p.right, &p.bottom, &p.headerY, &p.footerY})
    *length = std::clamp(*length, 0, MaxPageTwips);
  // Shrinks two opposite margins that leave less than MinTextTwips of text, in proportion to each
  // other. Example: width 1440, left 1000, right 1000 gives room 720, so left becomes
  // 1000*720/2000 = 360 and right becomes 720-360 = 360. Taking second as room - first makes the
  // pair sum to room exactly, despite the rounding. A size of 0 measures the room against
  // MaxPageTwips.
  const auto fit = [](int size, int &first, int &second) {
    const int room = (size != 0 ? size : MaxPageTwips) - MinTextTwips;
    if (first + second > room) {
      first = int(qint64(first) * room / (first + second));
      second = room - first;
    }
  };
  fit(p.width, p.left, p.right);
  fit(p.height, p.top, p.bottom);
  return p;
}

QTextFrameFormat textFrameFormat(int width, int height, int border) {
  QTextFrameFormat f;
  f.setProperty(TextFrameProperty, true);
  // Width in 96-dpi pixels: 2880 twips become 192.
  f.setWidth(QTextLength(QTextLength::FixedLength, width / TwipsPerPixel));
  // Else as high as its text. The layout scales a frame's width to its device,
  // not its height: that is in layout units.
  if (height > 0)
    f.setHeight(QTextLength(QTextLength::FixedLength, twipsToUnits(height)));
  // A negative border counts as none.
  f.setBorder(std::max(0, border) / TwipsPerPixel);
  f.setBorderStyle(border > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
  f.setBorderBrush(Qt::black);
  f.setPadding(4);
  return f;
}

QTextTableFormat tableFormat(int border, int padding, const QList<int> &columnWidths) {
  QTextTableFormat f;
  f.setBorderCollapse(true);
  f.setCellSpacing(0);
  f.setMargin(0);
  f.setBorderBrush(Qt::black);
  f.setBorder(border / TwipsPerPixel);
  f.setBorderStyle(border > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
  f.setCellPadding(padding / TwipsPerPixel);
  // Qt adds the borders to columns of fixed widths; shares of a table of fixed
  // width keep them inside it.
  const double total = std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
  // With no widths, or widths summing to 0 or less, the table spans the whole text width.
  if (total <= 0) {
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    return f;
  }
  // Example: widths 1440 and 2880 give a fixed 288-pixel table with column shares of 33.3% and
  // 66.7%.
  f.setWidth(QTextLength(QTextLength::FixedLength, total / TwipsPerPixel));
  QList<QTextLength> shares;
  for (int width : columnWidths)
    shares << QTextLength(QTextLength::PercentageLength, 100.0 * width / total);
  f.setColumnWidthConstraints(shares);
  return f;
}

// Returns twips: a fixed width is in pixels (×15), a percentage is of textWidth, and any other
// length type is taken as the full textWidth.
double tableWidth(const QTextTableFormat &format, double textWidth) {
  const QTextLength width = format.width();
  return width.type() == QTextLength::FixedLength        ? width.rawValue() * TwipsPerPixel
         : width.type() == QTextLength::PercentageLength ? width.rawValue() * textWidth / 100
                                                         : textWidth;
}

namespace {

// Depth-first, each frame listed before its children, so the list follows document order.
void addFrames(const QTextFrame &parent, QList<QTextFrame *> &all) {
  for (QTextFrame *frame : parent.childFrames()) {
    all << frame;
    addFrames(*frame, all);
  }
}

// The frames of doc in their order, those inside frames and cells included.
QList<QTextFrame *> framesOf(const QTextDocument &doc) {
  QList<QTextFrame *> all;
  addFrames(*doc.rootFrame(), all);
  return all;
}

int nesting(const QTextFrame &frame) {
  int deepest = 0;
  for (QTextFrame *child : frame.childFrames())
    deepest = std::max(deepest, nesting(*child) + (qobject_cast<QTextTable *>(child) ? 1 : 0));
  return deepest;
}

}  // namespace

int tableNesting(const QTextDocument &doc) { return nesting(*doc.rootFrame()); }

QList<QTextTable *> tablesOf(const QTextDocument &doc) {
  QList<QTextTable *> tables;
  for (QTextFrame *frame : framesOf(doc))
    if (auto *table = qobject_cast<QTextTable *>(frame))
      tables << table;
  return tables;
}

QTextFormat::PageBreakFlags pageBreaks(const QTextFormat &f) {
  // An unset property reads as 0, which is PageBreak_Auto.
  return QTextFormat::PageBreakFlags(f.intProperty(PageBreakProperty));
}

void setPageBreaks(QTextFormat &f, QTextFormat::PageBreakFlags breaks) {
  // Auto clears the property, so hasPageBreaks sees only real breaks.
  if (breaks == QTextFormat::PageBreak_Auto)
    f.clearProperty(PageBreakProperty);
  else
    f.setProperty(PageBreakProperty, int(breaks));
}

namespace {

// Moves f's page breaks from the property from to the property to.
bool moveBreaks(QTextFormat &f, int from, int to) {
  // Returns whether the format had the property, so that only those formats are written back.
  if (!f.hasProperty(from))
    return false;
  const int breaks = f.intProperty(from);
  f.clearProperty(from);
  // An Auto value is dropped, not copied over.
  if (breaks != QTextFormat::PageBreak_Auto)
    f.setProperty(to, breaks);
  return true;
}

void movePageBreaks(QTextDocument &doc, int from, int to) {
  QTextCursor edit(&doc);
  // The edit block makes the whole move a single undo step.
  edit.beginEditBlock();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (QTextBlockFormat f = b.blockFormat(); moveBreaks(f, from, to))
      QTextCursor(b).setBlockFormat(f);
  // Frames carry their own page-break policies (tables), apart from those of their paragraphs.
  for (QTextFrame *frame : framesOf(doc))
    if (QTextFrameFormat f = frame->frameFormat(); moveBreaks(f, from, to))
      frame->setFrameFormat(f);
  edit.endEditBlock();
}

}  // namespace

bool hasPageBreaks(const QTextDocument &doc) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.blockFormat().hasProperty(PageBreakProperty))
      return true;
  const QList<QTextFrame *> frames = framesOf(doc);
  return std::any_of(frames.begin(), frames.end(),
                     [](QTextFrame *f) { return f->frameFormat().hasProperty(PageBreakProperty); });
}

void takePageBreaksFromQt(QTextDocument &doc) { movePageBreaks(doc, QTextFormat::PageBreakPolicy, PageBreakProperty); }

void givePageBreaksToQt(QTextDocument &doc) { movePageBreaks(doc, PageBreakProperty, QTextFormat::PageBreakPolicy); }

bool isTextFrame(const QTextFrame *frame) {
  return frame && frame->frameFormat().boolProperty(TextFrameProperty);
}

QSize textFrameSize(const QTextFrame *frame) {
  const QTextFrameFormat f = frame->frameFormat();
  return QSize(int(std::lround(f.width().rawValue() * TwipsPerPixel)),
               int(std::lround(unitsToTwips(f.height().rawValue()))));
}

int textFrameBorder(const QTextFrame *frame) {
  const QTextFrameFormat f = frame->frameFormat();
  return f.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : int(std::lround(f.border() * TwipsPerPixel));
}

bool openRegularFile(QFile &file, qint64 largest) {
  const QFileInfo info(file.fileName());
  // The size is checked before opening, and anything that is not a regular file is refused.
  return info.isFile() && info.size() <= largest && file.open(QIODevice::ReadOnly);
}

QVariant TextDocument::loadResource(int, const QUrl &name) {
  if (name.scheme() == QLatin1String("data")) {
    const QByteArray url = name.toEncoded();
    const qsizetype comma = url.indexOf(',');
    // A data: URL with no comma, or longer than twice kMaxResourceBytes when encoded, yields an
    // empty resource.
    if (comma < 0 || url.size() > kMaxResourceBytes * 2)
      return {};
    const QByteArray payload = url.mid(comma + 1);
    // The header part before the comma decides the decoding: base64 when it ends in ";base64",
    // percent-decoding otherwise.
    return url.left(comma).endsWith(";base64") ? QByteArray::fromBase64(payload)
                                               : QByteArray::fromPercentEncoding(payload);
  }
  QFile file(name.toLocalFile());
  // Any scheme other than data: or a local file gives an empty QVariant, so the resource is
  // missing.
  if (!name.isLocalFile() || !openRegularFile(file, kMaxResourceBytes))
    return {};
  return file.read(kMaxResourceBytes);
}

QString addImageResource(QTextDocument &doc, const QByteArray &bytes) {
  // The name is the first 20 hex digits of the SHA-1 of the bytes. Equal bytes get the same name
  // and replace the same resource entry.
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
    // QImageReader tells the format from the content, not from the name.
    const QByteArray kind = QImageReader(&buffer).format();
    if (kind == "png" || kind == "jpeg") {
      *format = kind;
      return bytes;
    }
  }
  // Anything else (another encoding, or an image held only as a QImage) is decoded and saved as
  // PNG. If it cannot be decoded, the result is empty and format stays untouched.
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
    // Every other code, 3 included, means decimal numbering.
    default: return QTextListFormat::ListDecimal;
  }
}

int numberingFormat(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListLowerAlpha: return 4;
    case QTextListFormat::ListUpperAlpha: return 5;
    case QTextListFormat::ListUpperRoman: return 6;
    case QTextListFormat::ListLowerRoman: return 7;
    // Decimal, and any style without a numbering code (such as ListDisc), give 3.
    default: return 3;
  }
}

int listPosition(const QTextListFormat &f) {
  // Without stored positions, level 2 puts the bullet at 360 twips and the text at 720.
  return f.hasProperty(ListPositionProperty) ? f.intProperty(ListPositionProperty) : (f.indent() - 1) * ListLevelTwips;
}

int listTextPosition(const QTextListFormat &f) {
  return f.hasProperty(ListTextPositionProperty) ? f.intProperty(ListTextPositionProperty) : f.indent() * ListLevelTwips;
}

qreal listItemMargin(const QTextListFormat &f) {
  // The layout already indents an item by its level times ListLevelTwips, so the margin adds only
  // the difference. Example: text position 1080 at level 2 gives 1080-720 = 360 twips, which is 90
  // layout units.
  return twipsToUnits(listTextPosition(f) - f.indent() * ListLevelTwips);
}

// The level is the paragraph's own or that of its indent; the left indent is
// the text position, the first-line indent leads to the bullet or number.
void makeLists(QTextDocument &doc) {
  QTextList *list = nullptr;                     // of the run of paragraphs before
  QMap<std::pair<int, int>, QTextList *> numbered;  // by list number and level
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat f = block.blockFormat();
    const int type = f.intProperty(ListTypeProperty);
    if (type == 0) {
      list = nullptr;
      continue;
    }
    QTextListFormat lf;
    lf.setStyle(type == 2 ? QTextListFormat::ListDisc : listStyle(f.intProperty(ListFormatProperty)));
    // A paragraph's left margin is in layout units, not pixels.
    const int textPos = int(std::lround(unitsToTwips(f.leftMargin())));
    lf.setIndent(f.hasProperty(ListLevelProperty) ? std::max(1, f.intProperty(ListLevelProperty))
                                                  : std::max(1, int(std::lround(double(textPos) / ListLevelTwips))));
    if (f.hasProperty(QTextFormat::BlockLeftMargin)) {
      lf.setProperty(ListTextPositionProperty, textPos);
      // The negative first-line indent leads back to the bullet. A margin of 720 twips with an
      // indent of -360 twips puts the bullet at 360, never before 0.
      lf.setProperty(ListPositionProperty, std::max(0, textPos + int(std::lround(unitsToTwips(f.textIndent())))));
    }
    const bool hasNumber = f.hasProperty(ListIdProperty);
    const int number = f.intProperty(ListIdProperty);
    // The reader's marks are cleared so that a later pass does not treat the paragraph as
    // unconverted.
    for (int p : {ListTypeProperty, ListFormatProperty, ListLevelProperty, ListIdProperty})
      f.clearProperty(p);
    f.setLeftMargin(listItemMargin(lf));
    // The bullet's place now lives in the list format, so the paragraph keeps no first-line
    // indent.
    f.setTextIndent(0);
    QTextCursor c(block);
    c.setBlockFormat(f);
    if (hasNumber) {
      // Deeper levels of the number start afresh after this item.
      numbered.erase(numbered.upperBound({number, lf.indent()}), numbered.lowerBound({number + 1, 0}));
      // Items of one number and level join the same list even with other paragraphs between them.
      list = numbered.value({number, lf.indent()});
      if (list)
        list->add(block);
      else
        list = numbered[{number, lf.indent()}] = c.createList(lf);
    } else if (list && list->format() == lf) {
      list->add(block);
    } else {
      list = c.createList(lf);
    }
  }
}

}  // namespace text
