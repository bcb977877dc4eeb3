// The dog selection: the caller's preset, the typed criteria, the ways to close
// and what the caller finds in q1 afterwards.
#include "ProgramTest.h"

#include "HundSel_pm.h"
#include "dbUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testing;

namespace {

// Two litters whose own kennel names differ from their dogs', a dog without a litter
// row, and the placeholder dogs moved into a litter so that only their numbers exclude them.
void fillFixture(Sql &sql)
{
    sql.exec("insert into WURF (WUID, STAT, WTAG, ZNAM) values (1, 1, '05.03.2021', 'Wurfzwinger')");
    // Litter 2's own kennel name also begins with "vom", so a search on the litters' kennel names
    // would add Benno, Bella and D'Artagnan; the kennel rows of typedCriteria expect only the
    // dogs' own "vom Hof".
    sql.exec("insert into WURF (WUID, STAT, WTAG, ZNAM) values (2, 3, '01.01.2015', 'vom Tal')");
    // Asta's tattoo '12345' and Bello's '123' both begin with "12", while Benno's '9912' only
    // contains it, so the tattoo-prefix row finds Asta and Bello and leaves Benno out.
    sql.exec("insert into HUND (LFNR, NAME, SEX, TATO, CHIP, ZNAM, ZBNR, WUID) values "
             "(10000001, 'Asta', 'H', '12345', '276000000000001', 'vom Hof', 'QB 1', 1)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, TATO, CHIP, ZNAM, ZBNR, WUID) values "
             "(10000002, 'Bello', 'R', '123', '276000000000002', 'vom Hof', 'QB 2', 1)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, TATO, ZNAM, ZBNR, WUID) values "
             "(10000003, 'Benno', 'R', '9912', 'Am Bach', 'QB 3', 2)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, ZNAM, WUID) values (10000004, 'Bella', 'H', 'Am Bach', 2)");
    // The doubled quote stores the name D'Artagnan; the "apostrophe" preset "D'A" must find it.
    sql.exec("insert into HUND (LFNR, NAME, SEX, TATO, WUID) values (10000005, 'D''Artagnan', 'R', '770', 2)");
    // WUID 77 has no WURF row, and allDogs leaves this dog out, so every expected list here holds
    // only dogs whose litter exists.
    sql.exec("insert into HUND (LFNR, NAME, SEX, WUID) values (10000006, 'Ohne Wurf', 'R', 77)");
    // The placeholders now have a litter row, so they pass the litter condition; only their
    // numbers, below 10000000, keep them out of every list (see the LFNR check in waysToClose).
    sql.exec("update HUND set WUID = 2 where LFNR in (9999999, 8888888)");
}

// The dog names of q1's rows, in order, without moving its current row.
QStringList foundNames()
{
    const db::Query *q1 = DataModule1->q1;
    QStringList names;
    // RecordCount bounds the loop, so an empty q1 gives an empty list, which equals the
    // QStringList() that the tests build for an empty "found".
    for (int row = 0; row < q1->RecordCount(); ++row)
        names << q1->value(row, q1->columnIndex("Hundename")).toString();
    return names;
}

// The titles of the grid's columns that are not hidden, in model order. q1 also carries NAME, WTAG
// and LFNR, so the expected four titles show that those columns are hidden.
QStringList visibleTitles(ui::DbGrid *grid)
{
    QStringList titles;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        if (!grid->isColumnHidden(i))
            titles << grid->model()->headerData(i, Qt::Horizontal).toString();
    return titles;
}

// Shows the dialog as its callers do; act runs inside the modal loop after the
// activation. A dialog that act leaves open is closed by its close box (mrCancel).
int showHsel(const QString &name, int sex, const std::function<void(TFormHsel &)> &act)
{
    FormHsel->edHnam->setText(name);
    // As the data rows show, index 0 is all dogs, 1 the females (Asta, Bella: 'H') and 2 the males
    // (Bello, Benno: 'R').
    FormHsel->rbgHunde->setItemIndex(sex);
    // The hook captures act by reference, which holds because ShowModal returns before showHsel
    // does; any other form's activation is ignored.
    ui::Form::setModalHook([&](ui::Form *form) {
        if (form != FormHsel)
            return;
        act(*FormHsel);
        // Dialogs that act already closed through a button skip this, so their own modal result
        // stays.
        if (FormHsel->isVisible())
            FormHsel->QWidget::close();
    });
    return FormHsel->ShowModal();
}

// Alphabetical: every expected list is in name order, so the search sorts by name.
const QString allDogs = "Asta,Bella,Bello,Benno,D'Artagnan";

} // namespace

