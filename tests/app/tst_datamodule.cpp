// The data module: its lookups, deletes, calculated fields and the text that
// goes through the database unchanged.
#include "ProgramTest.h"

#include "WurfUtil.h"
#include "dbUnit.h"

using namespace testing;

class TestDataModule : public ProgramTest {
    Q_OBJECT

    // Fixture: a litter 1 with its statistics and a puppy, a litter 2 alone, an owner with a purchase.
    static void fillFixture(Sql &sql)
    {
        // The fixture is the starting data for every test, and each count below depends on it:
        // three addresses, litters 1 and 2 with one WURFSCHEMA row each, Asta and Bello in litter
        // 1, Cora in litter 0, and one ET row for Asta.
        sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ANNR, STAT) values (11, 9, 'Müller', 'Jörg', 1, 2)");
        // The doubled quote is the SQL escape, so the stored surname is O'Neil.
        sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ANNR, STAT) values (12, 9, 'O''Neil', 'Ann', 2, 2)");
        sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ANNR, STAT) values (13, 7, 'Berg', 'Uwe', 1, 2)");
        sql.exec("insert into WURF (WUID, STAT, WTAG) values (1, 1, '05.03.2021')");
        // Litter 2 has no dogs, which is why deleteWurf can remove it while litter 1 is refused.
        sql.exec("insert into WURF (WUID, STAT, WTAG) values (2, 1, null)");
        sql.exec("insert into WURFSCHEMA (WUID, RSTRK) values (1, '3')");
        sql.exec("insert into WURFSCHEMA (WUID, RSTRK) values (2, '4')");
        sql.exec("insert into HUND (LFNR, NAME, WUID, ZUNR) values (10000000, 'Asta', 1, 0)");
        sql.exec("insert into HUND (LFNR, NAME, WUID, ZUNR) values (10000001, 'Bello', 1, 0)");
        // Cora's WUID 0 matches no WURF row, so lookups through her litter must come back empty.
        sql.exec("insert into HUND (LFNR, NAME, WUID, ZUNR) values (10000002, 'Cora', 0, 0)");
        // VERK is stored with surrounding spaces so that birthDateAndPurchase can check
        // GetKaufdaten trims them.
        sql.exec("insert into ET (ADNR, HUND, KAUF, VERK) values (11, 10000000, '12.03.2021', '  Hof Kunz  ')");
    }

