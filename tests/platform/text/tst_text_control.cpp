// Editing, fields, pictures, pagination and page rendering of the
// word-processing control.
#include "TextCommon.h"
#include "TextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>

using text::TextControl;

namespace {

const QChar kPicture = QChar::ObjectReplacementCharacter;

// Lays the text out and cuts its pages afresh (a new page size, then the old one back).
void layOutAfresh(TextControl &tx) {
  tx.SetPageMarginT(tx.PageMarginT() + 20);
  tx.CurrentPages();
  tx.SetPageMarginT(tx.PageMarginT() - 20);
}

// Short paragraphs, spaced, that reach past the end of the first long page Qt lays the
// text out on (about 2,400 pages).
void fillPastTheFirstLongPage(TextControl &tx) {
  tx.SetSelText(QString("Zeile\n").repeated(10100));
  tx.SetSelStart(0);
  tx.SetSelLength(-1);
  QTextBlockFormat spacing;
  spacing.setBottomMargin(200);
  tx.MergeParagraphFormat(spacing);
}

// One placeholder as a form fill registers it: 1 text, 2 small check box,
// 3 big check box.
struct Registration {
  int kind;
  QString token;
  QString value;
};

// Fills placeholders the way the form engine does: each search starts at 0,
// the found token becomes a field, check boxes add a picture at the token's
// place. Returns the number of placeholders filled before one was missing.
int fill(TextControl &tx, const QList<Registration> &regs, const QString &pictures) {
  for (int i = 0; i < regs.size(); ++i) {
    const Registration &r = regs[i];
    const int p = tx.Find(r.token, 0);
    if (p == -1)
      return i;
    tx.FieldInsert(QString::number(i + 1));
    const QString v = r.value.toUpper();
    if (r.kind == 1)
      tx.SetFieldText(r.value);
    else
      tx.SetFieldText(r.kind == 2 && v == "TRUE" ? " X" : "");
    if (r.kind == 2 && v == "FALSE")
      tx.ImageInsertAsChar(pictures + "/UnChecked.jpg", p, 100, 100);
    if (r.kind == 3)
      tx.ImageInsertAsChar(pictures + (v == "TRUE" ? "/Checked_Big.jpg" : "/UnChecked_Big.jpg"), p, 100, 100);
  }
  return int(regs.size());
}

QImage renderPage(const TextControl &tx, int page) {
  QImage image(qRound(tx.PageWidth() * 96 / 1440.0), qRound(tx.PageHeight() * 96 / 1440.0), QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter painter(&image);
  tx.PrintPage(&painter, page);
  return image;
}

// Bounding box of everything not white.
QRect inkBox(const QImage &image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255))
        box |= QRect(x, y, 1, 1);
  return box;
}

// An inline object that counts how often the layout asks for its size.
class SizeCounter : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  static constexpr int Type = QTextFormat::UserObject + 1;
  int sized = 0;
  QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override {
    ++sized;
    return QSizeF(200, 200);
  }
  void drawObject(QPainter *, const QRectF &, QTextDocument *, int, const QTextFormat &) override {}
};

}  // namespace

Q_DECLARE_METATYPE(QList<Registration>)

