// The litter's DNA finding sheet (one page per puppy) and the ID officer's control
// sheet (twelve puppies, males first), printed from the litter forms dialog.
#include "FilledForm.h"
#include "ProgramTest.h"

#include "Main.h"
#include "WurfFormulare.h"
#include "preview.h"

#include <QPushButton>
#include <QToolButton>

using namespace testing;

namespace {

// The placeholders of one page of the DNA finding sheet, in registration order.
const QStringList cBefund = {"[1",   "b0",  "b1",    "b2",   "b3",   "[2",   "t0",    "t1",   "t2",   "t3",
                             "etname", "eta1", "eta2", "eta3", "etm", "datum", "[gc", "[psa", "[pna", "hname",
                             "zbn",  "idn", "wtag",  "vname", "vzbn", "mname", "mzbn", "entn"};

// The control sheet's placeholders: officer, litter, twelve rows of three, place and date.
QStringList kontrollNamen()
{
    QStringList names{"idbuser", "zname", "buchs"};
    for (int row = 1; row <= 12; ++row)
        for (int col = 1; col <= 3; ++col)
            names << QString("%1%2").arg(row, 2, 10, QChar('0')).arg(col);
    return names << "datum" << "idb";
}

// Litter 1: twelve puppies, sampled by the vet, kennel name first. Litter 2: thirteen
// puppies (seven males) sampled by the ID officer, with the placeholder dogs. Litter 3:
// no puppies. Litter 4: one puppy, no sampler, no officer.
void fillLitters(Sql &sql)
{
    const QStringList adr = {
        "(21, 0, 1, NULL, NULL, 'Zucht', 'Zora', 'Zuchtweg', '1', '11111', 'Zuchtort', 501, NULL, NULL)",
        "(22, 2, 1, NULL, NULL, 'Eigner', 'Emil', 'Eignerstr.', '2', '22222', 'Eignerort', 502, NULL, NULL)",
        "(23, 2, 1, NULL, 'Zwinger am Bach', 'Bach', 'Berta', 'Bachweg', '3', '33333', 'Bach*ort', NULL, NULL, NULL)",
        "(24, 5, 1, NULL, NULL, 'Idler', 'Iris', 'Idweg', '5', '55555', 'Idstadt', NULL, 'Nord', 2)",
        "(25, 4, 1, 'Dr.', 'Tierklinik', 'Vet', 'Vera', 'Tierweg', '4', '44444', 'Tierort', NULL, NULL, NULL)",
        "(26, 7, 1, NULL, NULL, 'Eigen', 'Ida', 'Heimweg', '6', '66666', 'Heimstadt', NULL, NULL, NULL)"};
    for (const QString &values : adr)
        sql.exec("insert into ADR (ADNR, TYP, ANNR, TITL, INST, NNAM, VNAM, STR, HNR, PLZ, ORT, MGNR, BZRK, LGNR) "
                 "values " + values);
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, SEX, STAT) values (100, 'Vater Rex', 'QB-V', 'R', 1)");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, SEX, STAT) values (101, 'Mutter Lola', 'QB-M', 'H', 1)");
    sql.exec("insert into WURF (WUID, STAT, WTAG, PAPA, MAMA, ZUNR, IDBE, TARZ, ARZT, ZNAM, DREH, BUCH) values "
             "(1, 1, '01.03.2024', 100, 101, 21, 24, 25, 'J', 'vom Bach', 'J', 'B')");
    for (int k = 1; k <= 12; ++k)
        sql.exec(QString("insert into HUND (LFNR, NAME, RNAM, ZBNR, SEX, TATO, CHIP, WUID, STAT, ZUNR, ETNR, WILL, "
                         "CARD, AUSW, ARCH, ENTN) values (%1, 'N%2', 'Ruf%3', 'QB-%3', '%4', %5, '2760%3', 1, 2, 21, "
                         "%6, %7, '%8', '%9', 'N', '10.04.2024')")
                     .arg(1000 + k)
                     .arg(13 - k, 2, 10, QChar('0'))
                     .arg(k, 2, 10, QChar('0'))
                     .arg(k % 2 ? 'R' : 'H')
                     .arg(k == 3 ? "'T-3'" : "NULL")
                     .arg(k <= 6 ? 22 : 23)
                     .arg(k == 2 ? "'J'" : "'N'")
                     .arg(k % 2 ? 'N' : 'J')
                     .arg(k == 1 ? "J" : "N"));
    sql.exec("insert into WURF (WUID, STAT, WTAG, PAPA, MAMA, ZUNR, IDBE, TARZ, ARZT, BUCH) values "
             "(2, 1, '02.03.2024', 100, 101, 21, 24, 25, 'N', '7')");
    for (int k = 1; k <= 13; ++k) {
        const QString name = QString("%1%2").arg(k % 2 ? 'M' : 'F').arg(k, 2, 10, QChar('0'));
        sql.exec(QString("insert into HUND (LFNR, NAME, RNAM, SEX, CHIP, WUID, STAT, ETNR, ENTN) values "
                         "(%1, '%2', 'Ruf %2', '%3', 'C%2', 2, 2, 22, %4)")
                     .arg(2000 + k)
                     .arg(name)
                     .arg(k % 2 ? 'R' : 'H')
                     .arg(k <= 10 ? QString("'%1.05.2024'").arg(k, 2, 10, QChar('0')) : QString("NULL")));
    }
    // Named "unbekannt", the placeholder father would sort among the males.
    sql.exec("update HUND set WUID = 2 where LFNR in (9999999, 8888888)");
    sql.exec("insert into WURF (WUID, STAT, WTAG, ZUNR, IDBE) values (3, 1, '03.03.2024', 21, 24)");
    sql.exec("insert into WURF (WUID, STAT, WTAG, PAPA, MAMA, IDBE) values (4, 1, '04.03.2024', 100, 101, 0)");
    sql.exec("insert into HUND (LFNR, NAME, RNAM, SEX, TATO, CHIP, WUID, STAT, ETNR) values "
             "(4001, 'Solo', 'Solo', 'R', 'T-9', '999', 4, 2, 0)");
}

} // namespace