class TestHundsel : public ProgramTest {
    Q_OBJECT

private slots:
    void init() { setUp(fillFixture); }
    void cleanup() { tearDown(); }

    void callersPresetIsSearchedAtOnce_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("nameAfter");
        QTest::newRow("all") << "*" << 0 << allDogs << "*";
        QTest::newRow("males named B") << "B" << 2 << "Bello,Benno" << "B";
        QTest::newRow("all females") << "*" << 1 << "Asta,Bella" << "*";
        QTest::newRow("apostrophe") << "D'A" << 0 << "D'Artagnan" << "D'A";
        QTest::newRow("wildcard inside") << "B*o" << 0 << "Bello,Benno" << "B*o";
        // Blanks alone count as no name: the field is emptied and every dog is found.
        QTest::newRow("blanks mean no name") << "  " << 0 << allDogs << "";
        QTest::newRow("no match") << "Zz" << 0 << "" << "Zz";
    }
    void callersPresetIsSearchedAtOnce()
    {
        QFETCH(QString, preset);
        QFETCH(int, sex);
        QFETCH(QString, found);
        QFETCH(QString, nameAfter);
        // Splitting an empty string gives one empty entry, not an empty list, so "no match" needs
        // its own case.
        const QStringList expected = found.isEmpty() ? QStringList() : found.split(',');
        const int result = showHsel(preset, sex, [&](TFormHsel &f) {
            QCOMPARE(f.windowTitle(), QString("Auswahl des Hundes"));
            // With a preset from the caller, the sex choice is hidden.
            QVERIFY(!f.rbgHunde->isVisible());
            QCOMPARE(foundNames(), expected);
            QCOMPARE(f.edHnam->text(), nameAfter);
            QCOMPARE(f.panStatus->text(), QString("Suche beendet, %1 Sätze gefunden").arg(expected.size()));
            // After the preset search, Übernehmen is enabled only when rows were found; compare
            // the typed empty search below, which leaves it enabled.
            QCOMPARE(f.butUeber->isEnabled(), !expected.isEmpty());
            QCOMPARE(f.dbgHnd->model()->rowCount(), int(expected.size()));
            QCOMPARE(visibleTitles(f.dbgHnd), QStringList({"Hundename", "QB-Nr", "Sex", "Wurftag"}));
            f.butAbbruch->click();
        });
        QCOMPARE(result, int(ui::mrNo));
    }

    // A long list shows its first rows, which can be taken before the rest has been
    // read; closing the dialog ends the reading.
    void firstRowsCanBeTakenBeforeTheRest()
    {
        // The program restarts on a database with 10000 more dogs in litter 1. Their names 'Zz
        // 10000' to 'Zz 19999' sort after the fixture's, so Asta stays the first row.
        stopProgram();
        env = startProgramOn([](Sql &sql) {
            fillFixture(sql);
            sql.exec("execute block as declare i int = 0; begin while (i < 10000) do begin "
                     "insert into HUND (LFNR, NAME, SEX, WUID) values (20000000 + :i, 'Zz ' || (10000 + :i), 'R', 1);"
                     " i = i + 1; end end");
        });
        const int result = showHsel("*", 0, [](TFormHsel &f) {
            // The hook runs while q1 is still reading, so the status still shows the search as
            // running.
            QVERIFY(DataModule1->q1->fetching());
            QCOMPARE(f.panStatus->text(), QString(" Suche begonnen, bitte haben Sie etwas Geduld..."));
            QVERIFY(f.butUeber->isEnabled());
            // Return in the grid takes the current row, here the first one, Asta.
            QTest::keyClick(f.dbgHnd, Qt::Key_Return);
        });
        QCOMPARE(result, int(ui::mrYes));
        QCOMPARE(DataModule1->q1->FieldByName("Hundename").AsString(), QString("Asta"));
        // The window closed: the rest of its list is not read behind the caller's window.
        QVERIFY(!DataModule1->q1->fetching());
        // 10005 rows match: the five fixture dogs with a litter plus the 10000 added ones. Fewer
        // were read before the dialog closed.
        QVERIFY(DataModule1->q1->fetchedCount() < 10005);
        // The status was never set to finished, because the reading stopped before its end.
        QCOMPARE(FormHsel->panStatus->text(), QString(" Suche begonnen, bitte haben Sie etwas Geduld..."));
    }

    void typedCriteria_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyIn");   // the field that gets the key
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("found");
        // The dogs' own kennel name, not their litter's.
        QTest::newRow("kennel, Enter") << "edZnam" << "vom" << "edZnam" << int(Qt::Key_Return) << 0 << "Asta,Bello";
        // "vom*" with sex 2 leaves Bello, the only male of kennel "vom Hof".
        QTest::newRow("kennel of males") << "edZnam" << "vom*" << "edZnam" << int(Qt::Key_Enter) << 2 << "Bello";
        QTest::newRow("tattoo prefix, F5") << "edtato" << "12" << "edtato" << int(Qt::Key_F5) << 0 << "Asta,Bello";
        QTest::newRow("chip, Enter") << "edChip" << "276000000000002" << "edChip" << int(Qt::Key_Return) << 0 << "Bello";
        // "Be" works as a prefix (Bella, Bello, Benno). F5 searches even when the key is pressed
        // in a field other than the one that was typed in.
        QTest::newRow("name, F5 in another field") << "edHnam" << "Be" << "edChip" << int(Qt::Key_F5) << 0 << "Bella,Bello,Benno";
        QTest::newRow("name, F5 in the grid") << "edHnam" << "As" << "dbgHnd" << int(Qt::Key_F5) << 0 << "Asta";
    }
    void typedCriteria()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, keyIn);
        QFETCH(int, key);
        QFETCH(int, sex);
        QFETCH(QString, found);
        // An empty preset searches all dogs at once, so "before" holds allDogs.
        const int result = showHsel("", sex, [&](TFormHsel &f) {
            auto *edit = f.findChild<QLineEdit *>(field);
            QVERIFY(edit);
            // Clearing first means that only the typed text is searched.
            edit->clear();
            const QStringList before = foundNames();
            QTest::keyClicks(edit, text);
            QCOMPARE(foundNames(), before);   // typing alone does not search
            QTest::keyClick(f.findChild<QWidget *>(keyIn), Qt::Key(key));
            // Enter or F5 in a field searches; it does not take a row, so the dialog stays open.
            QVERIFY(f.isVisible());
            QCOMPARE(foundNames(), found.split(','));
            // Escape closes the dialog with mrNo.
            QTest::keyClick(f.edHnam, Qt::Key_Escape);
        });
        QCOMPARE(result, int(ui::mrNo));
    }

    void waysToClose_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Esc in a field") << "esc field" << int(ui::mrNo) << "";
        QTest::newRow("Esc in the grid") << "esc grid" << int(ui::mrNo) << "";
        QTest::newRow("Abbruch") << "abbruch" << int(ui::mrNo) << "";
        QTest::newRow("Übernehmen") << "uebernehmen" << int(ui::mrYes) << "Asta";
        QTest::newRow("Enter in the grid") << "enter" << int(ui::mrYes) << "Bella";
        QTest::newRow("double click") << "dblclick" << int(ui::mrYes) << "Bello";
        QTest::newRow("Enter on focused Übernehmen") << "enter button" << int(ui::mrYes) << "Asta";
    }
    void waysToClose()
    {
        QFETCH(QString, way);
        QFETCH(int, result);
        QFETCH(QString, chosen);
        const int r = showHsel("*", 0, [&](TFormHsel &f) {
            QWidget *viewport = f.dbgHnd->viewport();
            if (way == "esc field")
                QTest::keyClick(f.edZnam, Qt::Key_Escape);
            else if (way == "esc grid")
                QTest::keyClick(f.dbgHnd, Qt::Key_Escape);
            else if (way == "abbruch")
                QTest::mouseClick(f.butAbbruch, Qt::LeftButton);
            else if (way == "uebernehmen")
                QTest::mouseClick(f.butUeber, Qt::LeftButton);
            else if (way == "enter button")
                QTest::keyClick(f.butUeber, Qt::Key_Return);
            else if (way == "enter") {
                // Row 1 of Asta, Bella, Bello is Bella; the click makes it current before Return
                // takes it.
                QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(f.dbgHnd, 1));
                QTest::keyClick(f.dbgHnd, Qt::Key_Return);
            } else if (way == "dblclick")
                QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowCentre(f.dbgHnd, 2));
        });
        QCOMPARE(r, result);
        // A cancelled dialog leaves nothing in q1 to check.
        if (chosen.isEmpty())
            return;
        // The caller reads the chosen dog from q1: the aliases, the litter's date and HUND's columns.
        const db::Query *q1 = DataModule1->q1;
        QVERIFY(q1->Active());
        QCOMPARE(q1->FieldByName("Hundename").AsString(), chosen);
        QCOMPARE(q1->FieldByName("NAME").AsString(), chosen);
        // Bello is the only male among the three dogs that can be chosen.
        QCOMPARE(q1->FieldByName("Sex").AsString(), QString(chosen == "Bello" ? "R" : "H"));
        // Bella belongs to litter 2 (01.01.2015); Asta and Bello belong to litter 1.
        QCOMPARE(q1->FieldByName("Wurftag").AsString(), QString(chosen == "Bella" ? "01.01.2015" : "05.03.2021"));
        QCOMPARE(q1->FieldByName("WTAG").AsString(), q1->FieldByName("Wurftag").AsString());
        // All fixture dogs are numbered from 10000001, above the placeholders' 9999999 and
        // 8888888.
        QVERIFY(q1->FieldByName("LFNR").AsInteger() > 10000000);
    }

    void reopeningEmptiesTheSecondaryFields()
    {
        int r = showHsel("*", 0, [](TFormHsel &f) {
            QTest::keyClicks(f.edZnam, "vom");
            QTest::keyClicks(f.edtato, "1");
            // The chip field takes 15 characters, so the 17 typed digits are cut to Bello's chip.
            QTest::keyClicks(f.edChip, "27600000000000299");   // longer than the field takes
            QCOMPARE(f.edChip->text(), QString("276000000000002"));
            // F5 combines all the criteria: name "*", kennel "vom", tattoo prefix "1" and the
            // chip. Only Bello matches them all.
            QTest::keyClick(f.edChip, Qt::Key_F5);
            QCOMPARE(foundNames(), QStringList({"Bello"}));
            f.butAbbruch->click();
        });
        QCOMPARE(r, int(ui::mrNo));
        // Name and tattoo stay for the puppy editor; q1 keeps the last search.
        QCOMPARE(FormHsel->edHnam->text(), QString("*"));
        // The tattoo is still there after the close but is empty on reopening, so the secondary
        // fields are cleared when the dialog is shown, not when it is closed.
        QCOMPARE(FormHsel->edtato->text(), QString("1"));
        QVERIFY(DataModule1->q1->Active());
        QCOMPARE(foundNames(), QStringList({"Bello"}));

        r = showHsel("B", 2, [](TFormHsel &f) {
            QCOMPARE(f.edHnam->text(), QString("B"));
            QCOMPARE(f.edZnam->text(), QString());
            QCOMPARE(f.edtato->text(), QString());
            QCOMPARE(f.edChip->text(), QString());
            // The preset "B" with sex 2 is searched at once, regardless of the last search kept in
            // q1.
            QCOMPARE(foundNames(), QStringList({"Bello", "Benno"}));
            QTest::keyClick(f.dbgHnd, Qt::Key_Return);
        });
        QCOMPARE(r, int(ui::mrYes));
        QCOMPARE(DataModule1->q1->FieldByName("Hundename").AsString(), QString("Bello"));
    }

    void uebernehmenStaysEnabledAfterAnEmptySearch()
    {
        const int r = showHsel("*", 0, [](TFormHsel &f) {
            // keyClicks appends to the preset, so the field reads "*Zz", which matches no dog.
            QTest::keyClicks(f.edHnam, "Zz");   // "*Zz"
            QTest::keyClick(f.edHnam, Qt::Key_Return);
            QCOMPARE(f.panStatus->text(), QString("Suche beendet, 0 Sätze gefunden"));
            // Unlike after an empty preset search, Übernehmen stays enabled here.
            QVERIFY(f.butUeber->isEnabled());
            f.butUeber->click();
        });
        QCOMPARE(r, int(ui::mrYes));
        // Taking from an empty result still gives mrYes, so the caller has to check q1's Eof
        // before reading a dog.
        QVERIFY(DataModule1->q1->Eof());
        QCOMPARE(DataModule1->q1->RecordCount(), 0);
    }
};

QZMOX_TEST_MAIN(TestHundsel)
#include "tst_hundsel.moc"
