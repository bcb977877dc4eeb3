// The delivered database as createDatabase builds it, and the qzmox-createdb tool.
#include "CreateDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Credentials for every connection the tests open, both to the shared file and to the file the
// tool installs.
const char kUser[] = "SYSDBA";
const char kPassword[] = "gravelbox";

// RDB$FIELDS.RDB$FIELD_TYPE as the kind of column the program relies on.
QString typeName(int fieldType)
{
    // Any code outside the four listed comes back as "type N". An unexpected column kind then
    // fails the comparison with a readable value.
    switch (fieldType) {
    case 7: return QStringLiteral("smallint");
    case 8: return QStringLiteral("integer");
    case 12: return QStringLiteral("date");
    case 37: return QStringLiteral("varchar");
    default: return QStringLiteral("type %1").arg(fieldType);
    }
}

// Returns an empty array if the file cannot be opened. Otherwise it hashes the whole content with
// SHA-256, which proves a file was left unchanged byte for byte.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The tool is looked for in the same folder as the test executable.
QString toolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qzmox-createdb");
}

} // namespace

// initTestCase creates one database, and every slot shares it through the connection named
// "created". Slots that write do so inside a transaction and roll back, so later slots still see
// the contents as delivered.
class TestCreateDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void columns_data();
    void columns();
    void keysHaveDescendingIndexes();
    void addedColumnsHaveTheirDefaults();
    void upkeepFindsNothingToDo();
    void referenceData();
    void lookupsFindReferenceRows();
    void textRoundTripsThroughVarchar();
    void createOverExistingFileFails();
    void createInMissingFolderFails();
    void installCreatesTheDataFileOnce();
    void toolFailsWithMessage_data();
    void toolFailsWithMessage();
    void usageAndNoFile_data();
    void usageAndNoFile();

private:
    // Runs sql and returns the rows as lists of values; fails the test on an error.
    QList<QVariantList> rows(const QString &sql);
    // Unlike rows, this reports failure as false and never fails the test. The slots use it where
    // a statement is expected to fail.
    bool exec(const QString &sql);
    QSqlDatabase db() const { return QSqlDatabase::database(QStringLiteral("created")); }

    // The temporary folder and the shared database file in it are removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_path;
};

void TestCreateDatabase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Creation must succeed before anything else. QVERIFY2 ends initTestCase with the error text,
    // and then no slot runs.
    m_path = m_dir.filePath(QStringLiteral("QZMOX.FDB"));
    QString error;
    QVERIFY2(dbcreate::createDatabase(m_path, &error), qPrintable(error));

    // The QIBASE driver opens the Firebird file under its own connection name, so it does not
    // touch any default connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("created"));
    db.setDatabaseName(m_path);
    db.setUserName(kUser);
    db.setPassword(kPassword);
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
}

void TestCreateDatabase::cleanupTestCase()
{
    // The connection is closed first and then removed by name.
    db().close();
    QSqlDatabase::removeDatabase(QStringLiteral("created"));
}

