// The text editor shown: its frame, document windows, menus and buttons, the
// document files in each format, printing, the page set-up and the close question.
#include "ProgramTest.h"

#include "FileIO.h"
#include "MDIEdit.h"
#include "MDIFrame.h"
#include "PageDlg.h"
#include "Print.h"
#include "TextControl.h"
#include "preview.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFileDialog>
#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtEndian>

using namespace testing;
using text::TextControl;

namespace {

QString pdfText(const QString &file)
{
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEditForm *active() { return FrameForm->ActiveEditForm(); }

void type(const QString &text)
{
    QTest::keyClicks(active()->View, text);
}

QAction *frameAction(const char *name)
{
    return FrameForm->findChild<QAction *>(name);
}

QAction *docAction(const char *name)
{
    return active()->findChild<QAction *>(name);
}

QScrollBar *scrollBar(TEditForm *doc, Qt::Orientation orientation)
{
    for (QScrollBar *bar : doc->findChildren<QScrollBar *>())
        if (bar->orientation() == orientation)
            return bar;
    return nullptr;
}

// The document windows as the "&Window" menu lists them.
QStringList windowList()
{
    QStringList listed;
    for (QAction *item : FrameForm->Window1->actions().mid(5))
        listed << item->text();
    return listed;
}

} // namespace

class TestEditor : public ProgramTest {
    Q_OBJECT

    QTemporaryDir dir;
    QList<FileDialogSpec> asked;   // the file dialogs shown, in order
    QStringList answers;           // their answers, in order

    QString path(const QString &name) const { return dir.filePath(name); }

    void answerFileDialogs(const QStringList &files)
    {
        asked.clear();
        answers = files;
    }

    // Answers the next input dialogs with texts, in order.
    void answerInputs(QStringList texts)
    {
        QTimer::singleShot(0, this, [this, texts]() mutable {
            auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(input);
            input->setTextValue(texts.takeFirst());
            input->accept();
            if (!texts.isEmpty())
                answerInputs(texts);
        });
    }

    // The "&Edit" menu opened: its enabling runs.
    void openEditMenu() { emit active()->Edit1->aboutToShow(); }

