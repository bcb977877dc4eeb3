// The main window: module buttons and the modules' unsaved-changes answers, the
// search pages with the dog and address searches, the menus and the registry.
#include "ProgramTest.h"

#include "Address.h"
#include "Main.h"
#include "Modul.h"
#include "Registry.h"
#include "Shell.h"
#include "dbUnit.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace testing;

namespace {

// A module that answers the main window's question as the test says and counts the questions.
class FakeModul : public TModulForm {
public:
    // The value obGespeichert hands back to the main window; a test sets it to false to make this
    // module refuse, and the window then opens no page and no other module.
    bool answer = true;
    int asked = 0;
    // Counts each question before answering, so a test can compare asked before and after a click
    // to learn whether the main window asked this module at all.
    bool obGespeichert() override
    {
        ++asked;
        return answer;
    }
};

// Seeds the database for every test: three addresses, two litters and four dogs, of which only
// three can appear in a dog list.
void fillDogs(Sql &sql)
{
    // Address 11 is the breeder of Asta and of Dino, and the only one with an institution; its
    // umlauts check that matching works beyond ASCII.
    sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ORT, INST, STAT) values (11, 0, 'Müller', 'Jörg', 'Bad Tölz', 'Zwinger GmbH', 2)");
    // The doubled quote stores O'Neil, which the address search's apostrophe row looks for.
    sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ORT, STAT) values (12, 0, 'O''Neil', 'Ann', 'Bonn', 2)");
    sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ORT, STAT) values (13, 2, 'Müllerin', 'Eva', 'Berlin', 2)");
    // Litter 1 is dated 05.03.2021 and litter 2 is dated 01.01.2019; the birth-date rows of
    // dogSearch match against these two.
    sql.exec("insert into WURF (WUID, STAT, WTAG) values (1, 1, '05.03.2021')");
    sql.exec("insert into WURF (WUID, STAT, WTAG) values (2, 3, '01.01.2019')");
    // Asta carries stud-book QB 1234, tattoo T17 and chip 276001, and Bello QB 1299, T28 and
    // 276002; the stud-book, tattoo and chip rows tell the two dogs apart by these values.
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, TATO, CHIP, SEX, WUID, ZUNR) values "
             "(10000000, 'Asta vom Mühlbach', 'QB 1234', 'T17', '276001', 'H', 1, 11)");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, TATO, CHIP, SEX, WUID, ZUNR) values "
             "(10000001, 'Bello von D''Alberti', 'QB 1299', 'T28', '276002', 'R', 1, 12)");
    // A parent typed in by the litter module: a birth record, but no breeder address.
    sql.exec("insert into HUND (LFNR, NAME, SEX, WUID, ZUNR) values (10000002, 'Cora vom Hof', 'H', 2, 0)");
    // No litter or birth record: never listed.
    sql.exec("insert into HUND (LFNR, NAME, SEX, WUID, ZUNR) values (10000003, 'Dino', 'R', 99, 11)");
    // A litter row with WUID 0 gives the placeholder dogs a birth record of their own.
    sql.exec("insert into WURF (WUID, STAT) values (0, 3)");   // the placeholders' record
    // The placeholders now point to litter 0 and breeder 11 like real dogs, so the dog search's
    // empty row, which expects only the three named dogs, shows that they are left out for another
    // reason than a missing record.
    sql.exec("update HUND set WUID = 0, ZUNR = 11 where LFNR in (9999999, 8888888)");
}

// Walks q2 from its first row to Eof and collects NAME, so the list keeps the query's order; q2's
// cursor is left past the last row.
QStringList dogNames()
{
    QStringList names;
    db::Query *q2 = DataModule1->q2;
    for (q2->First(); !q2->Eof(); q2->Next())
        names << q2->FieldByName("NAME").AsString();
    return names;
}

// Does the same on q1 with NNAM, the column that the address search rows compare.
QStringList addressNames()
{
    QStringList names;
    db::Query *q1 = DataModule1->q1;
    for (q1->First(); !q1->Eof(); q1->Next())
        names << q1->FieldByName("NNAM").AsString();
    return names;
}