QList<QVariantList> TestCreateDatabase::rows(const QString &sql)
{
    QList<QVariantList> result;
    QSqlQuery query(db());
    if (!query.exec(sql)) {
        // qFail records the statement and the driver error as the test's failure. The empty list
        // returned afterwards gives the caller no rows to read.
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + query.lastError().text()),
                     __FILE__, __LINE__);
        return result;
    }
    while (query.next()) {
        QVariantList row;
        // Each row is the list of its column values in select order.
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

bool TestCreateDatabase::exec(const QString &sql)
{
    QSqlQuery query(db());
    return query.exec(sql);
}

// Each column as "NAME type" or "NAME varchar width"; a width "n+" is left
// open and must hold at least n characters (what the entry forms allow).
void TestCreateDatabase::columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("primaryKey");

    QTest::newRow("ADR") << "ADR"
        << QStringList{"ADNR integer", "TYP smallint", "MGNR integer", "ANNR smallint",
                       "TITL varchar 15", "INST varchar 50", "NNAM varchar 20", "VNAM varchar 20",
                       "LKZ varchar 4", "PLZ varchar 10", "ORTKZ varchar 10", "ORT varchar 40",
                       "STR varchar 40", "HNR varchar 7", "MEMO varchar 240", "POST varchar 15",
                       "BZRK varchar 10", "OGNR integer", "LGNR integer", "STAT smallint"}
        << "ADNR";
    QTest::newRow("HUND") << "HUND"
        << QStringList{"LFNR integer", "ZBNR varchar 20", "NAME varchar 60", "RNAM varchar 20",
                       "SEX varchar 1", "TATO varchar 8+", "CHIP varchar 15+", "RASS varchar 3+",
                       "KKL varchar 3+", "RAUM varchar 1+", "ZBEW varchar 1+", "ABKZ varchar 1+",
                       "HAAR varchar 10", "WUID integer", "FARB varchar 100", "STAT smallint",
                       "ZUNR integer", "ZNAM varchar 60", "DREH varchar 1", "ETNR integer",
                       "METNR integer", "AMMENWELPE varchar 1", "NLES varchar 1", "AUSF varchar 1",
                       "GLCH varchar 1", "TRKZ date", "CARD varchar 1", "AUSW varchar 1",
                       "ARCH varchar 1", "ENTN date", "WILL varchar 1"}
        << "LFNR";
    QTest::newRow("WURF") << "WURF"
        << QStringList{"WUID integer", "STAT smallint", "WTAG date", "DTAG date",
                       "WDTA varchar 1+", "BUCH varchar 20", "PAPA integer", "MAMA integer",
                       "ETNR integer", "ETNR2 integer", "AZNR integer", "ZUNR integer",
                       "IDBE integer", "TARZ integer", "RECH integer", "OGAT integer",
                       "WTNR integer", "WTNA varchar 40", "WTOG varchar 1+", "OGNR varchar 1+",
                       "ZNAM varchar 60", "DREH varchar 1", "BESI date", "WEIT varchar 1+",
                       "ARZT varchar 1", "WEOK varchar 1", "MAOK varchar 1", "KAIS varchar 1",
                       "BEA1 varchar 1+", "BEA2 varchar 1+", "MEMO varchar 1+", "AHOK varchar 1",
                       "ABEAN varchar 1+", "AWOK varchar 1", "WBEAN varchar 1+", "RASS varchar 3+",
                       "ANZW integer", "AVON date", "ABIS date", "DATUM date", "IMFUN date"}
        << "WUID";
    QTest::newRow("ET") << "ET"
        << QStringList{"ADNR integer", "HUND integer", "MGNR integer", "KAUF date",
                       "VERK varchar 1+", "TYP smallint"}
        << "";
    QTest::newRow("WURFSCHEMA") << "WURFSCHEMA"
        << QStringList{"WUID integer", "RSTRK varchar 2+", "HSTRK varchar 2+", "RTOTG varchar 2+",
                       "HTOTG varchar 2+", "RVERE varchar 2+", "HVERE varchar 2+",
                       "RSPAE varchar 2+", "HSPAE varchar 2+", "RAMME varchar 2+",
                       "HAMME varchar 2+", "RIMWU varchar 2+", "HIMWU varchar 2+",
                       "RQB varchar 2+", "HQB varchar 2+", "NNG varchar 2+"}
        << "WUID";
    QTest::newRow("BESTELLUNG") << "BESTELLUNG"
        << QStringList{"LFNR integer", "DATUM date", "CHIP smallint", "CARD smallint",
                       "STAT smallint"}
        << "LFNR";
    QTest::newRow("HAAR") << "HAAR"
        << QStringList{"HAARID integer", "HAARKZ varchar 5+", "BEZ varchar 31+"} << "";
    QTest::newRow("OG") << "OG"
        << QStringList{"OG integer", "LG integer", "BEZ varchar 1+", "AKT integer",
                       "STAT integer"}
        << "OG";
    QTest::newRow("LG") << "LG" << QStringList{"LGNR integer", "LGNAME varchar 1+"} << "LGNR";
    QTest::newRow("ANR") << "ANR" << QStringList{"ANNR smallint", "BEZ varchar 1+"} << "ANNR";
    QTest::newRow("LAND") << "LAND" << QStringList{"LKZ varchar 4", "BEZ varchar 1+"} << "LKZ";
    QTest::newRow("RASSE") << "RASSE" << QStringList{"ABK varchar 3+", "BEZ varchar 1+"} << "ABK";
}

