// The editor's dialogs on the active document: header and footer distances, table
// insertion, paragraph frames and the HTML stylesheet options; the control's own
// dialogs from the Format and Table menus, the object items and pop-up, the list
// levels and the text frame marker lines.
#include "ProgramTest.h"

#include "FileIO.h"
#include "HTMLOptions.h"
#include "HeaderProp.h"
#include "MDIEdit.h"
#include "MDIFrame.h"
#include "TextControl.h"
#include "framedlg.h"
#include "txglobal.h"
#include "frmInsertT.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QListWidget>
#include <QSpinBox>
#include <QTextLayout>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QTextList>
#include <QTextBlock>
#include <QToolButton>

using namespace testing;
using text::TextControl;

namespace {

TEditForm *active() { return FrameForm->ActiveEditForm(); }
TextControl *tx() { return active()->TX; }

void setText(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// While the next dialog is shown modally, fill runs on it.
template <typename Dlg> void whileShown(std::function<void(Dlg *)> fill)
{
    ui::Form::setModalHook([fill](ui::Form *form) {
        auto *dlg = qobject_cast<Dlg *>(form);
        QVERIFY(dlg);
        fill(dlg);
        if (dlg->isVisible())   // a test whose OK was refused leaves with Cancel
            dlg->reject();
    });
}

// When the next dialog is modal, fill runs on it; a dialog fill leaves open is confirmed.
void answer(std::function<void(QDialog *)> fill)
{
    QTimer::singleShot(0, [fill] {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY2(dlg, "no dialog is shown");
        fill(dlg);
        if (dlg->isVisible())
            dlg->accept();
    });
}

void setSpin(QDialog *dlg, const char *name, int value)
{
    auto *spin = dlg->findChild<QSpinBox *>(name);
    QVERIFY2(spin, name);
    spin->setValue(value);
}

int spin(QDialog *dlg, const char *name) { return dlg->findChild<QSpinBox *>(name)->value(); }

void setCombo(QDialog *dlg, const char *name, const QString &item)
{
    auto *combo = dlg->findChild<QComboBox *>(name);
    QVERIFY2(combo && combo->findText(item) >= 0, name);
    combo->setCurrentIndex(combo->findText(item));
}

// The document saved in format and opened again in a control of its own.
std::unique_ptr<TextControl> reopened(TextControl &doc, int format, const QString &file)
{
    auto again = std::make_unique<TextControl>();
    if (doc.Save(file, 0, format, false) != 1 || again->Load(file, 0, format, false) != 1)
        return nullptr;
    return again;
}

// Where the first paragraph's text begins, in twips from the text's left edge.
int textX()
{
    tx()->CurrentPages();   // laid out
    const QTextBlock first = tx()->document()->begin();
    return qRound(text::unitsToTwips(tx()->document()->documentLayout()->blockBoundingRect(first).left() +
                                     first.layout()->lineAt(0).x()));
}

} // namespace

class TestEditorDialogs : public ProgramTest {
    Q_OBJECT

private slots:
    void init()
    {
        setUp({}, {.boxes = true});
        FrameForm->Arguments.clear();
        FrameForm->show();
    }
    void cleanup()
    {
        for (TEditForm *form : FrameForm->EditForms())
            form->dirty = false;
        FrameForm->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tearDown();
    }

    // Millimetres shown are the twips / 56.7 rounded, twips stored the millimetres
    // x 56.7 rounded; the check box gives all four parts or header and footer only.
    void headerFooterDistances_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("firstPage");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("partsStored");
        QTest::newRow("567 twips are 10 mm") << 567 << 5 << "10" << "10" << false << 567 << 5;
        QTest::newRow("10 mm are 567 twips, first page") << 0 << 0 << "0" << "10" << true << 567 << 15;
        QTest::newRow("28 twips round to 0 mm") << 28 << 2 << "0" << "1" << false << 57 << 5;
        QTest::newRow("first-page footer checks the box") << 29 << 8 << "1" << "3" << true << 170 << 15;
    }
    void headerFooterDistances()
    {
        QFETCH(int, twips);
        QFETCH(int, parts);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(bool, firstPage);
        QFETCH(int, stored);
        QFETCH(int, partsStored);
        tx()->SetHeaderFooterPosition(1, twips);
        tx()->SetHeaderFooterPosition(4, 1134);
        tx()->SetHeaderFooter(parts);
        QString shownHeader, shownFooter;
        bool shownFirst = false;
        whileShown<TfrmHeaderProp>([&](TfrmHeaderProp *dlg) {
            shownHeader = dlg->Edit1->text();
            shownFooter = dlg->Edit2->text();
            shownFirst = dlg->CheckBox1->isChecked();
            setText(dlg->Edit1, typed);
            dlg->CheckBox1->setChecked(firstPage);
            dlg->Button1->click();
        });
        FrameForm->btnHFProp->setEnabled(true);
        FrameForm->btnHFProp->click();
        QCOMPARE(shownHeader, shown);
        QCOMPARE(shownFooter, QString("20"));
        QCOMPARE(shownFirst, bool(parts & 10));
        QCOMPARE(tx()->HeaderFooterPosition(1), stored);
        QCOMPARE(tx()->HeaderFooterPosition(4), 1134);
        QCOMPARE(tx()->HeaderFooter(), partsStored);
    }

    // A distance that is no whole number stops OK with the conversion error and
    // changes nothing.
    void headerFooterNotANumber()
    {
        tx()->SetHeaderFooterPosition(1, 567);
        tx()->SetHeaderFooter(5);
        boxes->expect("'1,5' ist kein gültiger Integerwert");
        whileShown<TfrmHeaderProp>([](TfrmHeaderProp *dlg) {
            setText(dlg->Edit1, "1,5");
            dlg->CheckBox1->setChecked(true);
            dlg->Button1->click();
            QVERIFY(dlg->isVisible());
        });
        FrameForm->btnHFProp->setEnabled(true);
        FrameForm->btnHFProp->click();
        QCOMPARE(tx()->HeaderFooterPosition(1), 567);
        QCOMPARE(tx()->HeaderFooter(), 5);
    }

