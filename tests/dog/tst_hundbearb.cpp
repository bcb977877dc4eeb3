// The dog editor, driven from the main window's dog page: the load, the save with
// parents and addresses, the delete, the parent and address picks, the close question
// and the dog list afterwards.
#include "ProgramTest.h"

#include "DateEdit.h"
#include "HundSel_pm.h"
#include "Hundbearb.h"
#include "LGauswahl.h"
#include "OGauswahl.h"
#include "Main.h"
#include "PanelStatusBar.h"
#include "adrselmtg.h"
#include "dbUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace testing;

namespace {

// Asta: delivered with the database, father Bruno, the placeholder as mother, breeder Müller.
// Cora: recorded here (STAT 2), codes without entry, no parents, a breeder address without name.
// Welpe: a puppy of a litter whose owner is 7; Einzel: a single dog in the ID module.
void fillFixture(Sql &sql)
{
    sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR, MGNR, OGNR, LGNR, STAT) values "
             "(1, 0, 'Müller', 'Hans', 'D', '12345', 'Bonn', 'Weg', '1', 17, 0, 0, 2)");
    sql.exec("insert into ADR (ADNR, TYP, NNAM, STAT) values (2, 0, '', 2)");
    sql.exec("insert into ADR (ADNR, TYP, NNAM, STAT) values (7, 2, 'Halter', 2)");
    sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ORT, OGNR, LGNR, MGNR) values "
             "(8, 2, 'Ostermann', 'Olga', 'Kiel', 202, 2, 5)");
    sql.exec("insert into WURF (WUID, STAT, WTAG, PAPA, MAMA, ZUNR, ETNR) values "
             "(1, 3, '05.03.2021', 10000002, 8888888, 1, 0)");
    sql.exec("insert into WURF (WUID, STAT, PAPA, MAMA, ZUNR, ETNR) values (2, 1, 10000002, 8888888, 1, 7)");
    sql.exec("insert into WURF (WUID, STAT, ZUNR, ETNR) values (3, 2, 1, 7)");
    sql.exec("insert into WURF (WUID, STAT) values (4, 3)");
    sql.exec("insert into WURF (WUID, STAT, ZUNR) values (5, 3, 2)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, ZBNR, KKL, RASS, HAAR, STAT, WUID, ZUNR) values "
             "(10000001, 'Asta', 'F', 'QB 1', '1', 'XRV', 'st', 0, 1, 1)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, ZBNR, RASS, HAAR, STAT, WUID) values "
             "(10000002, 'Bruno', 'R', 'QB 2', 'XRV', 'lsth', 0, 4)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, STAT, WUID, ZUNR) values "
             "(10000003, 'Cora', 'X', 'ZZZ', 'qq', 2, 5, 2)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, STAT, WUID, ZUNR, ETNR) values "
             "(10000004, 'Welpe', 'M', 'XRV', 'st', 2, 2, 1, 7)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, STAT, WUID, ZUNR, ETNR) values "
             "(10000005, 'Einzel', 'H', 'XRV', 'st', 2, 3, 1, 7)");
}

THundeBearbForm &E()
{
    return *HundeBearbForm;
}

// The dog list's names, in order.
QStringList listedNames()
{
    const db::Query *q2 = DataModule1->q2;
    QStringList names;
    for (int row = 0; row < q2->RecordCount(); ++row)
        names << q2->value(row, q2->columnIndex("NAME")).toString();
    return names;
}

QString currentListName()
{
    return DataModule1->q2->FieldByName("NAME").AsString();
}

