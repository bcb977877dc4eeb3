// The print preview: navigation and caption, the fit and two-page layouts, the mouse
// zoom, the window geometry, printing to a PDF file and saving as a Word document.
#include "TestSupport.h"

#include "Folders.h"
#include "PageDlg.h"
#include "Registry.h"
#include "TextControl.h"
#include "preview.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace testing;
using text::TextControl;
using ui::Form;

namespace {

// A document of `pages` pages, "Seite n" on each, and a table on the first.
std::unique_ptr<TextControl> document(int pages)
{
    // The same margins as the page dialog's baseline, so the saved geometry can be checked against
    // 1134 and 396.
    auto tx = std::make_unique<TextControl>();
    tx->SetPageMarginL(1134);
    tx->SetPageMarginT(396);
    tx->SetPageMarginR(396);
    tx->SetPageMarginB(396);
    // A cursor at the start of the empty document: "Tabelle", then a 2 by 2 table with text in two
    // opposite cells, which the printing and saving tests look for.
    QTextCursor c(tx->document());
    c.insertText("Tabelle");
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("Zwinger");
    table->cellAt(1, 1).firstCursorPosition().insertText("Welpe");
    // Moves the selection past all the text, table included, so the page texts are appended after
    // it.
    tx->SetSelStart(tx->Text().size());
    for (int page = 1; page <= pages; ++page)
        tx->SetSelText((page > 1 ? "\f" : "\n") + QString("Seite %1").arg(page));
    return tx;
}

QString pdfText(const QString &file, int page)
{
    QProcess p;
    // pdftotext writes the text of that single page to standard output ("-"); simplified() joins
    // lines and spaces so that endsWith can compare the last words.
    p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), file, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

int pdfPages(const QString &file)
{
    QProcess p;
    // pdfinfo gives the page count on a "Pages:" line; -1 means there was no such line, for
    // example when the tool is missing or the file was not written.
    p.start("pdfinfo", {file});
    p.waitForFinished();
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QColor centre(QWidget *w)
{
    // grab() renders the widget there and then, so this both paints it and reads the middle pixel.
    return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2);
}

int pixels(int twips, QWidget *w)
{
    // At 1440 twips per inch and 96 dpi, an 11906-twip width gives 793.7, rounded to 794 pixels.
    return qRound(twips * w->logicalDpiX() / 1440.0);
}

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Adds 1 for each paint event; returning false still lets the widget paint.
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// init() builds a new preview window and page dialog for each test; cleanup() clears the hooks and
// the global pointer before destroying them.
class TestPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<Environment> env;
    std::unique_ptr<TfrmPrintPreview> p;
    // The program reaches the page dialog through the global frmPageDlg, which init() points at
    // this one.
    std::unique_ptr<TfrmPageDlg> pageDlg;
    // Holds the output files of the tests; savingCancelled compares its file list before and
    // after.
    QTemporaryDir dir;

    // Previews tx; body runs inside the modal window, which is closed afterwards.
    // Previews tx; body runs inside the modal window, which is closed afterwards;
    // other modal windows shown meanwhile go to `other`.
    void preview(TextControl &tx, const std::function<void()> &body,
                 const std::function<void(Form *)> &other = {})
    {
        // Forms other than the preview, such as the page dialog opened from it, are passed to
        // other when it is given and are not touched otherwise.
        Form::setModalHook([&](Form *f) {
            if (f != p.get()) {
                if (other)
                    other(f);
                return;
            }
            // Runs while ShowPreview waits; the close click afterwards ends the modal loop so that
            // ShowPreview returns.
            body();
            p->btnClose->click();
        });
        p->ShowPreview(&tx);
        // Cleared so a later modal form does not reach a hook that captured this call's locals.
        Form::setModalHook({});
    }

