#include "CodeComboBox.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QtTest>

using namespace ui;

namespace {

// A sorted country box filled in an order of its own.
void fillCountries(CodeComboBox &box)
{
    box.setSorted(true);
    for (const char *item : {"DZA;Algerien;", "DK;Dänemark;", "a;Österreich;", "D;Deutschland;", "DZ;Dzongkha;"})
        box.addCodeItem(QString::fromUtf8(item));
}

} // namespace

class TestCodeComboBox : public QObject {
    Q_OBJECT
private slots:
    void sortedInsertion()
    {
        CodeComboBox box;
        fillCountries(box);
        QStringList codes;
        for (int i = 0; i < box.count(); ++i)
            codes << CodeComboBox::codeOf(box.itemText(i));
        QCOMPARE(codes, QStringList({"a", "D", "DK", "DZ", "DZA"}));   // case-insensitive, ";" first
        QCOMPARE(CodeComboBox::descriptionOf(box.itemText(1)), QString("Deutschland"));
    }

    void prefixSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("codeAfter");   // starting from "DK"
        QTest::newRow("lower case") << "d" << 1 << "D";
        QTest::newRow("code and separator") << "dz;" << 3 << "DZ";
        QTest::newRow("upper case of a lower item") << "A" << 0 << "a";
        QTest::newRow("empty text") << "" << -1 << "DK";
        QTest::newRow("no match") << "zz" << -1 << "DK";
        QTest::newRow("description is no prefix") << "Deutsch" << -1 << "DK";
    }
    void prefixSearch()
    {
        QFETCH(QString, text);
        QFETCH(int, found);
        QFETCH(QString, codeAfter);
        CodeComboBox box;
        fillCountries(box);
        box.setCurrentIndex(2);
        QCOMPARE(box.findPrefix(text), found);
        QCOMPARE(box.selectPrefix(text), found >= 0);
        QCOMPARE(box.code(), codeAfter);
    }

    void codeWithoutSelection()
    {
        CodeComboBox box;
        fillCountries(box);
        box.setCurrentIndex(-1);
        QCOMPARE(box.code(), QString());
    }

    // Typing selects the first item beginning with the typed text; the change after
    // Backspace is not completed, the next one is again.
    void completionWhileTyping()
    {
        CodeComboBox box;
        fillCountries(box);
        box.setCurrentIndex(0);
        QSignalSpy changed(&box, &CodeComboBox::userChanged);
        QTest::keyClicks(&box, "dk");
        QCOMPARE(box.code(), QString("DK"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.code(), QString("DK"));
        QTest::keyClicks(&box, "z");   // "dz": skipped once
        QCOMPARE(box.code(), QString("DK"));
        QTest::keyClicks(&box, "a");   // "dza"
        QCOMPARE(box.code(), QString("DZA"));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.at(0).at(0).toString(), QString("d"));
        QCOMPARE(changed.at(2).at(0).toString(), QString("dza"));
        QTest::keyClicks(&box, "q");   // no item: the selection stays
        QCOMPARE(box.code(), QString("DZA"));
        QCOMPARE(changed.size(), 3);
    }

    // A box set from a record holds the record's code: shown when an item has it, held
    // unchanged when none has; every set replaces what it held; a choice of the user's
    // or the program's ends the holding.
    void heldCodes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("item of the code") << "DK" << 2;
        QTest::newRow("other case kept as stored") << "dk" << 2;
        QTest::newRow("no item") << "CH" << -1;
        QTest::newRow("a prefix only") << "DZAX" << -1;
        QTest::newRow("no code") << "" << -1;
    }
    void heldCodes()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        CodeComboBox box;
        fillCountries(box);
        box.setCode("DZ");   // a previous record's code
        box.setCode(stored);
        QCOMPARE(box.currentIndex(), shown);
        QCOMPARE(box.code(), stored);
        QCOMPARE(box.holdsUnlistedCode(), shown < 0 && !stored.isEmpty());
        QTest::keyClicks(&box, "dza");
        QCOMPARE(box.code(), QString("DZA"));
        box.setCode(stored);
        box.setCurrentIndex(0);   // the program chooses an item
        QCOMPARE(box.code(), QString("a"));
    }

    // The running drop-down width is only raised, to an item's width plus 40.
    void droppedWidth()
    {
        CodeComboBox box;
        fillCountries(box);
        const QFont font = box.font();
        const int width = box.fitDroppedWidth(0, font);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (int i = 0; i < box.count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(box.itemText(i)));
        QVERIFY(width >= widest);
        QVERIFY(width <= widest + 40);
        QCOMPARE(box.droppedWidth(), width);
        QCOMPARE(box.view()->minimumWidth(), width);
        QCOMPARE(box.fitDroppedWidth(widest + 100, font), widest + 100);
        QCOMPARE(box.fitDroppedWidth(1, font), width);
    }
};

QTEST_MAIN(TestCodeComboBox)
#include "tst_codecombobox.moc"
