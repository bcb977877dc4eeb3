#include "HtmlFormat.h"

#include "TextCommon.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace text {
namespace {

constexpr qsizetype kMaxNesting = 200;

// Elements without content, and elements whose end tag a page may leave out:
// neither adds to the nesting that counts.
bool uncounted(const QString &name) {
  static const QSet<QString> names = {
      "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
      "p", "li", "dt", "dd", "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "colgroup", "option",
      "optgroup", "html", "head", "body"};
  return names.contains(name);
}

// Whether the page's elements lie deeper inside each other than the bound.
bool nestsTooDeep(const QString &html) {
  QStringList open;  // the open elements, innermost last
  for (qsizetype i = html.indexOf(u'<'); i >= 0; i = html.indexOf(u'<', i + 1)) {
    if (QStringView(html).mid(i, 4) == u"<!--") {
      i = html.indexOf(QLatin1String("-->"), i);
      if (i < 0)
        break;
      continue;
    }
    const bool closing = i + 1 < html.size() && html[i + 1] == u'/';
    const qsizetype start = i + (closing ? 2 : 1);
    qsizetype end = start;
    while (end < html.size() && html[end].isLetterOrNumber())
      ++end;
    // A '<' before no name starts a tag for Qt as well: an element without a
    // name, which no end tag closes.
    if (end == start && (closing || start == html.size() || html[start] == u'!'))
      continue;
    const qsizetype tagEnd = html.indexOf(u'>', end);
    if (tagEnd < 0)  // nor does any later tag end
      break;
    const QString name = html.mid(start, end - start).toLower();
    i = tagEnd;
    if (uncounted(name) || html[tagEnd - 1] == u'/')
      continue;
    if (closing) {
      if (const qsizetype at = open.lastIndexOf(name); at >= 0)
        open.resize(at);
      continue;
    }
    open << name;
    if (open.size() > kMaxNesting)
      return true;
  }
  return false;
}

// The page with the column spans of its cells bounded by the columns of their
// table, the most cells a row of it has: Qt gives a table as many columns as
// its widest span, and each of them would be written.
QString boundedSpans(const QString &html) {
  static const QRegularExpression tag(QStringLiteral("<(/?)(table|tr|td|th)\\b([^>]*)>"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression span(QStringLiteral("\\bcolspan\\s*=\\s*[\"']?\\s*(\\d+)"),
                                       QRegularExpression::CaseInsensitiveOption);
  struct Number {
    qsizetype position, length;
    qint64 value;
  };
  struct Table {
    qint64 columns = 0, cells = 0;  // the most cells of a row so far, those of the row read
    QList<Number> spans;
  };
  QList<Table> open;  // the tables being read, innermost last
  QList<Number> bounded;
  const auto finish = [&bounded](Table t) {
    t.columns = std::max(t.columns, t.cells);
    for (Number n : t.spans)
      if (n.value > t.columns)
        bounded.append({n.position, n.length, std::max<qint64>(1, t.columns)});
  };
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const bool closing = !m.capturedView(1).isEmpty();
    const QString name = m.captured(2).toLower();
    if (name == QLatin1String("table")) {
      if (!closing)
        open.append(Table());
      else if (!open.isEmpty())
        finish(open.takeLast());
    } else if (!open.isEmpty() && !closing) {
      Table &t = open.last();
      if (name == QLatin1String("tr")) {
        t.columns = std::max(t.columns, t.cells);
        t.cells = 0;
      } else {
        ++t.cells;
        if (const QRegularExpressionMatch n = span.match(m.capturedView(3)); n.hasMatch())
          t.spans.append({m.capturedStart(3) + n.capturedStart(1), n.capturedLength(1),
                          n.capturedView(1).size() > 9 ? INT_MAX : n.capturedView(1).toLongLong()});
      }
    }
  }
  while (!open.isEmpty())
    finish(open.takeLast());
  if (bounded.isEmpty())
    return html;
  std::sort(bounded.begin(), bounded.end(), [](const Number &a, const Number &b) { return a.position < b.position; });
  QString out;
  qsizetype copied = 0;
  for (const Number &n : bounded) {
    out += QStringView(html).mid(copied, n.position - copied);
    out += QString::number(n.value);
    copied = n.position + n.length;
  }
  out += QStringView(html).mid(copied);
  return out;
}

// Qt's reader lays out the paragraph read so far after each picture, so a
// paragraph of many pictures costs their square. The pictures in the flow go
// into the page as marks instead (their number between two private characters
// the page does not hold), each tag read alone once for its format, and come
// back in one pass (putPicturesBack). Floating pictures stay as they are.
struct PictureMarks {
  QChar mark;
  QList<QTextImageFormat> formats;  // by number
};

// The format Qt reads from a picture's tag alone; not valid when it reads none.
QTextImageFormat pictureFormat(const QString &tag) {
  QTextDocument alone;
  alone.setHtml(tag);
  for (auto it = alone.begin().begin(); !it.atEnd(); ++it)
    if (it.fragment().charFormat().isImageFormat())
      return it.fragment().charFormat().toImageFormat();
  return {};
}

QString withPictureMarks(const QString &html, PictureMarks &marks) {
  static const QRegularExpression picture(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression floating(QStringLiteral("\\balign\\s*=|\\bfloat\\s*:"),
                                           QRegularExpression::CaseInsensitiveOption);
  char16_t mark = 0xE000;
  while (mark < 0xF8FF && html.contains(QChar(mark)))
    ++mark;
  if (html.contains(QChar(mark)))
    return html;
  marks.mark = QChar(mark);
  QHash<QString, qsizetype> numbers;  // of the tags read
  QString out;
  qsizetype copied = 0;
  for (auto it = picture.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString tag = m.captured();
    auto number = numbers.find(tag);
    if (number == numbers.end()) {
      const QTextImageFormat format = floating.match(tag).hasMatch() ? QTextImageFormat() : pictureFormat(tag);
      number = numbers.insert(tag, format.isValid() ? marks.formats.size() : -1);
      if (format.isValid())
        marks.formats << format;
    }
    if (*number < 0)
      continue;
    out += QStringView(html).mid(copied, m.capturedStart() - copied);
    out += marks.mark + QString::number(*number) + marks.mark;
    copied = m.capturedEnd();
  }
  out += QStringView(html).mid(copied);
  return out;
}

// Each mark of the document becomes its picture, in the format of the text
// around it, as Qt's reader gives it.
void putPicturesBack(QTextDocument &doc, const PictureMarks &marks) {
  if (marks.formats.isEmpty())
    return;
  struct Found {
    int position, length;
    qsizetype number;
  };
  QList<Found> found;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QString text = b.text();
    for (qsizetype start = text.indexOf(marks.mark); start >= 0; start = text.indexOf(marks.mark, start + 1)) {
      const qsizetype end = text.indexOf(marks.mark, start + 1);
      bool ok = false;
      const qsizetype number = end < 0 ? -1 : QStringView(text).mid(start + 1, end - start - 1).toLongLong(&ok);
      if (!ok || number < 0 || number >= marks.formats.size())
        continue;
      found.append({b.position() + int(start), int(end - start + 1), number});
      start = end;
    }
  }
  QTextCursor c(&doc);
  c.beginEditBlock();  // a cursor outside an edit block lays out its paragraph at each move
  for (auto it = found.crbegin(); it != found.crend(); ++it) {  // from the end: positions before stay
    c.setPosition(it->position);
    c.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
    QTextCharFormat f = c.charFormat();  // of the mark's last character
    f.merge(marks.formats[it->number]);
    c.insertText(QString(QChar::ObjectReplacementCharacter), f);
  }
  c.endEditBlock();
}

// Largest sizes a page may give, in the units of the formats: lengths of a
// page (layout units for indents, 96-dpi pixels for the rest); a
// table's spacing and padding and a frame's border of an inch; 1638 points.
constexpr double kPageUnits = twipsToUnits(MaxPageTwips);
constexpr double kPagePixels = MaxPageTwips / TwipsPerPixel;
constexpr double kInchPixels = 96;
constexpr double kLargestPoints = 1638;
// Levels of a paragraph's or list's indent: together as wide as a page.
constexpr int kLargestIndent = MaxPageTwips / ListLevelTwips;

// value as a number within [low, high]; NaN counts as 0.
double within(double value, double low, double high) {
  return std::clamp(std::isnan(value) ? 0.0 : value, low, high);
}

// value kept within [-largest, largest]; true when it had to be.
bool bound(double &value, double largest) {
  const double kept = within(value, -largest, largest);
  const bool changed = !(kept == value);
  value = kept;
  return changed;
}

// The properties of f kept within [0, largest]; true when one had to be.
bool bound(QTextFormat &f, std::initializer_list<int> properties, double largest) {
  bool changed = false;
  for (int property : properties)
    if (const double value = f.doubleProperty(property); f.hasProperty(property) && !(within(value, 0, largest) == value)) {
      f.setProperty(property, within(value, 0, largest));
      changed = true;
    }
  return changed;
}

// Numbers that are no numbers (NaN, infinite) removed from f, as if the page
// had not given them; true when f had any.
bool finiteOnly(QTextFormat &f) {
  bool changed = false;
  const QMap<int, QVariant> properties = f.properties();
  for (auto it = properties.begin(); it != properties.end(); ++it)
    if (it->typeId() == QMetaType::Double && !std::isfinite(it->toDouble())) {
      f.clearProperty(it.key());
      changed = true;
    }
  return changed;
}

// A fixed length kept within largest, a share within the whole.
QTextLength bounded(QTextLength length, double largest) {
  switch (length.type()) {
    case QTextLength::FixedLength: return QTextLength(QTextLength::FixedLength, within(length.rawValue(), 0, largest));
    case QTextLength::PercentageLength: return QTextLength(QTextLength::PercentageLength, within(length.rawValue(), 0, 100));
    default: return length;
  }
}

void boundFrame(QTextFrame *frame) {
  auto *table = qobject_cast<QTextTable *>(frame);
  QTextFrameFormat f = frame->frameFormat();
  finiteOnly(f);
  bound(f, {QTextFormat::FrameBorder, QTextFormat::FramePadding, QTextFormat::TableCellSpacing,
            QTextFormat::TableCellPadding}, kInchPixels);
  bound(f, {QTextFormat::FrameMargin, QTextFormat::FrameTopMargin, QTextFormat::FrameBottomMargin,
            QTextFormat::FrameLeftMargin, QTextFormat::FrameRightMargin}, kPagePixels);
  f.setWidth(bounded(f.width(), kPagePixels));
  f.setHeight(bounded(f.height(), kPageUnits));  // a frame's height is in layout units
  if (table) {
    QTextTableFormat t = f.toTableFormat();
    QList<QTextLength> widths = t.columnWidthConstraints();
    for (QTextLength &width : widths)
      width = bounded(width, kPagePixels);
    t.setColumnWidthConstraints(widths);
    f = t;
    for (int r = 0; r < table->rows(); ++r)
      for (int c = 0; c < table->columns(); ++c) {
        QTextTableCell cell = table->cellAt(r, c);
        QTextCharFormat cf = cell.format();
        if (finiteOnly(cf) | bound(cf, {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                        QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                                        QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                                        QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder},
                                   kInchPixels))
          cell.setFormat(cf);
      }
  }
  frame->setFrameFormat(f);
  for (QTextFrame *child : frame->childFrames())
    boundFrame(child);
}

// A page's paragraph indents are twips (see writeHtml), the layout's are its units.
constexpr int kIndents[] = {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin, QTextFormat::TextIndent};

// Whether the block's format needed its indents in layout units or bounds; f then holds them.
bool boundBlock(QTextBlockFormat &f) {
  bool changed = finiteOnly(f);
  if (!f.hasProperty(QTextFormat::LineHeight))
    f.clearProperty(QTextFormat::LineHeightType);
  double indents[] = {twipsToUnits(f.leftMargin()), twipsToUnits(f.rightMargin()), twipsToUnits(f.textIndent())};
  double line = f.lineHeight();
  changed |= bound(f, {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin}, kPagePixels);
  for (double &indent : indents)
    changed |= bound(indent, kPageUnits) || indent != 0;
  const double kept = f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? within(line, 0, 1000)
                                                                                 : within(line, -kPagePixels, kPagePixels);
  changed |= !(kept == line);
  line = kept;
  if (f.indent() > kLargestIndent) {  // levels of indent, each ListLevelTwips
    f.setIndent(kLargestIndent);
    changed = true;
  }
  if (changed) {
    f.setLeftMargin(indents[0]);
    f.setRightMargin(indents[1]);
    f.setTextIndent(indents[2]);
    f.setLineHeight(line, f.lineHeightType());
  }
  return changed;
}

// Whether the character format needed bounds; f then holds them.
bool boundCharacters(QTextCharFormat &f) {
  constexpr int largestPixels = int(kLargestPoints * 96 / 72);
  const bool pixels = f.intProperty(QTextFormat::FontPixelSize) > largestPixels;  // the one size in whole numbers
  if (pixels)
    f.setProperty(QTextFormat::FontPixelSize, largestPixels);
  bool changed = finiteOnly(f) | pixels;
  if (f.hasProperty(QTextFormat::FontLetterSpacing)) {  // a share of the normal spacing, or pixels
    double spacing = f.fontLetterSpacing();
    changed |= bound(spacing, f.fontLetterSpacingType() == QFont::PercentageSpacing ? 1000 : kInchPixels);
    f.setFontLetterSpacing(spacing);
  }
  if (f.hasProperty(QTextFormat::FontWordSpacing)) {
    double spacing = f.fontWordSpacing();
    changed |= bound(spacing, kInchPixels);
    f.setFontWordSpacing(spacing);
  }
  return changed | bound(f, {QTextFormat::FontPointSize}, kLargestPoints) |
         bound(f, {QTextFormat::ImageWidth, QTextFormat::ImageHeight}, kPagePixels);
}

// Sizes of the page within the bounds of a page: the layout of larger ones
// does not end, or counts pages beyond its numbers.
void boundSizes(QTextDocument &doc) {
  boundFrame(doc.rootFrame());
  struct Change {
    int position, length;
    QTextFormat format;
  };
  QList<Change> changes;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (QTextList *list = b.textList(); list && list->format().indent() > kLargestIndent) {
      QTextListFormat f = list->format();
      f.setIndent(kLargestIndent);
      list->setFormat(f);
    }
    if (QTextBlockFormat f = b.blockFormat(); boundBlock(f))
      changes.append({b.position(), -1, f});
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (QTextCharFormat f = it.fragment().charFormat(); boundCharacters(f))
        changes.append({it.fragment().position(), it.fragment().length(), f});
  }
  QTextCursor c(&doc);
  c.beginEditBlock();
  for (const Change &change : changes) {
    c.setPosition(change.position);
    if (change.length < 0) {
      c.setBlockFormat(change.format.toBlockFormat());
    } else {
      c.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
      c.setCharFormat(change.format.toCharFormat());
    }
  }
  c.endEditBlock();
}

// What a picture that cannot be read shows: a grey frame with a cross.
QByteArray missingPicture() {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::gray);
  painter.drawRect(0, 0, 15, 15);
  painter.drawLine(0, 0, 15, 15);
  painter.drawLine(0, 15, 15, 0);
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// Each picture the document names becomes one it holds: the picture read, or
// the missing picture when it cannot be read (Qt would otherwise open the name
// as a file itself).
void holdPictures(QTextDocument &doc) {
  struct Named {
    int position, length;
    QTextImageFormat format;
  };
  QList<Named> pictures;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat())
        pictures.append({it.fragment().position(), it.fragment().length(), f.toImageFormat()});
  QHash<QString, QString> held;  // each name is read once, however often the page shows it
  QTextCursor c(&doc);
  c.beginEditBlock();  // a cursor outside an edit block lays out its paragraph at each move
  for (Named &p : pictures) {
    auto name = held.find(p.format.name());
    if (name == held.end()) {
      const QByteArray bytes = doc.resource(QTextDocument::ImageResource, QUrl(p.format.name())).toByteArray();
      name = held.insert(p.format.name(), addImageResource(doc, QImage().loadFromData(bytes) ? bytes : missingPicture()));
    }
    p.format.setName(*name);
    c.setPosition(p.position);
    c.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
    c.setCharFormat(p.format);
  }
  c.endEditBlock();
}

