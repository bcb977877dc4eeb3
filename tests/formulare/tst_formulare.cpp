// The shipped forms as the program finds them in its folder: every template
// loads as the form engine loads it, carries its page, and holds each token
// exactly as often as the prints register it; the DNA sheet repeats page by
// page; pictures, blank forms and documents are there. And the generator
// refuses a source that breaks a template rule.
#include "Manifest.h"

#include <TextControl.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

#include <algorithm>

using namespace formgen;

namespace {

// Short and long side of an A4 page as LoadSaveAttribute(0) and LoadSaveAttribute(1) report them;
// a portrait page reports the short side first and a landscape page the long side first.
constexpr int kA4Short = 11906, kA4Long = 16837;

// Paths are resolved against the test executable's folder, so the checks see the shipped files
// where they lie beside the binaries, not in the source tree.
QString programFile(const QString &relative) {
  return QDir(QCoreApplication::applicationDirPath()).filePath(relative);
}

// Fills like the engine: each registration takes the first token still left;
// longer tokens first so that "[11" is not taken for "[1". Returns how often
// each token was found.
QMap<QString, int> fillAll(text::TextControl &tx, QList<Token> tokens) {
  // The list arrives by value, so sorting leaves the template's own token order untouched; the
  // stable sort keeps equal-length tokens in manifest order. Example: "[1" and "[11" become "[11",
  // "[1".
  std::stable_sort(tokens.begin(), tokens.end(),
                   [](const Token &a, const Token &b) { return a.text.size() > b.text.size(); });
  QMap<QString, int> found;
  // Each search starts again at position 0. The loop therefore ends only if the inserted field
  // takes the found text's place, so that the next Find reaches the next occurrence.
  for (const Token &t : tokens)
    while (tx.Find(t.text, 0) >= 0) {
      // "x" has no "&" and no "[", so a filled field can never be matched later by anyToken().
      tx.FieldInsert(QStringLiteral("x"));
      // A token that is never found gets no entry; the caller's value() then reads 0 for it.
      ++found[t.text];
    }
  return found;
}

// Matches an ampersand token of lower-case letters and digits, or any "[" at all. A leftover
// bracket therefore counts even when it is not followed by a digit. The static means the pattern
// is compiled only once.
const QRegularExpression &anyToken() {
  static const QRegularExpression re(QStringLiteral("&[a-z0-9]+&|\\["));
  return re;
}

}  // namespace

// manifest_ is filled once in initTestCase and then read by every test through templ().
class TestFormulare : public QObject {
  Q_OBJECT

  Manifest manifest_;

  // qFatal aborts the whole run instead of failing one row, because the caller needs a reference
  // and there is no template to return.
  const Template &templ(const QString &id) {
    const Template *t = manifest_.find(id);
    if (!t)
      qFatal("template %s missing from the manifest", qPrintable(id));
    return *t;
  }

 private slots:
  void initTestCase() {
    QStringList errors;
    // The manifest is read from the source folder named by QZMOX_FORMULARE_DIR, while the
    // generated files are read from the program folder.
    QVERIFY2(readManifest(QStringLiteral(QZMOX_FORMULARE_DIR "/manifest.txt"), manifest_, errors),
             qPrintable(errors.join(u'\n')));
    // Nine templates, matching the nine ids T1 to T9 in manifestRegistrations_data.
    QCOMPARE(manifest_.templates.size(), 9);
  }

  void templateLoadsWithPageAndEveryToken_data() {
    QTest::addColumn<QString>("id");
    for (const Template &t : manifest_.templates)
      QTest::newRow(qPrintable(t.output)) << t.id;
  }

  void templateLoadsWithPageAndEveryToken() {
    QFETCH(QString, id);
    const Template &t = templ(id);
    text::TextControl tx;
    // A nonzero result means the load succeeded. The last argument false replaces the control's
    // content, unlike the appending load in dnaSheetRepeatsPageByPage.
    QVERIFY(tx.Load(programFile(t.output), 0, text::TextControl::Word, false) != 0);
    // Only the page of the litter registration form's second page is landscape.
    const bool landscape = t.output.endsWith(QLatin1String("Wurfmeldeschein_Chippen_Seite2.doc"));
    // Landscape swaps the two sides: Seite2 must report 16837 then 11906, and every other template
    // 11906 then 16837.
    QCOMPARE(tx.LoadSaveAttribute(0), landscape ? kA4Long : kA4Short);
    QCOMPARE(tx.LoadSaveAttribute(1), landscape ? kA4Short : kA4Long);
    const QMap<QString, int> found = fillAll(tx, t.tokens);
    for (const Token &token : t.tokens)
      QVERIFY2(found.value(token.text) == token.count,
               qPrintable(QStringLiteral("%1: %2 of %3").arg(token.text).arg(found.value(token.text)).arg(token.count)));
    // Once every registered token has been filled, anything still matching is a token or a bracket
    // that no registration covers.
    const auto left = anyToken().match(tx.Text());
    QVERIFY2(!left.hasMatch(), qPrintable(QStringLiteral("left after the fill: ") + left.captured()));
  }