    void click(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        // Coordinates are in the page widget's own pixels.
        QTest::mouseClick(p->picPage1, button, {}, QPoint(x, y));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    void init()
    {
        // A new environment with an empty data folder for each test.
        env = std::make_unique<Environment>(Environment::Data::EmptyDataFolder);
        p = std::make_unique<TfrmPrintPreview>();
        pageDlg = std::make_unique<TfrmPageDlg>();
        frmPageDlg = pageDlg.get();
    }
    void cleanup()
    {
        // Hooks and dialog replacements go first, since they capture objects of the test that
        // ends.
        Form::setModalHook({});
        TfrmPrintPreview::setPrintDialog({});
        TfrmPrintPreview::setSaveDialog({});
        p.reset();
        // Nulled before the dialog is destroyed, so the global never points at a freed dialog.
        frmPageDlg = nullptr;
        pageDlg.reset();
        env.reset();
    }

    void onePageDocument()
    {
        auto tx = document(1);
        preview(*tx, [&] {
            QCOMPARE(p->windowTitle(), QString("Druckvorschau - Seite 1 von 1"));
            QVERIFY(!p->btnPages->isEnabled());
            QVERIFY(!p->btnNext->isEnabled());
            QVERIFY(!p->btnPrevious->isEnabled());
            // In fit mode a single page needs no horizontal bar.
            QVERIFY(!p->scrollH->isVisible());
            QCOMPARE(p->btnPrint->toolTip(), QString("Drucken"));
            QCOMPARE(p->SaveBtn->toolTip(), QString("Dokument speichern"));
        });
    }

    // The preview has no cancel button: Esc leaves it open, only "&OK" closes it.
    void escapeKeepsThePreviewOpen()
    {
        auto tx = document(1);
        bool open = false;
        preview(*tx, [&] {
            // Sent to the focus widget when there is one, where a real key press would go.
            QTest::keyClick(p->focusWidget() ? p->focusWidget() : p.get(), Qt::Key_Escape);
            open = p->isVisible();
        });
        // Still open after Esc; the check below shows that btnClose then closed it.
        QVERIFY(open);
        QVERIFY(!p->isVisible());
    }

    void navigation()
    {
        auto tx = document(4);
        QCOMPARE(tx->CurrentPages(), 4);
        QStringList captions;
        preview(*tx, [&] {
            QVERIFY(p->btnNext->isEnabled());
            QVERIFY(p->btnPages->isEnabled());
            // Three steps from page 1 reach page 4, where Next is disabled.
            for (int i = 0; i < 3; ++i) {
                p->btnNext->click();
                captions << p->windowTitle();
            }
            QVERIFY(!p->btnNext->isEnabled());
            QVERIFY(p->btnPrevious->isEnabled());
            // Back twice, from page 4 to page 2.
            p->btnPrevious->click();
            p->btnPrevious->click();
            captions << p->windowTitle();
            // Two pages side by side: the left page may go up to the last but one.
            p->btnPages->click();
            QCOMPARE(p->btnPages->text(), QString("&Eine Seite"));
            QVERIFY(p->btnNext->isEnabled());
            p->btnNext->click();
            QVERIFY(!p->btnNext->isEnabled());
            captions << p->windowTitle();
            // Back to one page on page 3 of 4, so Next is enabled again.
            p->btnPages->click();
            QCOMPARE(p->btnPages->text(), QString("&Zwei Seiten"));
            QVERIFY(p->btnNext->isEnabled());
        });
        QCOMPARE(captions, QStringList({"Druckvorschau - Seite 2 von 4", "Druckvorschau - Seite 3 von 4",
                                        "Druckvorschau - Seite 4 von 4", "Druckvorschau - Seite 2 von 4",
                                        "Druckvorschau - Seite 3 von 4"}));
    }

    // The first showing takes the window from the settings; what they do not hold
    // comes from the window that fits the page (below).
    void geometryFromSettings_data()
    {
        // The same order as the names below; an empty entry is not written to the settings.
        QTest::addColumn<QStringList>("stored");   // height, width, top, left
        QTest::newRow("settings") << QStringList{"600", "700", "30", "40"};
        QTest::newRow("some") << QStringList{"550", "", "", "70"};
    }
    void geometryFromSettings()
    {
        QFETCH(QStringList, stored);
        sys::Registry reg;
        QVERIFY(reg.OpenKey("\\SOFTWARE\\QZMOX", true));
        const QStringList names{"FormHeight", "FormWidth", "FormTop", "FormLeft"};
        for (int i = 0; i < 4; ++i)
            if (!stored[i].isEmpty())
                reg.WriteString(names[i], stored[i]);
        auto tx = document(1);
        QRect shown;
        preview(*tx, [&] { shown = p->frameGeometry(); });
        // Read in the order of the settings: height, width, top, left.
        const int values[4] = {shown.height(), shown.width(), shown.top(), shown.left()};
        for (int i = 0; i < 4; ++i)
            if (!stored[i].isEmpty())
                QCOMPARE(values[i], stored[i].toInt());
        // With no stored width, the window fits the portrait page and stays under 700 pixels wide.
        QVERIFY(!stored[1].isEmpty() || shown.width() < 700);   // a portrait page's window is narrow
    }

    // Without settings the window shows the page whole within the screen, at its real
    // size where there is room, else as large as the screen allows: a landscape page
    // in a wide window, a portrait page in a tall one.
    void firstShowingFitsThePage_data()
    {
        QTest::addColumn<int>("width");   // twips
        QTest::addColumn<int>("height");
        QTest::newRow("portrait") << 11906 << 16837;
        QTest::newRow("landscape") << 16837 << 11906;
        QTest::newRow("small") << 5669 << 4252;
    }
    void firstShowingFitsThePage()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        auto tx = document(1);
        tx->SetPageWidth(width);
        tx->SetPageHeight(height);
        preview(*tx, [&] {
            // availableGeometry leaves out task bars, so the window must fit in the part of the
            // screen that is free.
            const QRect free = p->screen()->availableGeometry();
            const QRect window = p->frameGeometry();
            QVERIFY(free.contains(window));
            const QSize page = p->picPage1->size();
            const QSize real(pixels(width, p.get()), pixels(height, p.get()));
            // Real size, within a pixel of rounding.
            const bool realSize = qAbs(page.width() - real.width()) <= 1;
            // Else the page fills the screen's width or height, less the tool bar and the margins.
            const bool screenFull = page.width() >= free.width() - 60 || page.height() >= free.height() - 90;
            // A page shown smaller than real size must be limited by the screen on one side.
            QVERIFY2(realSize || (page.width() < real.width() && screenFull),
                     qPrintable(QString("page %1x%2 in window %3x%4").arg(page.width()).arg(page.height())
                                    .arg(window.width()).arg(window.height())));
            // Centred across the free area, within a pixel.
            QVERIFY(qAbs(window.center().x() - free.center().x()) <= 1);
            // The close button lies to the right of the save button.
            QVERIFY(p->btnClose->geometry().left() > p->SaveBtn->geometry().right());
        });
    }