// A copy of doc with its paragraph indents in twips; nullptr when it has none.
std::unique_ptr<QTextDocument> withIndentsInTwips(const QTextDocument &doc) {
  std::unique_ptr<QTextDocument> copy;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat f = b.blockFormat();
    if (std::none_of(std::begin(kIndents), std::end(kIndents), [&f](int p) { return f.doubleProperty(p) != 0; }))
      continue;
    if (!copy)
      copy.reset(doc.clone());
    QTextBlockFormat twips;
    for (int p : kIndents)
      if (f.hasProperty(p))
        twips.setProperty(p, unitsToTwips(f.doubleProperty(p)));
    QTextCursor(copy->findBlockByNumber(b.blockNumber())).mergeBlockFormat(twips);
  }
  return copy;
}

// The page's pictures as data: URLs inside it, written in one pass, each picture
// encoded once.
QString withPicturesInside(const QTextDocument &doc, const QString &html) {
  static const QRegularExpression source(QStringLiteral("src=\"(image:[0-9a-f]+)\""));
  QHash<QString, QString> urls;
  QString out;
  qsizetype copied = 0;
  for (auto it = source.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    auto url = urls.find(m.captured(1));
    if (url == urls.end()) {
      QByteArray kind;
      const QByteArray bytes = imageResourceBytes(doc, m.captured(1), &kind);
      url = urls.insert(m.captured(1), bytes.isEmpty() ? m.captured(1)
                                                       : "data:image/" + QString::fromLatin1(kind) + ";base64," +
                                                             QString::fromLatin1(bytes.toBase64()));
    }
    out += QStringView(html).mid(copied, m.capturedStart(1) - copied);
    out += *url;
    copied = m.capturedEnd(1);
  }
  out += QStringView(html).mid(copied);
  return out;
}

}  // namespace

QString writeHtml(const QTextDocument &doc) {
  std::unique_ptr<QTextDocument> copy = withIndentsInTwips(doc);
  if (hasPageBreaks(doc)) {  // Qt writes its own page breaks only
    if (!copy)
      copy.reset(doc.clone());
    givePageBreaksToQt(*copy);
  }
  return withPicturesInside(doc, (copy ? *copy : doc).toHtml());
}

bool readHtml(const QByteArray &data, const QString &fileName, QTextDocument &body) {
  const QString html = boundedSpans(sys::decodeText(data));
  if (nestsTooDeep(html))
    return false;
  body.setBaseUrl(QUrl::fromLocalFile(QFileInfo(fileName).absolutePath() + u'/'));
  PictureMarks marks;
  body.setHtml(withPictureMarks(html, marks));
  // The tables Qt built count, not the page's <table> tags: a row after a '<'
  // that names nothing opens one more table inside the cell before it.
  if (tableNesting(body) > MaxTableNesting)
    return false;
  takePageBreaksFromQt(body);
  putPicturesBack(body, marks);
  boundSizes(body);
  holdPictures(body);
  return true;
}

}  // namespace text
