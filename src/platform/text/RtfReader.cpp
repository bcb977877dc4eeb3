#include "RtfReader.h"

#include <QHash>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace text {
namespace {

struct Run {
  QString text;
  QTextCharFormat format;
};

struct Paragraph {
  QTextBlockFormat block;
  QTextCharFormat mark;  // format of the paragraph mark: height of an empty paragraph
  QList<Run> runs;
  bool pageBreak = false;
};

struct RowDef {
  QList<int> edges;  // right edge of each cell, twips
  int gap = 0;       // half the space between cells, twips
  int height = 0;    // twips: positive at least, negative exactly; 0 as high as its text
  bool borderSide = false;
  bool bordered = false;
  int borderWidth = 0;
};

struct Row;

// A paragraph of a table cell, or a table inside the cell (its rows).
struct Item {
  Paragraph paragraph;
  std::vector<Row> table;
};

using Cell = QList<Item>;

struct Row {
  QList<Cell> cells;
  RowDef def;
};

// A table being read: the rows read, the cells of the row being read and the
// items of its cell being read.
struct Level {
  std::vector<Row> rows;
  QList<Cell> row;
  Cell cell;
};

int columnsOf(const std::vector<Row> &rows) {
  int columns = 0;
  for (const Row &r : rows)
    columns = std::max<int>({columns, int(r.cells.size()), int(r.def.edges.size())});
  return columns;
}

// Block-format property of the reader: the text frames inside a paragraph's
// text frame that hold it, outermost first, as number, width, height and
// border width each; the first number is that of the paragraph's own frame.
constexpr int TextFrameChainProperty = QTextFormat::UserProperty + 102;  // +100, +101: the control's frame room

// One text frame a paragraph lies in.
struct FrameLevel {
  int id = 0;  // tells apart frames of one size; 0 in files of other word processors
  int width = 0, height = 0, border = 0;
  bool operator==(const FrameLevel &) const = default;
};

// The text frames holding a paragraph, outermost first.
QList<FrameLevel> frameChain(const QTextBlockFormat &block) {
  if (!block.hasProperty(TextFrameWidthProperty))
    return {};
  const QList<int> words = block.property(TextFrameChainProperty).value<QList<int>>();
  QList<FrameLevel> chain{{words.value(0), block.intProperty(TextFrameWidthProperty),
                           block.intProperty(TextFrameHeightProperty), block.intProperty(TextFrameBorderProperty)}};
  for (qsizetype i = 4; i + 3 < words.size(); i += 4)
    chain.append({words[i], words[i + 1], words[i + 2], words[i + 3]});
  return chain;
}

// One text flow (main text or footer) built paragraph by paragraph. Table
// rows are collected until the table ends, because RTF gives a table's shape
// only row by row. Paragraphs and tables go into the text frames they lie in,
// which open and close as the frames of the paragraphs change.
class Flow {
 public:
  explicit Flow(QTextDocument &doc) : doc_(doc), cursor_(&doc) {}

  QTextDocument &document() { return doc_; }

  void add(const QString &text, const QTextCharFormat &format) {
    QList<Run> &runs = pending_.runs;
    if (!runs.isEmpty() && runs.last().format == format && !format.isImageFormat())
      runs.last().text += text;
    else
      runs.append({text, format});
  }

  // depth: of the table the paragraph is in (1 a table of the flow, 2 a table
  // in its cell, ...), 0 outside tables.
  void pageBreak(const QTextBlockFormat &block, const QTextCharFormat &mark, int depth) {
    if (!pending_.runs.isEmpty())
      endParagraph(block, mark, depth);
    pending_.pageBreak = true;
  }

  void endParagraph(const QTextBlockFormat &block, const QTextCharFormat &mark, int depth) {
    pending_.block = block;
    pending_.mark = mark;
    if (depth > 0) {
      addToCell(depth);
    } else {
      flushTable();
      enter(frameChain(block));
      write(cursor_, pending_, fresh_);
    }
    pending_ = {};
  }

  void endCell(const QTextBlockFormat &block, const QTextCharFormat &mark, int depth) {
    pending_.block = block;
    pending_.mark = mark;
    addToCell(depth);
    pending_ = {};
    Level &l = levels_[depth - 1];
    l.row.append(l.cell);
    l.cell.clear();
  }

  void endRow(const RowDef &def, int depth) {
    reach(depth);
    Level &l = levels_[depth - 1];
    if (!l.cell.isEmpty()) {
      l.row.append(l.cell);
      l.cell.clear();
    }
    l.rows.push_back({l.row, def});
    l.row.clear();
  }

  bool hasPending() const { return !pending_.runs.isEmpty(); }

  void finish(const QTextBlockFormat &block, const QTextCharFormat &mark) {
    if (!pending_.runs.isEmpty())  // a break with nothing after it adds no page
      endParagraph(block, mark, 0);
    flushTable();
  }