// Every column with its kind and width, in the given order (HAAR's order
// matters: the program inserts into it without naming columns), and the key.
void TestCreateDatabase::columns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QString, primaryKey);

    // System-table names are padded to a fixed width, hence trim. rdb$character_length is the
    // varchar width in characters, and rdb$field_position keeps the declared column order.
    const QList<QVariantList> found = rows(QStringLiteral(
        "select trim(rf.rdb$field_name), f.rdb$field_type, f.rdb$character_length "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$relation_name = '%1' order by rf.rdb$field_position").arg(table));
    // The counts must match exactly, so an extra or missing column fails even if all listed ones
    // are right.
    QCOMPARE(found.size(), columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        // For example, "TATO varchar 8+" splits into name, kind and "8+", so TATO must be at least
        // 8 characters wide. "TITL varchar 15" must be exactly 15.
        const QStringList expected = columns[i].split(' ');
        const QString name = found[i][0].toString();
        QCOMPARE(name, expected[0]);
        QCOMPARE(typeName(found[i][1].toInt()), expected[1]);
        // Entries with only a name and a kind (integer, smallint, date) have no width to check.
        if (expected.size() < 3)
            continue;
        const int width = found[i][2].toInt();
        QString limit = expected[2];
        if (limit.endsWith('+')) {
            limit.chop(1);
            QVERIFY2(width >= limit.toInt(), qPrintable(name + " too narrow"));
        } else {
            QCOMPARE(width, limit.toInt());
        }
    }

    // A primary key is found through its constraint's index segments. An empty string means the
    // table must have no primary key, as with ET and HAAR.
    const QList<QVariantList> key = rows(QStringLiteral(
        "select trim(s.rdb$field_name) from rdb$relation_constraints c "
        "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
        "where c.rdb$relation_name = '%1' and c.rdb$constraint_type = 'PRIMARY KEY'").arg(table));
    QCOMPARE(key.isEmpty() ? QString() : key[0][0].toString(), primaryKey);
    // More than one row would mean a key made of several columns, which none of the expected keys
    // is.
    QVERIFY(key.size() <= 1);
}

// MAX of a generated key is fast only with a descending index on it.
void TestCreateDatabase::keysHaveDescendingIndexes()
{
    // Each entry is TABLE.COLUMN and is split at the dot for the query.
    const QStringList keys{"ADR.ADNR", "HUND.LFNR", "WURF.WUID", "BESTELLUNG.LFNR"};
    for (const QString &key : keys) {
        const QStringList parts = key.split('.');
        // rdb$index_type = 1 marks a descending index, and segment_count = 1 means the index
        // covers this column alone. Exactly one such index must exist per key.
        const QList<QVariantList> found = rows(QStringLiteral(
            "select count(*) from rdb$indices i "
            "join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
            "where i.rdb$relation_name = '%1' and s.rdb$field_name = '%2' "
            "and i.rdb$index_type = 1 and i.rdb$segment_count = 1").arg(parts[0], parts[1]));
        QVERIFY2(!found.isEmpty() && found[0][0].toInt() == 1, qPrintable(key));
    }
}

void TestCreateDatabase::addedColumnsHaveTheirDefaults()
{
    // The inserts run inside a transaction that is rolled back, so the shared database keeps its
    // delivered rows.
    QVERIFY(db().transaction());
    // The inserts leave out TYP, METNR and AMMENWELPE, so those columns must take their defaults.
    const bool inserted = exec(QStringLiteral("insert into ET (ADNR, HUND) values (1, 2)"))
        && exec(QStringLiteral("insert into HUND (LFNR, NAME) values (10000000, 'Asta')"));
    const QList<QVariantList> et = rows(QStringLiteral("select TYP from ET where HUND = 2"));
    const QList<QVariantList> dog =
        rows(QStringLiteral("select METNR, AMMENWELPE from HUND where LFNR = 10000000"));
    // These columns are NOT NULL, so an explicit null must be rejected.
    const bool typNull = exec(QStringLiteral("insert into ET (ADNR, HUND, TYP) values (1, 3, null)"));
    const bool ammeNull =
        exec(QStringLiteral("insert into HUND (LFNR, AMMENWELPE) values (10000001, null)"));
    // The rollback comes before the checks. A failing QVERIFY returns from the slot and would
    // otherwise leave the transaction open for the following slots.
    QVERIFY(db().rollback());

    QVERIFY(inserted);
    QVERIFY(!typNull);
    QVERIFY(!ammeNull);

    // Expected defaults: TYP and METNR are 0, and AMMENWELPE is "N".
    QCOMPARE(et, (QList<QVariantList>{{0}}));
    QCOMPARE(dog.size(), 1);
    QCOMPARE(dog[0][0].toInt(), 0);
    QCOMPARE(dog[0][1].toString(), QStringLiteral("N"));
}

// The start-up upkeep's checks find the file up to date, and its rewrite of
// HAAR runs on it.
void TestCreateDatabase::upkeepFindsNothingToDo()
{
    // The subquery finds the WTNA column by name across all tables. Its width must already be 40.
    const QList<QVariantList> wtna = rows(QStringLiteral(
        "select rdb$character_length from rdb$fields where rdb$field_name = (select "
        "rdb$field_source from rdb$relation_fields where rdb$field_name = 'WTNA')"));
    QCOMPARE(wtna.size(), 1);
    QCOMPARE(wtna[0][0].toInt(), 40);
    // Each of these added columns must already exist in the file.
    for (const auto &[table, column] : {std::pair{"ET", "TYP"}, std::pair{"HUND", "METNR"},
                                        std::pair{"HUND", "AMMENWELPE"}}) {
        const QString sql = QStringLiteral("SELECT * FROM RDB$RELATION_FIELDS a where "
                                           "a.RDB$RELATION_NAME = '%1' and a.RDB$FIELD_NAME = '%2'")
                                .arg(table, column);
        QVERIFY2(!rows(sql).isEmpty(), qPrintable(sql));
    }

    QVERIFY(db().transaction());
    const bool deleted = exec(QStringLiteral("delete from HAAR"));
    // The inserts name no columns, so the values rely on HAAR's column order: HAARID, HAARKZ, BEZ.
    const bool inserted = exec(QStringLiteral("insert into HAAR values(1, '','')"))
        && exec(QStringLiteral("insert into HAAR values(5, 'lh','langhaarig')"));
    const QList<QVariantList> haar = rows(QStringLiteral("select HAARKZ, BEZ from HAAR order by HAARID"));
    QVERIFY(db().rollback());
    QVERIFY(deleted);
    QVERIFY(inserted);
    QCOMPARE(haar, (QList<QVariantList>{{"", ""}, {"lh", "langhaarig"}}));
}

void TestCreateDatabase::referenceData()
{
    // The five hair kinds, in key order, with an empty code and description for id 1.
    QCOMPARE(rows(QStringLiteral("select HAARID, HAARKZ, BEZ from HAAR order by HAARID")),
             (QList<QVariantList>{{1, "", ""},
                                  {2, "st", "stockhaarig"},
                                  {3, "lsth", "langstockhaarig mit Unterwolle"},
                                  {4, "lstho", "langstockhaarig ohne Unterwolle"},
                                  {5, "lh", "langhaarig"}}));
    // The placeholder parents are the only dogs.
    QCOMPARE(rows(QStringLiteral("select LFNR, NAME, SEX, RASS, AMMENWELPE from HUND order by LFNR")),
             (QList<QVariantList>{{8888888, "unbekannt", "H", "XRV", "N"},
                                  {9999999, "unbekannt", "R", "XRV", "N"}}));
    // These tables are delivered empty.
    for (const char *table : {"ADR", "WURF", "ET", "WURFSCHEMA", "BESTELLUNG"})
        QCOMPARE(rows(QStringLiteral("select count(*) from %1").arg(table)),
                 (QList<QVariantList>{{0}}));

    // Ordering by LKZ puts "A" before "D", so Österreich comes first.
    QCOMPARE(rows(QStringLiteral("select BEZ from LAND where LKZ in ('D', 'A') order by LKZ")),
             (QList<QVariantList>{{"Österreich"}, {"Deutschland"}}));
    const QList<QVariantList> breed = rows(QStringLiteral("select BEZ from RASSE where ABK = 'XRV'"));
    QCOMPARE(breed.size(), 1);
    QVERIFY(!breed[0][0].toString().isEmpty());
    QCOMPARE(rows(QStringLiteral("select ANNR, BEZ from ANR where ANNR <= 2 order by ANNR")),
             (QList<QVariantList>{{1, "Herr"}, {2, "Frau"}}));

    // Every local group belongs to a regional group that exists.
    QVERIFY(rows(QStringLiteral("select count(*) from OG"))[0][0].toInt() > 0);
    // Counts local groups whose LG has no matching LGNR. It must be zero.
    QCOMPARE(rows(QStringLiteral("select count(*) from OG o where not exists "
                                 "(select 1 from LG l where l.LGNR = o.LG)")),
             (QList<QVariantList>{{0}}));
}

// The data module's lookups compare the numeric keys with quoted text.
void TestCreateDatabase::lookupsFindReferenceRows()
{
    // The lowest-numbered local group serves as a known row for the lookups that follow.
    const QList<QVariantList> og = rows(QStringLiteral("select first 1 OG, LG, BEZ from OG order by OG"));
    QCOMPARE(og.size(), 1);
    // The number is inserted as quoted text, along with the newline the lookup statements contain.
    // The database must convert the text back to the number to find the row.
    QCOMPARE(rows(QStringLiteral("select BEZ from OG where \n(OG = '%1')").arg(og[0][0].toInt())),
             (QList<QVariantList>{{og[0][2]}}));
    QCOMPARE(rows(QStringLiteral("select LGNAME from LG where \n(LGNR = '%1')").arg(og[0][1].toInt())).size(),
             1);
    // The unquoted lower-case name Hund still resolves to HUND. The placeholder parent 9999999
    // must be found.
    QCOMPARE(rows(QStringLiteral("select 1 from Hund where lfnr = 9999999")).size(), 1);
}

void TestCreateDatabase::textRoundTripsThroughVarchar()
{
    // The name has an apostrophe and umlauts, and the apostrophe is doubled only in the SQL
    // literal.
    const QString name = QStringLiteral("Müller-O'Neil");
    const QString full = QStringLiteral("ÄÖÜäöüßÄÖÜäöüßÄÖÜäöü"); // exactly the 20 of VNAM
    QString quoted = name;
    quoted.replace('\'', QStringLiteral("''"));

    QVERIFY(db().transaction());
    const bool inserted = exec(QStringLiteral("insert into ADR (ADNR, NNAM, VNAM) values (1, '%1', '%2')")
                                   .arg(quoted, full));
    // One character more than VNAM's 20 must make the insert fail rather than be cut short.
    const bool tooLong = exec(QStringLiteral("insert into ADR (ADNR, VNAM) values (2, '%1x')").arg(full));
    const QList<QVariantList> back = rows(QStringLiteral("select NNAM, VNAM from ADR"));
    QVERIFY(db().rollback());

    QVERIFY(inserted);
    QVERIFY(!tooLong);
    // Only the first row exists, read back character for character, including the undoubled
    // apostrophe.
    QCOMPARE(back, (QList<QVariantList>{{name, full}}));
}

void TestCreateDatabase::createOverExistingFileFails()
{
    // A file that already exists must make createDatabase fail with a message, and its content
    // must stay unchanged.
    const QString path = m_dir.filePath(QStringLiteral("existing.fdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept as it is");
    file.close();

    QString error;
    QVERIFY(!dbcreate::createDatabase(path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept as it is"));
}

void TestCreateDatabase::createInMissingFolderFails()
{
    // The folder is not created for the caller, so the call fails and no file appears.
    const QString path = m_dir.filePath(QStringLiteral("missing/QZMOX.FDB"));
    QString error;
    QVERIFY(!dbcreate::createDatabase(path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestCreateDatabase::installCreatesTheDataFileOnce()
{
    // QZMOX_COMMON_DOCUMENTS points the tool at a folder inside the temporary directory. The data
    // file is expected under QZ-MOX/QZMOX.FDB there, and the tool must print that path.
    const QString documents = m_dir.filePath(QStringLiteral("documents"));
    const QString file = documents + QStringLiteral("/QZ-MOX/QZMOX.FDB");
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZMOX_COMMON_DOCUMENTS"), documents);
    tool.setProcessEnvironment(env);

    tool.start(toolPath(), {QStringLiteral("--install")});
    // Waits up to 60 seconds for the tool, then requires a normal exit with code 0, showing its
    // error output otherwise.
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             tool.readAllStandardError().constData());
    QVERIFY(tool.readAllStandardOutput().contains(file.toUtf8()));

    {
        // The connection and the query live in an inner block. Both are gone before
        // removeDatabase, which warns about a connection still in use.
        QSqlDatabase installed = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("installed"));
        installed.setDatabaseName(file);
        installed.setUserName(kUser);
        installed.setPassword(kPassword);
        QVERIFY2(installed.open(), qPrintable(installed.lastError().text()));
        QSqlQuery query(QStringLiteral("select count(*) from HUND"), installed);
        QVERIFY(query.next());
        // The installed file must be a full database: its HUND table holds the two placeholder
        // parents.
        QCOMPARE(query.value(0).toInt(), 2);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("installed"));

    // A second install must leave the existing file as it is, so the two hashes must match.
    const QByteArray before = fileHash(file);
    tool.start(toolPath(), {QStringLiteral("--install")});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(fileHash(file), before);
}

void TestCreateDatabase::toolFailsWithMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // m_path is set by initTestCase, which Qt Test runs before any data function. This row
    // therefore names the shared, existing database.
    QTest::newRow("existing file") << QStringList{m_path};
    QTest::newRow("missing folder") << QStringList{m_dir.filePath(QStringLiteral("none/x.fdb"))};
}

void TestCreateDatabase::toolFailsWithMessage()
{
    QFETCH(QStringList, arguments);
    // Whichever argument fails, the shared database must keep the same hash.
    const QByteArray before = fileHash(m_path);
    QProcess tool;
    tool.start(toolPath(), arguments);
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY(tool.exitCode() != 0);
    // A failing run must explain itself on standard error, not only through its exit code.
    QVERIFY(!tool.readAllStandardError().trimmed().isEmpty());
    QCOMPARE(fileHash(m_path), before);
}

// Help and anything the tool does not understand print the usage and create nothing;
// an option is never taken for the file name.
void TestCreateDatabase::usageAndNoFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("onStdout");   // asked for: the usage goes to the output
    QTest::newRow("-h") << QStringList{"-h"} << 0 << true;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << true;
    // --help is honoured even after a file name, and nothing is created.
    QTest::newRow("help after a file") << QStringList{"club.fdb", "--help"} << 0 << true;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << false;
    // A name starting with "-" is taken as an unknown option and gives exit code 2. It is not
    // treated as a file to create.
    QTest::newRow("file beginning with -") << QStringList{"-club.fdb"} << 2 << false;
    QTest::newRow("option before the file") << QStringList{"-v", "club.fdb"} << 2 << false;
    QTest::newRow("two files") << QStringList{"a.fdb", "b.fdb"} << 2 << false;
    QTest::newRow("no argument") << QStringList{} << 2 << false;
}

void TestCreateDatabase::usageAndNoFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, onStdout);
    // A fresh folder serves as both the working directory and the documents folder, so any file
    // the tool created would show up there.
    QTemporaryDir dir;
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZMOX_COMMON_DOCUMENTS"), dir.path());
    tool.setProcessEnvironment(env);
    tool.setWorkingDirectory(dir.path());
    tool.start(toolPath(), arguments);
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), exitCode);
    // Usage asked for with -h or --help is read from standard output. After a mistake it is read
    // from standard error.
    const QString usage =
        QString::fromUtf8(onStdout ? tool.readAllStandardOutput() : tool.readAllStandardError());
    QVERIFY2(usage.startsWith(QStringLiteral("Usage: qzmox-createdb")), qPrintable(usage));
    // The folder must stay empty, hidden entries included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

QTEST_GUILESS_MAIN(TestCreateDatabase)
#include "tst_createdatabase.moc"
