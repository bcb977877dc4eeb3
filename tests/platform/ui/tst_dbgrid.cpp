// The grid on a real database file: the widths of its columns and its key-up.
#include "TestSupport.h"

#include "DataSource.h"
#include "Database.h"
#include "Dataset.h"
#include "DbGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

using namespace testing;

namespace {

const QString cLongStreet = "Am langen Weg zur alten Mühle hinter dem";   // 40 characters

} // namespace

class TestDbGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<Environment> env;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Query> q;
    std::unique_ptr<db::DataSource> source;

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        {
            Sql sql(env->databaseFile());
            sql.exec("insert into ADR (ADNR, TYP, NNAM, STR, HNR) values (11, 0, 'Li', 'Ring', '1')");
            sql.exec("insert into ADR (ADNR, TYP, NNAM, STR, HNR) values (12, 0, 'Oberhuber-Wittgenst', '"
                     + cLongStreet + "', '117b')");
        }
        database = std::make_unique<db::Database>("test");
        database->DatabaseName = env->databaseFile();
        database->Params = QStringList{"user_name=SYSDBA", "password=gravelbox"};
        database->Open();
        q = std::make_unique<db::Query>(database.get());
        q->SQL = QStringList{"select ADNR, NNAM, STR, HNR from ADR order by ADNR"};
        source = std::make_unique<db::DataSource>(q.get());
    }
    void cleanup()
    {
        source.reset();
        q.reset();
        database.reset();
        env.reset();
    }

    // Open widths fit the longest value (or the title), within the grid; fixed ones stay.
    void columnsWithoutWidthFitTheirContent()
    {
        ui::DbGrid grid;
        grid.resize(900, 300);
        grid.show();
        grid.setDataSource(source.get());
        grid.setColumns({{"ADNR", "ADNR", true, 30}, {"NNAM", "Nachname"}, {"STR", "Strasse"}, {"HNR", "Hausnummer"}});
        q->Open();
        const QFontMetrics fm(grid.font());
        QCOMPARE(grid.columnWidth(0), 30);
        QVERIFY(grid.columnWidth(1) >= fm.horizontalAdvance("Oberhuber-Wittgenst"));
        QVERIFY(grid.columnWidth(2) >= fm.horizontalAdvance(cLongStreet));
        QVERIFY(grid.columnWidth(3) >= grid.horizontalHeader()->sectionSizeHint(3));   // the title is wider
        QVERIFY(grid.columnWidth(3) < fm.horizontalAdvance(cLongStreet));

        // A narrow grid: no column grows beyond what the grid shows.
        grid.resize(160, 300);
        q->Close();
        q->Open();
        QVERIFY(grid.columnWidth(2) <= grid.viewport()->width());
        QCOMPARE(grid.columnWidth(0), 30);

        // Hiding a column keeps the others fitted to the rows read next.
        grid.resize(900, 300);
        grid.setColumnVisible(3, false);
        QVERIFY(grid.isColumnHidden(3));
        q->Close();
        q->Open();
        QVERIFY(grid.columnWidth(2) >= fm.horizontalAdvance(cLongStreet));
    }

    // A column the user drags to another width is reported; fitting columns to what
    // they show is not.
    void onlyTheUsersResizingIsReported()
    {
        ui::DbGrid grid;
        grid.resize(600, 200);
        grid.show();
        grid.setDataSource(source.get());
        QList<QPair<int, int>> resized;
        connect(&grid, &ui::DbGrid::columnResized, [&](int column, int width) { resized.append({column, width}); });
        q->Open();
        grid.setColumnWidth(1, 77);
        QVERIFY(resized.isEmpty());
        QWidget *titles = grid.horizontalHeader()->viewport();
        QTest::mousePress(titles, Qt::LeftButton, {}, QPoint(2, 2));
        grid.horizontalHeader()->resizeSection(2, 120);   // the drag
        QTest::mouseRelease(titles, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(resized, (QList<QPair<int, int>>{{2, 120}}));
        grid.setColumnWidth(2, 60);
        QCOMPARE(resized.size(), 1);
    }

    // Only a key whose press the grid received is the grid's key-up: the release of an
    // Enter that closed a message box or dialog above it is not.
    void keyUpOnlyForKeysPressedInTheGrid()
    {
        ui::DbGrid grid;
        QLineEdit elsewhere;
        grid.setDataSource(source.get());
        q->Open();
        grid.show();
        elsewhere.show();
        QList<int> keyUps;
        connect(&grid, &ui::DbGrid::keyUp, [&](int key) { keyUps << key; });

        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(keyUps, QList<int>{Qt::Key_Return});
        QTest::keyPress(&elsewhere, Qt::Key_Return);
        QTest::keyRelease(&grid, Qt::Key_Return);
        QCOMPARE(keyUps.size(), 1);
        // A held key: its repeats are no key-ups, its final release is one.
        QTest::keyPress(&grid, Qt::Key_Down);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent repeat(type, Qt::Key_Down, {}, QString(), true);
            QApplication::sendEvent(&grid, &repeat);
        }
        QTest::keyRelease(&grid, Qt::Key_Down);
        QCOMPARE(keyUps, (QList<int>{Qt::Key_Return, Qt::Key_Down}));
    }
};

QZMOX_TEST_MAIN(TestDbGrid)
#include "tst_dbgrid.moc"