class TestTextControl : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  QString writeImage(const QString &name, int size, int dpi) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QString path = dir_.filePath(name);
    image.save(path);
    return path;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    writeImage("UnChecked.jpg", 24, 96);
    writeImage("Checked_Big.jpg", 40, 96);
    writeImage("UnChecked_Big.jpg", 40, 96);
  }

  void fill_data() {
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QList<Registration>>("regs");
    QTest::addColumn<int>("filled");
    QTest::addColumn<QString>("result");

    QTest::newRow("token twice, registered once") << "&a& und &a&" << QList<Registration>{{1, "&a&", "1"}} << 1
                                                  << "1 und &a&";
    QTest::newRow("repeated token fills occurrences in order")
        << "&n& / &n& / &n&" << QList<Registration>{{1, "&n&", "A"}, {1, "&n&", "B"}, {1, "&n&", "C"}} << 3
        << "A / B / C";
    QTest::newRow("[1 before [11: matched inside [11")
        << "[11 x [1" << QList<Registration>{{3, "[1", "true"}, {3, "[11", "true"}} << 1
        << QString(kPicture) + "1 x [1";
    QTest::newRow("[11 before [1: both right")
        << "[11 x [1" << QList<Registration>{{3, "[11", "true"}, {3, "[1", "false"}} << 2
        << QString(kPicture) + " x " + kPicture;
    QTest::newRow("small box true") << "a[tb" << QList<Registration>{{2, "[t", "true"}} << 1 << "a Xb";
    QTest::newRow("small box false") << "a[tb" << QList<Registration>{{2, "[t", "false"}} << 1
                                     << "a" + QString(kPicture) + "b";
    QTest::newRow("small box empty") << "a[tb" << QList<Registration>{{2, "[t", ""}} << 1 << "ab";
    QTest::newRow("missing token stops the fill")
        << "&a& &c&" << QList<Registration>{{1, "&a&", "1"}, {1, "&b&", "2"}, {1, "&c&", "3"}} << 1 << "1 &c&";
    QTest::newRow("value holding a later token does not capture it")
        << "&bem& [1 &datum&"
        << QList<Registration>{{1, "&bem&", "Notiz [1 &datum&"}, {3, "[1", "true"}, {1, "&datum&", "01.02.2026"}}
        << 3 << "Notiz [1 &datum& " + QString(kPicture) + " 01.02.2026";
    QTest::newRow("multi-line value stays in one paragraph")
        << "&adr&|" << QList<Registration>{{1, "&adr&", "Weg 1\r\n12345 Ort"}} << 1
        << QString("Weg 1") + QChar::LineSeparator + "12345 Ort|";
  }

  void fill() {
    QFETCH(QString, templ);
    QFETCH(QList<Registration>, regs);
    QFETCH(int, filled);
    QFETCH(QString, result);
    TextControl tx;
    tx.SetSelText(templ);
    QCOMPARE(::fill(tx, regs, dir_.path()), filled);
    QCOMPARE(tx.document()->toRawText(), result);
  }

  void findSelectsTheMatchAndSkipsFields() {
    TextControl tx;
    tx.SetSelText("Name: &name&, wieder &name&");
    QCOMPARE(tx.Find("&name&", 0), 6);
    QCOMPARE(tx.SelStart(), 6);
    QCOMPARE(tx.SelText(), QString("&name&"));
    QCOMPARE(tx.Find("&NAME&", 0), -1);  // case-sensitive
    QCOMPARE(tx.Find("&name&", 7), 21);
    QVERIFY(tx.FieldInsert("1"));
    QCOMPARE(tx.FieldText(), QString("1"));
    tx.SetFieldText("&name&");  // a value looking like the token
    QCOMPARE(tx.FieldText(), QString("&name&"));
    QCOMPARE(tx.Find("&name&", 0), 6);
    QVERIFY(tx.FieldInsert("2"));
    tx.SetFieldText("Mia");
    QCOMPARE(tx.Find("&name&", 0), -1);
    QCOMPARE(tx.Text(), QString("Name: Mia, wieder &name&"));
    QCOMPARE(tx.Find("", 0), -1);
  }

  void fieldKeepsTokenFormatAndText() {
    TextControl tx;
    tx.SetSelText("x &v& y");
    QTextCursor c(tx.document());
    c.setPosition(2);
    c.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    QCOMPARE(tx.Find("&v&", 0), 2);
    tx.FieldInsert("1");
    tx.SetFieldText("Wert");
    QCOMPARE(tx.Text(), QString("x Wert y"));
    QTextCursor w(tx.document());
    w.setPosition(4);
    QCOMPARE(w.charFormat().fontWeight(), int(QFont::Bold));
    tx.SetFieldText("");
    QCOMPARE(tx.Text(), QString("x  y"));
    tx.SetFieldText("neu");
    QCOMPARE(tx.Text(), QString("x neu y"));
  }

  void imageSizeFollowsResolutionAndScale() {
    const QString hiRes = writeImage("hires.png", 40, 192);
    TextControl tx;
    tx.SetSelText("ab");
    QVERIFY(tx.ImageInsertAsChar(hiRes, 1, 100, 100));
    QVERIFY(tx.ImageInsertAsChar(hiRes, 0, 200, 50));
    QVERIFY(!tx.ImageInsertAsChar(dir_.filePath("missing.jpg"), 0, 100, 100));
    QCOMPARE(tx.Text(), QString(kPicture) + "a" + kPicture + "b");
    QList<QSizeF> sizes;
    for (auto it = tx.document()->begin().begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) {
        const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
        sizes << QSizeF(qRound(f.width()), qRound(f.height()));
      }
    // 40 pixels at 192 dpi are 20 pixels at 96 dpi (300 twips).
    QCOMPARE(sizes, (QList<QSizeF>{QSizeF(40, 10), QSizeF(20, 20)}));
  }

  // A check box's picture (300 dpi, a thin frame) on a page shrunk to a fitted preview
  // keeps all four edges of its frame, not only those the scaling happens to meet.
  void aShrunkenPictureKeepsItsThinEdges() {
    QImage box(48, 48, QImage::Format_RGB32);
    box.fill(Qt::white);
    QPainter frame(&box);
    frame.fillRect(0, 0, 48, 2, Qt::black);
    frame.fillRect(0, 46, 48, 2, Qt::black);
    frame.fillRect(0, 0, 2, 48, Qt::black);
    frame.fillRect(46, 0, 2, 48, Qt::black);
    frame.end();
    box.setDotsPerMeterX(qRound(300 / 0.0254));
    box.setDotsPerMeterY(qRound(300 / 0.0254));
    QVERIFY(box.save(dir_.filePath("frame.png")));
    for (const int zoom : {37, 50, 64}) {
      TextControl tx;
      QVERIFY(tx.ImageInsertAsChar(dir_.filePath("frame.png"), 0, 100, 100));
      tx.SetPrintZoom(zoom);
      const QImage page = renderPage(tx, 1);
      // The pixels one sees (a faint edge of smoothing aside) and the box they fill.
      const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 235; };
      QRect ink;
      for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
          if (dark(x, y))
            ink |= QRect(x, y, 1, 1);
      QVERIFY(ink.width() > 3 && ink.height() > 3);
      int top = 0, bottom = 0, left = 0, right = 0;
      for (int x = ink.left(); x <= ink.right(); ++x) {
        top += dark(x, ink.top());
        bottom += dark(x, ink.bottom());
      }
      for (int y = ink.top(); y <= ink.bottom(); ++y) {
        left += dark(ink.left(), y);
        right += dark(ink.right(), y);
      }
      const QString edges = QString("zoom %1: %2 x %3, dark top %4 bottom %5 left %6 right %7")
                                .arg(zoom).arg(ink.width()).arg(ink.height()).arg(top).arg(bottom).arg(left).arg(right);
      QVERIFY2(top >= ink.width() - 2 && bottom >= ink.width() - 2 && left >= ink.height() - 2
                   && right >= ink.height() - 2,
               qPrintable(edges));
    }
  }

  void formFeedStartsANewPage() {
    TextControl tx;
    tx.SetSelText("eins\ftwo");
    QCOMPARE(tx.CurrentPages(), 2);
    QCOMPARE(tx.Text(), QString("eins\ntwo"));
    tx.SetSelStart(tx.Text().size());
    tx.SetSelText("\f");
    tx.SetSelStart(tx.Text().size());
    tx.SetSelText("drei\r\nvier");
    QCOMPARE(tx.CurrentPages(), 3);
    QCOMPARE(tx.document()->blockCount(), 4);
    QCOMPARE(tx.SelStart(), tx.Text().size());
  }

  void longTextFlowsOverPages() {
    TextControl tx;
    QStringList lines;
    for (int i = 0; i < 160; ++i)
      lines << QString("Zeile %1").arg(i);
    tx.SetSelText(lines.join('\n'));
    const int pages = tx.CurrentPages();
    QVERIFY(pages >= 4);
    // Smaller margins give more room per page.
    tx.SetPageMarginT(200);
    tx.SetPageMarginB(200);
    QVERIFY(tx.CurrentPages() < pages);
    // Margins wider than the page still lay out.
    tx.SetPageMarginL(20000);
    QVERIFY(tx.CurrentPages() > 0);
  }

  // The sentence for a document past the layout's range names the limit in pages of
  // the document's size: the text height the layout holds over a page's.
  void pastTheRangeTextNamesTheLimit_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QString>("limit");
    QTest::newRow("A4") << 16837 << 1440 << 1440 << "etwa 9.600 Seiten dieser Größe";
    QTest::newRow("Letter") << 15840 << 1440 << 1440 << "etwa 10.300 Seiten dieser Größe";
    QTest::newRow("half an inch of text") << 16837 << 15000 << 1117 << "etwa 186.400 Seiten dieser Größe";
  }
  void pastTheRangeTextNamesTheLimit() {
    QFETCH(int, height);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QString, limit);
    TextControl tx;
    tx.SetPageHeight(height);
    tx.SetPageMarginT(top);
    tx.SetPageMarginB(bottom);
    const QString text = tx.PastTheRangeText();
    QVERIFY2(text.contains(limit) && text.endsWith("sein Text ist vollständig erhalten."), qPrintable(text));
  }

  // Positions in the layout are fixed-point numbers of a limited range: a document
  // of thousands of pages keeps its page count, prints its last page at the top
  // margin and exports every page.
  void thousandsOfPagesKeepTheirCount() {
    constexpr int pages = 3000;
    TextControl tx;
    tx.SetSelText(QString("Seite\f").repeated(pages - 1) + "Letzte Seite");
    QCOMPARE(tx.CurrentPages(), pages);
    const QRect ink = inkBox(renderPage(tx, pages));
    QVERIFY(!ink.isEmpty());
    QVERIFY(qAbs(ink.top() - 96) <= 8);
    QTemporaryDir dir;
    const QString file = dir.filePath("lang.pdf");
    QCOMPARE(tx.Save(file, 0, TextControl::Pdf, false), 1);
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    static const QRegularExpression page("/Type\\s*/Page\\b(?!s)");
    int written = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf.readAll())); it.hasNext(); it.next())
      ++written;
    QCOMPARE(written, pages);

    // Pages cut from one long page count on past the height the layout can hold:
    // the pages of a short line each take only that line's height.
    tx.SetSelStart(tx.Text().size());
    tx.SetSelText(QString("\fSeite").repeated(4 * pages));
    QCOMPARE(tx.CurrentPages(), 5 * pages);
  }

  // A break that would end a page holding nothing yet leaves no empty page: one before
  // the first paragraph, or before a paragraph that follows a break after another.
  void breakOnAnEmptyPageAddsNone() {
    TextControl tx;
    tx.SetSelText("eins\fzwei");
    QCOMPARE(tx.CurrentPages(), 2);
    QTextCursor first(tx.document());
    QTextBlockFormat f = first.blockFormat();
    text::setPageBreaks(f, QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
    first.setBlockFormat(f);
    QCOMPARE(tx.CurrentPages(), 2);
  }

  // Filling a form edits the document many times: nothing is laid out until it
  // is paged, and then it is laid out as a whole, each paragraph at its place.
  void editsAreLaidOutOnceWhenPaged() {
    TextControl tx;
    QStringList rows;
    for (int i = 0; i < 60; ++i)
      rows << QString("&w%1& [%1").arg(i);
    tx.SetSelText(rows.join('\n'));
    QCOMPARE(tx.CurrentPages(), 2);
    int layouts = 0;
    connect(tx.document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, [&] { ++layouts; });
    tx.SetPageMarginT(200);
    tx.SetPageMarginB(200);
    QList<Registration> regs;
    for (int i = 0; i < 60; ++i)
      regs << Registration{1, QString("&w%1&").arg(i), QString("Wert %1").arg(i)}
           << Registration{3, QString("[%1").arg(i), i % 2 ? "true" : "false"};
    std::reverse(regs.begin(), regs.end());  // "[1" after "[10" ... "[19"
    QCOMPARE(::fill(tx, regs, dir_.path()), 120);
    tx.SetSelStart(tx.Text().size());
    tx.SetSelText("\fAnhang");
    tx.SetAlignment(TextControl::AlignCenter);
    QCOMPARE(layouts, 0);

    const int pages = tx.CurrentPages();
    QVERIFY(pages >= 3);  // the taller pictures push rows onto a further page
    QVERIFY(layouts > 0);
    const QTextBlock last = tx.document()->lastBlock();
    QCOMPARE(last.text(), QString("Anhang"));
    tx.SetSelStart(last.position());
    QCOMPARE(int(tx.CaretRect().top() / (tx.PageHeight() - tx.PageMarginT() - tx.PageMarginB())), pages - 1);
    for (QTextBlock b = tx.document()->begin(); b.isValid(); b = b.next())
      QCOMPARE(b.layout()->lineCount(), 1);
  }

  // The control cuts its text into pages again after an edit only from the page
  // before it, and takes the pages after it over when the edit kept its height: the
  // pages and the place of every paragraph are those of the same text laid out afresh.
  void pagesAfterAnEditAreThoseOfAFreshLayout_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("a character at the start") << "char start";
    QTest::newRow("a character in the middle") << "char middle";
    QTest::newRow("a new paragraph in the middle") << "enter middle";
    QTest::newRow("lines at the start") << "lines start";
    QTest::newRow("a page break in the middle") << "break middle";
    QTest::newRow("a paragraph deleted") << "delete";
    QTest::newRow("lines in a table cell") << "cell";
    QTest::newRow("lines taken back") << "undo";
  }
  void pagesAfterAnEditAreThoseOfAFreshLayout() {
    QFETCH(QString, edit);
    TextControl tx;
    const QString paragraph = QString("Der Wurf fiel am Morgen, die Welpen sind gesund. ").repeated(5);
    for (int i = 0; i < 100; ++i) {
      tx.SetSelStart(tx.Text().size());
      tx.SetSelText(paragraph + (i == 50 ? "\f" : "\n"));
      if (i % 12 == 5)
        QVERIFY(tx.TableInsert(3, 3, -1, i));
    }
    QVERIFY(tx.CurrentPages() >= 8);
    const int middle = tx.Text().size() / 2;
    const QString lines = QString("Zeile\n").repeated(25);
    if (edit == "char start" || edit == "char middle") {
      tx.SetSelStart(edit.endsWith("start") ? 0 : middle);
      tx.SetSelText("x");
    } else if (edit == "enter middle" || edit == "break middle") {
      tx.SetSelStart(middle);
      tx.SetSelText(edit.startsWith("enter") ? "\n" : "\f");
    } else if (edit == "lines start" || edit == "undo") {
      tx.SetSelStart(0);
      tx.SetSelText(lines);
      tx.CurrentPages();
      if (edit == "undo")
        tx.Undo();
    } else if (edit == "delete") {
      tx.SetSelStart(middle);
      tx.SetSelLength(paragraph.size());
      tx.Clip(4);
    } else {
      const QTextTable *table = qobject_cast<QTextTable *>(tx.document()->rootFrame()->childFrames().at(1));
      tx.SetSelStart(table->cellAt(1, 1).firstPosition());
      tx.SetSelText(lines);
    }
    // Page and place of each paragraph start, main text and table cells alike.
    const auto places = [&tx] {
      QList<QPointF> at{QPointF(tx.CurrentPages(), 0)};
      for (QTextBlock b = tx.document()->begin(); b.isValid(); b = b.next()) {
        tx.SetSelStart(b.position());
        at << tx.CaretRect().topLeft();
      }
      return at;
    };
    const QList<QPointF> edited = places();
    layOutAfresh(tx);
    QCOMPARE(edited, places());
  }

  // Paging lays a long table out once; laid out in steps, a table at the start of
  // the text was laid out by the first step and again by the next. An object in
  // the last cell counts how often the layout sizes it.
  void pagingLaysOutATableOnce() {
    TextControl tx;
    QVERIFY(tx.TableInsert(700, 3, 0, 1));  // longer than a step
    SizeCounter counter;
    tx.document()->documentLayout()->registerHandler(SizeCounter::Type, &counter);
    QTextCharFormat object;
    object.setObjectType(SizeCounter::Type);
    auto *table = qobject_cast<QTextTable *>(tx.document()->rootFrame()->childFrames().first());
    QVERIFY(table);
    table->cellAt(699, 2).firstCursorPosition().insertText(QString(kPicture), object);

    QVERIFY(tx.CurrentPages() >= 20);
    const int paging = counter.sized;
    QVERIFY(paging > 0);
    counter.sized = 0;
    tx.document()->markContentsDirty(0, tx.document()->characterCount());  // the whole text laid out once
    tx.CurrentPages();
    QCOMPARE(paging, counter.sized);
  }

  // A framed paragraph of a footer is filed with its own spacing, not with the room
  // its frame takes, and reopened with that room given again.
  void framedFooterKeepsItsSpacing() {
    QTemporaryDir dir;
    TextControl tx;
    tx.HeaderFooterSelect(TextControl::FooterPart);
    tx.SetSelText("Fuss");
    tx.SetFrameStyle(4 | 8);
    tx.SetFrameDistance(120);
    QCOMPARE(tx.ParagraphFormat().topMargin(), 0.0);
    const double framed = tx.HeaderFooterDocument(TextControl::FooterPart)->begin().blockFormat().topMargin();
    QVERIFY(framed > 0);
    for (const int format : {int(TextControl::OwnFormat), int(TextControl::Rtf)}) {
      const QString file = dir.filePath(QString("fuss%1").arg(format));
      QCOMPARE(tx.Save(file, 0, format, false), 1);
      TextControl back;
      QCOMPARE(back.Load(file, 0, format, false), 1);
      back.HeaderFooterSelect(TextControl::FooterPart);
      QCOMPARE(back.ParagraphFormat().topMargin(), 0.0);
      QCOMPARE(back.FrameDistance(), 120);
    }
  }

  void footerSelectActsOnFooter() {
    TextControl tx;
    tx.SetSelText("Haupttext");
    QVERIFY(tx.HeaderFooterSelect(TextControl::FooterPart));
    tx.SetSelText("Fuß");
    tx.SetAlignment(TextControl::AlignCenter);
    QCOMPARE(tx.Alignment(), int(TextControl::AlignCenter));
    QVERIFY(tx.HeaderFooterSelect(TextControl::FooterPart));
    tx.SetSelText("");
    tx.SetAlignment(TextControl::AlignLeft);
    QVERIFY(tx.HeaderFooterSelect(TextControl::MainTextPart));
    QVERIFY(!tx.HeaderFooterSelect(1));
    QCOMPARE(tx.Text(), QString("Haupttext"));
    QCOMPARE(tx.footer()->toPlainText(), QString("Fuß"));
    QCOMPARE(tx.footer()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(tx.Alignment(), int(TextControl::AlignLeft));
  }

  void printPageShowsThatPage() {
    TextControl tx;
    tx.SetSelText("Erste Seite\fZweite Seite mit mehr Text\fDritte");
    tx.HeaderFooterSelect(TextControl::FooterPart);
    tx.SetSelText("Fußzeile");
    tx.HeaderFooterSelect(TextControl::MainTextPart);
    QCOMPARE(tx.CurrentPages(), 3);
    const QImage page2 = renderPage(tx, 2);

    // The same page content alone on a page renders identically.
    TextControl alone;
    alone.SetSelText("Zweite Seite mit mehr Text");
    alone.HeaderFooterSelect(TextControl::FooterPart);
    alone.SetSelText("Fußzeile");
    QCOMPARE(renderPage(alone, 1), page2);
    QVERIFY(renderPage(tx, 1) != page2);
    QVERIFY(renderPage(tx, 3) != page2);

    // Text starts at the margins; the footer sits in the bottom margin.
    const QRect ink = inkBox(page2);
    QVERIFY(qAbs(ink.left() - 96) <= 2);
    QVERIFY(qAbs(ink.top() - 96) <= 8);
    QVERIFY(ink.bottom() > page2.height() - 96);

    // PrintZoom scales the page.
    tx.SetPrintZoom(50);
    const QRect half = inkBox(renderPage(tx, 2));
    QVERIFY(qAbs(half.left() - 48) <= 2);
    QVERIFY(qAbs(half.right() - ink.right() / 2) <= 3);

    QImage none(10, 10, QImage::Format_RGB32);
    QPainter painter(&none);
    QVERIFY(!tx.PrintPage(&painter, 4));
    QVERIFY(!tx.PrintPage(&painter, 0));
  }

  void pictureAppearsOnItsPage() {
    TextControl tx;
    tx.SetSelText("eins\f[p");
    const int p = tx.Find("[p", 0);
    tx.FieldInsert("1");
    tx.SetFieldText("");
    QVERIFY(tx.ImageInsertAsChar(dir_.filePath("Checked_Big.jpg"), p, 100, 100));
    const QImage page2 = renderPage(tx, 2);
    // A dark blue 40 x 40 square at the page's top left corner.
    const QColor c = page2.pixelColor(96 + 20, 96 + 20);
    QVERIFY2(c.blue() > 100 && c.red() < 60, qPrintable(c.name()));
    QCOMPARE(inkBox(page2).size(), QSize(40, 40));
  }

  // A split above the caret's row makes that row the first of a second table,
  // one below makes it the last of the first; an empty paragraph lies between,
  // the second table is numbered after every table of the document, and one
  // undo step joins them again.
  void tableSplit_data() {
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("tables");  // rows' first cells / columns
    QTest::newRow("above the second row") << 1 << 1 << QStringList({"r0 /2", "r1 r2 /2", "x /1"});
    QTest::newRow("below the second row") << 2 << 1 << QStringList({"r0 r1 /2", "r2 /2", "x /1"});
    QTest::newRow("above the first row") << 1 << 0 << QStringList({"r0 r1 r2 /2", "x /1"});
    QTest::newRow("below the last row") << 2 << 2 << QStringList({"r0 r1 r2 /2", "x /1"});
  }
  void tableSplit() {
    QFETCH(int, where);
    QFETCH(int, row);
    QFETCH(QStringList, tables);
    TextControl tx;
    tx.SetSelText("vor");
    QVERIFY(tx.TableInsert(3, 2, -1, 10));
    tx.SetSelStart(tx.document()->characterCount() - 1);
    QVERIFY(tx.TableInsert(1, 1, -1, 12));
    QTextCursor(qobject_cast<QTextTable *>(tx.document()->rootFrame()->childFrames()[1])->cellAt(0, 0).firstCursorPosition())
        .insertText("x");
    auto *first = qobject_cast<QTextTable *>(tx.document()->rootFrame()->childFrames()[0]);
    for (int r = 0; r < 3; ++r)
      first->cellAt(r, 0).firstCursorPosition().insertText("r" + QString::number(r));
    tx.SetSelStart(first->cellAt(row, 1).firstPosition());
    QCOMPARE(tx.TableSplit(where), tables.size() == 3);

    QStringList shown;
    const QList<QTextFrame *> frames = tx.document()->rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
      auto *t = qobject_cast<QTextTable *>(frame);
      QStringList rows;
      for (int r = 0; r < t->rows(); ++r)
        rows << QTextCursor(t->cellAt(r, 0).firstCursorPosition()).block().text();
      shown << rows.join(' ') + " /" + QString::number(t->columns());
    }
    QCOMPARE(shown, tables);
    if (tables.size() == 3) {
      QStringList between;  // the paragraphs between the two tables
      for (auto it = tx.document()->rootFrame()->begin(); it.currentFrame() != frames[1]; ++it)
        if (it.currentBlock().isValid() && it.currentBlock().position() > frames[0]->lastPosition())
          between << it.currentBlock().text();
      QCOMPARE(between, QStringList({""}));
      tx.SetSelStart(frames[1]->firstPosition());
      QCOMPARE(tx.TableAtInputPos(), 13);
      tx.Undo();  // one step
      QCOMPARE(tx.document()->rootFrame()->childFrames().size(), 2);
      QCOMPARE(qobject_cast<QTextTable *>(tx.document()->rootFrame()->childFrames()[0])->rows(), 3);
    }
  }

  // A view draws the cell edges of a borderless table as grid lines while they
  // are on; printing never does.
  void gridLinesOfBorderlessTables_data() {
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("gridLines");
    QTest::newRow("view with grid lines") << true << true;
    QTest::newRow("view without") << true << false;
    QTest::newRow("printing") << false << true;
  }
  void gridLinesOfBorderlessTables() {
    QFETCH(bool, view);
    QFETCH(bool, gridLines);
    TextControl tx;
    QVERIFY(tx.TableGridLines());
    QVERIFY(tx.TableInsert(2, 3, -1, 10));
    auto *table = qobject_cast<QTextTable *>(tx.document()->rootFrame()->childFrames()[0]);
    QTextTableFormat borderless = table->format();
    borderless.setBorder(0);
    table->setFormat(borderless);
    tx.SetSelectionVisible(view);
    tx.SetTableGridLines(gridLines);
    const QImage page = renderPage(tx, 1);
    const QRect ink = inkBox(page);
    if (!view || !gridLines) {
      QVERIFY(ink.isEmpty());
      return;
    }
    // Across the text area's width; a line through the first row crosses the
    // four vertical lines of three columns.
    QVERIFY(ink.width() > 550 && ink.top() < 110);
    const auto inked = [&page, y = ink.top() + 8](int x) {  // dotted: one of two pixels
      return page.pixel(x, y) != qRgb(255, 255, 255) || page.pixel(x, y + 1) != qRgb(255, 255, 255);
    };
    int crossings = 0;
    for (int x = 1; x < page.width(); ++x)
      crossings += inked(x) && !inked(x - 1);
    QCOMPARE(crossings, 4);
  }

  // Runs without a place to break (a hash, a row of digits) are the layout's
  // business: the text keeps them as they are, opened, saved in any format, reopened,
  // read, selected and copied.
  void longRunsKeepTheirText_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("plain text") << int(TextControl::PlainText);
    QTest::newRow("own format") << int(TextControl::OwnFormat);
    QTest::newRow("HTML") << int(TextControl::Html);
    QTest::newRow("RTF") << int(TextControl::Rtf);
    QTest::newRow("Word") << int(TextControl::Word);
  }
  void longRunsKeepTheirText() {
    QFETCH(int, format);
    QByteArray hex;
    for (int i = 0; i < 701; ++i)
      hex += "0123456789abcdef"[i * 7 % 16];
    const QByteArray file = "Anfang\n" + hex + "\n" + QByteArray("4711").repeated(1500) + "\nEnde";
    const QString opened = dir_.filePath("runs.txt");
    QFile f(opened);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    TextControl tx;
    QCOMPARE(tx.Load(opened, 0, TextControl::PlainText, false), 1);
    QVERIFY(tx.CurrentPages() >= 1);
    const QString text = QString::fromLatin1(file);
    QCOMPARE(tx.Text(), text);
    const QString saved = dir_.filePath("runs.saved");
    QCOMPARE(tx.Save(saved, 0, format, false), 1);
    TextControl back;
    QCOMPARE(back.Load(saved, 0, format, false), 1);
    QCOMPARE(back.Text().trimmed(), text);
    if (format == TextControl::PlainText) {
      QFile written(saved);
      QVERIFY(written.open(QIODevice::ReadOnly));
      QCOMPARE(written.readAll(), file);
    }
    back.SetSelStart(0);
    back.SetSelLength(-1);
    QVERIFY(back.SelText().contains(QString::fromLatin1(hex)));
    QVERIFY(!back.SelText().contains(QChar(0x200B)));
    back.Clip(2);
    QCOMPARE(QGuiApplication::clipboard()->text(), back.SelText());
  }

  // Qt moves a table row that crosses the end of one of its long pages to the next
  // one, leaving room unused before it: the pages go on with that row and none stays
  // empty, in the text as opened and after keys before the table, as in a fresh layout.
  void noEmptyPageBeforeARowOnTheNextLongPage() {
    TextControl tx;
    fillPastTheFirstLongPage(tx);
    tx.SetSelStart(tx.Text().size());
    QVERIFY(tx.TableInsert(2000, 2, -1, 1));
    const double pageHeight = tx.PageHeight() - tx.PageMarginT() - tx.PageMarginB();
    const auto pagesWithoutText = [&] {
      std::vector<bool> used(tx.CurrentPages());
      for (QTextBlock b = tx.document()->begin(); b.isValid(); b = b.next()) {
        tx.SetSelStart(b.position());
        used.at(int(tx.CaretRect().top() / pageHeight)) = true;
      }
      return std::count(used.begin(), used.end(), false);
    };
    QCOMPARE(pagesWithoutText(), 0);
    QVERIFY(tx.document()->documentLayout()->documentSize().height() > 1 << 23);  // on two long pages
    for (int i = 0; i < 4; ++i) {
      tx.SetSelStart(tx.Text().indexOf("Zeile", tx.Text().size() * 4 / 5));
      tx.SetSelText("\n");
    }
    const int pages = tx.CurrentPages();
    QCOMPARE(pagesWithoutText(), 0);
    layOutAfresh(tx);
    QCOMPARE(tx.CurrentPages(), pages);
  }

  // A key within the last few hundred pages before the end of a long page is laid out
  // as a key anywhere else: its paragraph, not the tables after it (an object in one
  // counts how often the layout sizes it), and the pages are those of a fresh layout.
  void keyBeforeALongPageEndLaysOutItsParagraphOnly() {
    TextControl tx;
    fillPastTheFirstLongPage(tx);
    const int key = tx.document()->findBlockByNumber(9500).position();  // some hundred pages before the end
    tx.SetSelStart(tx.document()->findBlockByNumber(9800).position());
    QVERIFY(tx.TableInsert(2, 2, -1, 1));
    SizeCounter counter;
    tx.document()->documentLayout()->registerHandler(SizeCounter::Type, &counter);
    QTextCharFormat object;
    object.setObjectType(SizeCounter::Type);
    auto *table = qobject_cast<QTextTable *>(tx.document()->rootFrame()->childFrames().first());
    table->cellAt(1, 1).firstCursorPosition().insertText(QString(kPicture), object);
    QVERIFY(tx.CurrentPages() > 2000);
    counter.sized = 0;
    tx.SetSelStart(key);
    tx.SetSelText("Neue Zeile\n");
    tx.SetSelStart(tx.document()->lastBlock().position());  // the last paragraph, to the text's end
    tx.SetAlignment(TextControl::AlignCenter);
    const int pages = tx.CurrentPages();
    QCOMPARE(counter.sized, 0);
    layOutAfresh(tx);
    QCOMPARE(tx.CurrentPages(), pages);
  }

  // Bold ends with its paragraph in a saved Word file.
  void boldDoesNotLeakIntoTheNextParagraph() {
    TextControl tx;
    QTextCursor c(tx.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.setBlockCharFormat(bold);
    c.insertText("Überschrift", bold);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText("normaler Text", QTextCharFormat());
    const QString file = dir_.filePath("bold.doc");
    QVERIFY(tx.Save(file, 0, 9, false) > 0);
    TextControl back;
    QVERIFY(back.Load(file, 0, 9, false) > 0);
    const QTextBlock second = back.document()->begin().next();
    QCOMPARE(second.text(), QString("normaler Text"));
    QVERIFY(second.begin().fragment().charFormat().fontWeight() < QFont::Bold);
    QVERIFY(back.document()->begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
  }
};



QTEST_MAIN(TestTextControl)
#include "tst_text_control.moc"