    void closeActive()
    {
        docAction("Close1")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        setUp({}, {.boxes = true});
        setFileDialog([this](const FileDialogSpec &spec) {
            asked << spec;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        FrameForm->Arguments.clear();
        FrameForm->show();
    }
    void cleanup()
    {
        for (TEditForm *form : FrameForm->EditForms())
            form->dirty = false;
        FrameForm->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFileDialog({});
        TEditForm::setPrintDialog({});
        tearDown();
    }

    // Shown, the frame starts with one document; New adds the numbered ones, the
    // "&Window" menu lists them while there are any.
    void newDocuments()
    {
        QCOMPARE(FrameForm->windowTitle(), QString("TX Text Control - MDI Demo"));
        QCOMPARE(FrameForm->EditForms().size(), 1);
        QCOMPARE(active()->windowTitle(), QString("Untitled"));
        FrameForm->btnNew->click();
        docAction("New1")->trigger();
        QStringList captions;
        for (TEditForm *form : FrameForm->EditForms())
            captions << form->windowTitle();
        QCOMPARE(captions, QStringList({"Untitled", "Untitled 2", "Untitled 3"}));
        QCOMPARE(FrameForm->CountClients, 3);
        QVERIFY(FrameForm->Window1->menuAction()->isVisible());
        QVERIFY(FrameForm->btnSave->isEnabled());
        QCOMPARE(active()->TX->ViewMode(), 2);
        QCOMPARE(active()->TX->PageWidth(), 11906);
        for (int i = 0; i < 3; ++i)
            closeActive();
        QVERIFY(FrameForm->EditForms().isEmpty());
        QVERIFY(!FrameForm->Window1->menuAction()->isVisible());
        QVERIFY(!FrameForm->TXButtonBar1->isVisible());
        QVERIFY(!FrameForm->btnSave->isEnabled());
        QVERIFY(!FrameForm->btnUndo->isEnabled());
        frameAction("New1")->trigger();
        QCOMPARE(active()->windowTitle(), QString("Untitled 4"));
    }

    // Undo and redo carry the kind of their step in their captions, in the menu and
    // the pop-up; cut, copy and delete need a selection, paste text on the clipboard.
    void undoRedoAndEditEnabling()
    {
        TEditForm *doc = active();
        openEditMenu();
        QCOMPARE(doc->Undo1->text(), QString("&Undo"));
        QVERIFY(!doc->Undo1->isEnabled());
        QVERIFY(!doc->Redo1->isEnabled());

        type("Hallo Welt");
        QCOMPARE(doc->TX->Text(), QString("Hallo Welt"));
        QVERIFY(doc->dirty);
        QVERIFY(FrameForm->btnUndo->isEnabled());
        openEditMenu();
        QCOMPARE(doc->Undo1->text(), QString("&Undo Input"));
        QCOMPARE(doc->PopUndo->text(), QString("&Undo Input"));
        QVERIFY(doc->Undo1->isEnabled());
        for (QAction *a : {doc->Cut1, doc->Copy1, doc->Delete1, doc->PopCut, doc->PopCopy, doc->PopDelete})
            QVERIFY(!a->isEnabled());

        QTest::keyClick(doc->View, Qt::Key_Backspace);
        QCOMPARE(doc->TX->Text(), QString("Hallo Wel"));
        openEditMenu();
        QCOMPARE(doc->Undo1->text(), QString("&Undo Deletion"));
        doc->Undo1->trigger();
        QCOMPARE(doc->TX->Text(), QString("Hallo Welt"));
        openEditMenu();
        QCOMPARE(doc->Redo1->text(), QString("&Redo Deletion"));
        QVERIFY(doc->Redo1->isEnabled());

        docAction("SelectAll1")->trigger();
        QCOMPARE(doc->TX->SelLength(), 10);
        QVERIFY(FrameForm->btnCut->isEnabled() && FrameForm->btnCopy->isEnabled());
        openEditMenu();
        for (QAction *a : {doc->Cut1, doc->Copy1, doc->Delete1, doc->PopCut, doc->PopCopy, doc->PopDelete})
            QVERIFY(a->isEnabled());
        FrameForm->TXButtonBar1->actions().at(4)->trigger();   // bold
        QVERIFY(doc->TX->document()->begin().begin().fragment().charFormat().fontWeight() == QFont::Bold);
        openEditMenu();
        QCOMPARE(doc->Undo1->text(), QString("&Undo Formatting"));
        FrameForm->btnUndo->click();
        openEditMenu();
        QCOMPARE(doc->Redo1->text(), QString("&Redo Formatting"));
        FrameForm->btnRedo->click();
        openEditMenu();
        QCOMPARE(doc->Undo1->text(), QString("&Undo Formatting"));

        docAction("SelectAll1")->trigger();
        openEditMenu();
        docAction("Copy1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Hallo Welt"));
        openEditMenu();
        QVERIFY(doc->Paste1->isEnabled());
        QGuiApplication::clipboard()->clear();
        emit doc->PopupMenu1->aboutToShow();
        openEditMenu();
        QVERIFY(!doc->Paste1->isEnabled());
        QVERIFY(!doc->PopPaste->isEnabled());
    }

    // Keys move the caret and, with Shift, select; the view marks the selection.
    void caretKeysAndSelection()
    {
        TEditForm *doc = active();
        type("eins zwei");
        QTest::keyClick(doc->View, Qt::Key_Return);
        type("drei");
        QTest::keyClick(doc->View, Qt::Key_Up);
        QTest::keyClick(doc->View, Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(doc->View, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(doc->TX->SelText(), QString("zwei"));
        const QImage shot = doc->View->grab().toImage();
        bool marked = false;
        for (int y = 0; y < shot.height() && !marked; y += 2)
            for (int x = 0; x < shot.width() && !marked; x += 2)
                marked = shot.pixelColor(x, y) == QColor(0, 120, 215);
        QVERIFY(marked);
        type("2");
        QTest::keyClick(doc->View, Qt::Key_Home);
        QTest::keyClick(doc->View, Qt::Key_Delete);
        QCOMPARE(doc->TX->Text(), QString("ins 2\ndrei"));
        QTest::keyClick(doc->View, Qt::Key_Insert);   // overwrite
        type("E");
        QCOMPARE(doc->TX->Text(), QString("Ens 2\ndrei"));
    }

    // Tab, the clipboard keys and undo do what the menu items do; PageDown and PageUp
    // move the caret a window's height through the pages.
    void editingKeys()
    {
        TEditForm *doc = active();
        type("eins");
        QTest::keyClick(doc->View, Qt::Key_Tab);
        type("zwei");
        QCOMPARE(doc->TX->Text(), QString("eins\tzwei"));
        docAction("SelectAll1")->trigger();
        QTest::keyClick(doc->View, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("eins\tzwei"));
        QTest::keyClick(doc->View, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(doc->TX->Text(), QString());
        QTest::keyClick(doc->View, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(doc->View, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(doc->TX->Text(), QString("eins\tzweieins\tzwei"));
        QTest::keyClick(doc->View, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc->TX->Text(), QString("eins\tzwei"));
        QVERIFY(doc->dirty);

        for (int line = 0; line < 150; ++line) {
            QTest::keyClick(doc->View, Qt::Key_Return);
            type(QString::number(line));
        }
        doc->TX->SetSelStart(0);
        QTest::keyClick(doc->View, Qt::Key_PageDown);
        const int down = doc->TX->SelStart();
        QVERIFY2(doc->TX->document()->findBlock(down).blockNumber() > 10, qPrintable(QString::number(down)));
        QTest::keyClick(doc->View, Qt::Key_PageDown);
        QVERIFY(doc->TX->SelStart() > down);
        QTest::keyClick(doc->View, Qt::Key_PageUp);
        QTest::keyClick(doc->View, Qt::Key_PageUp);
        QCOMPARE(doc->TX->SelStart(), 0);
        QTest::keyClick(doc->View, Qt::Key_PageDown, Qt::ShiftModifier);   // selects
        QCOMPARE(doc->TX->SelStart(), 0);
        QCOMPARE(doc->TX->SelLength(), down);
    }

    // A key lays out the text from its paragraph on, not the pages before it; the
    // page count follows.
    void keyLaysOutWhatItChanges()
    {
        TEditForm *doc = active();
        QString lines;
        for (int line = 0; line < 400; ++line)
            lines += QString("Zeile %1\n").arg(line);
        doc->TX->SetSelText(lines);
        const int pages = doc->TX->CurrentPages();
        QVERIFY(pages >= 5);
        QList<QRectF> laidOut;
        connect(doc->TX->document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
                [&](const QRectF &r) { laidOut << r; });
        const double pageHeight = doc->TX->PageHeight() - doc->TX->PageMarginT() - doc->TX->PageMarginB();
        type("x");
        QTest::keyClick(doc->View, Qt::Key_Return);
        QVERIFY(!laidOut.isEmpty());
        for (const QRectF &r : laidOut)
            QVERIFY2(text::unitsToTwips(r.top()) > (pages - 2) * pageHeight, qPrintable(QString::number(r.top())));
        QCOMPARE(doc->TX->CurrentPages(), pages);
        for (int line = 0; line < 60; ++line)   // more lines than a page holds
            QTest::keyClick(doc->View, Qt::Key_Return);
        QVERIFY(doc->TX->CurrentPages() > pages);
    }

    // Keys at the start of a long document move the text of every later page: each
    // page is painted as a fresh layout of the same text paints it, the caret stands
    // where that layout has its line, and undoing the keys paints the pages as before.
    void pagesAfterKeysArePaintedAsLaidOutAfresh()
    {
        TEditForm *doc = active();
        TextControl *tx = doc->TX;
        QString lines;
        for (int line = 0; line < 300; ++line)
            lines += QString("Zeile %1 mit etwas Text, der den Rest der Seite nicht füllt\n").arg(line);
        tx->SetSelText(lines);
        tx->SetSelStart(tx->Text().size() / 2);
        QVERIFY(tx->TableInsert(4, 2, -1, 1));
        const auto paintedPages = [tx] {
            QList<QImage> pages;
            for (int page = 1; page <= tx->CurrentPages(); ++page) {
                QImage image(qRound(tx->PageWidth() / 15.0), qRound(tx->PageHeight() / 15.0), QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                tx->PrintPage(&painter, page);
                pages << image;
            }
            return pages;
        };
        const QList<QImage> before = paintedPages();
        QVERIFY(before.size() >= 6);
        const QString textBefore = tx->Text();

        tx->SetSelStart(0);
        type("abc");
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(doc->View, Qt::Key_Return);
        QTest::keyClick(doc->View, Qt::Key_Backspace);
        const QList<QImage> typed = paintedPages();
        const QRectF caret = tx->CaretRect();
        tx->SetPageMarginT(tx->PageMarginT() + 20);   // a new page: all laid out afresh
        tx->CurrentPages();
        tx->SetPageMarginT(tx->PageMarginT() - 20);
        QCOMPARE(tx->CaretRect(), caret);
        QVERIFY(typed == paintedPages());
        QVERIFY(typed != before);

        for (int key = 0; key < 20 && tx->Text() != textBefore; ++key)
            QTest::keyClick(doc->View, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(tx->Text(), textBefore);
        QVERIFY(paintedPages() == before);
        doc->dirty = false;
    }

    // "&Search..." selects the next occurrence, "R&eplace..." replaces every later one.
    void searchAndReplace()
    {
        TEditForm *doc = active();
        type("Hund und Hund");
        doc->TX->SetSelStart(0);
        answerInputs({"Hund"});
        docAction("Search1")->trigger();
        QCOMPARE(doc->TX->SelStart(), 0);
        answerInputs({"Hund"});
        FrameForm->btnFind->click();
        QCOMPARE(doc->TX->SelStart(), 9);
        QCOMPARE(doc->TX->SelText(), QString("Hund"));
        doc->TX->SetSelStart(0);
        answerInputs({"Hund", "Welpe"});
        docAction("Replace1")->trigger();
        QCOMPARE(doc->TX->Text(), QString("Welpe und Welpe"));
        boxes->expect("\"Katze\" wurde nicht gefunden.");
        answerInputs({"Katze"});
        docAction("Search1")->trigger();
    }

    // The "&Window" menu lays the documents out; tiled vertically they stand side by side.
    void windowMenu()
    {
        FrameForm->btnNew->click();
        frameAction("TileVertical1")->trigger();
        const QList<TEditForm *> forms = FrameForm->EditForms();
        const QRect a = forms[0]->parentWidget()->geometry(), b = forms[1]->parentWidget()->geometry();
        QCOMPARE(a.top(), b.top());
        QCOMPARE(a.right() + 1, b.left());
        frameAction("TileHorizontal1")->trigger();
        QCOMPARE(forms[0]->parentWidget()->geometry().bottom() + 1, forms[1]->parentWidget()->geometry().top());
        QCOMPARE(windowList(), QStringList({"Untitled", "Untitled 2"}));
    }

    // The text keeps the keys, typed where the keyboard sends them, through maximize
    // and restore (as the window's title bar does them), tiling and cascading.
    void windowArrangementsKeepTheKeys()
    {
        QVERIFY(QTest::qWaitForWindowActive(FrameForm));
        FrameForm->btnNew->click();
        QWidget *window = active()->parentWidget();
        const auto keys = [](const QString &text) {
            QTest::keyClicks(nullptr, text);   // to the focus, as a keyboard types
            QCoreApplication::processEvents();
        };
        window->showMaximized();
        QVERIFY(window->isMaximized());
        keys("groß");
        window->showNormal();
        keys(" und");
        frameAction("TileHorizontal1")->trigger();
        keys(" klein");
        frameAction("TileVertical1")->trigger();
        keys(" neben");
        frameAction("Cascade1")->trigger();
        keys(" gestuft");
        QCOMPARE(active()->TX->Text(), QString::fromUtf8("groß und klein neben gestuft"));
        QCOMPARE(FrameForm->EditForms().first()->TX->Text(), QString());
    }

    // Every page of a document taller than a widget can be (2^24 pixels) is reached:
    // scrolled to the end, a click lands on the last page.
    void viewReachesTheLastPage()
    {
        TEditForm *doc = active();
        doc->TX->SetPageMarginT(15000);   // text 720 twips high at the page's foot: two lines a page
        doc->TX->SetPageMarginB(1117);
        QStringList lines;
        for (int line = 1; line <= 40000; ++line)
            lines << QString::number(line);
        doc->TX->SetSelText(lines.join('\n'));
        const int pages = doc->TX->CurrentPages();
        QVERIFY2(pages >= 20000, qPrintable(QString::number(pages)));
        QVERIFY(qint64(pages) * qRound(16837 * doc->View->logicalDpiY() / 1440.0) > QWIDGETSIZE_MAX);
        QScrollBar *vertical = scrollBar(doc, Qt::Vertical);
        vertical->setValue(vertical->maximum());
        // The last page ends 12 pixels above the view's foot, its text 1117 twips above the
        // page's; the second line lies 276 to 552 twips below the text's top (96 dpi: 15 twips a pixel).
        const int textTop = doc->View->height() - 12 - (1117 + 720) / 15;
        QTest::mouseClick(doc->View, Qt::LeftButton, {}, QPoint(12 + 96 + 5, textTop + 400 / 15));
        const double textHeight = 16837 - 15000 - 1117;
        QCOMPARE(int(doc->TX->CaretRect().y() / textHeight) + 1, pages);
        QCOMPARE(doc->TX->document()->findBlock(doc->TX->SelStart()).text(), QString("40000"));
    }

    // The "&Window" list follows the captions: after Save As and after Open.
    void windowListShowsTheCaptions()
    {
        const QString saved = path("liste.txm");
        type("Liste");
        answerFileDialogs({saved});
        docAction("SaveAs1")->trigger();
        FrameForm->btnNew->click();
        QCOMPARE(windowList(), QStringList({saved.toUpper(), "Untitled 2"}));
        answerFileDialogs({saved});
        frameAction("Open1")->trigger();
        QCOMPARE(windowList(), QStringList({saved.toUpper(), "Untitled 2", saved.toUpper()}));
    }

    // The real file dialogs show each entry's patterns once and filter by all of them.
    void fileDialogFilters()
    {
        setFileDialog({});
        QStringList filters;
        QTimer::singleShot(0, this, [&] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            filters = dlg->nameFilters();
            dlg->reject();
        });
        frameAction("Open1")->trigger();
        QCOMPARE(filters, QStringList({"Text Control Demo (*.txm)", "Rich Text Format (*.rtf)", "Plain text (*.txt)",
                                       "HTML Format (*.htm *.html)", "Word Document (*.doc)"}));
        QCOMPARE(FrameForm->EditForms().size(), 1);
    }

    // Closing the frame closes its documents, the last first; one kept keeps the frame.
    void closingTheFrame()
    {
        type("eins");
        FrameForm->btnNew->click();
        type("zwei");
        boxes->expect("Save changes to Untitled 2?", ui::mrNo);
        boxes->expect("Save changes to Untitled?", ui::mrCancel);
        frameAction("Exit1")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(boxes->allAnswered());
        QVERIFY(FrameForm->isVisible());
        QCOMPARE(FrameForm->EditForms().size(), 1);
        QCOMPARE(active()->TX->Text(), QString("eins"));
        boxes->expect("Save changes to Untitled?", ui::mrNo);
        docAction("Exit1")->trigger();   // the document's "E&xit": asks again
        QVERIFY(!FrameForm->isVisible());
    }

    // Shown with file names, the frame opens each: RTF as rich text, any other in the
    // own format.
    void showWithArguments()
    {
        FrameForm->Close();
        const QString rtf = path("a.RTF");
        TextControl tx;
        tx.SetSelText("Reich");
        QVERIFY(tx.Save(rtf, 0, TextControl::Rtf, false));
        FrameForm->Arguments = {rtf};
        FrameForm->show();
        QCOMPARE(FrameForm->EditForms().size(), 1);
        QCOMPARE(active()->TX->Text(), QString("Reich"));
        QCOMPARE(active()->windowTitle(), rtf.toUpper());
    }

    // The view modes and the zoom draw the pages as pages, at the chosen size.
    void viewModesAndZoom()
    {
        TEditForm *doc = active();
        type("Text");
        const int wide100 = scrollBar(doc, Qt::Horizontal)->maximum();
        docAction("Zoom200")->trigger();
        QCOMPARE(doc->TX->ZoomFactor(), 200);
        QVERIFY(scrollBar(doc, Qt::Horizontal)->maximum() > wide100);
        QVERIFY(scrollBar(doc, Qt::Vertical)->maximum() + doc->View->height()
                >= qRound(16837 * doc->View->logicalDpiY() / 1440.0 * 2));
        emit doc->View1->aboutToShow();
        QStringList checked;
        for (QAction *a : doc->Zoom)
            if (a->isChecked())
                checked << a->text();
        QCOMPARE(checked, QStringList{"200%"});
        docAction("Zoom30")->trigger();
        // A page layout: grey around the sheet, the sheet white.
        docAction("PageLayout1")->trigger();
        QCOMPARE(doc->TX->ViewMode(), 1);
        QImage shot = doc->View->grab().toImage();
        QCOMPARE(shot.pixelColor(3, 3), QColor(Qt::gray));
        const int pageW = qRound(11906 * doc->View->logicalDpiX() / 1440.0 * 0.3);
        QCOMPARE(shot.pixelColor(12 + pageW - 5, 12 + 5), QColor(Qt::white));
        QVERIFY(doc->PageLayout1->isChecked() && !doc->NormalLayout1->isChecked());
        docAction("NormalLayout1")->trigger();
        QCOMPARE(doc->View->grab().toImage().pixelColor(3, 3), QColor(Qt::white));
        QVERIFY(doc->NormalLayout1->isChecked() && !doc->CenteredPageLayout1->isChecked());
        doc->TX->SetZoomFactor(80);   // no item of its own
        emit doc->View1->aboutToShow();
        for (QAction *a : doc->Zoom)
            QVERIFY(!a->isChecked());
        docAction("ControlCharacters1")->trigger();
        emit doc->View1->aboutToShow();
        QVERIFY(doc->TX->ControlChars() && doc->ControlCharacters1->isChecked());
        docAction("StatusBar1")->trigger();   // checked on opening: hides the bar
        QVERIFY(!FrameForm->TXStatusBar1->isVisible());
        docAction("Ruler1")->trigger();
        QVERIFY(!doc->TXRuler1->isVisible());
    }

    // Save As and open in each format of the extension table; the caption is the
    // file in capitals, the document is clean.
    void saveAndOpenFormats_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("own") << "brief.txm" << QByteArray("\x17\0\0\0", 4);
        QTest::newRow("other extension") << "brief.abc" << QByteArray("\x17\0\0\0", 4);
        QTest::newRow("rtf") << "brief.rtf" << QByteArray("{\\rtf");
        QTest::newRow("text") << "brief.txt" << QByteArray("Zeile eins");
        QTest::newRow("htm") << "brief.htm" << QByteArray("<!DOCTYPE HTML");
        QTest::newRow("html") << "brief.html" << QByteArray("<!DOCTYPE HTML");
        QTest::newRow("word") << "brief.doc" << QByteArray("{\\rtf");
    }
    void saveAndOpenFormats()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, start);
        const QString name = path(file);
        type("Zeile eins");
        QTest::keyClick(active()->View, Qt::Key_Return);
        type("Zeile zwei");
        answerFileDialogs({name});
        docAction("SaveAs1")->trigger();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QString("Save As"));
        QCOMPARE(asked[0].defaultExt, QString("txm"));
        QCOMPARE(asked[0].filter, QString("Text Control Demo (*.txm)|*.txm|Rich Text Format (*.rtf)|*.rtf|"
                                          "Plain Text (*.txt)|*.txt|Word Document (*.doc)|*.doc"));
        QVERIFY2(contents(name).startsWith(start), contents(name).left(40).constData());
        QCOMPARE(active()->windowTitle(), name.toUpper());
        QVERIFY(!active()->dirty);

        answerFileDialogs({name});
        frameAction("Open1")->trigger();
        QCOMPARE(asked[0].title, QString("Open file"));
        QCOMPARE(FrameForm->EditForms().size(), 2);
        QCOMPARE(active()->windowTitle(), name.toUpper());
        QCOMPARE(active()->TX->Text(), QString("Zeile eins\nZeile zwei"));
        QVERIFY(!active()->dirty);
    }

    // The own format: the mark, the page settings and the paper index byte for byte,
    // the document from byte 30; read back into the page. A file without the mark
    // is read whole, on A4 with 1440-twip margins.
    void ownFormatHeader()
    {
        TEditForm *doc = active();
        type("Kopf");
        doc->TX->SetPageMarginL(1000);
        doc->TX->SetPageMarginT(1100);
        doc->TX->SetPageMarginR(1200);
        doc->TX->SetPageMarginB(1300);
        doc->TX->SetPageWidth(12240);
        doc->TX->SetPageHeight(15840);
        doc->Doc.nPaperSize = 3;
        const QString name = path("kopf.txm");
        answerFileDialogs({name});
        FrameForm->btnSave->click();   // untitled: asks for the name
        QByteArray expected;
        for (qint32 v : {23, 1000, 1100, 1200, 1300, 15840, 12240}) {
            const qint32 le = qToLittleEndian(v);
            expected.append(reinterpret_cast<const char *>(&le), 4);
        }
        expected.append("\x03\x00", 2);
        const QByteArray bytes = contents(name);
        QCOMPARE(bytes.left(30).toHex(' '), expected.toHex(' '));
        QVERIFY(bytes.size() > 30);

        answerFileDialogs({name});
        FrameForm->btnOpen->click();
        TEditForm *read = active();
        QVERIFY(read != doc);
        QCOMPARE(read->TX->Text(), QString("Kopf"));
        QCOMPARE(read->TX->PageMarginL(), 1000);
        QCOMPARE(read->TX->PageMarginB(), 1300);
        QCOMPARE(read->TX->PageWidth(), 12240);
        QCOMPARE(read->TX->PageHeight(), 15840);
        QCOMPARE(read->Doc.nPaperSize, quint16(3));

        const QString bare = path("ohne.txm");
        TextControl plain;
        plain.SetPageMarginL(500);
        plain.SetSelText("Ohne Kopf");
        QVERIFY(plain.Save(bare, 0, TextControl::OwnFormat, false));
        answerFileDialogs({bare});
        FrameForm->btnOpen->click();
        QCOMPARE(active()->TX->Text(), QString("Ohne Kopf"));
        for (int margin : {active()->TX->PageMarginL(), active()->TX->PageMarginT(), active()->TX->PageMarginR(),
                           active()->TX->PageMarginB()})
            QCOMPARE(margin, 1440);
        QCOMPARE(active()->TX->PageWidth(), 11906);
        QCOMPARE(active()->TX->PageHeight(), 16837);
    }

    // Insert by extension at the caret; the document keeps its name and file.
    void insertByExtension()
    {
        TEditForm *doc = active();
        type("Anfang ");
        const QString mine = path("mein.txm");
        answerFileDialogs({mine});
        docAction("Save1")->trigger();
        QFile txt(path("teil.txt"));
        QVERIFY(txt.open(QIODevice::WriteOnly));
        txt.write("Teil");
        txt.close();
        // A ".doc" file is inserted as plain text: its RTF shows as text.
        TextControl rtf;
        rtf.SetSelText("Wort");
        QVERIFY(rtf.Save(path("teil.doc"), 0, TextControl::Word, false));

        answerFileDialogs({path("teil.txt")});
        InsertDoc();
        QCOMPARE(asked[0].title, QString("Insert Text"));
        QCOMPARE(doc->TX->Text(), QString("Anfang Teil"));
        answerFileDialogs({path("teil.doc")});
        InsertDoc();
        QVERIFY(doc->TX->Text().contains("{\\rtf"));
        QCOMPARE(doc->windowTitle(), mine.toUpper());
        QCOMPARE(doc->FileName, mine);
        QVERIFY(doc->dirty);
        docAction("Save1")->trigger();
        QCOMPARE(contents(path("teil.txt")), QByteArray("Teil"));
        QVERIFY(contents(mine).startsWith(QByteArray("\x17\0\0\0", 4)));
    }

    // The three errors: a failed open closes its new window, a failed insert and a
    // failed save leave the document as it was.
    void fileErrors()
    {
        TEditForm *doc = active();
        type("Bleibt");
        const QString missing = path("fehlt.txt");
        boxes->expect("Error opening " + missing);
        answerFileDialogs({missing});
        frameAction("Open1")->trigger();
        QCOMPARE(boxes->shown().value(0).caption, QString("Fehler"));
        QCOMPARE(FrameForm->EditForms().size(), 1);

        boxes->expect("Can't import file: " + missing);
        answerFileDialogs({missing});
        InsertDoc();
        QCOMPARE(doc->TX->Text(), QString("Bleibt"));
        QCOMPARE(doc->windowTitle(), QString("Untitled"));

        const QString bad = "/nonexistent/ordner/x.txm";
        boxes->expect("Error saving file " + bad);
        answerFileDialogs({bad});
        docAction("Save1")->trigger();
        QCOMPARE(doc->windowTitle(), QString("Untitled"));
        QVERIFY(doc->dirty);
        QVERIFY(boxes->allAnswered());
    }

    // A damaged file: an RTF cut short is refused with the open error; an own file
    // whose header has a page of a twip and margins beyond it opens on a page
    // within bounds, with a page or two.
    void damagedFiles()
    {
        type("Ganz");
        const QString whole = path("ganz.rtf"), cut = path("halb.rtf");
        answerFileDialogs({whole});
        docAction("SaveAs1")->trigger();
        QFile half(cut);
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write(contents(whole).left(contents(whole).size() / 2));
        half.close();
        boxes->expect("Error opening " + cut);
        answerFileDialogs({cut});
        frameAction("Open1")->trigger();
        QCOMPARE(FrameForm->EditForms().size(), 1);

        QByteArray header;
        for (qint32 v : {23, 5000, 5000, 5000, 5000, 1, 1}) {
            const qint32 le = qToLittleEndian(v);
            header.append(reinterpret_cast<const char *>(&le), 4);
        }
        header.append("\0\0", 2);
        const QString tiny = path("winzig.txm");
        TextControl content;
        content.SetSelText("Seite");
        QVERIFY(content.Save(tiny, 0, TextControl::OwnFormat, false));
        QFile file(tiny);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray body = file.readAll();
        file.seek(0);
        file.write(header + body);
        file.close();
        answerFileDialogs({tiny});
        frameAction("Open1")->trigger();
        TextControl *read = active()->TX;
        QCOMPARE(read->Text(), QString("Seite"));
        QVERIFY(read->PageWidth() >= 1440 && read->PageHeight() >= 1440);
        QVERIFY(read->PageMarginL() + read->PageMarginR() <= read->PageWidth() - 720);
        QVERIFY(read->CurrentPages() <= 2);
    }

    // Export writes the PDF and leaves the document's own file, caption and state.
    void exportPdf()
    {
        TEditForm *doc = active();
        type("Ausfuhr");
        const QString mine = path("ausfuhr.txm");
        answerFileDialogs({mine});
        docAction("Save1")->trigger();
        type(" mehr");
        const QString pdf = path("ausfuhr.pdf");
        answerFileDialogs({pdf});
        docAction("Export1")->trigger();
        QCOMPARE(asked[0].title, QString("Export File"));
        QCOMPARE(asked[0].defaultExt, QString("pdf"));
        QCOMPARE(asked[0].fileName, path("ausfuhr.pdf"));   // the real name, the export's extension
        QCOMPARE(asked[0].filter, QString("Portable Document Format (*.pdf)|*.pdf|Cascading Style Sheet (*.css)|*.css"));
        QVERIFY2(pdfText(pdf).contains("Ausfuhr mehr"), qPrintable(pdfText(pdf)));
        QCOMPARE(doc->windowTitle(), mine.toUpper());
        QVERIFY(doc->dirty);
        FrameForm->btnSave->click();
        QVERIFY(asked.size() == 1);   // no further dialog: the document's own file
        QVERIFY(contents(mine).startsWith(QByteArray("\x17\0\0\0", 4)));
        QVERIFY(!doc->dirty);
        FrameForm->btnNew->click();
        answerFileDialogs({});
        docAction("Export1")->trigger();
        QCOMPARE(asked[0].fileName, QString("Untitled 2.pdf"));
    }

    // The caption shows the file in capitals; saving writes the file itself.
    void saveWritesTheRealPath()
    {
        const QString name = path("klein.txt");
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alt");
        f.close();
        answerFileDialogs({name});
        frameAction("Open1")->trigger();
        QCOMPARE(active()->windowTitle(), name.toUpper());
        QTest::keyClick(active()->View, Qt::Key_Delete);
        type("neu ");
        docAction("Save1")->trigger();
        QCOMPARE(contents(name), QByteArray("neu lt"));
        QVERIFY(!QFile::exists(name.toUpper()));
    }

    // Two copies of pages 1 to 2 print four pages in order; a printer error names the document.
    void printing()
    {
        TEditForm *doc = active();
        type("Seite A");
        doc->TX->SetSelText("\f");
        type("Seite B");
        QCOMPARE(doc->TX->CurrentPages(), 2);
        const QString pdf = path("druck.pdf");
        int offeredMax = 0;
        TEditForm::setPrintDialog([&](QPrinter &printer, int, int maxPage) {
            offeredMax = maxPage;
            printer.setOutputFileName(pdf);
            printer.setCopyCount(2);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(1, 2);
            return true;
        });
        FrameForm->btnPrint->click();
        QCOMPARE(offeredMax, 2);
        const QStringList pages = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
        QStringList printed;
        for (const QString &page : pages)
            if (!page.trimmed().isEmpty())
                printed << page.simplified();
        QCOMPARE(printed, QStringList({"Seite A", "Seite B", "Seite A", "Seite B"}));

        TEditForm::setPrintDialog([](QPrinter &printer, int, int) {
            printer.setOutputFileName("/nonexistent/ordner/druck.pdf");
            return true;
        });
        boxes->expect("ERROR printing Untitled");
        docAction("Print1")->trigger();
        QCOMPARE(boxes->shown().value(0).caption, QString("Fehler"));
        QCOMPARE(boxes->shown().value(0).text, QString("ERROR printing Untitled"));
    }

    // A document past the layout's range: the status line, printing and the PDF export
    // say why in one sentence, the text stays whole, and no file is written.
    void pastTheRangeSaysWhy()
    {
        const QString txt = path("riesig.txt"), pdf = path("riesig.pdf"), printed = path("riesig-druck.pdf");
        QFile file(txt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Zeile\n").repeated(700000));
        file.close();
        answerFileDialogs({txt});
        frameAction("Open1")->trigger();
        TEditForm *doc = active();
        QCOMPARE(doc->TX->CurrentPages(), 0);
        const QString why = doc->TX->PastTheRangeText();
        QVERIFY2(why.contains("etwa 9.600 Seiten") && why.contains("Text ist vollständig erhalten"), qPrintable(why));
        QCOMPARE(FrameForm->TXStatusBar1->currentMessage(), why);

        bool asked = false;
        TEditForm::setPrintDialog([&](QPrinter &printer, int, int) {
            printer.setOutputFileName(printed);
            return asked = true;
        });
        boxes->expect("ERROR printing " + txt);
        docAction("Print1")->trigger();
        boxes->expect("Error saving file " + pdf);
        answerFileDialogs({pdf});
        docAction("Export1")->trigger();
        QVERIFY(boxes->allAnswered());
        QCOMPARE(boxes->shown().value(0).text, "ERROR printing " + txt + "\n" + why);
        QCOMPARE(boxes->shown().value(1).text, "Error saving file " + pdf + "\n" + why);
        QVERIFY(!asked);
        QVERIFY(!QFile::exists(printed) && !QFile::exists(pdf));
        QCOMPARE(doc->TX->Text().size(), 700000 * 6);
    }

    // Page set-up and preview work on the editor's document, not the form engine's.
    void pageSetupAndPreview()
    {
        TEditForm *doc = active();
        type("Rand");
        const int engineMargin = PrintForm->tx->PageMarginL();
        onModal(frmPageDlg, [] {
            frmPageDlg->txtLeftMargin->setText("3,00");
            frmPageDlg->cmdOK->click();
        });
        docAction("PageSetup1")->trigger();
        QCOMPARE(doc->TX->PageMarginL(), 3 * 567);
        QCOMPARE(PrintForm->tx->PageMarginL(), engineMargin);
        QCOMPARE(frmPageDlg->tx, PrintForm->tx);

        QString previewed;
        onModal(frmPrintPreview, [&] { previewed = frmPrintPreview->findChild<QWidget *>("picPage1") ? "ja" : ""; });
        FrameForm->btnPreview->click();
        QCOMPARE(previewed, QString("ja"));
        clearModalScripts();
    }

    // The close question: Cancel keeps, No discards, Yes closes once the text is saved.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs");   // the save dialog's answer
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << int(ui::mrCancel) << QString() << false;
        QTest::newRow("no") << int(ui::mrNo) << QString() << true;
        QTest::newRow("yes, saved") << int(ui::mrYes) << QString("zu.txm") << true;
        QTest::newRow("yes, save as cancelled") << int(ui::mrYes) << QString() << false;
        QTest::newRow("yes, save failed") << int(ui::mrYes) << QString("/nonexistent/zu.txm") << false;
    }
    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        type("Wichtig");
        const QString file = saveAs.startsWith('/') ? saveAs : saveAs.isEmpty() ? QString() : path(saveAs);
        boxes->expect("Save changes to Untitled?", answer);
        if (file.startsWith("/nonexistent"))
            boxes->expect("Error saving file " + file);
        answerFileDialogs({file});
        QPointer<TEditForm> doc = active();
        closeActive();
        const ui::MessageRecord question = boxes->shown().value(0);
        QCOMPARE(question.caption, QString("Bestätigen"));
        QCOMPARE(question.buttons, QStringList({"&Ja", "&Nein", "Abbrechen"}));
        QCOMPARE(doc.isNull(), closes);
        if (!closes) {
            QCOMPARE(doc->TX->Text(), QString("Wichtig"));
            QVERIFY(doc->dirty);
        }
        if (answer == ui::mrYes && closes)
            QVERIFY(contents(file).startsWith(QByteArray("\x17\0\0\0", 4)));
    }
};

QZMOX_TEST_MAIN(TestEditor)
#include "tst_editor.moc"