 private:
  // The tables read down to depth: deeper ones end and go into the cell that
  // holds them, missing ones begin. A table lies in the text frames of its
  // first paragraph, and a page break before that paragraph is the table's:
  // pages begin at the paragraphs and tables of a flow, not in cells.
  void reach(int depth) {
    if (levels_.empty()) {
      tableFrames_ = frameChain(pending_.block);
      QTextFormat::PageBreakFlags breaks = pageBreaks(pending_.block);
      tableBreak_ = pending_.pageBreak || breaks.testFlag(QTextFormat::PageBreak_AlwaysBefore);
      setPageBreaks(pending_.block, breaks.setFlag(QTextFormat::PageBreak_AlwaysBefore, false));
      pending_.pageBreak = false;
    }
    while (int(levels_.size()) > depth) {
      Level inner = std::move(levels_.back());
      levels_.pop_back();
      endLastRow(inner);
      if (columnsOf(inner.rows) > 0)
        levels_.back().cell.append({{}, std::move(inner.rows)});
    }
    while (int(levels_.size()) < depth)
      levels_.emplace_back();
  }

  void addToCell(int depth) {
    reach(depth);
    levels_[depth - 1].cell.append({pending_, {}});
  }

  // Cells after the table's last row make a row of its shape.
  static void endLastRow(Level &l) {
    if (!l.cell.isEmpty()) {
      l.row.append(l.cell);
      l.cell.clear();
    }
    if (!l.row.isEmpty())
      l.rows.push_back({l.row, l.rows.empty() ? RowDef{} : l.rows.back().def});
    l.row.clear();
  }

  static void write(QTextCursor &c, Paragraph p, bool &fresh) {
    // A paragraph's frame words make text frames; a boxed paragraph is no frame.
    for (int property : {TextFrameWidthProperty, TextFrameHeightProperty, TextFrameBorderProperty,
                         TextFrameChainProperty})
      p.block.clearProperty(property);
    if (p.pageBreak)
      setPageBreaks(p.block, pageBreaks(p.block) | QTextFormat::PageBreak_AlwaysBefore);
    if (fresh) {
      c.setBlockFormat(p.block);
      c.setBlockCharFormat(p.mark);
      fresh = false;
    } else {
      c.insertBlock(p.block, p.mark);
    }
    for (const Run &r : p.runs) {
      if (r.format.isImageFormat())
        c.insertImage(r.format.toImageFormat());
      else
        c.insertText(r.text, r.format);
    }
  }

  // Closes the open text frames that do not hold chain's and opens the rest of
  // chain's, the caret in the innermost.
  void enter(const QList<FrameLevel> &chain) {
    qsizetype common = 0;
    while (common < open_.size() && common < chain.size() && open_[common].first == chain[common])
      ++common;
    while (open_.size() > common)
      continueAfter(open_.takeLast().second->lastCursorPosition());
    for (qsizetype i = common; i < chain.size(); ++i) {
      lowParagraphBefore();
      QTextFrame *frame = cursor_.insertFrame(textFrameFormat(chain[i].width, chain[i].height, chain[i].border));
      open_.append({chain[i], frame});
      cursor_ = frame->firstCursorPosition();
      fresh_ = true;
    }
  }

  // Qt keeps a paragraph before a table or frame at the start of a flow or
  // between two of them; make it as low as possible.
  void lowParagraphBefore() {
    if (!fresh_)
      return;
    QTextCharFormat tiny;
    tiny.setFontPointSize(1);
    cursor_.setBlockCharFormat(tiny);
    fresh_ = false;
  }

  // The cursor continues after the table or frame that ends at last.
  void continueAfter(QTextCursor last) {
    last.movePosition(QTextCursor::NextCharacter);
    cursor_ = last;
    fresh_ = true;
  }

  void flushTable() {
    if (levels_.empty())
      return;
    reach(1);
    endLastRow(levels_[0]);
    const std::vector<Row> rows = std::move(levels_[0].rows);
    levels_.clear();
    if (columnsOf(rows) == 0)  // rows without a cell hold no text
      return;
    enter(tableFrames_);
    lowParagraphBefore();
    QTextTable *table = insertTable(cursor_, rows);
    if (tableBreak_) {
      QTextTableFormat f = table->format();
      setPageBreaks(f, QTextFormat::PageBreak_AlwaysBefore);
      table->setFormat(f);
    }
    continueAfter(table->lastCursorPosition());
  }

