// The address list: its search conditions and status texts, taking a row, the
// ways to close it, and creating or correcting an address with F6.
#include "ProgramTest.h"

#include "Address.h"
#include "adrselmtg.h"
#include "dbUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testing;

namespace {

// Shows the list as its callers do, with the last name preset.
int showList(const QString &name, const std::function<void(TFormadrselmtg &)> &act)
{
    // The last name is set before ShowModal because the list searches as soon as it is shown, so
    // the first result already uses this preset.
    Formadrselmtg->edNnam->setText(name);
    // act runs while the dialog is modal, so it is registered before ShowModal blocks; ShowModal's
    // return is the dialog's result, which the tests compare with ui::mrYes, mrNo or mrCancel.
    onModal(Formadrselmtg, [&] { act(*Formadrselmtg); });
    return Formadrselmtg->ShowModal();
}

// ADNR 11 to 14 cover the search cases: two names spelled Müller, one spelled Mueller, and a quote
// in O'Neil. ADNR 0 must stay out of every result because each expected where clause ends in adnr
// > 0.
void fillFixture(Sql &sql)
{
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, INST, LKZ, PLZ, ORTKZ, ORT, STR, HNR) values "
             "(11, 0, 1, 'Müller', 'Jörg', 'Zwinger GmbH', 'D', '83646', 'OT', 'Bad Tölz', 'Am Hang', '3')");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR) values "
             "(12, 2, 1, 'Müller', 'Anna', 'D', '10115', 'Berlin', 'Ring', '1')");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT) values "
             "(13, 2, 2, 'O''Neil', 'Ann', 'A', '6020', 'Innsbruck')");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM) values (14, 4, 1, 'Mueller', 'Max')");
    sql.exec("insert into ADR (ADNR, TYP, NNAM) values (0, 0, 'Null')");   // never listed
}

// Reads names from the data module's query q1 rather than from the grid, as "NNAM VNAM" per row in
// query order; with no rows it returns an empty list.
QStringList foundNames()
{
    const db::Query *q1 = DataModule1->q1;
    QStringList names;
    for (int row = 0; row < q1->RecordCount(); ++row)
        names << q1->value(row, q1->columnIndex("NNAM")).toString() + " " +
                     q1->value(row, q1->columnIndex("VNAM")).toString();
    return names;
}

// Keeps only the header texts of columns that are not hidden, in model order, so a test can
// compare the column layout the user sees.
QStringList visibleTitles(ui::DbGrid *grid)
{
    QStringList titles;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        if (!grid->isColumnHidden(i))
            titles << grid->model()->headerData(i, Qt::Horizontal).toString();
    return titles;
}

} // namespace

class TestAdrselmtg : public ProgramTest {
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around every test function; setUp takes the fill function, so a
    // test can call it again with a larger fill, as firstRowsCanBeTakenBeforeTheRest does.
    void init() { setUp(fillFixture); }
    void cleanup() { tearDown(); }