  // The catalogue's registration counts, so a template cannot lose a token
  // together with its manifest line.
  void manifestRegistrations_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("registrations");
    // The expected total registrations per template. manifestRegistrations compares each total
    // with the sum of that template's token counts.
    const QList<std::pair<const char *, int>> counts = {{"T1", 7},  {"T2", 64}, {"T3", 104}, {"T4", 28}, {"T5", 17},
                                                         {"T6", 41}, {"T7", 20}, {"T8", 10},  {"T9", 62}};
    for (const auto &[id, n] : counts)
      QTest::newRow(id) << QString::fromLatin1(id) << n;
  }

  void manifestRegistrations() {
    QFETCH(QString, id);
    QFETCH(int, registrations);
    int n = 0;
    // Example: a template whose tokens have counts 3, 2 and 2 sums to 7, the figure expected for
    // T1.
    for (const Token &t : templ(id).tokens)
      n += t.count;
    QCOMPARE(n, registrations);
  }

  // The engine appends the DNA page once per further puppy after a page
  // break; each copy must stay one page so that puppy k lands on page k.
  void dnaSheetRepeatsPageByPage() {
    const Template &t = templ(QStringLiteral("T4"));
    const QString file = programFile(t.output);
    // The whole check runs once for each left margin, so the page count must hold at both widths.
    for (int left : {1134, 396}) {
      text::TextControl tx;
      QVERIFY(tx.Load(file, 0, text::TextControl::Word, false) != 0);
      tx.SetPageMarginL(left);
      tx.SetPageMarginT(396);
      tx.SetPageMarginR(396);
      tx.SetPageMarginB(396);
      // The sheet must fit one page before any copy is appended; otherwise puppy k would not land
      // on page k.
      QCOMPARE(tx.CurrentPages(), 1);
      for (int copy = 0; copy < 2; ++copy) {
        // Each copy moves the caret to the end, adds a form feed as page break, moves to the end
        // again past it, and then loads the file appended at the caret. Two copies make three
        // sheets.
        tx.SetSelStart(int(tx.Text().size()));
        tx.SetSelText(QStringLiteral("\f"));
        tx.SetSelStart(int(tx.Text().size()));
        tx.Load(file, 0, text::TextControl::Word, true);
      }
      // Edits leave paragraphs after tables unlaid until a full layout.
      tx.document()->markContentsDirty(0, tx.document()->characterCount());
      QCOMPARE(tx.CurrentPages(), 3);
      // The footer part must be selectable, and its text left-aligned, once the copies have been
      // appended.
      QVERIFY(tx.HeaderFooterSelect(text::TextControl::FooterPart));
      QCOMPARE(tx.Alignment(), int(text::TextControl::AlignLeft));
      tx.HeaderFooterSelect(text::TextControl::MainTextPart);
      for (const Token &token : t.tokens) {
        int n = 0;
        // The cap stops at a fourth hit. Three hits are required for every token, one per sheet,
        // so each token of this template must occur exactly once per sheet.
        while (tx.Find(token.text, 0) >= 0 && n < 4) {
          // An empty field replaces the found token, so the next Find moves on to the following
          // copy.
          tx.FieldInsert(QString());
          ++n;
        }
        QVERIFY2(n == 3, qPrintable(token.text));
      }
    }
  }

  void pictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("millimetres");
    QTest::newRow("small empty") << "UnChecked.jpg" << 3.5;
    QTest::newRow("big ticked") << "Checked_Big.jpg" << 5.0;
    QTest::newRow("big empty") << "UnChecked_Big.jpg" << 5.0;
  }

  void pictures() {
    QFETCH(QString, file);
    QFETCH(double, millimetres);
    QImage image;
    QVERIFY(image.load(programFile(file)));
    // A missing resolution would leave the division below without a meaningful result.
    QVERIFY(image.dotsPerMeterX() > 0);
    // Millimetres are width divided by dots per metre, times 1000. Example: 14 px at 4000 dots per
    // metre gives 14 * 1000 / 4000 = 3.5 mm, within the 0.2 mm tolerance.
    QVERIFY(qAbs(image.width() * 1000.0 / image.dotsPerMeterX() - millimetres) < 0.2);
    QCOMPARE(image.width(), image.height());
  }

  void shippedDocuments_data() {
    QTest::addColumn<QString>("file");
    for (const char *f : {"Formulare/DNA-Befundbogen.pdf", "Formulare/Vereinbarung.pdf", "Formulare/Wurfmeldeschein.pdf",
                          "Formulare/Kontrollbogen-Wurf.pdf", "Formulare/Kontrollbogen-Einzelhund.pdf",
                          "Formulare/Einzelhund-Nachchippen.pdf",
                          "Formulare/form_zba_192_Ammenaufzuchtbestätigung.pdf", "MOX-Programmbeschreibung.pdf",
                          "Hinweisschreiben.pdf"})
      QTest::newRow(f) << QString::fromUtf8(f);
  }

  void shippedDocuments() {
    QFETCH(QString, file);
    QFile pdf(programFile(file));
    QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(file));
    // Every PDF file starts with the "%PDF-" header; the size check rejects near-empty files that
    // carry only that header.
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 1000);
  }

  // The continuation sheets for large litters: the blank page 2 (landscape)
  // and control sheet, numbered on from the printed rows, without tokens.
  void blankWordForms_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("firstRow");
    QTest::newRow("page 2") << "Formulare/Wurfmeldeschein-Seite2-leer.doc" << true << "12";
    QTest::newRow("control sheet") << "Formulare/Kontrollbogen-Wurf-leer.doc" << false << "13";
  }

  void blankWordForms() {
    QFETCH(QString, file);
    QFETCH(bool, landscape);
    QFETCH(QString, firstRow);
    text::TextControl tx;
    QVERIFY(tx.Load(programFile(file), 0, text::TextControl::Word, false) != 0);
    // Landscape here means that the first attribute, the page width, exceeds the second.
    QCOMPARE(tx.LoadSaveAttribute(0) > tx.LoadSaveAttribute(1), landscape);
    const QString text = tx.Text();  // one line per cell
    QVERIFY(!anyToken().match(text).hasMatch());
    // Framed by line breaks, firstRow must be a whole cell, so the numbering continues from the
    // printed form's rows.
    QVERIFY(text.contains(u'\n' + firstRow + u'\n'));
    // No cell may read "1", so the numbering does not start over.
    QVERIFY(!text.contains(QStringLiteral("\n1\n")));
  }

  void generatorRefusesBrokenTemplates_data() {
    // The column is pasted as the manifest's token lines; a second line such as "  K3 [1" keeps
    // the indentation it carries.
    QTest::addColumn<QString>("tokens");  // the manifest's token lines
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("source");
    // Otherwise this is the rule name the generator must print in brackets, for example
    // "[token-count]".
    QTest::addColumn<QString>("rule");  // empty: the source is fine
    // A valid portrait A4 header that most rows put in front of their body.
    const QString page = QStringLiteral("page A4 portrait\nmargins 2.0 0.7 0.7 0.7\n");
    // Both "[11" and "[1" are registered, and in the source each is followed by a space. The
    // "digit after a bare token" row registers only "[1", so "[11" is read as "[1" followed by a
    // digit.
    QTest::newRow("valid") << "K1 &name&\n  K3 [1 [11" << "" << page + "p | Name: &name& [11 und [1 ja\n" << "";
    QTest::newRow("stray ampersand") << "K1 &name&" << "" << page + "p | Zucht & Ordnung: &name&\n" << "literal-text";
    QTest::newRow("stray bracket") << "K1 &name&" << "" << page + "p | [Hinweis] &name&\n" << "literal-text";
    QTest::newRow("token missing") << "K1 &name& &ort&" << "" << page + "p | &name&\n" << "token-count";
    QTest::newRow("token twice") << "K1 &name&" << "" << page + "table 5 5 grid\nrow | &name& | &name&\nend\n"
                                 << "token-count";
    QTest::newRow("unregistered token") << "K1 &name&" << "" << page + "p | &name& &nam&\n" << "token-count";
    QTest::newRow("digit after a bare token") << "K1 &name&\n  K3 [1" << "" << page + "p | &name& [11 ja\n"
                                              << "box-followed";
    QTest::newRow("no page size") << "K1 &name&" << "" << "p | &name&\n" << "page-size";
    QTest::newRow("portrait where landscape is due") << "K1 &name&" << "landscape" << page + "p | &name&\n"
                                                     << "orientation";
    QTest::newRow("token in the footer") << "K1 &name&" << "" << page + "p | text\nfooter | &name&\n"
                                         << "footer-token";
    QTest::newRow("table wider than the page") << "K1 &name&" << "" << page + "table 10 9\nrow | &name& | x\nend\n"
                                               << "table-width";
    // Sixty lines under the name push the form onto a second page, which the one-page flag
    // forbids.
    QTest::newRow("second page") << "K1 &name&=20" << "one-page" << page + "p | &name&\n" + QString("p 20 | Zeile\n").repeated(60)
                                 << "one-page";
    // Half a page of lines, then a remark that fits the page only while it is short.
    const QString remark = page + QString("p 20 | Zeile\n").repeated(25) + "table 5 5 grid\nrow | Bemerkung | &bem&\nend\n";
    QTest::newRow("longest value fits") << "K1 &bem&=WURF.BEA1" << "one-page" << remark << "";
    // This row differs from the one above only in the value after "="; with that value the remark
    // row no longer fits the page.
    QTest::newRow("longest value spills") << "K1 &bem&=3000" << "one-page" << remark << "one-page";
    // Thirty lines fit a portrait page, not a landscape one.
    QTest::newRow("second landscape page") << "K1 &name&=20" << "landscape one-page"
                                           << "page A4 landscape\nmargins 0.7 0.7 0.7 0.7\np | &name&\n" +
                                                  QString("p 20 | Zeile\n").repeated(30)
                                           << "one-page";
    // With the one-page flag, a token without an "=" value is refused under the rule "longest".
    QTest::newRow("no longest value") << "K1 &name&" << "one-page" << page + "p | &name&\n" << "longest";
    // The "appended" flag combined with a centred last paragraph is refused under "left-aligned".
    QTest::newRow("centred last paragraph") << "K1 &name&=20" << "one-page appended" << page + "p center | &name&\n"
                                            << "left-aligned";
  }

  void generatorRefusesBrokenTemplates() {
    QFETCH(QString, tokens);
    QFETCH(QString, flags);
    QFETCH(QString, source);
    QFETCH(QString, rule);
    // Form, manifest and output all live in a temporary folder that is removed when the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile form(dir.filePath(QStringLiteral("bad.form")));
    QVERIFY(form.open(QIODevice::WriteOnly));
    form.write(source.toUtf8());
    form.close();
    QFile manifest(dir.filePath(QStringLiteral("manifest.txt")));
    QVERIFY(manifest.open(QIODevice::WriteOnly));
    // The manifest names the real schema, two pictures and one template T. arg(flags, tokens) puts
    // the flags after the output path and the token lines on the indented line below it.
    manifest.write(QStringLiteral("schema \"" QZMOX_FORMULARE_DIR "/../database/schema.sql\"\n"
                                  "picture \"UnChecked.jpg\" small empty 3.5\n"
                                  "picture \"UnChecked_Big.jpg\" big empty 5\n"
                                  "template T bad.form \"Formulare/Bad.doc\" %1\n  %2\n")
                       .arg(flags, tokens)
                       .toUtf8());
    manifest.close();
    QProcess generator;
    // The generator is started from the program folder with the manifest and the output folder as
    // its arguments.
    generator.start(programFile(QStringLiteral("qzmox-formgen")), {manifest.fileName(), dir.filePath(QStringLiteral("out"))});
    // Returns false if the process fails to start or runs past 60 seconds.
    QVERIFY(generator.waitForFinished(60000));
    const QString errors = QString::fromUtf8(generator.readAllStandardError());
    // A refused source must leave no document behind, so the same check serves both branches.
    const bool written = QFile::exists(dir.filePath(QStringLiteral("out/Formulare/Bad.doc")));
    if (rule.isEmpty()) {
      QVERIFY2(generator.exitCode() == 0, qPrintable(errors));
      QVERIFY(written);
    } else {
      QCOMPARE(generator.exitCode(), 1);
      // The message must name both the source file and the broken rule in brackets.
      QVERIFY2(errors.contains(QStringLiteral("bad.form")) && errors.contains(QStringLiteral("[%1]").arg(rule)),
               qPrintable(errors));
      QVERIFY(!written);
    }
  }
};

QTEST_MAIN(TestFormulare)
#include "tst_formulare.moc"