  // The table of rows (with at least one column) at c, each cell with its
  // paragraphs and tables.
  static QTextTable *insertTable(QTextCursor &c, const std::vector<Row> &rows) {
    const int columns = columnsOf(rows);
    const RowDef &def = rows.front().def;
    QList<int> widths;
    for (int col = 0, x = 0; col < def.edges.size(); ++col) {
      widths << std::max(1, def.edges[col] - x);
      x = def.edges[col];
    }
    while (!widths.isEmpty() && widths.size() < columns)  // cells beyond the first row's
      widths << widths.last();
    // The space between cells fits into the narrowest cell.
    const int narrowest = widths.isEmpty() ? 0 : *std::min_element(widths.begin(), widths.end());
    const QTextTableFormat tf = tableFormat(def.bordered ? std::max(def.borderWidth, 1) : 0,
                                            std::clamp(def.gap, 0, narrowest / 2), widths);
    QTextTable *table = c.insertTable(int(rows.size()), columns, tf);
    for (int r = 0; r < int(rows.size()); ++r) {
      for (int col = 0; col < rows[r].cells.size(); ++col) {
        QTextCursor cc = table->cellAt(r, col).firstCursorPosition();
        bool cellFresh = true;
        for (const Item &item : rows[r].cells[col]) {
          if (item.table.empty()) {
            write(cc, item.paragraph, cellFresh);
          } else {
            cc = insertTable(cc, item.table)->lastCursorPosition();
            cc.movePosition(QTextCursor::NextCharacter);
            cellFresh = true;
          }
        }
        // After the text: the format of a cell's first paragraph mark is the cell's.
        if (const int height = rows[r].def.height) {
          QTextTableCellFormat cf = table->cellAt(r, col).format().toTableCellFormat();
          cf.setProperty(RowHeightProperty, height);
          table->cellAt(r, col).setFormat(cf);
        }
      }
    }
    return table;
  }

  QTextDocument &doc_;
  QTextCursor cursor_;
  bool fresh_ = true;  // the cursor's block has not been written yet
  Paragraph pending_;
  std::vector<Level> levels_;  // the tables being read, outermost first
  QList<FrameLevel> tableFrames_;  // the text frames of the table being read
  bool tableBreak_ = false;        // it begins a page
  QList<std::pair<FrameLevel, QTextFrame *>> open_;  // the text frames written into, outermost first
};

enum class Dest {
  Body, Header, FirstHeader, Footer, FirstFooter, FontTable, ColorTable, StyleSheet, Picture, ListNumber,
  Shape, ShapeName, ShapeValue, Skip
};

// A shape of another word processor (\\shp): its place in twips and its line.
struct Shape {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool line = true;
  int lineWidth = 15;     // twips
  bool textRead = false;  // its text box's text (\\shptxt) was read
};

// Deeper nesting of groups than any word processor writes marks a damaged or
// hostile file.
constexpr size_t kMaxGroupDepth = 1000;

struct State {
  Dest dest = Dest::Body;
  QTextCharFormat chr;
  QTextBlockFormat para;
  bool inTable = false;
  int itap = 0;            // depth of the paragraph's table (\\itap); \\intbl alone is 1
  bool nestProps = false;  // row words describe a row of a table inside a cell
  Dest shapeFlow = Dest::Body;  // inside a shape: the flow it stands in
  FrameLevel box;               // the text box the text is in (id 0: none)
  int uc = 1;
};

struct Picture {
  QByteArray hex;
  bool supported = false;  // PNG or JPEG
  int goalWidth = 0, goalHeight = 0;
  int scaleX = 100, scaleY = 100;
};

class Parser {
 public:
  Parser(const QByteArray &data, QTextDocument &body, const HeaderFooterParts &parts, PageGeometry &page)
      : data_(data), body_(body), header_(*parts.header), firstHeader_(*parts.firstHeader), footer_(*parts.footer),
        firstFooter_(*parts.firstFooter), page_(page) {}

  // False for data that is not RTF, nests its groups too deep, or ends inside
  // a group (a file cut short).
  bool run() {
    if (!data_.startsWith("{\\rtf"))
      return false;
    while (pos_ < data_.size()) {
      const char ch = data_[pos_++];
      if (ch == '{') {
        if (stack_.size() >= kMaxGroupDepth)
          return false;
        stack_.push_back(state_);
        skip_ = 0;
      } else if (ch == '}') {
        if (stack_.empty())
          break;  // the document's group has ended: what follows is no part of it
        closeGroup();
      } else if (ch == '\\') {
        controlWord();
      } else if (ch != '\r' && ch != '\n') {
        text(cp1252ToChar(uchar(ch)));
      }
    }
    if (!stack_.empty())
      return false;
    for (Flow *flow : {&body_, &header_, &firstHeader_, &footer_, &firstFooter_})
      flow->finish(state_.para, completed(state_.chr));
    page_ = sanePage(page_);
    return true;
  }

 private:
  void closeGroup() {
    const State inner = state_;
    state_ = stack_.back();
    stack_.pop_back();
    skip_ = 0;
    if (inner.dest == Dest::Picture && state_.dest != Dest::Picture)
      finishPicture();
    else if (isPart(inner.dest) && state_.dest != inner.dest)
      flow(inner.dest).finish(inner.para, completed(inner.chr));
    else if (inner.dest == Dest::ShapeValue && state_.dest != Dest::ShapeValue)
      shapeProperty();
    // A text box's last paragraph ends with the box.
    if (inner.box.id != 0 && !(state_.box == inner.box) && flow(inner.dest).hasPending())
      flow(inner.dest).endParagraph(boxed(inner.para, inner.box), completed(inner.chr), 0);
  }

