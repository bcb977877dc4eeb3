#include "TextControl.h"

#include "HtmlFormat.h"
#include "OwnFormat.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <private/qtextdocument_p.h>
#include <private/qtextdocumentlayout_p.h>
#include <private/qtextimagehandler_p.h>

#include <algorithm>
#include <cmath>

namespace text {
namespace {

// The device every document is laid out for: LayoutDpi, never painted on.
class TwipsDevice : public QPaintDevice {
 public:
  QPaintEngine *paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return LayoutDpi;
      case PdmWidth:
      case PdmHeight:
        return 32767;
      case PdmWidthMM:
      case PdmHeightMM:
        return 32767 * 254 / (10 * LayoutDpi);
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
  }
};

// A document without a page size (an empty one, as Qt counts it) is not laid
// out at all; TextControl gives the main text its page size when it is paged.
constexpr QSizeF kNoLayout(0, 0);

// The height of the long pages the control lays its text out on. Without a page
// height Qt takes 2^23 units (about 2,400 pages) as the height and moves a line that
// crosses it to a next page that never comes: its layout loops for good. Below that
// height the line goes to Qt's next long page; the layout's range ends at four of them.
constexpr double kLongPageHeight = (1 << 23) - 2;

void layOutLong(QTextDocument &doc, double width) { doc.setPageSize(QSizeF(width, kLongPageHeight)); }

// What the lines of a few typed characters can add to their paragraph or table, at any
// size: a small edit further than this from the end of its long page is laid out without
// pages; a nearer one when the lines its own text can add stay before it (editGrowth).
constexpr double kEditRoom = 1 << 21;
constexpr int kSmallEdit = 64;  // characters

constexpr int kLongRun = 4000;  // characters; Qt lays such a run out in about a millisecond

// Whether the paragraph holds more than kLongRun characters without a blank.
bool hasLongRun(const QTextBlock &block) {
  if (block.length() <= kLongRun)
    return false;
  int run = 0;
  for (const QChar ch : block.text())
    if ((run = ch.isSpace() ? 0 : run + 1) > kLongRun)
      return true;
  return false;
}

// The top and bottom of the paragraph or table of the main flow that holds position.
std::pair<double, double> flowItemAt(const QTextDocument &doc, int position) {
  const QAbstractTextDocumentLayout *layout = doc.documentLayout();
  const QList<QTextFrame *> frames = doc.rootFrame()->childFrames();
  const auto frame = std::lower_bound(frames.begin(), frames.end(), position,
                                      [](QTextFrame *f, int pos) { return f->lastPosition() < pos; });
  if (frame != frames.end() && (*frame)->firstPosition() <= position) {
    const QRectF box = layout->frameBoundingRect(*frame);
    return {box.top(), box.bottom()};
  }
  const QTextBlock block = doc.findBlock(position);
  const QTextBlock before = block.previous().isValid() ? block.previous() : block;
  return {before.layout()->position().y(), block.layout()->position().y() + block.layout()->boundingRect().bottom()};
}

// Qt lays out a whole document (a new page size, font or text option) in steps,
// the first step at once; a table that the first step reaches is laid out whole
// there and again by the next step. The control pages a document as soon as it
// lays it out, so the whole is laid out in one go: a long table once.
//
// After an edit Qt lays out again every table after it when the document has pages.
// A small edit is laid out as if the document had none: only the edited paragraph or
// table is, the text after it moves; but not where its lines could reach past the end
// of their long page.
//
// Qt's line breaking looks for the end of a word from the start of each line it fills:
// a run of characters without a place to break lays out in the square of its length
// (400,000 characters take seconds). A paragraph of the main flow holding a run of more
// than kLongRun characters is laid out on its own, breaking its lines anywhere, which
// takes one pass: the text keeps no breaks of the layout.
class LongPagesLayout : public QTextDocumentLayout {
 public:
  using QTextDocumentLayout::QTextDocumentLayout;

 protected:
  void documentChanged(int from, int oldLength, int length) override {
    const std::vector<std::pair<int, int>> runs = longRuns(from, length);
    if (runs.size() == 1 && runs[0].first <= from && from + length < runs[0].second) {
      breakingAnywhere([&] { layOut(from, oldLength, length); });
      return;
    }
    setVisible(runs, false);  // the rest is laid out without them, they come after
    layOut(from, oldLength, length);
    setVisible(runs, true);
    for (const auto &[start, end] : runs)  // up to the last paragraph end, not into the next
      breakingAnywhere([&] { layOut(start, end - 1 - start, end - 1 - start); });
  }

 private:
  // The paragraphs of the main flow from position on for length characters that hold
  // long runs, as ranges of positions (neighbours in one).
  std::vector<std::pair<int, int>> longRuns(int position, int length) const {
    std::vector<std::pair<int, int>> runs;
    const QTextDocument &doc = *document();
    if (doc.pageSize().isNull())
      return runs;
    const QTextBlock last = doc.findBlock(std::max(position, position + length - 1));
    for (QTextBlock b = doc.findBlock(position); b.isValid(); b = b.next()) {
      if (hasLongRun(b) && doc.frameAt(b.position()) == doc.rootFrame()) {
        if (!runs.empty() && runs.back().second == b.position())
          runs.back().second += b.length();
        else
          runs.emplace_back(b.position(), b.position() + b.length());
      }
      if (b == last)
        break;
    }
    return runs;
  }

  void setVisible(const std::vector<std::pair<int, int>> &runs, bool visible) {
    for (const auto &[start, end] : runs)
      for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        b.setVisible(visible);
  }

  void breakingAnywhere(const std::function<void()> &layOut) {
    QTextOption &option = QTextDocumentPrivate::get(document())->defaultTextOption;
    const QTextOption kept = option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layOut();
    option = kept;
  }

  void layOut(int from, int oldLength, int length) {
    const bool whole = from == 0 && oldLength == 0 && length == document()->characterCount();
    if (whole || !withoutPages(from, oldLength, length)) {
      QTextDocumentLayout::documentChanged(from, whole ? length : oldLength, length);
      return;
    }
    QSizeF &pageSize = QTextDocumentPrivate::get(document())->pageSize;
    const QSizeF paged = pageSize;
    pageSize.setHeight(-1);  // as setTextWidth has it, without laying out anew
    QTextDocumentLayout::documentChanged(from, oldLength, length);
    pageSize = paged;
  }

  bool withoutPages(int from, int oldLength, int length) const {
    const QTextDocument &doc = *document();
    if (doc.pageSize().height() != kLongPageHeight || std::max(oldLength, length) > kSmallEdit ||
        doc.findBlock(from).layout()->lineCount() == 0)
      return false;
    const auto [top, bottom] = flowItemAt(doc, from);
    const double pageEnd = (std::floor(top / kLongPageHeight) + 1) * kLongPageHeight;
    return bottom + kEditRoom < pageEnd || bottom + editGrowth(from, length) < pageEnd;
  }

  // What an edit of length characters within a paragraph (or split into two) can add to
  // its height, and so to its table row: a line of its tallest text for each character
  // and two more, and its spacing. Laid out without pages, a line over the end of the
  // long page would make Qt's layout loop for good. Other edits keep kEditRoom.
  double editGrowth(int from, int length) const {
    const QTextDocument &doc = *document();
    const QTextBlock first = doc.findBlock(from);
    const QTextBlock last = doc.findBlock(std::min(from + length, doc.characterCount() - 1));
    if (last != first && last != first.next())
      return kEditRoom;
    const double scale = double(LayoutDpi) / 96;  // format sizes are in pixels
    double line = 0, spacing = 0;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      for (int i = 0; i < b.layout()->lineCount(); ++i)
        line = std::max(line, b.layout()->lineAt(i).height());
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.isImageFormat() && f.toImageFormat().height() <= 0)
          return kEditRoom;
        const QFont font = f.font().resolve(doc.defaultFont());
        line = std::max(line, f.isImageFormat() ? f.toImageFormat().height() * scale
                                                : QFontMetricsF(font, paintDevice()).height());
      }
      spacing += (b.blockFormat().topMargin() + b.blockFormat().bottomMargin()) * scale;
      if (b == last)
        break;
    }
    return (length + 2) * std::max(line, first.blockFormat().lineHeight(line, scale)) + spacing;
  }
};

void setUp(QTextDocument &doc) {
  static TwipsDevice device;
  doc.setPageSize(kNoLayout);
  if (!dynamic_cast<LongPagesLayout *>(doc.documentLayout()))
    doc.setDocumentLayout(new LongPagesLayout(&doc));
  doc.setDocumentMargin(0);
  doc.setIndentWidth(ListLevelTwips / TwipsPerPixel);  // one list level
  doc.setUseDesignMetrics(true);
  doc.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));  // Liberation Serif on Linux
  doc.documentLayout()->setPaintDevice(&device);
}

// The pages of a document that Qt lays out on long pages, as the tops of the pages
// in layout units. A page ends before the first line, table row or text frame that
// does not fit on it any more or that Qt moved to its next long page, and where a
// paragraph or table asks for a new page; what is taller than a page is cut where the
// page ends. Past the layout's fixed-point range positions wrap round and go back:
// the cut then has no pages.
//
// Each paragraph or frame in which a page begins is noted with the cutter's state
// before it, so that after an edit the pages are cut again from the last such place
// before the edit: the pages before it stay as they are.
const std::vector<double> kNoPages;

class PageCutter {
 public:
  PageCutter(const QTextDocument &doc, double height, Pages &pages)
      : doc_(doc), layout_(qobject_cast<const QTextDocumentLayout *>(doc.documentLayout())), height_(height),
        pages_(pages) {}