class TestDnaKontrolle : public ProgramTest {
    Q_OBJECT

    QList<FilledForm> previews;

    // Shows the litter forms dialog for the litter and presses the buttons in one showing.
    void print(int iWurfNr, const QList<QPushButton *> &buttons)
    {
        WurfFormulareForm->iWurfNr = iWurfNr;
        onModal(WurfFormulareForm, [&] {
            for (QPushButton *b : buttons)
                QTest::mouseClick(b, Qt::LeftButton);
        });
        WurfFormulareForm->ShowModal();
    }

private slots:
    void init()
    {
        setUp(fillLitters, {.boxes = true});
        previews.clear();
        recordPreviews(previews);
    }
    void cleanup() { tearDown(); }

    // Each page carries its own puppy: name, numbers, invoice recipient and sample boxes.
    void dnaSheetHasOnePagePerPuppy()
    {
        MainForm->sPAGELinks = "1,5";
        print(1, {WurfFormulareForm->btnBefundbogen});
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        QCOMPARE(f.sFilename, QString("Befundbogen_für_Wurf"));
        QCOMPARE(f.sLinks, QString("1,5"));   // the margin is left as it is
        QCOMPARE(f.iPages, 12);
        QCOMPARE(f.values.size(), 12 * cBefund.size());
        QCOMPARE(f.pictures.size(), 12 * 4);   // "[2" is ticked with an X, no picture
        QSet<int> puppies;
        for (int page = 1; page <= 12; ++page) {
            const auto v = [&](const QString &name) { return f.value(cBefund, name, page); };
            const QString hname = v("hname");
            QVERIFY2(hname.startsWith("vom Bach Ruf"), qPrintable(hname));
            const int k = hname.right(2).toInt();
            puppies << k;
            const QString nn = QString("%1").arg(k, 2, 10, QChar('0'));
            QCOMPARE(v("zbn"), "QB-" + nn);
            QCOMPARE(v("idn"), k == 3 ? QString("T-3") : "2760" + nn);
            const QStringList recipient = k == 2   ? QStringList{"Zucht Zora", "Zuchtweg 1", "11111 Zuchtort", "", "501"}
                                          : k <= 6 ? QStringList{"Eigner Emil", "Eignerstr. 2", "22222 Eignerort", "", "502"}
                                                   : QStringList{"Bach Berta", "Bachweg 3", "Zwinger am Bach", "33333 Bachort", ""};
            QCOMPARE((QStringList{v("etname"), v("eta1"), v("eta2"), v("eta3"), v("etm")}), recipient);
            QCOMPARE((QStringList{v("wtag"), v("vname"), v("vzbn"), v("mname"), v("mzbn"), v("datum"), v("entn")}),
                     (QStringList{"01.03.2024", "Vater Rex", "QB-V", "Mutter Lola", "QB-M", "10.04.2024",
                                  "10.04.2024"}));
            // "[gc", "[psa", "[pna" and the unticked "[1", in the template's order.
            QCOMPARE(f.pictures.mid((page - 1) * 4, 4),
                     (QStringList{k % 2 ? "UnChecked_Big.jpg" : "Checked_Big.jpg",
                                  k == 1 ? "Checked_Big.jpg" : "UnChecked_Big.jpg", "UnChecked_Big.jpg",
                                  "UnChecked.jpg"}));
        }
        QCOMPARE(puppies.size(), 12);
    }

