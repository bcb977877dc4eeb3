// The shared routines: conversions, search patterns, key filters, the snapshot
// of a form's input controls and the user's documents folder.
#include "TestSupport.h"

#include "CodeComboBox.h"
#include "DateEdit.h"
#include "QZUtils.h"
#include "WurfUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace testing;

namespace {
// Creates a W as a child of parent and gives it an object name. The parent owns it, so the tests
// never delete these widgets. The name matters where a test passes an exclusion list such as
// "edName".
template <typename W> W *named(QWidget *parent, const QString &name)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}
} // namespace

// Data-driven Qt Test cases: each slot ending in _data adds rows, and Qt Test runs the slot of the
// same name once per row, with QFETCH reading that row's columns.
class TestWurfUtil : public QObject {
    Q_OBJECT
private slots:
    void datum2Str_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << QDate(2021, 3, 5) << "05.03.2021";
        QTest::newRow("new year") << QDate(2020, 1, 1) << "01.01.2020";
        QTest::newRow("year end") << QDate(2019, 12, 31) << "31.12.2019";
        // Four digits always: the engine would read "05.03.99" as 1999.
        QTest::newRow("small year") << QDate(5, 6, 7) << "07.06.0005";
        // The year 99 stays the year 99 and is written as 0099, not as 1999.
        QTest::newRow("two-digit year") << QDate(99, 3, 5) << "05.03.0099";
    }
    void datum2Str()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(Datum2Str(date), text);
    }

    void str2Datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // Empty, blank and non-numeric text must give a null QDate instead of an error.
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("blanks") << "   " << QDate();
        QTest::newRow("no digits") << "heute" << QDate();
        QTest::newRow("short format") << "12.03.2021" << QDate(2021, 3, 12);
        QTest::newRow("single digits") << "1.2.2021" << QDate(2021, 2, 1);
        // The middle field also accepts German month names, in their short and long forms.
        QTest::newRow("short month name") << "12.Mrz.2021" << QDate(2021, 3, 12);
        QTest::newRow("long month name") << "12.März.2021" << QDate(2021, 3, 12);
        // 31 February must give a null date rather than a date rolled over into March.
        QTest::newRow("invalid day") << "31.02.2021" << QDate();
        // A trailing time is ignored and only the date part is returned.
        QTest::newRow("with time") << "12.03.2021 10:15" << QDate(2021, 3, 12);
    }
    void str2Datum()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(Str2Datum(text), date);
    }

    void str2Int_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Str2Int gives 0 for anything that is not a whole number, but it tolerates surrounding
        // blanks.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks around") << "  42 " << 42;
        QTest::newRow("negative") << "-7" << -7;
        // A partial parse counts as a failure: "12a" gives 0, not 12.
        QTest::newRow("digits then letter") << "12a" << 0;
        QTest::newRow("pasted statement") << "1, typ = 9" << 0;
        // 99999999999 does not fit in an int, so the expected result is 0 and not a wrapped value.
        QTest::newRow("too big") << "99999999999" << 0;
    }
    void str2Int()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(Str2Int(text), value);
    }

    void pattern2Like_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        // Every "*" becomes "%", a "%" is appended unless the text already ends in one, and each
        // apostrophe is doubled for an SQL literal. For example, "*hof*" becomes "%hof%" with
        // nothing added.
        QTest::newRow("appends") << "Mül" << "Mül%";
        QTest::newRow("stars at both ends") << "*hof*" << "%hof%";
        QTest::newRow("apostrophe") << "O'Neil" << "O''Neil%";
        // Empty input stays empty instead of becoming a lone "%".
        QTest::newRow("empty") << "" << "";
        // Blanks are not trimmed, so the trailing blank comes before the appended "%".
        QTest::newRow("untrimmed") << "Ab " << "Ab %";
    }
    void pattern2Like()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QCOMPARE(Pattern2Like(text), pattern);
    }

    void keyFilters_data()
    {
        // Both filters take the key by reference and set it to QChar(0) to swallow it. Backspace
        // (8) passes both filters, "." passes only the date filter, and Enter (13) passes neither.
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("digitPasses");
        QTest::addColumn<bool>("datePasses");
        QTest::newRow("digit") << QChar('7') << true << true;
        QTest::newRow("backspace") << QChar(8) << true << true;
        QTest::newRow("point") << QChar('.') << false << true;
        QTest::newRow("letter") << QChar('a') << false << false;
        QTest::newRow("enter") << QChar(13) << false << false;
        QTest::newRow("comma") << QChar(',') << false << false;
    }
    void keyFilters()
    {
        QFETCH(QChar, key);
        QFETCH(bool, digitPasses);
        QFETCH(bool, datePasses);
        // The key is copied first because each filter overwrites its argument.
        QChar k = key;
        KeyDigitsOnly(k);
        QCOMPARE(k, digitPasses ? key : QChar(0));
        k = key;
        KeyDateOnly(k);
        QCOMPARE(k, datePasses ? key : QChar(0));
    }

    void inNameList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // Entries separated by commas are matched whole and case-sensitively, so "edA" is not
        // found inside "edAlpha".
        QTest::newRow("second of two") << "edA,edB" << "edB" << true;
        QTest::newRow("first of two") << "edA,edB" << "edA" << true;
        QTest::newRow("prefix only") << "edAlpha" << "edA" << false;
        QTest::newRow("case-sensitive") << "edA" << "eda" << false;
        // An empty name in an empty list counts as found.
        QTest::newRow("empty list, empty name") << "" << "" << true;
        QTest::newRow("empty list") << "" << "edA" << false;
    }
    void inNameList()
    {
        QFETCH(QString, list);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QCOMPARE(InNameList(list, name), found);
    }

    void snapshotDetectsChanges()
    {
        QDialog form;
        auto *edit = named<QLineEdit>(&form, "edName");
        auto *check = named<QCheckBox>(&form, "chbDreh");
        auto *combo = named<QComboBox>(&form, "cbRasse");
        combo->addItems({"XRV;", "ABC;"});
        auto *memo = named<QPlainTextEdit>(&form, "mmMemo");
        auto *date = named<ui::DateEdit>(&form, "edWurftag");
        // A QSpinBox is counted by none of the five kinds, so changing it later must not change
        // the snapshot.
        auto *spin = named<QSpinBox>(&form, "spin");   // not a kind the snapshot knows
        edit->setText("Asta");
        check->setChecked(true);
        TMaskBuffer stored, fresh;
        // The empty string excludes no control, so each of the five kinds is counted once.
        FillMaskBuffer(&form, "", stored);
        QCOMPARE(stored.iAnzEdits, 1);
        QCOMPARE(stored.iAnzFlags, 1);
        QCOMPARE(stored.iAnzLists, 1);
        QCOMPARE(stored.iAnzMemos, 1);
        QCOMPARE(stored.iAnzDT, 1);

        // The text differs only by surrounding blanks, and the only other change is to the spin
        // box. The snapshots must still compare equal.
        edit->setText("  Asta ");
        spin->setValue(5);
        FillMaskBuffer(&form, "", fresh);
        QVERIFY(SameMaskBuffer(stored, fresh));

        // Each change, on its own, must make the snapshot differ. A fresh "before" is taken on
        // every pass, so earlier changes do not carry over.
        const std::function<void()> changes[] = {
            [&] { check->setChecked(false); }, [&] { combo->setCurrentIndex(1); },
            [&] { memo->setPlainText("neu"); }, [&] { date->setDate(QDate(2021, 1, 2)); },
            [&] { edit->setText("Bella"); }};
        for (const auto &change : changes) {
            TMaskBuffer before;
            FillMaskBuffer(&form, "", before);
            change();
            FillMaskBuffer(&form, "", fresh);
            QVERIFY(!SameMaskBuffer(before, fresh));
        }
        // Naming "edName" excludes the form's only line edit, which leaves zero edits.
        FillMaskBuffer(&form, "edName", fresh);
        QCOMPARE(fresh.iAnzEdits, 0);
    }

    void snapshotOverflow()
    {
        Boxes boxes;
        QDialog form;
        // 151 edits and 4 memos are one more than the buffer holds of each kind: 150 edits and 3
        // memos.
        for (int i = 0; i < 151; ++i)
            named<QLineEdit>(&form, QString("ed%1").arg(i));
        for (int i = 0; i < 4; ++i)
            named<QPlainTextEdit>(&form, QString("memo%1").arg(i));
        // One message is expected per kind that overflows, not one per extra control.
        boxes.expect("cMaxPos (Edits) überschritten");
        boxes.expect("cMaxPos (Memos) überschritten");
        TMaskBuffer buffer;
        FillMaskBuffer(&form, "", buffer);
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown().first().caption, QString("Interner Fehler"));
        // The extra controls are dropped, and the buffer keeps the capacity it does hold.
        QCOMPARE(buffer.iAnzEdits, 150);
        QCOMPARE(buffer.iAnzMemos, 3);
    }

    // ClearGroupBox must reset only the controls whose parent is box itself. Those in the nested
    // gbInner and those placed directly on the form keep their text.
    void clearGroupBoxClearsOnlyItsOwnControls()
    {
        QDialog form;
        auto *box = named<QGroupBox>(&form, "gbSuche");
        auto *edit = named<QLineEdit>(box, "edName");
        auto *check = named<QCheckBox>(box, "chb");
        auto *combo = named<QComboBox>(box, "cb");
        combo->addItems({"a", "b"});
        combo->setCurrentIndex(1);
        auto *date = named<ui::DateEdit>(box, "edDatum");
        auto *codes = named<ui::CodeComboBox>(box, "cbCodes");
        codes->addCodeItem("D;Deutschland;");
        // "CH" has no matching item, so clearing must reset the held code and not only the current
        // index.
        codes->setCode("CH");   // held without item
        auto *inner = named<QGroupBox>(box, "gbInner");
        auto *deeper = named<QLineEdit>(inner, "edDeeper");
        auto *outside = named<QLineEdit>(&form, "edOutside");
        for (QLineEdit *e : {edit, deeper, outside})
            e->setText("x");
        check->setChecked(true);
        date->setDate(QDate(2020, 1, 1));
        ClearGroupBox(&form, box);
        QCOMPARE(edit->text(), QString());
        QVERIFY(!check->isChecked());
        // A cleared combo box has no selection (-1), not its first item.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(codes->code(), QString());
        QVERIFY(date->date().isNull());
        QCOMPARE(deeper->text(), QString("x"));
        QCOMPARE(outside->text(), QString("x"));
    }

    void personalFolder()
    {
        // With NoCommonFolder set, the result must be exactly two parts separated by "|", and the
        // first part must equal the path written back to first.
        Environment env(Environment::Data::NoCommonFolder);
        QString first, second, result;
        GetPersonalFolder(first, second, result);
        const QStringList parts = result.split('|');
        QCOMPARE(parts.size(), 2);
        QVERIFY(!parts[0].isEmpty());
        QCOMPARE(first, parts[0]);
        // %USERPROFILE% must be expanded in the second output, not left as literal text.
        QVERIFY(!second.contains("%USERPROFILE%"));

        Boxes boxes;
        boxes.expect("key 'nirgends' existiert nicht unter 'HKEY_CURRENT_USER\\software'");
        // This key path under software does not exist. It must give an empty result and exactly
        // the one expected message.
        first = "software\\nirgends\\Personal";
        second.clear();
        GetPersonalFolder(first, second, result);
        QCOMPARE(result, QString());
        QVERIFY(boxes.allAnswered());
    }

    void programVersionHasFourNumbers()
    {
        // The version must be four dot-separated parts, and each part must parse as an integer.
        const QStringList parts = GetProgramVersion().split('.');
        QCOMPARE(parts.size(), 4);
        for (const QString &p : parts) {
            bool ok = false;
            p.toInt(&ok);
            QVERIFY(ok);
        }
    }
};

QZMOX_TEST_MAIN(TestWurfUtil)
#include "tst_wurfutil.moc"