  // Cuts again from the page before position. An edit that ends at changedEnd and
  // moved the text after it by shift characters but kept its height leaves the pages
  // after it as they were: they are taken over at the first page beginning after it
  // with the same state of the cut (changedEnd INT_MAX: none is taken over).
  void cutFrom(int position, int changedEnd = INT_MAX, int shift = 0) {
    const Pages before = pages_;
    auto start = std::lower_bound(pages_.starts.begin(), pages_.starts.end(), position,
                                  [](const PageStart &s, int pos) { return s.position < pos; });
    // One place further back: an edit may move the paragraph before it (an empty one before a table).
    if (start != pages_.starts.begin())
      --start;
    if (start == pages_.starts.begin() || pages_.overflow) {
      pages_ = {};
      position = 0;
    } else {
      --start;
      end_ = start->end;
      last_ = start->last;
      pages_.tops.resize(start->tops);
      position = start->position;
      pages_.starts.erase(start, pages_.starts.end());
    }
    if (!layout_)
      return;
    const QList<QTextFrame *> frames = doc_.rootFrame()->childFrames();
    auto frame = std::lower_bound(frames.begin(), frames.end(), position,
                                  [](QTextFrame *f, int pos) { return f->lastPosition() < pos; });
    for (QTextBlock block = doc_.findBlock(position); block.isValid() && !pages_.overflow;) {
      item_ = {block.position(), pages_.tops.size(), end_, last_};
      noted_ = false;
      if (block.position() > changedEnd && takeOver(before, shift))
        return;
      if (frame != frames.end() && block.position() >= (*frame)->firstPosition()) {
        placeFrame(*frame);
        block = doc_.findBlock((*frame)->lastPosition() + 1);
        ++frame;
      } else {
        placeBlock(block);
        block = block.next();
      }
    }
  }

 private:
  // The pages from the item on as before, when a page began in it with the same state.
  bool takeOver(const Pages &before, int shift) {
    const auto same = std::lower_bound(before.starts.begin(), before.starts.end(), item_.position - shift,
                                       [](const PageStart &s, int pos) { return s.position < pos; });
    if (same == before.starts.end() || same->position != item_.position - shift || same->tops != item_.tops ||
        same->end != item_.end || same->last != item_.last || before.tops[same->tops - 1] != pages_.tops.back())
      return false;
    pages_.tops.insert(pages_.tops.end(), before.tops.begin() + same->tops, before.tops.end());
    for (auto it = same; it != before.starts.end(); ++it)
      pages_.starts.push_back({it->position + shift, it->tops, it->end, it->last});
    return true;
  }

  void placeBlock(const QTextBlock &block) {
    const auto policy = pageBreaks(block.blockFormat());
    if (policy & QTextFormat::PageBreak_AlwaysBefore)
      breakPage();
    const QTextLayout *l = block.layout();
    const double y = l->position().y();
    for (int i = 0; i < l->lineCount(); ++i) {
      const QTextLine line = l->lineAt(i);
      place(y + line.y(), y + line.y() + line.height());
    }
    if (policy & QTextFormat::PageBreak_AlwaysAfter)
      breakPage();
  }

  // A table goes row by row (a row that cells of the next span goes with it); a
  // text frame as a whole.
  void placeFrame(QTextFrame *frame) {
    const auto policy = pageBreaks(frame->frameFormat());
    if (policy & QTextFormat::PageBreak_AlwaysBefore)
      breakPage();
    const QRectF box = layout_->frameBoundingRect(frame);
    double top = box.top();
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
      for (int r = 0; r + 1 < table->rows(); ++r) {
        const double bottom = rowBottom(table, r);
        if (bottom > top) {
          place(onItsLongPage(top, bottom), bottom);
          top = bottom;
        }
      }
    }
    place(onItsLongPage(top, box.bottom()), box.bottom());
    if (policy & QTextFormat::PageBreak_AlwaysAfter)
      breakPage();
  }

  // The bottom of a row that is not the last: that of its cells that end in it (they
  // share its height). Qt moves a row that crosses the end of a long page to the next
  // one and stretches the row before it to that end, with nothing in the stretch: a
  // row before the next long page ends with its cells' text.
  double rowBottom(QTextTable *table, int r) const {
    double bottom = -1, next = -1;
    for (int c = 0; c < table->columns(); ++c) {
      if (const QTextTableCell cell = table->cellAt(r, c); bottom < 0 && cell.row() + cell.rowSpan() - 1 == r)
        bottom = layout_->tableCellBoundingRect(table, cell).bottom();
      if (const QTextTableCell cell = table->cellAt(r + 1, c); next < 0 && cell.row() == r + 1)
        next = layout_->tableCellBoundingRect(table, cell).top();
    }
    if (bottom < 0 || next < 0 || longPage(next) == longPage(bottom))
      return bottom;
    double text = -1;
    for (int c = 0; c < table->columns(); ++c)
      if (const QTextTableCell cell = table->cellAt(r, c); cell.row() + cell.rowSpan() - 1 == r)
        text = std::max(text, layout_->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    return std::min(bottom, text);
  }

  static double longPage(double y) { return std::floor(y / kLongPageHeight); }

  // A row or frame on a later long page than where the text before it ended begins
  // on that page: the room Qt left unused before it holds no page.
  static double onItsLongPage(double top, double bottom) {
    return std::max(top, longPage(bottom) * kLongPageHeight);
  }

  void place(double top, double bottom) {
    if (top < last_ - height_) {  // gone back: past the fixed-point range
      pages_.overflow = true;
      return;
    }
    last_ = top;
    const bool nextLongPage = std::floor(top / kLongPageHeight) > std::floor(end_ / kLongPageHeight);
    if ((nextLongPage || bottom > pages_.tops.back() + height_) && top > pages_.tops.back())
      newPage(top);
    while (bottom > pages_.tops.back() + height_)  // taller than a page
      newPage(pages_.tops.back() + height_);
    end_ = std::max(end_, bottom);
  }

  // A page break ends a page that holds text: one at the start of the document, or
  // after another break, leaves no empty page.
  void breakPage() {
    if (end_ > pages_.tops.back())
      newPage(end_);
  }

  void newPage(double top) {
    if (!noted_)
      pages_.starts.push_back(item_);
    noted_ = true;
    pages_.tops.push_back(top);
  }

  const QTextDocument &doc_;
  const QTextDocumentLayout *layout_;
  double height_;
  Pages &pages_;
  double end_ = 0;   // where the text placed so far ends
  double last_ = 0;  // the top of the last line placed
  PageStart item_;   // the paragraph or frame being placed, with the state before it
  bool noted_ = false;  // whether a page begins in it
};

std::unique_ptr<QTextDocument> newDocument() {
  std::unique_ptr<QTextDocument> doc = std::make_unique<TextDocument>();
  setUp(*doc);
  return doc;
}

void copyImages(const QTextDocument &from, QTextDocument &to) {
  for (QTextBlock b = from.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat()) {
        const QUrl name(f.toImageFormat().name());
        to.addResource(QTextDocument::ImageResource, name, from.resource(QTextDocument::ImageResource, name));
      }
}

// Inserts src at c; an empty paragraph at c (such as the one a page break
// made) takes the format of src's first paragraph and keeps its page break.
void insertDocument(QTextCursor &c, const QTextDocument &src) {
  copyImages(src, *c.document());
  c.beginEditBlock();
  c.removeSelectedText();
  const int start = c.position();
  const bool emptyBlock = c.block().length() == 1;
  const auto breakBefore = pageBreaks(c.blockFormat()) & QTextFormat::PageBreak_AlwaysBefore;
  c.insertFragment(QTextDocumentFragment(&src));
  if (emptyBlock) {
    QTextCursor s(c.document());
    s.setPosition(start);
    QTextBlockFormat f = src.begin().blockFormat();
    setPageBreaks(f, pageBreaks(f) | breakBefore);
    s.setBlockFormat(f);
    s.setBlockCharFormat(src.begin().charFormat());
  }
  c.endEditBlock();
}

// Inserts plain text: '\f' starts a new page, a line end a new paragraph.
// A new paragraph takes the current one's format but not its page break.
void insertPlainText(QTextCursor &c, QString text, const QTextCharFormat &format) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\n' && text[i] != u'\f')
      continue;
    c.insertText(text.mid(start, i - start), format);
    if (i < text.size()) {
      QTextBlockFormat f = c.blockFormat();
      setPageBreaks(f, text[i] == u'\f' ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
      c.insertBlock(f, format);
    }
    start = i + 1;
  }
}

// Binary content has control bytes that no text file has.
bool isText(const QByteArray &data) {
  return std::none_of(data.begin(), data.end(), [](char ch) {
    const auto b = uchar(ch);
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f';
  });
}

using sys::decodeText;

enum class Content { Rtf, Html, Text, Unknown };

Content sniff(const QByteArray &data) {
  const QByteArray start = (data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data).trimmed();
  if (start.startsWith("{\\rtf"))
    return Content::Rtf;
  if (!isText(data))
    return Content::Unknown;
  return start.startsWith('<') ? Content::Html : Content::Text;
}

bool decode(int format, const QByteArray &data, const QString &fileName, QTextDocument &body,
            const HeaderFooterParts &parts, PageGeometry &page) {
  Content content = Content::Unknown;
  switch (format) {
    case TextControl::OwnFormat:
      return readOwnFormat(data, body, parts, page);
    case TextControl::PlainText:
      content = isText(data) ? Content::Text : Content::Unknown;
      break;
    case TextControl::Html:
      content = isText(data) ? Content::Html : Content::Unknown;
      break;
    case TextControl::Rtf:
    case TextControl::Word:
      content = sniff(data);
      break;
  }
  switch (content) {
    case Content::Rtf:
      return readRtf(data.mid(data.indexOf('{')), body, parts, page);
    case Content::Html:
      return readHtml(data, fileName, body);
    case Content::Text: {
      QTextCursor c(&body);
      insertPlainText(c, decodeText(data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data), {});
      return true;
    }
    case Content::Unknown:
      break;
  }
  return false;
}

// Plain text with '\f' where a paragraph starts a new page.
QString plainText(const QTextDocument &doc) {
  QString s = doc.toPlainText();
  for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
    if (pageBreaks(b.blockFormat()) & QTextFormat::PageBreak_AlwaysBefore)
      s[b.position() - 1] = u'\f';
  return s;
}

QByteArray css(const QTextDocument &doc, const PageGeometry &p) {
  const auto pt = [](int twips) { return QByteArray::number(twips / 20.0, 'f', 2) + "pt"; };
  const QFont font = doc.defaultFont();
  return "@page { size: " + pt(p.width) + ' ' + pt(p.height) + "; margin: " + pt(p.top) + ' ' + pt(p.right) + ' ' +
         pt(p.bottom) + ' ' + pt(p.left) + "; }\nbody { font-family: \"" + font.family().toUtf8() +
         "\"; font-size: " + QByteArray::number(font.pointSizeF()) + "pt; }\n";
}