    // "Headers and Footers" edits the header, the buttons switch between the
    // parts with their enabling, the menu item returns to the main text.
    void headerFooterEditing()
    {
        TEditForm *doc = active();
        const auto partText = [](int part) { return tx()->HeaderFooterDocument(part)->toPlainText(); };
        const auto buttons = [] {
            QString on;
            for (QToolButton *b : {FrameForm->btnHFProp, FrameForm->btnHFSwitch, FrameForm->btnHFFirstpage,
                                   FrameForm->btnHFDefault})
                on += b->isEnabled() ? '1' : '0';
            return on;
        };
        QCOMPARE(buttons(), QString("0000"));
        doc->SetViewMode(0);
        emit doc->View1->aboutToShow();
        QVERIFY(!doc->HeadersandFooters1->isEnabled());
        doc->SetViewMode(1);
        emit doc->View1->aboutToShow();
        QVERIFY(doc->HeadersandFooters1->isEnabled());
        QVERIFY(!doc->HeadersandFooters1->isChecked());

        doc->HeadersandFooters1->trigger();
        QCOMPARE(tx()->HeaderFooter(), 5);
        QCOMPARE(doc->HeaderFooterActive, 1);
        QCOMPARE(buttons(), QString("1100"));
        emit doc->View1->aboutToShow();
        QVERIFY(doc->HeadersandFooters1->isChecked());
        QTest::keyClicks(doc->View, "Kopf");
        FrameForm->btnHFSwitch->click();
        QCOMPARE(doc->HeaderFooterActive, 4);
        QTest::keyClicks(doc->View, "Fuss");

        // The first-page variant from the properties: its buttons come alive.
        whileShown<TfrmHeaderProp>([](TfrmHeaderProp *dlg) {
            dlg->CheckBox1->setChecked(true);
            dlg->Button1->click();
        });
        FrameForm->btnHFProp->click();
        QCOMPARE(tx()->HeaderFooter(), 15);
        QCOMPARE(buttons(), QString("1110"));
        FrameForm->btnHFFirstpage->click();
        QCOMPARE(doc->HeaderFooterActive, 8);
        QTest::keyClicks(doc->View, "Erste");
        QCOMPARE(buttons(), QString("1100"));   // one page: no default part to go to
        FrameForm->btnHFSwitch->click();
        QCOMPARE(doc->HeaderFooterActive, 2);
        QTest::keyClicks(doc->View, "Titel");

        doc->HeadersandFooters1->trigger();
        QCOMPARE(doc->HeaderFooterActive, 0);
        QCOMPARE(buttons(), QString("0000"));
        QTest::keyClicks(doc->View, "Text");
        doc->PageBreak1->trigger();
        QCOMPARE(tx()->Text(), QString("Text\n"));
        QCOMPARE(partText(1), QString("Kopf"));
        QCOMPARE(partText(4), QString("Fuss"));
        QCOMPARE(partText(8), QString("Erste"));
        QCOMPARE(partText(2), QString("Titel"));
        QVERIFY(doc->dirty);

        // Two pages: from the first-page header to the default one and back.
        doc->HeadersandFooters1->trigger();
        QCOMPARE(doc->HeaderFooterActive, 2);
        QCOMPARE(buttons(), QString("1101"));
        FrameForm->btnHFDefault->click();
        QCOMPARE(doc->HeaderFooterActive, 1);
        QCOMPARE(buttons(), QString("1110"));
        // Without the first-page variant its part is no longer edited.
        FrameForm->btnHFFirstpage->click();
        whileShown<TfrmHeaderProp>([](TfrmHeaderProp *dlg) {
            dlg->CheckBox1->setChecked(false);
            dlg->Button1->click();
        });
        FrameForm->btnHFProp->click();
        QCOMPARE(doc->HeaderFooterActive, 0);
        QCOMPARE(buttons(), QString("0000"));
    }

    // While the header is edited, a click in it puts the caret there.
    void clickInTheEditedHeader()
    {
        TEditForm *doc = active();
        doc->SetViewMode(1);   // pages from 12 pixels, 96 dpi: 15 twips a pixel
        tx()->SetHeaderFooter(5);
        tx()->SetHeaderFooterPosition(1, 567);
        doc->HeadersandFooters1->trigger();
        QTest::keyClicks(doc->View, "Kopf");
        QTest::keyClick(doc->View, Qt::Key_Return);
        QTest::keyClicks(doc->View, "Zeile");
        const QPoint secondLine(12 + 1440 / 15 + 1, 12 + 567 / 15 + 18 + 8);   // a line is 18 pixels high
        QTest::mouseClick(doc->View, Qt::LeftButton, {}, secondLine);
        QTest::keyClicks(doc->View, "X");
        QCOMPARE(tx()->HeaderFooterDocument(1)->toPlainText(), QString("Kopf\nXZeile"));
        QCOMPARE(tx()->Text(), QString());
    }

    // Each page shows its header at the header's distance from the top edge:
    // the first page its own (right), the others the default one (left).
    void headerFooterPrinted()
    {
        TextControl &doc = *tx();
        doc.SetSelText("Seite 1\fSeite 2");
        doc.SetHeaderFooter(15);
        doc.SetHeaderFooterPosition(1, 567);   // 10 mm: 38 pixels at 96 dpi
        const auto write = [&doc](int part, const QString &text, int align) {
            doc.HeaderFooterActivate(part);
            doc.SetSelText(text);
            doc.SetAlignment(align);
        };
        write(1, "Kopf", TextControl::AlignLeft);
        write(2, "Titel", TextControl::AlignRight);
        doc.HeaderFooterActivate(TextControl::MainTextPart);
        // Dark pixels of the header's line left and right, and above it.
        const auto header = [&doc](int page) {
            QImage sheet(QSize(800, 1130), QImage::Format_RGB32);
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            doc.PrintPage(&painter, page);
            painter.end();
            const auto dark = [&sheet](int x0, int x1, int y0, int y1) {
                int n = 0;
                for (int x = x0; x < x1; ++x)
                    for (int y = y0; y < y1; ++y)
                        n += qGray(sheet.pixel(x, y)) < 128;
                return n;
            };
            return QList<bool>{dark(96, 300, 38, 60) > 0, dark(500, 700, 38, 60) > 0, dark(0, 800, 0, 37) > 0};
        };
        QCOMPARE(header(1), QList<bool>({false, true, false}));
        QCOMPARE(header(2), QList<bool>({true, false, false}));
    }

    // Tables inserted in one run are numbered from 10; the dialog stays open
    // without blocking until OK and has the chosen size.
    void insertTables()
    {
        QCOMPARE(frmInsertTab->cboCol->currentText(), QString("2"));
        QCOMPARE(frmInsertTab->cboRow->currentText(), QString("2"));
        QCOMPARE(frmInsertTab->cboCol->count(), 12);
        QCOMPARE(frmInsertTab->cboRow->count(), 100);
        active()->InsertTable1->trigger();
        QVERIFY(frmInsertTab->isVisible());
        frmInsertTab->cboRow->setCurrentText("3");
        frmInsertTab->cboCol->setCurrentText("4");
        frmInsertTab->Button1->click();
        QVERIFY(!frmInsertTab->isVisible());
        QCOMPARE(tx()->TableAtInputPos(), 10);
        auto *first = qobject_cast<QTextTable *>(tx()->document()->rootFrame()->childFrames().value(0));
        QVERIFY(first);
        QCOMPARE(first->rows(), 3);
        QCOMPARE(first->columns(), 4);

        tx()->SetSelStart(tx()->document()->characterCount() - 1);
        QCOMPARE(tx()->TableAtInputPos(), 0);
        active()->InsertTable1->trigger();
        frmInsertTab->Button1->click();
        QCOMPARE(tx()->TableAtInputPos(), 11);
        QCOMPARE(tx()->document()->rootFrame()->childFrames().size(), 2);
    }