    void geometryThatIsNoNumber()
    {
        sys::Registry reg;
        QVERIFY(reg.OpenKey("\\SOFTWARE\\QZMOX", true));
        // A text where the width needs a number.
        reg.WriteString("FormWidth", "breit");
        Boxes boxes;
        // Boxes expects one message box with this text; allAnswered confirms that it came up.
        boxes.expect("'breit' ist kein gültiger Integerwert");
        auto tx = document(1);
        preview(*tx, [] {});
        QVERIFY(boxes.allAnswered());
    }

    // Fitted: the whole page in the area, its proportions kept, centred across.
    void fitOnePage()
    {
        auto tx = document(2);
        preview(*tx, [&] {
            const QRect page = p->picPage1->geometry();
            const QRect area = p->picMain->rect();
            // At least 7 pixels of the area stay free on each side of the page.
            QVERIFY(area.adjusted(7, 7, -7, -7).contains(page));
            // The height keeps the 16837 / 11906 proportion within 2 pixels: a width of 400 allows
            // a height from 564 to 567.
            QVERIFY(qAbs(page.width() * 16837.0 / 11906 - page.height()) < 2);
            // Either side limits: that side has 8 pixels each way, the other is centred.
            const int gapX = area.width() - page.right() - 1, gapY = area.height() - page.bottom() - 1;
            // When the width is the limit it is exactly the area less 18: 8 pixels on the left,
            // and the space above equals the space below.
            if (page.width() == area.width() - 18)
                QVERIFY(page.left() == 8 && qAbs(page.top() - gapY) <= 1);
            else
                QVERIFY(page.top() == 8 && page.height() == area.height() - 18 && qAbs(page.left() - gapX) <= 1);
            // In one-page mode the second page widget lies outside the area.
            QVERIFY(!p->picPage2->geometry().intersects(area));
            // The page is drawn on white at the zoom that fits it.
            QCOMPARE(centre(p->picPage1), QColor(Qt::white));
            // The fitted zoom in percent: a page 397 pixels wide against a real 794 gives 50.
            const int zoom = qRound(page.width() * 100.0 / pixels(11906, p.get()));
            QVERIFY(qAbs(tx->PrintZoom() - zoom) <= 1);
        });
    }