// Sends Return to the field; the dog and address tests start their search this way instead of
// pressing the search button.
void pressEnter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

} // namespace

// Every test starts the program anew on fillDogs' data, with the two fakes in place of the litter
// and single-dog modules.
class TestMainWindow : public ProgramTest {
    Q_OBJECT

    FakeModul *wurf = nullptr, *einzelhund = nullptr;

private slots:
    // The boxes option gives the tests the recorder named boxes, which answers the program's
    // message boxes.
    void init()
    {
        setUp(fillDogs, {.boxes = true});
        // The fakes go into the global form pointers, so the main window asks them and shows or
        // hides them.
        WurfForm = wurf = new FakeModul;
        EinzelhundForm = einzelhund = new FakeModul;
    }
    void cleanup()
    {
        // The globals are reset to null before tearDown, so nothing holds the fakes of this test
        // afterwards.
        WurfForm = EinzelhundForm = nullptr;
        tearDown();
    }

    void shownWithEverythingInactive()
    {
        // At start the picture panel shows, both search pages are hidden and no module button is
        // flat, flat being the mark of an active button.
        QCOMPARE(MainForm->windowTitle(), QString("QZ - MOX"));
        QVERIFY(MainForm->PicPanel->isVisible());
        QVERIFY(!MainForm->HundePage->isVisible());
        QVERIFY(!MainForm->AdressPage->isVisible());
        for (QPushButton *b : MainForm->JvPanel1->findChildren<QPushButton *>())
            QVERIFY(!b->isFlat());
        QVERIFY(!MainForm->Suchennach1->menuAction()->isVisible());
        QStringList menus;
        for (QAction *a : MainForm->MainMenu1->actions())
            menus << a->text();
        // The menu texts are compared exactly, trailing blanks included.
        QCOMPARE(menus, (QStringList{"Datei   ", "Suchen nach   ", "Grundeinstellungen", "Hilfe"}));
        // The first activation filled both lists, unfiltered.
        QCOMPARE(DataModule1->q2->RecordCount(), 3);
        QCOMPARE(DataModule1->q1->RecordCount(), 3);
    }

    // The address search shows its first rows and reads the rest while the window is
    // idle: nothing waits for the whole list, the start neither.
    void addressSearchLeavesTheRestToIdleTime()
    {
        // Adds 10000 addresses with ADNR 100 to 10099 in one statement block; with the three from
        // fillDogs that makes the 10003 expected below.
        Sql(env->databaseFile()).exec("execute block as declare i int = 0; begin while (i < 10000) do begin "
                                      "insert into ADR (ADNR, TYP, NNAM) values (100 + :i, 2, 'Zz'); i = i + 1; end end");
        MainForm->SearchAdr();
        // The search has already returned, yet q1 is still fetching, so the rest is read later.
        QVERIFY(DataModule1->q1->fetching());
        testing::waitAllRead(DataModule1->q1);
        QCOMPARE(DataModule1->q1->fetchedCount(), 10003);
    }

    void dogButtonTogglesThePage()
    {
        // The name field and the status panel are filled first, so the asserts can show that
        // opening the page clears both.
        MainForm->HundName->setText("Asta");
        MainForm->StatBarMain->Panels(0)->setText("3 Einzelhunde");
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        QVERIFY(MainForm->HundePage->isVisible());
        QVERIFY(!MainForm->PicPanel->isVisible());
        QVERIFY(MainForm->HundeBtn->isFlat());
        QCOMPARE(MainForm->HundName->text(), QString());
        QCOMPARE(MainForm->StatBarMain->Panels(0)->text(), QString());
        // The page opens on the unfiltered list of three, even though "Asta" was in the name
        // field.
        QCOMPARE(DataModule1->q2->RecordCount(), 3);
        // Opening a page asks each module exactly once.
        QCOMPARE(wurf->asked, 1);
        QCOMPARE(einzelhund->asked, 1);

        // The second click closes the page and clears the field again, and q2 keeps its three
        // rows.
        MainForm->HundName->setText("Bello");
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        QVERIFY(!MainForm->HundePage->isVisible());
        QVERIFY(MainForm->PicPanel->isVisible());
        QVERIFY(!MainForm->HundeBtn->isFlat());
        QCOMPARE(MainForm->HundName->text(), QString());
        QCOMPARE(DataModule1->q2->RecordCount(), 3);
    }

