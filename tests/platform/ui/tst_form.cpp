/*
 * Tests how a Form closes, activates and picks its default button. Form::setModalHook installs one
 * static callback that ShowModal calls while the window is up. At that point the log already holds
 * show and activate, so each test drives the window from inside that callback and then checks what
 * ShowModal returned. LogForm records the order of FormShow, FormActivate and FormClose, and can
 * refuse closings.
 */
#include "EmbeddedForm.h"
#include "Form.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace ui;

namespace {

// Logs its event handlers; refuses the next `refusals` closings with caNone.
class LogForm : public Form {
public:
    QStringList log;
    // Each FormClose while this is positive refuses the closing and uses up one refusal. At zero,
    // closings go through.
    int refusals = 0;

protected:
    void FormShow() override { log << "show"; }
    void FormActivate() override { log << "activate"; }
    // Logs before deciding, so refused closings are counted too. Two refusals plus the closing
    // that succeeds give three "close" entries.
    void FormClose(CloseAction &action) override
    {
        log << "close";
        if (refusals > 0) {
            --refusals;
            action = CloseAction::caNone;
        }
    }
};

} // namespace

class TestForm : public QObject {
    Q_OBJECT
private slots:
    // The hook is static and its lambdas capture a test's locals by reference, so it is cleared
    // before the next test.
    void cleanup() { Form::setModalHook({}); }

    void everyClosingPathRunsFormClose();
    void caNoneKeepsModalWindowOpen();
    void caNoneKeepsShownWindowOpen();
    void activateOncePerShowingNotAfterModalChild();
    void enterClicksOnlyTheButtonMadeDefault();
};

void TestForm::everyClosingPathRunsFormClose()
{
    struct Case {
        const char *path;
        std::function<void(Form *)> close;
        int result;
    };
    // The six closing paths. Close, the close box and Esc give mrCancel, accept gives mrOk, and
    // setModalResult and done give their own argument.
    const std::vector<Case> cases = {
        {"Close", [](Form *f) { f->Close(); }, mrCancel},
        {"close box", [](Form *f) { f->QWidget::close(); }, mrCancel},
        {"Esc", [](Form *f) { QTest::keyClick(f, Qt::Key_Escape); }, mrCancel},
        {"setModalResult", [](Form *f) { f->setModalResult(mrYes); }, mrYes},
        {"accept", [](Form *f) { f->accept(); }, mrOk},
        {"done", [](Form *f) { f->done(mrNo); }, mrNo},
    };
    for (const Case &c : cases) {
        LogForm form;
        QStringList logAtHook;
        // logAtHook takes a copy of the log before the case closes the window. This shows that
        // FormClose has not run by the time the hook is reached.
        Form::setModalHook([&](Form *f) {
            logAtHook = form.log;
            c.close(f);
        });
        QCOMPARE(form.ShowModal(), c.result);
        QVERIFY2(!form.isVisible(), c.path);
        QCOMPARE(logAtHook, QStringList({"show", "activate"}));
        QCOMPARE(form.log, QStringList({"show", "activate", "close"}));
        QCOMPARE(form.modalResult(), c.result);
    }
}

void TestForm::caNoneKeepsModalWindowOpen()
{
    LogForm form;
    form.refusals = 2;
    bool openAfterResult = false, openAfterEsc = false;
    int resultAfterRefusal = -1;
    // With refusals at 2: setModalResult(mrYes) is refused and the result falls back to mrNone.
    // Esc is refused next, and refusals reaches 0. setModalResult(mrNo) then closes the window, so
    // ShowModal returns mrNo.
    Form::setModalHook([&](Form *f) {
        f->setModalResult(mrYes);
        openAfterResult = f->isVisible();
        resultAfterRefusal = f->modalResult();
        QTest::keyClick(f, Qt::Key_Escape);
        openAfterEsc = f->isVisible();
        f->setModalResult(mrNo);
    });
    QCOMPARE(form.ShowModal(), int(mrNo));
    QVERIFY(openAfterResult);
    QCOMPARE(resultAfterRefusal, int(mrNone));
    QVERIFY(openAfterEsc);
    QCOMPARE(form.log.count("close"), 3);
    QVERIFY(!form.isVisible());
}

