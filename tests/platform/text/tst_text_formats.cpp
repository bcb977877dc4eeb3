// File formats of the word-processing control: Word (RTF) round trips, the
// other formats, refusal of foreign binary files, and PDF pages.
#include "TextControl.h"

#include <functional>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <sys/stat.h>

using text::TextControl;

namespace {

// The time limits are an ordinary build's; under the sanitizers (scripts/test --sanitize)
// everything runs several times slower, and a limit still catches a run-away layout.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSlower = 10;
#else
constexpr int kSlower = 1;
#endif

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QTextTable *firstTable(const QTextDocument &doc) {
  for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
    if (auto *t = qobject_cast<QTextTable *>(it.currentFrame()))
      return t;
  return nullptr;
}

QList<QTextImageFormat> images(const QTextDocument &doc) {
  QList<QTextImageFormat> list;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        list << it.fragment().charFormat().toImageFormat();
  return list;
}

// Takes the geometry a loaded file carries, as the form engine does.
void applyAttributes(TextControl &tx) {
  void (TextControl::*setters[])(int) = {&TextControl::SetPageWidth,   &TextControl::SetPageHeight,
                                         &TextControl::SetPageMarginL, &TextControl::SetPageMarginT,
                                         &TextControl::SetPageMarginR, &TextControl::SetPageMarginB};
  for (int i = 0; i < 6; ++i)
    if (tx.LoadSaveAttribute(i) > 0) {
      // Named first: g++ 12's array bounds check miscompiles a call through setters[i].
      const auto setter = setters[i];
      (tx.*setter)(tx.LoadSaveAttribute(i));
    }
}

// A "format" column of the files that keep a document's structure: Word, RTF, own.
void addStructuredFormats() {
    QTest::addColumn<int>("format");
    QTest::newRow("Word") << int(TextControl::Word);
    QTest::newRow("RTF") << int(TextControl::Rtf);
    QTest::newRow("own format") << int(TextControl::OwnFormat);
}

QList<int> geometry(const TextControl &tx) {
  return {tx.PageWidth(), tx.PageHeight(), tx.PageMarginL(), tx.PageMarginT(), tx.PageMarginR(), tx.PageMarginB()};
}

}  // namespace