// A stylesheet file name relative to the HTML file's folder.
QString besideFile(const QString &name, const QString &htmlFile) {
  return QFileInfo(name).isAbsolute() ? name : QFileInfo(htmlFile).dir().filePath(name);
}

// A character format for text: that of a picture without its picture part.
QTextCharFormat textFormat(QTextCharFormat f) {
  for (int p : {QTextFormat::ObjectType, QTextFormat::ImageName, QTextFormat::ImageWidth, QTextFormat::ImageHeight,
                QTextFormat::ImageQuality})
    f.clearProperty(p);
  return f;
}

QString fieldValue(QString text) {
  text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
  text.replace(u'\r', QChar::LineSeparator);
  text.replace(u'\n', QChar::LineSeparator);
  return text;
}

QString visibleText(QString s) {
  s.replace(QChar::ParagraphSeparator, u'\n');
  s.replace(QChar::LineSeparator, u'\n');
  return s;
}

// The room a paragraph's frame gives it above and below its text, in twips, is kept
// in its spacing; these properties say how much of the spacing is that room.
constexpr int FrameRoomTopProperty = QTextFormat::UserProperty + 100;
constexpr int FrameRoomBottomProperty = QTextFormat::UserProperty + 101;

// Room of the frame's top (4) or bottom (8) side: the text distance and the line, or
// the two lines of a double line with the line width between them.
int frameRoom(const QTextBlockFormat &f, int side) {
  const int style = f.intProperty(FrameStyleProperty);
  if (!(style & side))
    return 0;
  const int width = std::max(1, f.hasProperty(FrameWidthProperty) ? f.intProperty(FrameWidthProperty) : 20);
  return f.intProperty(FrameDistanceProperty) + (style & 64 ? 3 : 1) * width;
}

// The paragraph's spacing holds the room its frame takes now, beside its own.
void giveFrameRoom(const QTextBlock &block) {
  const QTextBlockFormat f = block.blockFormat();
  const int top = frameRoom(f, 4), bottom = frameRoom(f, 8);
  const int oldTop = f.intProperty(FrameRoomTopProperty), oldBottom = f.intProperty(FrameRoomBottomProperty);
  if (top == oldTop && bottom == oldBottom)
    return;
  QTextBlockFormat room;
  room.setTopMargin(f.topMargin() + (top - oldTop) / TwipsPerPixel);
  room.setBottomMargin(f.bottomMargin() + (bottom - oldBottom) / TwipsPerPixel);
  room.setProperty(FrameRoomTopProperty, top);
  room.setProperty(FrameRoomBottomProperty, bottom);
  QTextCursor(block).mergeBlockFormat(room);
}

// The paragraphs of the selection.
void giveFramesRoom(const QTextCursor &c) {
  const QTextDocument *doc = c.document();
  const QTextBlock last = doc->findBlock(c.selectionEnd());
  for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid() && b.position() <= last.position(); b = b.next())
    giveFrameRoom(b);
}

// The paragraph's spacing without the room of its frame: its own.
QTextBlockFormat withoutFrameRoom(QTextBlockFormat f) {
  f.setTopMargin(f.topMargin() - f.intProperty(FrameRoomTopProperty) / TwipsPerPixel);
  f.setBottomMargin(f.bottomMargin() - f.intProperty(FrameRoomBottomProperty) / TwipsPerPixel);
  f.clearProperty(FrameRoomTopProperty);
  f.clearProperty(FrameRoomBottomProperty);
  return f;
}

// A copy of body as files hold it, the paragraphs with their own spacing; nullptr when
// no frame takes room in body.
std::unique_ptr<QTextDocument> withoutFramesRoom(const QTextDocument &body) {
  std::unique_ptr<QTextDocument> copy;
  for (QTextBlock b = body.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat f = b.blockFormat();
    if (f.intProperty(FrameRoomTopProperty) == 0 && f.intProperty(FrameRoomBottomProperty) == 0)
      continue;
    if (!copy) {
      copy.reset(body.clone());
      setUp(*copy);
      copyImages(body, *copy);
    }
    QTextBlock own = copy->findBlockByNumber(b.blockNumber());
    QTextCursor(own).setBlockFormat(withoutFrameRoom(own.blockFormat()));
  }
  return copy;
}

}  // namespace

TextControl::TextControl(QObject *parent)
    : QObject(parent), main_(newDocument()), header_(newDocument()), firstHeader_(newDocument()),
      footer_(newDocument()), firstFooter_(newDocument()) {
  main_->clearUndoRedoStacks();  // setting the document up is no step to take back
  watchEdits();
  resetCursors();
}

void TextControl::watchEdits() {
  // Qt lays out after an edit from the edit on (and all after a change of the page);
  // the pages are cut again from there.
  connect(main_.get(), &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
    change_ = change_.from == INT_MAX ? Change{from, from + added, added - removed} : Change{std::min(change_.from, from)};
  });
  connect(main_->documentLayout(), &QAbstractTextDocumentLayout::update, this, [this] {
    // One edit since the last cut can keep the pages after it; more are cut again whole from the first.
    cut_ = cut_.from == INT_MAX ? (change_.from == INT_MAX ? Change{0} : change_) : Change{std::min(cut_.from, change_.from)};
    change_ = {};
  });
  connect(main_.get(), &QTextDocument::contentsChanged, this, [this] {
    edited_ = edited_ || !editingThroughControl_;
    emit Changed();
  });
  for (QTextDocument *part : {header_.get(), firstHeader_.get(), footer_.get(), firstFooter_.get()})
    connect(part, &QTextDocument::contentsChanged, this, &TextControl::Changed);
}

void TextControl::dropLayout() {
  cut_ = {0};
  if (!main_->pageSize().isNull())
    main_->setPageSize(kNoLayout);
}

// The whole main text at once on long pages (pageCount finishes Qt's lazy layout),
// and the width of the headers and footers. The control cuts the long pages into
// pages itself (pageTops): Qt's own paging lays out every paragraph across a page
// end after an edit again, so that a key would cost as much as the text after it.
void TextControl::layOut() const {
  for (QTextDocument *part : {header_.get(), firstHeader_.get(), footer_.get(), firstFooter_.get()})
    part->setTextWidth(contentSize().width());
  if (main_->pageSize().isNull()) {
    layOutLong(*main_, contentSize().width());
    cut_ = {0};
    change_ = {};
  } else if (edited_)
    main_->markContentsDirty(0, main_->characterCount());
  edited_ = false;
  main_->pageCount();
}

// Cut again after each change of the layout, from where it changed: a walk over the
// lines, no layout.
const std::vector<double> &TextControl::pageTops() const {
  layOut();
  if (cut_.from != INT_MAX)
    PageCutter(*main_, contentSize().height(), pages_).cutFrom(cut_.from, cut_.end, cut_.shift);
  cut_ = {};
  return pages_.overflow ? kNoPages : pages_.tops;
}

// A height in the main text's pages one below the other to one in its long pages, and back.
double TextControl::textY(double pagedY) const {
  const std::vector<double> &tops = pageTops();
  if (tops.empty())
    return pagedY;
  const double height = contentSize().height();
  const int page = std::clamp(int(std::floor(pagedY / height)), 0, int(tops.size()) - 1);
  return tops[page] + pagedY - page * height;
}

double TextControl::pagedY(double textY) const {
  const std::vector<double> &tops = pageTops();
  const int page = int(std::upper_bound(tops.begin(), tops.end(), textY) - tops.begin()) - 1;
  if (page < 0)
    return textY;
  return page * contentSize().height() + textY - tops[page];
}

TextControl::~TextControl() = default;

void TextControl::setPage(int PageGeometry::*field, int twips) {
  if (page_.*field == twips)
    return;
  page_.*field = twips;
  dropLayout();
}

void TextControl::SetPageWidth(int twips) { setPage(&PageGeometry::width, twips); }
void TextControl::SetPageHeight(int twips) { setPage(&PageGeometry::height, twips); }
void TextControl::SetPageMarginL(int twips) { setPage(&PageGeometry::left, twips); }
void TextControl::SetPageMarginT(int twips) { setPage(&PageGeometry::top, twips); }
void TextControl::SetPageMarginR(int twips) { setPage(&PageGeometry::right, twips); }
void TextControl::SetPageMarginB(int twips) { setPage(&PageGeometry::bottom, twips); }

// Page and margins set one by one may leave no text area: it keeps the least.
// The width is in whole units: Qt rounds a table's width up to a whole unit,
// which would put the right border of a table as wide as the text past it.
QSizeF TextControl::contentSize() const {
  const PageGeometry page = sanePage(page_);
  return QSizeF(std::floor(twipsToUnits(std::max(MinTextTwips, page.width - page.left - page.right))),
                twipsToUnits(std::max(MinTextTwips, page.height - page.top - page.bottom)));
}

void TextControl::resetCursors() {
  field_ = {};
  mainCursor_ = QTextCursor(main_.get());
  partCursor_ = QTextCursor(footer_.get());
  selected_ = MainTextPart;
}