    // Each row gives the five field texts in the order of the edits array below, the exact where
    // clause expected, and the expected names comma-joined in result order, or empty for none.
    void searchConditions_data()
    {
        QTest::addColumn<QStringList>("conditions");   // edInst, edNnam, edVnam, edPlz, edOrt
        QTest::addColumn<QString>("qrystr");
        QTest::addColumn<QString>("found");
        // The expected order is by last name, then first name: Mueller comes before Müller, and
        // both come before O'Neil.
        QTest::newRow("none") << QStringList{"", "", "", "", ""} << "where adnr > 0"
                              << "Mueller Max,Müller Anna,Müller Jörg,O'Neil Ann";
        QTest::newRow("Mü") << QStringList{"", "Mü", "", "", ""} << "where nnam like 'Mü%' and adnr > 0"
                            << "Müller Anna,Müller Jörg";
        // Blanks in any field add no condition, so the clause is the same as for "none".
        QTest::newRow("blanks are no condition") << QStringList{"  ", "   ", "", " ", ""} << "where adnr > 0"
                                                 << "Mueller Max,Müller Anna,Müller Jörg,O'Neil Ann";
        // The apostrophe is doubled inside the SQL literal, so O'N becomes 'O''N%' and still
        // matches O'Neil.
        QTest::newRow("apostrophe") << QStringList{"", "O'N", "", "", ""} << "where nnam like 'O''N%' and adnr > 0" << "O'Neil Ann";
        // The conditions join with "and" in the fixed order inst, nnam, vnam, plz, ort. Each gets
        // a trailing %, and a * inside the text becomes %, so M*ller gives 'M%ller%'.
        QTest::newRow("all five, in order")
            << QStringList{"Zw*", "M*ller", "J", "83", "Bad*"}
            << "where inst like 'Zw%' and nnam like 'M%ller%' and vnam like 'J%' and plz like '83%' and ort like 'Bad%' and adnr > 0"
            << "Müller Jörg";
        // like compares case-sensitively here: 'mü%' matches none of the Müller rows, which leads
        // to the no-result status text.
        QTest::newRow("case-sensitive, nothing") << QStringList{"", "mü", "", "", ""} << "where nnam like 'mü%' and adnr > 0" << "";
    }
    void searchConditions()
    {
        QFETCH(QStringList, conditions);
        QFETCH(QString, qrystr);
        QFETCH(QString, found);
        // split(',') on an empty string would give one empty entry, so an empty found maps to an
        // empty list explicitly.
        const QStringList expected = found.isEmpty() ? QStringList() : found.split(',');
        // conditions[1] is the last name, preset before showing; the other four fields are set
        // inside the dialog before F5.
        const int r = showList(conditions[1], [&](TFormadrselmtg &f) {
            QCOMPARE(f.windowTitle(), QString("Adressliste"));
            QLineEdit *edits[] = {f.edInst, f.edNnam, f.edVnam, f.edPlz, f.edOrt};
            for (int i = 0; i < 5; ++i)
                edits[i]->setText(conditions[i]);
            // F5 in the place field starts the search; qrystr then holds that search's where
            // clause.
            QTest::keyClick(f.edOrt, Qt::Key_F5);
            QCOMPARE(f.qrystr, qrystr);
            QCOMPARE(foundNames(), expected);
            for (int i = 0; i < 5; ++i)   // a condition of blanks is emptied
                QCOMPARE(edits[i]->text(), conditions[i].trimmed().isEmpty() ? QString() : conditions[i]);
            // With no rows, the status offers F6 to create an address. With rows, it gives the
            // count (2 for "Mü"), moves focus to the grid and offers F6 to correct.
            if (expected.isEmpty()) {
                QCOMPARE(f.panStatus->text(), QString("Suche beendet, keinen Satz gefunden. F6 - neu anlegen"));
            } else {
                QCOMPARE(f.panStatus->text(),
                         QString("Suche beendet, %1 Sätze gefunden. F6 - korrigieren").arg(expected.size()));
                QCOMPARE(f.focusWidget(), f.dbgAdr);
                QCOMPARE(visibleTitles(f.dbgAdr),
                         QStringList({"Nachname", "Vorname", "LKZ", "PLZ", "Ort", "Strasse", "H-Nr."}));
            }
            // butAbbruch closes the list with ui::mrNo, whereas Escape and the close box give
            // mrCancel.
            f.butAbbruch->click();
        });
        QCOMPARE(r, int(ui::mrNo));
    }

    // The shown columns are as wide as their contents, within the grid.
    void columnsFitTheirContent()
    {
        // The update runs in a block, so its Sql object is gone before the list opens and reads
        // ADNR 12 with the long street.
        const QString street = "Kurfürstendamm hinter dem alten Bahnhof";
        {
            Sql sql(env->databaseFile());
            sql.exec("update ADR set STR = '" + street + "' where ADNR = 12");
        }
        showList("Mü", [&](TFormadrselmtg &f) {
            ui::DbGrid *grid = f.dbgAdr;
            const int column = grid->columnByField("STR");
            // STR must be at least as wide as the long street, yet the widths of the shown columns
            // summed below must still fit the viewport.
            QVERIFY(grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(street));
            int total = 0;
            for (int i = 0; i < grid->gridColumnCount(); ++i)
                if (!grid->isColumnHidden(i))
                    total += grid->columnWidth(i);
            QVERIFY(total <= grid->viewport()->width());   // all of them in view
            f.butAbbruch->click();
        });
    }