    void dnaSheetFillsTheSamplersBlock_data()
    {
        QTest::addColumn<int>("litter");
        QTest::addColumn<QStringList>("officer");   // "[1", b0 to b3
        QTest::addColumn<QStringList>("vet");       // "[2", t0 to t3
        QTest::addColumn<QString>("hname");
        QTest::addColumn<QString>("arzt");   // litter 4's sampler
        const QStringList empty{"", "", "", "", ""};
        QTest::newRow("vet") << 1 << empty
                             << QStringList{" X", "Dr. Vet Vera", "Tierweg 4", "Tierklinik", "44444 Tierort"} << ""
                             << "";
        QTest::newRow("ID officer") << 2 << QStringList{" X", "Idler Iris", "Idweg 5", "", "55555 Idstadt"} << empty
                                    << "" << "";
        QTest::newRow("nobody") << 4 << empty << empty << "Solo" << "NULL";
        QTest::newRow("ID officer without number") << 4 << empty << empty << "Solo" << "'N'";
    }
    void dnaSheetFillsTheSamplersBlock()
    {
        QFETCH(int, litter);
        QFETCH(QStringList, officer);
        QFETCH(QStringList, vet);
        QFETCH(QString, hname);
        QFETCH(QString, arzt);
        if (!arzt.isEmpty())
            Sql(env->databaseFile()).exec("update WURF set ARZT = " + arzt + " where WUID = 4");
        print(litter, {WurfFormulareForm->btnBefundbogen});
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        for (int page = 1; page <= f.iPages; ++page) {
            QStringList b, t;
            for (const char *name : {"[1", "b0", "b1", "b2", "b3"})
                b << f.value(cBefund, name, page);
            for (const char *name : {"[2", "t0", "t1", "t2", "t3"})
                t << f.value(cBefund, name, page);
            QCOMPARE(b, officer);
            QCOMPARE(t, vet);
        }
        if (!hname.isEmpty()) {   // one page; the tattoo number before the chip, no recipient
            QCOMPARE(f.iPages, 1);
            QCOMPARE(f.value(cBefund, "hname"), hname);
            QCOMPARE(f.value(cBefund, "idn"), QString("T-9"));
            QCOMPARE(f.value(cBefund, "etname"), QString());
        }
    }

