#include "DateEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace ui;

class TestDateEdit : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void emptyStateAndChangeSignal();
    void shortInputShownInFullAfterEditing();
    void takesDateCharactersAndKnowsBadDates();
};

void TestDateEdit::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    const int year = QDate::currentDate().year();
    const auto yy = [](int y) { return QString::number(y % 100).rightJustified(2, '0'); };
    QTest::newRow("d.m.yyyy") << "5.3.2021" << QDate(2021, 3, 5);
    QTest::newRow("dd.mm.yyyy") << "05.03.2021" << QDate(2021, 3, 5);
    QTest::newRow("blanks around") << " 31.12.2019 " << QDate(2019, 12, 31);
    QTest::newRow("d.m.yy this century") << "5.3.21" << QDate(2021, 3, 5);
    QTest::newRow("yy 50 years back") << "1.1." + yy(year - 50) << QDate(year - 50, 1, 1);
    QTest::newRow("yy 49 years ahead") << "1.1." + yy(year + 49) << QDate(year + 49, 1, 1);
    QTest::newRow("d.m. this year") << "24.12." << QDate(year, 12, 24);
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("zero") << "0" << QDate();
    QTest::newRow("no such day") << "30.02.2021" << QDate();
    QTest::newRow("three-digit year") << "5.3.202" << QDate();
    QTest::newRow("letters") << "5.März.2021" << QDate();
    QTest::newRow("d.m this year") << "5.3" << QDate(year, 3, 5);
    QTest::newRow("two dots, no month") << "5..2021" << QDate();
    QTest::newRow("no day") << "00.00.0000" << QDate();
    QTest::newRow("not a leap year") << "29.02.2025" << QDate();
    QTest::newRow("year 99 as written") << "05.03.0099" << QDate(99, 3, 5);
    QTest::newRow("five-digit year") << "01.01.10000" << QDate();
    QTest::newRow("letters after") << "1.1.2026abc" << QDate();
    QTest::newRow("ISO") << "2026-03-05" << QDate();
}

void TestDateEdit::parse()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(DateEdit::parse(text), expected);
}

void TestDateEdit::emptyStateAndChangeSignal()
{
    DateEdit edit;
    QVERIFY(edit.lineEdit()->objectName().isEmpty());
    QVERIFY(edit.date().isNull());
    QSignalSpy changed(&edit, &DateEdit::changed);

    edit.setDate(QDate(2021, 3, 5));
    QCOMPARE(edit.text(), QStringLiteral("05.03.2021"));
    QCOMPARE(edit.date(), QDate(2021, 3, 5));
    edit.setDate(QDate());
    QCOMPARE(edit.text(), QString());
    QVERIFY(edit.date().isNull());
    QCOMPARE(changed.count(), 2);

    QTest::keyClicks(edit.lineEdit(), "1.2.");
    QCOMPARE(changed.count(), 6);

    edit.setMaxLength(10);
    edit.setText("01.01.2020xyz");
    QCOMPARE(edit.text(), QStringLiteral("01.01.2020"));
}

void TestDateEdit::shortInputShownInFullAfterEditing()
{
    DateEdit edit;
    QTest::keyClicks(edit.lineEdit(), "5.3.21");
    QTest::keyClick(edit.lineEdit(), Qt::Key_Return);
    QCOMPARE(edit.text(), QStringLiteral("05.03.2021"));

    edit.setText("31.02.2024");
    QTest::keyClick(edit.lineEdit(), Qt::Key_Return);
    QCOMPARE(edit.text(), QStringLiteral("31.02.2024"));
}

// The field takes digits and points only, whether typed, pasted or set; a text that
// is neither empty nor a date is invalid, an empty one is no date.
void TestDateEdit::takesDateCharactersAndKnowsBadDates()
{
    DateEdit edit;
    QVERIFY(edit.isEmpty() && edit.isValid());
    QTest::keyClicks(edit.lineEdit(), "1a.1/.2026x");
    QCOMPARE(edit.text(), QStringLiteral("1.1.2026"));
    QVERIFY(edit.isValid());
    edit.setText(QStringLiteral("03/05/2026"));
    QCOMPARE(edit.text(), QStringLiteral("03052026"));
    QVERIFY(!edit.isValid());
    edit.setText(QStringLiteral("31.02.2024"));
    QVERIFY(!edit.isEmpty() && !edit.isValid());
    edit.setText(QStringLiteral("  "));
    QVERIFY(edit.isValid());
}

QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
