/*
 * Tests the message functions. setResponder replaces the box with a callback that gets a
 * MessageRecord (kind, caption, text, buttons) and returns the answer. cleanup removes the
 * callback, so the last two tests reach a real QMessageBox. They drive it from a zero-time timer
 * that fires once the box's own event loop runs.
 */
#include "Msg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using namespace ui;

class TestMsg : public QObject {
    Q_OBJECT
private slots:
    // ShowMessage and ShowException take their caption from this display name, so their cases
    // expect "QZ-MOX".
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("QZ-MOX")); }
    void cleanup() { setResponder({}); }

    void responderSeesEveryKind();
    void realBoxShowsCaptionButtonsAndLineBreaks();
    void realBoxEscapeAnswersNo();
};

void TestMsg::responderSeesEveryKind()
{
    struct Case {
        std::function<int()> show;
        MessageRecord expected;
        int answer;
        int result;
    };
    // Mixes CRLF and a lone CR. The responder cases expect the text unchanged, whereas the real
    // box shows plain line breaks.
    const QString text = QStringLiteral("Zeile 1\r\nZeile 2\rZeile 3");
    // Each case gives the call, the record it should produce, the answer the responder gives and
    // the result expected. ShowMessage and ShowException return nothing, so their lambdas return
    // -1.
    const std::vector<Case> cases = {
        {[&] { return MessageDlg(text, DlgKind::Confirmation, mbYes | mbNo); },
         {"dlg", "Bestätigen", text, {"&Ja", "&Nein"}}, mrNo, mrNo},
        {[&] { return MessageDlg(text, DlgKind::Warning, mbOK); },
         {"dlg", "Warnung", text, {"OK"}}, mrOk, mrOk},
        {[&] { return MessageDlg(text, DlgKind::Error, mbOK); },
         {"dlg", "Fehler", text, {"OK"}}, mrOk, mrOk},
        {[&] { return MessageDlg(text, DlgKind::Information, mbOK); },
         {"dlg", "Informationen", text, {"OK"}}, mrOk, mrOk},
        {[&] { return MessageDlg(text, DlgKind::Confirmation, mbYes | mbNo | mbCancel); },
         {"dlg", "Bestätigen", text, {"&Ja", "&Nein", "Abbrechen"}}, mrCancel, mrCancel},
        {[&] { return ApplicationMessageBox(text, "Achtung !", MB_OK | MB_ICONWARNING); },
         {"box", "Achtung !", text, {"OK"}}, mrOk, mrOk},
        {[&] { return ApplicationMessageBox(text, "Eingabemaske wurde geändert !", MB_YESNO); },
         {"box", "Eingabemaske wurde geändert !", text, {"&Ja", "&Nein"}}, mrYes, mrYes},
        {[&] { ShowMessage(text); return -1; },
         {"plain", "QZ-MOX", text, {"OK"}}, mrOk, -1},
        {[&] { ShowException(std::runtime_error("Tabelle gesperrt: Größe")); return -1; },
         {"error", "QZ-MOX", "Tabelle gesperrt: Größe", {"OK"}}, mrOk, -1},
    };
    for (const Case &c : cases) {
        QList<MessageRecord> seen;
        // A fresh responder for each case, capturing c by reference to return that case's answer.
        setResponder([&](const MessageRecord &r) { seen << r; return c.answer; });
        QCOMPARE(c.show(), c.result);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].kind, c.expected.kind);
        QCOMPARE(seen[0].caption, c.expected.caption);
        QCOMPARE(seen[0].text, c.expected.text);
        QCOMPARE(seen[0].buttons, c.expected.buttons);
    }
}

void TestMsg::realBoxShowsCaptionButtonsAndLineBreaks()
{
    QString caption, shown;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // A zero-time timer fires only once MessageDlg's modal loop processes events, so the box is
    // the active modal widget by then.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        shown = box->text();
        icon = box->icon();
        QPushButton *no = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            buttons << b->text();
            if (b->text() == QLatin1String("&Nein"))
                no = qobject_cast<QPushButton *>(b);
        }
        QVERIFY(no);
        no->click();
    });
    // Each of \r, \r\n and \n\r becomes one line break: "a\rb\r\nc\n\rd" is shown as "a\nb\nc\nd".
    const int result = MessageDlg(QStringLiteral("a\rb\r\nc\n\rd"), DlgKind::Confirmation, mbYes | mbNo);
    QCOMPARE(result, int(mrNo));
    QCOMPARE(caption, QStringLiteral("Bestätigen"));
    QCOMPARE(shown, QStringLiteral("a\nb\nc\nd"));
    QCOMPARE(icon, QMessageBox::Question);
    // Sorted because the order of the buttons depends on the platform style.
    buttons.sort();
    QCOMPARE(buttons, QStringList({"&Ja", "&Nein"}));
}

void TestMsg::realBoxEscapeAnswersNo()
{
    QTimer::singleShot(0, [] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Esc on a yes/no box, which has no Cancel button, answers mrNo.
    QCOMPARE(ApplicationMessageBox("Speichern?", "Eingabemaske wurde geändert !", MB_YESNO), int(mrNo));
}

QTEST_MAIN(TestMsg)
#include "tst_msg.moc"