    // The kennel name goes before the call name only when the litter says so.
    void dnaSheetNamesThePuppy_data()
    {
        QTest::addColumn<QString>("dreh");
        QTest::addColumn<QString>("hname");
        QTest::newRow("kennel name first") << "'J'" << "vom See Solo";
        QTest::newRow("call name first") << "'N'" << "Solo vom See";
        QTest::newRow("no order") << "NULL" << "Solo vom See";
    }
    void dnaSheetNamesThePuppy()
    {
        QFETCH(QString, dreh);
        QFETCH(QString, hname);
        Sql(env->databaseFile()).exec("update WURF set ZNAM = 'vom See', DREH = " + dreh + " where WUID = 4");
        print(4, {WurfFormulareForm->btnBefundbogen});
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.first().value(cBefund, "hname"), hname);
    }

    // A litter without puppies prints nothing, and the dialog's buttons go on working.
    void dnaSheetWithoutPuppiesLeavesTheButtonsWorking()
    {
        print(3, {WurfFormulareForm->btnBefundbogen, WurfFormulareForm->btnKontrollbogen});
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.first().sFilename, QString("Kontrollbogen_für_ID-Beauftragte"));
    }

    // Twelve rows, males first by name, the placeholder dogs left out; the thirteenth
    // puppy is announced and not printed.
    void controlSheetListsTwelvePuppies()
    {
        boxes->expect("Kontrollbogen druckt nur 12 Welpen, weiter siehe \"Hilfe\" ");
        print(2, {WurfFormulareForm->btnKontrollbogen});
        QCOMPARE(boxes->shown().size(), 1);
        QCOMPARE(boxes->shown().first().caption, QString("Wurf > 12 Welpen !"));
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        const QStringList names = kontrollNamen();
        QCOMPARE(f.sFilename, QString("Kontrollbogen_für_ID-Beauftragte"));
        QCOMPARE(f.values.size(), names.size());
        QCOMPARE(f.value(names, "idbuser"), QString("Iris Idler, Heide-Moor, Bezirk Nord"));
        QCOMPARE(f.value(names, "zname"), QString());
        QCOMPARE(f.value(names, "buchs"), QString("7 - Wurf"));
        const QList<int> order{1, 3, 5, 7, 9, 11, 13, 2, 4, 6, 8, 10};
        for (int row = 1; row <= 12; ++row) {
            const int k = order.at(row - 1);
            const QString name = QString("%1%2").arg(k % 2 ? 'M' : 'F').arg(k, 2, 10, QChar('0'));
            const QString nn = QString("%1").arg(row, 2, 10, QChar('0'));
            QCOMPARE((QStringList{f.value(names, nn + "1"), f.value(names, nn + "2"), f.value(names, nn + "3")}),
                     (QStringList{"Ruf " + name, "C" + name, k <= 10 ? "Ja" : "Nein"}));
        }
        QCOMPARE(f.value(names, "datum"), QString("Idstadt, 10.05.2024"));
        QCOMPARE(f.value(names, "idb"), QString());
    }

    // Exactly twelve puppies fill the sheet without the box.
    void controlSheetOfTwelvePuppiesShowsNoBox()
    {
        print(1, {WurfFormulareForm->btnKontrollbogen});
        QVERIFY(boxes->shown().isEmpty());
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        const QStringList names = kontrollNamen();
        QCOMPARE(f.value(names, "zname"), QString("vom Bach"));
        QCOMPARE(f.value(names, "buchs"), QString("B - Wurf"));
        // Males first by name (N02 is Ruf11), the last row the female N11 (Ruf02).
        QCOMPARE(f.value(names, "011"), QString("Ruf11"));
        QCOMPARE((QStringList{f.value(names, "121"), f.value(names, "122"), f.value(names, "123")}),
                 (QStringList{"Ruf02", "276002", "Ja"}));
        QCOMPARE(f.value(names, "datum"), QString("Idstadt, 10.04.2024"));
    }

    // Without the litter's officer the user's own line and place are printed; the last
    // row without sampling date leaves the date empty.
    void controlSheetFallsBackToTheUser()
    {
        print(4, {WurfFormulareForm->btnKontrollbogen});
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        const QStringList names = kontrollNamen();
        QCOMPARE(f.value(names, "idbuser"), QString("Ida Eigen"));
        QCOMPARE((QStringList{f.value(names, "011"), f.value(names, "012"), f.value(names, "013")}),
                 (QStringList{"Solo", "999", "Nein"}));
        for (const char *empty : {"021", "022", "023", "121", "122", "123", "buchs"})
            QCOMPARE(f.value(names, empty), QString());
        QCOMPARE(f.value(names, "datum"), QString("Heimstadt, "));
    }

    // A litter not saved yet has no number: the control sheet is refused like every
    // litter print and never lists the puppies of all litters.
    void controlSheetOfAnUnsavedLitterIsRefused()
    {
        print(0, {WurfFormulareForm->btnKontrollbogen});
        print(-1, {WurfFormulareForm->btnKontrollbogen});
        QCOMPARE(previews.size(), 0);
        QVERIFY(frmPrintPreview->ExpBtn->isHidden());
    }
};

QZMOX_TEST_MAIN(TestDnaKontrolle)
#include "tst_dnakontrolle.moc"