    void pagesCloseEachOther()
    {
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        // Text typed into the address page's field while the dog page is open is gone once the
        // address page opens.
        MainForm->SearchNNEdit->setText("Mü");
        QTest::mouseClick(MainForm->AdressBtn, Qt::LeftButton);
        QVERIFY(MainForm->AdressPage->isVisible());
        QVERIFY(!MainForm->HundePage->isVisible());
        QVERIFY(!MainForm->HundeBtn->isFlat());
        QVERIFY(MainForm->AdressBtn->isFlat());
        QCOMPARE(MainForm->SearchNNEdit->text(), QString());
        QCOMPARE(DataModule1->q1->RecordCount(), 3);
        // btnClose is the address page's close button; it brings the picture panel back.
        QTest::mouseClick(MainForm->btnClose, Qt::LeftButton);
        QVERIFY(!MainForm->AdressPage->isVisible());
        QVERIFY(MainForm->PicPanel->isVisible());
    }

    void moduleOpensOverAPageAndClosesEverything()
    {
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        QCOMPARE(einzelhund->asked, 2);   // once for "Hunde", once for "ID - Wurf"
        QVERIFY(wurf->isVisible());
        QVERIFY(MainForm->HundePage->isVisible());   // stays open beneath
        QVERIFY(MainForm->HundeBtn->isFlat());
        QVERIFY(MainForm->BtnWurf->isFlat());

        // The second module opens on top of the first, and both stay visible.
        QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
        QVERIFY(einzelhund->isVisible());
        QVERIFY(wurf->isVisible());

        // The open litter module's button again: asks it, then hides everything.
        const int before = wurf->asked;
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        QCOMPARE(wurf->asked, before + 1);
        QVERIFY(!wurf->isVisible());
        QVERIFY(!einzelhund->isVisible());
        QVERIFY(!MainForm->HundePage->isVisible());
        QVERIFY(MainForm->PicPanel->isVisible());
        QVERIFY(!MainForm->BtnWurf->isFlat());
    }

    void unsavedModuleBlocksTheSwitch()
    {
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        // From here on, the open litter module refuses every question.
        wurf->answer = false;
        const int asked = einzelhund->asked;
        QTest::mouseClick(MainForm->AdressBtn, Qt::LeftButton);
        // The address page stays closed because the litter module said no.
        QVERIFY(!MainForm->AdressPage->isVisible());
        QCOMPARE(einzelhund->asked, asked);   // the asking stops at the first "no"
        QVERIFY(wurf->isVisible());
        // The single-dog module's button is blocked in the same way and its module stays hidden.
        QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
        QVERIFY(!einzelhund->isVisible());

        // A module that keeps its changes is not hidden by its own button either; the
        // button stays active, so every further press asks again.
        for (int press = 1; press <= 2; ++press) {
            const int before = wurf->asked;
            QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
            QCOMPARE(wurf->asked, before + 1);
            QVERIFY(wurf->isVisible());
            QVERIFY(MainForm->BtnWurf->isFlat());
        }

        // "Ende" asks too and closes nothing while a module says no.
        QTest::mouseClick(MainForm->PrgmEndeBtn, Qt::LeftButton);
        // The refusal keeps the window open, and no confirmation is asked for.
        QVERIFY(MainForm->isVisible());
        wurf->answer = true;
        // Once the module agrees, the program asks for confirmation; the answer No keeps it
        // running.
        boxes->expect("Wollen Sie QZ-MOX wirklich beenden ?", ui::mrNo);
        QTest::mouseClick(MainForm->PrgmEndeBtn, Qt::LeftButton);
        QVERIFY(MainForm->isVisible());
    }