// Clicks the row of the named dog in the dog page's grid.
void clickDog(const QString &name)
{
    const int row = int(listedNames().indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    QTest::mouseClick(MainForm->HundeGrid->viewport(), Qt::LeftButton, {}, rowCentre(MainForm->HundeGrid, row));
    QCOMPARE(currentListName(), name);
}

// Opens the editor with button (for a dog clicked in the list first); act runs inside it.
void openWith(QAbstractButton *button, const QString &dog, const std::function<void()> &act)
{
    if (!dog.isEmpty())
        clickDog(dog);
    onModal(HundeBearbForm, act);
    QTest::mouseClick(button, Qt::LeftButton);
    clearModalScripts();
}

void editDog(const QString &dog, const std::function<void()> &act)
{
    openWith(MainForm->AendernBtn, dog, act);
}

void newDog(const std::function<void()> &act)
{
    openWith(MainForm->NeuErfBtn, QString(), act);
}

// Types text key by key; letters without a key of their own (umlauts) come as typed text.
void type(QLineEdit *edit, const QString &text)
{
    edit->clear();
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QString status()
{
    return E().JvStatusBar1->Panels(0)->text();
}

// The selected code of a box; "-" when nothing is selected.
QString shownCode(const ui::CodeComboBox *box)
{
    return box->currentIndex() < 0 ? QString("-") : box->code();
}

} // namespace

class TestHundbearb : public ProgramTest {
    Q_OBJECT

    int count(const QString &table)
    {
        return Sql(env->databaseFile()).value("select count(*) from " + table).toInt();
    }

private slots:
    void init()
    {
        setUp(fillFixture);
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        QVERIFY(MainForm->HundeGrid->isVisible());
    }

    void cleanup() { tearDown(); }

    // Double click and Enter in the grid open the current dog; with an empty list
    // "Bearbeiten" opens nothing.
    void gridOpensTheCurrentDog()
    {
        QStringList shown;
        onModal(HundeBearbForm, [&] { shown << E().Hund_Name->text(); });
        clickDog("Cora");
        QTest::mouseDClick(MainForm->HundeGrid->viewport(), Qt::LeftButton, {},
                           rowCentre(MainForm->HundeGrid, int(listedNames().indexOf("Cora"))));
        clickDog("Einzel");
        QTest::keyClick(MainForm->HundeGrid, Qt::Key_Return);
        QCOMPARE(shown, (QStringList{"Cora", "Einzel"}));
        QTest::mouseClick(MainForm->EmptySearchFldsBtn, Qt::LeftButton);
        QTest::mouseClick(MainForm->AendernBtn, Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
    }

    void loadShowsTheDog_data()
    {
        QTest::addColumn<QString>("dog");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("koerklasse");
        QTest::addColumn<QString>("rasse");
        QTest::addColumn<QString>("haar");
        QTest::addColumn<QString>("vater");
        QTest::addColumn<QString>("vaterHaar");
        QTest::addColumn<QString>("mutter");
        QTest::addColumn<QString>("zuechter");
        QTest::addColumn<bool>("delivered");
        // Each dog is opened after Asta, so nothing of hers may stay.
        QTest::newRow("delivered, F, parents") << "Asta" << 2 << "1" << "XRV" << "st" << "Bruno" << "lsth"
                                                << "unbekannt" << "Müller" << true;
        QTest::newRow("R, no breeder") << "Bruno" << 1 << "" << "XRV" << "lsth" << "" << "-" << "" << "" << true;
        QTest::newRow("M, recorded here") << "Welpe" << 1 << "" << "XRV" << "st" << "Bruno" << "lsth" << "unbekannt"
                                          << "Müller" << false;
        QTest::newRow("codes without entry, unloadable breeder")
            << "Cora" << 0 << "" << "-" << "-" << "" << "-" << "" << "" << false;
    }

    void loadShowsTheDog()
    {
        QFETCH(QString, dog);
        QFETCH(int, sex);
        QFETCH(QString, koerklasse);
        QFETCH(QString, rasse);
        QFETCH(QString, haar);
        QFETCH(QString, vater);
        QFETCH(QString, vaterHaar);
        QFETCH(QString, mutter);
        QFETCH(QString, zuechter);
        QFETCH(bool, delivered);
        editDog("Asta", [] {});
        editDog(dog, [&] {
            QCOMPARE(E().windowTitle(), QString("Hundedaten bearbeiten"));
            QCOMPARE(E().Hund_Name->text(), dog);
            QCOMPARE(E().Hund_Sex->currentIndex(), sex);
            QCOMPARE(E().Hund_KoerklCB->currentText(), koerklasse);
            QCOMPARE(shownCode(E().Hund_Rasse), rasse);
            QCOMPARE(shownCode(E().Hund_Haar), haar);
            QCOMPARE(E().Hund_VaterName->text(), vater);
            QCOMPARE(shownCode(E().Vater_Haar), vaterHaar);
            QCOMPARE(E().Hund_MutterName->text(), mutter);
            QCOMPARE(E().edNNamAR->text(), zuechter);
            QCOMPARE(E().edVNamAR->text(), zuechter.isEmpty() ? QString() : QString("Hans"));
            // A delivered dog: only tattoo, chip, hair and the picks stay open.
            for (QWidget *w : std::initializer_list<QWidget *>{E().Hund_Name, E().Hund_QBNR, E().Hund_Sex,
                                                               E().Hund_WurfTag, E().edNNamAR, E().btnNeuAR,
                                                               E().Hund_VaterName})
                QCOMPARE(w->isEnabled(), !delivered);
            for (QWidget *w : std::initializer_list<QWidget *>{E().Hund_Tato, E().Hund_Chip, E().Hund_Haar,
                                                               E().btnSuchenAR, E().SearchVNameBtn})
                QVERIFY(w->isEnabled());
            QVERIFY(!E().Hund_Rasse->isEnabled());
        });
    }

    // A breeder address that cannot be loaded shows nothing and is not written by a save.
    void unloadableBreederIsNotOverwritten()
    {
        editDog("Asta", [] {});
        editDog("Cora", [&] {
            E().Hund_Sex->setCurrentIndex(2);
            E().Hund_Haar->setCurrentIndex(1);
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist gespeichert"));
        });
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select nnam from ADR where adnr = 2").toString(), QString());
        QCOMPARE(sql.value("select zunr from HUND where lfnr = 10000003").toInt(), 2);
        QCOMPARE(sql.value("select sex from HUND where lfnr = 10000003").toString(), QString("H"));
    }

    void newDogWithTypedParentsAndAddresses()
    {
        editDog("Asta", [] {});   // her Körklasse must not reach the new dog
        int hunde = 0, wuerfe = 0, adressen = 0;
        newDog([&] {
            QCOMPARE(E().windowTitle(), QString("Hund neu anlegen"));
            QCOMPARE(E().Hund_KoerklCB->currentIndex(), 0);
            QCOMPARE(shownCode(E().Hund_VaterRasse), QString("XRV"));
            QCOMPARE(shownCode(E().cbLandAR), QString("D"));
            // Each drop-down list is as wide as its items, and no narrower than the boxes before it.
            int breite = 0;
            for (ui::CodeComboBox *box : {E().Hund_Haar, E().Vater_Haar, E().Mutter_Haar, E().Hund_Rasse,
                                          E().Hund_VaterRasse, E().Hund_MutterRasse, E().cbLandET, E().cbLandAR}) {
                for (int i = 0; i < box->count(); ++i)
                    QVERIFY(box->droppedWidth() >= QFontMetrics(E().font()).horizontalAdvance(box->itemText(i)));
                QVERIFY(box->droppedWidth() >= breite);
                breite = box->droppedWidth();
            }
            type(E().Hund_Name, "D'Artagnan Müßig");
            E().Hund_Sex->setCurrentIndex(1);
            type(E().Hund_QBNR, "QB'9");
            type(E().Hund_Tato, "T'1");
            type(E().Hund_Chip, "C'1");
            E().Hund_WurfTag->setText("02.01.2020");
            type(E().Hund_VaterName, "Vater O'Neil");
            type(E().Hund_VaterQB, "V'1");
            E().Vater_Haar->setCurrentIndex(1);
            type(E().Hund_MutterName, "Mutter Ärger");
            E().Mutter_Haar->setCurrentIndex(1);
            type(E().edNNamAR, "O'Brien");
            type(E().edVNamAR, "Jörg");
            type(E().edPlzAR, "12'3");
            type(E().edHNrAR, "4'a");
            type(E().edMiNrAR, "42");
            type(E().edNNamET, "Weiß");
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist gespeichert"));
            QCOMPARE(E().windowTitle(), QString("Hund neu anlegen"));
            hunde = count("HUND");
            wuerfe = count("WURF");
            adressen = count("ADR");
            // A second save updates what the first created.
            type(E().Hund_Chip, "C'2");
            type(E().edMiNrAR, "43");
            type(E().Hund_VaterName, "Vater O'Neill");
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist gespeichert"));
            QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
        });
        QCOMPARE(count("HUND"), hunde);
        QCOMPARE(count("WURF"), wuerfe);
        QCOMPARE(count("ADR"), adressen);
        Sql sql(env->databaseFile());
        const auto dog = sql.rows("select h.lfnr, h.zbnr, h.sex, h.tato, h.chip, h.kkl, h.stat, w.stat, w.wtag, "
                                  "w.papa, w.mama, w.zunr, w.etnr, h.zunr, h.etnr from HUND h join WURF w on "
                                  "w.wuid = h.wuid where h.name = 'D''Artagnan Müßig'");
        QCOMPARE(dog.size(), 1);
        const QVariantList &d = dog.first();
        QCOMPARE(d[1].toString(), QString("QB'9"));
        QCOMPARE(d[2].toString(), QString("R"));
        QCOMPARE(d[3].toString(), QString("T'1"));
        QCOMPARE(d[4].toString(), QString("C'2"));
        QCOMPARE(d[5].toString(), QString());
        QCOMPARE(d[6].toInt(), 2);
        QCOMPARE(d[7].toInt(), 3);
        QCOMPARE(d[8].toDate(), QDate(2020, 1, 2));
        QCOMPARE(sql.value("select name from HUND where lfnr = " + d[9].toString()).toString(), QString("Vater O'Neill"));
        QCOMPARE(sql.value("select zbnr || sex || haar || stat from HUND where lfnr = " + d[9].toString()).toString(),
                 QString("V'1Rst6"));   // changed by the second save
        QCOMPARE(sql.value("select name || sex || stat from HUND where lfnr = " + d[10].toString()).toString(),
                 QString("Mutter ÄrgerH6"));
        QVERIFY(d[9].toInt() < d[0].toInt() && d[10].toInt() < d[0].toInt());
        QCOMPARE(d[11], d[13]);
        QCOMPARE(d[12], d[14]);
        QCOMPARE(sql.rows("select typ, nnam, vnam, plz, hnr, mgnr, lkz from ADR where adnr = " + d[11].toString()),
                 (QList<QVariantList>{{0, "O'Brien", "Jörg", "12'3", "4'a", 43, "D"}}));
        QCOMPARE(sql.value("select typ || nnam from ADR where adnr = " + d[12].toString()).toString(), QString("2Weiß"));
        // The dog page shows the dog list again, on the saved dog.
        QVERIFY(listedNames().contains("Asta"));
        QCOMPARE(currentListName(), QString("D'Artagnan Müßig"));
    }

    // The editor reads the long dog list only as far as it needs: "Bearbeiten" takes the
    // current row while the rest is still read, closing without a change reads nothing
    // again, and after a save far down the list stands on the saved dog at once, before
    // the rows above it are read.
    void editorLeavesTheLongListAlone()
    {
        Sql(env->databaseFile()).exec("execute block as declare i int = 0; begin while (i < 10000) do begin "
                                      "insert into HUND (LFNR, NAME, SEX, STAT, WUID, ZUNR) values "
                                      "(20000000 + :i, 'Zz ' || (10000 + :i), 'R', 2, 4, 1); i = i + 1; end end");
        QTest::mouseClick(MainForm->SuchenBtn, Qt::LeftButton);
        db::Query *q2 = DataModule1->q2;
        QSignalSpy reads(q2, &db::Dataset::reset);
        editDog("", [&] {
            QVERIFY(q2->fetching());
            QCOMPARE(E().Hund_Name->text(), QString("Asta"));
            QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
        });
        QCOMPARE(reads.count(), 0);

        testing::waitAllRead(q2);
        q2->MoveTo(3000);
        const QString dog = currentListName();
        editDog("", [&] {
            QCOMPARE(E().Hund_Name->text(), dog);
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist gespeichert"));
            QVERIFY(q2->fetching());
            QCOMPARE(E().Hund_Name->text(), dog);
            QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
        });
        QCOMPARE(q2->RecNo(), 3000);
        QCOMPARE(currentListName(), dog);
        QVERIFY(q2->value(2999, q2->columnIndex("NAME")).isNull());
        QCOMPARE(MainForm->HundeGrid->currentIndex().row(), 3000);
        testing::waitAllRead(q2);
        QCOMPARE(q2->RecNo(), 3000);
        QCOMPARE(currentListName(), dog);
        // The whole list, in the order the engine gives it.
        const QList<QVariantList> rows = Sql(env->databaseFile()).rows(q2->statementText());
        QCOMPARE(q2->RecordCount(), int(rows.size()));
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(q2->value(row, 0), rows[row][0]);
    }

    // After every save (with "Speichern" or as the answer to the close question), deletion or
    // declined deletion, wherever the dog stood, whatever it was renamed to and whether the
    // search still finds it, the list stands at once on the right dog, in view, with the grid
    // on the same row, and once read it is the plain read of its statement, row for row.
    void theListAfterAnEditIsThePlainRead_data()
    {
        // 'Zucht ' 1000 + n / 15 with QB-Nr 'Q' 10000 + n, after every other dog: the search for
        // the names 'Zucht 11' finds n from 1500 on, the search for the QB-Nr 'Q12' n from 2000 on.
        QTest::addColumn<QString>("search");   // the name typed in the search ('' none)
        QTest::addColumn<QString>("qbSearch"); // the QB-Nr typed in the search ('' none)
        QTest::addColumn<int>("dog");          // the dog edited: n
        QTest::addColumn<QString>("rename");   // the name typed; '' keeps it
        QTest::addColumn<QString>("qb");       // the QB-Nr typed; '' keeps it
        QTest::addColumn<QString>("how");      // "Speichern", "Ja" to the close question, "Löschen" or "Nein" to the deletion
        QTest::addColumn<int>("shown");        // the dog the list stands on (-1: the one before the edited)
        QTest::newRow("save far down, amid its name") << "" << "" << 2507 << "" << "" << "Speichern" << 2507;
        QTest::newRow("save far down, renamed to the top") << "" << "" << 2507 << "Aaaa Probe" << "" << "Speichern" << 2507;
        QTest::newRow("save far down, renamed amid names near the top")
            << "" << "" << 2507 << "Zucht 1003" << "" << "Speichern" << 2507;
        QTest::newRow("save far down, renamed to the end") << "" << "" << 2507 << "Zzzz" << "" << "Speichern" << 2507;
        QTest::newRow("save near the top, renamed far down") << "" << "" << 7 << "Zucht 1180" << "" << "Speichern" << 7;
        QTest::newRow("save in the middle, renamed amid names far down")
            << "" << "" << 1507 << "Zucht 1190" << "" << "Speichern" << 1507;
        QTest::newRow("close question far down, QB-Nr changed") << "" << "" << 2507 << "" << "X 1" << "Ja" << 2507;
        QTest::newRow("close question near the top, renamed to the end") << "" << "" << 7 << "Zzzz" << "" << "Ja" << 7;
        QTest::newRow("close question at the end, renamed to the top") << "" << "" << 2999 << "Aaaa Probe" << "" << "Ja" << 2999;
        QTest::newRow("close question in the middle, QB-Nr changed") << "" << "" << 1507 << "" << "X 1" << "Ja" << 1507;
        // The search no longer finds the dog: the next takes its place, else the one before.
        QTest::newRow("QB-Nr search, the first found out of it") << "" << "Q12" << 2000 << "" << "X 1" << "Speichern" << 2001;
        QTest::newRow("QB-Nr search, 90% down out of it, close question")
            << "" << "Q12" << 2900 << "" << "X 1" << "Ja" << 2901;
        QTest::newRow("QB-Nr search, amid it out of it") << "" << "Q12" << 2500 << "" << "X 1" << "Speichern" << 2501;
        QTest::newRow("QB-Nr search, the last found out of it") << "" << "Q12" << 2999 << "" << "X 1" << "Speichern" << -1;
        QTest::newRow("name search, the first found renamed before every found name")
            << "Zucht 11" << "" << 1500 << "Zucht 1050" << "" << "Speichern" << 1501;
        QTest::newRow("name search, amid it renamed after every found name")
            << "Zucht 11" << "" << 2250 << "Zzzz" << "" << "Speichern" << 2251;
        QTest::newRow("name search, 90% down renamed before every found name, close question")
            << "Zucht 11" << "" << 2850 << "Aaaa Probe" << "" << "Ja" << 2851;
        QTest::newRow("name search, the last found renamed after every found name")
            << "Zucht 11" << "" << 2999 << "Zucht 1250" << "" << "Speichern" << -1;
        // Renamed within the search, to before or after every other name it finds.
        QTest::newRow("QB-Nr search, the first found renamed after every found name")
            << "" << "Q12" << 2000 << "Zzzz" << "" << "Speichern" << 2000;
        QTest::newRow("QB-Nr search, 90% down renamed before every found name")
            << "" << "Q12" << 2900 << "Aaaa Probe" << "" << "Speichern" << 2900;
        QTest::newRow("name search, the last found renamed to its first name")
            << "Zucht 11" << "" << 2999 << "Zucht 1100" << "" << "Ja" << 2999;
        QTest::newRow("delete amid its name") << "" << "" << 2507 << "" << "" << "Löschen" << 2508;
        QTest::newRow("delete the last of its name") << "" << "" << 2504 << "" << "" << "Löschen" << 2505;
        QTest::newRow("delete the last dog") << "" << "" << 2999 << "" << "" << "Löschen" << -1;
        QTest::newRow("delete declined after a rename") << "" << "" << 2507 << "Aaaa Probe" << "" << "Nein" << 2507;
    }
    void theListAfterAnEditIsThePlainRead()
    {
        QFETCH(QString, search);
        QFETCH(QString, qbSearch);
        QFETCH(int, dog);
        QFETCH(QString, rename);
        QFETCH(QString, qb);
        QFETCH(QString, how);
        QFETCH(int, shown);
        // Each dog with a birth record of its own, so that a deletion takes only its own.
        Sql sql(env->databaseFile());
        sql.exec("execute block as declare i int = 0; begin while (i < 3000) do begin "
                 "insert into WURF (WUID, STAT) values (100 + :i, 3); "
                 "insert into HUND (LFNR, NAME, ZBNR, SEX, STAT, WUID, ZUNR) values (20000000 + :i, "
                 "'Zucht ' || (1000 + :i / 15), 'Q' || (10000 + :i), 'R', 2, 100 + :i, 1); i = i + 1; end end");
        const int lfnr = 20000000 + dog;
        const int expected = shown < 0 ? lfnr - 1 : 20000000 + shown;
        type(MainForm->HundName, search);
        type(MainForm->ZBNR, qbSearch);
        QTest::mouseClick(MainForm->SuchenBtn, Qt::LeftButton);
        db::Query *q2 = DataModule1->q2;
        testing::waitAllRead(q2);
        QVERIFY(q2->Locate("LFNR", lfnr));
        Boxes boxes;
        if (how == "Löschen" || how == "Nein")
            boxes.expect("Achtung - Soll der Hund wirklich gelöscht werden ?", how == "Löschen" ? ui::mrYes : ui::mrNo);
        if (how == "Ja" || how == "Nein")   // a declined deletion keeps the renamed dog, and the name it had
            boxes.expect("Änderungen speichern ?", how == "Ja" ? ui::mrYes : ui::mrNo);
        editDog("", [&] {
            if (!rename.isEmpty())
                type(E().Hund_Name, rename);
            if (!qb.isEmpty())
                type(E().Hund_QBNR, qb);
            if (how == "Speichern")
                QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QTest::mouseClick(how == "Löschen" || how == "Nein" ? E().LoeschenBtn : E().AbbrErfBtn, Qt::LeftButton);
        });
        QVERIFY(boxes.allAnswered());
        ui::DbGrid *grid = MainForm->HundeGrid;
        const auto onTheDogInView = [&] {
            QCoreApplication::processEvents();   // the grid lays its rows out
            QCOMPARE(q2->FieldByName("LFNR").AsInteger(), expected);
            QCOMPARE(grid->currentIndex().row(), q2->RecNo());
            const QModelIndex name = grid->model()->index(q2->RecNo(), grid->columnByField("NAME"));
            QVERIFY(grid->viewport()->rect().contains(grid->visualRect(name)));
        };
        onTheDogInView();
        testing::waitAllRead(q2);
        onTheDogInView();
        const QList<QVariantList> rows = sql.rows(q2->statementText());
        QCOMPARE(q2->RecordCount(), int(rows.size()));
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(q2->value(row, 0), rows[row][0]);
    }

    // The small case of the table above: the first dog of a QB-Nr search saved out of it.
    // The list stands on the dog that took its place, and "Bearbeiten" opens that one; once
    // the search finds no dog, "Bearbeiten" opens nothing.
    void saveOutOfTheSearchLeavesTheNextDogCurrent()
    {
        Sql(env->databaseFile()).exec("update HUND set ZBNR = 'QZ ' || LFNR where NAME in ('Welpe', 'Einzel')");
        type(MainForm->ZBNR, "QZ");
        QTest::mouseClick(MainForm->SuchenBtn, Qt::LeftButton);
        QCOMPARE(listedNames(), (QStringList{"Einzel", "Welpe"}));
        editDog("Einzel", [&] {
            type(E().Hund_QBNR, "XY 1");
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
        });
        QCOMPARE(listedNames(), QStringList{"Welpe"});
        QCOMPARE(currentListName(), QString("Welpe"));
        QCOMPARE(MainForm->HundeGrid->currentIndex().row(), 0);
        Boxes boxes;
        boxes.expect("Änderungen speichern ?", ui::mrYes);
        QStringList opened;
        editDog("", [&] {
            opened << E().Hund_Name->text();
            type(E().Hund_QBNR, "XY 2");
            QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(opened, QStringList{"Welpe"});
        QCOMPARE(listedNames(), QStringList());
        editDog("", [&] { opened << E().Hund_Name->text(); });
        QCOMPARE(opened, QStringList{"Welpe"});
        QCOMPARE(Sql(env->databaseFile()).value("select count(*) from HUND where ZBNR like 'XY %'").toInt(), 2);
    }

    // The saved dog is shown again after a save also when the list does not hold it,
    // so a second save updates that dog. A member number pasted with other text keeps its digits.
    void savedDogOutsideTheListStaysShown()
    {
        type(MainForm->HundName, "Cora");
        QTest::mouseClick(MainForm->SuchenBtn, Qt::LeftButton);
        QCOMPARE(listedNames(), QStringList{"Cora"});
        const int hunde = count("HUND");
        newDog([&] {
            type(E().Hund_Name, "Zora");
            E().Hund_Sex->setCurrentIndex(2);
            type(E().edNNamAR, "Zeller");
            E().edMiNrAR->setText("1, typ = 9");   // the field keeps the digits
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(E().Hund_Name->text(), QString("Zora"));
            type(E().Hund_Tato, "77");
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(E().Hund_Name->text(), QString("Zora"));
        });
        QCOMPARE(count("HUND"), hunde + 1);
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select tato from HUND where name = 'Zora'").toString(), QString("77"));
        QCOMPARE(sql.value("select name from HUND where lfnr = 10000003").toString(), QString("Cora"));
        QCOMPARE(sql.rows("select typ, mgnr from ADR where nnam = 'Zeller'"), (QList<QVariantList>{{0, 19}}));
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("qb");
        QTest::addColumn<QString>("vater");
        QTest::addColumn<int>("vaterHaar");
        QTest::addColumn<QString>("mutter");
        QTest::addColumn<QString>("mutterQB");
        QTest::addColumn<int>("mutterHaar");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("mama");   // the saved dog's mother; '' when refused
        QTest::newRow("QB of another dog") << "Neu" << "QB 1" << "" << 0 << "" << "" << 0
                                           << QStringList{"Die QB-Nummer ist bereits vergeben "} << "";
        QTest::newRow("typed mother is the dog of her QB and name")
            << "Neu" << "" << "" << 0 << "Bruno" << "QB 2" << 2 << QStringList() << "Bruno";
        QTest::newRow("typed mother with another dog's QB")
            << "Neu" << "" << "" << 0 << "Berta" << "QB 2" << 1 << QStringList{"Die QB-Nummer ist bereits vergeben "}
            << "";
        QTest::newRow("parents' hair differs")
            << "Neu" << "" << "Vati" << 1 << "Mutti" << "" << 2
            << QStringList{"Die Haarart der Mutter stimmt mit der Haarart des Vaters nicht überein! "} << "";
        QTest::newRow("parent without hair") << "Neu" << "" << "Vati" << -1 << "" << "" << 0
                                             << QStringList{"Das Haar des Vaters ist ein Pflichtfeld "} << "";
        QTest::newRow("only a mother") << "Neu" << "" << "" << 0 << "Mutti" << "" << 1 << QStringList() << "Mutti";
        QTest::newRow("placeholder father") << "Neu" << "" << "unbekannt" << 0 << "Mutti" << "" << 1
                                            << QStringList() << "Mutti";
        QTest::newRow("no name") << "" << "" << "" << 0 << "" << "" << 0
                                 << QStringList{"Der Hundename ist ein Pflichtfeld "} << "";
    }

    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, qb);
        QFETCH(QString, vater);
        QFETCH(int, vaterHaar);
        QFETCH(QString, mutter);
        QFETCH(QString, mutterQB);
        QFETCH(int, mutterHaar);
        QFETCH(QStringList, boxes);
        QFETCH(QString, mama);
        Boxes answers;
        for (const QString &b : boxes)
            answers.expect(b);
        const int hunde = count("HUND");
        newDog([&] {
            type(E().Hund_Name, name);
            E().Hund_Sex->setCurrentIndex(2);
            type(E().Hund_QBNR, qb);
            type(E().Hund_VaterName, vater);
            E().Vater_Haar->setCurrentIndex(vaterHaar);
            type(E().Hund_MutterName, mutter);
            type(E().Hund_MutterQB, mutterQB);
            E().Mutter_Haar->setCurrentIndex(mutterHaar);
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), mama.isEmpty() ? QString("Datensatz ist nicht gespeichert")
                                              : QString("Datensatz ist gespeichert"));
            QCOMPARE(E().isVisible(), true);
            if (mama.isEmpty()) {
                answers.expect("Änderungen speichern ?", ui::mrNo);
                QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
            }
        });
        QVERIFY(answers.allAnswered());
        Sql sql(env->databaseFile());
        const QVariant saved = sql.value("select m.name from HUND h join WURF w on w.wuid = h.wuid "
                                         "join HUND m on m.lfnr = w.mama where h.name = 'Neu'");
        QCOMPARE(saved.toString(), mama);
        // A refused dog still gets its typed-in parents; a taken QB number writes nothing.
        const bool qbTaken = boxes.join("").contains("QB");
        const int parents = qbTaken ? 0 : int(!vater.isEmpty() && vater != "unbekannt")
                                              + int(!mutter.isEmpty() && mutter != "Bruno");
        QCOMPARE(count("HUND"), hunde + parents + (mama.isEmpty() ? 0 : 1));
    }

    void deleteRefusalsAndConfirmation_data()
    {
        QTest::addColumn<QString>("dog");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("a father") << "Bruno" << "Hund als Elterntier gespeichert" << 0 << false;
        QTest::newRow("a puppy") << "Welpe" << "Hund als Welpe im Wurf gespeichert" << 0 << false;
        QTest::newRow("a single dog") << "Einzel" << "Hund in ID-Bearbeitung" << 0 << false;
        QTest::newRow("answered No") << "Cora" << "" << int(ui::mrNo) << false;
        QTest::newRow("answered Yes") << "Cora" << "" << int(ui::mrYes) << true;
    }

    void deleteRefusalsAndConfirmation()
    {
        QFETCH(QString, dog);
        QFETCH(QString, refusal);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        Boxes boxes;
        if (refusal.isEmpty())
            boxes.expect("Achtung - Soll der Hund wirklich gelöscht werden ?", answer);
        else
            boxes.expect(refusal);
        Sql sql(env->databaseFile());
        const QString lfnr = sql.value("select lfnr from HUND where name = '" + dog + "'").toString();
        const QString wuid = sql.value("select wuid from HUND where name = '" + dog + "'").toString();
        bool closed = false;
        editDog(dog, [&] {
            QTest::mouseClick(E().LoeschenBtn, Qt::LeftButton);
            closed = !E().isVisible();
        });
        QVERIFY(closed);
        QVERIFY(boxes.allAnswered());
        QCOMPARE(sql.value("select count(*) from HUND where lfnr = " + lfnr).toInt(), deleted ? 0 : 1);
        QCOMPARE(sql.value("select count(*) from WURF where wuid = " + wuid).toInt(), deleted ? 0 : 1);
        QCOMPARE(listedNames().contains(dog), !deleted);
    }

    // A delete that deletes nothing keeps unsaved changes: closing asks.
    void refusedDeleteAsksForChanges()
    {
        Boxes boxes;
        boxes.expect("Hund als Elterntier gespeichert");
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        editDog("Bruno", [&] {
            type(E().Hund_Tato, "999");
            QTest::mouseClick(E().LoeschenBtn, Qt::LeftButton);
        });
        QVERIFY(boxes.allAnswered());
    }

    // A new dog never saved has nothing to delete; the dog loaded before stays.
    void deleteOfAnUnsavedNewDogDeletesNothing()
    {
        editDog("Cora", [] {});
        newDog([&] { QTest::mouseClick(E().LoeschenBtn, Qt::LeftButton); });
        QCOMPARE(count("HUND where lfnr = 10000003"), 1);
    }

    void closeQuestion()
    {
        Boxes boxes;
        // Yes with a refused save keeps the editor open; No then closes it.
        boxes.expect("Änderungen speichern ?", ui::mrYes);
        boxes.expect("Der Hundename ist ein Pflichtfeld ");
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        editDog("Cora", [&] {
            E().Hund_Sex->setCurrentIndex(2);
            E().Hund_Name->clear();
            QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
            QVERIFY(E().isVisible());
            QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
            QVERIFY(!E().isVisible());
        });
        QCOMPARE(Sql(env->databaseFile()).value("select name from HUND where lfnr = 10000003").toString(),
                 QString("Cora"));
        QVERIFY(boxes.allAnswered());

        // A change after a save is asked for too; Yes saves it.
        boxes.expect("Änderungen speichern ?", ui::mrYes);
        editDog("Cora", [&] {
            E().Hund_Sex->setCurrentIndex(1);
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            type(E().Hund_Tato, "T9");
            QTest::mouseClick(E().AbbrErfBtn, Qt::LeftButton);
            QVERIFY(!E().isVisible());
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(Sql(env->databaseFile()).value("select sex || tato from HUND where lfnr = 10000003").toString(),
                 QString("RT9"));
        // The dog page lists dogs again, on the dog shown last.
        QCOMPARE(currentListName(), QString("Cora"));
        QCOMPARE(listedNames().size(), 5);
    }

    // A puppy's own row is its litter's: saving the puppy leaves the litter's owner.
    void puppyOwnerStaysOffTheLitter()
    {
        editDog("Welpe", [&] {
            QTest::mouseClick(E().btnNeuET, Qt::LeftButton);
            type(E().edNNamET, "Neuer Halter");
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist gespeichert"));
        });
        Sql sql(env->databaseFile());
        const int neu = sql.value("select adnr from ADR where nnam = 'Neuer Halter'").toInt();
        QVERIFY(neu > 7);
        QCOMPARE(sql.value("select etnr from HUND where lfnr = 10000004").toInt(), neu);
        QCOMPARE(sql.value("select etnr from WURF where wuid = 2").toInt(), 7);
    }

    void addressPicksAndGroups()
    {
        Boxes boxes;
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        QStringList statement;
        editDog("Cora", [&] {
            E().Hund_Sex->setCurrentIndex(2);
            // Enter in the owner's last name picks into the owner tab only.
            onModal(Formadrselmtg, [] {
                QCOMPARE(Formadrselmtg->edNnam->text(), QString("Oster"));
                Formadrselmtg->butUeber->click();
            });
            QTabBar *tabs = E().AdressPageControl->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());   // the owner tab
            type(E().edNNamET, "Oster");
            E().edNNamET->setFocus();
            keyStroke(E().edNNamET, Qt::Key_Return);
            QCOMPARE(E().edNNamET->text(), QString("Ostermann"));
            QCOMPARE(E().edOrtET->text(), QString("Kiel"));
            QCOMPARE(E().edMiNrET->text(), QString("5"));
            QCOMPARE(shownCode(E().cbLandET), QString("D"));   // an address without country
            QCOMPARE(E().edNNamAR->text(), QString());
            // The same address on the breeder tab brings its groups.
            onModal(Formadrselmtg, [] { Formadrselmtg->butUeber->click(); });
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());   // the breeder tab
            type(E().edNNamAR, "Oster");
            QTest::mouseClick(E().btnSuchenAR, Qt::LeftButton);
            QCOMPARE(E().edOGnummer->text(), QString("202"));
            QCOMPARE(E().edOGName->text(), QString("Grünhagen"));
            QCOMPARE(E().edLGName->text(), QString("Heide-Moor"));
            // Groups: "leeren" and the local groups of the chosen regional group.
            QTest::mouseClick(E().btnLGOther, Qt::LeftButton);
            QCOMPARE(E().edLGnummer->text(), QString());
            onModal(LGauswahlForm, [&] {
                statement = DataModule1->q1->SQL;
                auto *grid = LGauswahlForm->dbgOrt;
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 0));
            });
            type(E().edLGName, "Nord");
            E().edLGName->setFocus();
            keyStroke(E().edLGName, Qt::Key_Return);
            QCOMPARE(statement, QStringList({"select lgnr, lgname from LG", "where lgname like 'Nord%'", "order by 1"}));
            QCOMPARE(E().edLGnummer->text(), QString("1"));
            onModal(OGauswahlForm, [&] { statement = DataModule1->q1->SQL; });
            E().edOGName->clear();
            QTest::mouseClick(E().btnOGNr, Qt::LeftButton);
            QCOMPARE(statement, QStringList({"select og, bez from OG where lg = 1 order by 2"}));
            type(E().edStrET, "Neuer Weg");   // the owner tab is written after the breeder tab
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist gespeichert"));
            // Clearing a tab detaches the address; a new name makes a new one.
            QTest::mouseClick(E().btnNeuAR, Qt::LeftButton);
            QCOMPARE(E().edOGnummer->text(), QString());
            QCOMPARE(shownCode(E().cbLandAR), QString("D"));
        });
        QVERIFY(boxes.allAnswered());
        Sql sql(env->databaseFile());
        QCOMPARE(sql.rows("select zunr, etnr from HUND where lfnr = 10000003"), (QList<QVariantList>{{8, 8}}));
        QCOMPARE(sql.rows("select str, lgnr, ognr, typ from ADR where adnr = 8"),
                 (QList<QVariantList>{{"Neuer Weg", 1, 202, 2}}));
    }

    void parentPickAndClear()
    {
        editDog("Cora", [&] {
            E().Hund_Sex->setCurrentIndex(2);
            onModal(FormHsel, [] {
                QCOMPARE(FormHsel->edHnam->text(), QString("Bru"));
                QCOMPARE(FormHsel->rbgHunde->ItemIndex(), 2);
                FormHsel->butUeber->click();
            });
            type(E().Hund_VaterName, "Bru");
            E().Hund_VaterName->setFocus();
            keyStroke(E().Hund_VaterName, Qt::Key_Return);
            QCOMPARE(E().Hund_VaterName->text(), QString("Bruno"));
            QCOMPARE(shownCode(E().Vater_Haar), QString("lsth"));   // the picked dog's own hair
            QVERIFY(!E().Hund_VaterName->isEnabled());                // delivered: linked, not edited
            E().Mutter_Haar->setCurrentIndex(E().Vater_Haar->currentIndex());
            type(E().Hund_MutterName, "Mama");
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist gespeichert"));
            QVERIFY(!E().Hund_VaterName->isEnabled());
            QCOMPARE(Sql(env->databaseFile()).value("select papa from WURF where wuid = 5").toInt(), 10000002);
            // "Felder leeren" frees the father: a name typed then makes a new father.
            QTest::mouseClick(E().DelVNameBtn, Qt::LeftButton);
            QVERIFY(E().Hund_VaterName->isEnabled());
            QCOMPARE(E().Hund_VaterName->text(), QString());
            type(E().Hund_VaterName, "Neuer Vater");
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist gespeichert"));
        });
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select h.name from WURF w join HUND h on h.lfnr = w.papa where w.wuid = 5").toString(),
                 QString("Neuer Vater"));
        QCOMPARE(sql.value("select haar || stat from HUND where lfnr = 10000002").toString(), QString("lsth6"));
    }
    // A member number beyond the program's numbers, typed or pasted on a tab of a new
    // dog, is refused by "Speichern" with a box naming the field, and nothing is stored:
    // also where the file's member-number column holds larger numbers than the program
    // writes, which would make it 0.
    void memberNumberBeyondTheNumbersRefused_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("widerColumn");
        QTest::newRow("owner, typed") << 1 << false << false;
        QTest::newRow("breeder, typed, wider column") << 0 << false << true;
        QTest::newRow("owner, pasted, wider column") << 1 << true << true;
    }
    void memberNumberBeyondTheNumbersRefused()
    {
        QFETCH(int, tab);
        QFETCH(bool, pasted);
        QFETCH(bool, widerColumn);
        if (widerColumn) {
            setUp([](Sql &s) {
                fillFixture(s);
                s.exec("alter table ADR alter column MGNR type bigint");
            });
            QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        }
        const QList<QVariantList> before = Sql(env->databaseFile()).rows("select * from ADR order by adnr");
        const int hunde = count("HUND");
        Boxes boxes;
        boxes.expect(QString("Die Mitgliedsnummer ist zu groß, sie darf höchstens 2147483647 sein.\n"
                             "(Feld \"QZ Mitgliedsnr. %1\")").arg(tab ? "Eigentümer" : "Züchter"));
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        newDog([&] {
            type(E().Hund_Name, "Zora");
            E().Hund_Sex->setCurrentIndex(2);
            QTabBar *tabs = E().AdressPageControl->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            type(tab ? E().edNNamET : E().edNNamAR, "Zeller");
            QLineEdit *mitglied = tab ? E().edMiNrET : E().edMiNrAR;
            if (pasted) {
                mitglied->clear();
                QApplication::clipboard()->setText("123456789012");
                QTest::keyClick(mitglied, Qt::Key_V, Qt::ControlModifier);
            } else {
                type(mitglied, "123456789012");
            }
            QCOMPARE(mitglied->text(), QString("123456789012"));
            QTest::mouseClick(E().SaveBtn, Qt::LeftButton);
            QCOMPARE(status(), QString("Datensatz ist nicht gespeichert"));
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(count("HUND"), hunde);
        QCOMPARE(Sql(env->databaseFile()).rows("select * from ADR order by adnr"), before);
    }
};

QZMOX_TEST_MAIN(TestHundbearb)
#include "tst_hundbearb.moc"