    void fitTwoPages()
    {
        auto tx = document(3);
        preview(*tx, [&] {
            // Two pages, starting from page 1 of 3.
            p->btnPages->click();
            const QRect left = p->picPage1->geometry(), right = p->picPage2->geometry();
            const QRect area = p->picMain->rect();
            QVERIFY(p->picPage2->isVisible());
            QCOMPARE(left.size(), right.size());
            QCOMPARE(left.top(), right.top());
            // At least 8 pixels between the two pages.
            QVERIFY(left.right() + 8 <= right.left());
            QVERIFY(area.contains(left) && area.contains(right));
            QVERIFY(qAbs(left.width() * 16837.0 / 11906 - left.height()) < 2);
            // A wider window: the height limits and the pages are spread evenly.
            p->resize(1400, p->height());
            const QRect l2 = p->picPage1->geometry(), r2 = p->picPage2->geometry();
            // The pages take the area's height less 24 pixels.
            QCOMPARE(l2.height(), p->picMain->height() - 24);
            // The gaps on the left, in the middle and on the right are equal within a pixel.
            QVERIFY(qAbs(l2.left() - (r2.left() - l2.right() - 1)) <= 1);
            QVERIFY(qAbs(l2.left() - (p->picMain->width() - r2.right() - 1)) <= 1);
        });
    }

    // The first click after showing is ignored; then clicks switch fit and full size.
    void mouseZoom()
    {
        auto tx = document(2);
        preview(*tx, [&] {
            const QSize fitted = p->picPage1->size();
            // Near the bottom right corner; as the first click since showing, it changes nothing.
            click(fitted.width() - 2, fitted.height() - 2);
            QCOMPARE(p->picPage1->size(), fitted);
            QVERIFY(!p->scrollV->isVisible());

            // The middle button does not zoom.
            click(5, 5, Qt::MiddleButton);
            QCOMPARE(p->picPage1->size(), fitted);

            // The same left click now shows the page at real size.
            click(fitted.width() - 2, fitted.height() - 2);
            QCOMPARE(p->picPage1->size(), QSize(pixels(11906, p.get()), pixels(16837, p.get())));
            QVERIFY(p->scrollV->isVisible() && p->scrollH->isVisible());
            // The bars have the style's thickness, and the page area leaves room for them.
            const int extent = p->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            QCOMPARE(p->scrollV->width(), extent);
            QCOMPARE(p->scrollH->height(), extent);
            // The area is the window width less 10 pixels and the vertical bar.
            QCOMPARE(p->picMain->width(), p->width() - 10 - extent);
            // Two-page mode cannot be chosen while zoomed.
            QVERIFY(!p->btnPages->isEnabled());
            QVERIFY(p->scrollV->maximum() > 0);
            // The clicked spot (bottom right) comes into view.
            QVERIFY(p->scrollV->value() >= p->scrollV->maximum() * 9 / 10);
            // The page sits 8 pixels below the top of the area, moved up by the scroll value.
            QCOMPARE(p->picPage1->y(), 8 - p->scrollV->value());
            // The zoom of 100 is set only when the page is painted, which centre() forces.
            centre(p->picPage1);   // painting sets the zoom of the surface
            QCOMPARE(tx->PrintZoom(), 100);

            // Any left click while zoomed goes back to fit.
            click(5, 5);
            QCOMPARE(p->picPage1->size(), fitted);
            QVERIFY(!p->scrollV->isVisible());
            QVERIFY(p->btnPages->isEnabled());
        });
    }

    void noMouseZoomWithTwoPages()
    {
        auto tx = document(2);
        preview(*tx, [&] {
            p->btnPages->click();
            const QSize fitted = p->picPage1->size();
            // Two clicks: the first is the ignored one, and the second would zoom in one-page
            // mode.
            click(5, 5);
            click(5, 5);
            QCOMPARE(p->picPage1->size(), fitted);
            QVERIFY(!p->scrollV->isVisible());
        });
    }