int TextControl::Load(const QString &fileName, qint64 offset, int format, bool curSelection) {
  QFile file(fileName);
  if (!openRegularFile(file, kMaxDocumentBytes) || (offset > 0 && !file.seek(offset)))
    return 0;
  auto body = newDocument();
  std::unique_ptr<QTextDocument> header = newDocument(), firstHeader = newDocument(), footer = newDocument(),
                                 firstFooter = newDocument();
  PageGeometry page;
  if (!decode(format, file.read(kMaxDocumentBytes), fileName, *body,
              {header.get(), firstHeader.get(), footer.get(), firstFooter.get()}, page))
    return 0;
  for (QTextDocument *doc : {body.get(), header.get(), firstHeader.get(), footer.get(), firstFooter.get()}) {
    setUp(*doc);  // HTML resets the document's frame
    makeLists(*doc);
    for (QTextTable *table : tablesOf(*doc)) {
      QTextTableFormat f = table->format();
      f.setProperty(TableIdProperty, nextTableId_++);
      table->setFormat(f);
    }
    QTextCursor whole(doc);
    whole.select(QTextCursor::Document);
    giveFramesRoom(whole);
  }
  // The page values of the file; the stylesheet settings stay the document's.
  std::copy_n(std::array{page.width, page.height, page.left, page.top, page.right, page.bottom}.begin(), 6,
              attributes_.begin());
  if (curSelection) {
    dropLayout();
    insertDocument(cursor(), *body);
    if (!partSelected())
      noteStep(UndoInput);
    return 1;
  }
  field_ = {};
  lastFieldId_ = 0;
  const bool wasEditingPart = partSelected();
  main_ = std::move(body);
  header_ = std::move(header);
  firstHeader_ = std::move(firstHeader);
  footer_ = std::move(footer);
  firstFooter_ = std::move(firstFooter);
  takeHeaderFooter(page);
  main_->clearUndoRedoStacks();
  undoKinds_.clear();
  SetControlChars(controlChars_);
  edited_ = false;
  watchEdits();
  resetCursors();
  if (wasEditingPart)
    emit HeaderFooterDeactivated();
  emit Changed();
  return 1;
}

int TextControl::Save(const QString &fileName, qint64 offset, int format, bool curSelection) {
  PageGeometry page = page_;
  int PageGeometry::*fields[] = {&PageGeometry::width, &PageGeometry::height, &PageGeometry::left,
                                 &PageGeometry::top,   &PageGeometry::right,  &PageGeometry::bottom};
  for (int i = 0; i < 6; ++i)
    if (attributes_[i] > 0)
      page.*fields[i] = attributes_[i];
  // The distances of header and footer from the page's edges as the pages show
  // them: a part too high for its distance stands nearer the edge, in its
  // margin. Other word processors keep a distance and take the room from the
  // text, which would give them more pages. (A part with text shows also
  // before the document is told it has parts.)
  if (headerFooter_ != 0 || !header_->isEmpty() || !footer_->isEmpty()) {
    for (QTextDocument *part : {header_.get(), firstHeader_.get(), footer_.get(), firstFooter_.get()})
      part->setTextWidth(contentSize().width());
    const auto distance = [this](bool footer) {
      double nearest = footer ? footerPosition_ : headerPosition_;
      for (int onPage : {1, 2}) {  // the first page's part and the others'
        const QTextDocument &part = pagePart(onPage, footer);
        const double top = partTop(part, footer);
        nearest = std::min(nearest, footer ? page_.height - top - unitsToTwips(part.size().height()) : top);
      }
      return std::max(1, int(std::lround(nearest)));  // 0 would state none
    };
    page.headerY = distance(false);
    page.footerY = distance(true);
  }
  page.titlePage = headerFooter_ & (FirstHeaderPart | FirstFooterPart);
  std::unique_ptr<QTextDocument> selection;
  if (curSelection) {
    selection = newDocument();
    copyImages(*cursor().document(), *selection);
    QTextCursor(selection.get()).insertFragment(cursor().selection());
    layOutLong(*selection, contentSize().width());
  }
  const QTextDocument &body = selection ? *selection : *main_;
  const std::unique_ptr<QTextDocument> ownSpacing = withoutFramesRoom(body);
  const QTextDocument &filed = ownSpacing ? *ownSpacing : body;
  std::vector<std::unique_ptr<QTextDocument>> ownParts;
  const HeaderFooterParts filedParts = partsWithoutFramesRoom(ownParts);
  QByteArray bytes;
  switch (format) {
    case PlainText: bytes = plainText(body).toUtf8(); break;
    case OwnFormat: bytes = writeOwnFormat(filed, filedParts, page); break;
    case Html:
      if (!html(filed, page, fileName, bytes))
        return 0;
      break;
    case Rtf:
    case Word:
      if (!selection)
        layOut();  // the written rows keep their laid-out heights
      if (ownSpacing)
        layOutLong(*ownSpacing, contentSize().width());
      bytes = writeRtf(filed, filedParts, page);
      break;
    case Css: bytes = css(body, page); break;
    case Pdf:
      bytes = pdf(body);
      if (bytes.isEmpty())
        return 0;
      break;
    default: return 0;
  }
  QFile file(fileName);
  const bool opened = offset > 0 ? file.open(QIODevice::ReadWrite) && file.resize(offset) && file.seek(offset)
                                 : file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  if (!opened || file.write(bytes) != bytes.size())
    return 0;
  // Writes are buffered: a full disk shows only when the rest is flushed at the close.
  file.close();
  return file.error() == QFileDevice::NoError ? 1 : 0;
}

// The page's HTML with the stylesheet (page, font and Qt's paragraph rules) as
// the stylesheet mode says: none, in the page, or in a file of its own that
// the page links (mode 2 keeps a file that is there). Formats of single
// paragraphs and characters stay style attributes.
bool TextControl::html(const QTextDocument &body, const PageGeometry &page, const QString &fileName,
                       QByteArray &out) const {
  static const QRegularExpression styleBlock(QStringLiteral("<style type=\"text/css\">(.*?)</style>"),
                                             QRegularExpression::DotMatchesEverythingOption);
  QString text = writeHtml(body);
  const QString stylesheet = QString::fromUtf8(css(body, page)) + styleBlock.match(text).captured(1);
  const int mode = attributes_[9];
  QString replacement;
  if (mode == 1) {
    replacement = QStringLiteral("<style type=\"text/css\">\n") + stylesheet + QStringLiteral("</style>");
  } else if (mode == 2 || mode == 3) {
    const QString name = stylesheetFile_.isEmpty() ? QFileInfo(fileName).completeBaseName() + ".css" : stylesheetFile_;
    QFile file(besideFile(name, fileName));
    if (mode == 3 || !file.exists()) {
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(stylesheet.toUtf8()) < 0)
        return false;
    }
    replacement = "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + name.toHtmlEscaped() + "\" />";
  }
  text.replace(styleBlock, replacement);
  out = text.toUtf8();
  return true;
}

// Every page of body as it is laid out, one PDF page per page, at the layout's resolution.
// Empty for a document beyond the layout's range, whose page count has run over.
QByteArray TextControl::pdf(const QTextDocument &body) const {
  Pages own;
  if (&body != main_.get())
    PageCutter(body, contentSize().height(), own).cutFrom(0);
  const std::vector<double> tops = &body == main_.get() ? pageTops() : own.overflow ? kNoPages : own.tops;
  if (tops.empty())
    return {};
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(LayoutDpi);
  writer.setPageSize(QPageSize(QSizeF(page_.width / 20.0, page_.height / 20.0), QPageSize::Point));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  for (int page = 1; page <= int(tops.size()); ++page) {
    if (page > 1)
      writer.newPage();
    renderPage(painter, body, tops, page, 100);
  }
  painter.end();
  return out;
}

int TextControl::LoadSaveAttribute(int index) const {
  return index >= 0 && index < int(attributes_.size()) ? attributes_[index] : 0;
}

void TextControl::SetLoadSaveAttribute(int index, int value) {
  if (index >= 0 && index < int(attributes_.size()))
    attributes_[index] = value;
}

QString TextControl::Text() const { return main_->toPlainText(); }

int TextControl::SelStart() const { return cursor().selectionStart(); }

void TextControl::SetSelStart(int pos) { MoveCaretTo(pos, false); }

