// The group and place pick lists: they show the caller's statement in q1, hand the
// chosen row back in their result fields, close with mrNo and leave q1 closed.
#include "ProgramTest.h"

#include "LGauswahl.h"
#include "OGauswahl.h"
#include "Ortsauswahl.h"
#include "dbUnit.h"

using namespace testing;

namespace {

// Follows the callers' protocol: closes q1, sets its statement, shows the list
// modally; act runs inside the modal loop. A list that act leaves open is closed
// by its close box.
int pick(ui::Form *list, const QStringList &statement, const std::function<void(ui::DbGrid *)> &act)
{
    // q1 is closed first, so its statement can be replaced as the callers do it.
    DataModule1->q1->Close();
    DataModule1->q1->SQL = statement;
    // The hook runs for every modal form, and acts only on the list given.
    ui::Form::setModalHook([&](ui::Form *form) {
        if (form != list)
            return;
        // All three lists name their grid dbgOrt, so one lookup serves each form.
        act(list->findChild<ui::DbGrid *>("dbgOrt"));
        // A list that act did not close is closed as by its close box, which makes ShowModal
        // return.
        if (list->isVisible())
            list->QWidget::close();
    });
    // ShowModal's result is returned to the test: mrNo after a choice and mrCancel after the close
    // box.
    return list->ShowModal();
}

// Double-clicks the middle of the given row.
void doubleClick(ui::DbGrid *grid, int row)
{
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, row));
}

void enterOn(ui::DbGrid *grid, int row)
{
    // The click selects the row, and Return then chooses it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, row));
    QTest::keyClick(grid, Qt::Key_Return);
}

} // namespace

class TestPickLists : public ProgramTest {
    Q_OBJECT

private slots:
    void init()
    {
        setUp([](Sql &sql) {
            // Ordered by place, Bonn is row 0 and Celle row 1, which placeByDoubleClickAndEnter
            // relies on.
            sql.exec("insert into ADR (ADNR, TYP, NNAM, ORT) values (11, 2, 'Kunz', 'Celle')");
            sql.exec("insert into ADR (ADNR, TYP, NNAM, ORT) values (12, 2, 'Berg', 'Bonn')");
        });
    }
    void cleanup() { tearDown(); }

    void captions()
    {
        QCOMPARE(LGauswahlForm->windowTitle(), QString("Landesgruppenauswahl"));
        QCOMPARE(OGauswahlForm->windowTitle(), QString("Ortsgruppenauswahl"));
        QCOMPARE(OrtsauswahlForm->windowTitle(), QString("Ortsauswahl"));
    }

    void regionalGroupByDoubleClickThenNoChoice()
    {
        int shownRows = -1;
        int r = pick(LGauswahlForm, {"select lgnr, lgname from LG", "order by 1"}, [&](ui::DbGrid *grid) {
            shownRows = grid->model()->rowCount();
            doubleClick(grid, 1);
        });
        QCOMPARE(r, int(ui::mrNo));
        // The group table holds nine rows; the double click on row 1 picks group 2, "Heide-Moor".
        QCOMPARE(shownRows, 9);
        QCOMPARE(LGauswahlForm->sLG, QString("Heide-Moor"));
        QCOMPARE(LGauswahlForm->sLGNr, QString("2"));
        QVERIFY(!LGauswahlForm->isVisible());
        QVERIFY(!DataModule1->q1->Active());

        // Esc does not close the list; its close box leaves both fields empty.
        bool openAfterEsc = false;
        r = pick(LGauswahlForm, {"select lgnr, lgname from LG", "order by 1"}, [&](ui::DbGrid *grid) {
            // Esc is sent both to the grid and to the form; the list must still be open
            // afterwards.
            QTest::keyClick(grid, Qt::Key_Escape);
            QTest::keyClick(LGauswahlForm, Qt::Key_Escape);
            openAfterEsc = LGauswahlForm->isVisible();
        });
        QVERIFY(openAfterEsc);
        // The close box gives mrCancel and empties both result fields.
        QCOMPARE(r, int(ui::mrCancel));
        QCOMPARE(LGauswahlForm->sLG, QString());
        QCOMPARE(LGauswahlForm->sLGNr, QString());
        QVERIFY(!DataModule1->q1->Active());
    }

