// The form engine: a template of the program folder is loaded, its page size kept,
// its margins taken from the main window, extra DNA pages appended, and every
// registered placeholder filled in order; the filled document goes to the preview.
#include "ProgramTest.h"

#include "Folders.h"
#include "Manifest.h"
#include "Main.h"
#include "Print.h"
#include "preview.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QImage>
#include <QTextImageFormat>
#include <QTextTable>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QAbstractTextDocumentLayout>

#include <functional>

using namespace testing;

namespace {

// The character Qt's text documents put in the text wherever an inline image sits; documentText
// strips it so expected strings list only the surrounding text.
const QChar cPicture = QChar::ObjectReplacementCharacter;

// A fixture template "Formulare/<name>.doc" in the program folder with the given text.
class Template {
public:
    // The default size of 11906 by 16837 twips is A4 portrait; swapping the two, as tst_quer does,
    // gives a landscape template. The lambda captures by reference, which holds because the
    // delegated constructor runs build before this constructor returns.
    Template(const QString &name, const QString &content, int width = 11906, int height = 16837)
        : Template(name, [&](text::TextControl &tx) {
              tx.SetPageWidth(width);
              tx.SetPageHeight(height);
              QTextCursor(tx.document()).insertText(content);
          })
    {
    }
    // A template that build writes into an A4 document with a left margin of 2000 twips.
    Template(const QString &name, const std::function<void(text::TextControl &)> &build)
        : m_file(sys::programFolder() + "Formulare/" + name + ".doc")
    {
        // The destructor deletes m_file, so accepting an existing file here would remove a shipped
        // template when the test ends; qFatal aborts the run instead.
        if (QFile::exists(m_file))
            qFatal("the fixture %s would replace a shipped file", qPrintable(m_file));
        // Creates the Formulare folder when it is absent and does nothing when it already exists.
        QDir().mkpath(sys::programFolder() + "Formulare");
        text::TextControl tx;
        // Set before build runs, so a build callback may still change the margin.
        tx.SetPageMarginL(2000);
        build(tx);
        tx.Save(m_file, 0, 9, false);
    }
    // Removing the file in the destructor cleans up even when a QVERIFY or QCOMPARE leaves the
    // test function early.
    ~Template() { QFile::remove(m_file); }
    QString file() const { return m_file; }

private:
    QString m_file;
};

// The pictures of the document in text order, by the check-box file they show.
QStringList pictures()
{
    // Collects one name per image fragment, in block order and fragment order within each block.
    QStringList names;
    QTextDocument *doc = PrintForm->tx->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            // The resource may be stored as a QImage or as encoded bytes, so both forms are turned
            // into a QImage before comparing.
            const QVariant resource = doc->resource(QTextDocument::ImageResource,
                                                    QUrl(it.fragment().charFormat().toImageFormat().name()));
            const QImage image = resource.typeId() == QMetaType::QImage ? resource.value<QImage>()
                                                                       : QImage::fromData(resource.toByteArray());
            QString shown = "?";
            // Compared pixel by pixel with the pictures in the program folder; a null or unmatched
            // image keeps the name "?".
            for (const char *file : {"UnChecked.jpg", "Checked_Big.jpg", "UnChecked_Big.jpg"})
                if (!image.isNull() && image == QImage(sys::programFolder() + file))
                    shown = file;
            names << shown;
        }
    }
    return names;
}

QString documentText()
{
    // For example "a[t b" with a ticked big box holds "a", a picture and " b", which reads here as
    // "a b".
    return PrintForm->tx->Text().remove(cPicture);
}

} // namespace

// init installs a modal hook before each test, and tests then register placeholders, call
// preview() and check PrintForm->tx, the filled document that stays behind after the preview
// closes.
class TestPrint : public ProgramTest {
    Q_OBJECT

    int previews = 0;

    // Fills the selected template and closes the preview that follows.
    void preview()
    {
        // The modal hook installed in init answers the preview, so this call returns without user
        // input.
        PrintForm->FormularPreView(true, false, false, 0);
    }

private slots:
    void init()
    {
        // With boxes enabled, message boxes are collected by the fixture, and tests name the ones
        // they expect through boxes->expect.
        setUp({}, {.boxes = true});
        previews = 0;
        // Any modal form other than the preview makes the comparison fail; the preview is counted
        // and closed at once through its close button.
        ui::Form::setModalHook([this](ui::Form *form) {
            QCOMPARE(form, static_cast<ui::Form *>(frmPrintPreview));
            ++previews;
            frmPrintPreview->btnClose->click();
        });
    }
    void cleanup() { tearDown(); }

