// Start-up: folders, opening the database, the upkeep of its structure and fixed
// rows, the local-group import, and the close question.
#include "TestSupport.h"

#include "Clock.h"
#include "Main.h"
#include "Program.h"
#include "dbUnit.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringEncoder>

using namespace testing;

namespace {

// The file is opened write-only, so any earlier content is replaced. A QVERIFY failure here
// returns from this helper, not from the calling test, but the failure is still recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The declared length of a column is found in two steps: relation_fields names the column's domain
// in field_source, and fields holds that domain's character length. Table and column must be given
// in the stored upper case, because the comparison is exact.
int columnLength(Sql &sql, const char *table, const char *column)
{
    return sql.value(QString("select f.rdb$character_length from rdb$relation_fields r "
                             "join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
                             "where r.rdb$relation_name = '%1' and r.rdb$field_name = '%2'")
                         .arg(table, column)).toInt();
}

// The column counts as present only when exactly one row matches the table and column pair.
bool hasColumn(Sql &sql, const char *table, const char *column)
{
    return sql.value(QString("select count(*) from rdb$relation_fields where rdb$relation_name = '%1' "
                             "and rdb$field_name = '%2'").arg(table, column)).toInt() == 1;
}

// The rows are ordered by HAARID, so comparisons with an expected list do not depend on the order
// the engine stores them in.
QList<QVariantList> haarRows(Sql &sql)
{
    return sql.rows("select HAARID, HAARKZ, BEZ from HAAR order by HAARID");
}

// The indexes the upkeep adds to files made before them.
const QStringList cAddedIndexes = {"WURF_WTAG", "ADR_NNAM_VNAM", "WURF_BUCH", "WURF_BUCH_DESC", "WURF_ZNAM",
                                   "WURF_ZNAM_DESC", "WURF_WTAG_DESC", "WURF_DATUM", "WURF_DATUM_DESC",
                                   "HUND_SEX_NAME", "WURF_STAT_WUID", "WURF_PAPA", "WURF_MAMA"};

// How many of them the file holds, as another connection sees it: committed and built.
int addedIndexes(Sql &sql)
{
    // The list is spliced into the statement as ('WURF_WTAG', 'ADR_NNAM_VNAM', …): joining with
    // "', '" and wrapping in "('" and "')" quotes every name. The result ranges from 0 to the 13
    // names of the list.
    return sql.value("select count(*) from RDB$INDICES where RDB$INDEX_NAME in ('" + cAddedIndexes.join("', '")
                     + "')").toInt();
}

// Each index is dropped with its own statement, in list order.
void dropAddedIndexes(Sql &sql)
{
    for (const QString &index : cAddedIndexes)
        sql.exec("drop index " + index);
}

// A null system flag counts as 0. This counts every index the engine did not make for its own
// tables, including those behind keys and constraints.
int userIndexes(Sql &sql)
{
    return sql.value("select count(*) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0").toInt();
}

// A row in every table with an index (the others have theirs in a new file): every
// index's statistics, which a new file leaves at nothing, are something once computed.
void fillEveryIndexedTable(Sql &sql)
{
    // Each insert names only the columns it needs; every other column takes its default or null.
    sql.exec("insert into ADR (ADNR, TYP, NNAM) values (21, 0, 'Muster')");
    sql.exec("insert into WURF (WUID, STAT) values (1, 1)");
    sql.exec("insert into ET (ADNR, HUND) values (21, 9999999)");
    sql.exec("insert into WURFSCHEMA (WUID) values (1)");
    sql.exec("insert into BESTELLUNG (LFNR, CHIP) values (1, 5)");
}

// The texts of the status bar's first panel as they are painted while the program
// starts, each once: with " (wait)" while the wait cursor shows, and with " | " and
// what probe finds at that paint when one is given.
QStringList paintedWhileStarting(const std::function<QString()> &probe = {})
{
    // The filter only watches: it returns false, so the label still paints normally. It is a local
    // type, so its recorded texts live only as long as this call.
    struct Seen : QObject {
        std::function<QString()> probe;
        QStringList texts;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The cast holds because the filter is installed on the first panel only. Empty texts
            // are skipped, so a blank panel before the first status adds nothing.
            const auto *label = static_cast<QLabel *>(watched);
            if (event->type() == QEvent::Paint && !label->text().isEmpty())
                texts << label->text() + (ui::screenCursor() == ui::Cursor::HourGlass ? " (wait)" : "")
                             + (probe ? " | " + probe() : QString());
            return false;
        }
    } seen;
    seen.probe = probe;
    // The forms are built before they are shown, so the filter is already in place for the very
    // first paint of the start.
    CreateForms();
    MainForm->StatBarMain->Panels(0)->installEventFilter(&seen);
    MainForm->show();
    // Two rounds of event processing let the start's work run and its queued paints be delivered
    // before the filter comes off.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The filter is removed before the program stops, so paints during shutdown add nothing and no
    // dangling filter is left once seen goes out of scope.
    MainForm->StatBarMain->Panels(0)->removeEventFilter(&seen);
    // QCOMPARE returns from the function it sits in. Wrapping it in a void lambda keeps that
    // return type-correct here, where the function returns a list; a mismatch is still recorded as
    // a failure.
    [] { QCOMPARE(ui::screenCursor(), ui::Cursor::Default); }();
    stopProgram();
    // removeDuplicates keeps the first of each text in paint order. A text repainted several times
    // counts once, which is why each step's text carries its own number.
    seen.texts.removeDuplicates();
    return seen.texts;
}