  void controlWord() {
    if (pos_ >= data_.size())
      return;
    const char c = data_[pos_];
    if (!std::isalpha(uchar(c))) {
      ++pos_;
      symbol(c);
      return;
    }
    const qsizetype start = pos_;
    while (pos_ < data_.size() && std::isalpha(uchar(data_[pos_])))
      ++pos_;
    const QByteArray word = data_.mid(start, pos_ - start);
    bool hasParam = false;
    int param = 0;
    const qsizetype numStart = pos_;
    if (pos_ < data_.size() && (data_[pos_] == '-' || std::isdigit(uchar(data_[pos_])))) {
      ++pos_;
      while (pos_ < data_.size() && std::isdigit(uchar(data_[pos_])))
        ++pos_;
      param = data_.mid(numStart, pos_ - numStart).toInt(&hasParam);
    }
    if (pos_ < data_.size() && data_[pos_] == ' ')
      ++pos_;
    keyword(word, hasParam ? param : -1, hasParam);
  }

  void symbol(char c) {
    switch (c) {
      case '\'': {
        bool ok = false;
        const int b = data_.mid(pos_, 2).toInt(&ok, 16);
        pos_ += 2;
        if (ok)
          text(cp1252ToChar(uchar(b)));
        break;
      }
      case '*':
        starred_ = true;
        break;
      case '~':
        text(QChar::Nbsp);
        break;
      case '_':
        text(QChar(0x2011));
        break;
      case '\n':
      case '\r':
        keyword("par", -1, false);
        break;
      case '-':
      case ':':
      case '|':
        break;
      default:
        text(QChar::fromLatin1(c));
    }
  }

  // A character of the text; inside the font table it belongs to a name.
  void text(QChar ch) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (state_.dest) {
      case Dest::Body:
      case Dest::Header:
      case Dest::FirstHeader:
      case Dest::Footer:
      case Dest::FirstFooter:
        flow().add(QString(ch), characterFormat());
        break;
      case Dest::FontTable:
        if (ch == ';') {
          fonts_.insert(fontIndex_, fontName_.trimmed());
          readFormat_.reset();
          fontName_.clear();
        } else {
          fontName_ += ch;
        }
        break;
      case Dest::ColorTable:
        if (ch == ';') {
          colors_.append(colorDefined_ ? color_ : QColor());
          color_ = QColor(0, 0, 0);
          colorDefined_ = false;
        }
        break;
      case Dest::Picture:
        if (std::isxdigit(uchar(ch.toLatin1())))
          picture_.hex += ch.toLatin1();
        break;
      case Dest::StyleSheet:
        if (ch == ';') {
          styles_.insert(styleNumber_, styleName_.trimmed().toLower());
          styleName_.clear();
          styleNumber_ = 0;
        } else {
          styleName_ += ch;
        }
        break;
      case Dest::ShapeName:
        shapeName_ += ch;
        break;
      case Dest::ShapeValue:
        shapeValue_ += ch;
        break;
      case Dest::ListNumber:   // the number's own text: the list draws it
      case Dest::Shape:
      case Dest::Skip:
        break;
    }
  }

  static bool isPart(Dest d) {
    return d == Dest::Header || d == Dest::FirstHeader || d == Dest::Footer || d == Dest::FirstFooter;
  }

  Flow &flow(Dest d) {
    switch (d) {
      case Dest::Header: return header_;
      case Dest::FirstHeader: return firstHeader_;
      case Dest::Footer: return footer_;
      case Dest::FirstFooter: return firstFooter_;
      default: return body_;
    }
  }

  Flow &flow() { return flow(state_.dest); }

  // The format of the characters read now. It is completed again only when it
  // changes, so the characters of a run share one format and compare equal at once.
  QTextCharFormat characterFormat() {
    if (!readFormat_ || !(readFormat_->first == state_.chr))
      readFormat_.emplace(state_.chr, completed(state_.chr));
    return readFormat_->second;
  }

  // A character format completed with the document's default font and size.
  QTextCharFormat completed(QTextCharFormat f) const {
    if (!f.hasProperty(QTextFormat::FontFamilies))
      f.setFontFamilies({fonts_.value(defaultFont_, QStringLiteral("Times New Roman"))});
    if (!f.hasProperty(QTextFormat::FontPointSize))
      f.setFontPointSize(12);
    return f;
  }

