// The data-access layer on a real database file: reading rows, fields, the
// transaction, statements with parameters, the orders-style table and the grid model.
#include "TestSupport.h"

#include "DataSource.h"
#include "Database.h"
#include "Dataset.h"
#include "DbGrid.h"
#include "RowStore.h"

#include <QAbstractItemModelTester>
#include <QTimer>

using namespace testing;

namespace {
// A value that counts its copies (kept in a variant itself, not shared).
struct Counted {
    static inline int copies = 0;
    Counted() = default;
    Counted(const Counted &) noexcept { ++copies; }
    Counted &operator=(const Counted &) noexcept
    {
        ++copies;
        return *this;
    }
};
} // namespace
Q_DECLARE_TYPEINFO(Counted, Q_RELOCATABLE_TYPE);

class TestDataset : public QObject {
    Q_OBJECT

    std::unique_ptr<Environment> env;
    std::unique_ptr<db::Database> database;

    db::Query *query(const QString &statement)
    {
        auto *q = new db::Query(database.get(), database.get());
        q->setObjectName("q");
        q->SQL = QStringList{statement};
        return q;
    }
    void exec(const QString &statement) { query(statement)->ExecSQL(); }

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        database = openDatabase(*env);
        exec("insert into ADR (ADNR, TYP, NNAM, VNAM) values (11, 0, 'Müller', 'Jörg')");
        exec("insert into ADR (ADNR, TYP, NNAM, VNAM) values (12, 0, 'O''Neil', null)");
        database->DefaultTransaction()->Commit();
    }
    void cleanup()
    {
        database.reset();
        env.reset();
    }

    void fieldsOfRows()
    {
        db::Query *q = query("select adnr, NNAM, vnam \"Vorname\", cast('05.03.2021' as date) tag, count(*) over () n "
                             "from ADR order by ADNR");
        q->Open();
        QCOMPARE(q->RecordCount(), 2);
        QCOMPARE(q->FieldByName("ADNR").AsInteger(), 11);
        QCOMPARE(q->FieldByName("nnam").AsString(), QString("Müller"));
        QCOMPARE(q->FieldByName("VORNAME").AsString(), QString("Jörg"));
        QCOMPARE(q->FieldByName("tag").AsString(), QString("05.03.2021"));
        QCOMPARE(q->FieldByName("tag").AsDateTime(), QDate(2021, 3, 5));
        QCOMPARE(q->FieldByName("n").AsInteger(), 2);   // a BIGINT reads as a number
        q->Next();
        QCOMPARE(q->FieldByName("NNAM").AsString(), QString("O'Neil"));
        QVERIFY(q->FieldByName("Vorname").IsNull());
        QCOMPARE(q->FieldByName("Vorname").AsString(), QString());
        QVERIFY(!q->Eof());
        q->Next();
        QVERIFY(q->Eof());
        q->First();
        QCOMPARE(q->FieldByName("ADNR").AsInteger(), 11);
        QVERIFY(q->Locate("NNAM", "O'Neil"));
        QCOMPARE(q->RecNo(), 1);
        QVERIFY(!q->Locate("ADNR", 1));   // exact, not a prefix of 11
    }

    void accessErrors()
    {
        db::Query *q = query("select * from ADR where ADNR = 0");
        QVERIFY_THROWS_EXCEPTION(db::DbError, q->FieldByName("NNAM"));   // closed
        q->Open();
        QVERIFY(q->Eof());
        QVERIFY(q->FieldByName("NNAM").IsNull());   // open and empty reads NULL
        QCOMPARE(q->FieldByName("ADNR").AsInteger(), 0);
        QVERIFY(q->FieldByName("ADNR").AsDateTime().isNull());
        QVERIFY_THROWS_EXCEPTION(db::DbError, q->FieldByName("GIBTSNICHT"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, query("select nix from ADR")->Open());
        QVERIFY_THROWS_EXCEPTION(db::DbError, query("update ADR set nix = 1")->ExecSQL());
    }

    void trailingSemicolonAndLines()
    {
        db::Query *q = query("");
        q->SQL = QStringList{"update ADR set ", "VNAM = 'Eva' where ADNR = 12;"};
        q->ExecSQL();
        QCOMPARE(q->statementText(), QString("update ADR set \nVNAM = 'Eva' where ADNR = 12"));
        database->DefaultTransaction()->Commit();
        QCOMPARE(Sql(env->databaseFile()).value("select VNAM from ADR where ADNR = 12").toString(), QString("Eva"));
    }

    void writesWaitForTheCommitAndReadsSeeThem()
    {
        db::Transaction *tr = database->DefaultTransaction();
        QVERIFY(!tr->InTransaction());
        exec("insert into ADR (ADNR, TYP, NNAM) values (13, 0, 'Neu')");
        QVERIFY(tr->InTransaction());
        db::Query *q = query("select count(*) n from ADR");
        q->Open();
        QCOMPARE(q->FieldByName("n").AsInteger(), 3);   // own pending write
        QCOMPARE(Sql(env->databaseFile()).value("select count(*) from ADR").toInt(), 2);
        tr->CommitRetaining();
        QVERIFY(!tr->InTransaction());
        QVERIFY(q->Active());   // open datasets keep their rows
        QCOMPARE(q->FieldByName("n").AsInteger(), 3);
        QCOMPARE(Sql(env->databaseFile()).value("select count(*) from ADR").toInt(), 3);

        exec("delete from ADR where ADNR = 13");
        tr->Rollback();
        QCOMPARE(Sql(env->databaseFile()).value("select count(*) from ADR").toInt(), 3);

        exec("delete from ADR where ADNR = 13");
        database->Close();   // pending work is committed before the connection closes
        QCOMPARE(Sql(env->databaseFile()).value("select count(*) from ADR").toInt(), 2);
    }

    void namedParameters()
    {
        db::Query *q = query("insert into OG(OG, LG, BEZ, AKT, STAT) values(:ognr, :lgnr, :bez, :aktiv, 0)");
        q->Prepare();
        for (int i = 0; i < 2; ++i) {
            q->ParamByName("ognr").SetAsInteger(99000 + i);
            q->ParamByName("lgnr").SetAsInteger(1);
            q->ParamByName("bez").SetAsString(i ? "Süd'hang" : "Nord");
            q->ParamByName("aktiv").SetAsInteger(1);
            q->ExecSQL();
        }
        QVERIFY_THROWS_EXCEPTION(db::DbError, q->ParamByName("nix"));
        database->DefaultTransaction()->Commit();
        QCOMPARE(Sql(env->databaseFile()).value("select BEZ from OG where OG = 99001").toString(), QString("Süd'hang"));
    }

    void tableAppendPostDelete()
    {
        db::Table t(database.get(), "BESTELLUNG", "LFNR");
        t.setObjectName("tBestel");
        t.setFieldDefs({{"LFNR", db::FieldType::Integer, "", false, 0, false},
                        {"DATUM", db::FieldType::Date, "Datum", true, 0, false},
                        {"CHIP", db::FieldType::SmallInt, "Transponder", true, 0, false},
                        {"CARD", db::FieldType::SmallInt, "Go-Card", true, 0, false},
                        {"STAT", db::FieldType::SmallInt, "", false, 0, false}});
        int posted = 0;
        t.AfterPost = [&](db::Dataset &) {
            ++posted;
            database->DefaultTransaction()->CommitRetaining();
        };
        t.Open();
        QCOMPARE(t.RecordCount(), 0);

        t.Append();
        QCOMPARE(t.State(), db::DatasetState::Insert);
        t.FieldByName("LFNR").SetValue(1);
        t.FieldByName("DATUM").SetAsString("10.12.2026");
        t.FieldByName("CHIP").SetAsString("5");
        t.FieldByName("STAT").SetValue(2);
        // A text the field cannot take is reported under the field's display label, or its name without one.
        const auto conversionError = [&t](const char *field, const QString &text) {
            try {
                t.FieldByName(field).SetAsString(text);
            } catch (const db::DbError &e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(conversionError("CARD", "viele"), QString("'viele' ist kein gültiger Wert für das Feld 'Go-Card'"));
        QCOMPARE(conversionError("DATUM", "32.13.2026"),
                 QString("'32.13.2026' ist kein gültiger Wert für das Feld 'Datum'"));
        QCOMPARE(conversionError("STAT", "x"), QString("'x' ist kein gültiger Wert für das Feld 'STAT'"));
        t.Post();
        QCOMPARE(posted, 1);
        QCOMPARE(t.State(), db::DatasetState::Browse);
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select DATUM from BESTELLUNG where LFNR = 1").toDate(), QDate(2026, 12, 10));

        t.Edit();
        t.FieldByName("CARD").SetAsString("3");
        t.Post();
        QCOMPARE(sql.value("select CARD from BESTELLUNG where LFNR = 1").toInt(), 3);

        t.Append();   // an unposted row goes without a statement
        t.Delete();
        QCOMPARE(t.RecordCount(), 1);

        // Moving to another row posts the pending new one first.
        t.Append();
        t.FieldByName("LFNR").SetValue(2);
        t.FieldByName("CHIP").SetAsString("9");
        t.MoveTo(0);
        QCOMPARE(t.State(), db::DatasetState::Browse);
        QCOMPARE(posted, 3);
        QCOMPARE(sql.value("select CHIP from BESTELLUNG where LFNR = 2").toInt(), 9);
        QCOMPARE(t.FieldByName("LFNR").AsInteger(), 1);

        t.Delete();   // deleted, not committed
        QCOMPARE(t.RecordCount(), 1);
        QCOMPARE(sql.value("select count(*) from BESTELLUNG").toInt(), 2);
        database->DefaultTransaction()->Commit();
        QCOMPARE(sql.value("select count(*) from BESTELLUNG").toInt(), 1);
    }

    void modelFollowsItsDataset()
    {
        db::Query *q = query("select ADNR, NNAM from ADR order by ADNR");
        db::DataSource source(q);
        db::DatasetModel model(&source);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        q->Open();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("NNAM"));
        QCOMPARE(model.index(1, 1).data().toString(), QString("O'Neil"));
        model.setColumns({{"NNAM", "Name", true, 100}, {"AMT", "Amt", true, 50}});
        QCOMPARE(model.index(0, 0).data().toString(), QString("Müller"));
        QCOMPARE(model.index(0, 1).data().toString(), QString());   // not delivered: empty
        q->Close();
        QCOMPARE(model.rowCount(), 0);
        q->SQL = QStringList{"select NNAM from ADR where ADNR = 11"};
        q->Open();
        QCOMPARE(model.rowCount(), 1);
        database->DefaultTransaction()->CommitRetaining();
        QCOMPARE(model.index(0, 0).data().toString(), QString("Müller"));
    }

    // 10000 rows: more than a dataset reads at Open; with a condition, those of them that meet it.
    static QString longStatement(const QString &condition = "1 = 1")
    {
        return "with recursive n as (select 1 i from rdb$database union all select i + 1 from n where i < 100) "
               "select * from (select (a.i - 1) * 100 + b.i nr, 'Zeile ' || ((a.i - 1) * 100 + b.i) txt from n a, n b) "
               "where " + condition + " order by 1";
    }
    db::Query *longQuery() { return query(longStatement()); }

    void longResultsAreReadWhileIdle()
    {
        db::Query *q = longQuery();
        db::DataSource source(q);
        db::DatasetModel model(&source);
        // Rows are announced before the model shows them, batch by batch.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        q->Open();
        QVERIFY(q->fetching());
        QVERIFY(q->fetchedCount() < 10000);
        QCOMPARE(model.rowCount(), q->fetchedCount());
        QCOMPARE(q->FieldByName("nr").AsInteger(), 1);
        waitAllRead(q);
        QCOMPARE(q->fetchedCount(), 10000);
        QCOMPARE(model.rowCount(), 10000);
        QCOMPARE(model.index(9999, 1).data().toString(), QString("Zeile 10000"));
    }

    void callersThatNeedEveryRowGetThem()
    {
        db::Query *q = longQuery();
        q->Open();
        QCOMPARE(q->RecordCount(), 10000);
        q->Close();
        q->Open();
        q->Last();
        QCOMPARE(q->FieldByName("nr").AsInteger(), 10000);
        q->Close();
        q->Open();
        int rows = 0;
        for (q->First(); !q->Eof(); q->Next())
            ++rows;
        QCOMPARE(rows, 10000);
        q->Close();
        q->Open();
        QVERIFY(q->Locate("TXT", "Zeile 7777"));
        QCOMPARE(q->FieldByName("nr").AsInteger(), 7777);
        q->Close();
        QVERIFY(!q->fetching());
    }

    // However often a list is opened again while it is read (a search pressed again, two
    // quick saves), one reader goes on, on the newest result; a closed list or one whose
    // reading was stopped reads no more.
    void oneReaderPerList()
    {
        db::Query *q = longQuery();
        const auto readers = [q] {
            const QList<QTimer *> timers = q->findChildren<QTimer *>();
            return std::count_if(timers.begin(), timers.end(), [](const QTimer *t) { return t->isActive(); });
        };
        for (int i = 0; i < 10; ++i) {
            q->Close();
            q->Open();
            QCOMPARE(readers(), 1);
        }
        waitAllRead(q);
        QCOMPARE(readers(), 0);
        QCOMPARE(q->fetchedCount(), 10000);

        db::DataSource source(q);
        db::DatasetModel model(&source);
        q->Close();
        q->Open();
        q->MoveTo(300);
        const int read = q->fetchedCount();
        q->StopReading();
        QVERIFY(!q->fetching());
        QCOMPARE(readers(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(q->fetchedCount(), read);
        QCOMPARE(model.rowCount(), read);
        QCOMPARE(q->FieldByName("nr").AsInteger(), 301);   // the row taken stays current
        q->Close();
        q->Open();
        q->Close();
        QCOMPARE(readers(), 0);
        QVERIFY(!q->fetching());
    }

    // A row looked for is read up to, or reached as the rows arrive without waiting for
    // them; a move of the user's own before drops the waiting one.
    void locatingReadsNoMoreThanItNeeds()
    {
        db::Query *q = longQuery();
        q->Open();
        QVERIFY(q->Locate("nr", 300));
        QCOMPARE(q->FieldByName("txt").AsString(), QString("Zeile 300"));
        QVERIFY(q->fetching());
        QVERIFY(!q->Locate("nr", 10001));
        QCOMPARE(q->FieldByName("nr").AsInteger(), 300);

        struct Case { std::function<void(db::Query *)> ask; int moveFirst; int expected; };
        const QList<Case> cases = {
            {[](db::Query *q) { q->LocateWhenRead("nr", 9000); }, -1, 8999},
            {[](db::Query *q) { q->LocateWhenRead("nr", 9000); }, 5, 5},
            {[](db::Query *q) { q->LocateWhenRead("nr", 9000); }, 0, 8999},   // no move: the grid's focus
            {[](db::Query *q) { q->LocateWhenRead("nr", 20000); }, -1, 0},
            {[](db::Query *q) { q->MoveToWhenRead(7000); }, -1, 7000},
            {[](db::Query *q) { q->MoveToWhenRead(20000); }, -1, 9999},
        };
        for (const Case &c : cases) {
            q->Close();
            q->Open();
            c.ask(q);
            QCOMPARE(q->RecNo(), 0);
            QVERIFY(q->fetching());
            if (c.moveFirst >= 0)
                q->MoveTo(c.moveFirst);
            waitAllRead(q);
            QCOMPARE(q->RecNo(), c.expected);
        }
    }

    // A row far down is shown at once: the rows from a sort value on are read first, the
    // wanted row among them where it is expected, the rows before follow while idle, and
    // the list ends up as the plain read, on the wanted row, wherever it was expected.
    // The sort value here is nr's group of 15, the wanted row one amid its group.
    static QString part(const QString &condition)
    {
        return "select * from (" + longStatement() + ") where " + condition;
    }
    static QStringList split(int group) { return {part(QString("(nr - 1) / 15 < %1").arg(group)), part(QString("(nr - 1) / 15 >= %1").arg(group))}; }

    void openingAtARowFarDown()
    {
        db::Query *q = longQuery();
        db::DataSource source(q);
        ui::DbGrid grid;
        grid.setDataSource(&source);
        grid.resize(300, 200);
        grid.show();
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // key: the wanted row's nr; group: where the statement is split; expected: the row
        // given; atOnce and nrAtOnce: the row the list stands on at once, in view, and its nr;
        // shown: the nr it stands on once all is read (the key's, or where the key is not
        // there the first nr from the split on)
        struct Case { int key, group, expected, atOnce, nrAtOnce, shown; };
        const QList<Case> cases = {
            {9000, 599, 8999, 8999, 9000, 9000},    // its place known
            {9000, 599, 100, 270, 9000, 9000},      // expected too early: after the first rows, amid its group
            {9000, 599, 9500, 9500, 9000, 9000},    // expected too late: the places that prove too many go
            {40, 2, 39, 39, 40, 40},                // few rows before it: read as one
            {9500, 599, 8999, 8999, 8986, 9500},    // not among the first rows read: the split's first row waits there
            {9000, 1000, 8999, 0, 1, 9000},         // nothing from the split on: the first part is the list
            {20000, 599, 8999, 8999, 8986, 8986},   // not there at all: on the split's first row
            {20000, 0, 5, 0, 1, 1},                 // nothing before the split either: on the first row
            {40, 0, 5, 39, 40, 40},                 // nothing before the split
        };
        for (const Case &c : cases) {
            q->Close();
            const QStringList parts = split(c.group);
            q->OpenAt({parts[0]}, {parts[1]}, c.expected, "NR", c.key);
            q->LocateWhenRead("nr", c.key);
            QCOMPARE(q->RecNo(), c.atOnce);
            QCOMPARE(q->FieldByName("nr").AsInteger(), c.nrAtOnce);
            QCOMPARE(grid.currentIndex().row(), c.atOnce);
            QVERIFY(grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex())));
            waitAllRead(q);
            QCOMPARE(q->FieldByName("nr").AsInteger(), c.shown);
            QCOMPARE(grid.currentIndex().row(), c.shown - 1);
            QCOMPARE(grid.model()->rowCount(), 10000);
            for (int row = 0; row < 10000; ++row)
                QCOMPARE(q->value(row, 0).toInt(), row + 1);
        }
        const QStringList parts = split(599);
        // A caller walking the rows meets each once, in order, also where they are not read yet.
        q->Close();
        q->OpenAt({parts[0]}, {parts[1]}, 9500, "NR", 9000);
        int expected = 0;
        for (q->First(); !q->Eof(); q->Next())
            QCOMPARE(q->FieldByName("nr").AsInteger(), ++expected);
        QCOMPARE(expected, 10000);
        // A row looked for is found wherever it comes, before the part read first too.
        q->Close();
        q->OpenAt({parts[0]}, {parts[1]}, 9500, "NR", 9000);
        QVERIFY(q->Locate("nr", 5000));
        QCOMPARE(q->RecNo(), 4999);
        QVERIFY(!q->Locate("nr", 10001));
        // A click on a place not read yet, whose rows prove fewer: grid and list stay on one row.
        q->Close();
        q->OpenAt({parts[0]}, {parts[1]}, 9500, "NR", 9000);
        q->LocateWhenRead("nr", 9000);
        grid.setCurrentIndex(grid.model()->index(9200, 1));
        QCOMPARE(grid.currentIndex().row(), q->RecNo());
        QCOMPARE(grid.currentIndex().data().toString(), q->FieldByName("txt").AsString());
        // Reading stopped amid the rows before: no place stays empty.
        q->Close();
        q->OpenAt({parts[0]}, {parts[1]}, 9500, "NR", 9000);
        q->StopReading();
        QCOMPARE(grid.model()->rowCount(), q->fetchedCount());
        for (int row = 1; row < q->fetchedCount(); ++row)
            QVERIFY(q->value(row, 0).toInt() > q->value(row - 1, 0).toInt());
    }

    // Where the rows before a part read first join it, the part's rows stay where they were
    // read, however many there are: none is copied, so the join does not stall the window.
    void joiningCopiesNoRow()
    {
        db::Query *q = longQuery();
        const QStringList parts = split(599);
        q->OpenAt({parts[0]}, {parts[1]}, 8999, "NR", 9000);
        q->MoveTo(8999);   // a row of the part read first
        q->FieldByName("txt").SetValue(QVariant::fromValue(Counted()));
        Counted::copies = 0;
        waitAllRead(q);
        QCOMPARE(Counted::copies, 0);
        QCOMPARE(q->RecNo(), 8999);
        QCOMPARE(q->FieldByName("txt").Value().metaType(), QMetaType::fromType<Counted>());
        QCOMPARE(q->value(9000, 1).toString(), QString("Zeile 9001"));
    }

    // The count comes once the last row is read; a new Open or Close drops the call.
    void countFollowsTheLastRow()
    {
        db::Query *q = longQuery();
        QObject context;
        QList<int> counts;
        const auto note = [&](int count) { counts << count; };
        q->Open();
        q->AfterLastRow(&context, note);
        QVERIFY(counts.isEmpty());
        waitAllRead(q);
        QCOMPARE(counts, QList<int>{10000});
        q->AfterLastRow(&context, note);   // all read: at once
        QCOMPARE(counts, (QList<int>{10000, 10000}));
        q->Close();
        q->Open();
        q->AfterLastRow(&context, note);
        q->Close();
        q->Open();
        waitAllRead(q);
        QCOMPARE(counts.size(), 2);
    }

    void readingEndsBeforeItsTransactionCommits()
    {
        exec("insert into ADR (ADNR, TYP, NNAM) values (13, 0, 'Neu')");
        db::Query *q = longQuery();
        q->Open();   // reads inside the pending transaction
        QVERIFY(q->fetchingInTransaction());
        database->DefaultTransaction()->CommitRetaining();
        QVERIFY(!q->fetching());
        QCOMPARE(q->fetchedCount(), 10000);
        // A read outside any transaction goes on after a later write's commit.
        db::Query *r = longQuery();
        r->Open();
        QVERIFY(r->fetching() && !r->fetchingInTransaction());
        exec("delete from ADR where ADNR = 13");
        database->DefaultTransaction()->Commit();
        waitAllRead(r);
        QCOMPARE(r->fetchedCount(), 10000);
    }

    void repeatedAndUniqueValuesComeBackUnchanged()
    {
        db::Query *q = query("with recursive n as (select 1 i from rdb$database union all select i + 1 from n where i < 100) "
                             "select a.i * 1000 + b.i nr, mod(b.i, 2) flag, cast(dateadd(a.i day to date '01.01.2020') as date) tag, "
                             "iif(mod(b.i, 3) = 0, null, 'J') jn, 'Name ' || a.i || '/' || b.i txt, "
                             "iif(mod(b.i, 5) = 0, '', 'Müller-Größe ' || (a.i * 1000 + b.i)) umlaut, "
                             "cast(a.i * 1000 + b.i as bigint) big from n a, n b order by 1");
        q->Open();
        QCOMPARE(q->RecordCount(), 10000);
        for (int r : {0, 1, 2, 1023, 1024, 5000, 9999}) {
            q->MoveTo(r);
            const int a = r / 100 + 1, b = r % 100 + 1;
            QCOMPARE(q->FieldByName("nr").AsInteger(), a * 1000 + b);
            QCOMPARE(q->FieldByName("flag").AsInteger(), b % 2);
            QCOMPARE(q->FieldByName("tag").AsDateTime(), QDate(2020, 1, 1).addDays(a));
            QCOMPARE(q->FieldByName("jn").IsNull(), b % 3 == 0);
            QCOMPARE(q->FieldByName("txt").AsString(), QString("Name %1/%2").arg(a).arg(b));
            QCOMPARE(q->FieldByName("umlaut").IsNull(), false);
            QCOMPARE(q->FieldByName("umlaut").AsString(),
                     b % 5 == 0 ? QString() : QString("Müller-Größe %1").arg(a * 1000 + b));
            QCOMPARE(q->FieldByName("big").AsString(), QString::number(a * 1000 + b));
        }
    }

    // Repeats are looked for while they pay: texts that repeat only at the start of a
    // long list (a sorted list's first names) stop it; thousands of kennel names that
    // each repeat, and flags, keep it. Every value comes back as it went in.
    void repeatsAreLookedForWhileTheyPay()
    {
        const auto name = [](int row) {
            return row < 2048 ? QString("Äpfel %1").arg(row % 8) : QString("Name %1 ß").arg(row);
        };
        const auto kennel = [](int row) { return QString("vom Bärental %1").arg(row / 8 * 2 + row % 2); };
        const auto flag = [](int row) { return row % 3 == 0 ? QVariant() : QVariant(row % 3 == 1 ? "J" : "N"); };
        db::RowStore store;
        store.reset(3);
        const int rows = 20000;
        for (int row = 0; row < rows; ++row)
            store.appendRow({name(row), kennel(row), flag(row)});
        QVERIFY(!store.sharesValues(0));
        QVERIFY(store.sharesValues(1));
        QVERIFY(store.sharesValues(2));
        for (int row = 0; row < rows; ++row) {
            QCOMPARE(store.value(row, 0).toString(), name(row));
            QCOMPARE(store.value(row, 1).toString(), kennel(row));
            QCOMPARE(store.value(row, 2), flag(row));
        }
    }

    void gridRowIsTheDatasetsRow()
    {
        db::Query *q = query("select ADNR, NNAM, VNAM from ADR order by ADNR");
        db::DataSource source(q);
        ui::DbGrid grid;
        grid.setDataSource(&source);
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        q->Open();
        grid.setColumnVisible(grid.columnByField("VNAM"), false);
        QVERIFY(grid.isColumnHidden(2));
        grid.setCurrentIndex(grid.model()->index(1, 1));
        QCOMPARE(q->FieldByName("ADNR").AsInteger(), 12);
        q->First();
        QCOMPARE(grid.currentIndex().row(), 0);
        int dbl = 0;
        connect(&grid, &ui::DbGrid::dblClicked, [&] { ++dbl; });
        grid.show();
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 0)).center());
        QCOMPARE(dbl, 1);
        QCOMPARE(q->RecNo(), 1);
        // Someone else reopens the dataset: the grid shows the new rows.
        q->Close();
        q->SQL = QStringList{"select ADNR, NNAM from ADR where ADNR = 12"};
        q->Open();
        QCOMPARE(grid.model()->rowCount(), 1);
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QString("O'Neil"));
    }
};

QZMOX_TEST_MAIN(TestDataset)
#include "tst_dataset.moc"