    void textPlaceholdersFillTheirOccurrencesInOrder()
    {
        // Three occurrences of &name& but only two registrations for it, so the third occurrence
        // shows whether extra occurrences stay untouched.
        Template t("tst_text", "Name: &name& / &name& / &name& Ort: &ort&");
        QVERIFY(PrintForm->SetFormular("tst_text"));
        QVERIFY(PrintForm->SetFormularVar(1, "name", "Asta"));
        QVERIFY(PrintForm->SetFormularVar(1, "name", "O'Neil"));
        QVERIFY(PrintForm->SetFormularVar(1, "ort", "Bad Tölz"));
        preview();
        QCOMPARE(previews, 1);
        // Two registrations of "name": the third occurrence stays as it is.
        QCOMPARE(documentText(), QString("Name: Asta / O'Neil / &name& Ort: Bad Tölz"));
        PrintForm->tx->SetSelStart(0);
    }

    void valueHoldingALaterTokenDoesNotCaptureIt()
    {
        // The value of &bem& contains the text of the later tokens &datum& and [1; the fill must
        // keep that text as it is and fill the real tokens that follow it.
        Template t("tst_capture", "Bemerkung: &bem& Datum: &datum& [1");
        QVERIFY(PrintForm->SetFormular("tst_capture"));
        PrintForm->SetFormularVar(1, "bem", "siehe &datum& und [1");
        PrintForm->SetFormularVar(1, "datum", "10.12.2026");
        PrintForm->SetFormularVar(3, "[1", "true");
        preview();
        // The trailing "[1" of the template became a picture, which documentText removes, so the
        // expected text ends in a space.
        QCOMPARE(documentText(), QString("Bemerkung: siehe &datum& und [1 Datum: 10.12.2026 "));
        QCOMPARE(pictures(), QStringList{"Checked_Big.jpg"});
    }

    void checkBoxes_data()
    {
        // Art 2 is a small box and art 3 a big box, as both test rows and registrations below use
        // them.
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pictures");
        // A ticked small box becomes the text " X": "a[t b" gives "a X b". An unticked one becomes
        // UnChecked.jpg, and an empty value leaves neither text nor picture.
        QTest::newRow("small true") << 2 << "true" << "a X b" << QStringList{};
        QTest::newRow("small false") << 2 << "false" << "a b" << QStringList{"UnChecked.jpg"};
        QTest::newRow("small empty") << 2 << "" << "a b" << QStringList{};
        // For a big box, "TRUE" in upper case still counts as ticked, while any other value such
        // as "ja" gives the unchecked picture.
        QTest::newRow("big true") << 3 << "TRUE" << "a b" << QStringList{"Checked_Big.jpg"};
        QTest::newRow("big other") << 3 << "ja" << "a b" << QStringList{"UnChecked_Big.jpg"};
    }
    void checkBoxes()
    {
        QFETCH(int, art);
        QFETCH(QString, value);
        QFETCH(QString, text);
        QFETCH(QStringList, pictures);
        Template t("tst_box", "a[t b");
        QVERIFY(PrintForm->SetFormular("tst_box"));
        PrintForm->SetFormularVar(art, "[t", value);
        preview();
        QCOMPARE(documentText(), text);
        // The scope prefix is needed because the fetched local variable pictures hides the
        // function of the same name.
        QCOMPARE(::pictures(), pictures);
    }

    void prefixTokensNeedTheLongerOneFirst()
    {
        // Registering "[1" first makes it match inside "[11": "A[11" becomes "A", a picture and
        // "1", after which "[11" is no longer present.
        Template t("tst_prefix", "A[11 B[1 C");
        QVERIFY(PrintForm->SetFormular("tst_prefix"));
        PrintForm->SetFormularVar(3, "[1", "true");   // found inside "[11"
        PrintForm->SetFormularVar(3, "[11", "true");
        // The engine warns that [11 is missing and stops filling, so "B[1" stays unfilled, yet the
        // preview still opens.
        boxes->expect("Achtung - Platzhalter [11 nicht gefunden.");
        preview();
        QCOMPARE(boxes->shown().last().caption, QString("Warnung"));
        QCOMPARE(documentText(), QString("A1 B[1 C"));
        QCOMPARE(previews, 1);   // the preview opens with the document partly filled

        // With the longer token registered first, each box is found where intended: the unchecked
        // [11 comes before the checked [1 in text order.
        QVERIFY(PrintForm->SetFormular("tst_prefix"));
        PrintForm->SetFormularVar(3, "[11", "false");
        PrintForm->SetFormularVar(3, "[1", "true");
        preview();
        QCOMPARE(documentText(), QString("A B C"));
        QCOMPARE(pictures(), (QStringList{"UnChecked_Big.jpg", "Checked_Big.jpg"}));
    }

