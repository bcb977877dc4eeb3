#include "TestSupport.h"

#include "Columns.h"
#include "Input.h"
#include "Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>

using namespace testing;
using namespace ui;

class TestInput : public QObject {
    Q_OBJECT
private slots:
    // A paste into a field of digits or a date is taken whole or refused with a message
    // naming the field, which keeps what it had; a text field leaves out control
    // characters. By key and by the context menu alike.
    void pasteTakenWholeOrRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");   // empty: no box
        const QString nul(QChar(0));
        const QString noNumber = "\" im Feld \"Nummer\" ist keine gültige Zahl.\nDas Feld nimmt nur die Ziffern 0 bis 9.";
        QTest::newRow("text: NUL and controls") << int(Chars::Text) << "Mül" + nul + "ler\x01\tX\nY" << "7MüllerXY" << "";
        QTest::newRow("digits") << int(Chars::Digits) << "12" << "712" << "";
        QTest::newRow("digits: a copied cell") << int(Chars::Digits) << " 12\r\n" << "712" << "";
        QTest::newRow("digits: a letter inside") << int(Chars::Digits) << "12a3" << "7" << "\"12a3" + noNumber;
        QTest::newRow("digits: a sign") << int(Chars::Digits) << "-12" << "7" << "\"-12" + noNumber;
        QTest::newRow("digits: a blank inside") << int(Chars::Digits) << "1 2" << "7" << "\"1 2" + noNumber;
        QTest::newRow("digits: no other scripts' digits")
            << int(Chars::Digits) << QString::fromUtf8("1٢3") << "7" << QString::fromUtf8("\"1٢3") + noNumber;
        QTest::newRow("digits: a long text shortened")
            << int(Chars::Digits) << QString(50, 'x') << "7" << "\"" + QString(40, 'x') + "…" + noNumber;
        QTest::newRow("date") << int(Chars::Date) << "5.3.2021" << "75.3.2021" << "";
        QTest::newRow("date: ISO") << int(Chars::Date) << "2026-03-05" << "7"
                                   << "\"2026-03-05\" im Feld \"Nummer\" ist kein gültiges Datum.";
    }
    void pasteTakenWholeOrRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        QApplication::clipboard()->setText(pasted);
        QLineEdit edit;
        filterInput(&edit, Chars(kind));
        setCaption(&edit, "Nummer");
        Boxes boxes;
        for (int way = 0; way < 2; ++way) {
            edit.setText("7");
            if (!message.isEmpty())
                boxes.expect(message);
            if (way == 0) {
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2));
                QApplication::sendEvent(&edit, &rightClick);
                QMenu *menu = edit.findChild<QMenu *>();
                QVERIFY(menu);
                QAction *paste = menu->findChild<QAction *>("edit-paste");
                QVERIFY(paste);
                paste->trigger();
                delete menu;
            }
            QCOMPARE(edit.text(), kept);
            QVERIFY(boxes.allAnswered());
            QCOMPARE(boxes.shown().size(), message.isEmpty() ? 0 : way + 1);
        }
    }

    // A date field's refusal names the date field; a text dropped on a field is
    // refused as a pasted one is.
    void refusalNamesTheDateField()
    {
        DateEdit *date = dateEdit(nullptr, "edDecktag", "Decktag");
        date->setText("01.02.2024");
        date->show();
        Boxes boxes;
        boxes.expect("\"5/3/2024\" im Feld \"Decktag\" ist kein gültiges Datum.");
        QApplication::clipboard()->setText("5/3/2024");
        QTest::keyClick(date->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(date->text(), QString("01.02.2024"));
        QCOMPARE(boxes.shown().size(), 1);

        boxes.expect("\"5/3/2024\" im Feld \"Decktag\" ist kein gültiges Datum.");
        QMimeData text;
        text.setText("5/3/2024");
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(date->lineEdit(), &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(date->lineEdit(), &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(date->text(), QString("01.02.2024"));
        QVERIFY(boxes.allAnswered());
        delete date;
    }

    // A pasted text is filtered before it is cut to the field's length, as typed keys are.
    void pasteFilteredBeforeItIsCut()
    {
        QLineEdit edit;
        edit.setMaxLength(6);
        filterInput(&edit, Chars::Text);
        edit.setText("78");
        QApplication::clipboard()->setText("1\x01\x02\x03" "2345");
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QString("781234"));
        edit.setText("78");
        edit.setReadOnly(true);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QString("78"));
    }

    // Typed keys the field does not take change nothing; Tab and Shift+Tab move on.
    void typedKeysFilteredTabPasses()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QLineEdit *before = edit(&window, "before");
        QLineEdit *number = digitEdit(&window, "number", 10, {}, "Nummer");
        QLineEdit *after = edit(&window, "after");
        for (QLineEdit *e : {before, number, after})
            layout->addWidget(e);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        number->setFocus();
        QTest::keyClicks(number, "12ab-4.2");
        QCOMPARE(number->text(), QString("1242"));
        QTest::keyClick(number, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    // Fields take what their columns hold in the open file, whenever they were bound: one
    // bound before the columns are read takes it when they are, one bound later at once.
    // A text column's width caps a field below its own limit, never above; an integer
    // column gives its range; a field bound to no column keeps its limit.
    void fieldsTakeTheirColumnsOfTheOpenFile()
    {
        Environment env;
        const auto database = openDatabase(env);
        QWidget window;
        QLineEdit *early = edit(&window, "early", 30, "HUND.ABKZ");
        QLineEdit *narrow = edit(&window, "narrow", 10, "HUND.ZBEW");
        QLineEdit *number = digitEdit(&window, "number", 0, "ADR.MGNR", "Mitgl.-Nr.");
        QLineEdit *free = edit(&window, "free", 45);
        QCOMPARE(early->maxLength(), 30);   // the file's columns are not read yet
        db::Columns::Read(database.get());
        QCOMPARE(early->maxLength(), 20);
        QCOMPARE(narrow->maxLength(), 10);
        QCOMPARE(maxValueOf(number), 2147483647);
        QCOMPARE(maxValueOf(early), 0);
        QCOMPARE(free->maxLength(), 45);
        QLineEdit *late = edit(&window, "late", 30, "HUND.ABKZ");
        QCOMPARE(late->maxLength(), 20);
        Sql(env.databaseFile()).exec("alter table HUND alter column ABKZ type varchar(40)");
        db::Columns::Read(database.get());   // wider now: the fields' own limit is the bound again
        QCOMPARE(early->maxLength(), 30);
        QCOMPARE(late->maxLength(), 30);
        QCOMPARE(captionOf(number), QString("Mitgl.-Nr."));
    }

    // Columns the engine cannot tell are an error the user sees; the fields keep what
    // they took before.
    void failedReadIsShown()
    {
        Environment env;
        const auto database = openDatabase(env);
        db::Columns::Read(database.get());
        QWidget window;
        QLineEdit *field = edit(&window, "field", 30, "HUND.ABKZ");
        Sql(env.databaseFile()).exec("delete from mon$attachments where mon$attachment_id <> current_connection");
        Boxes boxes;
        boxes.expect("Die Verbindung zur Datenbank ist unterbrochen.");
        QVERIFY(!guard([&] { db::Columns::Read(database.get()); }));
        QVERIFY(boxes.allAnswered());
        QCOMPARE(field->maxLength(), 20);
    }
};

QZMOX_TEST_MAIN(TestInput)
#include "tst_input.moc"