  bool destination(const QByteArray &w) {
    static const QHash<QByteArray, Dest> known = {
        {"fonttbl", Dest::FontTable}, {"colortbl", Dest::ColorTable}, {"pict", Dest::Picture},
        {"footer", Dest::Footer},     {"footerr", Dest::Footer},      {"stylesheet", Dest::StyleSheet},
        {"info", Dest::Skip},         {"header", Dest::Header},       {"headerl", Dest::Skip},
        {"headerr", Dest::Header},    {"headerf", Dest::FirstHeader}, {"footerl", Dest::Skip},
        {"footerf", Dest::FirstFooter}, {"fldinst", Dest::Skip},        {"nonshppict", Dest::Skip},
        {"footnote", Dest::Skip},     {"listtable", Dest::Skip},      {"listoverridetable", Dest::Skip},
        {"revtbl", Dest::Skip},       {"rsidtbl", Dest::Skip},        {"pntext", Dest::Skip},
        {"pntxta", Dest::Skip},       {"pntxtb", Dest::Skip},         {"objdata", Dest::Skip},
        {"filetbl", Dest::Skip},      {"annotation", Dest::Skip},     {"pn", Dest::ListNumber},
        {"nonesttables", Dest::Skip}};
    const bool starred = starred_;
    starred_ = false;
    if (w == "shppict" || w == "fldrslt" || w == "field" || w == "result")
      return true;  // contents are part of the text
    if (w == "nesttableprops") {
      state_.nestProps = true;
      return true;
    }
    if (shapeDestination(w))
      return true;
    const auto it = known.find(w);
    if (state_.dest == Dest::Shape || state_.dest == Dest::ShapeName || state_.dest == Dest::ShapeValue) {
      if (!starred && it == known.end())
        return false;
      state_.dest = Dest::Skip;  // pictures and other parts of a shape's description
      return true;
    }
    if (it == known.end()) {
      if (!starred)
        return false;
      state_.dest = Dest::Skip;
      return true;
    }
    if (state_.dest == Dest::Skip)
      return true;
    state_.dest = *it;
    if (*it == Dest::Picture)
      picture_ = {};
    if (isPart(*it)) {
      state_.para = {};
      state_.inTable = false;
    }
    return true;
  }

  static bool isFlow(Dest d) { return d == Dest::Body || isPart(d); }

  // The destinations of a shape: its description (\\shpinst) with its place and
  // properties (\\sn name, \\sv value), the text of its text box (\\shptxt) and
  // what readers without shapes show (\\shprslt), skipped once the text box
  // is read. False for other words.
  bool shapeDestination(const QByteArray &w) {
    if (w == "shp") {
      if (state_.dest != Dest::Skip)
        shape_ = {};
    } else if (w == "shpinst") {
      if (isFlow(state_.dest)) {
        state_.shapeFlow = state_.dest;
        state_.dest = Dest::Shape;
      } else {
        state_.dest = Dest::Skip;
      }
    } else if (w == "sn" || w == "sv") {
      if (state_.dest == Dest::Shape) {
        state_.dest = w == "sn" ? Dest::ShapeName : Dest::ShapeValue;
        (w == "sn" ? shapeName_ : shapeValue_).clear();
      } else {
        state_.dest = Dest::Skip;
      }
    } else if (w == "shptxt") {
      if (state_.dest == Dest::Shape)
        enterTextBox();
      else
        state_.dest = Dest::Skip;
    } else if (w == "shprslt") {
      if (shape_.textRead)
        state_.dest = Dest::Skip;
    } else {
      return false;
    }
    return true;
  }

  // The text of a shape's text box: a text frame of the shape's size in the
  // flow the shape stands in; the text before it is a paragraph of its own.
  void enterTextBox() {
    Flow &target = flow(state_.shapeFlow);
    if (target.hasPending())
      target.endParagraph(boxed(state_.para, state_.box), characterFormat(), depth());
    state_.dest = state_.shapeFlow;
    state_.box = {-++shapes_, std::clamp(shape_.right - shape_.left, 144, MaxPageTwips),
                  std::clamp(shape_.bottom - shape_.top, 0, MaxPageTwips),
                  shape_.line ? std::clamp(shape_.lineWidth, 1, 1440) : 0};
    state_.para = {};
    state_.inTable = false;
    state_.itap = 0;
    shape_.textRead = true;
  }

  void shapeWord(const QByteArray &w, int n) {
    static const QHash<QByteArray, int Shape::*> words = {
        {"shpleft", &Shape::left}, {"shptop", &Shape::top}, {"shpright", &Shape::right}, {"shpbottom", &Shape::bottom}};
    if (const auto it = words.find(w); it != words.end())
      shape_.*(*it) = n;
  }

  // A shape property just read: its line, and the line's width (in EMU, 635 a twip).
  void shapeProperty() {
    bool ok = false;
    const int value = shapeValue_.trimmed().toInt(&ok);
    if (shapeName_.trimmed() == QLatin1String("fLine") && ok)
      shape_.line = value != 0;
    else if (shapeName_.trimmed() == QLatin1String("lineWidth") && ok)
      shape_.lineWidth = value / 635;
  }

  // The paragraph format p with the text box it lies in, if any.
  static QTextBlockFormat boxed(QTextBlockFormat p, const FrameLevel &box) {
    if (box.id == 0)
      return p;
    p.setProperty(TextFrameWidthProperty, box.width);
    p.setProperty(TextFrameHeightProperty, box.height);
    p.setProperty(TextFrameBorderProperty, box.border);
    p.setProperty(TextFrameChainProperty, QVariant::fromValue(QList<int>{box.id}));
    return p;
  }

  QTextBlockFormat paragraphFormat() const { return boxed(state_.para, state_.box); }