void TextControl::MoveCaretTo(int pos, bool keepAnchor) {
  QTextCursor &c = cursor();
  c.setPosition(std::clamp(pos, 0, c.document()->characterCount() - 1),
                keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
}

QString TextControl::SelText() const { return visibleText(cursor().selectedText()); }

void TextControl::SetSelText(const QString &text) {
  QTextCursor &c = cursor();
  // Text typed next to a field or picture takes neither's properties.
  QTextCharFormat format = textFormat(c.charFormat());
  format.clearProperty(FieldIdProperty);
  editStep(UndoInput, [&](QTextCursor &) {
    c.beginEditBlock();
    c.removeSelectedText();
    insertPlainText(c, text, format);
    c.endEditBlock();
  });
}

bool TextControl::HeaderFooterSelect(int part) {
  if (part != FooterPart && part != MainTextPart)
    return false;
  selectPart(part);
  return true;
}

void TextControl::selectPart(int part) {
  selected_ = part;
  if (QTextDocument *doc = HeaderFooterDocument(part))
    partCursor_ = QTextCursor(doc);
}

int TextControl::Alignment() const {
  const Qt::Alignment a = cursor().blockFormat().alignment();
  return a & Qt::AlignHCenter ? AlignCenter : a & Qt::AlignRight ? AlignRight : a & Qt::AlignJustify ? AlignJustify : AlignLeft;
}

void TextControl::SetAlignment(int align) {
  QTextBlockFormat f;
  f.setAlignment(align == AlignRight ? Qt::AlignRight
                 : align == AlignCenter ? Qt::AlignHCenter
                 : align == AlignJustify ? Qt::AlignJustify
                                         : Qt::AlignLeft);
  editStep(UndoFormatting, [&f](QTextCursor &c) { c.mergeBlockFormat(f); });
}

int TextControl::SelLength() const { return cursor().selectionEnd() - cursor().selectionStart(); }

void TextControl::SetSelLength(int length) {
  QTextCursor &c = cursor();
  const int start = c.selectionStart();
  const int last = c.document()->characterCount() - 1;
  c.setPosition(start);
  c.setPosition(length < 0 ? last : std::clamp(start + length, start, last), QTextCursor::KeepAnchor);
}

void TextControl::Clip(int action) {
  QTextCursor &c = cursor();
  QClipboard *clipboard = QGuiApplication::clipboard();
  if ((action == 1 || action == 2) && c.hasSelection())
    clipboard->setText(visibleText(c.selectedText()));
  if (action == 2 || (action != 3 && !c.hasSelection()))
    return;
  if (action == 3) {
    SetSelText(clipboard->text());
    return;
  }
  editStep(UndoDeletion, [](QTextCursor &selection) { selection.removeSelectedText(); });
}

void TextControl::MergeCharFormat(const QTextCharFormat &format) {
  editStep(UndoFormatting, [&format](QTextCursor &c) { c.mergeCharFormat(format); });
}

void TextControl::noteStep(int kind) {
  const int steps = main_->availableUndoSteps();
  undoKinds_.resize(steps, UndoInput);
  if (steps > 0)
    undoKinds_[steps - 1] = kind;
}

int TextControl::CanUndo() const {
  const int steps = main_->availableUndoSteps();
  return steps > 0 && steps <= int(undoKinds_.size()) ? undoKinds_[steps - 1] : steps > 0 ? UndoInput : NoUndo;
}

int TextControl::CanRedo() const {
  const int steps = main_->availableUndoSteps();
  if (!main_->isRedoAvailable())  // availableRedoSteps stays 0 after an undo in Qt 6.4
    return 0;
  return (steps < int(undoKinds_.size()) ? undoKinds_[steps] : UndoInput) + 9;
}

void TextControl::Undo() {
  layOutWhatChanges([this] { main_->undo(&mainCursor_); });
}

void TextControl::Redo() {
  layOutWhatChanges([this] { main_->redo(&mainCursor_); });
}

void TextControl::SetControlChars(bool on) {
  controlChars_ = on;
  QTextOption option = main_->defaultTextOption();
  option.setFlags(on ? QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
                     : QTextOption::Flags());
  main_->setDefaultTextOption(option);
}

void TextControl::MoveCaret(QTextCursor::MoveOperation op, bool keepAnchor) {
  layOut();
  cursor().movePosition(op, keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
}

int TextControl::PosAt(const QPointF &point) const {
  layOut();
  QPointF at = point / TwipsPerUnit;
  if (!partSelected())
    at.setY(textY(at.y()));
  return cursor().document()->documentLayout()->hitTest(at, Qt::FuzzyHit);
}

QRectF TextControl::CaretRect() const {
  layOut();
  const int pos = cursor().position();
  const QTextBlock block = cursor().document()->findBlock(pos);
  const QTextLayout *layout = block.layout();
  if (!layout || layout->lineCount() == 0)
    return {};
  const QTextLine line = layout->lineForTextPosition(pos - block.position());
  if (!line.isValid())
    return {};
  // The block's place in the text, its frames (a table's cell) included.
  const QRectF box = cursor().document()->documentLayout()->blockBoundingRect(block);
  QPointF at = box.topLeft() + QPointF(line.cursorToX(pos - block.position()), line.y());
  if (!partSelected())
    at.setY(pagedY(at.y()));
  return QRectF(at * TwipsPerUnit, QSizeF(0, unitsToTwips(line.height())));
}

int TextControl::Find(const QString &what, int start) {
  if (what.isEmpty())
    return -1;
  int from = std::clamp(start, 0, main_->characterCount() - 1);
  for (;;) {
    const QTextCursor match = main_->find(what, from, QTextDocument::FindCaseSensitively);
    if (match.isNull())
      return -1;
    if (!containsField(match.selectionStart(), match.selectionEnd())) {
      mainCursor_ = match;
      return match.selectionStart();
    }
    from = match.selectionStart() + 1;
  }
}

// Whether any character in [from, to) of the main text (one paragraph) is
// part of a field.
bool TextControl::containsField(int from, int to) const {
  const QTextBlock block = main_->findBlock(from);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.position() < to && f.position() + f.length() > from && f.charFormat().hasProperty(FieldIdProperty))
      return true;
  }
  return false;
}

bool TextControl::FieldInsert(const QString &text) {
  QTextCursor &c = cursor();
  QTextCursor first(c.document());
  first.setPosition(c.selectionStart());
  if (c.hasSelection())
    first.movePosition(QTextCursor::NextCharacter);
  QTextCharFormat format = textFormat(first.charFormat());
  format.setProperty(FieldIdProperty, ++lastFieldId_);
  const int start = c.selectionStart();
  if (c.document() == main_.get())
    dropLayout();
  c.beginEditBlock();
  c.removeSelectedText();
  c.insertText(fieldValue(text), format);
  c.endEditBlock();
  field_.doc = c.document();
  field_.format = format;
  field_.range = QTextCursor(c.document());
  field_.range.setPosition(start);
  field_.range.setPosition(c.position(), QTextCursor::KeepAnchor);
  return true;
}

QString TextControl::FieldText() const {
  return field_.doc ? visibleText(field_.range.selectedText()) : QString();
}

void TextControl::SetFieldText(const QString &text) {
  if (!field_.doc)
    return;
  QTextCursor c = field_.range;
  const int start = c.selectionStart();
  if (field_.doc == main_.get())
    dropLayout();
  c.beginEditBlock();
  c.removeSelectedText();
  c.insertText(fieldValue(text), field_.format);
  c.endEditBlock();
  field_.range.setPosition(start);
  field_.range.setPosition(c.position(), QTextCursor::KeepAnchor);
}

const TextControl::Picture *TextControl::picture(const QString &fileName) {
  const QDateTime modified = QFileInfo(fileName).lastModified();
  if (const auto it = pictures_.constFind(fileName); it != pictures_.cend() && it->modified == modified)
    return &*it;
  QFile file(fileName);
  if (!openRegularFile(file, TextDocument::kMaxResourceBytes))
    return nullptr;
  const QByteArray bytes = file.read(TextDocument::kMaxResourceBytes);
  QImage image;
  if (!image.loadFromData(bytes))
    return nullptr;
  const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
  const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
  return &*pictures_.insert(fileName,
                            {modified, bytes, QSizeF(image.width() * 96 / dpiX, image.height() * 96 / dpiY)});
}

bool TextControl::ImageInsertAsChar(const QString &fileName, int textPos, int scaleX, int scaleY) {
  const Picture *p = picture(fileName);
  if (!p)
    return false;
  QTextDocument *doc = cursor().document();
  QTextImageFormat f;
  f.setName(addImageResource(*doc, p->bytes));
  f.setWidth(p->size.width() * scaleX / 100.0);
  f.setHeight(p->size.height() * scaleY / 100.0);
  if (doc == main_.get())
    dropLayout();
  QTextCursor c(doc);
  c.setPosition(std::clamp(textPos, 0, doc->characterCount() - 1));
  c.insertImage(f);
  return true;
}

int TextControl::CurrentPages() const { return int(pageTops().size()); }

// The range is four long pages of text; pages that a page break ends early hold less.
QString TextControl::PastTheRangeText() const {
  const int pages = int(4 * kLongPageHeight / contentSize().height());
  const QString about = QLocale(QLocale::German).toString(pages >= 1000 ? pages / 100 * 100 : pages);
  return QStringLiteral("Das Dokument ist länger als die etwa %1 Seiten dieser Größe, die sich anzeigen, "
                        "drucken und als PDF exportieren lassen; sein Text ist vollständig erhalten.")
      .arg(about);
}

bool TextControl::PrintPage(QPainter *painter, int page) const {
  return painter && renderPage(*painter, *main_, pageTops(), page, printZoom_);
}

// The paragraph at the top of area (one before it, whose frame may reach into
// area), so that a page's paragraphs are found without going through the others.
static QTextBlock firstBlockNear(const QTextDocument &body, const QRectF &area) {
  const int pos = body.documentLayout()->hitTest(QPointF(0, area.top()), Qt::FuzzyHit);
  const QTextBlock block = body.findBlock(std::max(0, pos));
  return block.previous().isValid() ? block.previous() : block;
}

// The framed sides of the paragraphs in area, the text distance outside their
// text; a double line is drawn as two lines a line width apart.
static void drawParagraphFrames(QPainter &painter, const QTextDocument &body, const QRectF &area) {
  for (QTextBlock block = firstBlockNear(body, area); block.isValid(); block = block.next()) {
    const QTextBlockFormat f = block.blockFormat();
    const QRectF text = body.documentLayout()->blockBoundingRect(block);
    if (text.top() > area.bottom())  // so are all that follow
      break;
    const int style = f.intProperty(FrameStyleProperty);
    if ((style & 15) == 0 || !text.intersects(area))
      continue;
    const double width = twipsToUnits(std::max(1, f.hasProperty(FrameWidthProperty) ? f.intProperty(FrameWidthProperty) : 20));
    const double d = twipsToUnits(f.intProperty(FrameDistanceProperty)) + width / 2.0;
    const QRectF frame = text.adjusted(-d, -d, d, d);
    const std::pair<int, QLineF> sides[] = {{1, {frame.topLeft(), frame.bottomLeft()}},
                                            {2, {frame.topRight(), frame.bottomRight()}},
                                            {4, {frame.topLeft(), frame.topRight()}},
                                            {8, {frame.bottomLeft(), frame.bottomRight()}}};
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    for (const auto &[bit, line] : sides) {
      if (!(style & bit))
        continue;
      painter.drawLine(line);
      if (style & 64) {  // the second line outside the first
        const QPointF out = bit == 1 ? QPointF(-2 * width, 0) : bit == 2 ? QPointF(2 * width, 0)
                          : bit == 4 ? QPointF(0, -2 * width) : QPointF(0, 2 * width);
        painter.drawLine(line.translated(out));
      }
    }
  }
}