    void localGroupByEnter()
    {
        Sql sql(env->databaseFile());
        // The expected rows are read straight from the database, in the same order as the list's
        // statement.
        const auto rows = sql.rows("select og, bez from OG where lg = 2 order by 2");
        // At least two rows are needed so that row 1 exists.
        QVERIFY(rows.size() >= 2);
        const int r = pick(OGauswahlForm, {"select og, bez from OG", "where lg = 2", "order by 2"},
                           [](ui::DbGrid *grid) { enterOn(grid, 1); });
        QCOMPARE(r, int(ui::mrNo));
        QCOMPARE(OGauswahlForm->sOG, rows[1][1].toString());
        QCOMPARE(OGauswahlForm->sOGNr, rows[1][0].toString());
        QVERIFY(!DataModule1->q1->Active());
    }

    void placeByDoubleClickAndEnter()
    {
        int r = pick(OrtsauswahlForm, {"select ort from ADR", "order by 1"}, [](ui::DbGrid *grid) { doubleClick(grid, 1); });
        QCOMPARE(r, int(ui::mrNo));
        QCOMPARE(OrtsauswahlForm->sOrt, QString("Celle"));
        r = pick(OrtsauswahlForm, {"select ort from ADR", "order by 1"}, [](ui::DbGrid *grid) { enterOn(grid, 0); });
        QCOMPARE(OrtsauswahlForm->sOrt, QString("Bonn"));
        QVERIFY(!DataModule1->q1->Active());
    }

    void emptyListGivesEmptyFields()
    {
        // The first pick fills sOG, so the empty list below must clear it, not just leave it
        // empty.
        pick(OGauswahlForm, {"select og, bez from OG", "where 1=1", "order by 2"}, [](ui::DbGrid *grid) { enterOn(grid, 0); });
        QVERIFY(!OGauswahlForm->sOG.isEmpty());
        int shownRows = -1;
        // No group matches lg 0 together with a name starting with Zz, so the list is empty.
        const int r = pick(OGauswahlForm, {"select og, bez from OG", "where lg = 0", "and bez like 'Zz%'", "order by 2"},
                           [&](ui::DbGrid *grid) {
                               shownRows = grid->model()->rowCount();
                               // Return on an empty list still closes it with mrNo.
                               QTest::keyClick(grid, Qt::Key_Return);
                           });
        QCOMPARE(shownRows, 0);
        QCOMPARE(r, int(ui::mrNo));
        QCOMPARE(OGauswahlForm->sOG, QString());
        QCOMPARE(OGauswahlForm->sOGNr, QString());
        QVERIFY(!DataModule1->q1->Active());
    }

    void failingStatementShowsTheErrorAndAnEmptyList()
    {
        // A successful pick first puts "Nordküste" into sLG, so the failure must be seen to clear
        // it.
        pick(LGauswahlForm, {"select lgnr, lgname from LG", "order by 1"}, [](ui::DbGrid *grid) { doubleClick(grid, 0); });
        QCOMPARE(LGauswahlForm->sLG, QString("Nordküste"));
        Boxes boxes;
        boxes.expect("");   // the engine's message
        bool shown = false;
        int shownRows = -1;
        // The column nix does not exist, so the statement fails; the error box appears and the
        // list still opens, empty, with both fields cleared.
        pick(LGauswahlForm, {"select lgnr, nix from LG"}, [&](ui::DbGrid *grid) {
            shown = LGauswahlForm->isVisible();
            shownRows = grid->model()->rowCount();
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().first().kind, QString("error"));
        QVERIFY(shown);
        QCOMPARE(shownRows, 0);
        QCOMPARE(LGauswahlForm->sLG, QString());
        QCOMPARE(LGauswahlForm->sLGNr, QString());
    }
};

// Builds the test runner for this class.
QZMOX_TEST_MAIN(TestPickLists)
#include "tst_pickl.moc"