  void keyword(const QByteArray &w, int n, bool hasParam) {
    if (w == "bin") {  // raw bytes follow
      pos_ += std::max(0, n);
      return;
    }
    if (destination(w) || state_.dest == Dest::Skip)
      return;
    n = std::clamp(n, -32768, 32767);  // every number read here fits 16 bits: a larger one is damage
    if (w == "u") {
      text(QChar(char16_t(n < 0 ? n + 65536 : n)));
      skip_ = state_.uc;
      return;
    }
    if (w == "uc") {
      state_.uc = std::max(0, n);
      return;
    }
    switch (state_.dest) {
      case Dest::FontTable:
        if (w == "f")
          fontIndex_ = n;
        return;
      case Dest::ColorTable:
        colorWord(w, n);
        return;
      case Dest::Picture:
        pictureWord(w, n);
        return;
      case Dest::ListNumber:
        listNumberWord(w);
        return;
      case Dest::StyleSheet:
        if (w == "s")
          styleNumber_ = n;
        return;
      case Dest::Shape:
        shapeWord(w, n);
        return;
      case Dest::ShapeName:
      case Dest::ShapeValue:
        return;
      default:
        break;
    }
    if (documentWord(w, n) || paragraphWord(w, n) || characterWord(w, n, hasParam) || tableWord(w, n))
      return;
    static const QHash<QByteArray, char16_t> specials = {
        {"tab", u'\t'},        {"line", QChar::LineSeparator}, {"emdash", 0x2014}, {"endash", 0x2013},
        {"lquote", 0x2018},    {"rquote", 0x2019},             {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"bullet", 0x2022},             {"emspace", 0x2003},
        {"enspace", 0x2002}};
    if (const auto it = specials.find(w); it != specials.end())
      text(QChar(*it));
    else if (w == "par")
      flow().endParagraph(paragraphFormat(), characterFormat(), depth());
    else if (w == "page" || w == "sect")
      flow().pageBreak(paragraphFormat(), characterFormat(), depth());
  }

  bool documentWord(const QByteArray &w, int n) {
    static const QHash<QByteArray, int PageGeometry::*> words = {
        {"paperw", &PageGeometry::width},  {"paperh", &PageGeometry::height},
        {"pgwsxn", &PageGeometry::width},  {"pghsxn", &PageGeometry::height},
        {"margl", &PageGeometry::left},    {"margt", &PageGeometry::top},
        {"margr", &PageGeometry::right},   {"margb", &PageGeometry::bottom},
        {"marglsxn", &PageGeometry::left}, {"margtsxn", &PageGeometry::top},
        {"margrsxn", &PageGeometry::right}, {"margbsxn", &PageGeometry::bottom},
        {"headery", &PageGeometry::headerY}, {"footery", &PageGeometry::footerY}};
    if (const auto it = words.find(w); it != words.end()) {
      page_.*(*it) = n;
      return true;
    }
    if (w == "titlepg") {
      page_.titlePage = true;
      return true;
    }
    if (w == "deff") {
      defaultFont_ = n;
      readFormat_.reset();
      return true;
    }
    return false;
  }

  bool paragraphWord(const QByteArray &w, int n) {
    QTextBlockFormat &p = state_.para;
    if (w == "pard") {
      p = {};
      frameSide_ = 0;
      boxed_ = false;
      tabType_ = QTextOption::LeftTab;
      state_.inTable = false;
      state_.itap = 0;
    } else if (w == "ql") {
      p.setAlignment(Qt::AlignLeft);
    } else if (w == "qc") {
      p.setAlignment(Qt::AlignHCenter);
    } else if (w == "qr") {
      p.setAlignment(Qt::AlignRight);
    } else if (w == "qj") {
      p.setAlignment(Qt::AlignJustify);
    } else if (w == "li") {
      p.setLeftMargin(twipsToUnits(n));
    } else if (w == "ri") {
      p.setRightMargin(twipsToUnits(n));
    } else if (w == "fi") {
      p.setTextIndent(twipsToUnits(n));
    } else if (w == "sb") {
      p.setTopMargin(n / TwipsPerPixel);
    } else if (w == "sa") {
      p.setBottomMargin(n / TwipsPerPixel);
    } else if (w == "pagebb") {
      setPageBreaks(p, QTextFormat::PageBreak_AlwaysBefore);
    } else if (w == "intbl") {
      state_.inTable = true;
    } else if (w == "itap") {
      state_.itap = std::max(0, n);
    } else if (w == "ilvl") {
      p.setProperty(ListLevelProperty, n + 1);
    } else if (w == "ls") {
      p.setProperty(ListIdProperty, n);
    } else if (w == "sl") {
      if (n > 0)  // as a multiple of single lines (240)
        p.setLineHeight(n / 2.4, QTextBlockFormat::ProportionalHeight);
    } else if (w == "tqr" || w == "tqc" || w == "tqdec") {
      tabType_ = w == "tqr" ? QTextOption::RightTab : w == "tqc" ? QTextOption::CenterTab : QTextOption::DelimiterTab;
    } else if (w == "tx") {
      QList<QTextOption::Tab> tabs = p.tabPositions();
      tabs << QTextOption::Tab(n / TwipsPerPixel, tabType_, tabType_ == QTextOption::DelimiterTab ? QChar(u',') : QChar());
      p.setTabPositions(tabs);
      tabType_ = QTextOption::LeftTab;
    } else if (w == "s") {
      const QString name = styles_.value(n);
      if (name.startsWith(QLatin1String("heading ")))
        p.setHeadingLevel(name.mid(8).toInt());
    } else if (w == "box") {
      boxed_ = true;
      frameSide_ = 0;
      rowDef().borderSide = false;
      p.setProperty(TextFrameBorderProperty, 15);
    } else if (boxed_ && !frameSide_ && !rowDef().borderSide && w == "brdrw") {
      p.setProperty(TextFrameBorderProperty, n);
    } else if (w == "qzfrm" || w == "qzfrmw" || w == "qzfrmh" || w == "qzfrmb") {
      innerFrameWord(p, w, n);
    } else if (w == "absw") {
      p.setProperty(TextFrameWidthProperty, n);
    } else if (w == "absh") {
      p.setProperty(TextFrameHeightProperty, std::abs(n));  // negative: exactly that high
    } else if (const int side = frameSide(w)) {
      frameSide_ = side;
      rowDef().borderSide = false;
      p.setProperty(FrameStyleProperty, p.intProperty(FrameStyleProperty) | side);
    } else if (frameSide_ && !rowDef().borderSide && (w == "brdrw" || w == "brsp" || w == "brdrdb" || w == "qztablines")) {
      if (w == "brdrw")
        p.setProperty(FrameWidthProperty, n);
      else if (w == "brsp")
        p.setProperty(FrameDistanceProperty, n);
      else
        p.setProperty(FrameStyleProperty, p.intProperty(FrameStyleProperty) | (w == "brdrdb" ? 64 : 16));
    } else {
      return false;
    }
    return true;
  }