// Dotted lines along the cell edges of the tables without a border: between
// two cells halfway between their texts, around the table at its edges.
static void drawGridLines(QPainter &painter, const QTextDocument &body, const QRectF &area) {
  QAbstractTextDocumentLayout *layout = body.documentLayout();
  painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
  for (QTextFrame *frame : body.rootFrame()->childFrames()) {
    const auto *table = qobject_cast<QTextTable *>(frame);
    if (!table || (table->format().border() > 0 && table->format().borderStyle() != QTextFrameFormat::BorderStyle_None))
      continue;
    const QRectF box = layout->frameBoundingRect(frame);
    if (!box.intersects(area))
      continue;
    const auto cellText = [&](int r, int c) {
      const QTextTableCell cell = table->cellAt(r, c);
      return layout->blockBoundingRect(cell.firstCursorPosition().block()) |
             layout->blockBoundingRect(cell.lastCursorPosition().block());
    };
    // The rows in area (and one on each side), found by halving: a long table is
    // not gone through for each page. Columns stand at the same places in every row.
    const auto firstRowBelow = [&](double y) {  // the first row whose text ends below y
      int lo = 0, hi = table->rows();
      while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (cellText(mid, 0).bottom() < y)
          lo = mid + 1;
        else
          hi = mid;
      }
      return lo;
    };
    const int firstRow = std::max(0, firstRowBelow(area.top()) - 1);
    const int lastRow = std::min(table->rows() - 1, firstRowBelow(area.bottom()) + 1);
    QList<double> xs{box.left()}, ys{box.top()};
    for (int c = 1; c < table->columns(); ++c) {
      double right = box.left(), left = box.right();
      for (int r = firstRow; r <= lastRow; ++r) {
        right = std::max(right, cellText(r, c - 1).right());
        left = std::min(left, cellText(r, c).left());
      }
      xs << (right + left) / 2;
    }
    for (int r = std::max(1, firstRow); r <= lastRow; ++r) {
      double bottom = box.top(), top = box.bottom();
      for (int c = 0; c < table->columns(); ++c) {
        bottom = std::max(bottom, cellText(r - 1, c).bottom());
        top = std::min(top, cellText(r, c).top());
      }
      ys << (bottom + top) / 2;
    }
    xs << box.right();
    ys << box.bottom();
    for (double x : xs)
      painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    for (double y : ys)
      painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
  }
}

// Dotted outlines of the text frames without a border.
static void drawMarkerLines(QPainter &painter, const QTextDocument &body) {
  painter.save();
  painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
  for (QTextFrame *frame : body.rootFrame()->childFrames())
    if (isTextFrame(frame) && textFrameBorder(frame) == 0)
      painter.drawRect(body.documentLayout()->frameBoundingRect(frame));
  painter.restore();
}

// Draws a picture made smaller in one step that averages its pixels: a painter that
// shrinks a picture to a fraction of its size samples it, and thin lines (the edges of
// a check box's picture on a page fitted into the preview) fall between the samples.
class SmoothImageHandler : public QTextImageHandler {
public:
  using QTextImageHandler::QTextImageHandler;
  void drawObject(QPainter *p, const QRectF &rect, QTextDocument *doc, int pos, const QTextFormat &format) override {
    QImage picture = image(doc, format.toImageFormat());
    const QSize shown = p->transform().mapRect(rect).size().toSize().expandedTo(QSize(1, 1));
    if (picture.width() > shown.width() || picture.height() > shown.height())
      picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p->drawImage(rect, picture);
    Q_UNUSED(pos);
  }
};

// The pictures of doc are drawn by SmoothImageHandler.
static void drawPicturesSmoothly(const QTextDocument &doc) {
  static SmoothImageHandler *const handler = new SmoothImageHandler(QGuiApplication::instance());
  doc.documentLayout()->registerHandler(QTextFormat::ImageObject, handler);
}

bool TextControl::renderPage(QPainter &painter, const QTextDocument &body, const std::vector<double> &tops, int page,
                             double zoomPercent) const {
  if (page < 1 || page > int(tops.size()))
    return false;
  const QSizeF content = contentSize();
  const double top = tops[page - 1];
  const double bottom = std::min(top + content.height(), page < int(tops.size()) ? tops[page] : top + content.height());
  const QPaintDevice *device = painter.device();
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.scale(device->logicalDpiX() * zoomPercent / (100.0 * LayoutDpi),
                device->logicalDpiY() * zoomPercent / (100.0 * LayoutDpi));
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  painter.save();
  painter.translate(twipsToUnits(page_.left), twipsToUnits(page_.top) - top);
  const QRectF area(0, top, content.width(), bottom - top);
  drawParagraphFrames(painter, body, area);  // frames lie in the margins too: before the clip
  if (selectionVisible_ && tableGridLines_) {
    // A table as wide as the text has its outer lines at the text's edges: clipped by the page only.
    painter.save();
    painter.setClipRect(QRectF(-twipsToUnits(page_.left), area.top(), twipsToUnits(page_.width), area.height()), Qt::IntersectClip);
    drawGridLines(painter, body, area);
    painter.restore();
  }
  painter.setClipRect(area, Qt::IntersectClip);
  if (selectionVisible_ && textFrameMarkerLines_)
    drawMarkerLines(painter, body);
  // Lines touching the page's edges from outside are not drawn at all (a PDF
  // would otherwise hold their clipped text).
  context.clip = area.adjusted(0, 1, 0, -1);
  if (selectionVisible_ && &body == main_.get() && mainCursor_.hasSelection()) {
    QTextCharFormat marked;
    marked.setBackground(QColor(0, 120, 215));
    marked.setForeground(Qt::white);
    context.selections.append({mainCursor_, marked});
  }
  drawPicturesSmoothly(body);
  body.documentLayout()->draw(&painter, context);
  painter.restore();
  for (const bool footer : {false, true}) {
    const QTextDocument &part = pagePart(page, footer);
    if (part.isEmpty())
      continue;
    drawPicturesSmoothly(part);
    const double top = twipsToUnits(partTop(part, footer));
    painter.save();
    painter.translate(twipsToUnits(page_.left), top);
    context.clip = QRectF(0, 0, content.width(), twipsToUnits(page_.height) - top);
    context.selections.clear();
    part.documentLayout()->draw(&painter, context);
    painter.restore();
  }
  painter.restore();
  return true;
}

}  // namespace text

