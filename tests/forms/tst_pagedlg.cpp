// The page set-up: its showing, validation, paper sizes, OK and Abbruch, and the
// margins every filled form takes from the main window.
#include "ProgramTest.h"

#include "Main.h"
#include "PageDlg.h"
#include "TextControl.h"
#include "preview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace testing;
using ui::Form;

// Each test drives the program's frmPageDlg and MainForm, which setUp creates once for the whole
// run, so anything a test changes on MainForm must be put back before it ends.
class TestPageDlg : public ProgramTest {
    Q_OBJECT

    std::unique_ptr<text::TextControl> tx;
    // Replaced in init() before each test and each data row; the dialog reads and writes the paper
    // size through a pointer to it.
    DOC_DATA doc;

    // Shows the dialog modally, runs body inside it, then presses button (when still open).
    int showDialog(const std::function<void()> &body, QPushButton *TfrmPageDlg::*button)
    {
        // The hook gets every form shown modally; only the page dialog is handled, and the body
        // runs while ShowModal is still waiting.
        Form::setModalHook([&](Form *f) {
            if (f != frmPageDlg)
                return;
            body();
            // The button is clicked only if the body left the dialog open, so a body that closes
            // the dialog itself ends the modal loop alone.
            if (frmPageDlg->isVisible())
                QTest::mouseClick(frmPageDlg->*button, Qt::LeftButton);
        });
        // The modal result, e.g. ui::mrOk after cmdOK, as okAppliesTheMarginsOnly checks.
        const int result = frmPageDlg->ShowModal();
        // Cleared so that later modal forms do not reach a hook whose captured body and button
        // belong to a finished call.
        Form::setModalHook({});
        return result;
    }

    // Sets the four margins of tx in twips, in the order left, top, right, bottom.
    void setMargins(int l, int t, int r, int b)
    {
        tx->SetPageMarginL(l);
        tx->SetPageMarginT(t);
        tx->SetPageMarginR(r);
        tx->SetPageMarginB(b);
    }

private slots:
    void initTestCase()
    {
        // setUp builds the program's forms once; frmPageDlg must exist afterwards.
        setUp();
        QVERIFY(frmPageDlg);
    }
    void cleanupTestCase() { tearDown(); }

    void init()
    {
        // In unit 2, 567 twips make one unit, as the validation rows show ("-1" reads as -567), so
        // 1134 twips show as "2,00".
        nMeasureUnit = 2;
        tx = std::make_unique<text::TextControl>();
        doc = DOC_DATA();
        // The dialog works on these two objects, which are new for every test.
        frmPageDlg->tx = tx.get();
        frmPageDlg->Doc = &doc;
        // Baseline margins: 2,00 left and 0,70 on the other three sides in the set unit.
        setMargins(1134, 396, 396, 396);
    }

    void createdByTheProgramBlock()
    {
        QCOMPARE(frmPageDlg->objectName(), QString("frmPageDlg"));
        QCOMPARE(frmPageDlg->windowTitle(), QString("Papierränder einstellen"));
        QVERIFY(frmPrintPreview);
        QCOMPARE(frmPrintPreview->objectName(), QString("frmPrintPreview"));
        QStringList items;
        // The list order matters, because the index is the paper-size number kept in DOC_DATA: 0
        // is A4 and 1 is A5 in the paper-size tests.
        for (int i = 0; i < frmPageDlg->cboPaperSize->count(); ++i)
            items << frmPageDlg->cboPaperSize->itemText(i);
        QCOMPARE(items, QStringList({"A4", "A5", "B5", "Letter", "Legal", "User Defined"}));
    }

    // Every filled form takes its margins from the main window's texts, in the set unit.
    void initiateAppliesTheMainWindowsMargins()
    {
        // Values that Initiate has to overwrite, so the checks below cannot pass on what init()
        // left.
        setMargins(1, 2, 3, 4);
        frmPageDlg->Initiate();
        QCOMPARE(tx->PageMarginL(), 1134);
        QCOMPARE(tx->PageMarginT(), 396);
        QCOMPARE(tx->PageMarginR(), 396);
        QCOMPARE(tx->PageMarginB(), 396);
        // Initiate changes only the margins; 11906 is the width the fresh TextControl already has.
        QCOMPARE(tx->PageWidth(), 11906);   // the page size stays

        // In unit 1 the same main-window texts give other twips: the left one now yields 2880
        // instead of 1134.
        nMeasureUnit = 1;
        // A point is read as the decimal separator: this bottom text gives 1007, the same as the
        // top's text.
        MainForm->sPAGEUnten = "0.7";
        frmPageDlg->Initiate();
        QCOMPARE(tx->PageMarginL(), 2880);
        QCOMPARE(tx->PageMarginT(), 1007);
        QCOMPARE(tx->PageMarginB(), 1007);
        // Puts the main window's text back, because MainForm outlives this test.
        MainForm->sPAGEUnten = "0,7";
    }