    void exitAsksTheModulesFirst()
    {
        // A module that keeps its input keeps the program open, unasked.
        wurf->answer = false;
        // The menu's M2Exit asks the module once; its "no" ends the matter before any box appears.
        MainForm->findChild<QAction *>("M2Exit")->trigger();
        QCOMPARE(wurf->asked, 1);
        QVERIFY(MainForm->isVisible());
        wurf->answer = true;
        boxes->expect("Wollen Sie QZ-MOX wirklich beenden ?", ui::mrNo);
        MainForm->findChild<QAction *>("M2Exit")->trigger();
        QCOMPARE(wurf->asked, 2);
        // allAnswered shows that the confirmation was really shown on the second exit.
        QVERIFY(boxes->allAnswered());
    }

    // A module covers exactly the area right of the button column, between the menu
    // and the status bar, at every size of the window.
    void modulesCoverTheAreaRightOfTheButtons()
    {
        // Only the litter module is opened; the single-dog module is checked below all the same.
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        for (const QSize size : {QSize(1000, 700), QSize(800, 600), QSize(1366, 768)}) {
            MainForm->resize(size);
            // The right edge of the button column in the main window's coordinates; the covered
            // area starts there.
            const int left = MainForm->JvPanel1->mapTo(MainForm, QPoint(MainForm->JvPanel1->width(), 0)).x();
            // The area begins on the first row below the menu bar.
            const int top = MainForm->MainMenu1->geometry().bottom() + 1;
            // The area reaches to the window's right edge and down to the status bar; for example,
            // a column ending at x 200 in a window 1000 wide leaves a width of 800.
            const QRect area(left, top, MainForm->width() - left, MainForm->StatBarMain->geometry().top() - top);
            for (TModulForm *modul : {WurfForm, EinzelhundForm})
                QCOMPARE(QRect(modul->mapTo(MainForm, QPoint()), modul->size()), area);
        }
    }

    // A module opened over a page covers its "Beenden" too: no key or click reaches it,
    // so it neither asks nor hides the module.
    void coveredPageEndDoesNothing()
    {
        // The same check runs once over the dog page and once over the address page.
        for (QPushButton *page : {MainForm->HundeBtn, MainForm->AdressBtn}) {
            QTest::mouseClick(page, Qt::LeftButton);
            QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
            // Each page has its own end button: btnHunde_End for the dogs and btnClose for the
            // addresses.
            QPushButton *end = page == MainForm->HundeBtn ? MainForm->btnHunde_End : MainForm->btnClose;
            const int asked = wurf->asked;
            // click() is programmatic, so it reaches the button's clicked signal even while the
            // module covers it; the asserts show that the press neither asks the module nor hides
            // it.
            end->click();
            QCOMPARE(wurf->asked, asked);
            QVERIFY(wurf->isVisible());
            QVERIFY(end->isVisible());
            // The litter button closes the module and the page beneath it, which puts the window
            // back on the picture panel for the next page.
            QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
            QVERIFY(MainForm->PicPanel->isVisible());
        }
    }