namespace text {

QTextDocument *TextControl::HeaderFooterDocument(int part) const {
  switch (part) {
    case HeaderPart: return header_.get();
    case FirstHeaderPart: return firstHeader_.get();
    case FooterPart: return footer_.get();
    case FirstFooterPart: return firstFooter_.get();
    default: return nullptr;
  }
}

HeaderFooterParts TextControl::parts() const {
  return {header_.get(), firstHeader_.get(), footer_.get(), firstFooter_.get()};
}

// The parts as files hold them, each paragraph with its own spacing: a part whose
// frames take room is a copy, kept in copies.
HeaderFooterParts TextControl::partsWithoutFramesRoom(std::vector<std::unique_ptr<QTextDocument>> &copies) const {
  HeaderFooterParts filed = parts();
  for (QTextDocument **part : {&filed.header, &filed.firstHeader, &filed.footer, &filed.firstFooter})
    if (std::unique_ptr<QTextDocument> own = withoutFramesRoom(**part)) {
      own->setTextWidth((*part)->textWidth());
      *part = copies.emplace_back(std::move(own)).get();
    }
  return filed;
}

// The first page of a document with a first-page variant shows the first-page parts.
const QTextDocument &TextControl::pagePart(int page, bool footer) const {
  const bool first = page == 1 && (headerFooter_ & (FirstHeaderPart | FirstFooterPart));
  return *HeaderFooterDocument(footer ? (first ? FirstFooterPart : FooterPart) : (first ? FirstHeaderPart : HeaderPart));
}

// The header from its distance below the page's top edge, the footer ending at
// its distance above the bottom edge; a part too high for its margin keeps off
// the text.
double TextControl::partTop(const QTextDocument &part, bool footer) const {
  const double height = unitsToTwips(part.size().height());
  if (footer)
    return std::max<double>(page_.height - page_.bottom, page_.height - footerPosition_ - height);
  return std::max(0.0, std::min<double>(headerPosition_, page_.top - height));
}

QPointF TextControl::HeaderFooterOrigin(int part) const {
  const QTextDocument *doc = HeaderFooterDocument(part);
  if (!doc)
    return {};
  layOut();
  return QPointF(page_.left, partTop(*doc, part == FooterPart || part == FirstFooterPart));
}

int TextControl::HeaderFooterPage(int part) const {
  return (part == HeaderPart || part == FooterPart) && (headerFooter_ & (FirstHeaderPart | FirstFooterPart)) ? 2 : 1;
}

void TextControl::SetHeaderFooter(int parts) {
  headerFooter_ = parts;
  if (partSelected() && !(parts & selected_))
    HeaderFooterActivate(MainTextPart);
}

bool TextControl::HeaderFooterActivate(int part) {
  if (part == MainTextPart) {
    const bool wasEditingPart = partSelected();
    selectPart(MainTextPart);
    if (wasEditingPart)
      emit HeaderFooterDeactivated();
    return true;
  }
  if (!HeaderFooterDocument(part) || !(headerFooter_ & part))
    return false;
  selectPart(part);
  emit HeaderFooterActivated(part);
  return true;
}

int TextControl::HeaderFooterPosition(int part) const {
  return part == FooterPart ? footerPosition_ : headerPosition_;
}

void TextControl::SetHeaderFooterPosition(int part, int twips) {
  (part == FooterPart ? footerPosition_ : headerPosition_) = std::max(0, twips);
}

// A document states its header and footer distances only when it has parts;
// the first-page variant brings all four parts.
void TextControl::takeHeaderFooter(const PageGeometry &page) {
  headerPosition_ = page.headerY > 0 ? page.headerY : kDefaultHeaderFooterY;
  footerPosition_ = page.footerY > 0 ? page.footerY : kDefaultHeaderFooterY;
  headerFooter_ = page.titlePage                       ? 15
                  : page.headerY > 0 || page.footerY > 0 ? HeaderPart | FooterPart
                                                         : (header_->isEmpty() ? 0 : HeaderPart) |
                                                               (footer_->isEmpty() ? 0 : FooterPart);
}

bool TextControl::TableInsert(int rows, int columns, int textPos, int tableId) {
  if (rows < 1 || columns < 1)
    return false;
  QTextCursor &c = cursor();
  if (textPos >= 0)
    c.setPosition(std::min(textPos, c.document()->characterCount() - 1));
  if (c.currentTable())
    return false;
  QTextTableFormat format = tableFormat(15, 60);
  format.setProperty(TableIdProperty, tableId);
  editStep(UndoInput, [&](QTextCursor &) { c.insertTable(rows, columns, format); });
  return true;
}

bool TextControl::TextFrameInsert(int textPos, int width, int height) {
  QTextCursor &c = cursor();
  if (textPos >= 0)
    c.setPosition(std::min(textPos, c.document()->characterCount() - 1));
  if (c.currentTable() || width < 1 || height < 1)
    return false;
  editStep(UndoInput, [&](QTextCursor &) { c.insertFrame(textFrameFormat(width, height)); });
  return true;
}

int TextControl::TableAtInputPos() const {
  const QTextTable *table = cursor().currentTable();
  return table ? table->format().intProperty(TableIdProperty) : 0;
}

int TextControl::TableRowAtInputPos() const {
  const QTextTable *t = cursor().currentTable();
  return t ? t->cellAt(cursor()).row() + 1 : 0;
}

int TextControl::TableColAtInputPos() const {
  const QTextTable *t = cursor().currentTable();
  return t ? t->cellAt(cursor()).column() + 1 : 0;
}

// Applies edit to the caret's table and cell as one undo step; false outside
// tables. The caret stays in its cell, which moves by moveRows and moveColumns
// (or to the nearest cell when its own is gone).
bool TextControl::tableEdit(const std::function<void(QTextTable &, const QTextTableCell &)> &edit,
                            int moveRows, int moveColumns) {
  QTextCursor &c = cursor();
  QTextTable *t = c.currentTable();
  if (!t)
    return false;
  editStep(UndoInput, [&](QTextCursor &) {
    const QTextTableCell cell = t->cellAt(c);
    const int offset = c.position() - cell.firstPosition();
    c.beginEditBlock();
    edit(*t, cell);
    c.endEditBlock();
    const QTextTableCell now = t->cellAt(std::clamp(cell.row() + moveRows, 0, t->rows() - 1),
                                         std::clamp(cell.column() + moveColumns, 0, t->columns() - 1));
    if (now.isValid())
      c.setPosition(std::min(now.firstPosition() + offset, now.lastPosition()));
  });
  return true;
}

bool TextControl::TableInsertColumn(int where) {
  return tableEdit([where](QTextTable &t, const QTextTableCell &cell) {
    t.insertColumns(cell.column() + (where == 2 ? 1 : 0), 1);
  }, 0, where == 2 ? 0 : 1);
}

bool TextControl::TableInsertLines(int where, int count) {
  return tableEdit([where, count](QTextTable &t, const QTextTableCell &cell) {
    t.insertRows(cell.row() + (where == 2 ? 1 : 0), std::max(1, count));
  }, where == 2 ? 0 : std::max(1, count), 0);
}

bool TextControl::TableDeleteColumn() {
  return tableEdit([](QTextTable &t, const QTextTableCell &cell) { t.removeColumns(cell.column(), 1); }, 0, 0);
}

bool TextControl::TableDeleteLines() {
  QTextCursor &c = cursor();
  QTextTable *t = c.currentTable();
  if (!t)
    return false;
  const int first = t->cellAt(c.selectionStart()).row();
  const QTextTableCell lastCell = t->cellAt(c.selectionEnd());
  const int last = lastCell.isValid() ? lastCell.row() : t->rows() - 1;
  if (first > 0 || last < t->rows() - 1)
    return tableEdit([first, last](QTextTable &table, const QTextTableCell &) {
      table.removeRows(first, last - first + 1);
    }, 0, 0);
  // All rows: the table goes.
  c.setPosition(t->firstPosition() - 1);
  c.setPosition(t->lastPosition() + 1, QTextCursor::KeepAnchor);
  editStep(UndoDeletion, [](QTextCursor &table) { table.removeSelectedText(); });
  return true;
}

bool TextControl::TableSplit(int where) {
  QTextCursor &c = cursor();
  QTextTable *t = c.currentTable();
  if (!t)
    return false;
  const int first = t->cellAt(c).row() + (where == 2 ? 1 : 0);  // first row of the second table
  if (first <= 0 || first >= t->rows())
    return false;
  int id = 0;
  for (QTextFrame *frame : c.document()->rootFrame()->childFrames())
    if (auto *other = qobject_cast<QTextTable *>(frame))
      id = std::max(id, other->format().intProperty(TableIdProperty));
  editStep(UndoInput, [&](QTextCursor &) {
    QTextCursor rows(c.document());
    rows.setPosition(t->cellAt(first, 0).firstPosition());
    rows.setPosition(t->cellAt(t->rows() - 1, t->columns() - 1).lastPosition(), QTextCursor::KeepAnchor);
    const QTextDocumentFragment lower = rows.selection();
    QTextTableFormat format = t->format();
    format.setProperty(TableIdProperty, id + 1);
    c.beginEditBlock();
    t->removeRows(first, t->rows() - first);
    c = t->lastCursorPosition();
    c.movePosition(QTextCursor::NextCharacter);  // the paragraph after the table
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.movePosition(QTextCursor::PreviousBlock);
    const int at = c.position();
    c.insertFragment(lower);
    c.endEditBlock();
    // Qt knows the new table only after the edit block: its number is set in the same step.
    c.joinPreviousEditBlock();
    if (auto *second = qobject_cast<QTextTable *>(c.document()->frameAt(at + 1)))
      second->setFormat(format);
    c.endEditBlock();
    c = t->lastCursorPosition();
    c.movePosition(QTextCursor::NextCharacter);  // the caret between the tables
  });
  return true;
}

QTextTable *TextControl::table(int tableId) const {
  for (QTextTable *t : tablesOf(*cursor().document()))
    if (t->format().intProperty(TableIdProperty) == tableId)
      return t;
  return nullptr;
}

int TextControl::TableRows(int tableId) const {
  const QTextTable *t = table(tableId);
  return t ? t->rows() : 0;
}

int TextControl::TableColumns(int tableId) const {
  const QTextTable *t = table(tableId);
  return t ? t->columns() : 0;
}

int TextControl::TableCellStart(int tableId, int row, int column) const {
  const QTextTable *t = table(tableId);
  return t ? t->cellAt(row - 1, column - 1).firstPosition() + 1 : 0;
}

int TextControl::TableCellLength(int tableId, int row, int column) const {
  const QTextTable *t = table(tableId);
  if (!t)
    return 0;
  const QTextTableCell cell = t->cellAt(row - 1, column - 1);
  return cell.lastPosition() - cell.firstPosition();
}

// The property's value in every paragraph of the selection; -1 when they differ.
int TextControl::blockProperty(int property) const {
  const QTextCursor &c = cursor();
  const QTextDocument *doc = c.document();
  QTextBlock block = doc->findBlock(c.selectionStart());
  const QTextBlock last = doc->findBlock(c.selectionEnd());
  const int value = block.blockFormat().intProperty(property);
  for (; block.isValid() && block.position() <= last.position(); block = block.next())
    if (block.blockFormat().intProperty(property) != value)
      return -1;
  return value;
}

// A frame's property of the selected paragraphs; their spacing makes room for the frame.
void TextControl::setFrameProperty(int property, int value) {
  QTextBlockFormat format;
  format.setProperty(property, value);
  formattingStep([&format](QTextCursor &c) {
    c.mergeBlockFormat(format);
    giveFramesRoom(c);
  });
}

QString TextControl::ImageFilters() const {
  return QStringLiteral("Image Files|*.png;*.jpg;*.jpeg;*.bmp;*.gif");
}

// The colour of the property in every character of the selection (the character
// before the caret when there is none); -1 when they differ.
int TextControl::selectionColor(QTextFormat::Property property, QRgb none) const {
  const QTextCursor &c = cursor();
  const auto colorAt = [&](int pos) {
    QTextCursor at(c.document());
    at.setPosition(pos);
    const QBrush brush = at.charFormat().brushProperty(property);
    return int((brush.style() == Qt::NoBrush ? none : brush.color().rgb()) & 0xFFFFFF);
  };
  if (!c.hasSelection())
    return colorAt(c.position());
  const int first = colorAt(c.selectionStart() + 1);
  for (int pos = c.selectionStart() + 2; pos <= c.selectionEnd(); ++pos)
    if (colorAt(pos) != first)
      return -1;
  return first;
}

int TextControl::ForeColor() const { return selectionColor(QTextFormat::ForegroundBrush, qRgb(0, 0, 0)); }

void TextControl::SetForeColor(int rgb) {
  QTextCharFormat format;
  format.setForeground(QColor(QRgb(rgb)));
  MergeCharFormat(format);
}

int TextControl::TextBkColor() const { return selectionColor(QTextFormat::BackgroundBrush, qRgb(255, 255, 255)); }

void TextControl::SetTextBkColor(int rgb) {
  QTextCharFormat format;
  format.setBackground(QColor(QRgb(rgb)));
  MergeCharFormat(format);
}

int TextControl::ListType() const {
  const QTextList *list = cursor().currentList();
  if (!list)
    return 0;
  return list->format().style() == QTextListFormat::ListDisc ? 2 : 4;
}

// The selected paragraphs become one list (again) of the type, at the level and
// positions of the list the first of them is in.
void TextControl::SetListType(int type) {
  formattingStep([this, type](QTextCursor &c) {
    if (type == 2 || type == 4) {
      QTextListFormat lf;
      if (const QTextList *list = c.currentList())
        lf = list->format();
      else
        lf.setIndent(1);
      lf.setStyle(type == 2 ? QTextListFormat::ListDisc : listStyle(numberingFormat_));
      c.createList(lf);
    } else {
      const QTextDocument *doc = c.document();
      const QTextBlock last = doc->findBlock(c.selectionEnd());
      for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid() && b.position() <= last.position();
           b = b.next())
        if (QTextList *list = b.textList()) {
          list->remove(b);
          QTextBlockFormat f = b.blockFormat();
          f.setLeftMargin(0);
          f.setIndent(0);  // which Qt gives the paragraph its list's level
          QTextCursor(b).setBlockFormat(f);
        }
    }
  });
}

int TextControl::ListLevel() const {
  const QTextList *list = cursor().currentList();
  return list ? list->format().indent() : 0;
}

int TextControl::BulletAttribute(int index) const {
  if (ListType() != 2)
    return 0;
  const QTextListFormat lf = cursor().currentList()->format();
  return index == 2 ? lf.indent() : index == 3 ? listPosition(lf) : index == 5 ? listTextPosition(lf) : 0;
}