    // The list searches when it is shown, on Enter in a field and on "&Suchen";
    // "Löschen" empties the conditions without searching.
    void searchTriggersAndClearing()
    {
        // "O" is searched as soon as the list is shown, without F5, and matches only O'Neil.
        showList("O", [](TFormadrselmtg &f) {
            QCOMPARE(foundNames(), QStringList({"O'Neil Ann"}));
            f.edNnam->setText("Mue");
            QTest::keyClick(f.edNnam, Qt::Key_Return);
            QCOMPARE(foundNames(), QStringList({"Mueller Max"}));
            f.edNnam->setText("Mü");
            f.butSuch->click();
            QCOMPARE(foundNames(), QStringList({"Müller Anna", "Müller Jörg"}));
            f.edVnam->setText("A");
            // Button1 is the clearing button; the list above still holds the last two names
            // because clearing does not touch q1.
            f.Button1->click();
            for (QLineEdit *e : {f.edInst, f.edNnam, f.edVnam, f.edPlz, f.edOrt})
                QCOMPARE(e->text(), QString());
            QCOMPARE(f.focusWidget(), f.edNnam);
            QCOMPARE(f.panStatus->text(), QString("Füllen Sie die Suchmaske, F5 startet Suche"));
            QCOMPARE(foundNames(), QStringList({"Müller Anna", "Müller Jörg"}));
            f.butAbbruch->click();
        });
        // The other conditions keep their texts for the next use.
        Formadrselmtg->edOrt->setText("Berlin");
        showList("", [](TFormadrselmtg &f) {
            QCOMPARE(foundNames(), QStringList({"Müller Anna"}));
            f.butAbbruch->click();
        });
    }