    // Below 10 % across, the surface shows itself, not the page, and the zoom stays.
    void narrowSurfaceIsNotPaintedWithThePage()
    {
        auto tx = document(1);
        preview(*tx, [&] {
            // At 60 pixels across, the page widget is under a tenth of the real page width.
            p->resize(60, 400);
            QVERIFY(p->picPage1->width() < pixels(11906, p.get()) / 10);
            // A value that painting the page would overwrite, as mouseZoom shows that painting
            // sets the zoom.
            tx->SetPrintZoom(77);
            // The middle is not white, so the page was not drawn.
            QVERIFY(centre(p->picPage1) != QColor(Qt::white));
            QCOMPARE(tx->PrintZoom(), 77);
        });
    }

    // The page mode and its window geometry carry over to the next preview.
    void twoPageModeCarriesOver()
    {
        auto first = document(3);
        QSize onePageSize;
        preview(*first, [&] {
            // The window size of the first showing, in one-page mode.
            onePageSize = p->frameGeometry().size();
            p->btnPages->click();
            p->resize(900, 500);
        });
        // The size the window keeps after closing in two-page mode.
        const QSize twoPageSize = p->frameGeometry().size();
        auto second = document(2);
        preview(*second, [&] {
            // The second preview opens in two-page mode, with the second page inside the area.
            QVERIFY(p->picPage2->isVisible());
            QVERIFY(p->picPage2->geometry().intersects(p->picMain->rect()));
            QCOMPARE(p->frameGeometry().size(), twoPageSize);
            QCOMPARE(p->windowTitle(), QString("Druckvorschau - Seite 1 von 2"));
            p->btnPages->click();   // back to one page: the first showing's geometry
            QCOMPARE(p->frameGeometry().size(), onePageSize);
        });
    }

    void pageSetupFromThePreview()
    {
        auto tx = document(1);
        DOC_DATA doc;
        // The page dialog edits the page and paper size of this document.
        frmPageDlg->tx = tx.get();
        frmPageDlg->Doc = &doc;
        bool shown = false;
        // The body opens the page set-up; the dialog reaches the second function as a form other
        // than the preview.
        preview(*tx, [&] { p->PrSetupBtn->click(); }, [&](Form *f) {
            // True only if the form shown is the page dialog.
            shown = f == frmPageDlg;
            frmPageDlg->txtLeftMargin->setText("3,0");
            frmPageDlg->cmdOK->click();
        });
        QVERIFY(shown);
        // "3,0" at 567 twips a unit is 1701.
        QCOMPARE(tx->PageMarginL(), 1701);
    }

    // New margins and a new paper size show at once: the page is laid out and drawn again.
    void pageSetupRedrawsThePage()
    {
        auto tx = document(1);
        DOC_DATA doc;
        frmPageDlg->tx = tx.get();
        frmPageDlg->Doc = &doc;
        PaintCounter paints;
        QSize page;
        preview(*tx, [&] {
            // grab() paints the page once and processEvents handles what is queued, so the paints
            // of the first showing are not counted.
            p->picPage1->grab();   // the first showing is drawn
            QCoreApplication::processEvents();
            // Counting starts here, for paints caused by the page set-up.
            p->picPage1->installEventFilter(&paints);
            paints.count = 0;
            p->PrSetupBtn->click();
            QCoreApplication::processEvents();
            page = p->picPage1->size();
        }, [&](Form *) {
            frmPageDlg->txtLeftMargin->setText("3,0");
            // Index 1 is A5; activated is emitted as a user's choice would emit it, since
            // setCurrentIndex does not send it.
            frmPageDlg->cboPaperSize->setCurrentIndex(1);
            emit frmPageDlg->cboPaperSize->activated(1);
            frmPageDlg->cmdOK->click();
        });
        // At least one repaint followed OK.
        QVERIFY(paints.count > 0);
        QCOMPARE(tx->PageWidth(), 8418);
        // The widget now has A5's proportions, 8418 by 11906 twips.
        QVERIFY(qAbs(page.width() * 11906.0 / 8418 - page.height()) < 2);   // A5 proportions
    }

