/*
 * Reads a line-based form source and writes it, through a QTextCursor, into the document of a new
 * text::TextControl, returned in a Form with every error and the literal text of each paragraph,
 * footer line and cell. Builder keeps state from line to line: the font set so far, a pending page
 * break, whether the cursor stands on an unused empty paragraph, and a table whose rows are
 * buffered until its "end" line, when the whole table is inserted at once. run sends each line
 * through line(), then reports an open table, a missing page line and tables wider than the space
 * between the margins.
 */
#include "FormBuilder.h"

#include "Tokens.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <numeric>

namespace formgen {
namespace {

// A4 edges in twips: 11906 / 1440 × 2.54 gives 21.0 cm and 16837 gives 29.7 cm; portrait takes the
// short edge as width.
constexpr int kA4Short = 11906, kA4Long = 16837;  // twips
// About 566.93 twips per cm; endTable and checkTableWidths convert with it.
constexpr double kTwipsPerCm = 1440 / 2.54;
// Converts points to pixels: 12 pt × 96 / 72 = 16 px.
constexpr double kPixelsPerPoint = 96.0 / 72;  // format lengths are 96-dpi pixels
// Written in a blank form in place of a text token that shares its paragraph with other text.
const QString kLine = QStringLiteral("____________");

// Paragraph and table options of a source line.
struct Style {
  Qt::Alignment align = Qt::AlignLeft;
  bool bold = false;
  bool italic = false;
  double size = 0;  // points; 0 = the form's font size
  double before = 0, after = 0;  // points
  // Set by the option "grid"; only the table line's value decides whether borders are drawn.
  bool grid = false;
  // The default of 3 pt becomes 4 px of cell padding in endTable.
  double pad = 3;  // cell padding, points
};

// Builds one form; run moves form_ out, so each Builder serves a single call of buildForm.
class Builder {
 public:
  // The cursor starts in the document's initial empty paragraph, which fresh_ marks as still
  // unused.
  Builder(const QString &name, const BuildOptions &options) : name_(name), options_(options) {
    form_.tx = std::make_unique<text::TextControl>();
    cursor_ = QTextCursor(form_.tx->document());
  }

  // Reads the whole source, splits it at '\n' and numbers lines from 1. An unreadable file returns
  // at once with only that error and skips the page and width checks.
  Form run(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      form_.errors << QStringLiteral("%1: error [syntax]: cannot be read").arg(name_);
      return std::move(form_);
    }
    int number = 0;
    for (const QByteArray &raw : file.readAll().split('\n'))
      line(++number, QString::fromUtf8(raw));
    // line_ still holds the last line number, so this message points at the end of the source.
    if (table_)
      error(QStringLiteral("syntax"), QStringLiteral("table without \"end\""));
    if (!form_.hasPage)
      form_.errors << QStringLiteral("%1: error [page-size]: no \"page\" line: every template carries its page size").arg(name_);
    // Runs after every line has been read, so margins given after a table still count.
    checkTableWidths();
    return std::move(form_);
  }

 private:
  void error(const QString &rule, const QString &text) {
    form_.errors << QStringLiteral("%1:%2: error [%3]: %4").arg(name_).arg(line_).arg(rule, text);
  }

  // Splits a line at its first '|': the words before it are the keyword and options, and the rest
  // is text. "p center bold | Title" gives keyword "p", options center and bold, and text "
  // Title", of which paragraph drops one leading blank. "row" and "end" outside a table fall
  // through to the unknown-line error.
  void line(int number, const QString &raw) {
    line_ = number;
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
      return;
    const QString head = trimmed.section(u'|', 0, 0);
    // section(…, 1) keeps any further '|', which row uses as cell separators.
    const QString text = trimmed.contains(u'|') ? trimmed.section(u'|', 1) : QString();
    QStringList words = head.split(u' ', Qt::SkipEmptyParts);
    const QString keyword = words.isEmpty() ? QString() : words.takeFirst();
    if (table_ && keyword != QLatin1String("row") && keyword != QLatin1String("end"))
      return error(QStringLiteral("syntax"), QStringLiteral("only \"row\" and \"end\" inside a table"));
    if (keyword == QLatin1String("page"))
      page(words);
    else if (keyword == QLatin1String("margins"))
      margins(words);
    else if (keyword == QLatin1String("font"))
      font(words);
    else if (keyword == QLatin1String("p"))
      paragraph(words, text.mid(text.startsWith(u' ') ? 1 : 0));
    else if (keyword == QLatin1String("pagebreak"))
      pageBreak_ = true;
    else if (keyword == QLatin1String("footer"))
      footer(words, text.trimmed());
    else if (keyword == QLatin1String("table"))
      table(words);
    else if (keyword == QLatin1String("row") && table_)
      row(words, text);
    else if (keyword == QLatin1String("end") && table_)
      endTable();
    else
      error(QStringLiteral("syntax"), QStringLiteral("unknown line \"%1\"").arg(trimmed));
  }