  // Words of this control's own on the paragraphs of text frames: a number
  // starts the next frame inside, its width, height and border width follow.
  static void innerFrameWord(QTextBlockFormat &p, const QByteArray &w, int n) {
    QList<int> words = p.property(TextFrameChainProperty).value<QList<int>>();
    if (w == "qzfrm")
      words << n << 0 << 0 << 0;
    else if (!words.isEmpty())
      words[words.size() - (w == "qzfrmw" ? 3 : w == "qzfrmh" ? 2 : 1)] = std::max(0, n);
    p.setProperty(TextFrameChainProperty, QVariant::fromValue(words));
  }

  // Paragraph numbering: the paragraph outside the group becomes a list item.
  void listNumberWord(const QByteArray &w) {
    static const QHash<QByteArray, std::pair<int, int>> words = {
        {"pnlvlblt", {ListTypeProperty, 2}}, {"pnlvlbody", {ListTypeProperty, 4}},
        {"pndec", {ListFormatProperty, 3}},  {"pnlcltr", {ListFormatProperty, 4}},
        {"pnucltr", {ListFormatProperty, 5}}, {"pnucrm", {ListFormatProperty, 6}},
        {"pnlcrm", {ListFormatProperty, 7}}};
    if (const auto it = words.find(w); it != words.end() && !stack_.empty())
      stack_.back().para.setProperty(it->first, it->second);
  }

  // The frame-style bit of a paragraph border word; 0 for any other word.
  static int frameSide(const QByteArray &w) {
    static const QHash<QByteArray, int> sides = {
        {"brdrl", 1}, {"brdrr", 2}, {"brdrt", 4}, {"brdrb", 8}, {"brdrbtw", 128}};
    return sides.value(w);
  }

  bool characterWord(const QByteArray &w, int n, bool hasParam) {
    QTextCharFormat &c = state_.chr;
    const bool on = !hasParam || n != 0;
    if (w == "plain")
      c = {};
    else if (w == "f")
      c.setFontFamilies({fonts_.value(n, fonts_.value(defaultFont_, QStringLiteral("Times New Roman")))});
    else if (w == "fs")
      c.setFontPointSize(n > 0 ? std::min(n, 3276) / 2.0 : 12);  // at most 1638 pt
    else if (w == "b")
      c.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (w == "i")
      c.setFontItalic(on);
    else if (w == "ul")
      c.setFontUnderline(on);
    else if (w == "ulnone")
      c.setFontUnderline(false);
    else if (w == "strike")
      c.setFontStrikeOut(on);
    else if (w == "cf") {
      const QColor color = colors_.value(n);
      if (color.isValid())
        c.setForeground(color);
      else
        c.clearForeground();
    } else if (w == "chcbpat" || w == "cb" || w == "highlight") {
      const QColor color = colors_.value(n);
      if (color.isValid())
        c.setBackground(color);
      else
        c.clearBackground();
    } else
      return false;
    return true;
  }

  bool tableWord(const QByteArray &w, int n) {
    RowDef &row = rowDef();
    if (w == "trowd") {
      row = {};
    } else if (w == "cellx") {
      row.edges << n;
    } else if (w == "trgaph") {
      row.gap = n;
    } else if (w == "trrh") {
      row.height = n;
    } else if (w == "qzrowfit") {
      row.height = 0;  // the height written is the one the row's text gave
    } else if (w.startsWith("clbrdr") || w.startsWith("trbrdr")) {
      row.borderSide = true;
    } else if (w == "brdrw") {
      if (row.borderSide)
        row.borderWidth = std::max(row.borderWidth, n);
    } else if (w == "brdrnone") {
      row.borderSide = false;
    } else if (w.startsWith("brdr")) {
      if (row.borderSide)
        row.bordered = true;
    } else if (w == "cell") {
      flow().endCell(paragraphFormat(), characterFormat(), 1);
    } else if (w == "nestcell") {
      flow().endCell(paragraphFormat(), characterFormat(), std::max(2, depth()));
    } else if (w == "row") {
      flow().endRow(row_, 1);
    } else if (w == "nestrow") {
      flow().endRow(nestedRow_, std::max(2, depth()));
    } else {
      return false;
    }
    return true;
  }