    void takingARow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("double click") << "dblclick";
        QTest::newRow("Enter in the grid") << "enter";
        QTest::newRow("Übernehmen") << "uebernehmen";
    }
    void takingARow()
    {
        QFETCH(QString, way);
        const int r = showList("Mü", [&](TFormadrselmtg &f) {
            ui::DbGrid *grid = f.dbgAdr;
            // Row 1 is the second row, Müller Jörg (ADNR 11), since Müller Anna comes first; the
            // click selects it before each way of taking.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 1));
            if (way == "dblclick")
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 1));
            else if (way == "enter")
                QTest::keyClick(grid, Qt::Key_Return);   // takes the selected row, not the first
            else
                f.butUeber->click();
        });
        // Taking a row closes the list with mrYes and fills adrnr, adrstr and qrystr, which are
        // checked after the dialog has gone.
        QCOMPARE(r, int(ui::mrYes));
        TFormadrselmtg &f = *Formadrselmtg;
        QCOMPARE(f.adrnr, 11);
        // The text joins name, street with number, institution, and PLZ with ORTKZ and ORT,
        // separated by \r and ending in " ;"; after taking, qrystr holds the same text.
        const QString text = "Müller Jörg, \rAm Hang 3\rZwinger GmbH\r83646OT Bad Tölz ;";
        QCOMPARE(f.adrstr, text);
        QCOMPARE(f.qrystr, text);
        // q1 stays on the taken row after the list closes.
        QCOMPARE(DataModule1->q1->FieldByName("ADNR").AsInteger(), 11);
    }

    void waysToLeaveWithoutChoice()
    {
        // Escape in the grid and Escape in a field both give mrCancel; only Abbruch gives mrNo.
        int r = showList("Mü", [](TFormadrselmtg &f) { QTest::keyClick(f.dbgAdr, Qt::Key_Escape); });
        QCOMPARE(r, int(ui::mrCancel));
        r = showList("Mü", [](TFormadrselmtg &f) { QTest::keyClick(f.edNnam, Qt::Key_Escape); });
        QCOMPARE(r, int(ui::mrCancel));
        r = showList("Mü", [](TFormadrselmtg &f) { f.butAbbruch->click(); });
        QCOMPARE(r, int(ui::mrNo));
        r = showList("Mü", [](TFormadrselmtg &) {});   // the close box
        QCOMPARE(r, int(ui::mrCancel));
        // None of the four ways sets adrnr, so it stays 0.
        QCOMPARE(Formadrselmtg->adrnr, 0);
    }

    // F6 after a search without result: the editor starts with the conditions as
    // presets; the saved address is taken at once, as a plain address.
    void f6CreatesTheMissingAddress()
    {
        // Even with the editor's type index left non-zero, cbTyp must start at index 0 and the
        // saved row must get TYP 0.
        AddressForm->iTypIndex = adrTypZuechterBenutzer;   // left by an earlier user address
        // These three conditions, plus the last name preset by showList, are expected as presets
        // in the editor; the empty institution field stays empty.
        Formadrselmtg->edVnam->setText("Nina");
        Formadrselmtg->edPlz->setText("24103");
        Formadrselmtg->edOrt->setText("Kiel");
        // The editor's handler is registered before the list opens because F6 shows the editor
        // from inside the list's modal loop.
        onModal(AddressForm, [] {
            TAddressForm &a = *AddressForm;
            QCOMPARE(a.windowTitle(), QString("Adresse neu anlegen"));
            QCOMPARE(a.edNname->text(), QString("Neumann"));
            QCOMPARE(a.edVname->text(), QString("Nina"));
            QCOMPARE(a.edPLZ->text(), QString("24103"));
            QCOMPARE(a.edOrt->text(), QString("Kiel"));
            QCOMPARE(a.edInst->text(), QString());
            QCOMPARE(a.cbTyp->currentIndex(), 0);
            a.edStr->setText("Hafenweg");
            a.SaveBtn->click();
        });
        const int r = showList("Neumann", [](TFormadrselmtg &f) {
            QCOMPARE(f.panStatus->text(), QString("Suche beendet, keinen Satz gefunden. F6 - neu anlegen"));
            // F6 in a field acts here because the search found nothing; in
            // f6CorrectsTheCurrentRow, F6 in a field with rows listed does nothing.
            QTest::keyClick(f.edNnam, Qt::Key_F6);
        });
        QCOMPARE(r, int(ui::mrYes));
        // The new row is expected as ADNR 15, one above the fixture's highest number, 14.
        QCOMPARE(Formadrselmtg->adrnr, 15);
        // With no house number, institution or ORTKZ, the text shows * after the street and after
        // the PLZ, and an empty line for the institution.
        QCOMPARE(Formadrselmtg->adrstr, QString("Neumann Nina, \rHafenweg *\r\r24103* Kiel ;"));
        QCOMPARE(DataModule1->q1->FieldByName("NNAM").AsString(), QString("Neumann"));
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select TYP from ADR where ADNR = 15").toInt(), 0);
    }

    // A long list shows its first rows, which can be taken before the rest has been
    // read; the count follows with the last row. A closed list is not read on behind
    // the caller's window.
    void firstRowsCanBeTakenBeforeTheRest()
    {
        // Replaces the fill with one that adds 10000 'Zz' rows, ADNR 100 to 10099, so reading the
        // result takes long enough to be seen while fetching.
        setUp([](Sql &sql) {
            fillFixture(sql);
            sql.exec("execute block as declare i int = 0; begin while (i < 10000) do begin "
                     "insert into ADR (ADNR, TYP, NNAM, VNAM) values (100 + :i, 2, 'Zz', 'V' || (10000 + :i));"
                     " i = i + 1; end end");
        });
        const int result = showList("", [](TFormadrselmtg &f) {
            // When act runs, the query is still fetching and the status says the search has begun
            // instead of giving a count.
            QVERIFY(DataModule1->q1->fetching());
            QCOMPARE(f.panStatus->text(), QString("Suche begonnen, bitte haben Sie etwas Geduld..."));
            // Enter takes the first row while the rest is still being read.
            QTest::keyClick(f.dbgAdr, Qt::Key_Return);
        });
        QCOMPARE(result, int(ui::mrYes));
        QCOMPARE(Formadrselmtg->adrnr, 14);   // Mueller Max, first by last and first name
        QVERIFY(!DataModule1->q1->fetching());
        // The second showing waits until every row is read; the count is then 10000 plus the four
        // listed fixture rows.
        showList("", [](TFormadrselmtg &f) {
            testing::waitAllRead(DataModule1->q1);
            QCOMPARE(f.panStatus->text(), QString("Suche beendet, 10004 Sätze gefunden. F6 - korrigieren"));
            f.butAbbruch->click();
        });
    }

    void f6NewAddressAbandoned()
    {
        // Boxes answers this question with mrYes when the editor is left without saving;
        // allAnswered checks that it was asked.
        Boxes boxes;
        boxes.expect("Wollen Sie Adressangabe wirklich beenden ohne zu speichern ?", ui::mrYes);
        // Clicking AdrAbbrBtn in the editor is what raises that question.
        onModal(AddressForm, [] { AddressForm->AdrAbbrBtn->click(); });
        bool open = false;
        const int r = showList("Niemand", [&](TFormadrselmtg &f) {
            QTest::keyClick(f.dbgAdr, Qt::Key_F6);   // in the grid too: the dialog's own F6
            // Recorded inside act, since by the time showList returns the list is closed; after
            // the editor is abandoned, the list must still be open.
            open = f.isVisible();
            // After the new address is abandoned, q1 is closed and the grid shows no rows.
            QVERIFY(!DataModule1->q1->Active());
            QCOMPARE(f.dbgAdr->model()->rowCount(), 0);
            f.butAbbruch->click();
        });
        QVERIFY(boxes.allAnswered());
        QVERIFY(open);
        QCOMPARE(r, int(ui::mrNo));
        QCOMPARE(Formadrselmtg->adrnr, 0);
    }

    // F6 after a search with rows corrects the grid's current row; the list stays
    // open on that single address.
    void f6CorrectsTheCurrentRow()
    {
        int editorShown = 0;
        // The counter shows that F6 in a field opens no editor while rows are listed, and that F6
        // in the grid opens it exactly once.
        onModal(AddressForm, [&] {
            ++editorShown;
            QCOMPARE(AddressForm->windowTitle(), QString("Adresse bearbeiten"));
            QCOMPARE(AddressForm->edVname->text(), QString("Jörg"));
            AddressForm->edOrt->setText("Lenggries");
            AddressForm->SaveBtn->click();
        });
        const int r = showList("Mü", [&](TFormadrselmtg &f) {
            QTest::keyClick(f.edNnam, Qt::Key_F6);   // in a field: nothing
            QCOMPARE(editorShown, 0);
            ui::DbGrid *grid = f.dbgAdr;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 1));
            QTest::keyClick(grid, Qt::Key_F6);
            QCOMPARE(editorShown, 1);
            QVERIFY(f.isVisible());
            QCOMPARE(f.adrnr, 11);
            // After the correction, q1 is requeried for that address alone, which is why the grid
            // has one row showing the new place.
            QCOMPARE(DataModule1->q1->SQL, QStringList({"select * from adr where adnr=11"}));
            QCOMPARE(grid->model()->rowCount(), 1);
            QCOMPARE(DataModule1->q1->FieldByName("ORT").AsString(), QString("Lenggries"));
            QVERIFY(visibleTitles(grid).contains("MEMO"));   // all columns, no settings of the search
            f.butUeber->click();
        });
        // Taking that single row gives mrYes with adrnr 11.
        QCOMPARE(r, int(ui::mrYes));
        QCOMPARE(Formadrselmtg->adrnr, 11);
    }

    void f6DisabledWithoutChanges()
    {
        // With enablechanges false, F6 after an empty search must leave the list open; no handler
        // for the editor is registered here.
        Formadrselmtg->enablechanges = false;
        const int r = showList("Niemand", [](TFormadrselmtg &f) {
            QTest::keyClick(f.edNnam, Qt::Key_F6);
            QVERIFY(f.isVisible());
            f.butAbbruch->click();
        });
        QCOMPARE(r, int(ui::mrNo));
    }
};

QZMOX_TEST_MAIN(TestAdrselmtg)
#include "tst_adrselmtg.moc"