  // Only "A4 portrait" or "A4 landscape" is accepted; hasPage is set only by a valid line, and a
  // later page line overrides an earlier one.
  void page(const QStringList &w) {
    if (w.size() != 2 || w[0] != QLatin1String("A4") ||
        (w[1] != QLatin1String("portrait") && w[1] != QLatin1String("landscape")))
      return error(QStringLiteral("page-size"), QStringLiteral("write \"page A4 portrait\" or \"page A4 landscape\""));
    form_.hasPage = true;
    const bool landscape = w[1] == QLatin1String("landscape");
    form_.tx->SetPageWidth(landscape ? kA4Long : kA4Short);
    form_.tx->SetPageHeight(landscape ? kA4Short : kA4Long);
  }

  // Left, top, right, bottom in cm, truncated to twips as the page set-up does.
  void margins(const QStringList &w) {
    QList<int> twips;
    for (const QString &s : w) {
      bool ok = false;
      const double cm = s.toDouble(&ok);
      // The first word that is not a positive number stops the loop and leaves fewer than four
      // lengths; 2.5 cm gives int(1417.5) = 1417 twips.
      if (!ok || cm <= 0)
        break;
      twips << int(cm * 567);
    }
    // The check on w.size() catches extra words after four valid lengths.
    if (twips.size() != 4 || w.size() != 4)
      return error(QStringLiteral("syntax"), QStringLiteral("margins needs four lengths in cm"));
    form_.tx->SetPageMarginL(twips[0]);
    form_.tx->SetPageMarginT(twips[1]);
    form_.tx->SetPageMarginR(twips[2]);
    form_.tx->SetPageMarginB(twips[3]);
  }

  // The last word is the size and the rest, joined by single blanks, is the family: "font Some
  // Sans 11" sets family "Some Sans" and 11 pt. It affects only paragraphs written after it,
  // because charFormat reads family_ and size_ when it is called.
  void font(QStringList w) {
    bool ok = false;
    const double size = w.isEmpty() ? 0 : w.takeLast().toDouble(&ok);
    if (!ok || size <= 0 || w.isEmpty())
      return error(QStringLiteral("syntax"), QStringLiteral("font needs a family and a size"));
    family_ = w.join(u' ');
    size_ = size;
  }

  // Applies the option words in order, so later ones override earlier ones; any word that is not a
  // keyword is read as a font size. The first unreadable word reports an error and returns false,
  // and every caller then drops its whole line.
  bool style(const QStringList &w, Style &s) {
    for (const QString &o : w) {
      bool ok = true;
      if (o == QLatin1String("left")) s.align = Qt::AlignLeft;
      else if (o == QLatin1String("center")) s.align = Qt::AlignHCenter;
      else if (o == QLatin1String("right")) s.align = Qt::AlignRight;
      else if (o == QLatin1String("justify")) s.align = Qt::AlignJustify;
      else if (o == QLatin1String("bold")) s.bold = true;
      else if (o == QLatin1String("italic")) s.italic = true;
      else if (o == QLatin1String("grid")) s.grid = true;
      else if (o.startsWith(QLatin1String("before="))) s.before = o.mid(7).toDouble(&ok);
      else if (o.startsWith(QLatin1String("after="))) s.after = o.mid(6).toDouble(&ok);
      else if (o.startsWith(QLatin1String("pad="))) s.pad = o.mid(4).toDouble(&ok);
      else s.size = o.toDouble(&ok);
      if (!ok) {
        error(QStringLiteral("syntax"), QStringLiteral("unknown option \"%1\"").arg(o));
        return false;
      }
    }
    return true;
  }