    // The "&Table" menu: its enabling outside and inside a table, rows and
    // columns inserted and deleted at the caret, selections, the table deleted.
    void tableMenu()
    {
        TEditForm *doc = active();
        const auto openMenu = [doc] { emit doc->Table1->aboutToShow(); };
        const auto table = [] { return qobject_cast<QTextTable *>(tx()->document()->rootFrame()->childFrames().value(0)); };
        tx()->SetSelText("vor");
        openMenu();
        QVERIFY(doc->InsertTable1->isEnabled());
        for (QAction *a : QList<QAction *>{doc->ColumnLeft1, doc->RowBelow1, doc->DeleteRows1, doc->TableDelete1->menuAction(),
                           doc->TableSelect1->menuAction(), doc->SelectCell1, doc->TableSplit1->menuAction(),
                           doc->SplitAbove1, doc->SplitBelow1})
            QVERIFY(!a->isEnabled());
        doc->InsertTable1->trigger();
        frmInsertTab->cboRow->setCurrentText("3");
        frmInsertTab->cboCol->setCurrentText("4");
        frmInsertTab->Button1->click();
        QTest::keyClicks(doc->View, "x");
        openMenu();
        QVERIFY(!doc->InsertTable1->isEnabled());
        for (QAction *a : QList<QAction *>{doc->ColumnLeft1, doc->RowBelow1, doc->DeleteRows1, doc->TableDelete1->menuAction(),
                           doc->TableSelect1->menuAction(), doc->SelectCell1, doc->TableSplit1->menuAction(),
                           doc->SplitAbove1, doc->SplitBelow1})
            QVERIFY(a->isEnabled());

        doc->ColumnRight1->trigger();
        doc->RowBelow1->trigger();
        QCOMPARE(table()->columns(), 5);
        QCOMPARE(table()->rows(), 4);
        doc->SelectCell1->trigger();
        QCOMPARE(tx()->SelText(), QString("x"));
        doc->SelectRow1->trigger();
        QCOMPARE(tx()->SelStart(), table()->cellAt(0, 0).firstPosition());
        QCOMPARE(tx()->SelStart() + tx()->SelLength(), table()->cellAt(0, 4).lastPosition());
        tx()->SetSelStart(table()->cellAt(0, 0).firstPosition());
        doc->DeleteColumn1->trigger();
        doc->DeleteRows1->trigger();
        QCOMPARE(table()->columns(), 4);
        QCOMPARE(table()->rows(), 3);
        doc->SelectTable1->trigger();
        QCOMPARE(tx()->SelStart(), table()->firstPosition());
        doc->DeleteTable1->trigger();
        QVERIFY(!table());
        QCOMPARE(tx()->Text(), QString("vor"));

        // Split above the caret's row: the second table gets the next number.
        doc->InsertTable1->trigger();
        frmInsertTab->cboRow->setCurrentText("3");
        frmInsertTab->Button1->click();
        tx()->SetSelStart(table()->cellAt(1, 0).firstPosition());
        openMenu();
        QVERIFY(doc->SplitAbove1->isEnabled());
        doc->SplitAbove1->trigger();
        QCOMPARE(table()->rows(), 1);
        tx()->SetSelStart(tx()->Text().size() - 2);   // the last cell
        QCOMPARE(tx()->TableAtInputPos(), 12);
        QCOMPARE(tx()->TableRows(12), 2);

        // Grid lines: checked as the control shows them, toggled.
        openMenu();
        QVERIFY(doc->GridLines1->isChecked());
        doc->GridLines1->trigger();
        QVERIFY(!tx()->TableGridLines());
        openMenu();
        QVERIFY(!doc->GridLines1->isChecked());
    }

    // A table of a file read is a table for the Table menu, numbered as the
    // dialog's, as wide as before saving and within the text, with the same lines.
    void tablesReadFromAFile()
    {
        QTemporaryDir dir;
        active()->InsertTable1->trigger();
        frmInsertTab->Button1->click();
        const auto firstTable = [] { return qobject_cast<QTextTable *>(tx()->document()->rootFrame()->childFrames().value(0)); };
        const auto look = [&firstTable] {
            const QTextTableFormat f = firstTable()->format();
            tx()->CurrentPages();   // laid out
            const double width = tx()->document()->documentLayout()->frameBoundingRect(firstTable()).width();
            return QVariantList{qRound(text::unitsToTwips(width)), f.border(), f.borderStyle(), f.borderBrush(), f.cellSpacing(),
                                f.borderCollapse()};
        };
        const QVariantList before = look();
        QVERIFY2(before[0].toInt() <= tx()->PageWidth() - tx()->PageMarginL() - tx()->PageMarginR(), qPrintable(before[0].toString()));
        const QString file = dir.filePath("tabelle.rtf");
        QVERIFY(WriteDocFile(file));
        FrameForm->New();
        QVERIFY(ReadDocFile(file, OpenFormat(file), false));
        QCOMPARE(look(), before);
        tx()->SetSelStart(firstTable()->cellAt(1, 1).firstPosition());
        QCOMPARE(tx()->TableAtInputPos(), 11);
        emit active()->Table1->aboutToShow();
        for (QAction *a : {active()->SelectTable1, active()->DeleteTable1, active()->TableSplit1->menuAction(),
                           active()->TableProperties1})
            QVERIFY(a->isEnabled());
        active()->SelectTable1->trigger();
        QCOMPARE(tx()->SelStart(), firstTable()->firstPosition());
    }

    // A row count that is no number stops OK and inserts nothing.
    void insertTableNotANumber()
    {
        boxes->expect("'x' ist kein gültiger Integerwert");
        active()->InsertTable1->trigger();
        frmInsertTab->cboRow->setCurrentText("x");
        frmInsertTab->Button1->click();
        QVERIFY(frmInsertTab->isVisible());
        QVERIFY(tx()->document()->rootFrame()->childFrames().isEmpty());
        frmInsertTab->Button2->click();
        QVERIFY(!frmInsertTab->isVisible());
    }