    void printing_data()
    {
        QTest::addColumn<bool>("portrait");
        // 0 leaves the printer's range as it is, so all pages print.
        QTest::addColumn<int>("from");   // 0: all pages
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("pages 2 to 3") << true << 2 << 3 << QStringList{"Seite 2", "Seite 3"};
        QTest::newRow("all") << true << 0 << 0 << QStringList{"Seite 1", "Seite 2", "Seite 3", "Seite 4"};
        QTest::newRow("landscape") << false << 4 << 4 << QStringList{"Seite 4"};
    }
    // Each chosen page once, in order, at full size; the preview's zoom comes back.
    void printing()
    {
        QFETCH(bool, portrait);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, printed);
        auto tx = document(4);
        const QString pdf = path("druck.pdf");
        int offeredMin = 0, offeredMax = 0, copies = 0;
        // Called in place of the print dialog: records the offered range and the copy count, sends
        // the output to a PDF file and accepts.
        TfrmPrintPreview::setPrintDialog([&](QPrinter &printer, int minPage, int maxPage) {
            offeredMin = minPage;
            offeredMax = maxPage;
            copies = printer.copyCount();
            printer.setOutputFileName(pdf);
            if (from > 0) {
                // The from and to pages take effect only with PageRange set.
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return true;
        });
        int zoomAfter = 0;
        preview(*tx, [&] {
            const int zoom = tx->PrintZoom();
            // false prints across, which the page size check below confirms.
            p->bPortrait = portrait;
            p->btnPrint->click();
            zoomAfter = tx->PrintZoom();
            // The preview's fitted zoom, which is not 100, is back once printing ends.
            QCOMPARE(zoomAfter, zoom);
            QVERIFY(zoom != 100);
        });
        QCOMPARE(offeredMin, 1);
        QCOMPARE(offeredMax, 4);
        QCOMPARE(copies, 1);
        // After the preview the zoom factor is 100.
        QCOMPARE(tx->ZoomFactor(), 100);
        // One PDF page for each chosen page: no repeats and no blank sheets.
        QCOMPARE(pdfPages(pdf), int(printed.size()));
        for (int i = 0; i < printed.size(); ++i)
            QVERIFY2(pdfText(pdf, i + 1).endsWith(printed[i]), qPrintable(pdfText(pdf, i + 1)));
        // The table prints with page 1; for other ranges this checks the page's text again.
        QVERIFY(pdfText(pdf, 1).contains(printed[0] == "Seite 1" ? "Zwinger" : printed[0]));
        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished();
        // The text after "Page size:" up to the end of that line.
        const QString size = QString::fromUtf8(info.readAllStandardOutput()).section("Page size:", 1).section('\n', 0, 0);
        // pdfinfo reports A4 as 595 by 842 points upright and 842 by 595 across.
        QVERIFY2(size.contains(portrait ? "595 x 842 pts (A4)" : "842 x 595 pts (A4)"), qPrintable(size));
    }

    // The engine's print-at-once path: no window, the same printing.
    void printWithoutShowing()
    {
        auto tx = document(2);
        const QString pdf = path("sofort.pdf");
        TfrmPrintPreview::setPrintDialog([&](QPrinter &printer, int, int) {
            printer.setOutputFileName(pdf);
            return true;
        });
        // PreparePrint followed by btnPrintClick prints without the window ever being shown.
        p->PreparePrint(tx.get());
        p->btnPrintClick();
        QVERIFY(!p->isVisible());
        QCOMPARE(pdfPages(pdf), 2);
    }

    void printCancelled()
    {
        auto tx = document(2);
        tx->SetPrintZoom(42);
        // Returning false means the dialog was cancelled.
        TfrmPrintPreview::setPrintDialog([](QPrinter &, int, int) { return false; });
        p->PreparePrint(tx.get());
        p->btnPrintClick();
        // The zoom set before is kept.
        QCOMPARE(tx->PrintZoom(), 42);
    }