  QTextCharFormat charFormat(const Style &s) const {
    QTextCharFormat f;
    f.setFontFamilies({family_});
    // A size of 0 or below in s falls back to the form's current size.
    f.setFontPointSize(s.size > 0 ? s.size : size_);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    return f;
  }

  // Consumes a pending page break: the first block format built after a "pagebreak" line carries
  // it, whether it is for a paragraph, a gap, a table cell or the footer.
  QTextBlockFormat blockFormat(const Style &s) {
    QTextBlockFormat f;
    f.setAlignment(s.align);
    f.setTopMargin(s.before * kPixelsPerPoint);
    f.setBottomMargin(s.after * kPixelsPerPoint);
    if (pageBreak_)
      f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    pageBreak_ = false;
    return f;
  }

  // Starts a paragraph at c: the empty one c stands in, or a new one. The
  // paragraph mark gets font and size only: written files carry its format
  // over to the text that follows.
  static void startBlock(QTextCursor &c, bool &fresh, const QTextBlockFormat &b, QTextCharFormat f) {
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    // fresh is cleared after its first use, so every later call adds a new paragraph after c.
    if (fresh) {
      c.setBlockFormat(b);
      c.setBlockCharFormat(f);
      fresh = false;
    } else {
      c.insertBlock(b, f);
    }
  }

  void paragraph(const QStringList &w, const QString &text) {
    Style s;
    // A bad option drops the line without writing anything.
    if (!style(w, s))
      return;
    // After a table fresh_ is true, so the gap fills the empty paragraph kept there and the real
    // paragraph starts as a new block.
    if (afterTable_ && s.before > 0)
      gap(cursor_, fresh_, 1);  // the paragraph after it keeps its margin
    startBlock(cursor_, fresh_, blockFormat(s), charFormat(s));
    afterTable_ = false;
    write(cursor_, text, charFormat(s), false);
  }

  // The layout ignores the top margin of the paragraph right after a table
  // and of a cell's first paragraph, and lets the paragraph after a table
  // overlap the table's bottom: an empty paragraph takes that place.
  void gap(QTextCursor &c, bool &fresh, double points) {
    Style s;
    // points sets the gap's font size, so the empty paragraph is about that tall.
    s.size = points;
    startBlock(c, fresh, blockFormat(s), charFormat(s));
  }

  // Appends one paragraph to the footer text for each footer line; footerFresh_ lets the first one
  // use the footer's initial empty paragraph.
  void footer(const QStringList &w, const QString &text) {
    Style s;
    if (!style(w, s))
      return;
    QTextCursor c(form_.tx->footer());
    c.movePosition(QTextCursor::End);
    startBlock(c, footerFresh_, blockFormat(s), charFormat(s));
    write(c, text, charFormat(s), true);
  }

  // Inserts text with "**" toggling bold, tokens handled for blank forms.
  void write(QTextCursor &c, const QString &text, QTextCharFormat f, bool inFooter) {
    // The literal and the token split use the text without "**", so bold markers never break a
    // token in these two.
    form_.literals.append({line_, QString(text).remove(QLatin1String("**")), inFooter});
    const QList<Piece> all = splitTokens(QString(text).remove(QLatin1String("**")), options_.tokens);
    // tokensOnly means every piece is a token or blank text, as in "&a& &b&"; in a blank form such
    // a paragraph stays empty instead of showing lines.
    const bool tokensOnly = std::all_of(all.begin(), all.end(), [](const Piece &p) {
      return p.type != Piece::Plain || p.text.trimmed().isEmpty();
    });
    // "a **b** c" splits into "a ", "b" and " c": odd runs are bold and even runs keep the style's
    // weight; an unmatched "**" leaves the rest bold.
    const QStringList runs = text.split(QLatin1String("**"));
    const int base = f.fontWeight();
    for (int i = 0; i < runs.size(); ++i) {
      f.setFontWeight(i % 2 ? QFont::Bold : base);
      for (const Piece &p : splitTokens(runs[i], options_.tokens))
        insertPiece(c, p, f, tokensOnly);
    }
  }