void TestForm::caNoneKeepsShownWindowOpen()
{
    LogForm form;
    form.refusals = 1;
    form.show();
    // Close reports whether the window actually closed, so a refused closing returns false.
    QVERIFY(!form.Close());
    QVERIFY(form.isVisible());
    QVERIFY(form.Close());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.log.count("close"), 2);
    QCOMPARE(form.modalResult(), int(mrNone));  // a window shown without ShowModal keeps no result
}

void TestForm::activateOncePerShowingNotAfterModalChild()
{
    LogForm dialog, child;
    // The hook runs for both forms. On the dialog's first showing it opens the child modally and
    // then closes the dialog with mrYes. The child ends with mrOk. On the dialog's second showing
    // it calls Close, which gives mrCancel.
    Form::setModalHook([&](Form *f) {
        if (f == &dialog && dialog.log.count("show") == 1) {
            QCOMPARE(child.ShowModal(), int(mrOk));
            // Waits long enough for any activation sent after the child closes to be logged before
            // the dialog ends.
            QTest::qWait(20);  // let any activation after the child's closing arrive
            dialog.setModalResult(mrYes);
        } else if (f == &dialog) {
            dialog.Close();
        } else {
            child.setModalResult(mrOk);
        }
    });
    QCOMPARE(dialog.ShowModal(), int(mrYes));
    QCOMPARE(dialog.log, QStringList({"show", "activate", "close"}));
    QCOMPARE(child.log, QStringList({"show", "activate", "close"}));

    QCOMPARE(dialog.ShowModal(), int(mrCancel));
    // The second showing adds exactly one activate, making two in all.
    QCOMPARE(dialog.log.count("activate"), 2);

    // Shown without ShowModal: FormActivate follows FormShow, later, once.
    dialog.log.clear();
    dialog.show();
    QCOMPARE(dialog.log, QStringList({"show"}));
    // QTRY_COMPARE polls because the activation arrives later than FormShow.
    QTRY_COMPARE(dialog.log, QStringList({"show", "activate"}));
    dialog.activateWindow();
    QTest::qWait(20);
    // The explicit activateWindow must not add a second activate to the same showing.
    QCOMPARE(dialog.log.count("activate"), 1);
    dialog.Close();
}

// Plain push buttons, the first in the tab order and one inside an embedded window
// among them, never become the window's default: Enter in an edit clicks nothing,
// or the one button made the default.
void TestForm::enterClicksOnlyTheButtonMadeDefault()
{
    // Runs once without a default button and once with one.
    for (const bool withDefault : {false, true}) {
        Form form;
        auto *layout = new QVBoxLayout(&form);
        auto *first = new QPushButton("first");
        auto *embedded = new EmbeddedForm(&form);
        auto *inner = new QPushButton("inner", embedded);
        auto *edit = new QLineEdit;
        for (QWidget *w : std::initializer_list<QWidget *>{first, embedded, edit})
            layout->addWidget(w);
        QPushButton *ok = withDefault ? new QPushButton("ok") : nullptr;
        if (ok) {
            ok->setDefault(true);
            layout->addWidget(ok);
        }
        QStringList clicked;
        // findChildren searches recursively, so inner inside the embedded window is connected too.
        // Each click records the button's text.
        for (QPushButton *b : form.findChildren<QPushButton *>())
            connect(b, &QPushButton::clicked, &form, [&clicked, b] { clicked << b->text(); });
        form.show();
        embedded->show();
        // inner briefly holds the focus before the edit takes it, so a button has been focused
        // before Enter is pressed.
        inner->setFocus();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(clicked, withDefault ? QStringList{"ok"} : QStringList());
        form.Close();
    }
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