    void showingFillsTheTextsAndOkIsEnabled()
    {
        // Index 3 is Letter; the list follows the document's paper size, while the size texts come
        // from the page of tx (21,00 and 29,69).
        doc.nPaperSize = 3;
        QStringList texts;
        bool okEnabled = false;
        showDialog([&] {
            for (QLineEdit *e : {frmPageDlg->txtLeftMargin, frmPageDlg->txtTopMargin, frmPageDlg->txtRightMargin,
                                 frmPageDlg->txtBottomMargin, frmPageDlg->txtPaperWidth, frmPageDlg->txtPaperHeight})
                texts << e->text();
            texts << frmPageDlg->cboPaperSize->currentText();
            okEnabled = frmPageDlg->cmdOK->isEnabled();
        }, &TfrmPageDlg::Button2);
        QCOMPARE(texts, QStringList({"2,00", "0,70", "0,70", "0,70", "21,00", "29,69", "Letter"}));
        QVERIFY(okEnabled);
    }

    // A landscape page is wider than the dialog allows: OK starts disabled.
    void landscapeA4StartsWithOkDisabled()
    {
        // 16837 twips is over the largest valid width, 16383 in the validation rows, so OK is
        // disabled from the start.
        tx->SetPageWidth(16837);
        tx->SetPageHeight(11906);
        bool okEnabled = true;
        showDialog([&] { okEnabled = frmPageDlg->cmdOK->isEnabled(); }, &TfrmPageDlg::Button2);
        QVERIFY(!okEnabled);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        // Checked against DlgString2Twips first, so a row cannot test a value other than the one
        // its text reads as.
        QTest::addColumn<int>("twips");   // what the text reads as, to keep the case honest
        QTest::addColumn<bool>("valid");
        QTest::newRow("left 0") << "txtLeftMargin" << "0" << 0 << false;
        QTest::newRow("left 0,1") << "txtLeftMargin" << "0,1" << 56 << true;
        QTest::newRow("left negative") << "txtLeftMargin" << "-1" << -567 << false;
        // The bound is the width text in the edit, not the page of tx: "21,00" reads as 11907, one
        // more than the 11906 page width, and still passes, while "21,01" (11912) fails.
        QTest::newRow("left = width") << "txtLeftMargin" << "21,00" << 11907 << true;
        QTest::newRow("left over width") << "txtLeftMargin" << "21,01" << 11912 << false;
        QTest::newRow("right over width") << "txtRightMargin" << "22" << 12474 << false;
        QTest::newRow("top 0") << "txtTopMargin" << "0,0" << 0 << false;
        QTest::newRow("top over height") << "txtTopMargin" << "30" << 17010 << false;
        QTest::newRow("bottom = height") << "txtBottomMargin" << "29,69" << 16834 << true;
        QTest::newRow("bottom over height") << "txtBottomMargin" << "29,70" << 16839 << false;
        // A text that is no number reads as 0 and fails like a zero margin.
        QTest::newRow("not a number") << "txtBottomMargin" << "x" << 0 << false;
        // The width may reach 16383 and the height 32767; one twip more fails, as does 0.
        QTest::newRow("width 16383") << "txtPaperWidth" << "28,8942" << 16383 << true;
        QTest::newRow("width 16384") << "txtPaperWidth" << "28,896" << 16384 << false;
        QTest::newRow("width 0") << "txtPaperWidth" << "0" << 0 << false;
        QTest::newRow("height 32767") << "txtPaperHeight" << "57,7902" << 32767 << true;
        QTest::newRow("height 32768") << "txtPaperHeight" << "57,792" << 32768 << false;
        QTest::newRow("height 0") << "txtPaperHeight" << "0" << 0 << false;
    }
    // A paper side alone does not re-validate; the next margin change does.
    void validation()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(int, twips);
        QFETCH(bool, valid);
        QCOMPARE(DlgString2Twips(text), twips);
        const bool paperSide = edit.startsWith("txtPaper");
        // Both start as the wrong answer, so a body that never ran fails both checks.
        bool before = !valid, after = !valid;
        showDialog([&] {
            auto *e = frmPageDlg->findChild<QLineEdit *>(edit);
            // Selected first so that the typed text replaces the edit's content instead of being
            // added to it.
            e->selectAll();
            QTest::keyClicks(e, text);
            before = frmPageDlg->cmdOK->isEnabled();
            // Appending "0" to the top margin's "0,70" keeps its value but sets off the check that
            // a paper side alone does not.
            QTest::keyClicks(frmPageDlg->txtTopMargin, "0");   // "0,700": the same margin
            after = frmPageDlg->cmdOK->isEnabled();
        }, &TfrmPageDlg::Button2);
        // After a paper-side edit OK stays as it was, enabled from the valid start.
        QCOMPARE(before, paperSide ? true : valid);
        QCOMPARE(after, valid);
    }

    void okAppliesTheMarginsOnly()
    {
        // Set so the last check can show that OK does not write back into the main window's texts.
        MainForm->sPAGELinks = "2,0";
        const int result = showDialog([&] {
            // A point reads like a comma: 2.5 gives 1417 twips, as "2,5" does for the bottom.
            frmPageDlg->txtLeftMargin->setText("2.5");
            frmPageDlg->txtTopMargin->setText("1,0");
            frmPageDlg->txtRightMargin->setText("1,5");
            frmPageDlg->txtBottomMargin->setText("2,5");
            // OK ignores the new width text; the page width stays 11906.
            frmPageDlg->txtPaperWidth->setText("10");
        }, &TfrmPageDlg::cmdOK);
        QCOMPARE(result, int(ui::mrOk));
        QCOMPARE(tx->PageMarginL(), 1417);
        QCOMPARE(tx->PageMarginT(), 567);
        QCOMPARE(tx->PageMarginR(), 850);
        QCOMPARE(tx->PageMarginB(), 1417);
        QCOMPARE(tx->PageWidth(), 11906);
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
    }

    void cancelKeepsTheMargins()
    {
        // "5" would give 2835 twips; Button2 throws it away.
        showDialog([&] { frmPageDlg->txtLeftMargin->setText("5"); }, &TfrmPageDlg::Button2);
        QCOMPARE(tx->PageMarginL(), 1134);
    }

    void paperSize_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("A5") << 1 << 8418 << 11906;
        // Each row starts from an 8418 by 11000 page in tx with Legal (4) in the document; B5,
        // Letter and User Defined keep that size, while A5 and A4 set their own.
        QTest::newRow("B5 keeps the size") << 2 << 8418 << 11000;
        QTest::newRow("Letter keeps the size") << 3 << 8418 << 11000;
        QTest::newRow("User Defined keeps the size") << 5 << 8418 << 11000;
        QTest::newRow("A4") << 0 << 11906 << 16837;
    }
    // The choice applies with OK only; Abbruch leaves paper and page as they were.
    // The size texts stay as shown.
    void paperSize()
    {
        QFETCH(int, index);
        QFETCH(int, width);
        QFETCH(int, height);
        // Each row runs first with Button2, then with cmdOK, so the same choice is checked both
        // thrown away and applied.
        for (QPushButton *TfrmPageDlg::*button : {&TfrmPageDlg::Button2, &TfrmPageDlg::cmdOK}) {
            // Reset on every pass, because the cmdOK pass changes the page and the paper size.
            tx->SetPageWidth(8418);
            tx->SetPageHeight(11000);
            doc.nPaperSize = 4;
            QString shownWidth;
            int widthBeforeOk = 0;
            showDialog([&] {
                QComboBox *box = frmPageDlg->cboPaperSize;
                box->setCurrentIndex(index);   // as the user's choice in the list does
                // setCurrentIndex does not emit activated, the signal a user's choice sends, so it
                // is emitted by hand.
                emit box->activated(index);
                shownWidth = frmPageDlg->txtPaperWidth->text();
                widthBeforeOk = tx->PageWidth();
            }, button);
            // 8418 twips at 567 a unit is 14,85 whatever is chosen: the choice does not rewrite
            // the size texts.
            QCOMPARE(shownWidth, QString("14,85"));
            // While the dialog is open, the choice has not touched the page of tx.
            QCOMPARE(widthBeforeOk, 8418);
            const bool ok = button == &TfrmPageDlg::cmdOK;
            QCOMPARE(int(doc.nPaperSize), ok ? index : 4);
            QCOMPARE(tx->PageWidth(), ok ? width : 8418);
            QCOMPARE(tx->PageHeight(), ok ? height : 11000);
        }
    }

    // OK without a choice keeps the page size of the document, whatever the list shows.
    void okWithoutChoiceKeepsThePage()
    {
        tx->SetPageWidth(12240);
        tx->SetPageHeight(15840);
        showDialog([] {}, &TfrmPageDlg::cmdOK);
        // init() left paper size 0, and OK stores it back unchanged because no choice was made.
        QCOMPARE(int(doc.nPaperSize), 0);
        QCOMPARE(tx->PageWidth(), 12240);
        QCOMPARE(tx->PageHeight(), 15840);
    }

    // A5 on a page whose margins no longer fit: the check runs against the edits' size.
    void paperSizeRevalidates()
    {
        bool okEnabled = true;
        showDialog([&] {
            // A width of 1 (567 twips) is narrower than the 2,00 left margin, but a paper-side
            // edit alone does not re-check (see validation).
            frmPageDlg->txtPaperWidth->setText("1");
            frmPageDlg->cboPaperSize->setFocus();
            // Down moves the list from A4 to A5, and that choice re-runs the check against the
            // width text "1", not against A5's size.
            QTest::keyClick(frmPageDlg->cboPaperSize, Qt::Key_Down);
            okEnabled = frmPageDlg->cmdOK->isEnabled();
        }, &TfrmPageDlg::Button2);
        QVERIFY(!okEnabled);
        // Button2 closed the dialog, so the A5 choice is not stored.
        QCOMPARE(int(doc.nPaperSize), 0);   // left with Abbruch
    }
};

QZMOX_TEST_MAIN(TestPageDlg)
#include "tst_pagedlg.moc"