// The texts of the upkeep step step (%1 its number, %2 the count) of count steps, as
// paintedWhileStarting gives them; with probed(n), what the probe finds at step n.
QStringList upkeepSteps(const QString &step, int count, const std::function<int(int)> &probed = {})
{
    // For example, upkeepSteps(cIndexStep, 2) gives "Die Datenbank wird aktualisiert … Suchindex 1
    // von 2 wird angelegt (wait)" and then the same text with 2 von 2. With probed, each text also
    // gets " | " and probed(n).
    QStringList texts;
    for (int n = 1; n <= count; ++n)
        texts << "Die Datenbank wird aktualisiert … " + step.arg(n).arg(count) + " (wait)"
                     + (probed ? " | " + QString::number(probed(n)) : QString());
    return texts;
}

// %1 and %2 are filled in this order by upkeepSteps: the step number, then the count.
const QString cIndexStep = "Suchindex %1 von %2 wird angelegt";
const QString cStatisticsStep = "Statistik des Suchindex %1 von %2 wird berechnet";

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // This runs after every test, including one that failed before reaching its own stopProgram,
    // so the next test starts with no program running.
    void cleanup() { stopProgram(); }

    // The delivered file must open with the stored layout strings and no box shown. After the
    // stop, a separate connection finds the five fixed hair rows and WTNA at 40 characters.
    void deliveredDatabaseOpensAndKeepsItsShape()
    {
        Environment env;
        Boxes boxes;
        startProgram();
        QVERIFY(DataModule1->dbLocal->Connected());
        QCOMPARE(DataModule1->dbLocal->DatabaseName, env.databaseFile());
        QVERIFY(!MainForm->first);
        QVERIFY(MainForm->bINI);
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
        QCOMPARE(MainForm->sPAGEOben, QString("0,7"));
        QCOMPARE(MainForm->sPAGERechts, QString("0,7"));
        QCOMPARE(MainForm->sPAGEUnten, QString("0,7"));
        QCOMPARE(MainForm->sDBDir, env.dataFolder());
        QVERIFY(MainForm->sInitialDir.endsWith('/'));
        QVERIFY(boxes.shown().isEmpty());
        stopProgram();

        // The check runs after the program has stopped, so it sees what the start left committed
        // in the file.
        Sql sql(env.databaseFile());
        QCOMPARE(haarRows(sql).size(), 5);
        QCOMPARE(columnLength(sql, "WURF", "WTNA"), 40);
    }

    // An older file is imitated here: three columns are missing, WTNA is only 25 wide, and HAAR
    // has two extra rows. The start must add the columns, widen WTNA without losing its text, and
    // leave HAAR with exactly the five fixed rows.
    void upkeepBringsAnOlderFileUpToDate()
    {
        Environment env;
        {
            Sql sql(env.databaseFile());
            sql.exec("alter table ET drop TYP");
            sql.exec("alter table HUND drop METNR");
            sql.exec("alter table HUND drop AMMENWELPE");
            sql.exec("alter table WURF drop WTNA");
            sql.exec("alter table WURF add WTNA varchar(25)");
            sql.exec("insert into HAAR values(7, 'xx', 'anders')");
            sql.exec("insert into HAAR values(8, 'yy', 'noch anders')");
            // This 16-character text fits the old width of 25 and must come through the widening
            // to 40 unchanged.
            sql.exec("insert into WURF (WUID, STAT, WTNA) values (1, 1, 'Zuchtwart Müller')");
            sql.exec("insert into HUND (LFNR, NAME) values (10000000, 'Asta')");
        }
        Boxes boxes;
        startProgram();
        stopProgram();

        Sql sql(env.databaseFile());
        QCOMPARE(columnLength(sql, "WURF", "WTNA"), 40);
        QCOMPARE(sql.value("select WTNA from WURF where WUID = 1").toString(), QString("Zuchtwart Müller"));
        QVERIFY(hasColumn(sql, "ET", "TYP"));
        QVERIFY(hasColumn(sql, "HUND", "METNR"));
        QVERIFY(hasColumn(sql, "HUND", "AMMENWELPE"));
        // The added columns carry their defaults for rows that were there before.
        QCOMPARE(sql.value("select AMMENWELPE from HUND where LFNR = 10000000").toString(), QString("N"));
        // Row 1 of the fixed rows has an empty code and name. Rows 7 and 8 are gone, so the count
        // must be exactly five.
        const auto haar = haarRows(sql);
        const QList<QVariantList> expected = {
            {1, "", ""}, {2, "st", "stockhaarig"}, {3, "lsth", "langstockhaarig mit Unterwolle"},
            {4, "lstho", "langstockhaarig ohne Unterwolle"}, {5, "lh", "langhaarig"}};
        QCOMPARE(haar.size(), expected.size());
        // Cells are compared as strings, so a numeric key read back in another variant type still
        // matches.
        for (int i = 0; i < expected.size(); ++i)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(haar[i][c].toString(), expected[i][c].toString());
    }

    // The searches' indexes are made where an older file lacks them. Every index's
    // statistics, which the engine leaves at nothing on a new file, are computed anew
    // when a table with rows has an index without them, and a month after the last time.
    void upkeepKeepsIndexesAndTheirStatistics()
    {
        Environment env;
        Sql sql(env.databaseFile());
        // The engine stores an index's selectivity as 1 divided by its number of distinct keys.
        // For example, 3 distinct names give about 0.333, and qRound(1 / 0.333) gives 3. A stored
        // 0 means the statistics were never computed.
        const auto distinctNames = [&] {
            const double selectivity =
                sql.value("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = 'HUND_NAME'").toDouble();
            return selectivity == 0 ? 0 : qRound(1 / selectivity);
        };
        // The date override is cleared after the stop, so later code sees the real date again.
        const auto startOn = [](QDate today) {
            sys::setTodayOverride(today);
            startProgram();
            stopProgram();
            sys::setTodayOverride({});
        };
        dropAddedIndexes(sql);
        sql.exec("insert into HUND (LFNR, NAME) values (10000001, 'Asta')");   // beside the two "unbekannt"
        sql.exec("insert into HUND (LFNR, NAME) values (10000002, 'Bello')");
        // Before the first start, none of the added indexes exist and HUND_NAME has no statistics.
        QCOMPARE(addedIndexes(sql), 0);
        QCOMPARE(distinctNames(), 0);
        Boxes boxes;
        // The first start creates all 13 indexes and computes statistics: Asta, Bello and the
        // shared "unbekannt" give 3 distinct names.
        startOn(QDate(2026, 3, 1));
        QCOMPARE(addedIndexes(sql), cAddedIndexes.size());
        QCOMPARE(distinctNames(), 3);
        // Cora and Dino raise the distinct names to 5, but only a new computation can show that.
        sql.exec("insert into HUND (LFNR, NAME) values (10000003, 'Cora')");
        sql.exec("insert into HUND (LFNR, NAME) values (10000004, 'Dino')");
        // March 30 is 29 days after March 1, so the statistics stay at 3. March 31, 30 days after,
        // brings a new computation that finds 5.
        startOn(QDate(2026, 3, 30));
        QCOMPARE(distinctNames(), 3);
        startOn(QDate(2026, 3, 31));
        QCOMPARE(distinctNames(), 5);
    }

    // The date of the last statistics is a hint of the upkeep: settings that cannot be
    // written trouble nobody at the start.
    void unwritableSettingsShowNoBox()
    {
        Environment env;
        QTemporaryDir dir;
        // A plain file sits where the settings folder's parent should be, so no settings folder
        // can be created below it.
        QFile blocker(dir.filePath("datei"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The earlier value is kept so it can be restored at the end, after the program has
        // stopped.
        const QByteArray settings = qgetenv("QZMOX_SETTINGS_DIR");
        qputenv("QZMOX_SETTINGS_DIR", QFile::encodeName(blocker.fileName() + "/settings"));   // below a file
        // A row in HUND gives the start statistics to compute, and with them a date it tries to
        // store in the unwritable settings.
        Sql(env.databaseFile()).exec("insert into HUND (LFNR, NAME) values (10000001, 'Asta')");
        startProgram();   // any box fails the test
        stopProgram();
        qputenv("QZMOX_SETTINGS_DIR", settings);
    }

    // While the upkeep makes what an older file lacks or measures the indexes anew, the
    // main window shows the wait cursor and says in its status bar which step of how
    // many runs, painted before each step; a start with nothing to make shows neither.
    void upkeepSaysWhatItDoes()
    {
        Environment env;
        Boxes boxes;
        Sql sql(env.databaseFile());
        // The indexes of the tables a new file fills; those of empty tables have nothing to measure.
        const int indexes = sql.value("select count(*) from RDB$INDICES where RDB$RELATION_NAME in "
                                      "('HUND', 'OG', 'LG', 'ANR', 'LAND', 'RASSE')").toInt();
        QVERIFY(indexes > 10);
        QVERIFY(indexes < userIndexes(sql));
        // On a new file, the first start paints only statistics steps: one per index of a filled
        // table, each under the wait cursor.
        QCOMPARE(paintedWhileStarting(), upkeepSteps(cStatisticsStep, indexes));
        // With two added indexes dropped, the next start paints only two index steps. The
        // statistics are not due again, because they were computed in the previous start on the
        // same day.
        sql.exec("drop index HUND_SEX_NAME");
        sql.exec("drop index WURF_PAPA");
        QCOMPARE(paintedWhileStarting(), upkeepSteps(cIndexStep, 2));
        // A third start has nothing to make or measure, so the panel paints no text at all.
        QCOMPARE(paintedWhileStarting(), QStringList());
    }

    // Each upkeep step stores its work before the next step's text is painted: while a
    // text stands, another connection finds the work of every step before it in the
    // file, and not yet its own (an index is built, statistics computed, at the commit).
    void eachIndexIsBuiltUnderItsOwnText()
    {
        Environment env;
        Boxes boxes;
        Sql sql(env.databaseFile());
        // With every indexed table filled, every index gets its own statistics step.
        fillEveryIndexedTable(sql);
        dropAddedIndexes(sql);
        const int added = cAddedIndexes.size();
        // The count is the existing user indexes plus the 13 that the start recreates.
        const int indexes = userIndexes(sql) + added;
        // The probe counts committed added indexes at each paint. Under index step n it finds n −
        // 1; under every statistics step it finds all 13.
        QCOMPARE(paintedWhileStarting([&] { return QString::number(addedIndexes(sql)); }),
                 upkeepSteps(cIndexStep, added, [](int n) { return n - 1; })
                     + upkeepSteps(cStatisticsStep, indexes, [&](int) { return added; }));
        QCOMPARE(addedIndexes(sql), added);
    }

    void eachStatisticIsStoredUnderItsOwnText()
    {
        Environment env;
        Boxes boxes;
        Sql sql(env.databaseFile());
        fillEveryIndexedTable(sql);
        // Only user indexes whose selectivity is above 0 count as computed, so a fresh file gives
        // 0.
        const QString computed = "select count(*) from RDB$INDICES "
                                 "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$STATISTICS > 0";
        QCOMPARE(sql.value(computed).toInt(), 0);
        const int indexes = userIndexes(sql);
        // Under statistics step n, another connection finds exactly n − 1 computed indexes; after
        // the start, it finds all of them.
        QCOMPARE(paintedWhileStarting([&] { return sql.value(computed).toString(); }),
                 upkeepSteps(cStatisticsStep, indexes, [](int n) { return n - 1; }));
        QCOMPARE(sql.value(computed).toInt(), indexes);
    }

    // A start that ends half-way (here the engine refuses to store the eighth index)
    // keeps the steps before it, and the next start makes only the rest.
    void upkeepEndedHalfWayIsFinishedAtTheNextStart()
    {
        Environment env;
        Sql sql(env.databaseFile());
        dropAddedIndexes(sql);
        // REFUSE holds one row, so the condition below depends only on whether the eighth added
        // index exists.
        sql.exec("create table REFUSE (N integer)");
        sql.exec("insert into REFUSE values (1)");
        // The condition finds a row once cAddedIndexes[7], the eighth name, exists, so the commit
        // that would store that index is the one refused.
        refuseCommitsWhile(sql, "select 1 from REFUSE where exists (select 1 from RDB$INDICES "
                                "where RDB$INDEX_NAME = '" + cAddedIndexes[7] + "')");
        Boxes boxes;
        boxes.expect("", ui::mrOk);   // the refused commit, in the default handler's box
        const QStringList first = paintedWhileStarting();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().size(), 1);
        // Eight index texts are painted: the eighth shows before its commit is refused, and the
        // steps after it never run.
        QCOMPARE(first.filter("wird angelegt"), upkeepSteps(cIndexStep, cAddedIndexes.size()).mid(0, 8));
        QCOMPARE(addedIndexes(sql), 7);

        // Emptying REFUSE makes the condition find nothing, so commits go through again.
        sql.exec("delete from REFUSE");
        const QStringList next = paintedWhileStarting();
        // The second start counts only what is still missing: six steps, numbered from 1 of 6.
        QCOMPARE(next, upkeepSteps(cIndexStep, cAddedIndexes.size() - 7));
        QCOMPARE(addedIndexes(sql), cAddedIndexes.size());
    }

    void secondStartChangesNothing()
    {
        Environment env;
        Boxes boxes;
        startProgram();
        stopProgram();
        // The shape is every user column with its table, name and character length, ordered by
        // table and column. Any added, dropped or resized column changes it.
        auto shape = [&] {
            Sql sql(env.databaseFile());
            return sql.rows("select r.rdb$relation_name, r.rdb$field_name, f.rdb$character_length "
                            "from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
                            "where r.rdb$system_flag = 0 order by 1, 2");
        };
        const auto before = shape();
        startProgram();
        stopProgram();
        QCOMPARE(shape(), before);
        Sql sql(env.databaseFile());
        QCOMPARE(haarRows(sql).size(), 5);
    }

    // A WTNA already wider than 40 is not narrowed: the upkeep only widens it.
    void wideWtnaIsLeftAlone()
    {
        Environment env;
        {
            Sql sql(env.databaseFile());
            sql.exec("alter table WURF alter column WTNA type varchar(60)");
        }
        Boxes boxes;
        startProgram();
        stopProgram();
        Sql sql(env.databaseFile());
        QCOMPARE(columnLength(sql, "WURF", "WTNA"), 60);
    }

    void localGroupImport_data()
    {
        // Each line of the file is OG|LG|BEZ|AKT. The table must end up holding exactly the good
        // lines, with STAT at 0.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");   // "OG LG BEZ AKT STAT" per row, "; " between rows
        // The line with x as its group and the empty line are skipped, and the CRLF ending is
        // taken off the good line.
        QTest::newRow("skips bad and empty lines") << QByteArray("12|3|Nord|1\r\nx|3|Süd|1\r\n\r\n")
                                                  << "12 3 Nord 1 0";
        // "12|3" lacks the separator after the region, so only the second line is imported.
        QTest::newRow("no separator after the region, one good line") << QByteArray("12|3\n4|1|Süd|1\n")
                                                                       << "4 1 Süd 1 0";
        // An empty name is kept, and a missing flag gives AKT 0.
        QTest::newRow("empty name, no flag") << QByteArray("12|3|\n") << "12 3  0 0";
        // A negative group or region rejects its line, while a flag that is not a number gives 0.
        QTest::newRow("negative group") << QByteArray("-1|3|Ost|1\n5|-2|West|1\n6|2|Mitte|x\n")
                                        << "6 2 Mitte 0 0";
        // Blanks around the name stay, but those around the flag are removed before it is read.
        QTest::newRow("name kept untrimmed, flag trimmed") << QByteArray("7|1| Alt Stadt | 1 \n")
                                                           << "7 1  Alt Stadt  1 0";
        // A single byte above 127 is read in the Windows code page, not as UTF-8.
        QTest::newRow("Windows code page") << QByteArray("8|2|M\xfc" "hlheim|1\n") << "8 2 Mühlheim 1 0";
        // BEL, NUL and the escape byte are dropped, while the printable characters after the
        // escape stay.
        QTest::newRow("control characters, as typing leaves them out")
            << QByteArrayLiteral("9|1|Be\x07ll\x1b[1m|1\n10|1|Vor\0Nach|1\n") << "9 1 Bell[1m 1 0; 10 1 VorNach 1 0";
    }

    // A good import deletes og_update.txt, and the OG table then holds only the file's rows.
    void localGroupImport()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        Environment env;
        writeFile(env.dataFolder() + "og_update.txt", file);
        Boxes boxes;
        startProgram();
        stopProgram();
        QVERIFY(!QFile::exists(env.dataFolder() + "og_update.txt"));
        Sql sql(env.databaseFile());
        QStringList rows;
        // The row text follows the expected column's pattern, so empty fields show as doubled
        // blanks.
        for (const auto &r : sql.rows("select OG, LG, BEZ, AKT, STAT from OG order by OG"))
            rows << QString("%1 %2 %3 %4 %5").arg(r[0].toString(), r[1].toString(), r[2].toString(),
                                                  r[3].toString(), r[4].toString());
        QCOMPARE(rows.join("; "), expected);
    }

    void withoutImportFileGroupsStay()
    {
        Environment env;
        // A new file already holds local groups; without an import file, their number stays the
        // same.
        const int before = Sql(env.databaseFile()).value("select count(*) from OG").toInt();
        QVERIFY(before > 0);
        Boxes boxes;
        startProgram();
        stopProgram();
        QCOMPARE(Sql(env.databaseFile()).value("select count(*) from OG").toInt(), before);
    }

    void unusableImportFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        // None of these contents yields a single valid group.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only bad lines") << QByteArray("x|3|Süd|1\n12|3\n\n");
        // The fields are split by another character, so no line has the expected fields.
        QTest::newRow("another separator") << QByteArray("12;3;Nord;1\r\n13;3;Süd;1\r\n");
        QTest::newRow("UTF-16") << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
                                       QString("12|3|Nord|1\r\n13|3|Süd|1\r\n")));
        QTest::newRow("an error page") << QByteArray("<html><body><h1>404 Not Found</h1></body></html>\n");
    }
    void unusableImportFileIsRefused()
    {
        QFETCH(QByteArray, file);
        Environment env;
        const auto before = Sql(env.databaseFile()).rows("select OG, LG, BEZ, AKT from OG order by OG");
        QVERIFY(!before.isEmpty());
        writeFile(env.dataFolder() + "og_update.txt", file);
        Boxes boxes;
        // The whole file is refused with one box and no change. The file stays byte for byte, and
        // so do the groups, compared by OG, LG, BEZ and AKT.
        boxes.expect("enthält keine gültige Ortsgruppe", ui::mrOk);
        startProgram();
        QVERIFY(boxes.allAnswered());
        QVERIFY(boxes.shown().first().text.contains("Die Ortsgruppen bleiben unverändert."));
        stopProgram();
        QCOMPARE(fileBytes(env.dataFolder() + "og_update.txt"), file);
        QCOMPARE(Sql(env.databaseFile()).rows("select OG, LG, BEZ, AKT from OG order by OG"), before);
    }

    void failedImportKeepsOldGroupsAndFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("name too long") << "1|1|Kurz|1\n2|1|" + QByteArray(300, 'x') + "|1\n"
                                       << "Zeile 2: Der Name ist länger als 60 Zeichen.";
        QTest::newRow("duplicate key") << QByteArray("1|1|Kurz|1\nx\n1|1|Lang|1\n")
                                       << "Zeile 3: Die Ortsgruppe 1 steht schon in einer Zeile davor.";
    }
    void failedImportKeepsOldGroupsAndFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        Environment env;
        const int before = Sql(env.databaseFile()).value("select count(*) from OG").toInt();
        // Dropping METNR makes the file older, so the upkeep after the failed import must add it
        // back.
        Sql(env.databaseFile()).exec("alter table HUND drop METNR");   // an older file
        writeFile(env.dataFolder() + "og_update.txt", file);
        Boxes boxes;
        boxes.expect("", ui::mrOk);   // the error box of the default handler
        startProgram();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().kind, QString("error"));
        // The box names the file's full path, the reason with its line, and the closing sentence
        // on separate lines.
        QCOMPARE(boxes.shown().first().text, "Die Datei " + env.dataFolder() + "og_update.txt kann nicht eingelesen "
                                             "werden.\n" + reason + "\nDie Ortsgruppen bleiben unverändert.");
        QVERIFY(DataModule1->dbLocal->Connected());
        // The steps after the import ran all the same, and so did the searches.
        QVERIFY(DataModule1->q2->Active());
        stopProgram();
        QVERIFY(QFile::exists(env.dataFolder() + "og_update.txt"));
        Sql sql(env.databaseFile());
        // The import is all or nothing: even the valid first line, Kurz, is not stored, and the
        // file is kept for another try.
        QCOMPARE(sql.value("select count(*) from OG").toInt(), before);
        QCOMPARE(sql.value("select count(*) from OG where BEZ = 'Kurz'").toInt(), 0);
        QVERIFY(hasColumn(sql, "HUND", "METNR"));
    }

    // An extra SORT column gives HAAR another shape, so the upkeep's insert of the fixed rows is
    // refused with an error box. The existing rows stay, and the steps after it still run.
    void hairTableOfAnotherShapeKeepsItsRows()
    {
        Environment env;
        {
            Sql sql(env.databaseFile());
            sql.exec("delete from HAAR");
            sql.exec("alter table HAAR add SORT integer");
            sql.exec("insert into HAAR values(1, 'st', 'stockhaarig', 1)");
            sql.exec("insert into HAAR values(2, 'kh', 'kurzhaarig', 2)");
            sql.exec("alter table ET drop TYP");
        }
        Boxes boxes;
        boxes.expect("", ui::mrOk);   // the refused insert, in the default handler's box
        startProgram();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().first().kind, QString("error"));
        stopProgram();
        Sql sql(env.databaseFile());
        const QList<QVariantList> expected = {{1, "st", "stockhaarig"}, {2, "kh", "kurzhaarig"}};
        QCOMPARE(haarRows(sql), expected);
        QVERIFY(hasColumn(sql, "ET", "TYP"));   // the later steps still ran
    }

    void missingDatabaseEndsTheProgram()
    {
        // The data folder exists but is empty, so there is no file to open.
        Environment env(Environment::Data::EmptyDataFolder);
        Boxes boxes;
        boxes.expect("wurde nicht gefunden", ui::mrOk);
        startProgram();
        QVERIFY(boxes.allAnswered());
        const ui::MessageRecord box = boxes.shown().first();
        QCOMPARE(box.caption, QString("Achtung"));
        QCOMPARE(box.text, "Die Datenbank - " + env.databaseFile() + " wurde nicht gefunden !");
        QCOMPARE(box.buttons, QStringList{"OK"});
        // The program ends after the box, without connecting and without creating a database file.
        QVERIFY(ui::Application::terminated());
        QVERIFY(!DataModule1->dbLocal->Connected());
        QVERIFY(!QFile::exists(env.databaseFile()));
    }

    void unreadableDatabaseEndsTheProgram_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // The text of 25 characters is repeated 200 times, giving 5000 bytes.
        QTest::newRow("garbage") << QByteArray("Das ist keine Datenbank.\n").repeated(200);
        // The first 16 bytes are the literal's characters plus its ending zero, followed by 8192
        // zero bytes.
        QTest::newRow("another engine's file") << QByteArray("SQLite format 3", 16) + QByteArray(8192, '\0');
    }
    void unreadableDatabaseEndsTheProgram()
    {
        QFETCH(QByteArray, content);
        Environment env;
        writeFile(env.databaseFile(), content);
        Boxes boxes;
        boxes.expect("keine Datenbank, die QZ-MOX öffnen kann", ui::mrOk);
        startProgram();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().caption, QString("Achtung"));
        QVERIFY(boxes.shown().first().text.contains(env.databaseFile()));
        QVERIFY(ui::Application::terminated());
        QVERIFY(!DataModule1->dbLocal->Connected());
        // The unreadable file is left byte for byte: nothing is written into it.
        QCOMPARE(fileBytes(env.databaseFile()), content);
    }

    void qtDialogsSpeakGerman()
    {
        Environment env;
        Boxes boxes;
        startProgram();
        QFileDialog dialog(MainForm);
        // The non-native dialog uses Qt's own widgets, whose object names make the translated
        // labels findable.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(dialog.findChild<QLabel *>("lookInLabel")->text(), QString("Suchen in:"));
        QCOMPARE(dialog.findChild<QLabel *>("fileNameLabel")->text(), QString("Datei&name:"));
        const auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QString("S&peichern"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
    }

    void missingCommonFolderRunsWithoutDatabase()
    {
        // Without the common folder, the program keeps running after a plain box. It has no
        // connection and does not create the data folder.
        Environment env(Environment::Data::NoCommonFolder);
        Boxes boxes;
        boxes.expect("nicht gefunden", ui::mrOk);
        startProgram();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().first().text, "Fehler: Pfad '" + env.commonFolder() + "' nicht gefunden");
        QCOMPARE(boxes.shown().first().kind, QString("plain"));
        QVERIFY(!ui::Application::terminated());
        QVERIFY(!DataModule1->dbLocal->Connected());
        QVERIFY(!QDir(env.dataFolder()).exists());
    }

    void dataFolderIsCreatedWhenMissing()
    {
        Environment env(Environment::Data::NoCommonFolder);
        // Once the common folder exists, the data folder is created inside it. Being new and
        // empty, it holds no database, so the not-found box follows.
        QDir().mkpath(env.commonFolder());
        Boxes boxes;
        boxes.expect("wurde nicht gefunden", ui::mrOk);   // created empty: no database in it
        startProgram();
        QVERIFY(QDir(env.dataFolder()).exists());
        QCOMPARE(MainForm->sDBDir, env.dataFolder());
    }

    void closeQuestion()
    {
        Environment env;
        Boxes boxes;
        startProgram();
        // Answering No keeps the window open: Close returns false.
        boxes.expect("Wollen Sie QZ-MOX wirklich beenden ?", ui::mrNo);
        QVERIFY(!MainForm->Close());
        QVERIFY(MainForm->isVisible());
        const ui::MessageRecord box = boxes.shown().last();
        QCOMPARE(box.caption, QString("Bestätigen"));
        QCOMPARE(box.buttons, (QStringList{"&Ja", "&Nein"}));

        // Answering Yes closes the window, and every expected box has been answered.
        boxes.expect("Wollen Sie QZ-MOX wirklich beenden ?", ui::mrYes);
        QVERIFY(MainForm->Close());
        QVERIFY(!MainForm->isVisible());
        QVERIFY(boxes.allAnswered());
    }

    void secondActivationRunsNoUpkeep()
    {
        Environment env;
        Boxes boxes;
        startProgram();
        Sql sql(env.databaseFile());
        // A sixth hair row is added while the program runs. If hiding and showing the window ran
        // the upkeep again, the fixed rows would be restored and the count would be 5.
        sql.exec("insert into HAAR values(9, 'zz', 'später')");
        MainForm->hide();
        MainForm->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(sql.value("select count(*) from HAAR").toInt(), 6);
    }

    void pendingWorkIsCommittedAtExit()
    {
        Environment env;
        Boxes boxes;
        startProgram();
        db::Query *q1 = DataModule1->q1;
        // The insert stays open in tr1. Another connection finds CHIP 5 only if stopping the
        // program commits it.
        q1->SQL = QStringList{"insert into BESTELLUNG (LFNR, CHIP, CARD, STAT) values (1, 5, 2, 2)"};
        q1->ExecSQL();
        QVERIFY(DataModule1->tr1->InTransaction());
        stopProgram();
        QCOMPARE(Sql(env.databaseFile()).value("select CHIP from BESTELLUNG where LFNR = 1").toInt(), 5);
    }
};

QZMOX_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
