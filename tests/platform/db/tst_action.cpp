// Actions on a real database file: their writes are one transaction, committed at the
// end of the outermost action or rolled back with the fields they keep; modal levels
// commit on their own; an engine error reaches the user in German.
#include "TestSupport.h"

#include "Action.h"
#include "Database.h"
#include "Dataset.h"
#include "Guard.h"

#include <QEventLoop>
#include <QTimer>

using namespace testing;

class TestAction : public QObject {
    Q_OBJECT

    std::unique_ptr<Environment> env;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<Sql> other;   // a second connection: sees only what was committed

    void insert(int adnr)
    {
        db::Query q(database.get());
        q.SQL = QStringList{QString("insert into ADR (ADNR, TYP, NNAM) values (%1, 0, 'N%1')").arg(adnr)};
        q.ExecSQL();
        database->DefaultTransaction()->CommitRetaining();
    }
    QList<int> stored()
    {
        QList<int> keys;
        for (const QVariantList &row : other->rows("select adnr from ADR order by adnr"))
            keys << row[0].toInt();
        return keys;
    }

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        database = openDatabase(*env);
        other = std::make_unique<Sql>(env->databaseFile());
    }
    void cleanup()
    {
        other.reset();
        database.reset();
        env.reset();
    }

    // Commits inside nested actions wait for the end of the outermost one.
    void commitsAtTheEndOfTheOutermostAction()
    {
        insert(1);
        QCOMPARE(stored(), QList<int>({1}));   // outside any action a commit is at once
        db::runAction([&] {
            insert(11);
            db::runAction([&] { insert(12); });
            QCOMPARE(stored(), QList<int>({1}));
        });
        QCOMPARE(stored(), QList<int>({1, 11, 12}));
    }

    // An error anywhere in an action undoes all of it and puts the kept fields back;
    // an action that wrote nothing leaves them as they are.
    void errorRollsBackTheWholeActionAndItsFields()
    {
        int key = 0;
        bool neu = true;
        const db::ActionState kept{key, neu};
        try {
            db::runAction([&] {
                key = 11;
                insert(key);
                db::runAction([&] {
                    neu = false;
                    insert(11);   // the same key again: the engine refuses it
                });
            });
            QFAIL("no error");
        } catch (const db::EngineError &error) {
            QVERIFY(error.rolledBack);
        }
        QCOMPARE(stored(), QList<int>());
        QCOMPARE(key, 0);
        QVERIFY(neu);

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db::runAction([&] {
            key = 5;
            throw std::runtime_error("nichts geschrieben");
        }));
        QCOMPARE(key, 5);
    }

    // A modal level inside an action (SeparateActions) begins from what is stored, and
    // each of its actions commits at its own end.
    void separateActionsCommitOnTheirOwn()
    {
        db::runAction([&] {
            insert(11);
            const db::SeparateActions modal;
            QCOMPARE(stored(), QList<int>({11}));
            db::runAction([&] { insert(12); });
            QCOMPARE(stored(), QList<int>({11, 12}));
            QVERIFY_THROWS_EXCEPTION(db::DbError, db::runAction([&] {
                insert(13);
                insert(12);
            }));
            QCOMPARE(stored(), QList<int>({11, 12}));
        });
        QCOMPARE(stored(), QList<int>({11, 12}));
    }

    // An event handled in a loop opened inside an action (a dialog's) is an action of its
    // own: its error is shown and undoes only its own work; the enclosing action is stored
    // before the loop and goes on.
    void nestedLoopEventIsAnActionOfItsOwn()
    {
        Boxes boxes;
        boxes.expect("Fehler im Ereignis");
        db::runAction([&] {
            insert(11);
            QEventLoop loop;
            QTimer::singleShot(0, [&] {
                insert(13);
                throw std::runtime_error("Fehler im Ereignis");
            });
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            QCOMPARE(stored(), QList<int>({11}));
            insert(12);
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(stored(), QList<int>({11, 12}));
    }

    // A box shown after a write: the write is stored before the user reads it, and what
    // runs while the box is open is on its own.
    void boxAfterWriteShowsWhatIsStored()
    {
        QList<int> whileAsked;
        ui::setResponder([&](const ui::MessageRecord &record) {
            if (record.kind == "error")
                return int(ui::mrOk);
            whileAsked = stored();
            ui::guard([&] { throw std::runtime_error("Antwort vom Netz"); });
            return int(ui::mrYes);
        });
        db::runAction([&] {
            insert(11);
            QCOMPARE(ui::MessageDlg("Weiter ?", ui::DlgKind::Confirmation, ui::mbYes | ui::mbNo), int(ui::mrYes));
            insert(12);
        });
        installStrictResponder();
        QCOMPARE(whileAsked, QList<int>({11}));
        QCOMPARE(stored(), QList<int>({11, 12}));
    }

    // A handler that goes on after a part of its action failed and was shown (an inner
    // guard) is stopped at its next write or question, and says that nothing was stored.
    void actionGoingOnAfterAFailedPartIsStopped()
    {
        Boxes boxes;
        boxes.expect("Teil fehlgeschlagen");
        boxes.expect("es wurde nichts gespeichert");
        bool wentOn = false;
        QVERIFY(!ui::guard([&] {
            insert(11);
            ui::guard([] { throw std::runtime_error("Teil fehlgeschlagen"); });
            insert(12);
            wentOn = true;
        }));
        QVERIFY(boxes.allAnswered());
        QVERIFY(!wentOn);
        QCOMPARE(stored(), QList<int>());

        boxes.expect("Teil fehlgeschlagen");
        boxes.expect("es wurde nichts gespeichert");
        QVERIFY(!ui::guard([&] {
            ui::guard([] { throw std::runtime_error("Teil fehlgeschlagen"); });
            ui::ShowMessage("Datensatz ist gespeichert.");
        }));
        QVERIFY(boxes.allAnswered());
    }

    // A commit the engine refuses (here a trigger on commit; a full disk alike) leaves no
    // transaction behind: the action's writes and locks go, the fields go back, and the
    // next action writes the same key and is stored.
    void failedCommitIsRolledBack()
    {
        refuseCommitsWhile(*other, "select 1 from ADR where NNAM = 'REFUSED'");
        database.reset();
        database = openDatabase(*env);   // a connection knows the triggers of its start
        int key = 0;
        const db::ActionState kept{key};
        const auto write = [&](const QString &name) {
            db::runAction([&] {
                key = 21;
                db::Query q(database.get());
                q.SQL = QStringList{"insert into ADR (ADNR, TYP, NNAM) values (21, 0, '" + name + "')"};
                q.ExecSQL();
                database->DefaultTransaction()->CommitRetaining();
            });
        };
        try {
            write("REFUSED");
            QFAIL("the commit was not refused");
        } catch (const db::EngineError &error) {
            QVERIFY(error.rolledBack);
        }
        QCOMPARE(key, 0);
        QCOMPARE(other->value("select count(*) from MON$TRANSACTIONS t join MON$ATTACHMENTS a "
                              "on a.MON$ATTACHMENT_ID = t.MON$ATTACHMENT_ID "
                              "where t.MON$ATTACHMENT_ID <> current_connection and t.MON$STATE = 1 "
                              "and a.MON$SYSTEM_FLAG = 0").toInt(),
                 0);
        write("Neu");
        QCOMPARE(stored(), QList<int>({21}));
        QCOMPARE(key, 21);
    }

    // A write tells the rows it changed. A table row edited after another connection
    // deleted it is not posted: the action fails whole, and the row stays being edited.
    void writeOfAGoneRowFails()
    {
        insert(1);
        insert(2);
        db::Query q(database.get());
        q.SQL = QStringList{"update ADR set ORT = 'Ulm' where ADNR >= 1"};
        QCOMPARE(q.ExecSQL(), 2);
        q.SQL = QStringList{"update ADR set ORT = 'Ulm' where ADNR = 99"};
        QCOMPARE(q.ExecSQL(), 0);
        q.SQL = QStringList{"create index ADR_ORT_TEST on ADR (ORT)"};
        QCOMPARE(q.ExecSQL(), 0);
        database->DefaultTransaction()->Commit();

        other->exec("insert into BESTELLUNG (LFNR, CHIP, STAT) values (1, 5, 2)");
        db::Table t(database.get(), "BESTELLUNG", "LFNR");
        t.Open();
        t.Edit();
        t.FieldByName("CHIP").SetValue(7);
        other->exec("delete from BESTELLUNG");
        int key = 0;
        const db::ActionState kept{key};
        try {
            db::runAction([&] {
                key = 11;
                insert(key);
                t.Post();
            });
            QFAIL("the post of a deleted row succeeded");
        } catch (const db::DbError &error) {
            QVERIFY(error.message().startsWith("Der Datensatz wurde nicht gefunden"));
        }
        QCOMPARE(t.State(), db::DatasetState::Edit);
        QCOMPARE(stored(), QList<int>({1, 2}));
        QCOMPARE(key, 0);
    }

    // The error box names the cause in German, says whether anything was stored, and
    // shows the engine's text below.
    void engineErrorInGerman_data()
    {
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<bool>("rolledBack");
        QTest::addColumn<QString>("german");
        QTest::newRow("text") << "arithmetic exception, numeric overflow, or string truncation\n"
                                 "string right truncation\nexpected length 20, actual 24"
                              << true
                              << "Ein eingegebener Text ist länger, als sein Feld in der Datenbank fassen kann.\n"
                                 "Das Speichern wurde nicht ausgeführt, es wurde nichts gespeichert.";
        QTest::newRow("number") << "arithmetic exception, numeric overflow, or string truncation\n"
                                   "numeric value is out of range"
                                << true << "Eine eingegebene Zahl ist zu groß für ihr Feld in der Datenbank.";
        QTest::newRow("disk") << "I/O error during \"write\" operation for file \"/d/QZMOX.FDB\"\n"
                                 "Error while trying to write to file\nNo space left on device"
                              << true << "Auf dem Datenträger der Datenbank ist kein Platz mehr frei.";
        QTest::newRow("connection") << "Error reading data from the connection." << false
                                    << "Die Verbindung zur Datenbank ist unterbrochen.\n"
                                       "Der Vorgang wurde abgebrochen.";
        QTest::newRow("other") << "Dynamic SQL Error\nSQL error code = -204\nTable unknown" << false
                               << "Die Datenbank hat einen Fehler gemeldet.\nDer Vorgang wurde abgebrochen.";
    }
    void engineErrorInGerman()
    {
        QFETCH(QString, engineText);
        QFETCH(bool, rolledBack);
        QFETCH(QString, german);
        Boxes boxes;
        boxes.expect(german);
        db::EngineError error(engineText);
        error.rolledBack = rolledBack;
        ui::ShowException(error);
        QVERIFY(boxes.allAnswered());
        const QString text = boxes.shown()[0].text;
        QVERIFY2(text.startsWith(german), qPrintable(text));
        QVERIFY2(text.endsWith("\n\nMeldung der Datenbank:\n" + engineText), qPrintable(text));
    }
};

QZMOX_TEST_MAIN(TestAction)
#include "tst_action.moc"