private slots:
    void init()
    {
        // Qt runs init before every test function, so each test starts from a freshly filled
        // fixture.
        setUp(fillFixture, {.boxes = true});
        QVERIFY(DataModule1->dbLocal->Connected());
    }
    // Qt runs cleanup after every test function, pairing each setUp with a tearDown.
    void cleanup() { tearDown(); }

    void lookups()
    {
        TDataModule1 *dm = DataModule1;
        QCOMPARE(dm->GetHaarBez("st"), QString("stockhaarig"));
        // Empty and unknown codes yield an empty string rather than an error.
        QCOMPARE(dm->GetHaarBez(""), QString());
        QCOMPARE(dm->GetHaarBez("nix"), QString());
        QVERIFY(!dm->GetRasseBez("XRV").isEmpty());
        QCOMPARE(dm->GetRasseBez("??"), QString());
        // The expected names are read from the database over a separate connection, so the check
        // holds whatever LG and OG contain; min picks a key that surely exists.
        const QString lg = Sql(env->databaseFile()).value("select min(LGNR) from LG").toString();
        QCOMPARE(dm->GetLGBez(lg), Sql(env->databaseFile()).value("select LGNAME from LG where LGNR = " + lg).toString());
        const QString og = Sql(env->databaseFile()).value("select min(OG) from OG").toString();
        QCOMPARE(dm->GetOGBez(og), Sql(env->databaseFile()).value("select BEZ from OG where OG = " + og).toString());
    }

    void lookupsOfNoGroupRunNoStatement()
    {
        // q3 keeps its last statement: the lookups of "0" and "" leave it alone.
        DataModule1->GetHaarBez("lh");
        // The "lh" lookup leaves a statement in q3 that the following calls must not replace.
        const QString last = DataModule1->q3->statementText();
        QCOMPARE(DataModule1->GetLGBez("0"), QString());
        QCOMPARE(DataModule1->GetLGBez(""), QString());
        QCOMPARE(DataModule1->GetOGBez(""), QString());
        QCOMPARE(DataModule1->GetOGBez("0"), QString());
        // An unchanged statement text shows that none of the four "0" or "" lookups prepared a
        // query on q3.
        QCOMPARE(DataModule1->q3->statementText(), last);
    }

    void birthDateAndPurchase()
    {
        TDataModule1 *dm = DataModule1;
        QCOMPARE(dm->GetWurftag("10000000"), QString("05.03.2021"));
        QCOMPARE(dm->GetWurftag(""), QString());
        QCOMPARE(dm->GetWurftag("10000002"), QString());   // the litter 0 is no litter
        Sql sql(env->databaseFile());
        // A WURF row 0 that has a date checks that litter 0 is skipped by its key, not just
        // because no row existed.
        sql.exec("insert into WURF (WUID, STAT, WTAG) values (0, 3, '01.01.2000')");
        sql.exec("insert into WURF (WUID, STAT, WTAG) values (3, 3, null)");
        // Dino's litter 3 has a null WTAG, which gives the no-birth-date case.
        sql.exec("insert into HUND (LFNR, NAME, WUID) values (10000003, 'Dino', 3)");
        QCOMPARE(dm->GetWurftag("10000002"), QString());   // a row 0 with a date is no litter either
        QCOMPARE(dm->GetWurftag("10000003"), QString());   // no birth date
        // Both outputs start non-empty, so the later compares prove GetKaufdaten overwrites them;
        // where no ET row exists it clears both rather than leaving "x" and "y".
        QString verk = "x", kauf = "y";
        dm->GetKaufdaten(11, 10000000, verk, kauf);
        // The stored "  Hof Kunz  " comes back trimmed.
        QCOMPARE(verk, QString("Hof Kunz"));
        QCOMPARE(kauf, QString("12.03.2021"));
        dm->GetKaufdaten(0, 7, verk, kauf);
        QCOMPARE(verk, QString());
        QCOMPARE(kauf, QString());
    }

    void userDefaultAndDogExists()
    {
        int adr = -1, anz = -1;
        // Addresses 11 and 12 are both expected to match, so anz is 2 and adr may be either; no
        // order is assumed.
        DataModule1->GetUserDefault(adrTypZuechterBenutzer, adr, anz);
        QCOMPARE(anz, 2);
        QVERIFY(adr == 11 || adr == 12);
        DataModule1->GetUserDefault(adrTypIDBBenutzer, adr, anz);
        QCOMPARE(adr, 13);
        QCOMPARE(anz, 1);
        DataModule1->GetUserDefault(adrTypTierarzt, adr, anz);
        // When nothing matches, both outputs are set to 0, overwriting the values from the
        // previous call.
        QCOMPARE(adr, 0);
        QCOMPARE(anz, 0);
        QVERIFY(!DataModule1->HundVorhanden(0));
        QVERIFY(DataModule1->HundVorhanden(cVaterUnbekannt));
        QVERIFY(DataModule1->HundVorhanden(cMutterUnbekannt));
        QVERIFY(!DataModule1->HundVorhanden(123));
    }

    void deleteWurf()
    {
        // Litter 1 still holds Asta and Bello, so DeleteWurf returns this refusal text instead of
        // deleting; \r separates its two lines.
        const QString refusal = DataModule1->DeleteWurf(1);
        QCOMPARE(refusal, QString("Die Welpen sollen im Wurf zuerst gelöscht werden\rAchtung - löschen nicht möglich!!"));
        QCOMPARE(DataModule1->DeleteWurf(2), QString());
        // A fresh connection sees only committed data, so these counts prove litter 2 and its
        // schema row were removed and committed, while litter 1 and its schema row remain.
        Sql sql(env->databaseFile());   // committed
        QCOMPARE(sql.value("select count(*) from WURF where WUID = 1").toInt(), 1);
        QCOMPARE(sql.value("select count(*) from WURFSCHEMA where WUID = 1").toInt(), 1);
        QCOMPARE(sql.value("select count(*) from WURF where WUID = 2").toInt(), 0);
        QCOMPARE(sql.value("select count(*) from WURFSCHEMA where WUID = 2").toInt(), 0);
    }

    void deleteHundAndBreederOfPuppies()
    {
        // Breeder 12 is set on both puppies of litter 1; the calls with breeder 0 and with litter
        // 0 must change nothing, which the count of 2 and Cora's unchanged ZUNR confirm.
        DataModule1->Zuechter_bei_Welpen(1, 12);
        DataModule1->Zuechter_bei_Welpen(1, 0);
        DataModule1->Zuechter_bei_Welpen(0, 11);
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select count(*) from HUND where WUID = 1 and ZUNR = 12").toInt(), 2);
        QCOMPARE(sql.value("select ZUNR from HUND where LFNR = 10000002").toInt(), 0);   // the dog of row 0
        // After DeleteHund with true, the same connection no longer finds Cora.
        DataModule1->DeleteHund(true, "10000002");
        QCOMPARE(sql.value("select count(*) from HUND where LFNR = 10000002").toInt(), 0);
    }

    void searchWurfByRec()
    {
        DataModule1->SearchWurfByRec("1");
        // SearchWurfByRec positions q1 on the litter with that key, so WTAG is read from litter
        // 1's row.
        QCOMPARE(DataModule1->q1->FieldByName("WTAG").AsString(), QString("05.03.2021"));
        // An unknown key leaves q1 at Eof with a null WTAG instead of keeping the previous row.
        DataModule1->SearchWurfByRec("99");
        QVERIFY(DataModule1->q1->Eof());
        QVERIFY(DataModule1->q1->FieldByName("WTAG").IsNull());
    }

    void puppyCalculatedFields()
    {
        Sql sql(env->databaseFile());
        // Owner 14 has an empty surname and owner 15 a null first name; their puppies are expected
        // to get an empty Anschrift.
        sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, STAT) values (14, 2, '', 'Eva', 2)");
        sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, STAT) values (15, 2, 'Kurz', null, 2)");
        // AMMENWELPE 'J' is expected to give AWELPE "A", while 'N' and null give an empty string.
        sql.exec("update HUND set ETNR = 11, AMMENWELPE = 'J' where LFNR = 10000000");
        sql.exec("update HUND set ETNR = 14, AMMENWELPE = 'N' where LFNR = 10000001");
        // Moving Cora into litter 1 gives q4 three rows.
        sql.exec("update HUND set ETNR = 15, WUID = 1 where LFNR = 10000002");
        db::Query *q4 = DataModule1->q4;
        q4->Close();
        // The replacement statement supplies every column that q4's persistent and calculated
        // fields read; order by LFNR makes row r Asta, Bello and Cora in turn.
        q4->SQL = QStringList{"select h.LFNR, h.RNAM, h.SEX, h.FARB, h.HAAR, h.ETNR, h.AMMENWELPE, a.ADNR, a.TYP,",
                              "a.MGNR, a.ANNR, a.TITL, a.INST, a.NNAM, a.VNAM, a.LKZ, a.PLZ, a.ORTKZ, a.ORT, a.STR,",
                              "a.HNR, a.MEMO, a.POST, a.BZRK, a.STAT from HUND h left join ADR a on a.ADNR = h.ETNR",
                              "where h.WUID = 1 order by h.LFNR"};
        q4->Open();
        QCOMPARE(q4->RecordCount(), 3);
        const QStringList anschrift = {"Müller Jörg", "", ""};
        const QStringList kz = {"A", "", ""};
        // Row 0 is Asta with owner 11, so Anschrift is "Müller Jörg" and 'J' gives "A"; rows 1 and
        // 2 have incomplete owners, so both fields are empty.
        for (int r = 0; r < 3; ++r) {
            q4->MoveTo(r);
            QCOMPARE(q4->FieldByName("Anschrift").AsString(), anschrift[r]);
            QCOMPARE(q4->FieldByName("AWELPE").AsString(), kz[r]);
        }
    }

    void replacingStatementMustDeliverThePersistentFields()
    {
        db::Query *q5 = DataModule1->q5;
        q5->Close();
        // A statement lacking the columns of q5's persistent fields must make Open throw DbError
        // and leave q5 inactive, not half-open.
        q5->SQL = QStringList{"select WUID from WURF"};
        QVERIFY_THROWS_EXCEPTION(db::DbError, q5->Open());
        QVERIFY(!q5->Active());
    }

    void singleDogCalculatedFields_data()
    {
        QTest::addColumn<QString>("name");   // "NULL" for a NULL column
        QTest::addColumn<QString>("rnam");
        QTest::addColumn<QString>("znam");
        QTest::addColumn<QString>("dreh");
        QTest::addColumn<QString>("vnam");
        QTest::addColumn<QString>("nnam");
        QTest::addColumn<QString>("hund");
        QTest::addColumn<QString>("eigent");
        // A non-null NAME becomes Hund even when it is empty; otherwise DREH 'J' puts ZNAM before
        // RNAM and 'N' after it, a null ZNAM gives RNAM alone, and a null RNAM gives empty. Eigent
        // is empty whenever VNAM or NNAM is empty or null.
        QTest::newRow("name wins") << "Asta vom Hof" << "Asta" << "vom Hof" << "J" << "Jörg" << "Müller"
                                   << "Asta vom Hof" << "Jörg Müller";
        QTest::newRow("empty name wins too") << "" << "Asta" << "vom Hof" << "J" << "NULL" << "Müller" << "" << "";
        QTest::newRow("kennel first") << "NULL" << "Asta" << "vom Hof" << "J" << "Ann" << "O'Neil"
                                      << "vom Hof Asta" << "Ann O'Neil";
        QTest::newRow("kennel after") << "NULL" << "Asta" << "vom Hof" << "N" << "Ann" << "" << "Asta vom Hof" << "";
        QTest::newRow("call name alone") << "NULL" << "Asta" << "NULL" << "J" << "Ann" << "NULL" << "Asta" << "";
        QTest::newRow("nothing") << "NULL" << "NULL" << "vom Hof" << "J" << "Ann" << "Ott" << "" << "Ann Ott";
    }

    void singleDogCalculatedFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, rnam);
        QFETCH(QString, znam);
        QFETCH(QString, dreh);
        QFETCH(QString, vnam);
        QFETCH(QString, nnam);
        QFETCH(QString, hund);
        QFETCH(QString, eigent);
        // lit turns "NULL" into a typed null and any other value into a varchar literal with
        // doubled quotes, so O'Neil survives the statement.
        const auto lit = [](const QString &v) {
            return v == "NULL" ? QString("cast(null as varchar(60))") : "cast('" + QString(v).replace("'", "''") + "' as varchar(60))";
        };
        db::Query *q = DataModule1->qEinzH;
        q->Close();
        // A one-row select from rdb$database supplies every column qEinzH's fields need; DREH is
        // inserted raw between quotes, so it must hold no quote.
        q->SQL = QStringList{QString("select '' ZBNR, %1 NAME, %2 RNAM, %3 ZNAM, 0 ETNR, 1 LFNR, 2 STAT, "
                                     "cast(null as date) TRKZ, cast(null as date) ENTN, '%4' DREH, %5 VNAM, %6 NNAM, "
                                     "0 METNR, 'N' AMMENWELPE from rdb$database")
                                 .arg(lit(name), lit(rnam), lit(znam), dreh, lit(vnam), lit(nnam))};
        q->Open();
        QCOMPARE(q->FieldByName("Hund").AsString(), hund);
        QCOMPARE(q->FieldByName("Eigent").AsString(), eigent);
    }

    void persistentFieldsKeepTheirLabels()
    {
        const db::FieldDef *anschrift = DataModule1->q4->fieldDef("Anschrift");
        // The pointer is checked before it is used, and Anschrift must be a calculated field.
        QVERIFY(anschrift && anschrift->calculated);
        QCOMPARE(anschrift->displayLabel(), QString("Eigentümer/in"));
        QCOMPARE(DataModule1->q5->fieldDef("Zuechter")->displayLabel(), QString("Züchter/in"));
        QCOMPARE(DataModule1->qEinzH->fieldDef("Hund")->displayLabel(), QString("Name Hund"));
        QVERIFY(!DataModule1->tBestel->fieldDef("LFNR")->visible);
        QCOMPARE(DataModule1->tBestel->fieldDef("CHIP")->displayLabel(), QString("Transponder"));
    }

    void textRoundTrips()
    {
        const QString name = "Jörg-Ülrich O'Neil ß";
        db::Query *q1 = DataModule1->q1;
        q1->Close();
        // The quote is doubled for the literal; the row is written through q1 and CommitRetaining,
        // then read over another connection, so the check covers non-ASCII text in both
        // directions.
        q1->SQL = QStringList{"insert into ADR (ADNR, TYP, NNAM, STAT) values (20, 0, '" + QString(name).replace("'", "''") + "', 2)"};
        q1->ExecSQL();
        DataModule1->CommitRetaining();
        QCOMPARE(Sql(env->databaseFile()).value("select NNAM from ADR where ADNR = 20").toString(), name);
        q1->Close();
        // A Pattern2Like prefix containing umlauts must still match the whole stored name.
        q1->SQL = QStringList{"select NNAM from ADR where NNAM like '" + Pattern2Like("Jörg-Ü") + "'"};
        q1->Open();
        QCOMPARE(q1->FieldByName("NNAM").AsString(), name);
    }

    void searchesAreCaseSensitive()
    {
        db::Query *q1 = DataModule1->q1;
        q1->Close();
        // Lowercase "müller" finds nothing although 'Müller' is stored, so the pattern does not
        // fold case.
        q1->SQL = QStringList{"select NNAM from ADR where NNAM like '" + Pattern2Like("müller") + "'"};
        q1->Open();
        QVERIFY(q1->Eof());
    }

    void nextKeys()
    {
        // From the fixture: ADNR 13 gives 14, WUID 2 gives 3, LFNR 10000002 gives 10000003, and an
        // empty order table gives 1.
        QCOMPARE(GetNextKey(kindAdr), 14);
        QCOMPARE(GetNextKey(kindWurf), 3);
        QCOMPARE(GetNextKey(kindHund), 10000003);
        QCOMPARE(GetNextKey(kindBestellung), 1);
        db::Query *q1 = DataModule1->q1;
        q1->Close();
        q1->SQL = QStringList{"delete from ADR where ADNR > 11"};
        q1->ExecSQL();
        // Only address 11 remains, so the next key is 12.
        QCOMPARE(GetNextKey(kindAdr), 12);
        q1->SQL = QStringList{"update ADR set ADNR = 3"};
        q1->ExecSQL();
        // The remaining row now has ADNR 3, yet 11 is expected, so the next key is not simply the
        // highest ADNR plus one.
        QCOMPARE(GetNextKey(kindAdr), 11);
        q1->SQL = QStringList{"delete from ADR"};
        q1->ExecSQL();
        QCOMPARE(GetNextKey(kindAdr), 1);
    }
};

QZMOX_TEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
