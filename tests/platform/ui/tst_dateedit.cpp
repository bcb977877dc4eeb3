/*
 * Tests the date field: a static parse that turns German-style day.month.year text into a QDate,
 * and the widget around it. The widget tests check the change signal, rewriting short input in
 * full, filtering characters, layout width, the calendar's locale, and destruction while focused.
 * The parse rows cover the two-digit-year window, omitted years, impossible days and foreign
 * formats.
 */
#include "DateEdit.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QToolButton>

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
    void wholeDateAtTheLeastSize();
    void calendarSpeaksGerman();
    void takesDateCharactersAndKnowsBadDates();
    void destroyedWithFocusRunsNoHandler();
};

void TestDateEdit::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    const int year = QDate::currentDate().year();
    // Gives the last two digits of a year, zero-padded, so 2026 - 50 = 1976 becomes "76" and 2026
    // + 49 = 2075 becomes "75".
    const auto yy = [](int y) { return QString::number(y % 100).rightJustified(2, '0'); };
    QTest::newRow("d.m.yyyy") << "5.3.2021" << QDate(2021, 3, 5);
    QTest::newRow("dd.mm.yyyy") << "05.03.2021" << QDate(2021, 3, 5);
    QTest::newRow("blanks around") << " 31.12.2019 " << QDate(2019, 12, 31);
    QTest::newRow("d.m.yy this century") << "5.3.21" << QDate(2021, 3, 5);
    // Rows built from the current year pin the century window to run from 50 years back to 49
    // ahead, whatever the date of the run.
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
    // A four-digit year is taken as written: 0099 is the year 99, not 1999.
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
    // Each of the two setDate calls emits changed once.
    QCOMPARE(changed.count(), 2);

    QTest::keyClicks(edit.lineEdit(), "1.2.");
    // Each of the four typed characters emits changed, taking the count from 2 to 6.
    QCOMPARE(changed.count(), 6);

    edit.setMaxLength(10);
    // The trailing letters do not survive, leaving the ten-character date.
    edit.setText("01.01.2020xyz");
    QCOMPARE(edit.text(), QStringLiteral("01.01.2020"));
}

void TestDateEdit::shortInputShownInFullAfterEditing()
{
    DateEdit edit;
    QTest::keyClicks(edit.lineEdit(), "5.3.21");
    // Return ends editing, and the short input is then rewritten in full: 5.3.21 becomes
    // 05.03.2021.
    QTest::keyClick(edit.lineEdit(), Qt::Key_Return);
    QCOMPARE(edit.text(), QStringLiteral("05.03.2021"));

    edit.setText("31.02.2024");
    QTest::keyClick(edit.lineEdit(), Qt::Key_Return);
    // A text that names no real day is left as typed rather than rewritten.
    QCOMPARE(edit.text(), QStringLiteral("31.02.2024"));
}

// The field takes digits and points only, whether typed, pasted or set; a text that
// is neither empty nor a date is invalid, an empty one is no date.
void TestDateEdit::takesDateCharactersAndKnowsBadDates()
{
    DateEdit edit;
    QVERIFY(edit.isEmpty() && edit.isValid());
    // Letters and slashes are dropped as they are typed, leaving 1.1.2026.
    QTest::keyClicks(edit.lineEdit(), "1a.1/.2026x");
    QCOMPARE(edit.text(), QStringLiteral("1.1.2026"));
    QVERIFY(edit.isValid());
    edit.setText(QStringLiteral("03/05/2026"));
    // Set text is filtered the same way; with its separators gone, 03052026 is not a date.
    QCOMPARE(edit.text(), QStringLiteral("03052026"));
    QVERIFY(!edit.isValid());
    edit.setText(QStringLiteral("31.02.2024"));
    QVERIFY(!edit.isEmpty() && !edit.isValid());
    // Blanks alone count as valid, like an empty field.
    edit.setText(QStringLiteral("  "));
    QVERIFY(edit.isValid());
}

// A page freed inside its window (as a module within the main window at the end)
// while its date field holds the focus: the field's destruction takes the focus from
// its edit, and no handler hears of it, neither the field's own (which would show the
// short date in full on a field no longer whole) nor one of the window.
void TestDateEdit::destroyedWithFocusRunsNoHandler()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *page = new QWidget;
    auto *date = new DateEdit(page);
    (new QHBoxLayout(page))->addWidget(date);
    layout->addWidget(new QLineEdit);
    layout->addWidget(page);
    window.show();
    // The window must be active before setFocus can move the focus into it.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    date->setFocus();
    // Focus given to the field lands on its inner line edit.
    QCOMPARE(QApplication::focusWidget(), date->lineEdit());
    QTest::keyClicks(date->lineEdit(), "5.3.21");
    int heard = 0;
    // The handlers are connected only after typing, so the changed signals from the typing are not
    // counted. The window outlives the page, so it serves as their context.
    connect(date, &DateEdit::changed, &window, [&] { ++heard; });
    connect(date->lineEdit(), &QLineEdit::editingFinished, &window, [&] { ++heard; });
    // Deleting the page destroys the field while its edit still holds the focus.
    delete page;
    QCOMPARE(heard, 0);
}

// Laid out as narrow as its window allows, in any font, the field shows a whole date.
void TestDateEdit::wholeDateAtTheLeastSize()
{
    for (const int points : {8, 16}) {
        QWidget window;
        QFont font = window.font();
        auto *layout = new QHBoxLayout(&window);
        auto *date = new DateEdit;
        layout->addWidget(date);
        layout->addWidget(new QLineEdit);
        font.setPointSize(points);   // set after building: the field follows its font
        window.setFont(font);
        // Shrinking to 1×1 leaves the layout at its minimum sizes.
        window.resize(1, 1);
        window.show();
        // Lets the layout and font change take effect before the text is measured.
        QCoreApplication::processEvents();
        date->setDate(QDate(2026, 12, 24));
        QVERIFY2(date->lineEdit()->fontMetrics().horizontalAdvance(date->text()) <= testing::textRoom(date->lineEdit()),
                 qPrintable(QString("%1 pt").arg(points)));
    }
}

void TestDateEdit::calendarSpeaksGerman()
{
    // With US English as the default, German month and day names can only come from a locale the
    // calendar sets itself.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DateEdit date;
    date.setDate(QDate(2026, 3, 2));
    date.show();
    // The tool button opens the calendar that calendar() returns.
    date.findChild<QToolButton *>()->click();
    QCalendarWidget *calendar = date.calendar();
    QVERIFY(calendar);
    QCOMPARE(calendar->locale().monthName(3), QString("März"));
    // Day 1 is Monday, and its short German name begins with "Mo".
    QVERIFY(calendar->locale().dayName(1, QLocale::ShortFormat).startsWith("Mo"));
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    calendar->close();
    // Restores the system default so that later tests see their usual locale.
    QLocale::setDefault(QLocale::system());
}

QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
