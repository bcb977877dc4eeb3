#include "RtfWriter.h"

#include <QTextList>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace text {
namespace {

int toTwips(qreal pixels) { return int(std::lround(pixels * TwipsPerPixel)); }

class Writer {
 public:
  Writer(const QTextDocument &body, const PageGeometry &page) : body_(body), page_(page) {
    fonts_ << body.defaultFont().family();
  }

  QByteArray document(const HeaderFooterParts &parts) {
    writeFrame(body_.rootFrame(), body_, 0);
    QByteArray content = out_;
    out_.clear();
    const std::pair<const QTextDocument *, const char *> destinations[] = {
        {parts.header, "header"},
        {parts.footer, "footer"},
        {page_.titlePage ? parts.firstHeader : nullptr, "headerf"},
        {page_.titlePage ? parts.firstFooter : nullptr, "footerf"}};
    for (const auto &[doc, word] : destinations) {
      if (!doc || doc->isEmpty())
        continue;
      out_ += "{\\" + QByteArray(word) + ' ';
      writeFrame(doc->rootFrame(), *doc, 0);
      out_ += "}\n";
    }
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i)
      rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escaped(fonts_[i]) + ";}";
    rtf += "}\n{\\colortbl;";
    for (const QColor &c : colors_)
      rtf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
             "\\blue" + QByteArray::number(c.blue()) + ";";
    rtf += "}\n{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}{\\s2 heading 2;}{\\s3 heading 3;}}\n" + listTable();
    rtf += "\\paperw" + QByteArray::number(page_.width) + "\\paperh" + QByteArray::number(page_.height) +
           "\\margl" + QByteArray::number(page_.left) + "\\margr" + QByteArray::number(page_.right) +
           "\\margt" + QByteArray::number(page_.top) + "\\margb" + QByteArray::number(page_.bottom);
    if (page_.width > page_.height)
      rtf += "\\landscape";
    if (page_.headerY > 0)
      rtf += "\\headery" + QByteArray::number(page_.headerY);
    if (page_.footerY > 0)
      rtf += "\\footery" + QByteArray::number(page_.footerY);
    if (page_.titlePage)
      rtf += "\\titlepg";
    rtf += "\n" + out_ + content + "}\n";
    return rtf;
  }