    // OK without a click leaves every side as it was; a clicked box sets or clears
    // its side only. Line width and distance are clamped points in twips.
    void paragraphFrames_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("widthTwips");
        QTest::addColumn<int>("distanceTwips");
        // The paragraph starts framed left and bottom, 2 pt wide, 1 pt from the text.
        QTest::newRow("no click keeps the frame") << QStringList() << "2 pt" << "1 pt" << 9 << 40 << 20;
        QTest::newRow("top set, left cleared") << QStringList({"chkTop", "chkLeft"}) << "2 pt" << "1 pt" << 12 << 40 << 20;
        QTest::newRow("double lines") << QStringList({"chkDoubleLines"}) << "2 pt" << "1 pt" << 73 << 40 << 20;
        QTest::newRow("20 pt clamped to 12 pt") << QStringList() << "20 pt" << "20 pt" << 9 << 240 << 240;
        QTest::newRow("0 pt raised to 1 pt") << QStringList() << "0 pt" << "-3 pt" << 9 << 20 << 0;
    }
    void paragraphFrames()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, width);
        QFETCH(QString, distance);
        QFETCH(int, style);
        QFETCH(int, widthTwips);
        QFETCH(int, distanceTwips);
        tx()->SetSelText("Eingerahmt");
        tx()->SetFrameStyle(1 | 8);
        tx()->SetFrameLineWidth(40);
        tx()->SetFrameDistance(20);
        QStringList checked;
        QString shownWidth, shownDistance;
        whileShown<TFramesDlg>([&](TFramesDlg *dlg) {
            for (QCheckBox *box : dlg->findChildren<QCheckBox *>())
                if (box->isChecked())
                    checked << box->objectName();
            shownWidth = dlg->cboLineWidth->currentText();
            shownDistance = dlg->cboTextDistance->currentText();
            for (const QString &name : clicks)
                dlg->findChild<QCheckBox *>(name)->click();
            dlg->cboLineWidth->setCurrentText(width);
            dlg->cboTextDistance->setCurrentText(distance);
            dlg->cmdOK->click();
        });
        active()->ParagraphFrames1->trigger();
        checked.sort();
        QCOMPARE(checked, QStringList({"chkBottom", "chkLeft"}));
        QCOMPARE(shownWidth, QString("2 pt"));
        QCOMPARE(shownDistance, QString("1 pt"));
        QCOMPARE(tx()->FrameStyle(), style);
        QCOMPARE(tx()->FrameLineWidth(), widthTwips);
        QCOMPARE(tx()->FrameDistance(), distanceTwips);
    }

    // A frame's lines and text distance take room above and below the paragraph's
    // text: the neighbours keep off it, also after saving and opening again, and the
    // paragraph's own spacing stays as it was.
    void paragraphFramesTakeRoom()
    {
        TEditForm *doc = active();
        QTest::keyClicks(doc->View, "Oben");
        QTest::keyClick(doc->View, Qt::Key_Return);
        QTest::keyClicks(doc->View, "Mitte");
        QTest::keyClick(doc->View, Qt::Key_Return);
        QTest::keyClicks(doc->View, "Unten");
        tx()->SetSelStart(7);
        whileShown<TFramesDlg>([](TFramesDlg *dlg) {
            dlg->chkTop->click();
            dlg->chkBottom->click();
            dlg->chkDoubleLines->click();
            dlg->cboLineWidth->setCurrentText("2 pt");
            dlg->cboTextDistance->setCurrentText("6 pt");
            dlg->cmdOK->click();
        });
        doc->ParagraphFrames1->trigger();
        // Above and below: 120 twips of distance and two lines of 40 with 40 between them.
        const auto gaps = [](TextControl &t) {
            t.CurrentPages();
            QAbstractTextDocumentLayout *layout = t.document()->documentLayout();
            const QTextBlock middle = t.document()->findBlockByNumber(1);
            const QRectF text = layout->blockBoundingRect(middle);
            return std::pair(text::unitsToTwips(text.top() - layout->blockBoundingRect(middle.previous()).bottom()),
                             text::unitsToTwips(layout->blockBoundingRect(middle.next()).top() - text.bottom()));
        };
        const auto [above, below] = gaps(*tx());
        QVERIFY2(above >= 240 && below >= 240, qPrintable(QString("%1 %2").arg(above).arg(below)));
        QCOMPARE(tx()->ParagraphFormat().topMargin(), 0.0);

        QTemporaryDir dir;
        for (int format : {TextControl::OwnFormat, TextControl::Rtf}) {
            auto again = reopened(*tx(), format, dir.filePath("rahmen"));
            QVERIFY(again);
            again->SetSelStart(7);
            QCOMPARE(again->FrameDistance(), 120);
            QCOMPARE(again->ParagraphFormat().topMargin(), 0.0);
            QCOMPARE(gaps(*again), std::pair(above, below));
        }
        QTextBlockFormat spacing;   // as the paragraph dialog gives it
        spacing.setTopMargin(0);
        spacing.setBottomMargin(0);
        tx()->MergeParagraphFormat(spacing);
        QCOMPARE(gaps(*tx()), std::pair(above, below));
        // Without the frame the room goes with it.
        tx()->SetFrameStyle(1024 | 2048);
        QVERIFY(gaps(*tx()).first < 100);
    }

    // A framed paragraph is printed with its frame: a line in the left margin
    // next to the text, none without the frame.
    void paragraphFramePrinted()
    {
        tx()->SetSelText("Eingerahmt");
        const auto darkInMargin = [] {
            QImage page(QSize(800, 1100), QImage::Format_RGB32);   // 96 dpi: the margin is 96 pixels
            page.fill(Qt::white);
            QPainter painter(&page);
            tx()->PrintPage(&painter, 1);
            painter.end();
            int dark = 0;
            for (int x = 80; x < 95; ++x)
                for (int y = 90; y < 130; ++y)
                    dark += qGray(page.pixel(x, y)) < 128;
            return dark;
        };
        QCOMPARE(darkInMargin(), 0);
        tx()->SetFrameStyle(1);
        tx()->SetFrameDistance(100);
        QVERIFY(darkInMargin() > 0);
    }

    // The option of the document's mode is checked on showing; only the two
    // separate-file modes keep a file name.
    void htmlOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fileEnabled");
        QTest::newRow("no stylesheet") << "optNoStylesheet" << 0 << "" << false;
        QTest::newRow("inline") << "optInlineStylesheet" << 1 << "" << false;
        QTest::newRow("do not overwrite") << "optSaveButDoNotOverwriteExistingFile" << 2 << "" << true;
        QTest::newRow("separate file") << "optSaveStylesheetInSeperateFile" << 3 << "neu.css" << true;
    }
    void htmlOptions()
    {
        QFETCH(QString, option);
        QFETCH(int, mode);
        QFETCH(QString, file);
        QFETCH(bool, fileEnabled);
        tx()->SetLoadSaveAttribute(9, 3);
        tx()->SetLoadSaveAttributeText(8, "alt.css");
        bool shownChecked = false;
        QString shownFile;
        bool enabled = false;
        whileShown<TfrmHTMLOptions>([&](TfrmHTMLOptions *dlg) {
            shownChecked = dlg->optSaveStylesheetInSeperateFile->isChecked();
            shownFile = dlg->txtStylesheetFile->text();
            dlg->findChild<QRadioButton *>(option)->click();
            enabled = dlg->txtStylesheetFile->isEnabled() && dlg->lblStylesheetFile->isEnabled();
            setText(dlg->txtStylesheetFile, "neu.css");
            dlg->btnOK->click();
        });
        active()->HTML1->trigger();
        QVERIFY(shownChecked);
        QCOMPARE(shownFile, QString("alt.css"));
        QCOMPARE(enabled, fileEnabled);
        QCOMPARE(tx()->LoadSaveAttribute(9), mode);
        QCOMPARE(tx()->LoadSaveAttributeText(8), file);
    }

    // Shown, the file name is enabled as the document's mode wants it, whatever the
    // last click before a Cancel left: for the same document and for another.
    void htmlOptionsShowTheDocumentsState()
    {
        QList<bool> enabled;
        // Each showing notes the state, then clicks the other kind of option and cancels.
        const auto showAndCancel = [&] {
            whileShown<TfrmHTMLOptions>([&](TfrmHTMLOptions *dlg) {
                const bool on = dlg->txtStylesheetFile->isEnabled() && dlg->lblStylesheetFile->isEnabled();
                enabled << on;
                (on ? dlg->optNoStylesheet : dlg->optSaveStylesheetInSeperateFile)->click();
                dlg->btnCancel->click();
            });
            active()->HTML1->trigger();
        };
        tx()->SetLoadSaveAttribute(9, 3);
        showAndCancel();
        showAndCancel();
        QCOMPARE(tx()->LoadSaveAttribute(9), 3);
        FrameForm->New();   // no stylesheet
        showAndCancel();
        showAndCancel();
        QCOMPARE(tx()->LoadSaveAttribute(9), 0);
        QCOMPARE(enabled, QList<bool>({true, true, false, false}));
    }

    // The Format menu's lists: a numbering format makes a numbered list of the
    // selected paragraphs, the levels go up and down, "Bullets" makes bullets.
    void listsFromTheFormatMenu()
    {
        TEditForm *doc = active();
        QTest::keyClicks(doc->View, "Eins");
        QTest::keyClick(doc->View, Qt::Key_Return);
        QTest::keyClicks(doc->View, "Zwei");
        doc->SelectAll1->trigger();
        doc->findChild<QAction *>("Numbering6")->trigger();
        QCOMPARE(tx()->ListType(), 4);
        const QTextBlock second = tx()->document()->lastBlock();
        QCOMPARE(second.textList()->itemText(second), QString("II."));
        doc->IncreaseLevel1->trigger();
        QCOMPARE(tx()->ListLevel(), 2);
        doc->DecreaseLevel1->trigger();
        doc->DecreaseLevel1->trigger();   // not below the first level
        QCOMPARE(tx()->ListLevel(), 1);
        doc->Bullets1->trigger();
        QCOMPARE(tx()->ListType(), 2);
    }

    // A paragraph taken out of a list at level 2 stands at the margin, before
    // saving and after reopening.
    void paragraphOutOfAList()
    {
        QTemporaryDir dir;
        QTest::keyClicks(active()->View, "Eins");
        active()->findChild<QAction *>("Numbering6")->trigger();
        active()->IncreaseLevel1->trigger();
        tx()->SetListType(0);
        const auto x = [](TextControl &t) {
            t.CurrentPages();   // laid out
            const QTextBlock first = t.document()->begin();
            return qRound(text::unitsToTwips(t.document()->documentLayout()->blockBoundingRect(first).left() +
                                             first.layout()->lineAt(0).x()));
        };
        QCOMPARE(x(*tx()), 0);
        const auto again = reopened(*tx(), TextControl::Word, dir.filePath("liste.doc"));
        QVERIFY(again);
        QCOMPARE(x(*again), 0);
    }

    // "&Image" inserts the chosen picture at the caret or reports the file it
    // cannot insert; objects and text frames are not offered.
    void insertImage()
    {
        QTemporaryDir dir;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(dir.filePath("bild.png")));
        QStringList answers{dir.filePath("bild.png"), dir.filePath("fehlt.png")};
        QList<FileDialogSpec> asked;
        setFileDialog([&](const FileDialogSpec &spec) {
            asked << spec;
            return answers.takeFirst();
        });
        tx()->SetSelText("ab");
        tx()->SetSelStart(1);
        active()->Image1->trigger();
        QCOMPARE(tx()->Text(), QString("a") + QChar(0xFFFC) + "b");
        QCOMPARE(asked.value(0).title, QString("Insert Image"));
        QVERIFY(!asked.value(0).save);
        QVERIFY(asked.value(0).filter.contains("*.png"));
        boxes->expect("Cannot insert image: " + dir.filePath("fehlt.png") + ".");
        active()->Image1->trigger();
        QCOMPARE(boxes->shown().value(0).caption, QString("Fehler"));
        QCOMPARE(tx()->Text().size(), 3);
        setFileDialog({});
        QVERIFY(!active()->OLEObject1->isEnabled());
    }

    // "Text Frame" puts a frame of 2 x 2 inches at the caret and the caret into
    // it; inside a table it inserts nothing.
    void insertTextFrame()
    {
        TEditForm *doc = active();
        QVERIFY(doc->TextFrame1->isEnabled());
        QTest::keyClicks(doc->View, "vor");
        doc->TextFrame1->trigger();
        QTest::keyClicks(doc->View, "im Rahmen");
        const QList<QTextFrame *> frames = tx()->document()->rootFrame()->childFrames();
        QCOMPARE(frames.size(), 1);
        QVERIFY(text::isTextFrame(frames[0]));
        QCOMPARE(text::textFrameSize(frames[0]), QSize(2880, 2880));
        QCOMPARE(QTextCursor(frames[0]).block().text(), QString("im Rahmen"));
        QCOMPARE(tx()->document()->begin().text(), QString("vor"));

        tx()->SetSelStart(tx()->document()->characterCount() - 1);
        QVERIFY(tx()->TableInsert(2, 2, -1, 10));
        QVERIFY(!InsertTextFrame(tx()));
        QCOMPARE(tx()->document()->rootFrame()->childFrames().size(), 2);
    }

    // The colour dialog starts with the selection's colour, black when it is mixed;
    // a mixed selection takes the confirmed colour, a uniform one only a new colour.
    void colours_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("text") << false;
        QTest::newRow("background") << true;
    }
    void colours()
    {
        QFETCH(bool, background);
        QAction *menuItem = background ? active()->BackgroundColor1 : active()->TextColor1;
        const auto colour = [&] { return background ? tx()->TextBkColor() : tx()->ForeColor(); };
        QList<QColor> initial;
        QColor answer;
        TEditForm::setColorDialog([&](const QColor &start) {
            initial << start;
            return answer;
        });
        tx()->SetSelText("rot blau");
        tx()->SetSelStart(0);
        tx()->SetSelLength(3);
        answer = QColor(255, 0, 0);
        menuItem->trigger();
        QCOMPARE(colour(), 0xFF0000);
        QCOMPARE(initial.value(0), QColor(background ? Qt::white : Qt::black));

        tx()->SetSelLength(-1);
        QCOMPARE(colour(), -1);
        answer = QColor(0, 0, 255);
        menuItem->trigger();
        QCOMPARE(initial.value(1), QColor(Qt::black));
        QCOMPARE(colour(), 0x0000FF);

        // Blue already, or cancelled: no formatting step is taken.
        const int steps = tx()->document()->availableUndoSteps();
        menuItem->trigger();
        answer = QColor();
        tx()->SetSelLength(3);
        menuItem->trigger();
        QCOMPARE(tx()->document()->availableUndoSteps(), steps);
        QCOMPARE(colour(), 0x0000FF);
        TEditForm::setColorDialog({});
    }

    // A table, a text frame, a framed paragraph, coloured text, a picture, a
    // numbered list raised one level and headers and footers with the
    // first-page variant at 10 mm survive saving and reopening, as Word and in
    // the own format, and a second save of the reopened document.
    void featuresSurviveSaving_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("Word") << int(TextControl::Word);
        QTest::newRow("own format") << int(TextControl::OwnFormat);
    }
    void featuresSurviveSaving()
    {
        QFETCH(int, format);
        QTemporaryDir dir;
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath("bild.png")));

        TextControl &doc = *tx();
        doc.SetSelText("Eingerahmt\nFarbig ");
        doc.SetSelStart(0);
        doc.SetFrameStyle(1 | 4 | 64);
        doc.SetFrameLineWidth(60);
        doc.SetFrameDistance(40);
        doc.SetSelStart(11);

        doc.SetSelLength(6);
        QTextCharFormat colours;
        colours.setForeground(QColor(0, 0, 255));
        colours.setBackground(QColor(255, 255, 0));
        doc.MergeCharFormat(colours);
        QVERIFY(doc.ImageInsertAsChar(dir.filePath("bild.png"), doc.Text().size(), 100, 100));
        doc.SetSelStart(doc.Text().size());
        QVERIFY(InsertTextFrame(&doc));
        doc.SetSelText("Rahmen");
        doc.SetSelStart(doc.Text().size());
        QVERIFY(doc.TableInsert(3, 4, -1, 10));
        doc.SetSelStart(doc.document()->characterCount() - 1);   // after the table
        doc.SetSelText("Eins\nZwei");
        doc.SetSelStart(doc.Text().size() - 8);
        doc.SetSelLength(8);
        doc.SetNumberingFormat(5);
        doc.SetListType(4);
        QVERIFY(doc.SetListAttributes(2, 360, 720));
        doc.SetHeaderFooter(15);
        doc.SetHeaderFooterPosition(1, 567);
        doc.SetHeaderFooterPosition(4, 1134);
        const std::pair<int, QString> parts[] = {{1, "Kopf"}, {2, "Titelkopf"}, {4, "Fuss"}, {8, "Titelfuss"}};
        for (const auto &[part, text] : parts) {
            QVERIFY(doc.HeaderFooterActivate(part));
            doc.SetSelText(text);
        }
        doc.HeaderFooterActivate(TextControl::MainTextPart);

        const auto check = [&parts](TextControl &t) {
            QCOMPARE(t.HeaderFooter(), 15);
            for (const auto &[part, text] : parts)
                QCOMPARE(t.HeaderFooterDocument(part)->toPlainText(), text);
            QCOMPARE(t.HeaderFooterPosition(1), 567);
            QCOMPARE(t.HeaderFooterPosition(4), 1134);
            t.SetSelStart(0);
            QCOMPARE(t.FrameStyle(), 1 | 4 | 64);
            QCOMPARE(t.FrameLineWidth(), 60);
            QCOMPARE(t.FrameDistance(), 40);
            t.SetSelStart(11);
            QCOMPARE(t.FrameStyle(), 0);
            QTextCursor c(t.document());
            c.setPosition(13);
            QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0, 255));
            QCOMPARE(c.charFormat().background().color(), QColor(255, 255, 0));
            QVERIFY(t.Text().contains(QChar(0xFFFC)));
            const QList<QTextFrame *> frames = t.document()->rootFrame()->childFrames();
            QCOMPARE(frames.size(), 2);
            QVERIFY(text::isTextFrame(frames[0]));
            QCOMPARE(text::textFrameSize(frames[0]), QSize(2880, 2880));
            QCOMPARE(QTextCursor(frames[0]).block().text(), QString("Rahmen"));
            auto *table = qobject_cast<QTextTable *>(frames[1]);
            QVERIFY(table);
            QCOMPARE(table->rows(), 3);
            QCOMPARE(table->columns(), 4);
            const QTextBlock last = t.document()->lastBlock();
            QCOMPARE(last.text(), QString("Zwei"));
            QVERIFY(last.textList() && last.textList() == last.previous().textList());
            QCOMPARE(last.textList()->format().style(), QTextListFormat::ListUpperAlpha);
            QCOMPARE(last.textList()->format().indent(), 2);
            QCOMPARE(last.textList()->itemText(last.previous()), QString("A."));
        };
        const QString first = dir.filePath("erst"), second = dir.filePath("zweit");
        check(doc);
        QCOMPARE(doc.Save(first, 0, format, false), 1);
        QFile saved(first);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray rtf = saved.readAll();
        // The parts, the distances, and the list as other word processors read them.
        for (const char *word : {"{\\header ", "{\\headerf ", "{\\footer ", "{\\footerf ", "\\titlepg",
                                 "\\headery567", "\\footery1134", "{\\*\\listtable", "\\levelnfc3", "\\ls1\\ilvl1"})
            QVERIFY2(rtf.contains(word), word);
        TextControl reopened;
        QCOMPARE(reopened.Load(first, 0, format, false), 1);
        check(reopened);
        QCOMPARE(reopened.Save(second, 0, format, false), 1);
        TextControl again;
        QCOMPARE(again.Load(second, 0, format, false), 1);
        check(again);
    }

    // A text frame holding a table and a smaller text frame, and a second frame
    // of the same size beside it, come back whole from Word and own files.
    void framesInsideFrames_data() { featuresSurviveSaving_data(); }
    void framesInsideFrames()
    {
        QFETCH(int, format);
        QTemporaryDir dir;
        TextControl &doc = *tx();
        QVERIFY(InsertTextFrame(&doc));
        doc.SetSelText("Vor\n");
        QVERIFY(doc.TableInsert(2, 2, -1, 10));
        doc.SetSelText("Zelle");
        const auto outer = [](TextControl &t) { return t.document()->rootFrame()->childFrames().value(0); };
        doc.SetSelStart(outer(doc)->lastPosition());
        doc.SetSelText("Nach");
        QVERIFY(doc.TextFrameInsert(-1, 1440, 720));
        doc.SetSelText("Innen");
        doc.SetSelStart(doc.document()->characterCount() - 1);
        QVERIFY(InsertTextFrame(&doc));
        doc.SetSelText("Zweiter");

        const auto shape = [&outer](TextControl &t) {
            QStringList s;
            for (QTextFrame *frame : t.document()->rootFrame()->childFrames())
                s << QString("frame %1x%2").arg(text::textFrameSize(frame).width()).arg(text::textFrameSize(frame).height());
            for (auto it = outer(t)->begin(); !it.atEnd(); ++it) {
                if (it.currentBlock().isValid())
                    s << it.currentBlock().text();
                else if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
                    s << QString("table %1x%2 %3").arg(table->rows()).arg(table->columns())
                                                  .arg(table->cellAt(0, 0).firstCursorPosition().block().text());
                else
                    s << QString("frame %1x%2 %3").arg(text::textFrameSize(it.currentFrame()).width())
                                                  .arg(text::textFrameSize(it.currentFrame()).height())
                                                  .arg(QTextCursor(it.currentFrame()).block().text());
            }
            s.removeAll(QString());   // the low paragraphs Qt keeps beside tables and frames
            return s;
        };
        const QStringList expected{"frame 2880x2880", "frame 2880x2880", "Vor", "table 2x2 Zelle", "Nach",
                                   "frame 1440x720 Innen"};
        QCOMPARE(shape(doc), expected);
        const auto again = reopened(doc, format, dir.filePath("rahmen"));
        QVERIFY(again);
        QCOMPARE(shape(*again), expected);
        QCOMPARE(QTextCursor(again->document()->rootFrame()->childFrames().value(1)).block().text(), QString("Zweiter"));
    }

    // Character, paragraph, tabs and style from the Format menu on the selected
    // paragraph, each one formatting step; they survive saving and reopening.
    void characterParagraphTabsStyle_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("Word") << int(TextControl::Word);
        QTest::newRow("own format") << int(TextControl::OwnFormat);
    }
    void characterParagraphTabsStyle()
    {
        QTemporaryDir dir;
        QFETCH(int, format);
        TEditForm *doc = active();
        QTest::keyClicks(doc->View, "Erster Absatz");
        QTest::keyClick(doc->View, Qt::Key_Return);
        QTest::keyClicks(doc->View, "Zweiter Absatz");
        tx()->SetSelStart(0);
        tx()->SetSelLength(13);

        QFont chosen;
        answer([&](QDialog *dlg) {
            auto *fonts = qobject_cast<QFontDialog *>(dlg);
            QVERIFY(fonts);
            QFont font("Liberation Sans", 14);
            font.setBold(true);
            font.setItalic(true);
            font.setUnderline(true);
            font.setStrikeOut(true);
            fonts->setCurrentFont(font);
            chosen = fonts->currentFont();
        });
        doc->Character1->trigger();
        QCOMPARE(chosen.family(), QString("Liberation Sans"));
        QCOMPARE(tx()->CanUndo(), 3);

        answer([](QDialog *dlg) {
            setCombo(dlg, "Alignment", "Justify");
            setSpin(dlg, "LeftIndent", 720);
            setSpin(dlg, "RightIndent", 360);
            setSpin(dlg, "FirstLine", -180);
            setSpin(dlg, "SpaceBefore", 120);
            setSpin(dlg, "SpaceAfter", 240);
            setSpin(dlg, "LineSpacing", 150);
        });
        doc->Paragraph1->trigger();

        answer([](QDialog *dlg) {
            setSpin(dlg, "TabPosition", 2880);
            setCombo(dlg, "TabKind", "Decimal");
            dlg->findChild<QPushButton *>("SetTab")->click();
            setSpin(dlg, "TabPosition", 1440);
            setCombo(dlg, "TabKind", "Right");
            dlg->findChild<QPushButton *>("SetTab")->click();
            QCOMPARE(dlg->findChild<QListWidget *>("TabList")->item(0)->text(), QString("1440 twips, Right"));
        });
        doc->Tabs1->trigger();

        tx()->SetSelStart(tx()->Text().size());
        answer([](QDialog *dlg) {
            auto *styles = dlg->findChild<QListWidget *>("Styles");
            QCOMPARE(styles->currentItem()->text(), QString("Normal"));
            styles->setCurrentRow(2);
        });
        doc->Style1->trigger();
        QCOMPARE(tx()->Style(), QString("Heading 2"));

        // Cancel changes nothing.
        tx()->SetSelStart(0);
        const int steps = tx()->document()->availableUndoSteps();
        answer([](QDialog *dlg) {
            setSpin(dlg, "LeftIndent", 3000);
            dlg->reject();
        });
        doc->Paragraph1->trigger();
        QCOMPARE(tx()->document()->availableUndoSteps(), steps);

        const auto check = [](TextControl &t) {
            t.SetSelStart(1);
            const QTextCharFormat c = t.CharFormat();
            QCOMPARE(c.font().family(), QString("Liberation Sans"));
            QCOMPARE(c.fontPointSize(), 14.0);
            QVERIFY(c.fontWeight() >= QFont::Bold);
            QVERIFY(c.fontItalic() && c.fontUnderline() && c.fontStrikeOut());
            QCOMPARE(t.Alignment(), int(TextControl::AlignJustify));
            const QTextBlockFormat p = t.ParagraphFormat();
            const auto twips = [](qreal px) { return qRound(px * text::TwipsPerPixel); };
            const auto units = [](qreal u) { return qRound(text::unitsToTwips(u)); };
            QCOMPARE(QList<int>({units(p.leftMargin()), units(p.rightMargin()), units(p.textIndent()),
                                 twips(p.topMargin()), twips(p.bottomMargin())}),
                     QList<int>({720, 360, -180, 120, 240}));
            QCOMPARE(p.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
            QCOMPARE(p.lineHeight(), 150.0);
            const QList<QTextOption::Tab> tabs = p.tabPositions();
            QCOMPARE(tabs.size(), 2);
            QCOMPARE(twips(tabs[0].position), 1440);
            QCOMPARE(tabs[0].type, QTextOption::RightTab);
            QCOMPARE(twips(tabs[1].position), 2880);
            QCOMPARE(tabs[1].type, QTextOption::DelimiterTab);
            QCOMPARE(t.Style(), QString("Normal"));
            t.SetSelStart(t.Text().size() - 1);
            QCOMPARE(t.Style(), QString("Heading 2"));
            QCOMPARE(t.CharFormat().fontPointSize(), 14.0);
            QVERIFY(t.CharFormat().fontWeight() >= QFont::Bold);
        };
        check(*tx());
        QCOMPARE(textX(), 540);   // laid out at the left indent less the hanging first line
        auto again = reopened(*tx(), format, dir.filePath("absatz"));
        QVERIFY(again);
        check(*again);
        if (format == TextControl::Word) {
            const QByteArray rtf = fileBytes(dir.filePath("absatz"));
            for (const char *word : {"\\s2", "{\\s2 heading 2;}", "\\tqr\\tx1440", "\\sl360\\slmult1", "\\fi-180"})
                QVERIFY2(rtf.contains(word), word);
        }

        // Each dialog was one step: undo takes back the style, then the tabs.
        tx()->Undo();
        tx()->SetSelStart(tx()->Text().size() - 1);
        QCOMPARE(tx()->Style(), QString("Normal"));
        tx()->Undo();
        tx()->SetSelStart(0);
        QVERIFY(tx()->ParagraphFormat().tabPositions().isEmpty());
        QCOMPARE(tx()->Alignment(), int(TextControl::AlignJustify));
    }

    // "Increase Level" moves the number and the text by their distance and raises
    // the level; "Decrease Level" goes back. The same for bullets with the
    // positions the list dialog gave. Word keeps them as the list's indents.
    void listLevels()
    {
        QTemporaryDir dir;
        TEditForm *doc = active();
        QTest::keyClicks(doc->View, "Eins");
        QTest::keyClick(doc->View, Qt::Key_Return);
        QTest::keyClicks(doc->View, "Zwei");
        doc->SelectAll1->trigger();
        doc->findChild<QAction *>("Numbering3")->trigger();
        const auto numbering = [] {
            return QList<int>{tx()->NumberingAttribute(3), tx()->NumberingAttribute(4), tx()->NumberingAttribute(9)};
        };
        QCOMPARE(numbering(), QList<int>({1, 0, 360}));
        doc->IncreaseLevel1->trigger();
        QCOMPARE(numbering(), QList<int>({2, 360, 720}));
        QCOMPARE(textX(), 720);
        doc->DecreaseLevel1->trigger();
        QCOMPARE(numbering(), QList<int>({1, 0, 360}));
        doc->DecreaseLevel1->trigger();   // no level below the first
        QCOMPARE(numbering(), QList<int>({1, 0, 360}));

        // The list dialog: bullets at 200, text at 500.
        answer([](QDialog *dlg) {
            QCOMPARE(dlg->findChild<QComboBox *>("ListType")->currentText(), QString("Numbering"));
            QCOMPARE(dlg->findChild<QComboBox *>("NumberingFormat")->currentText(), QString("1, 2, 3"));
            QCOMPARE(spin(dlg, "TextPosition"), 360);
            setCombo(dlg, "ListType", "Bullets");
            setSpin(dlg, "Position", 200);
            setSpin(dlg, "TextPosition", 500);
        });
        doc->Attributes1->trigger();
        QCOMPARE(tx()->ListType(), 2);
        const auto bullets = [] {
            return QList<int>{tx()->BulletAttribute(2), tx()->BulletAttribute(3), tx()->BulletAttribute(5)};
        };
        QCOMPARE(bullets(), QList<int>({1, 200, 500}));
        QCOMPARE(textX(), 500);
        doc->IncreaseLevel1->trigger();
        QCOMPARE(bullets(), QList<int>({2, 500, 800}));

        // Numbered again, "A, B, C" at level 3.
        answer([](QDialog *dlg) {
            setCombo(dlg, "ListType", "Numbering");
            setCombo(dlg, "NumberingFormat", "A, B, C");
            setSpin(dlg, "Level", 3);
            setSpin(dlg, "Position", 720);
            setSpin(dlg, "TextPosition", 1080);
        });
        doc->Attributes1->trigger();
        QCOMPARE(numbering(), QList<int>({3, 720, 1080}));
        QCOMPARE(tx()->NumberingAttribute(1), 5);
        auto again = reopened(*tx(), TextControl::Word, dir.filePath("liste"));
        QVERIFY(again);
        QVERIFY(fileBytes(dir.filePath("liste")).contains("\\ls1\\ilvl2\\fi-360\\li1080"));
        again->SetSelStart(again->Text().size());
        QCOMPARE(again->NumberingAttribute(1), 5);
        QCOMPARE(again->NumberingAttribute(3), 3);
        QCOMPARE(again->NumberingAttribute(4), 720);
        QCOMPARE(again->NumberingAttribute(9), 1080);
        QCOMPARE(again->document()->begin().textList(), again->document()->lastBlock().textList());

        // OK without a change leaves the list whole.
        tx()->SetSelStart(tx()->Text().size());
        answer([](QDialog *) {});
        doc->Attributes1->trigger();
        QCOMPARE(tx()->document()->begin().textList(), tx()->document()->lastBlock().textList());

        // "None" ends the list.
        answer([](QDialog *dlg) { setCombo(dlg, "ListType", "None"); });
        doc->Attributes1->trigger();
        QCOMPARE(tx()->ListType(), 0);
    }

    // The object items of the Format menu follow the selected object; the image
    // dialog scales the picture, the text frame dialog sizes and frames the text
    // frame. A right click on a picture or in a frame opens the object pop-up
    // with its item. Both survive saving as Word.
    void objectAttributes()
    {
        QTemporaryDir dir;
        TEditForm *doc = active();
        QImage image(96, 48, QImage::Format_RGB32);   // 1440 x 720 twips at 96 dpi
        image.fill(Qt::red);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        QVERIFY(image.save(dir.filePath("bild.png")));
        QVERIFY(tx()->ImageInsertAsChar(dir.filePath("bild.png"), 0, 100, 100));
        tx()->SetSelText("x");
        const auto openMenu = [doc] { emit doc->Format1->aboutToShow(); };
        const auto enabled = [doc] {
            return QList<bool>{doc->ImageAttr1->isEnabled(), doc->OLEObjectAttr1->isEnabled(), doc->TextFrameAttr1->isEnabled()};
        };
        openMenu();
        QCOMPARE(enabled(), QList<bool>({false, false, false}));
        tx()->SetSelStart(0);
        tx()->SetSelLength(1);
        openMenu();
        QCOMPARE(enabled(), QList<bool>({true, false, false}));
        answer([](QDialog *dlg) {
            QCOMPARE(QList<int>({spin(dlg, "ObjectWidth"), spin(dlg, "ScaleX")}), QList<int>({1440, 100}));
            setSpin(dlg, "ScaleX", 50);
            QCOMPARE(spin(dlg, "ObjectWidth"), 720);
            setSpin(dlg, "ObjectHeight", 1440);
            QCOMPARE(spin(dlg, "ScaleY"), 200);
        });
        doc->ImageAttr1->trigger();
        QCOMPARE(tx()->ImageSize(), QSize(720, 1440));
        QCOMPARE(tx()->CanUndo(), 3);

        tx()->SetSelStart(tx()->Text().size());
        doc->TextFrame1->trigger();
        QTest::keyClicks(doc->View, "im Rahmen");
        openMenu();
        QCOMPARE(enabled(), QList<bool>({false, false, true}));
        answer([](QDialog *dlg) {
            QCOMPARE(QList<int>({spin(dlg, "ObjectWidth"), spin(dlg, "ObjectHeight"), spin(dlg, "BorderWidth")}),
                     QList<int>({2880, 2880, 15}));
            setSpin(dlg, "ObjectWidth", 4320);
            setSpin(dlg, "ObjectHeight", 1440);
            setSpin(dlg, "BorderWidth", 45);
        });
        doc->TextFrameAttr1->trigger();
        QCOMPARE(tx()->TextFrameSize(), QSize(4320, 1440));
        QCOMPARE(tx()->TextFrameBorder(), 45);
        tx()->CurrentPages();   // laid out at that size
        QCOMPARE(tx()->document()->documentLayout()->frameBoundingRect(
                     tx()->document()->rootFrame()->childFrames().value(0)).size() * text::TwipsPerUnit, QSizeF(4320, 1440));

        auto again = reopened(*tx(), TextControl::Word, dir.filePath("objekte"));
        QVERIFY(again);
        again->SetSelStart(0);
        again->SetSelLength(1);
        QCOMPARE(again->ObjectGetSelected(), 4);
        QCOMPARE(again->ImageSize(), QSize(720, 1440));
        again->SetSelStart(again->Text().indexOf("im Rahmen"));
        QCOMPARE(again->ObjectGetSelected(), 32);
        QCOMPARE(again->TextFrameSize(), QSize(4320, 1440));
        QCOMPARE(again->TextFrameBorder(), 45);

        // Right clicks in the normal layout at 100 %: the picture is at the page's
        // top-left text corner, the frame's text line below it.
        doc->NormalLayout1->trigger();
        doc->Zoom[3]->trigger();
        const double scale = doc->View->logicalDpiX() / 1440.0;
        const auto at = [&](double x, double y) {
            return QPoint(qRound((tx()->PageMarginL() + x) * scale), qRound((tx()->PageMarginT() + y) * scale));
        };
        const auto rightClick = [&](QPoint point) {
            doc->PopupMenu2->hide();
            QTest::mouseClick(doc->View, Qt::RightButton, {}, point);
            return QList<bool>{doc->PopupMenu2->isVisible(), doc->FormatImage1->isVisible(),
                               doc->FormatTextFrame1->isVisible(), doc->FormatObject1->isVisible()};
        };
        QCOMPARE(rightClick(at(200, 1000)), QList<bool>({true, true, false, false}));
        QCOMPARE(tx()->ObjectGetSelected(), 4);
        QCOMPARE(rightClick(at(1000, 1700)), QList<bool>({true, false, true, false}));
        QCOMPARE(tx()->ObjectGetSelected(), 32);
        doc->PopupMenu2->hide();
        tx()->SetSelStart(1);
        QCOMPARE(rightClick(at(1440 + 100, 1400)).first(), false);   // beside the picture: the edit pop-up
        QVERIFY(doc->PopupMenu1->isVisible());
        QCOMPARE(tx()->SelStart(), 1);
        doc->PopupMenu1->hide();
    }

    // Marker lines, checked at the start, outline text frames without a border
    // on the screen; printing never shows them.
    void textFrameMarkerLines()
    {
        TEditForm *doc = active();
        emit doc->Format1->aboutToShow();
        QVERIFY(doc->TextFrameMarkerLines1->isChecked());
        QVERIFY(tx()->TextFrameMarkerLines());
        QVERIFY(tx()->TextFrameInsert(-1, 2880, 1440));
        QVERIFY(tx()->SetTextFrameAttributes(2880, 1440, 0));
        const auto screen = [doc] { return doc->View->grab().toImage(); };
        const auto printed = [] {
            QImage page(800, 1000, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            tx()->PrintPage(&painter, 1);
            return page;
        };
        const QImage withLines = screen(), printedWithLines = printed();
        doc->TextFrameMarkerLines1->trigger();
        QVERIFY(!tx()->TextFrameMarkerLines());
        emit doc->Format1->aboutToShow();
        QVERIFY(!doc->TextFrameMarkerLines1->isChecked());
        QVERIFY(screen() != withLines);
        QCOMPARE(printed(), printedWithLines);
        // A framed text frame has no marker lines: they make no difference.
        QVERIFY(tx()->SetTextFrameAttributes(2880, 1440, 15));
        const QImage framed = screen();
        doc->TextFrameMarkerLines1->trigger();
        QVERIFY(tx()->TextFrameMarkerLines());
        QCOMPARE(screen(), framed);

        QVERIFY(tx()->SetTextFrameAttributes(2880, 1440, 0));
        // Each page shows only its own frames' lines: the second, empty page none.
        tx()->SetSelStart(tx()->document()->characterCount() - 1);
        tx()->SetSelText("\f");
        QImage sheets(800, 2 * 1130, QImage::Format_RGB32);   // two A4 pages at 96 dpi
        sheets.fill(Qt::white);
        {
            QPainter painter(&sheets);
            painter.translate(0, 1130);
            tx()->SetSelectionVisible(true);
            tx()->PrintPage(&painter, 2);
            tx()->SetSelectionVisible(false);
        }
        QCOMPARE(tx()->CurrentPages(), 2);
        QImage blank(sheets.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        QCOMPARE(sheets, blank);
    }

    // "Properties..." is enabled inside a table only; its dialog sets the border,
    // the text distance and the width of the selected columns, kept by Word.
    void tableProperties()
    {
        QTemporaryDir dir;
        TEditForm *doc = active();
        const auto openMenu = [doc] { emit doc->Table1->aboutToShow(); };
        tx()->SetSelText("vor");
        openMenu();
        QVERIFY(!doc->TableProperties1->isEnabled());
        QVERIFY(tx()->TableInsert(2, 3, -1, 10));
        openMenu();
        QVERIFY(doc->TableProperties1->isEnabled());
        tx()->SetSelStart(tx()->TableCellStart(10, 1, 2) - 1);
        tx()->SetSelLength(tx()->TableCellStart(10, 2, 3) - tx()->TableCellStart(10, 1, 2));   // columns 2 and 3
        answer([](QDialog *dlg) {
            QCOMPARE(spin(dlg, "BorderWidth"), 15);
            QCOMPARE(spin(dlg, "ColumnWidth"), 0);   // sharing the page's width
            setSpin(dlg, "BorderWidth", 30);
            setSpin(dlg, "CellDistance", 100);
            setSpin(dlg, "ColumnWidth", 2000);
        });
        doc->TableProperties1->trigger();
        QCOMPARE(tx()->CanUndo(), 3);
        const auto check = [](TextControl &t) {
            auto *table = qobject_cast<QTextTable *>(t.document()->rootFrame()->childFrames().value(0));
            QVERIFY(table);
            t.SetSelStart(table->cellAt(0, 2).firstPosition());
            QCOMPARE(t.TableBorderWidth(), 30);
            QCOMPARE(t.TableCellDistance(), 100);
            QCOMPARE(t.TableColumnWidth(), 2000);
            t.SetSelStart(table->cellAt(1, 1).firstPosition());
            QCOMPARE(t.TableColumnWidth(), 2000);
        };
        check(*tx());
        tx()->SetSelStart(tx()->TableCellStart(10, 1, 1) - 1);
        QCOMPARE(tx()->TableColumnWidth(), 0);
        auto again = reopened(*tx(), TextControl::Word, dir.filePath("tabelle"));
        QVERIFY(again);
        check(*again);
    }
};

QZMOX_TEST_MAIN(TestEditorDialogs)
#include "tst_editordlg.moc"