class TestTextFormats : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  QString path(const QString &name) const { return dir_.filePath(name); }

  QString writeImage(const QString &name, QColor color, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.save(path(name));
    return path(name);
  }

  // A landscape document with a heading, a bordered table with fixed column
  // widths, a JPEG and a PNG picture, a page break, umlauts, apostrophes and
  // a footer.
  void buildDocument(TextControl &tx) {
    tx.SetPageWidth(16837);
    tx.SetPageHeight(11906);
    tx.SetPageMarginL(1134);
    tx.SetPageMarginT(396);
    tx.SetPageMarginR(396);
    tx.SetPageMarginB(720);
    QTextCursor c(tx.document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(16);
    heading.setFontFamilies({"Arial"});
    c.insertText(QString::fromUtf8("Wurfmeldung – Müller’s Hündin \"Bärbel\" {x} \\ ok"), heading);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(QString::fromUtf8("Größe: l'été, Preis 5 € — Ende"));
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setCellPadding(4);
    tf.setCellSpacing(0);  // as Word tables are, so that the rows keep their laid-out heights
    tf.setBorderCollapse(true);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 240),
                                  QTextLength(QTextLength::FixedLength, 200)});
    QTextTable *table = c.insertTable(2, 3, tf);
    const QStringList cells = {"Name", "Zuchtbuch", "Chip", "Äffchen", "ZB 123/26", "276 0981"};
    for (int i = 0; i < cells.size(); ++i)
      table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(cells[i]);
    c.movePosition(QTextCursor::End);
    c.insertText("Bilder: ");
    const int pos = c.position();
    QVERIFY(tx.ImageInsertAsChar(writeImage("a.jpg", Qt::red, 30, 20), pos, 100, 100));
    QVERIFY(tx.ImageInsertAsChar(writeImage("b.png", Qt::blue, 16, 16), pos + 1, 200, 200));
    tx.SetSelStart(tx.Text().size());
    tx.SetSelText("\fZweite Seite mit ‚Anführung‘");
    tx.HeaderFooterSelect(TextControl::FooterPart);
    tx.SetSelText(QString::fromUtf8("Fußzeile – Seite 'x'"));
    tx.SetAlignment(TextControl::AlignRight);
    tx.HeaderFooterSelect(TextControl::MainTextPart);
  }

  // Saves as the preview does: geometry attributes, then Word.
  void saveAsWord(TextControl &tx, const QString &file) {
    const QList<int> g = geometry(tx);
    for (int i = 0; i < 6; ++i)
      tx.SetLoadSaveAttribute(i, g[i]);
    QCOMPARE(tx.Save(file, 0, TextControl::Word, false), 1);
  }

  static QString pdfText(const QString &file, int page) {
    QProcess p;
    p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", file, "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
      return "pdftotext failed: " + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void wordRoundTripKeepsTheDocument() {
    TextControl tx;
    buildDocument(tx);
    QCOMPARE(tx.CurrentPages(), 2);
    const QString file = path("round.doc");
    saveAsWord(tx, file);
    QVERIFY(readAll(file).startsWith("{\\rtf1"));

    TextControl back;
    back.SetPageWidth(11906);  // an A4 portrait control before the load
    back.SetPageHeight(16837);
    QCOMPARE(back.Load(file, 0, TextControl::Word, false), 1);
    QCOMPARE(back.LoadSaveAttribute(0), 16837);
    QCOMPARE(back.LoadSaveAttribute(5), 720);
    applyAttributes(back);
    QCOMPARE(geometry(back), geometry(tx));
    QCOMPARE(back.Text(), tx.Text());
    QCOMPARE(back.footer()->toPlainText(), tx.footer()->toPlainText());
    QCOMPARE(back.CurrentPages(), tx.CurrentPages());

    const QTextDocument &doc = *back.document();
    QCOMPARE(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat head = doc.begin().begin().fragment().charFormat();
    QCOMPARE(head.fontWeight(), int(QFont::Bold));
    QCOMPARE(head.fontPointSize(), 16.0);
    QCOMPARE(head.font().family(), QString("Arial"));
    QCOMPARE(back.footer()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    QTextTable *table = firstTable(doc);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(table->cellAt(1, 0).firstCursorPosition().block().text(), QString("Äffchen"));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);  // shares of the table's width
    QCOMPARE(qRound(table->format().width().rawValue()), 560);
    QCOMPARE(qRound(widths[1].rawValue() * 560 / 100), 240);
    QVERIFY(table->format().border() > 0);
    QCOMPARE(table->format().borderStyle(), QTextFrameFormat::BorderStyle_Solid);

    const QList<QTextImageFormat> pics = images(doc);
    QCOMPARE(pics.size(), 2);
    QCOMPARE(QSize(qRound(pics[0].width()), qRound(pics[0].height())), QSize(30, 20));
    QCOMPARE(QSize(qRound(pics[1].width()), qRound(pics[1].height())), QSize(32, 32));
    QImage red;
    QVERIFY(red.loadFromData(doc.resource(QTextDocument::ImageResource, QUrl(pics[0].name())).toByteArray(), "JPEG"));
    QCOMPARE(red.size(), QSize(30, 20));

    // A second round trip writes the same file: nothing drifts.
    saveAsWord(back, path("again.doc"));
    QCOMPARE(readAll(path("again.doc")), readAll(file));
  }

  void foreignRtfReadsTextPagesAndFooter() {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Other 1.0;}{\\info{\\title Titel}}\r\n"
        "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\r\n"
        "{\\header \\pard Kopf\\par}{\\footer \\pard\\qc Fu\\'dfzeile\\par}"
        "\\pard\\plain\\f1\\fs20 {\\b Fett} {\\cf1 rot} M\\u252?ller \\ldblquote x\\rdblquote  "
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\tab {\\*\\bkmkstart b}Ende\\par\r\n"
        "\\page Seite zwei\\line neue Zeile\\par\r\n"
        "{\\*\\shppict{\\pict\\pngblip\\picw1\\pich1 0011}}{\\nonshppict{\\pict\\wmetafile8 0011}}}";
    writeAll(path("foreign.rtf"), rtf);
    TextControl tx;
    QCOMPARE(tx.Load(path("foreign.rtf"), 0, TextControl::Rtf, false), 1);
    QCOMPARE(tx.Text(), QString::fromUtf8("Fett rot Müller “x” 1\tEnde\nSeite zwei\nneue Zeile"));
    QCOMPARE(tx.document()->blockCount(), 2);  // \line breaks inside the paragraph
    QCOMPARE(tx.footer()->toPlainText(), QString::fromUtf8("Fußzeile"));
    QCOMPARE(tx.CurrentPages(), 2);
    QCOMPARE(tx.LoadSaveAttribute(0), 12240);
    QCOMPARE(tx.LoadSaveAttribute(2), 1800);
    QTextCursor c(tx.document());
    c.setPosition(1);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(c.charFormat().fontPointSize(), 10.0);
    c.setPosition(7);
    QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::red));
  }

  // Rows of a file with a height keep it through the control: at least (a positive
  // height, taller than the text), exactly (negative); others keep their laid-out height.
  void rowHeightsSurviveSaveAndReopen() {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
        "\\trowd\\trgaph60\\trrh1500\\cellx3000\\cellx9000\n\\pard\\intbl Transponder-Nr.\\cell\\cell\\row\n"
        "\\trowd\\trgaph60\\trrh-900\\cellx3000\\cellx9000\n\\pard\\intbl Genau\\cell x\\cell\\row\n"
        "\\trowd\\trgaph60\\cellx3000\\cellx9000\n\\pard\\intbl Frei\\cell y\\cell\\row\n"
        "\\pard\\par}";
    writeAll(path("heights.rtf"), rtf);
    const auto savedHeights = [](const QString &file) {
      static const QRegularExpression rowDef("\\\\trowd[^\\n]*?\\\\trrh(-?\\d+)");
      QList<int> heights;
      for (auto m = rowDef.globalMatch(QString::fromLatin1(readAll(file))); m.hasNext();)
        heights << m.next().captured(1).toInt();
      return heights;
    };
    QString from = path("heights.rtf");
    QList<QList<int>> rounds;
    for (int round = 0; round < 2; ++round) {
      TextControl tx;
      QCOMPARE(tx.Load(from, 0, TextControl::Word, false), 1);
      applyAttributes(tx);
      from = path(QString("heights%1.doc").arg(round));
      saveAsWord(tx, from);
      rounds << savedHeights(from);
    }
    QCOMPARE(rounds[0].size(), 3);
    QCOMPARE(rounds[0][0], 1500);
    QCOMPARE(rounds[0][1], -900);
    QVERIFY2(rounds[0][2] > 0 && rounds[0][2] < 900, qPrintable(QString::number(rounds[0][2])));
    QCOMPARE(rounds[1], rounds[0]);

    // The own format keeps them without being laid out.
    TextControl tx;
    QCOMPARE(tx.Load(path("heights.rtf"), 0, TextControl::Word, false), 1);
    QCOMPARE(tx.Save(path("heights.txm"), 0, TextControl::OwnFormat, false), 1);
    QCOMPARE(savedHeights(path("heights.txm")).mid(0, 2), (QList<int>{1500, -900}));

    // A row as high as its text stays so: reopened and given less text, it is lower.
    TextControl own;
    QVERIFY(own.TableInsert(1, 2, 0, 1));
    own.SetSelText("eins\nzwei\ndrei");
    saveAsWord(own, path("fit.doc"));
    TextControl back;
    QCOMPARE(back.Load(path("fit.doc"), 0, TextControl::Word, false), 1);
    applyAttributes(back);
    back.SetSelStart(back.Text().indexOf("zwei") - 1);
    back.SetSelLength(QString("\nzwei\ndrei").size());
    back.SetSelText("");
    QCOMPARE(back.Text().count('\n'), own.Text().count('\n') - 2);
    saveAsWord(back, path("fit2.doc"));
    const int three = savedHeights(path("fit.doc")).value(0), one = savedHeights(path("fit2.doc")).value(0);
    QVERIFY2(one > 0 && one < three, qPrintable(QString("%1 / %2").arg(one).arg(three)));
  }

  void insertingAFileAtTheCaretAddsPages() {
    TextControl page;
    page.SetSelText("Befund &hname&");
    page.HeaderFooterSelect(TextControl::FooterPart);
    page.SetSelText("Fuß");
    page.SetAlignment(TextControl::AlignCenter);
    saveAsWord(page, path("dna.doc"));

    TextControl tx;
    QCOMPARE(tx.Load(path("dna.doc"), 0, TextControl::Word, false), 1);
    for (int n = 0; n < 2; ++n) {
      tx.SetSelStart(tx.Text().size());
      tx.SetSelText("\f");
      tx.SetSelStart(tx.Text().size());
      QCOMPARE(tx.Load(path("dna.doc"), 0, TextControl::Word, true), 1);
    }
    tx.HeaderFooterSelect(TextControl::FooterPart);
    tx.SetSelText("");
    tx.SetAlignment(TextControl::AlignLeft);
    tx.HeaderFooterSelect(TextControl::MainTextPart);
    QCOMPARE(tx.CurrentPages(), 3);
    QCOMPARE(tx.Text(), QString("Befund &hname&\nBefund &hname&\nBefund &hname&"));
    QCOMPARE(tx.footer()->toPlainText(), QString("Fuß"));
    QCOMPARE(tx.footer()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    for (const QString name : {"Anna", "Ben", "Cleo"}) {
      QVERIFY(tx.Find("&hname&", 0) >= 0);
      tx.FieldInsert("1");
      tx.SetFieldText(name);
    }
    QCOMPARE(tx.Text(), QString("Befund Anna\nBefund Ben\nBefund Cleo"));
  }

  void foreignBinaryFilesFail_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    QByteArray ole = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0');
    QTest::newRow("Word 97 as Word") << ole << int(TextControl::Word);
    QTest::newRow("Word 97 as RTF") << ole << int(TextControl::Rtf);
    QTest::newRow("zip as Word") << QByteArrayLiteral("PK\x03\x04\x14\x00\x06\x00word/document.xml") << int(TextControl::Word);
    QTest::newRow("binary as text") << QByteArrayLiteral("\x00\x01\x02text") << int(TextControl::PlainText);
    QTest::newRow("text as own format") << QByteArray("just text") << int(TextControl::OwnFormat);
  }

  void foreignBinaryFilesFail() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    writeAll(path("foreign.bin"), bytes);
    TextControl tx;
    tx.SetSelText("bleibt");
    QCOMPARE(tx.Load(path("foreign.bin"), 0, format, false), 0);
    QCOMPARE(tx.Load(path("foreign.bin"), 0, format, true), 0);
    QCOMPARE(tx.Text(), QString("bleibt"));
    QCOMPARE(tx.Load(path("missing.doc"), 0, format, false), 0);
  }

  void wordFormatReadsTextAndHtmlByContent() {
    writeAll(path("plain.doc"), QByteArray("Zeile 1\r\nM\xfcller\x0cSeite 2"));  // Windows-1252
    TextControl tx;
    QCOMPARE(tx.Load(path("plain.doc"), 0, TextControl::Word, false), 1);
    QCOMPARE(tx.Text(), QString::fromUtf8("Zeile 1\nMüller\nSeite 2"));
    QCOMPARE(tx.CurrentPages(), 2);
    writeAll(path("page.doc"), "<html><body><p align=\"center\">Hallo <b>Welt</b></p></body></html>");
    QCOMPARE(tx.Load(path("page.doc"), 0, TextControl::Word, false), 1);
    QCOMPARE(tx.Text(), QString("Hallo Welt"));
    QCOMPARE(tx.Alignment(), int(TextControl::AlignCenter));
  }

  // A document is read as one edit: its tables and text frames, one after another
  // and one inside another, come back in their order and places, and reading starts
  // no undo.
  void tablesAndFramesReadInTheirOrder() {
    TextControl tx;
    tx.SetSelText("Anfang\n");
    QVERIFY(tx.TableInsert(2, 2, -1, 1));
    tx.SetSelText("Zelle");
    tx.SetSelStart(tx.Text().size());
    tx.SetSelText("\nMitte\n");
    QVERIFY(tx.TextFrameInsert(-1, 2880, 1440));
    tx.SetSelText("Rahmen\n");
    QVERIFY(tx.TableInsert(1, 3, -1, 2));
    tx.SetSelStart(tx.Text().size());
    tx.SetSelText("\nEnde");
    QVERIFY(tx.TableInsert(3, 1, -1, 3));
    const auto shape = [](const TextControl &t) {
      QStringList s;
      std::function<void(QTextFrame *, int)> walk = [&](QTextFrame *frame, int depth) {
        for (QTextFrame *child : frame->childFrames()) {
          const auto *table = qobject_cast<QTextTable *>(child);
          s << QString("%1%2 %3..%4").arg(QString(depth, '>'))
                   .arg(table ? QString("table %1x%2").arg(table->rows()).arg(table->columns()) : QString("frame"))
                   .arg(child->firstPosition()).arg(child->lastPosition());
          walk(child, depth + 1);
        }
      };
      walk(t.document()->rootFrame(), 0);
      return s << t.Text();
    };
    const QStringList written = shape(tx);
    QCOMPARE(written.size(), 5);
    QCOMPARE(tx.Save(path("frames.rtf"), 0, TextControl::Rtf, false), 1);
    TextControl read;
    QCOMPARE(read.Load(path("frames.rtf"), 0, TextControl::Rtf, false), 1);
    QCOMPARE(shape(read), written);
    QCOMPARE(read.CanUndo(), 0);
    read.SetSelStart(read.Text().indexOf("Rahmen"));
    QCOMPARE(read.ObjectGetSelected(), 32);
  }

  // A paragraph with a run of characters with no place to break, read or typed,
  // lays out in one pass (Qt's line breaking alone takes seconds for such a run): the
  // run fills its lines to the text's width, the paragraphs around it break at their
  // words, and the text stays as it was. A key in the run is laid out as fast.
  void longRunsBreakOnlyInTheLayout_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("RTF") << "rtf";
    QTest::newRow("plain text") << "txt";
    QTest::newRow("typed") << "typed";
  }
  void longRunsBreakOnlyInTheLayout() {
    QFETCH(QString, how);
    const QString run = QString("x").repeated(400000);
    const QString words = QString("Wurf und Welpen ").repeated(40);
    const QString text = words + "\nAnfang " + run + " Ende\n" + words;
    QElapsedTimer timer;
    timer.start();
    TextControl tx;
    if (how == "rtf")
      writeAll(path("run.rtf"), "{\\rtf1 " + QString(text).replace("\n", "\\par ").toLatin1() + "}");
    else if (how == "txt")
      writeAll(path("run.txt"), text.toLatin1());
    if (how == "typed")
      tx.SetSelText(text);
    else
      QCOMPARE(tx.Load(path("run." + how), 0, how == "rtf" ? TextControl::Rtf : TextControl::PlainText, false), 1);
    QVERIFY(tx.CurrentPages() > 1);
    tx.SetSelStart(words.size() + 1000);
    tx.SetSelText("y");
    QVERIFY(tx.CurrentPages() > 1);
    QVERIFY2(timer.elapsed() < 2000 * kSlower, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(tx.Text(), QString(text).insert(words.size() + 1000, "y"));
    const QTextBlock runBlock = tx.document()->begin().next();
    const QTextLayout *layout = runBlock.layout();
    QVERIFY(layout->lineCount() > run.size() / 100);
    for (int i = 0; i + 1 < layout->lineCount(); ++i)
      QVERIFY(layout->lineAt(i).naturalTextWidth() > tx.document()->textWidth() * 0.95);
    for (const QTextBlock &b : {tx.document()->begin(), runBlock.next()}) {
      QVERIFY(b.layout()->lineCount() > 1);
      for (int i = 1; i < b.layout()->lineCount(); ++i)
        QCOMPARE(b.text().at(b.layout()->lineAt(i).textStart() - 1), QChar(' '));
    }
  }

  void otherFormatsRoundTrip_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("plain text") << int(TextControl::PlainText);
    QTest::newRow("HTML") << int(TextControl::Html);
    QTest::newRow("RTF") << int(TextControl::Rtf);
    QTest::newRow("own format") << int(TextControl::OwnFormat);
  }

  void otherFormatsRoundTrip() {
    QFETCH(int, format);
    TextControl tx;
    tx.SetSelText(QString::fromUtf8("Eins – Ä\nzwei\fdrei"));
    const QString file = path(QString("other%1").arg(format));
    QCOMPARE(tx.Save(file, 0, format, false), 1);
    TextControl back;
    QCOMPARE(back.Load(file, 0, format, false), 1);
    QCOMPARE(back.Text(), tx.Text());
    QCOMPARE(back.CurrentPages(), 2);
  }

  void ownFormatAfterAHeader() {
    TextControl tx;
    buildDocument(tx);
    // The caller's 30-byte header: 23, six page values, a paper index.
    QByteArray header(30, '\0');
    header[0] = 23;
    writeAll(path("doc.txm"), header);
    QCOMPARE(tx.Save(path("doc.txm"), 30, TextControl::OwnFormat, false), 1);
    const QByteArray bytes = readAll(path("doc.txm"));
    QCOMPARE(bytes.left(30), header);
    QCOMPARE(bytes.mid(30, 4), QByteArray("QZTX"));

    TextControl back;
    QCOMPARE(back.Load(path("doc.txm"), 30, TextControl::OwnFormat, false), 1);
    QCOMPARE(back.Load(path("doc.txm"), 0, TextControl::OwnFormat, true), 0);
    applyAttributes(back);
    QCOMPARE(geometry(back), geometry(tx));
    QCOMPARE(back.Text(), tx.Text());
    QCOMPARE(back.footer()->toPlainText(), tx.footer()->toPlainText());
    QCOMPARE(images(*back.document()).size(), 2);
    QCOMPARE(back.CurrentPages(), tx.CurrentPages());
  }

  void saveKeepsBytesBeforeTheOffsetOnly() {
    TextControl tx;
    tx.SetSelText("kurz");
    writeAll(path("offset.bin"), QByteArray(100, 'x'));
    QCOMPARE(tx.Save(path("offset.bin"), 4, TextControl::PlainText, false), 1);
    QCOMPARE(readAll(path("offset.bin")), QByteArray("xxxxkurz"));
    QCOMPARE(tx.Save(path("no/such/dir.txt"), 0, TextControl::PlainText, false), 0);
    QCOMPARE(tx.Save(path("x.unknown"), 0, 2, false), 0);
  }

  // Saving as HTML puts the stylesheet where its mode says: nowhere, in the
  // page, or in a file beside it that the page links; mode 2 keeps a file
  // that is there already.
  void htmlStylesheetModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("inPage");
    QTest::addColumn<QString>("file");  // the stylesheet file written, or ""
    QTest::addColumn<bool>("kept");
    QTest::newRow("none") << 0 << "" << false << false << "" << false;
    QTest::newRow("inline") << 1 << "stil.css" << false << true << "" << false;
    QTest::newRow("separate, overwritten") << 3 << "stil.css" << true << false << "stil.css" << false;
    QTest::newRow("separate, kept") << 2 << "stil.css" << true << false << "stil.css" << true;
    QTest::newRow("separate, named after the page") << 2 << "" << false << false << "seite.css" << false;
  }
  void htmlStylesheetModes() {
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(bool, inPage);
    QFETCH(QString, file);
    QFETCH(bool, kept);
    QTemporaryDir here;
    if (existing)
      writeAll(here.filePath(name), "alt");
    TextControl tx;
    tx.SetSelText("Hallo");
    tx.SetLoadSaveAttribute(9, mode);
    tx.SetLoadSaveAttributeText(8, name);
    QCOMPARE(tx.Save(here.filePath("seite.htm"), 0, TextControl::Html, false), 1);
    const QByteArray page = readAll(here.filePath("seite.htm"));
    QVERIFY(page.contains("Hallo"));
    QCOMPARE(page.contains("<style"), inPage);
    QCOMPARE(page.contains("@page"), inPage);
    QCOMPARE(page.contains("<link rel=\"stylesheet\" type=\"text/css\" href=\"" + file.toUtf8() + "\""), !file.isEmpty());
    QCOMPARE(QDir(here.path()).entryList({"*.css"}), file.isEmpty() ? QStringList() : QStringList{file});
    if (!file.isEmpty())
      QCOMPARE(readAll(here.filePath(file)).startsWith("@page"), !kept);
  }

  // A page saved as HTML holds its pictures; one read names them as files
  // beside it.
  void htmlKeepsPictures() {
    QTemporaryDir here;
    TextControl tx;
    tx.SetSelText("Bild ");
    QImage blue(12, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(here.filePath("blau.png")));
    QVERIFY(tx.ImageInsertAsChar(here.filePath("blau.png"), 5, 100, 100));
    QVERIFY(tx.ImageInsertAsChar(here.filePath("blau.png"), 0, 100, 100));
    QCOMPARE(tx.Save(path("bild.htm"), 0, TextControl::Html, false), 1);
    writeAll(here.filePath("seite.htm"), "<p><img src=\"blau.png\">Bild <img src=\"blau.png\"></p>");
    for (const QString &file : {path("bild.htm"), here.filePath("seite.htm")}) {
      TextControl back;
      QCOMPARE(back.Load(file, 0, TextControl::Html, false), 1);
      const QList<QTextImageFormat> pics = images(*back.document());
      QCOMPARE(pics.size(), 2);
      QCOMPARE(pics[0].name(), pics[1].name());   // one picture, shown twice
      QImage picture;
      QVERIFY(picture.loadFromData(back.document()->resource(QTextDocument::ImageResource, QUrl(pics[0].name())).toByteArray()));
      QCOMPARE(picture.size(), QSize(12, 8));
    }
  }

  // A page keeps paragraph indents in twips, as pages written before hold them:
  // read, laid out and written again unchanged.
  void htmlKeepsIndents() {
    writeAll(path("einzug.htm"), "<p style=\"margin-left:720px; margin-right:360px; text-indent:-180px;\">Einzug</p>");
    TextControl tx;
    QCOMPARE(tx.Load(path("einzug.htm"), 0, TextControl::Html, false), 1);
    const auto indents = [](const TextControl &t) {
      const QTextBlockFormat f = t.ParagraphFormat();
      return QList<int>{qRound(text::unitsToTwips(f.leftMargin())), qRound(text::unitsToTwips(f.rightMargin())),
                        qRound(text::unitsToTwips(f.textIndent()))};
    };
    QCOMPARE(indents(tx), QList<int>({720, 360, -180}));
    QCOMPARE(tx.Save(path("wieder.htm"), 0, TextControl::Html, false), 1);
    const QByteArray page = readAll(path("wieder.htm"));
    QVERIFY(page.contains("margin-left:720px") && page.contains("text-indent:-180px"));
    TextControl back;
    QCOMPARE(back.Load(path("wieder.htm"), 0, TextControl::Html, false), 1);
    QCOMPARE(indents(back), QList<int>({720, 360, -180}));
  }

  // Page breaks before paragraphs and tables start their pages, however many there
  // are, and an HTML page written and read again keeps them.
  void htmlKeepsPageBreaks() {
    writeAll(path("seiten.htm"), "<p>eins</p>" + QByteArray("<p style=\"page-break-before:always\">mehr</p>").repeated(5) +
                                     "<table style=\"page-break-before:always\"><tr><td>Tabelle</td></tr></table>");
    TextControl tx;
    QCOMPARE(tx.Load(path("seiten.htm"), 0, TextControl::Html, false), 1);
    QCOMPARE(tx.CurrentPages(), 7);
    QCOMPARE(tx.Save(path("seiten2.htm"), 0, TextControl::Html, false), 1);
    QCOMPARE(readAll(path("seiten2.htm")).count("page-break-before:always"), 6);
    TextControl back;
    QCOMPARE(back.Load(path("seiten2.htm"), 0, TextControl::Html, false), 1);
    QCOMPARE(back.CurrentPages(), 7);
  }

  // A page break before a table starts the table's page, whether an RTF file
  // gives it (\page before the row), an HTML page or the editor (a break typed
  // before an inserted table), and keeps it saved and opened again.
  void pageBreakBeforeATable_data() {
    addStructuredFormats();
    QTest::newRow("HTML") << int(TextControl::Html);
  }
  void pageBreakBeforeATable() {
    QFETCH(int, format);
    writeAll(path("umbruch.rtf"), "{\\rtf1\\ansi Vorher\\par\n\\page\\trowd\\cellx3000\\pard\\intbl Zelle\\cell\\row\n}");
    writeAll(path("umbruch.htm"), "<p>Vorher</p><table style=\"page-break-before:always\"><tr><td>Zelle</td></tr></table>");
    TextControl rtf, html, typed;
    QCOMPARE(rtf.Load(path("umbruch.rtf"), 0, TextControl::Rtf, false), 1);
    QCOMPARE(html.Load(path("umbruch.htm"), 0, TextControl::Html, false), 1);
    typed.SetSelText("Vorher\f");
    QVERIFY(typed.TableInsert(1, 1, -1, 1));
    typed.SetSelText("Zelle");
    for (TextControl *tx : {&rtf, &html, &typed}) {
      QCOMPARE(tx->CurrentPages(), 2);
      QCOMPARE(tx->Save(path("umbruch"), 0, format, false), 1);
      TextControl back;
      QCOMPARE(back.Load(path("umbruch"), 0, format, false), 1);
      QCOMPARE(back.Text(), tx->Text());
      QCOMPARE(back.CurrentPages(), 2);
    }
  }

  // Header and footer distances are written as the pages show them, so that
  // other word processors leave the text the same room: a part higher than its
  // margin leaves room for stands nearer the edge, one that fits keeps its
  // distance. So with parts the document has, and with a footer written as the
  // form engine writes it. Opened again, the parts stand where they stood.
  void headerFooterDistancesAsLaidOut_data() {
    addStructuredFormats();
  }
  void headerFooterDistancesAsLaidOut() {
    QFETCH(int, format);
    for (const auto &[margin, formEngine] : {std::pair(396, false), {1440, false}, {396, true}, {1440, true}}) {
      TextControl tx;  // margins 0,7 cm as the forms have them, or an inch
      tx.SetPageMarginT(margin);
      tx.SetPageMarginB(margin);
      if (formEngine) {
        tx.HeaderFooterSelect(TextControl::FooterPart);
        tx.SetSelText(QString::fromUtf8("Fußzeile"));
        tx.HeaderFooterSelect(TextControl::MainTextPart);
      } else {
        tx.SetHeaderFooter(TextControl::HeaderPart | TextControl::FooterPart);
        for (const int part : {TextControl::HeaderPart, TextControl::FooterPart}) {
          QVERIFY(tx.HeaderFooterActivate(part));
          tx.SetSelText(part == TextControl::HeaderPart ? "Kopf" : QString::fromUtf8("Fußzeile"));
        }
        tx.HeaderFooterActivate(TextControl::MainTextPart);
      }
      tx.SetSelText("Text");
      QCOMPARE(tx.CurrentPages(), 1);
      const int height = qRound(text::unitsToTwips(tx.footer()->size().height()));
      QVERIFY2(height > 200 && height < margin, qPrintable(QString::number(height)));
      QCOMPARE(tx.Save(path("abstand"), 0, format, false), 1);
      const QByteArray saved = readAll(path("abstand"));
      const auto word = [&saved](const char *name) {
        const QRegularExpressionMatch m = QRegularExpression(QString("\\\\%1(\\d+)").arg(name)).match(saved);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
      };
      const int expected = margin == 396 ? margin - height : 720;
      QVERIFY2(std::abs(word("headery") - expected) <= 1, qPrintable(QString::number(word("headery"))));
      QVERIFY2(std::abs(word("footery") - expected) <= 1, qPrintable(QString::number(word("footery"))));

      TextControl back;
      QCOMPARE(back.Load(path("abstand"), 0, format, false), 1);
      applyAttributes(back);
      QCOMPARE(back.HeaderFooterPosition(TextControl::HeaderPart), word("headery"));
      QCOMPARE(back.HeaderFooterPosition(TextControl::FooterPart), word("footery"));
      for (const int part : {TextControl::HeaderPart, TextControl::FooterPart})
        QCOMPARE(back.HeaderFooterOrigin(part).toPoint(), tx.HeaderFooterOrigin(part).toPoint());
      QCOMPARE(back.Save(path("abstand2"), 0, format, false), 1);
      QCOMPARE(readAll(path("abstand2")), saved);
    }
  }

  // Files that name devices, pipes, huge sizes or deep nesting open (or are
  // refused, which the editor reports as "Error opening") at once, with a
  // handful of pages. A row with a file opens that file in place of the bytes
  // (PIPE: a pipe).
  void hostileFilesOpenBounded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("file");
    QTest::newRow("row without cells") << QByteArray("{\\rtf1\\row}") << int(TextControl::Rtf) << 1 << QString();
    QTest::newRow("rows without cells after text")
        << QByteArray("{\\rtf1 Text\\par\\trowd\\row\\trowd\\intbl\\row Ende}") << int(TextControl::Rtf) << 1 << QString();
    QTest::newRow("nested rows without cells")
        << QByteArray("{\\rtf1\\itap2\\nestrow{\\*\\nesttableprops\\nestrow}\\nestcell\\row}") << int(TextControl::Rtf) << 1
        << QString();
    QTest::newRow("tables 30000 deep")
        << QByteArray("{\\rtf1\\pard\\intbl\\itap30000 x\\nestcell\\nestrow\\pard\\itap1 y\\cell\\row}") << int(TextControl::Rtf) << 1
        << QString();
    QTest::newRow("padding NaN") << QByteArray("<table cellpadding=\"NaN\"><tr><td>a</td></tr></table>")
                                 << int(TextControl::Html) << 1 << QString();
    QTest::newRow("spacing nan") << QByteArray("<table cellspacing=\"nan\" border=\"nan\"><tr><td>a</td></tr></table>")
                                 << int(TextControl::Html) << 1 << QString();
    QTest::newRow("picture NaN") << QByteArray("<p>x<img width=\"NaN\" height=\"NaN\" src=\"x.png\"> y</p>")
                                 << int(TextControl::Html) << 1 << QString();
    QTest::newRow("cell gap") << QByteArray("{\\rtf1 \\trowd\\trgaph2147483647\\cellx1000\\cellx2000 a\\cell b\\cell\\row}")
                              << int(TextControl::Rtf) << 1 << QString();
    QTest::newRow("tags never ended") << QByteArray("<html><p>") + QByteArray("<b ").repeated(100000)
                                      << int(TextControl::Html) << 1 << QString();
    QTest::newRow("page of a twip") << QByteArray("{\\rtf1\\paperw1\\paperh1 Text}") << int(TextControl::Rtf) << 1 << QString();
    QTest::newRow("margins beyond the page")
        << QByteArray("{\\rtf1\\paperw2000\\paperh2000\\margl5000\\margr5000\\margt5000\\margb5000 Text}")
        << int(TextControl::Rtf) << 1 << QString();
    QImage dot(1, 1, QImage::Format_RGB32);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    dot.save(&png, "PNG");
    QTest::newRow("picture of a thousand pages")
        << "{\\rtf1{\\pict\\pngblip\\picwgoal32000\\pichgoal32000\\picscalex30000\\picscaley30000 " +
               png.data().toHex() + "}}"
        << int(TextControl::Rtf) << 1 << QString();
    QTest::newRow("deep groups") << "{\\rtf1 " + QByteArray(100000, '{') + QByteArray(100000, '}') + "}"
                                 << int(TextControl::Rtf) << 0 << QString();
    QByteArray tables;
    for (int i = 0; i < 22; ++i)
      tables += "<table><tr><td>";
    QTest::newRow("tables 22 deep") << tables << int(TextControl::Html) << 0 << QString();
    QTest::newRow("100000 nested bold") << QByteArray("<p>") + QByteArray("<b>").repeated(100000) + "x"
                                        << int(TextControl::Html) << 0 << QString();
    QTest::newRow("HTML sizes") << QByteArray("<table cellpadding=2147483647 cellspacing=2147483647><tr><td>a</td>"
                                              "<td style=\"padding:2147483647px\">b</td></tr></table>"
                                              "<p style=\"line-height:2147483647px; font-size:2147483647pt\">c"
                                              "<img width=2147483647 height=2147483647 src=\"x.png\"></p>")
                                << int(TextControl::Html) << 1 << QString();
    QTest::newRow("picture of a device") << QByteArray("<p><img src=\"/dev/zero\"></p>") << int(TextControl::Html) << 1 << QString();
    QTest::newRow("stylesheet of a device")
        << QByteArray("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"/dev/zero\"></head><body>x</body></html>")
        << int(TextControl::Html) << 1 << QString();
    QTest::newRow("picture of a pipe") << QByteArray("<p><img src=\"PIPE\"></p>")
                                       << int(TextControl::Html) << 1 << QString();
    for (const auto &[name, format] : {std::pair("RTF", TextControl::Rtf), {"Word", TextControl::Word},
                                       {"own format", TextControl::OwnFormat}, {"HTML", TextControl::Html},
                                       {"text", TextControl::PlainText}}) {
      QTest::addRow("/dev/zero as %s", name) << QByteArray() << int(format) << 0 << "/dev/zero";
      QTest::addRow("/dev/urandom as %s", name) << QByteArray() << int(format) << 0 << "/dev/urandom";
      QTest::addRow("pipe as %s", name) << QByteArray() << int(format) << 0 << "PIPE";
    }
  }
  void hostileFilesOpenBounded() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QFETCH(int, result);
    QFETCH(QString, file);
    QTemporaryDir here;
    QVERIFY(::mkfifo(QFile::encodeName(here.filePath("pipe")).constData(), 0600) == 0);
    writeAll(here.filePath("hostile"), bytes.replace("PIPE", QFile::encodeName(here.filePath("pipe"))));
    if (file == "PIPE")
      file = here.filePath("pipe");
    else if (file.isEmpty())
      file = here.filePath("hostile");
    TextControl tx;
    QCOMPARE(tx.Load(file, 0, format, false), result);
    applyAttributes(tx);
    QVERIFY2(tx.CurrentPages() >= 1 && tx.CurrentPages() <= 8, qPrintable(QString::number(tx.CurrentPages())));
    QVERIFY(tx.PageWidth() >= 1440 && tx.PageHeight() >= 1440);
  }

  // Small files whose tables lie one inside another, however the tables start
  // (rows without a table, nested RTF tables), open and take a key in their
  // middle as fast as any small file: HTML deeper than the bound is refused,
  // RTF's deeper tables become cells of the deepest one kept, text and all.
  void nestedTablesTakeNoTime_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("nesting");  // of the tables read; 0: refused
    for (int repeats : {8, 9, 20, 25, 10000})
      QTest::addRow("HTML rows without a table x%d", repeats)
          << QByteArray("<tr><td>a</td></tr><").repeated(repeats) << int(TextControl::Html) << (repeats > 8 ? 0 : 8);
    for (int levels : {8, 16, 30}) {
      QByteArray rtf = "{\\rtf1\\ansi\n";
      for (int depth = levels; depth >= 1; --depth) {
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(depth) + (depth == levels ? " tief" : " ");
        if (depth > 1)
          rtf += "\\nestcell{\\*\\nesttableprops\\trowd\\trgaph30\\cellx" +
                 QByteArray::number(std::max(600, 9000 - 280 * (depth - 1))) + "\\nestrow}{\\nonesttables\\par}\n";
        else
          rtf += "\\cell\\trowd\\trgaph30\\cellx9000\\row\n";
      }
      QTest::addRow("RTF tables %d deep", levels) << rtf + "\\pard Ende\\par}" << int(TextControl::Rtf) << 8;
    }
  }
  void nestedTablesTakeNoTime() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QFETCH(int, nesting);
    writeAll(path("tief"), bytes);
    TextControl tx;
    QElapsedTimer opening;
    opening.start();
    QCOMPARE(tx.Load(path("tief"), 0, format, false), nesting > 0 ? 1 : 0);
    QVERIFY(tx.CurrentPages() >= 1);
    const qint64 opened = opening.elapsed();
    QVERIFY2(opened < 500 * kSlower, qPrintable(QString("opened in %1 ms").arg(opened)));
    QCOMPARE(text::tableNesting(*tx.document()), nesting);
    if (format == TextControl::Rtf)
      QVERIFY(tx.Text().contains("tief") && tx.Text().endsWith("Ende"));
    QElapsedTimer typing;
    typing.start();
    tx.SetSelStart(tx.Text().size() / 2);
    tx.SetSelText("k");
    QVERIFY(tx.CurrentPages() >= 1);
    const qint64 typed = typing.elapsed();
    QVERIFY2(typed < 500 * kSlower, qPrintable(QString("a key in %1 ms").arg(typed)));
  }

  // A file cut short (inside its groups) is no document.
  void truncatedRtfIsRefused() {
    TextControl tx;
    buildDocument(tx);
    saveAsWord(tx, path("ganz.doc"));
    const QByteArray whole = readAll(path("ganz.doc"));
    for (const QByteArray &part : {whole.left(whole.size() / 2), whole.left(40)}) {
      writeAll(path("teil.doc"), part);
      TextControl back;
      QCOMPARE(back.Load(path("teil.doc"), 0, TextControl::Word, false), 0);
    }
  }

  // Loading a file, inserted or not, leaves the stylesheet settings as they were.
  void loadingKeepsTheStylesheetSettings() {
    writeAll(path("teil.txt"), "Teil");
    TextControl tx;
    tx.SetLoadSaveAttribute(9, 3);
    QCOMPARE(tx.Load(path("teil.txt"), 0, TextControl::PlainText, true), 1);
    QCOMPARE(tx.Load(path("teil.txt"), 0, TextControl::PlainText, false), 1);
    QCOMPARE(tx.LoadSaveAttribute(9), 3);
  }

  void cssDescribesPageAndFont() {
    TextControl tx;
    tx.SetPageMarginL(1134);
    QCOMPARE(tx.Save(path("style.css"), 0, TextControl::Css, false), 1);
    const QByteArray css = readAll(path("style.css"));
    QVERIFY2(css.contains("size: 595.30pt 841.85pt;"), css);
    QVERIFY2(css.contains("margin: 72.00pt 72.00pt 72.00pt 56.70pt;"), css);
    QVERIFY2(css.contains("font-family: \"Times New Roman\""), css);
  }

  // The PDF holds the pages exactly as the control paginates them.
  void pdfPagesMatchThePagination() {
    TextControl tx;
    QStringList lines;
    for (int i = 0; i < 140; ++i)
      lines << QString("Zeile %1").arg(i, 3, 10, QChar('0'));
    tx.SetSelText(lines.join('\n') + QString::fromUtf8("\fLetzte Seite – Größe"));
    tx.HeaderFooterSelect(TextControl::FooterPart);
    tx.SetSelText("Fusszeile");
    tx.HeaderFooterSelect(TextControl::MainTextPart);
    const int pages = tx.CurrentPages();
    QVERIFY(pages >= 4);
    QCOMPARE(tx.Save(path("out.pdf"), 0, TextControl::Pdf, false), 1);
    QVERIFY(readAll(path("out.pdf")).startsWith("%PDF"));

    // The line on which each page starts, from the caret's place on the pages.
    const QTextDocument &doc = *tx.document();
    const double pageHeight = tx.PageHeight() - tx.PageMarginT() - tx.PageMarginB();
    QList<int> firstLine(pages + 1, -1);
    int line = 0;
    for (QTextBlock b = doc.begin(); b.isValid() && line < 140; b = b.next(), ++line) {
      tx.SetSelStart(b.position());
      const int page = int(tx.CaretRect().top() / pageHeight) + 1;
      if (firstLine[page] < 0)
        firstLine[page] = line;
    }
    for (int page = 1; page < pages; ++page) {
      const QString pdf = pdfText(path("out.pdf"), page);
      const QString first = QString("Zeile %1").arg(firstLine[page], 3, 10, QChar('0'));
      QVERIFY2(pdf.trimmed().startsWith(first), qPrintable(pdf.left(80)));
      QVERIFY(pdf.contains("Fusszeile"));
      if (page + 1 < pages) {
        const QString next = QString("Zeile %1").arg(firstLine[page + 1], 3, 10, QChar('0'));
        QVERIFY2(!pdf.contains(next), qPrintable(next));
      }
    }
    QVERIFY(pdfText(path("out.pdf"), pages).contains(QString::fromUtf8("Letzte Seite – Größe")));
    QVERIFY(!pdfText(path("out.pdf"), pages).contains("Zeile"));
    QVERIFY(pdfText(path("out.pdf"), pages + 1).startsWith("pdftotext failed"));
  }

  // Text taller than the layout's range (about 9,600 pages) has no page count: the
  // control refuses the PDF and printing rather than give wrong pages. Below the
  // range every page counts, also where Qt moves a line to its next long page,
  // and the count stays exact however the text grows to the range.
  void pageCountPastTheRangeIsNoCount() {
    // A heading moves the lines off the ends of Qt's long pages.
    writeAll(path("hoch.rtf"), "{\\rtf1{\\fs30 Titel\\par}" + QByteArray("Zeile\\par ").repeated(400000) + "Ende}");
    TextControl tall;
    QCOMPARE(tall.Load(path("hoch.rtf"), 0, TextControl::Rtf, false), 1);
    QCOMPARE(tall.CurrentPages(), 8001);
    // Qt lays the text out on long pages of 2^23 units and moves the line that
    // crosses the end of one to the next: that line begins a page.
    QTextBlock moved = tall.document()->begin();
    while (moved.layout()->position().y() + moved.layout()->lineAt(0).y() < (1 << 23) - 2)
      moved = moved.next();
    QVERIFY(moved.layout()->lineAt(0).y() > 0);
    tall.SetSelStart(moved.position());
    const double pageHeight = tall.PageHeight() - tall.PageMarginT() - tall.PageMarginB();
    QCOMPARE(std::fmod(tall.CaretRect().top(), pageHeight), 0.0);
    // Lines typed at the end of the long page and far from it: the pages are those
    // of the same text laid out afresh.
    for (const int block : {moved.blockNumber() - 1, 1000}) {
      tall.SetSelStart(tall.document()->findBlockByNumber(block).position());
      for (int line = 0; line < 5; ++line)
        tall.SetSelText("neu\n");
    }
    const int typed = tall.CurrentPages();
    tall.SetPageMarginT(tall.PageMarginT() + 20);
    tall.CurrentPages();
    tall.SetPageMarginT(tall.PageMarginT() - 20);
    QCOMPARE(tall.CurrentPages(), typed);
    QImage sheet(100, 100, QImage::Format_RGB32);
    QPainter painter(&sheet);
    QVERIFY(tall.PrintPage(&painter, tall.CurrentPages()));

    TextControl taller;
    taller.SetSelText(QString("Zeile\n").repeated(700000) + "Ende");
    QCOMPARE(taller.CurrentPages(), 0);
    QCOMPARE(taller.Save(path("riesig.pdf"), 0, TextControl::Pdf, false), 0);
    QVERIFY(!taller.PrintPage(&painter, 1));

    const QString page = "\f" + QString("Zeile\n").repeated(49) + "Ende";
    int pages = tall.CurrentPages();
    while (pages > 0) {
      tall.SetSelStart(tall.document()->characterCount() - 1);
      tall.SetSelText(page);
      const int now = tall.CurrentPages();
      QVERIFY2(now == pages + 1 || now == 0, qPrintable(QString("%1 after %2").arg(now).arg(pages)));
      pages = now;
    }
  }

  // One paragraph that reaches over the end of Qt's first long page (2^23 units) takes
  // a key: laid out again, its lines keep their pages.
  void keyInAParagraphOverALongPageEnd() {
    TextControl tx;
    tx.SetSelText(QString("Wort ").repeated(2400000));
    const int pages = tx.CurrentPages();
    QVERIFY(pages > 2400);
    const QTextLayout *paragraph = tx.document()->begin().layout();
    QVERIFY(paragraph->boundingRect().height() > (1 << 23));
    tx.SetSelStart(5);
    tx.SetSelText("x");
    QCOMPARE(tx.CurrentPages(), pages);
  }

  // A document whose text takes no height still has its one page, and exports it.
  void documentWithoutHeightHasOnePage_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("picture of size 0") << QByteArray("<img width=\"0\" height=\"0\" src=\"x.png\">");
    QTest::newRow("line height 0%") << QByteArray("<p style=\"line-height:0%\">Text</p>");
  }
  void documentWithoutHeightHasOnePage() {
    QFETCH(QByteArray, page);
    writeAll(path("flach.htm"), page);
    TextControl tx;
    QCOMPARE(tx.Load(path("flach.htm"), 0, TextControl::Html, false), 1);
    QCOMPARE(tx.CurrentPages(), 1);
    QCOMPARE(tx.Save(path("flach.pdf"), 0, TextControl::Pdf, false), 1);
    QVERIFY(!pdfText(path("flach.pdf"), 1).startsWith("pdftotext failed"));
    QVERIFY(pdfText(path("flach.pdf"), 2).startsWith("pdftotext failed"));
  }

  // A cell's column span reaches no further than its table's columns: the most
  // cells of a row.
  void columnSpanBoundedByTheTable() {
    writeAll(path("spalten.htm"), "<table><tr><td colspan=100000>Kopf</td></tr><tr><td>a</td><td>b</td></tr>"
                                  "<tr><td colspan=\"9\">Fuss</td></tr></table>");
    TextControl tx;
    QCOMPARE(tx.Load(path("spalten.htm"), 0, TextControl::Html, false), 1);
    QTextTable *table = firstTable(*tx.document());
    QVERIFY(table);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(table->cellAt(2, 0).columnSpan(), 2);
    QCOMPARE(tx.Save(path("spalten.doc"), 0, TextControl::Word, false), 1);
    QCOMPARE(readAll(path("spalten.doc")).count("\\cellx"), 3 * 2);
  }

  // An indent of more levels than a page holds is bounded: Word gets a real one.
  void hugeIndentIsBounded() {
    writeAll(path("einzug.htm"), "<p style=\"-qt-block-indent:2000000000\">Text</p>");
    TextControl tx;
    QCOMPARE(tx.Load(path("einzug.htm"), 0, TextControl::Html, false), 1);
    QCOMPARE(tx.Save(path("einzug.doc"), 0, TextControl::Word, false), 1);
    const QRegularExpressionMatch li = QRegularExpression("\\\\li(-?\\d+)").match(readAll(path("einzug.doc")));
    QVERIFY(li.hasMatch());
    QVERIFY2(li.captured(1).toLongLong() > 0 && li.captured(1).toLongLong() <= 31680, qPrintable(li.captured(1)));
  }

  // HTML headings are sized relative to the text; Word keeps the size they show.
  void headingSizeSavedToWord() {
    writeAll(path("kopf.htm"), "<h1>Titel</h1><h2>Unter</h2><p>Text</p>");
    TextControl tx;
    QCOMPARE(tx.Load(path("kopf.htm"), 0, TextControl::Html, false), 1);
    QCOMPARE(tx.Save(path("kopf.doc"), 0, TextControl::Word, false), 1);
    TextControl back;
    QCOMPARE(back.Load(path("kopf.doc"), 0, TextControl::Word, false), 1);
    const auto sizes = [](const QTextDocument &doc) {
      QList<qreal> points;
      for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        points << b.begin().fragment().charFormat().font().pointSizeF();
      return points;
    };
    QCOMPARE(sizes(*back.document()), QList<qreal>({24, 18, 12}));
    QCOMPARE(sizes(*back.document()), sizes(*tx.document()));
    QCOMPARE(back.document()->begin().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
  }

  // What a reader sees of the paragraphs: text, with the list marker and level
  // of list items.
  static QStringList shown(const QTextDocument &doc) {
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      const QTextList *list = b.textList();
      lines << (list ? QString("%1 %2 (%3)").arg(list->itemText(b), b.text()).arg(list->format().indent()) : b.text());
    }
    return lines;
  }

  // A numbered list whose second item is a level deeper keeps its numbering:
  // the third item continues the first's list.
  void listNumberingRoundTrip_data() { addStructuredFormats(); }
  void listNumberingRoundTrip() {
    QFETCH(int, format);
    TextControl tx;
    tx.SetSelText("Vorher\nA\nB\nC\nZwischen\nD");
    tx.SetSelStart(7);
    tx.SetSelLength(5);  // A to C
    tx.SetListType(4);
    tx.SetSelStart(9);  // in B
    QVERIFY(tx.SetListAttributes(2, 360, 720));
    tx.SetSelStart(22);  // in D
    tx.SetListType(4);
    const QStringList saved = shown(*tx.document());
    QCOMPARE(saved, QStringList({"Vorher", "1. A (1)", "1. B (2)", "2. C (1)", "Zwischen", "1. D (1)"}));
    QCOMPARE(tx.Save(path("liste"), 0, format, false), 1);
    TextControl back;
    QCOMPARE(back.Load(path("liste"), 0, format, false), 1);
    QCOMPARE(shown(*back.document()), saved);
  }

  // Word files number by list and level: an item of a lower level starts the
  // deeper levels afresh, and a list goes on after other paragraphs.
  void wordListNumbers() {
    writeAll(path("fremd.rtf"),
             "{\\rtf1{\\*\\pn\\pnlvlbody\\pndec}\\ls1\\ilvl0 A\\par"
             "\\pard{\\*\\pn\\pnlvlbody\\pndec}\\ls1\\ilvl1 A1\\par"
             "\\pard{\\*\\pn\\pnlvlbody\\pndec}\\ls1\\ilvl1 A2\\par"
             "\\pard{\\*\\pn\\pnlvlbody\\pndec}\\ls1\\ilvl0 B\\par"
             "\\pard Text\\par"
             "\\pard{\\*\\pn\\pnlvlbody\\pndec}\\ls1\\ilvl1 B1\\par"
             "\\pard{\\*\\pn\\pnlvlbody\\pndec}\\ls1\\ilvl0 C\\par}");
    TextControl tx;
    QCOMPARE(tx.Load(path("fremd.rtf"), 0, TextControl::Rtf, false), 1);
    QCOMPARE(shown(*tx.document()),
             QStringList({"1. A (1)", "1. A1 (2)", "2. A2 (2)", "2. B (1)", "Text", "1. B1 (2)", "3. C (1)"}));
  }

  // The paragraphs and tables of a flow (a frame or a cell), tables with their
  // shape and cells, in order.
  static QString structure(QTextFrame::iterator it) {
    QStringList parts;
    for (; !it.atEnd(); ++it) {
      if (it.currentBlock().isValid()) {
        parts << it.currentBlock().text();
      } else if (auto *t = qobject_cast<QTextTable *>(it.currentFrame())) {
        QStringList cells;
        for (int r = 0; r < t->rows(); ++r)
          for (int c = 0; c < t->columns(); ++c)
            cells << structure(t->cellAt(r, c).begin());
        parts << QString("[%1x%2: %3]").arg(t->rows()).arg(t->columns()).arg(cells.join(" | "));
      } else {
        parts << "{" + structure(it.currentFrame()->begin()) + "}";
      }
    }
    return parts.join(" / ");
  }

  // A table inside a table's cell is written as a nested table and read back
  // as one, with the text around it in the cell.
  void nestedTablesRoundTrip_data() { addStructuredFormats(); }
  void nestedTablesRoundTrip() {
    QFETCH(int, format);
    TextControl tx;
    QTextCursor c(tx.document());
    c.insertText("Vorher");
    QTextTable *outer = c.insertTable(2, 2, text::tableFormat(15, 60, {3000, 4000}));
    outer->cellAt(0, 0).firstCursorPosition().insertText("Aussen 1");
    outer->cellAt(0, 1).firstCursorPosition().insertText("Aussen 2");
    outer->cellAt(1, 1).firstCursorPosition().insertText("Aussen 4");
    QTextCursor in = outer->cellAt(1, 0).firstCursorPosition();
    in.insertText("davor");
    QTextTable *inner = in.insertTable(2, 3, text::tableFormat(15, 30, {800, 900, 1000}));
    for (int i = 0; i < 6; ++i)
      inner->cellAt(i / 3, i % 3).firstCursorPosition().insertText(QString("innen %1").arg(i + 1));
    QTextCursor deepest = inner->cellAt(1, 2).lastCursorPosition();
    deepest.insertTable(1, 2, text::tableFormat(15, 0, {400, 400}))->cellAt(0, 1).firstCursorPosition().insertText("tief");
    QTextCursor after = inner->lastCursorPosition();
    after.movePosition(QTextCursor::NextCharacter);
    after.insertText("danach");
    const QString saved = structure(tx.document()->rootFrame()->begin());
    QVERIFY2(saved.contains("[2x3: innen 1 |") && saved.contains("[1x2:  | tief]") && saved.contains("danach"),
             qPrintable(saved));
    QCOMPARE(tx.Save(path("verschachtelt"), 0, format, false), 1);
    TextControl back;
    QCOMPARE(back.Load(path("verschachtelt"), 0, format, false), 1);
    QCOMPARE(structure(back.document()->rootFrame()->begin()), saved);
    // Column widths of the inner table travel too.
    QTextTable *innerBack = nullptr;
    for (QTextTable *t : text::tablesOf(*back.document()))
      if (t->columns() == 3)
        innerBack = t;
    QVERIFY(innerBack);
    const QList<QTextLength> widths = innerBack->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    QVERIFY(widths[0].rawValue() < widths[2].rawValue());
    // And the file is written again as it was.
    QCOMPARE(back.Save(path("wieder"), 0, format, false), 1);
    QCOMPARE(readAll(path("wieder")), readAll(path("verschachtelt")));
  }

  // A text box as another word processor writes it (a shape with its text in
  // \shptxt, a fallback for readers without shapes in \shprslt) arrives as a
  // text frame of the shape's size in its place, and stays one when saved.
  void textBoxOfAnotherWordProcessor_data() {
    QTest::addColumn<QByteArray>("fallback");
    QTest::newRow("without fallback") << QByteArray();
    QTest::newRow("with fallback") << QByteArray("{\\shprslt\\pard\\plain Im Kasten Zweite Zeile\\par}");
  }
  void textBoxOfAnotherWordProcessor() {
    QFETCH(QByteArray, fallback);
    writeAll(path("kasten.rtf"),
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}\n"
             "\\pard\\plain\\f0\\fs24 Vorher\\par\n"
             "\\pard\\plain\\f0\\fs24 Anker {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2835\\shpbottom1134"
             "\\shpbxcolumn\\shpbypara\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz0\n"
             "{\\sp{\\sn shapeType}{\\sv 202}}{\\sp{\\sn fLine}{\\sv 1}}{\\sp{\\sn lineWidth}{\\sv 12700}}\n"
             "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip 00}}}\n"
             "{\\shptxt\\pard\\plain\\f0\\fs24 Im Kasten\\par\\pard\\plain\\f0\\fs24 Zweite Zeile\\par}}" +
                 fallback + "}Nachher\\par\n}");
    TextControl tx;
    QCOMPARE(tx.Load(path("kasten.rtf"), 0, TextControl::Rtf, false), 1);
    const QString read = structure(tx.document()->rootFrame()->begin());
    QCOMPARE(read, QString("Vorher / Anker  / {Im Kasten / Zweite Zeile} / Nachher"));
    QTextFrame *box = tx.document()->rootFrame()->childFrames().value(0);
    QVERIFY(text::isTextFrame(box));
    QCOMPARE(text::textFrameSize(box), QSize(2835, 1134));
    QCOMPARE(text::textFrameBorder(box), 20);
    QCOMPARE(tx.Save(path("kasten.doc"), 0, TextControl::Word, false), 1);
    TextControl back;
    QCOMPARE(back.Load(path("kasten.doc"), 0, TextControl::Word, false), 1);
    QCOMPARE(structure(back.document()->rootFrame()->begin()), read);
    QCOMPARE(text::textFrameSize(back.document()->rootFrame()->childFrames().value(0)), QSize(2835, 1134));
  }

  // Pictures of an HTML page arrive in their places with their sizes and the
  // format of the text around them, as Qt's own reader gives them, however many
  // (the page holds the character the reader would mark them with first).
  void htmlPicturesInTheirPlaces() {
    writeImage("rot.png", Qt::red, 4, 4);
    QByteArray page = "<p>Anfang <b>fett<img src=\"rot.png\" width=\"30\" height=\"10\"></b> mitte "
                      "<a href=\"x\"><img src=\"rot.png\" style=\"vertical-align: middle\"></a>"
                      "<img src=\"fehlt.png\" width=\"7\"> \xee\x80\x80 Ende</p><p>";
    for (int i = 0; i < 300; ++i)
      page += "<img src=\"rot.png\" width=\"" + QByteArray::number(i % 7 + 1) + "\">x";
    page += "</p>";
    writeAll(path("bilder.htm"), page);
    TextControl tx;
    QCOMPARE(tx.Load(path("bilder.htm"), 0, TextControl::Html, false), 1);
    QTextDocument qt;
    qt.setHtml(QString::fromUtf8(page));
    const auto shown = [](const QTextDocument &doc) {
      QStringList parts;
      for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
          const QTextCharFormat f = it.fragment().charFormat();
          const QString weight = f.fontWeight() >= QFont::Bold ? "fett " : "";
          const QString link = f.isAnchor() ? "link " : "";
          if (f.isImageFormat())
            parts << QString("[%1%2%3x%4 %5]").arg(weight, link).arg(f.toImageFormat().width())
                         .arg(f.toImageFormat().height()).arg(f.verticalAlignment()).repeated(it.fragment().length());
          else
            parts << weight + link + it.fragment().text();
        }
      return parts.join('|');
    };
    QCOMPARE(shown(*tx.document()), shown(qt));
    QCOMPARE(images(*tx.document()).size(), 303);
  }
};

QTEST_MAIN(TestTextFormats)
#include "tst_text_formats.moc"