int TextControl::NumberingAttribute(int index) const {
  if (ListType() != 4)
    return 0;
  const QTextListFormat lf = cursor().currentList()->format();
  switch (index) {
    case 1: return numberingFormat(lf.style());
    case 3: return lf.indent();
    case 4: return listPosition(lf);
    case 9: return listTextPosition(lf);
    default: return 0;
  }
}

// The layout indents list items by their level: a left margin moves the text to its position.
bool TextControl::SetListAttributes(int level, int position, int textPosition) {
  const QTextList *list = cursor().currentList();
  if (!list || level < 1 || level > 9 || position < 0 || textPosition < 0)
    return false;
  QTextListFormat lf = list->format();
  lf.setIndent(level);
  lf.setProperty(ListPositionProperty, position);
  lf.setProperty(ListTextPositionProperty, textPosition);
  formattingStep([&lf](QTextCursor &c) {
    c.createList(lf);
    QTextBlockFormat margin;
    margin.setLeftMargin(listItemMargin(lf));
    c.mergeBlockFormat(margin);
  });
  return true;
}

// An edit of the main text notes the kind of the step for the undo captions; the
// headers and footers keep none.
void TextControl::editStep(int kind, const std::function<void(QTextCursor &)> &edit) {
  const bool inMainText = !partSelected();
  layOutWhatChanges([&] { edit(cursor()); });
  if (inMainText)
    noteStep(kind);
}

// Qt's layout follows an edit through the control by laying out the paragraphs it
// changed; the paged layout then lays out again what follows them on their pages
// and the later tables, so a key costs more the more text stands after it.
void TextControl::layOutWhatChanges(const std::function<void()> &edit) {
  const QScopedValueRollback<bool> through(editingThroughControl_, true);
  edit();
}

void TextControl::formattingStep(const std::function<void(QTextCursor &)> &edit) {
  editStep(UndoFormatting, [&edit](QTextCursor &c) {
    c.beginEditBlock();
    edit(c);
    c.endEditBlock();
  });
}

QTextBlockFormat TextControl::ParagraphFormat() const {
  return withoutFrameRoom(cursor().document()->findBlock(cursor().selectionStart()).blockFormat());
}

// Spacing given is the paragraphs' own: the room of their frames is added to it.
void TextControl::MergeParagraphFormat(const QTextBlockFormat &format) {
  QTextBlockFormat own = format;
  if (format.hasProperty(QTextFormat::BlockTopMargin))
    own.setProperty(FrameRoomTopProperty, 0);
  if (format.hasProperty(QTextFormat::BlockBottomMargin))
    own.setProperty(FrameRoomBottomProperty, 0);
  formattingStep([&own](QTextCursor &c) {
    c.mergeBlockFormat(own);
    giveFramesRoom(c);
  });
}

QTextCharFormat TextControl::CharFormat() const {
  QTextCursor first(cursor().document());
  first.setPosition(cursor().selectionStart());
  if (cursor().hasSelection())
    first.movePosition(QTextCursor::NextCharacter);
  return first.charFormat();
}

QStringList TextControl::StyleNames() {
  return {QStringLiteral("Normal"), QStringLiteral("Heading 1"), QStringLiteral("Heading 2"),
          QStringLiteral("Heading 3")};
}

QString TextControl::Style() const {
  const int level = cursor().blockFormat().headingLevel();
  return StyleNames().value(level, StyleNames().first());
}

// A style is a heading level of the paragraphs with the size and weight of its text.
bool TextControl::SetStyle(const QString &name) {
  const int level = int(StyleNames().indexOf(name));
  if (level < 0)
    return false;
  static constexpr int points[] = {12, 16, 14, 13};
  formattingStep([&](QTextCursor &c) {
    const QTextDocument *doc = c.document();
    QTextCursor whole(c.document());
    whole.setPosition(doc->findBlock(c.selectionStart()).position());
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    whole.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    QTextBlockFormat block;
    block.setHeadingLevel(level);
    whole.mergeBlockFormat(block);
    QTextCharFormat chars;
    chars.setFontPointSize(points[level]);
    chars.setFontWeight(level > 0 ? QFont::Bold : QFont::Normal);
    whole.mergeCharFormat(chars);
    whole.mergeBlockCharFormat(chars);
  });
  return true;
}

QTextFrame *TextControl::currentTextFrame() const {
  for (QTextFrame *f = cursor().currentFrame(); f; f = f->parentFrame())
    if (isTextFrame(f))
      return f;
  return nullptr;
}

int TextControl::ObjectGetSelected() const {
  const QTextCursor &c = cursor();
  if (c.selectionEnd() - c.selectionStart() == 1) {
    QTextCursor at(c.document());
    at.setPosition(c.selectionEnd());  // its format is that of the character before
    if (at.charFormat().isImageFormat())
      return 4;
  }
  return currentTextFrame() ? 32 : 0;
}

QSize TextControl::ImageSize() const {
  if (ObjectGetSelected() != 4)
    return {};
  const QTextImageFormat f = CharFormat().toImageFormat();
  return QSize(int(std::lround(f.width() * TwipsPerPixel)), int(std::lround(f.height() * TwipsPerPixel)));
}

// Pixels at the picture's resolution, 96 dpi when it has none.
QSize TextControl::ImageNaturalSize() const {
  if (ObjectGetSelected() != 4)
    return {};
  QByteArray kind;
  QImage image;
  if (!image.loadFromData(imageResourceBytes(*cursor().document(), CharFormat().toImageFormat().name(), &kind)))
    return {};
  const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
  const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
  return QSize(int(std::lround(image.width() * 1440 / dpiX)), int(std::lround(image.height() * 1440 / dpiY)));
}

bool TextControl::SetImageSize(int width, int height) {
  if (ObjectGetSelected() != 4 || width < 1 || height < 1)
    return false;
  QTextImageFormat size;
  size.setWidth(width / TwipsPerPixel);
  size.setHeight(height / TwipsPerPixel);
  formattingStep([&size](QTextCursor &c) { c.mergeCharFormat(size); });
  return true;
}

QSize TextControl::TextFrameSize() const {
  const QTextFrame *frame = currentTextFrame();
  return frame ? textFrameSize(frame) : QSize();
}

int TextControl::TextFrameBorder() const {
  const QTextFrame *frame = currentTextFrame();
  return frame ? textFrameBorder(frame) : 0;
}

bool TextControl::SetTextFrameAttributes(int width, int height, int border) {
  QTextFrame *frame = currentTextFrame();
  if (!frame || width < 1 || height < 0 || border < 0)
    return false;
  formattingStep([&](QTextCursor &) { frame->setFrameFormat(textFrameFormat(width, height, border)); });
  return true;
}

int TextControl::TableBorderWidth() const {
  const QTextTable *t = cursor().currentTable();
  if (!t)
    return -1;
  const QTextTableFormat f = t->format();
  return f.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : int(std::lround(f.border() * TwipsPerPixel));
}

int TextControl::TableCellDistance() const {
  const QTextTable *t = cursor().currentTable();
  return t ? int(std::lround(t->format().cellPadding() * TwipsPerPixel)) : -1;
}

int TextControl::TableColumnWidth() const {
  const QTextTable *t = cursor().currentTable();
  if (!t)
    return -1;
  const QTextLength width = t->format().columnWidthConstraints().value(t->cellAt(cursor()).column());
  if (width.type() == QTextLength::FixedLength)
    return int(std::lround(width.rawValue() * TwipsPerPixel));
  if (width.type() == QTextLength::PercentageLength)
    return int(std::lround(width.rawValue() * tableWidth(t->format(), unitsToTwips(contentSize().width())) / 100));
  return 0;
}

bool TextControl::SetTableAttributes(int border, int distance, int columnWidth) {
  QTextCursor &c = cursor();
  QTextTable *t = c.currentTable();
  if (!t || border < 0 || distance < 0 || columnWidth < 0)
    return false;
  QTextTableFormat f = t->format();
  f.setBorder(border / TwipsPerPixel);
  f.setBorderStyle(border > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
  f.setCellPadding(distance / TwipsPerPixel);
  QList<QTextLength> widths = f.columnWidthConstraints();
  widths.resize(t->columns());
  const int first = t->cellAt(c.selectionStart()).column();
  const QTextTableCell lastCell = t->cellAt(c.selectionEnd());
  const int last = lastCell.isValid() ? lastCell.column() : t->columns() - 1;
  for (int column = std::min(first, last); column <= std::max(first, last); ++column)
    widths[column] = columnWidth > 0 ? QTextLength(QTextLength::FixedLength, columnWidth / TwipsPerPixel) : QTextLength();
  f.setColumnWidthConstraints(widths);
  formattingStep([&](QTextCursor &) { t->setFormat(f); });
  return true;
}

int TextControl::FrameStyle() const { return blockProperty(FrameStyleProperty); }

void TextControl::SetFrameStyle(int style) {
  constexpr int sides[] = {1, 2, 4, 8, 16};
  formattingStep([&](QTextCursor &c) {
    const QTextDocument *doc = c.document();
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    QTextCursor edit(c);  // goes from block to block, the selection stays
    for (QTextBlock block = doc->findBlock(c.selectionStart());
         block.isValid() && block.position() <= last.position(); block = block.next()) {
      int bits = block.blockFormat().intProperty(FrameStyleProperty);
      for (int side : sides) {
        if (style & side)
          bits |= side;
        if (style & (side << 8))
          bits &= ~side;
      }
      if (style & 64)
        bits |= 64;
      else if (style & 32)
        bits &= ~64;
      if (style & 128)
        bits |= 128;
      QTextBlockFormat format;
      format.setProperty(FrameStyleProperty, bits);
      edit.setPosition(block.position());
      edit.mergeBlockFormat(format);
    }
    giveFramesRoom(c);
  });
}

int TextControl::FrameLineWidth() const {
  const int width = blockProperty(FrameWidthProperty);
  return width == 0 ? 20 : width;  // a paragraph never framed has the 1 pt default
}

void TextControl::SetFrameLineWidth(int twips) { setFrameProperty(FrameWidthProperty, twips); }

int TextControl::FrameDistance() const { return blockProperty(FrameDistanceProperty); }

void TextControl::SetFrameDistance(int twips) { setFrameProperty(FrameDistanceProperty, twips); }

}  // namespace text