    void missingTextTokenIsNamedAndStopsTheFill()
    {
        // "b" is missing from the template, so the fill stops there: "a" gets 1, the message names
        // &b&, and &c& is never reached.
        Template t("tst_missing", "&a& &c&");
        QVERIFY(PrintForm->SetFormular("tst_missing"));
        PrintForm->SetFormularVar(1, "a", "1");
        PrintForm->SetFormularVar(1, "b", "2");
        PrintForm->SetFormularVar(1, "c", "3");
        boxes->expect("Achtung - Platzhalter &b& nicht gefunden.");
        preview();
        QCOMPARE(documentText(), QString("1 &c&"));
    }

    void missingAndUnreadableTemplates()
    {
        // SetFormular returns false for a template that does not exist and names its full path in
        // the message.
        boxes->expect("Achtung - " + sys::programFolder() + "Formulare/tst_nirgends.doc nicht gefunden");
        QVERIFY(!PrintForm->SetFormular("tst_nirgends"));

        const QString broken = sys::programFolder() + "Formulare/tst_binaer.doc";
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A short file that exists but is not a loadable document: SetFormular accepts it, and the
        // failure appears only at preview time as a message naming the file, with no preview.
        f.write(QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\x00\x00\x00", 11));
        f.close();
        QVERIFY(PrintForm->SetFormular("tst_binaer"));
        boxes->expect("tst_binaer.doc");
        preview();
        QCOMPARE(previews, 0);
        QFile::remove(broken);
    }

    // Without a check-box picture beside the program a print that needs it says
    // so as for a missing template and shows no form with empty boxes; a print
    // without boxes needs none.
    void missingCheckBoxPictureIsReported()
    {
        // The template needs the checked big picture for [1, a small box and a text token.
        Template t("tst_bild", "a[1 b[2 c &name&");
        // A temporary folder holding only Checked_Big.jpg; it is deleted when the test ends.
        QTemporaryDir folder;   // a program folder with one of the pictures
        QVERIFY(QFile::copy(sys::programFolder() + "Checked_Big.jpg", folder.filePath("Checked_Big.jpg")));
        QVERIFY(PrintForm->SetFormular("tst_bild"));
        PrintForm->SetFormularVar(3, "[1", "true");
        PrintForm->SetFormularVar(2, "[2", "false");
        // Pointing sInitialDir at the temporary folder makes the fill look for the pictures there,
        // as the expected message path shows; the unchecked small box needs UnChecked.jpg, which
        // is absent.
        MainForm->sInitialDir = folder.path() + '/';
        boxes->expect("Achtung - " + folder.filePath("UnChecked.jpg") + " nicht gefunden");
        preview();
        QCOMPARE(previews, 0);
        QVERIFY(boxes->allAnswered());
        QCOMPARE(boxes->shown().last().caption, QString("Warnung"));

        QVERIFY(PrintForm->SetFormular("tst_bild"));
        PrintForm->SetFormularVar(3, "[1", "true");
        // A ticked small box is text, so this round needs only Checked_Big.jpg, which the folder
        // holds, and the preview opens.
        PrintForm->SetFormularVar(2, "[2", "true");   // " X": no picture
        PrintForm->SetFormularVar(1, "name", "Asta");
        MainForm->sInitialDir = folder.path() + '/';
        preview();
        QCOMPARE(previews, 1);
        // "a", the [1 picture, " b", " X" for the small box, then " c Asta".
        QCOMPARE(documentText(), QString("a b X c Asta"));
    }

    void fileNamesAreFoundWhateverTheirCase()
    {
        // The file is saved as TST_Gross while the request uses lower case; the lookup must ignore
        // case.
        Template t("TST_Gross", "x");
        QVERIFY(PrintForm->SetFormular("tst_gross"));
        preview();
        QCOMPARE(previews, 1);
    }

    void tableHoldsTenThousandRegistrations()
    {
        Template t("tst_full", "x");
        QVERIFY(PrintForm->SetFormular("tst_full"));
        // Every registration up to cMaxFormVars succeeds; the next one is refused with a message
        // and leaves the count at the maximum.
        for (int i = 0; i < cMaxFormVars; ++i)
            QVERIFY(PrintForm->SetFormularVar(1, "v", "w"));
        boxes->expect("Achtung - maximale Anzahl der Formularvariablen überschritten!");
        QVERIFY(!PrintForm->SetFormularVar(1, "v", "w"));
        QCOMPARE(PrintForm->registeredCount(), cMaxFormVars);
        // Selecting a template again clears all earlier registrations.
        QVERIFY(PrintForm->SetFormular("tst_full"));   // a new template empties the table
        QCOMPARE(PrintForm->registeredCount(), 0);
    }

    void pageSizeFromTheTemplateMarginsFromTheMainWindow()
    {
        // Width and height are swapped, so the template is landscape and the fill must keep that
        // size.
        Template t("tst_quer", "quer", 16837, 11906);
        QVERIFY(PrintForm->SetFormular("tst_quer"));
        preview();
        text::TextControl *tx = PrintForm->tx;
        QCOMPARE(tx->PageWidth(), 16837);
        QCOMPARE(tx->PageHeight(), 11906);
        // At 567 twips per cm, "2,0" cm is 1134 twips, replacing the template's own left margin of
        // 2000.
        QCOMPARE(tx->PageMarginL(), 1134);   // "2,0" cm
        // 0.7 cm times 567 is 396.9 twips, cut down to 396 rather than rounded.
        QCOMPARE(tx->PageMarginT(), 396);    // "0,7" cm, truncated
        QCOMPARE(tx->PageMarginR(), 396);
        QCOMPARE(tx->PageMarginB(), 396);
        QCOMPARE(nMeasureUnit, 2);
    }

    void extraDnaPages()
    {
        // The shipped DNA sheet: one page with each of its placeholders once.
        QVERIFY(PrintForm->SetFormular("dna-befundbogen_GoCard"));
        // Two extra pages plus the sheet itself make three pages; the three hname registrations
        // fill the first, second and third occurrences in that order.
        PrintForm->SetAddPages(2);
        PrintForm->SetAddFooter("");
        for (const char *name : {"Asta", "Bello", "Cora"})
            PrintForm->SetFormularVar(1, "hname", name);
        preview();
        QCOMPARE(PrintForm->tx->CurrentPages(), 3);
        const QString text = documentText();
        const int asta = text.indexOf("Asta"), bello = text.indexOf("Bello");
        QVERIFY(asta >= 0 && bello > asta && text.indexOf("Cora") > bello);
        QVERIFY(!text.contains("&hname&"));
        // &zbn& is never registered, so it remains once on each of the three pages.
        QCOMPARE(text.count("&zbn&"), 3);   // not registered: on every page

        // Without extra pages one sheet only.
        QVERIFY(PrintForm->SetFormular("dna-befundbogen_GoCard"));
        // The number of extra pages is set explicitly to zero before this preview.
        PrintForm->SetAddPages(0);
        PrintForm->SetFormularVar(1, "hname", "Dino");
        preview();
        QCOMPARE(PrintForm->tx->CurrentPages(), 1);
    }

    // The footer step runs only after extra pages: the footer text goes before the
    // footer, which becomes left-aligned.
    void footerStepOnlyWithExtraPages_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<int>("alignment");
        // Without extra pages the footer keeps its text and centred alignment; with one, "Anlage "
        // is put before the footer text and the paragraph becomes left-aligned.
        QTest::newRow("none") << 0 << "Fuß" << int(Qt::AlignHCenter);
        QTest::newRow("one") << 1 << "Anlage Fuß" << int(Qt::AlignLeft);
    }
    void footerStepOnlyWithExtraPages()
    {
        QFETCH(int, extra);
        QFETCH(QString, footer);
        QFETCH(int, alignment);
        // The body holds "Blatt" and the footer a centred "Fuß".
        Template t("tst_fuss", [](text::TextControl &tx) {
            tx.SetSelText("Blatt");
            tx.HeaderFooterSelect(text::TextControl::FooterPart);
            tx.SetSelText("Fuß");
            tx.SetAlignment(text::TextControl::AlignCenter);
        });
        QVERIFY(PrintForm->SetFormular("tst_fuss"));
        PrintForm->SetAddPages(extra);
        PrintForm->SetAddFooter("Anlage ");
        preview();
        text::TextControl *tx = PrintForm->tx;
        QCOMPARE(tx->CurrentPages(), 1 + extra);
        QCOMPARE(tx->footer()->toPlainText(), footer);
        // Only the horizontal bits are compared, because the alignment value can also carry
        // vertical flags.
        QCOMPARE(int(tx->footer()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
    }

    // A filled form saved from the preview as a Word document and opened again keeps
    // every value as ordinary text: line breaks inside their paragraph, umlauts,
    // quotes and ampersands, an empty value, a long value in a table cell, a picture.
    void filledFormSavedAsWordKeepsTheValues()
    {
        // The body paragraph holds four text tokens and a box, followed by a one-row table of
        // fixed column widths whose right cell holds &bem&.
        Template t("tst_werte", [](text::TextControl &tx) {
            QTextCursor c(tx.document());
            c.insertText("An: &adr& Name: &name& Leer:&leer& Box [1");
            QTextTableFormat columns;
            columns.setColumnWidthConstraints(
                {QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 480)});
            QTextTable *table = c.insertTable(1, 2, columns);
            table->cellAt(0, 0).firstCursorPosition().insertText("Bemerkung");
            table->cellAt(0, 1).firstCursorPosition().insertText("&bem&");
        });
        // Eighty copies with the final space trimmed, long enough to wrap across many lines of the
        // narrow table cell.
        const QString bem = QString("sehr lange Bemerkung ").repeated(80).trimmed();
        QVERIFY(PrintForm->SetFormular("tst_werte"));
        // Both "\r" and "\r\n" must come back as line separators inside the same paragraph, as the
        // comparison further down expects.
        PrintForm->SetFormularVar(1, "adr", "Müller's Hof\rWeg 1\r\n12345 Öhringen");
        PrintForm->SetFormularVar(1, "name", "O’Neil „Bärbel“ & Co");
        PrintForm->SetFormularVar(1, "leer", "");
        PrintForm->SetFormularVar(3, "[1", "true");
        PrintForm->SetFormularVar(1, "bem", bem);
        QTemporaryDir dir;
        const QString file = dir.filePath("gefuellt.doc");
        // The save dialog is replaced by one that returns the temporary file; it is cleared after
        // the preview so later tests get the normal dialog.
        TfrmPrintPreview::setSaveDialog([&](QWidget *, const QString &, const QString &) { return file; });
        // This hook replaces the one from init for this test: it saves, then closes, and counts
        // nothing.
        ui::Form::setModalHook([](ui::Form *) {
            frmPrintPreview->SaveBtn->click();
            frmPrintPreview->btnClose->click();
        });
        preview();
        TfrmPrintPreview::setSaveDialog({});
        text::TextControl *filled = PrintForm->tx;
        // In the filled document the values live in fields, so Find does not see "Bärbel"; after
        // saving and loading, the same call finds it.
        QCOMPARE(filled->Find("Bärbel", 0), -1);   // a field's text is not searched

        text::TextControl back;
        QCOMPARE(back.Load(file, 0, 9, false), 1);
        const QChar br = QChar::LineSeparator;
        QCOMPARE(back.document()->begin().text(), QString("An: Müller's Hof") + br + "Weg 1" + br +
                                                      "12345 Öhringen Name: O’Neil „Bärbel“ & Co Leer: Box " + cPicture);
        // Equal text and equal block counts show that the line breaks inside &adr& stayed line
        // separators and did not become new paragraphs.
        QCOMPARE(back.Text(), filled->Text());
        QCOMPARE(back.document()->blockCount(), filled->document()->blockCount());
        QVERIFY(back.Find("Bärbel", 0) > 0);   // plain text now
        QVERIFY(back.Find(bem, 0) > 0);
        // The long value is found inside a table, so it stayed in its cell.
        QVERIFY(back.document()->find(bem).currentTable());
        // The margins stored in the file are applied to the loaded document before its pages are
        // counted, so both documents are laid out with the same margins.
        back.SetPageMarginL(back.LoadSaveAttribute(2));
        back.SetPageMarginT(back.LoadSaveAttribute(3));
        back.SetPageMarginR(back.LoadSaveAttribute(4));
        back.SetPageMarginB(back.LoadSaveAttribute(5));
        QCOMPARE(back.CurrentPages(), filled->CurrentPages());
    }

    // Every paragraph of a filled sheet is laid out, those after its tables too.
    void filledSheetIsLaidOutToItsEnd()
    {
        text::TextControl tx;
        // Loads the shipped sheet straight into a text control, outside the engine; the path is
        // resolved whatever its case.
        QVERIFY(tx.Load(sys::findCaseInsensitive(sys::programFolder(), "Formulare/dna-befundbogen_GoCard.doc"), 0, 9, false));
        QVERIFY(tx.Find("&hname&", 0) >= 0);
        // A field is inserted where Find left the cursor and given a value, after which the layout
        // is checked.
        tx.FieldInsert("1");
        tx.SetFieldText("Asta vom Mühlbach");
        QCOMPARE(tx.CurrentPages(), 1);
        // Every non-empty paragraph must have at least one laid-out line, including the paragraphs
        // that follow a table.
        for (QTextBlock b = tx.document()->begin(); b.isValid(); b = b.next())
            QVERIFY2(b.text().isEmpty() || b.layout()->lineCount() > 0, qPrintable(b.text()));
    }

    // Every shipped template filled through the engine with a value for each of its
    // registrations: no warning, no placeholder left, one page, the values in order.
    void shippedTemplatesFillCompletely_data()
    {
        // One data row per manifest template, named after its output file; the manifest must list
        // nine templates.
        QTest::addColumn<QString>("id");
        formgen::Manifest manifest;
        QStringList errors;
        QVERIFY2(formgen::readManifest(QZMOX_MANIFEST, manifest, errors), qPrintable(errors.join('\n')));
        QCOMPARE(manifest.templates.size(), 9);
        for (const formgen::Template &t : manifest.templates)
            QTest::newRow(qPrintable(t.output)) << t.id;
    }
    void shippedTemplatesFillCompletely()
    {
        QFETCH(QString, id);
        formgen::Manifest manifest;
        QStringList errors;
        QVERIFY(formgen::readManifest(QZMOX_MANIFEST, manifest, errors));
        const formgen::Template *t = manifest.find(id);
        QVERIFY(t);
        // Registered in the manifest's order, which puts a check box that begins another after it.
        const QList<formgen::Token> &tokens = t->tokens;
        // The template is selected by the base name of its output file.
        const QString name = QFileInfo(t->output).completeBaseName();
        QVERIFY(PrintForm->SetFormular(name));
        QStringList values;
        int boxes = 0;
        for (const formgen::Token &token : tokens) {
            for (int k = 0; k < token.count; ++k) {
                if (token.kind == formgen::Kind::Text) {
                    // Values run Wert001, Wert002 and so on; with three fixed digits no value
                    // contains another, so counting each one in the text is exact.
                    values << QString("Wert%1").arg(values.size() + 1, 3, 10, QChar('0'));
                    // The token text includes its delimiters, so "&name&" is registered as "name".
                    QVERIFY(PrintForm->SetFormularVar(1, token.text.mid(1, token.text.size() - 2), values.last()));
                } else {
                    ++boxes;
                    // Every box is registered unticked, and both small and big unticked boxes
                    // become pictures, so the box count equals the picture count.
                    QVERIFY(PrintForm->SetFormularVar(int(token.kind), token.text, "false"));
                }
            }
        }
        preview();
        QCOMPARE(previews, 1);
        text::TextControl *tx = PrintForm->tx;
        // No token text of any kind remains after the fill.
        for (const formgen::Token &token : tokens)
            QVERIFY2(tx->Find(token.text, 0) == -1, qPrintable(token.text));
        const QString text = tx->Text();
        QVERIFY2(!text.contains(QRegularExpression("&\\w+&")), qPrintable(text));
        for (const QString &value : values)
            QCOMPARE(text.count(value), 1);
        QCOMPARE(pictures().size(), boxes);
        QCOMPARE(tx->CurrentPages(), 1);
        // The page orientation must match the manifest's landscape flag.
        QCOMPARE(tx->PageWidth() > tx->PageHeight(), t->landscape);
    }

    // The litter's DNA sheet for twenty puppies: twenty pages, each with its own
    // puppy's values at every placeholder and nothing of the others.
    void dnaSheetForTwentyPuppies()
    {
        formgen::Manifest manifest;
        QStringList errors;
        QVERIFY(formgen::readManifest(QZMOX_MANIFEST, manifest, errors));
        // The manifest entry T4 lists the tokens of the DNA sheet.
        const QList<formgen::Token> &tokens = manifest.find("T4")->tokens;
        constexpr int puppies = 20;
        QVERIFY(PrintForm->SetFormular("dna-befundbogen_GoCard"));
        // Nineteen extra pages plus the sheet itself give twenty pages.
        PrintForm->SetAddPages(puppies - 1);
        PrintForm->SetAddFooter("");
        // Each puppy registers every token once in manifest order, so puppy n fills page n. Values
        // look like "W07&name&": the two-digit puppy number followed by the token. Odd-numbered
        // puppies tick their boxes.
        for (int puppy = 1; puppy <= puppies; ++puppy)
            for (const formgen::Token &token : tokens)
                QVERIFY(token.kind == formgen::Kind::Text
                            ? PrintForm->SetFormularVar(1, token.text.mid(1, token.text.size() - 2),
                                                        QString("W%1%2").arg(puppy, 2, 10, QChar('0')).arg(token.text))
                            : PrintForm->SetFormularVar(int(token.kind), token.text, puppy % 2 ? "true" : "false"));
        preview();
        text::TextControl *tx = PrintForm->tx;
        QCOMPARE(tx->CurrentPages(), puppies);
        QTextDocument *doc = tx->document();
        // Each value where its page is laid out.
        QList<QSet<QString>> onPage(puppies);
        const QRegularExpression value("W(\\d\\d)&\\w+&");
        // The printable height of a page; dividing the caret's top by it gives the page index, so
        // a top of 1.5 page heights falls on page 1.
        const double pageHeight = tx->PageHeight() - tx->PageMarginT() - tx->PageMarginB();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            tx->SetSelStart(b.position());
            const int page = int(tx->CaretRect().top() / pageHeight);
            for (auto m = value.globalMatch(b.text()); m.hasNext();)
                onPage[page] << m.next().captured();
        }
        int texts = 0, smallBoxes = 0;
        for (const formgen::Token &token : tokens) {
            texts += token.kind == formgen::Kind::Text;
            smallBoxes += token.kind == formgen::Kind::SmallBox;
        }
        for (int page = 0; page < puppies; ++page) {
            // Each page must hold one distinct value per text token, and every value on page p
            // must carry the number p+1.
            QCOMPARE(onPage[page].size(), texts);
            for (const QString &v : onPage[page])
                QVERIFY2(v.startsWith(QString("W%1").arg(page + 1, 2, 10, QChar('0'))), qPrintable(v));
        }
        // A ticked small box is " X", every other box a picture.
        QCOMPARE(pictures().size(), puppies * (tokens.size() - texts) - puppies / 2 * smallBoxes);
        for (const formgen::Token &token : tokens)
            QCOMPARE(tx->Find(token.text, 0), -1);
    }

    void repeatedTokensFillInDocumentOrder()
    {
        // The agreement names the owner twice: the first registration fills the first place.
        QVERIFY(PrintForm->SetFormular("Vereinbarung_IDBeauftrage"));
        PrintForm->SetFormularVar(1, "etname", "Erster Eintrag");
        PrintForm->SetFormularVar(1, "etname", "Zweiter Eintrag");
        preview();
        const QString text = PrintForm->tx->Text();
        const int first = text.indexOf("Erster Eintrag");
        QVERIFY(first >= 0 && text.indexOf("Zweiter Eintrag") > first);
    }

    void leftPad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("padded");
        // Pads on the left up to count characters: "7" to 2 gives "07", a text already long enough
        // is left unchanged, and an empty text becomes all fill characters.
        QTest::newRow("short") << "7" << 2 << "07";
        QTest::newRow("long enough") << "123" << 2 << "123";
        QTest::newRow("empty") << "" << 3 << "000";
    }
    void leftPad()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, padded);
        QCOMPARE(TPrintForm::LeftPad(text, count, '0'), padded);
    }
};

QZMOX_TEST_MAIN(TestPrint)
#include "tst_print.moc"