  void insertPiece(QTextCursor &c, const Piece &p, const QTextCharFormat &f, bool tokensOnly) {
    // Outside a blank form every piece, tokens included, is written as text; in a blank form text
    // tokens become kLine or nothing, and any other token piece becomes a box picture.
    if (!options_.blank || p.type == Piece::Plain || p.type == Piece::StrayAmpersand || p.type == Piece::StrayBracket) {
      c.insertText(p.text, f);
    } else if (p.type == Piece::TextToken) {
      if (!tokensOnly)
        c.insertText(kLine, f);
    } else {
      // The small box is used only when a registered token with the same text is SmallBox; every
      // other box token gets the big box.
      const bool small = std::any_of(options_.tokens.begin(), options_.tokens.end(), [&p](const Token &t) {
        return t.text == p.text && t.kind == Kind::SmallBox;
      });
      insertPicture(c, small ? options_.smallBox : options_.bigBox,
                    small ? options_.smallMillimetres : options_.bigMillimetres);
    }
  }

  // Stores the JPEG as an image resource of the document and inserts it as a square: 5 mm / 25.4 ×
  // 96 ≈ 18.9 px.
  void insertPicture(QTextCursor &c, const QByteArray &jpeg, double millimetres) {
    QTextImageFormat f;
    f.setName(text::addImageResource(*c.document(), jpeg));
    const double pixels = millimetres / 25.4 * 96;
    f.setWidth(pixels);
    f.setHeight(pixels);
    c.insertImage(f);
  }

  // Leading numbers are column widths in cm; from the first other word on, every word is an
  // option, so in "table 3 5 grid 9" the 9 is a font size. table_ is set only when widths and
  // options are valid, so rows after a rejected table line are reported as unknown lines.
  void table(const QStringList &w) {
    tableStyle_ = {};
    widths_.clear();
    QStringList options;
    for (const QString &o : w) {
      bool ok = false;
      const double cm = o.toDouble(&ok);
      if (ok && options.isEmpty())
        widths_ << cm;
      else
        options << o;
    }
    if (widths_.isEmpty())
      return error(QStringLiteral("syntax"), QStringLiteral("table needs its column widths in cm"));
    if (!style(options, tableStyle_))
      return;
    tableLine_ = line_;
    rows_.clear();
    table_ = true;
  }

  void row(const QStringList &w, const QString &text) {
    // A row starts from the table line's style but always defaults to left alignment, and its text
    // must split at '|' into exactly as many trimmed cells as there are widths.
    Style s = tableStyle_;
    s.align = Qt::AlignLeft;
    if (!style(w, s))
      return;
    QStringList cells = text.split(u'|');
    for (QString &c : cells)
      c = c.trimmed();
    if (cells.size() != widths_.size())
      return error(QStringLiteral("syntax"), QStringLiteral("%1 cells in a table of %2 columns").arg(cells.size()).arg(widths_.size()));
    rows_.append({line_, s, cells});
  }