  // The depth of the table the paragraph is in; 0 outside tables. The cells of
  // deeper tables are cells of the deepest table kept.
  int depth() const { return std::min(std::max(state_.itap, state_.inTable ? 1 : 0), MaxTableNesting); }

  // The row the row words describe: one of a table of the flow, or, inside
  // \\nesttableprops, one of a table in a cell.
  RowDef &rowDef() { return state_.nestProps ? nestedRow_ : row_; }

  void colorWord(const QByteArray &w, int n) {
    if (w == "red")
      color_.setRed(n);
    else if (w == "green")
      color_.setGreen(n);
    else if (w == "blue")
      color_.setBlue(n);
    else
      return;
    colorDefined_ = true;
  }

  void pictureWord(const QByteArray &w, int n) {
    if (w == "pngblip" || w == "jpegblip")
      picture_.supported = true;
    else if (w == "picwgoal")
      picture_.goalWidth = n;
    else if (w == "pichgoal")
      picture_.goalHeight = n;
    else if (w == "picscalex")
      picture_.scaleX = n;
    else if (w == "picscaley")
      picture_.scaleY = n;
  }

  // Places the picture just read, at its intended size in the flow of the
  // enclosing group.
  void finishPicture() {
    const QByteArray bytes = QByteArray::fromHex(picture_.hex);
    QImage image;
    if (!picture_.supported || !image.loadFromData(bytes))
      return;
    Flow &target = flow();
    QTextImageFormat f;
    f.setName(addImageResource(target.document(), bytes));
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
    const double w = picture_.goalWidth > 0 ? picture_.goalWidth / TwipsPerPixel : image.width() * 96 / dpiX;
    const double h = picture_.goalHeight > 0 ? picture_.goalHeight / TwipsPerPixel : image.height() * 96 / dpiY;
    // No larger than a page.
    constexpr double largest = MaxPageTwips / TwipsPerPixel;
    f.setWidth(std::clamp(w * picture_.scaleX / 100.0, 1.0, largest));
    f.setHeight(std::clamp(h * picture_.scaleY / 100.0, 1.0, largest));
    target.add(QString(QChar::ObjectReplacementCharacter), f);
  }

  const QByteArray &data_;
  qsizetype pos_ = 0;
  Flow body_;
  Flow header_;
  Flow firstHeader_;
  Flow footer_;
  Flow firstFooter_;
  int frameSide_ = 0;  // the paragraph border side its width, distance and line words belong to
  bool boxed_ = false;  // the paragraph's border is all around (a text frame's)
  QTextOption::TabType tabType_ = QTextOption::LeftTab;  // of the next tab position
  QHash<int, QString> styles_;  // names of the stylesheet's paragraph styles, in lower case
  int styleNumber_ = 0;
  QString styleName_;
  PageGeometry &page_;
  State state_;
  std::vector<State> stack_;
  int skip_ = 0;  // fallback characters still to skip after \uN
  bool starred_ = false;
  QHash<int, QString> fonts_;
  int defaultFont_ = 0;
  std::optional<std::pair<QTextCharFormat, QTextCharFormat>> readFormat_;  // a format and its completion
  int fontIndex_ = 0;
  QString fontName_;
  QList<QColor> colors_;
  QColor color_{0, 0, 0};
  bool colorDefined_ = false;
  Picture picture_;
  Shape shape_;
  int shapes_ = 0;  // text boxes of shapes read
  QString shapeName_, shapeValue_;
  RowDef row_;
  RowDef nestedRow_;
};

}  // namespace

namespace {

// A document read as one edit without undo: Qt then finds its tables and frames once,
// at the end, instead of going through the whole document after each table.
class OneEdit {
 public:
  explicit OneEdit(QTextDocument &doc) : doc_(doc), cursor_(&doc), undo_(doc.isUndoRedoEnabled()) {
    doc.setUndoRedoEnabled(false);
    cursor_.beginEditBlock();
  }
  ~OneEdit() {
    cursor_.endEditBlock();
    doc_.setUndoRedoEnabled(undo_);
  }

 private:
  QTextDocument &doc_;
  QTextCursor cursor_;
  bool undo_;
};

}  // namespace

bool readRtf(const QByteArray &data, QTextDocument &body, const HeaderFooterParts &parts, PageGeometry &page) {
  const OneEdit edits[] = {OneEdit(body), OneEdit(*parts.header), OneEdit(*parts.firstHeader), OneEdit(*parts.footer),
                           OneEdit(*parts.firstFooter)};
  return Parser(data, body, parts, page).run();
}

}  // namespace text