    // A printer error names the document.
    void printerError()
    {
        auto tx = document(1);
        tx->SetPrintZoom(42);
        TfrmPrintPreview::setPrintDialog([](QPrinter &printer, int, int) {
            // A folder that does not exist, so the output cannot be written.
            printer.setOutputFileName("/nonexistent/folder/druck.pdf");
            return true;
        });
        // The name shown in the error.
        p->sFilename = "Wurfmeldeschein_4711";
        Boxes boxes;
        boxes.expect("ERROR printing Wurfmeldeschein_4711");
        p->PreparePrint(tx.get());
        p->btnPrintClick();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().value(0).caption, QString("Fehler"));
        // The zoom comes back even after the error.
        QCOMPARE(tx->PrintZoom(), 42);
    }

    // A document past the layout's range has no page count: the caption and printing
    // say why in one sentence, and nothing is printed, not even a blank sheet.
    void documentWithoutPageCountIsNotPrinted()
    {
        TextControl tx;
        // 700000 lines are more than the layout can count, so CurrentPages reports 0.
        tx.SetSelText(QString("Zeile\n").repeated(700000));
        QCOMPARE(tx.CurrentPages(), 0);
        const QString why = QString::fromUtf8("Das Dokument ist länger als die etwa 9.600 Seiten dieser Größe, die sich "
                                              "anzeigen, drucken und als PDF exportieren lassen; sein Text ist "
                                              "vollständig erhalten.");
        const QString pdf = path("riesig.pdf");
        bool asked = false;
        TfrmPrintPreview::setPrintDialog([&](QPrinter &printer, int, int) {
            printer.setOutputFileName(pdf);
            // Assigns and returns true; asked stays false if the dialog is never called.
            return asked = true;
        });
        p->sFilename = "Riesig";
        Boxes boxes;
        boxes.expect("ERROR printing Riesig");
        preview(tx, [&] {
            QCOMPARE(p->windowTitle(), "Druckvorschau - " + why);
            QVERIFY(!p->btnNext->isEnabled() && !p->btnPages->isEnabled());
            p->btnPrint->click();
        });
        QVERIFY(boxes.allAnswered());
        // The error box repeats the caption's sentence on a second line.
        QCOMPARE(boxes.shown().last().text, "ERROR printing Riesig\n" + why);
        QVERIFY(!asked);
        // Not even an empty file is written.
        QVERIFY(!QFile::exists(pdf));
    }

    void saving_data()
    {
        QTest::addColumn<QString>("userPath");
        QTest::addColumn<QString>("sFilename");
        QTest::addColumn<QString>("offered");
        // A name with points in it still gets ".doc" added.
        QTest::newRow("documents folder") << "" << "Bestellung_vom_10.12.2026" << "Bestellung_vom_10.12.2026.doc";
        // A setting of spaces counts as no setting, like an empty one.
        QTest::newRow("blank setting") << "  " << "Wurf.doc" << "Wurf.doc";
        // A relative name becomes a folder inside the temporary directory.
        QTest::newRow("setting") << "ablage" << "Vereinbarung" << "Vereinbarung.doc";
    }
    // The file keeps the text, the table and the page geometry.
    void saving()
    {
        QFETCH(QString, userPath);
        QFETCH(QString, sFilename);
        QFETCH(QString, offered);
        // Only a non-blank setting becomes a real path; blanks stay as given, so the folder check
        // below expects the personal folder.
        if (!userPath.trimmed().isEmpty())
            userPath = path(userPath);
        sys::Registry reg;
        QVERIFY(reg.OpenKey("\\SOFTWARE\\QZMOX", true));
        reg.WriteString("UserPath", userPath);
        auto tx = document(2);
        tx->SetPageWidth(16837);
        tx->SetPageHeight(11906);
        QString folder, name;
        const QString file = path("gespeichert.doc");
        // Called in place of the save dialog with the start folder and the offered name; returns
        // the chosen file.
        TfrmPrintPreview::setSaveDialog([&](QWidget *, const QString &f, const QString &n) {
            folder = f;
            name = n;
            return file;
        });
        p->sFilename = sFilename;
        preview(*tx, [&] { p->SaveBtn->click(); });
        // The offered name gets ".doc" unless it already ends with it.
        QCOMPARE(name, offered);
        QCOMPARE(folder, userPath.trimmed().isEmpty() ? sys::personalFolder() : userPath);

        TextControl back;
        // Loads the file back as Word; Load is expected to return 1.
        QCOMPARE(back.Load(file, 0, TextControl::Word, false), 1);
        // Width, height, left, top, right, bottom: the page across and document()'s margins.
        const QList<int> geometry{16837, 11906, 1134, 396, 396, 396};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(back.LoadSaveAttribute(i), geometry[i]);
        QVERIFY(back.Text().contains("Zwinger"));
        QVERIFY(back.Text().contains("Seite 2"));
        // "Welpe" is found inside a table, so the table was kept.
        QVERIFY(back.document()->find("Welpe").currentTable());
    }

    void savingFails()
    {
        auto tx = document(1);
        TfrmPrintPreview::setSaveDialog([](QWidget *, const QString &, const QString &) {
            // A folder that does not exist.
            return QString("/nonexistent/folder/x.doc");
        });
        Boxes boxes;
        // The error box names the file.
        boxes.expect("/nonexistent/folder/x.doc");
        preview(*tx, [&] { p->SaveBtn->click(); });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().value(0).caption, QString("Fehler"));
    }

    // Whatever the user types gets ".doc" unless it ends with it: a date's point is no extension.
    void savedNameGetsDocExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("date with points") << "Bestellung_vom_10.12.2026" << "Bestellung_vom_10.12.2026.doc";
        QTest::newRow("no extension") << "Vereinbarung" << "Vereinbarung.doc";
        QTest::newRow("other extension") << "Wurf.rtf" << "Wurf.rtf.doc";
        // ".DOC" counts as the extension whatever its case.
        QTest::newRow("own extension") << "Wurf.DOC" << "Wurf.DOC";
    }
    void savedNameGetsDocExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // A folder of its own, so its file list holds only the saved file.
        QTemporaryDir folder;
        auto tx = document(1);
        TfrmPrintPreview::setSaveDialog([&](QWidget *, const QString &, const QString &) {
            return folder.filePath(typed);
        });
        preview(*tx, [&] { p->SaveBtn->click(); });
        // Exactly one file, under the extended name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{saved});
        TextControl back;
        QCOMPARE(back.Load(folder.filePath(saved), 0, TextControl::Word, false), 1);
    }

    // The dialog asked about the name typed; the extended name is asked about here.
    void extendedNameAsksBeforeOverwriting()
    {
        auto tx = document(1);
        const QString existing = path("Bestellung_vom_10.12.2026.doc");
        // First the answer No, then Yes; before each pass the file is written again with "alt".
        for (int answer : {int(ui::mrNo), int(ui::mrYes)}) {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("alt");
            f.close();
            TfrmPrintPreview::setSaveDialog([&](QWidget *, const QString &, const QString &) {
                // Returns the name without ".doc", so the dialog's own check could not have seen
                // the existing file.
                return path("Bestellung_vom_10.12.2026");
            });
            Boxes boxes;
            // The box names the extended file and is answered with this pass's answer.
            boxes.expect(existing + " ist bereits vorhanden.", answer);
            preview(*tx, [&] { p->SaveBtn->click(); });
            QVERIFY(boxes.allAnswered());
            QCOMPARE(boxes.shown().value(0).buttons, QStringList({"&Ja", "&Nein"}));
            // The old content stays only after No.
            QCOMPARE(fileBytes(existing) == "alt", answer == ui::mrNo);
        }
    }

    // A disk that takes no byte: reported as for a folder that cannot be written.
    void savingOntoAFullDisk()
    {
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full");
        const QString file = path("voll.doc");
        // A link to /dev/full, where opening works but every write fails.
        QVERIFY(QFile::link("/dev/full", file));
        auto tx = document(1);
        TfrmPrintPreview::setSaveDialog([&](QWidget *, const QString &, const QString &) { return file; });
        Boxes boxes;
        // The error names the file.
        boxes.expect(file);
        preview(*tx, [&] { p->SaveBtn->click(); });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().value(0).caption, QString("Fehler"));
    }

    void savingCancelled()
    {
        auto tx = document(1);
        bool asked = false;
        TfrmPrintPreview::setSaveDialog([&](QWidget *, const QString &, const QString &) {
            asked = true;
            // An empty name means the dialog was cancelled.
            return QString();
        });
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        preview(*tx, [&] { p->SaveBtn->click(); });
        QVERIFY(asked);
        // No file was added to the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
    }
};

QZMOX_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