  void endTable() {
    // table_ is cleared first, so even a rejected table lets the following lines be read normally.
    table_ = false;
    if (rows_.isEmpty())
      return error(QStringLiteral("syntax"), QStringLiteral("table without rows"));
    // The summed width is kept with the table's source line for checkTableWidths.
    tableWidths_.append({tableLine_, std::accumulate(widths_.begin(), widths_.end(), 0.0)});
    QTextTableFormat tf;
    QList<QTextLength> lengths;
    for (double cm : widths_)
      lengths << QTextLength(QTextLength::FixedLength, cm * kTwipsPerCm / text::TwipsPerPixel);
    tf.setColumnWidthConstraints(lengths);
    tf.setCellPadding(tableStyle_.pad * kPixelsPerPoint);
    tf.setCellSpacing(0);
    tf.setMargin(0);
    tf.setBorderCollapse(true);
    tf.setBorderBrush(Qt::black);
    tf.setBorder(tableStyle_.grid ? 1 : 0);
    tf.setBorderStyle(tableStyle_.grid ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    if (fresh_) {
      // The paragraph Qt keeps before a table that opens the text or
      // follows another table: as low as possible.
      Style tiny;
      tiny.size = 1;
      cursor_.setBlockFormat(blockFormat(tiny));
      cursor_.setBlockCharFormat(charFormat(tiny));
    }
    // The table is inserted only now, when its row count is known.
    QTextTable *t = cursor_.insertTable(int(rows_.size()), int(widths_.size()), tf);
    // While cells are written, line_ is each row's own line, so literals and errors point at that
    // row.
    const int savedLine = line_;
    for (int r = 0; r < rows_.size(); ++r) {
      line_ = rows_[r].line;
      for (int c = 0; c < rows_[r].cells.size(); ++c) {
        QTextCursor cc = t->cellAt(r, c).firstCursorPosition();
        bool fresh = true;
        QString content = rows_[r].cells[c];
        // "#" cells count on across all tables of the form: with numberFrom 1, the first three
        // give 1, 2 and 3.
        if (content == QLatin1String("#"))
          content = QString::number(options_.numberFrom + number_++);
        // A row's space before and after frames the cell, not each paragraph.
        const QStringList paras = content.split(QLatin1String("//"));
        for (int i = 0; i < paras.size(); ++i) {
          Style s = rows_[r].style;
          // A cell "a // b" with before=4 and after=2 gives a 4-pt gap, then "a" without margins,
          // then "b" with 2 pt after.
          if (i == 0 && s.before > 0)
            gap(cc, fresh, s.before);
          s.before = 0;
          s.after = i == paras.size() - 1 ? s.after : 0;
          startBlock(cc, fresh, blockFormat(s), charFormat(s));
          write(cc, paras[i].trimmed(), charFormat(s), false);
        }
      }
    }
    line_ = savedLine;
    // Moves past the last cell into the paragraph kept after the table; fresh_ lets the next
    // paragraph or table use it.
    cursor_ = t->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextCharacter);
    fresh_ = true;
    afterTable_ = true;
  }

  // The available width is the page width minus the left and right margins, in cm. A4 portrait
  // with 2-cm margins (1134 twips) gives (11906 − 2268) / 566.93 ≈ 17.00 cm. The 0.005 cm slack
  // covers rounding at two decimals.
  void checkTableWidths() {
    const text::TextControl &tx = *form_.tx;
    const double available = (tx.PageWidth() - tx.PageMarginL() - tx.PageMarginR()) / kTwipsPerCm;
    for (const auto &[line, cm] : tableWidths_) {
      line_ = line;
      if (cm > available + 0.005)
        error(QStringLiteral("table-width"),
              QStringLiteral("table of %1 cm is wider than the %2 cm between the margins").arg(cm).arg(available, 0, 'f', 2));
    }
  }

  // A buffered table row: its source line, options and trimmed cells.
  struct Row {
    int line;
    Style style;
    QStringList cells;
  };

  QString name_;
  BuildOptions options_;
  Form form_;
  QTextCursor cursor_;
  // True while cursor_ stands on an unused empty paragraph: the document start or the one after a
  // table.
  bool fresh_ = true;
  bool footerFresh_ = true;
  // Set by "pagebreak" and cleared by the next blockFormat call.
  bool pageBreak_ = false;
  bool afterTable_ = false;  // the current paragraph is the one after a table
  QString family_ = QStringLiteral("Liberation Sans");
  double size_ = 10;
  // Source line used in messages and in recorded literals.
  int line_ = 0;
  // Number of "#" cells written so far.
  int number_ = 0;
  bool table_ = false;
  int tableLine_ = 0;
  Style tableStyle_;
  QList<double> widths_;
  QList<Row> rows_;
  // One entry per table: its source line and total width in cm.
  QList<std::pair<int, double>> tableWidths_;
};

}  // namespace

// Uses a fresh Builder on each call.
Form buildForm(const QString &sourcePath, const QString &name, const BuildOptions &options) {
  return Builder(name, options).run(sourcePath);
}

}  // namespace formgen
