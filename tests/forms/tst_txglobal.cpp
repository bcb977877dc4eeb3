// Conversions between twips and the page set-up's texts, in centimetres and inches.
#include "txglobal.h"

#include <QTest>

class TestTxGlobal : public QObject {
    Q_OBJECT
private slots:
    // Each test ends back in unit 2, the centimetre unit of the "cm" rows, so a row that switches
    // to inches (unit 1) cannot carry over into the next test.
    void cleanup() { nMeasureUnit = 2; }

    // This slot runs before any row sets the unit, so it checks the value the global starts with.
    void germanCentimetreIsTheStartUnit() { QCOMPARE(nMeasureUnit, 2); }

    void twipsToText_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<float>("twips");
        QTest::addColumn<QString>("text");
        // The centimetre rows fit 567 twips per centimetre: 1134 / 567 = 2,000 gives "2,00", and
        // 396 / 567 = 0,698 rounds to "0,70".
        QTest::newRow("cm left margin") << 2 << 1134.f << "2,00";
        QTest::newRow("cm other margins") << 2 << 396.f << "0,70";
        QTest::newRow("cm A4 width") << 2 << 11906.f << "21,00";
        // 16837 / 567 = 29,695 lies just below the half, so the height reads "29,69", not "29,70".
        QTest::newRow("cm A4 height") << 2 << 16837.f << "29,69";
        QTest::newRow("cm small") << 2 << 100.f << "0,18";
        QTest::newRow("cm zero") << 2 << 0.f << "0,00";
        // The texts use a comma for decimals and a point between thousands: 699678 / 567 = 1234
        // gives "1.234,00".
        QTest::newRow("cm thousands") << 2 << 699678.f << "1.234,00";
        // The inch rows use 1440 twips per inch: 11906 / 1440 = 8,268 gives "8,27".
        QTest::newRow("inch A4 width") << 1 << 11906.f << "8,27";
        QTest::newRow("inch one") << 1 << 1440.f << "1,00";
        QTest::newRow("inch letter height") << 1 << 15840.f << "11,00";
        // One rounding: 1,0250003 inch is 1,03, not 1,025 rounded again.
        QTest::newRow("inch just above half") << 1 << 1476.f << "1,03";
        // 56941 / 567 = 100,42504 lies just above the half of the second decimal, so the text
        // rounds up to "100,43".
        QTest::newRow("cm just above half, wide") << 2 << 56941.f << "100,43";
    }
    void twipsToText()
    {
        QFETCH(int, unit);
        QFETCH(float, twips);
        QFETCH(QString, text);
        nMeasureUnit = unit;
        QCOMPARE(Twips2DlgString(twips), text);
    }

    void textToTwips_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("twips");
        QTest::newRow("cm 2,0") << 2 << "2,0" << 1134;
        // Reading truncates instead of rounding: 0,7 × 567 = 396,9 becomes 396.
        QTest::newRow("cm 0,7 truncated") << 2 << "0,7" << 396;
        QTest::newRow("cm 0,1") << 2 << "0,1" << 56;
        QTest::newRow("cm comma") << 2 << "2,5" << 1417;
        QTest::newRow("cm point") << 2 << "2.5" << 1417;
        // 21,00 × 567 = 11907 is one twip more than the 11906 that shows as "21,00", so a shown
        // value does not always read back to its own twips.
        QTest::newRow("cm shown width back") << 2 << "21,00" << 11907;
        QTest::newRow("cm shown height back") << 2 << "29,69" << 16834;
        QTest::newRow("inch 2,0") << 1 << "2,0" << 2880;
        // 0,7 has no exact binary value, so 0,7 × 1440 lands just below 1008 and truncates to
        // 1007.
        QTest::newRow("inch 0,7 is 1007 not 1008") << 1 << "0,7" << 1007;
        QTest::newRow("inch negative toward zero") << 1 << "-0,7" << -1007;
        QTest::newRow("blanks around") << 2 << " 2,0 " << 1134;
        // Empty text, text without a number and text with two separators all read as 0 twips.
        QTest::newRow("empty") << 2 << "" << 0;
        QTest::newRow("no number") << 2 << "abc" << 0;
        QTest::newRow("two separators") << 2 << "1,2,3" << 0;
        // 1e300 inches is far beyond the int range, and the result is clamped to the largest int
        // instead of overflowing.
        QTest::newRow("huge stays in range") << 1 << "1e300" << std::numeric_limits<int>::max();
    }
    void textToTwips()
    {
        QFETCH(int, unit);
        QFETCH(QString, text);
        QFETCH(int, twips);
        nMeasureUnit = unit;
        QCOMPARE(DlgString2Twips(text), twips);
    }

    void commaAndPointReadAlike()
    {
        QCOMPARE(DlgString2Float("2,5"), 2.5);
        QCOMPARE(DlgString2Float("2.5"), 2.5);
        QCOMPARE(DlgString2Float("0,7"), 0.7);
    }

    // Margins as the main window holds them survive the way through the dialog's texts.
    void marginsRoundTrip()
    {
        // 396 becomes "0,70", and 0,70 × 567 = 396,9 truncates back to 396, so it is the
        // truncation that returns the smaller margin unchanged.
        for (int twips : {396, 1134}) {
            QCOMPARE(DlgString2Twips(Twips2DlgString(twips)), twips);
        }
    }
};

QTEST_APPLESS_MAIN(TestTxGlobal)
#include "tst_txglobal.moc"