    // Each row names a search field by its object name, the text typed into it and the dog names
    // expected, in their listed order.
    void dogSearch_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        const QStringList all = {"Asta vom Mühlbach", "Bello von D'Alberti", "Cora vom Hof"};
        // Dino, whose litter 99 does not exist, and the placeholders never appear.
        QTest::newRow("nothing: every dog with a record, placeholders left out") << "HundName" << "" << all;
        QTest::newRow("name prefix") << "HundName" << "Be" << QStringList{"Bello von D'Alberti"};
        // Stars mark a match anywhere in the name, so "*vom*" finds both "vom" dogs.
        QTest::newRow("name inside") << "HundName" << "*vom*" << QStringList{"Asta vom Mühlbach", "Cora vom Hof"};
        QTest::newRow("case-sensitive") << "HundName" << "asta" << QStringList{};
        QTest::newRow("apostrophe") << "HundName" << "Bello von D'A" << QStringList{"Bello von D'Alberti"};
        QTest::newRow("placeholder by name") << "HundName" << "unbek" << QStringList{};
        // The star after "QB 12" takes QB 1234 and QB 1299; without it, "QB 123" matches only QB
        // 1234 as a prefix.
        QTest::newRow("stud-book with star") << "ZBNR" << "QB 12*" << QStringList{"Asta vom Mühlbach", "Bello von D'Alberti"};
        QTest::newRow("stud-book prefix") << "ZBNR" << "QB 123" << QStringList{"Asta vom Mühlbach"};
        // "T2" is a prefix of T28 but not of T17.
        QTest::newRow("tattoo") << "TaetowNr" << "T2" << QStringList{"Bello von D'Alberti"};
        QTest::newRow("chip") << "IDNr" << "276001" << QStringList{"Asta vom Mühlbach"};
        QTest::newRow("birth date") << "WTag" << "01.01.2019" << QStringList{"Cora vom Hof"};
        // A date of "0" gives the same list as an empty date field.
        QTest::newRow("birth date 0") << "WTag" << "0" << all;
        // "1.1.2019" and "01.01.19" must both find litter 2, dated 01.01.2019, which means the
        // entry is read as a date rather than as text.
        QTest::newRow("birth date without leading zeros") << "WTag" << "1.1.2019" << QStringList{"Cora vom Hof"};
        QTest::newRow("birth date, two-digit year") << "WTag" << "01.01.19" << QStringList{"Cora vom Hof"};
        QTest::newRow("birth date with stars") << "WTag" << "*05.03.2021*" << QStringList{"Asta vom Mühlbach", "Bello von D'Alberti"};
        // Text in the breeder field changes nothing: the list stays the full three.
        QTest::newRow("breeder field not read") << "Zuechter" << "Müller" << all;
    }

    void dogSearch()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        // The field is found by its object name, as given in the data row; the QVERIFY stops the
        // test on a name that no field has.
        auto *edit = MainForm->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(text);
        // "alt" is set so that the assert can show that the search clears the status panel.
        MainForm->StatBarMain->Panels(0)->setText("alt");
        pressEnter(edit);
        QCOMPARE(MainForm->StatBarMain->Panels(0)->text(), QString());
        QCOMPARE(dogNames(), names);
        // The grid shows as many rows as q2 holds.
        QCOMPARE(MainForm->HundeGrid->model()->rowCount(), names.size());
    }

    void dogWithoutBreederShowsEmptyBreeder()
    {
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        QTest::keyClicks(MainForm->HundName, "Cora");
        QTest::mouseClick(MainForm->SuchenBtn, Qt::LeftButton);
        QCOMPARE(DataModule1->q2->RecordCount(), 1);
        // Cora's ZUNR 0 matches no address, so her breeder column is empty and she is still
        // listed.
        QCOMPARE(DataModule1->q2->FieldByName("Zuechter").AsString(), QString());
        QTest::keyClicks(MainForm->HundName, "");
        MainForm->HundName->clear();
        QTest::mouseClick(MainForm->SuchenBtn, Qt::LeftButton);
        // With the field empty, the first row is Asta, whose breeder 11 is shown as first name and
        // last name.
        QCOMPARE(DataModule1->q2->FieldByName("Zuechter").AsString(), QString("Jörg Müller"));
        const QAbstractItemModel *m = MainForm->HundeGrid->model();
        // Column 0 is hidden, while column 1 is the name and column 5 the breeder.
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Name"));
        QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QString("Züchter"));
        QVERIFY(MainForm->HundeGrid->isColumnHidden(0));
    }

    void emptyingTheFieldsEmptiesTheList()
    {
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        for (QLineEdit *e : MainForm->SuchkriterienGB->findChildren<QLineEdit *>())
            e->setText("x");
        QTest::mouseClick(MainForm->EmptySearchFldsBtn, Qt::LeftButton);
        for (QLineEdit *e : MainForm->SuchkriterienGB->findChildren<QLineEdit *>())
            QCOMPARE(e->text(), QString());
        // Emptying the dog fields leaves q2 open with no rows, whereas emptying the address fields
        // closes q1.
        QVERIFY(DataModule1->q2->Active());
        QCOMPARE(DataModule1->q2->RecordCount(), 0);
    }

    void badBirthDateIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a word") << "gestern";
        // 31 February does not exist and month 13 cannot be a month, so these fail as dates even
        // though their format is right.
        QTest::newRow("no such day") << "31.02.2020";
        QTest::newRow("no such month") << "01.13.2020";
        QTest::newRow("letters after the date") << "05.03.2021x";
    }
    void badBirthDateIsRefused()
    {
        QFETCH(QString, text);
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        // The row count before the bad date, to show afterwards that the list did not change.
        const int listed = DataModule1->q2->RecordCount();
        QTest::keyClicks(MainForm->WTag, text);
        // The box must contain this text and is answered with OK.
        boxes->expect("ist kein gültiges Wurfdatum", ui::mrOk);
        pressEnter(MainForm->WTag);
        QCOMPARE(boxes->shown().size(), 1);
        const ui::MessageRecord box = boxes->shown().last();
        QCOMPARE(box.caption, QString("Achtung !"));
        // The message starts with the rejected entry in double quotes.
        QVERIFY(box.text.startsWith("\"" + text + "\""));
        // No statement ran: the list stays as it was.
        QVERIFY(DataModule1->q2->Active());
        QCOMPARE(DataModule1->q2->RecordCount(), listed);
    }

    void addressSearch_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("institut");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << "" << "" << "" << QStringList{"Müller", "Müllerin", "O'Neil"};
        // "B" is a prefix of Bad Tölz, Berlin and Bonn, so all three addresses match.
        QTest::newRow("place prefix") << "" << "" << "B" << QStringList{"Müller", "Müllerin", "O'Neil"};
        QTest::newRow("longer place prefix") << "" << "" << "Bo" << QStringList{"O'Neil"};
        // "Müller" as a prefix also finds Müllerin.
        QTest::newRow("last name prefix") << "Müller" << "" << "" << QStringList{"Müller", "Müllerin"};
        QTest::newRow("apostrophe") << "O'N" << "" << "" << QStringList{"O'Neil"};
        QTest::newRow("institution inside") << "" << "*GmbH*" << "" << QStringList{"Müller"};
        // Only Müller has a last name starting with M, the institution Zw… and the place Bad….
        QTest::newRow("all three") << "M*" << "Zw" << "Bad" << QStringList{"Müller"};
        QTest::newRow("case-sensitive") << "müller" << "" << "" << QStringList{};
        // A last name of blanks searches like an empty field.
        QTest::newRow("blanks only") << "  " << "" << "" << QStringList{"Müller", "Müllerin", "O'Neil"};
    }

    void addressSearch()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, institut);
        QFETCH(QString, ort);
        QFETCH(QStringList, names);
        QTest::mouseClick(MainForm->AdressBtn, Qt::LeftButton);
        MainForm->SearchNNEdit->setText(nachname);
        MainForm->SearchInstEdit->setText(institut);
        MainForm->SearchOrtEdit->setText(ort);
        // Return in the place field starts the search over all three fields.
        pressEnter(MainForm->SearchOrtEdit);
        QCOMPARE(addressNames(), names);
        QCOMPARE(MainForm->SearchAdrGrid->model()->rowCount(), names.size());
        // A last name made only of blanks is emptied in the field; any other text stays as typed.
        QCOMPARE(MainForm->SearchNNEdit->text(), nachname.trimmed().isEmpty() ? QString() : nachname);
    }

    void addressFieldsEmptied()
    {
        QTest::mouseClick(MainForm->AdressBtn, Qt::LeftButton);
        MainForm->SearchOrtEdit->setText("B");
        QTest::mouseClick(MainForm->AdrSFLeerenBtn, Qt::LeftButton);
        QCOMPARE(MainForm->SearchOrtEdit->text(), QString());
        // Emptying the fields closes q1 instead of running an empty search, and the grid shows no
        // rows.
        QVERIFY(!DataModule1->q1->Active());
        QCOMPARE(MainForm->SearchAdrGrid->model()->rowCount(), 0);
        // The search button on empty fields lists all three addresses again.
        QTest::mouseClick(MainForm->AdrSuchenBtn, Qt::LeftButton);
        QCOMPARE(MainForm->SearchAdrGrid->model()->rowCount(), 3);
    }

    // "Bearbeiten" and a double click edit a listed address only.
    void addressEditNeedsAnAddressList()
    {
        int editorShown = 0;
        // Each time the address editor is shown modally, this counts it and closes it with mrNo.
        onModal(AddressForm, [&] { ++editorShown; AddressForm->setModalResult(ui::mrNo); });
        QTest::mouseClick(MainForm->AdressBtn, Qt::LeftButton);
        // With q1 closed, "Bearbeiten" shows neither the editor nor a message.
        QTest::mouseClick(MainForm->AdrSFLeerenBtn, Qt::LeftButton);   // q1 closed
        QTest::mouseClick(MainForm->AdrBearbeitenBtn, Qt::LeftButton);
        // q1 is reopened on the group statement, so it is open but is not an address list.
        DataModule1->q1->SQL.clear();                                   // q1 left on groups
        DataModule1->q1->SQL = QStringList{"select lgnr, lgname from LG"};
        DataModule1->q1->Open();
        // Neither the button nor a double click opens the editor on that list.
        QTest::mouseClick(MainForm->AdrBearbeitenBtn, Qt::LeftButton);
        QTest::mouseDClick(MainForm->SearchAdrGrid->viewport(), Qt::LeftButton);
        QCOMPARE(editorShown, 0);
        QVERIFY(boxes->shown().isEmpty());

        MainForm->SearchNNEdit->setText("Niemand");
        // A last name that matches no one gives an open but empty address list.
        QTest::mouseClick(MainForm->AdrSuchenBtn, Qt::LeftButton);     // an empty list
        QTest::mouseClick(MainForm->AdrBearbeitenBtn, Qt::LeftButton);
        // On an empty address list, "Bearbeiten" opens the editor for a new address, with iAdrID
        // 0.
        QCOMPARE(editorShown, 1);                                       // a new address
        QCOMPARE(AddressForm->iAdrID, 0);
        // Removes the modal script, so it cannot act in a later test.
        clearModalScripts();
    }

    void menuDocuments()
    {
        QStringList opened;
        // The recorder collects each target instead of opening it, so the test can compare the
        // paths.
        sys::setShellRecorder([&](const QString &target) { opened << target; });
        // Each document path is built on the program's start directory.
        const QString dir = MainForm->sInitialDir;
        const struct { const char *action; QString target; } items[] = {
            {"DNABefundbogen1", dir + "Formulare/DNA-Befundbogen.pdf"},
            {"Vereinbarung1", dir + "Formulare/Vereinbarung.pdf"},
            {"Ammenaufzuchtbesttigung", dir + "Formulare/form_zba_192_Ammenaufzuchtbestätigung.pdf"},
            {"Anleitung1", dir + "MOX-Programmbeschreibung.pdf"},
            {"QZMOX1", dir + "Hinweisschreiben.pdf"},
            {"Meldeschein12", dir + "Formulare/Wurfmeldeschein-Seite2-leer.doc"},
            {"Kontrollbogen12", dir + "Formulare/Kontrollbogen-Wurf-leer.doc"},
            {"QZMOXOnline1", MainForm->ClubWebPage()},
        };
        for (const auto &item : items) {
            auto *action = MainForm->findChild<QAction *>(item.action);
            // Names the action that is missing if findChild finds none.
            QVERIFY2(action, item.action);
            action->trigger();
            QCOMPARE(opened.last(), item.target);
        }
        // Removes the recorder again after the loop.
        sys::setShellRecorder({});
        // The club page is compared by its ending only.
        QVERIFY(MainForm->ClubWebPage().endsWith("/site/index.php?id=1324"));
    }

    void registryAccess()
    {
        // A value never written reads back as empty.
        QCOMPARE(MainForm->RegRead("SOFTWARE\\QZMOX", "FormHeight"), QString());
        MainForm->RegWrite("SOFTWARE\\QZMOX", "FormHeight", "640");
        // Read with a different case, the value written comes back, so both key and value names
        // are matched without regard to case.
        QCOMPARE(MainForm->RegRead("software\\qzmox", "formheight"), QString("640"));
        QCOMPARE(MainForm->RegRead("SOFTWARE\\QZMOX", "Nichts"), QString());
    }
};

// Builds the test runner for this class.
QZMOX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