 private:
  // depth: of the table whose cell frame is (1 a table of the flow, 2 a table
  // in its cell, ...), 0 outside tables. width: of the text in twips.
  void writeFrame(QTextFrame *frame, const QTextDocument &doc, int depth, double width = 0) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
      if (it.currentBlock().isValid()) {
        writeBlock(it.currentBlock(), doc, depth, "\\par\n");
      } else if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
        writeTable(table, doc, depth + 1, depth == 0 ? page_.width - page_.left - page_.right : width);
      } else if (isTextFrame(it.currentFrame()) && depth == 0) {
        writeTextFrame(it.currentFrame(), doc);
      } else {
        writeFrame(it.currentFrame(), doc, depth, width);  // text frames in tables: their paragraphs only
      }
    }
  }

  void writeBlock(const QTextBlock &block, const QTextDocument &doc, int depth, const char *end) {
    const QTextBlockFormat f = block.blockFormat();
    out_ += "\\pard" + textFrameWords_;
    if (const QTextList *list = block.textList())
      listWords(*list, block);
    if (depth > 0)
      out_ += "\\intbl";
    if (depth > 1)
      out_ += "\\itap" + QByteArray::number(depth);
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    out_ += a & Qt::AlignHCenter ? "\\qc" : a & Qt::AlignRight ? "\\qr" : a & Qt::AlignJustify ? "\\qj" : "\\ql";
    if (pageBreaks(f) & QTextFormat::PageBreak_AlwaysBefore)
      out_ += "\\pagebb";
    if (!block.textList()) {
      indentWord("\\li", unitsToTwips(f.leftMargin()) + f.indent() * double(ListLevelTwips));  // both move the text in
      indentWord("\\fi", unitsToTwips(f.textIndent()));
    }
    indentWord("\\ri", unitsToTwips(f.rightMargin()));
    lengthWord("\\sb", f.topMargin());
    lengthWord("\\sa", f.bottomMargin());
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight && f.lineHeight() != 100)
      out_ += "\\sl" + QByteArray::number(std::lround(f.lineHeight() * 2.4)) + "\\slmult1";
    for (const QTextOption::Tab &tab : f.tabPositions()) {
      static const char *const kinds[] = {"", "\\tqr", "\\tqc", "\\tqdec"};  // by QTextOption::TabType
      out_ += kinds[tab.type] + QByteArray("\\tx") + QByteArray::number(toTwips(tab.position));
    }
    if (f.headingLevel() > 0)
      out_ += "\\s" + QByteArray::number(f.headingLevel());
    frameWords(f);
    out_ += ' ';
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const QTextCharFormat cf = frag.charFormat();
      if (cf.isImageFormat()) {
        for (int i = 0; i < frag.length(); ++i)
          writeImage(cf.toImageFormat(), doc);
        continue;
      }
      out_ += "{\\plain" + charFormat(cf, doc) + ' ' + escaped(frag.text()) + '}';
    }
    // The paragraph mark carries the block's character format, which sets the
    // height of an empty paragraph.
    out_ += "\\plain" + charFormat(block.charFormat(), doc) + end;
  }

  // A text frame as a positioned frame of its exact size, at the left with no
  // text beside it: each of its paragraphs carries the frame's size, which
  // joins them into one frame. A frame inside it, which other word processors
  // do not know, is told by words of this control's own after the frame's; each
  // frame's number tells it from a neighbour of the same size.
  void writeTextFrame(QTextFrame *frame, const QTextDocument &doc) {
    const QByteArray outer = textFrameWords_;
    const QSize size = textFrameSize(frame);
    const int border = textFrameBorder(frame);
    const QByteArray id = "\\qzfrm" + QByteArray::number(++textFrames_);
    if (outer.isEmpty()) {
      textFrameWords_ = "\\absw" + QByteArray::number(size.width());
      if (size.height() > 0)
        textFrameWords_ += "\\absh-" + QByteArray::number(size.height());
      textFrameWords_ += "\\pvpara\\phcol\\posx0\\posy0\\nowrap";
      if (border > 0)
        textFrameWords_ += "\\box\\brdrs\\brdrw" + QByteArray::number(border);
      textFrameWords_ += id;
    } else {
      textFrameWords_ += id + "\\qzfrmw" + QByteArray::number(size.width()) + "\\qzfrmh" +
                         QByteArray::number(size.height()) + "\\qzfrmb" + QByteArray::number(border);
    }
    writeFrame(frame, doc, 0);
    textFrameWords_ = outer;
  }

  // A table at depth (see writeFrame) in a text width twips wide. The rows of
  // a table inside a cell end in \\nestcell and \\nestrow, their properties
  // after their cells; readers without nested tables read its text as
  // paragraphs of the cell (\\nonesttables). A page break before the table
  // is a \\page before its first row, as word processors read it.
  void writeTable(QTextTable *table, const QTextDocument &doc, int depth, double width) {
    const bool nested = depth > 1;
    const QTextTableFormat tf = table->format();
    if (!nested && pageBreaks(tf).testFlag(QTextFormat::PageBreak_AlwaysBefore))
      out_ += "\\page\n";
    const QList<int> edges = columnEdges(table, width);
    const int border = tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None ? toTwips(tf.border()) : 0;
    QByteArray cellDef;
    for (int edge : edges) {
      if (border > 0)
        for (const char *side : {"t", "l", "b", "r"})
          cellDef += "\\clbrdr" + QByteArray(side) + "\\brdrs\\brdrw" + QByteArray::number(border);
      cellDef += "\\cellx" + QByteArray::number(edge);
    }
    // The layout's row heights are those of the flow's tables.
    const QList<int> heights = nested ? QList<int>(table->rows(), 0) : rowHeights(table, doc);
    const QByteArray padding = QByteArray::number(toTwips(tf.cellPadding()));
    const QByteArray cellEnd = nested ? "\\nestcell\n" : "\\cell\n";
    for (int r = 0; r < table->rows(); ++r) {
      QByteArray row = "\\trowd\\trgaph" + padding + "\\trleft0";
      // The row's height as laid out, as its least height, and the padding
      // above and below its text: other word processors give the row the
      // room it has here and put the text where it stands here. \qzrowfit
      // (ignored by others) tells this control that the row is as high as its
      // text. A height the row was read with stays as it was read.
      if (const int held = heldHeight(table, r))
        row += "\\trrh" + QByteArray::number(held);
      else if (heights[r] > 0)
        row += "\\trrh" + QByteArray::number(heights[r]) + "\\qzrowfit";
      if (tf.cellPadding() > 0)
        row += "\\trpaddt" + padding + "\\trpaddft3\\trpaddb" + padding + "\\trpaddfb3";
      row += cellDef + "\n";
      if (!nested)
        out_ += row;
      for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        if (cell.row() != r || cell.column() != c) {  // covered by a spanning cell
          out_ += "\\pard\\intbl" + (nested ? "\\itap" + QByteArray::number(depth) : QByteArray()) + cellEnd;
          continue;
        }
        const double cellWidth = edges[c] - (c > 0 ? edges[c - 1] : 0);
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
          auto next = it;
          ++next;
          if (it.currentBlock().isValid())
            writeBlock(it.currentBlock(), doc, depth, next.atEnd() ? cellEnd.constData() : "\\par\n");
          else if (auto *inner = qobject_cast<QTextTable *>(it.currentFrame()))
            writeTable(inner, doc, depth + 1, cellWidth);
          else
            writeFrame(it.currentFrame(), doc, depth, cellWidth);
        }
      }
      out_ += nested ? "{\\*\\nesttableprops" + row + "\\nestrow}{\\nonesttables\\par}\n" : QByteArray("\\row\n");
    }
  }

  // The height a cell of the row holds (see RowHeightProperty); 0 for none.
  static int heldHeight(QTextTable *table, int row) {
    for (int c = 0; c < table->columns(); ++c)
      if (const int height = table->cellAt(row, c).format().intProperty(RowHeightProperty))
        return height;
    return 0;
  }

  // Height of each row of the laid-out table in twips: from the top of the
  // row's first text to that of the next row's, the last row to the table's
  // bottom. 0 where the layout gives none: a document not laid out, a row
  // that no cell begins in, a row broken off by the end of a page.
  static QList<int> rowHeights(QTextTable *table, const QTextDocument &doc) {
    QList<int> heights(table->rows(), 0);
    const QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const QRectF frame = layout->frameBoundingRect(table);
    if (doc.pageSize().isNull() || frame.isEmpty())
      return heights;
    QList<double> tops(table->rows(), -1);
    for (int r = 0; r < table->rows(); ++r)
      for (int c = 0; c < table->columns(); ++c)
        if (const QTextTableCell cell = table->cellAt(r, c); cell.row() == r) {
          const double top = layout->blockBoundingRect(cell.firstCursorPosition().block()).top();
          tops[r] = tops[r] < 0 ? top : std::min(tops[r], top);
        }
    if (tops[0] < 0)
      return heights;
    const double pageHeight = doc.pageSize().height();
    const auto page = [pageHeight](double y) { return pageHeight > 0 ? int(y / pageHeight) : 0; };
    const double textOffset = tops[0] - frame.top();
    for (int r = 0; r < table->rows(); ++r) {
      const double bottom = r + 1 < table->rows() ? tops[r + 1] - textOffset : frame.bottom();
      const double top = tops[r] - textOffset;
      if (tops[r] >= 0 && bottom > top && (r + 1 == table->rows() || tops[r + 1] >= 0) &&
          page(top) == page(bottom - 1))
        heights[r] = int(std::lround(unitsToTwips(bottom - top)));
    }
    return heights;
  }

  // Right edges of the columns in twips, from the width constraints; columns
  // without a width share what the table's width leaves.
  static QList<int> columnEdges(QTextTable *table, double textWidth) {
    const double pageWidth = tableWidth(table->format(), textWidth);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QList<double> tw(table->columns(), -1);
    double fixed = 0;
    int open = 0;
    for (int c = 0; c < tw.size(); ++c) {
      const QTextLength l = widths.value(c);
      if (l.type() == QTextLength::FixedLength)
        tw[c] = l.rawValue() * TwipsPerPixel;
      else if (l.type() == QTextLength::PercentageLength)
        tw[c] = l.rawValue() * pageWidth / 100.0;
      if (tw[c] < 0)
        ++open;
      else
        fixed += tw[c];
    }
    QList<int> edges;
    double x = 0;
    for (double w : tw) {
      x += w >= 0 ? w : std::max(1.0, (pageWidth - fixed) / open);
      edges << int(std::lround(x));
    }
    return edges;
  }

  void writeImage(const QTextImageFormat &f, const QTextDocument &doc) {
    QByteArray kind;
    const QByteArray bytes = imageResourceBytes(doc, f.name(), &kind);
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes))
      return;
    const qreal w = f.hasProperty(QTextFormat::ImageWidth) ? f.width() : image.width();
    const qreal h = f.hasProperty(QTextFormat::ImageHeight) ? f.height() : image.height();
    out_ += "{\\pict" + QByteArray(kind == "jpeg" ? "\\jpegblip" : "\\pngblip") +
            "\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height()) +
            "\\picwgoal" + QByteArray::number(toTwips(w)) + "\\pichgoal" + QByteArray::number(toTwips(h)) + "\n";
    const QByteArray hex = bytes.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
      out_ += hex.mid(i, 128) + '\n';
    out_ += '}';
  }

  QByteArray charFormat(const QTextCharFormat &f, const QTextDocument &doc) {
    const bool hasFamily = f.hasProperty(QTextFormat::FontFamilies) || f.hasProperty(QTextFormat::FontFamily);
    const QString family = hasFamily ? f.font().family() : doc.defaultFont().family();
    qsizetype font = fonts_.indexOf(family);
    if (font < 0) {
      font = fonts_.size();
      fonts_ << family;
    }
    // A size relative to the document's font (HTML headings) is resolved in the format's font.
    const qreal points = f.hasProperty(QTextFormat::FontPointSize)        ? f.fontPointSize()
                         : f.hasProperty(QTextFormat::FontSizeAdjustment) ? f.font().pointSizeF()
                                                                           : doc.defaultFont().pointSizeF();
    QByteArray s = "\\f" + QByteArray::number(font) + "\\fs" + QByteArray::number(std::lround(points * 2));
    if (f.fontWeight() >= QFont::Bold)
      s += "\\b";
    if (f.fontItalic())
      s += "\\i";
    if (f.fontUnderline())
      s += "\\ul";
    if (f.fontStrikeOut())
      s += "\\strike";
    if (f.foreground().style() != Qt::NoBrush)
      s += "\\cf" + colorIndex(f.foreground().color());
    if (f.background().style() != Qt::NoBrush)
      s += "\\chcbpat" + colorIndex(f.background().color());  // as shading: word processors ignore \cb
    return s;
  }

  // The colour's number in the colour table; entry 0 is the automatic colour.
  QByteArray colorIndex(const QColor &c) {
    qsizetype index = colors_.indexOf(c);
    if (index < 0) {
      index = colors_.size();
      colors_ << c;
    }
    return QByteArray::number(index + 1);
  }

  static bool isBulleted(const QTextList &list) {
    const QTextListFormat::Style style = list.format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
  }

  // A list item: its marker text for readers without numbering, its list in
  // the list table at its level, the older paragraph numbering, and the indent
  // of its level.
  void listWords(const QTextList &list, const QTextBlock &block) {
    const QTextListFormat lf = list.format();
    const bool bullets = isBulleted(list);
    static const char *const formats[] = {"", "", "", "\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnucrm", "\\pnlcrm"};
    const QByteArray marker = bullets ? QByteArray("\\'b7") : escaped(list.itemText(block));
    qsizetype ls = lists_.indexOf(&list);
    if (ls < 0) {
      ls = lists_.size();
      lists_ << &list;
    }
    // The list after the paragraph numbering: readers of both take the list.
    out_ += "{\\pntext\\f0 " + marker + "\\tab}{\\*\\pn" +
            (bullets ? QByteArray("\\pnlvlblt\\pnf0\\pnindent360{\\pntxtb \\'b7}")
                     : QByteArray("\\pnlvlbody") + formats[numberingFormat(lf.style())] +
                           "\\pnstart1\\pnindent360{\\pntxta .}") +
            "}\\ls" + QByteArray::number(ls + 1) + "\\ilvl" + QByteArray::number(std::max(0, lf.indent() - 1)) +
            positionWords(lf.indent(), lf);
  }

  // Paragraph frames: each framed side with its line, width and text distance;
  // connected frames as the border between paragraphs.
  void frameWords(const QTextBlockFormat &f) {
    const int style = f.intProperty(FrameStyleProperty);
    const QByteArray line = (style & 64 ? "\\brdrdb" : "\\brdrs") + QByteArray("\\brdrw") +
                            QByteArray::number(std::max(1, f.intProperty(FrameWidthProperty))) + "\\brsp" +
                            QByteArray::number(f.intProperty(FrameDistanceProperty));
    static const std::pair<int, const char *> sides[] = {
        {1, "\\brdrl"}, {2, "\\brdrr"}, {4, "\\brdrt"}, {8, "\\brdrb"}, {128, "\\brdrbtw"}};
    for (const auto &[bit, word] : sides)
      if (style & bit)
        out_ += word + line;
    if (style & 16)
      out_ += "\\qztablines";  // no Word counterpart: kept for this control, ignored by others
  }

  void indentWord(const char *word, qreal twips) {
    if (twips != 0)
      out_ += word + QByteArray::number(std::lround(twips));
  }

  void lengthWord(const char *word, qreal pixels) {
    if (pixels != 0)
      out_ += word + QByteArray::number(toTwips(pixels));
  }

  static QByteArray escaped(const QString &text) {
    QByteArray s;
    for (QChar ch : text) {
      const char16_t u = ch.unicode();
      if (u == '\\' || u == '{' || u == '}')
        s += '\\' + QByteArray(1, char(u));
      else if (u == '\t')
        s += "\\tab ";
      else if (u == QChar::LineSeparator)
        s += "\\line ";
      else if (u == QChar::Nbsp)
        s += "\\~";
      else if (u == QChar::ObjectReplacementCharacter || u < 0x20)
        continue;
      else if (u < 0x80)
        s += char(u);
      else if (const int b = charToCp1252(ch); b >= 0)
        s += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
      else
        s += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return s;
  }

  const QTextDocument &body_;
  PageGeometry page_;
  QStringList fonts_;
  QList<QColor> colors_;
  // The list table: one list per list of the document, each level with its
  // format and indent; list n is \\lsn.
  QByteArray listTable() const {
    if (lists_.isEmpty())
      return {};
    QByteArray table = "{\\*\\listtable", overrides = "{\\*\\listoverridetable";
    for (qsizetype i = 0; i < lists_.size(); ++i) {
      const QByteArray id = QByteArray::number(i + 1);
      table += "{\\list\\listtemplateid" + id;
      for (int level = 0; level < 9; ++level)
        table += listLevel(*lists_[i], level);
      table += "\\listid" + id + "}";
      overrides += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
    }
    return table + "}\n" + overrides + "}\n";
  }

  // The indents of a list level: the text at its text position, the first line
  // at the bullet or number. Levels other than the list's own at their usual indent.
  static QByteArray positionWords(int level, const QTextListFormat &lf) {
    QTextListFormat f = lf;
    if (level != lf.indent()) {
      f = QTextListFormat();
      f.setIndent(level);
    }
    const int textPos = listTextPosition(f);
    return "\\fi" + QByteArray::number(listPosition(f) - textPos) + "\\li" + QByteArray::number(textPos);
  }

  static QByteArray listLevel(const QTextList &list, int level) {
    static const char *const nfc[] = {"", "", "", "0", "4", "3", "1", "2"};  // by numbering format
    const bool bullets = isBulleted(list);
    return QByteArray("{\\listlevel\\levelnfc") + (bullets ? "23" : nfc[numberingFormat(list.format().style())]) +
           "\\leveljc0\\levelfollow0\\levelstartat1" +
           (bullets ? QByteArray("{\\leveltext\\'01\\'b7;}{\\levelnumbers;}")
                    : "{\\leveltext\\'02\\'0" + QByteArray::number(level) + ".;}{\\levelnumbers\\'01;}") +
           positionWords(level + 1, list.format()) + "}";
  }

  QList<const QTextList *> lists_;  // in the order of their first items
  QByteArray out_;
  QByteArray textFrameWords_;  // the words of the text frames being written
  int textFrames_ = 0;          // text frames written so far
};

}  // namespace

QByteArray writeRtf(const QTextDocument &body, const HeaderFooterParts &parts, const PageGeometry &page) {
  return Writer(body, page).document(parts);
}

}  // namespace text
