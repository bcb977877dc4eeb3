// The address editor shown modally (new and stored addresses, checks, groups,
// deletion, leaving, keys), its use from the main window, and the invisible loader.
#include "ProgramTest.h"

#include "Address.h"
#include "LGauswahl.h"
#include "Main.h"
#include "OGauswahl.h"
#include "dbUnit.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace testing;

namespace {

// Shows the editor for a stored address (adrID > 0) or a new one without presets.
int showEditor(int adrID, const std::function<void(TAddressForm &)> &act)
{
    // Clears the preset names that earlier use may have left. The result is the editor's modal
    // result, such as mrYes after a save.
    AddressForm->iAdrID = adrID;
    AddressForm->sNName.clear();
    AddressForm->sVName.clear();
    // act is registered before ShowModal, which blocks until act, or a close, ends the modal run.
    onModal(AddressForm, [&] { act(*AddressForm); });
    return AddressForm->ShowModal();
}

// Group names longer than the editor's typing limits (36 and 40).
const QString cLongLG = "Landesgruppe Nordwestliches Niedersachsen und Bremen";
const QString cLongOG = "Ortsgruppe Hundefreunde Bad Neustadt an der Saale e. V.";

// Seeds every test's data. Addresses 11 to 17 cover salutation, group and loading cases. Addresses
// 20 to 31 are each referenced by one dog or litter column. Address 40 is free apart from an
// ownership row. That makes 20 ADR rows with 40 the highest, and the tests expect the next saved
// address to be 41.
void fillFixture(Sql &sql)
{
    // Salutation 6 has no text; address 14 uses it for the case of a salutation that matches no
    // ANR text.
    sql.exec("insert into ANR (ANNR, BEZ) values (6, NULL)");
    sql.exec("insert into LG (LGNR, LGNAME) values (99, '" + cLongLG + "')");
    sql.exec("insert into OG (OG, LG, BEZ) values (999, 99, '" + cLongOG + "')");
    // Address 11 is fully filled and serves the update, range and loader tests. The tests expect
    // its OGNR 201 and LGNR 2 to show as Birkenheide and Heide-Moor.
    sql.exec("insert into ADR (ADNR, TYP, MGNR, ANNR, TITL, INST, NNAM, VNAM, LKZ, PLZ, ORTKZ, ORT, STR, HNR, MEMO, "
             "POST, BZRK, OGNR, LGNR, STAT) values (11, 2, 123, 1, 'Dr.', NULL, 'Huber', 'Hans', 'D', '80331', "
             "'*', 'München', 'Marienplatz', '1', 'alte Notiz', 'P1', 'Süd', 201, 2, 3)");
    // Address 12 has type 4, an institution, country 'A', a house number with a letter, and no
    // groups, so groupPickers starts with empty group fields.
    sql.exec("insert into ADR (ADNR, TYP, ANNR, INST, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR) values "
             "(12, 4, 2, 'Tierklinik Nord', 'Sommer', 'Eva', 'A', '6020', 'Innsbruck', 'Ring', '7a')");
    // Address 13 has type 9 and ORTKZ 'J'. The tests treat it as the breeder as user: the note is
    // labelled Zwinger and chbDreh is checked.
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, ORTKZ, MEMO) values (13, 9, 1, 'Hof', 'Jan', 'J', "
             "'vom Hof')");
    // Address 14 joins salutation 6 with local group 999 and regional group 99, whose names are
    // longer than the typing limits.
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, OGNR, LGNR) values (14, 0, 6, 'Ohnegruß', 'Ida', "
             "'D', 999, 99)");
    // Salutation numbers without ANR row, as the entry forms write them, and a row without last name.
    sql.exec("insert into ADR (ADNR, TYP, MGNR, ANNR, NNAM, VNAM, LKZ, ORT) values (15, 2, 77, 0, 'Käufer', 'Paul', "
             "'D', 'Kiel')");
    // Salutation NULL; together with ANNR 0 on address 15, it covers both ways of having no ANR
    // row.
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, ORT) values (16, 2, NULL, 'Ohneanrede', 'Nina', 'D', "
             "'Jena')");
    // With no last name, this row counts as an address that does not load.
    sql.exec("insert into ADR (ADNR, TYP, ANNR, VNAM, LKZ) values (17, 2, 1, 'Namenlos', 'D')");
    // One address per referencing column, and a free one with an ownership row.
    for (int n = 20; n <= 31; ++n)
        sql.exec(QString("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ) values (%1, 0, 1, 'Ref%1', 'X', 'D')").arg(n));
    // Address 40 is referenced only from ET, so it can be deleted; deleteConfirmed expects its ET
    // row to go with it.
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ) values (40, 2, 1, 'Frei', 'Fritz', 'D')");
    sql.exec("insert into ET (ADNR, HUND, TYP) values (40, 9999999, 0)");
    sql.exec("insert into HUND (LFNR, NAME, ZUNR, WUID) values (10000001, 'A', 20, 1)");   // in the dog list
    sql.exec("insert into HUND (LFNR, NAME, ETNR) values (10000002, 'B', 21)");
    sql.exec("insert into HUND (LFNR, NAME, METNR) values (10000003, 'C', 22)");
    // A single litter row references addresses 23 to 31 in nine columns, one per column, in the
    // order the deletion test lists them.
    sql.exec("insert into WURF (WUID, STAT, ZUNR, ETNR, ETNR2, RECH, IDBE, TARZ, OGAT, WTNR, AZNR) values "
             "(1, 1, 23, 24, 25, 26, 27, 28, 29, 30, 31)");
}

// adrRow returns the columns in this order, and each test's expected list follows it position by
// position.
const QString cAdrColumns = "ADNR, TYP, MGNR, ANNR, TITL, INST, NNAM, VNAM, LKZ, PLZ, ORTKZ, ORT, STR, HNR, MEMO, "
                            "POST, BZRK, OGNR, LGNR, STAT";

QVariantList adrRow(Sql &sql, int adnr)
{
    // adnr is an int, so building the statement by concatenation adds only digits. A missing row
    // gives an empty list, which failedLoadSavesANewAddress relies on for number 99.
    const auto rows = sql.rows("select " + cAdrColumns + " from ADR where ADNR = " + QString::number(adnr));
    return rows.isEmpty() ? QVariantList() : rows.first();
}

} // namespace

class TestAddress : public ProgramTest {
    Q_OBJECT

private slots:
    // refusedCommitKeepsTheDialogOpen calls setUp a second time, with its own fixture, after this
    // one has run.
    void init() { setUp(fillFixture); }
    void cleanup() { tearDown(); }

    // Traces a new address from the fields to the stored row. Quotes survive. The street loses its
    // outer blanks. The empty house number, postal code and ORTKZ are stored as '*'. Typed 0042
    // becomes 42. The note is cut to 200 characters. Frau is stored as ANNR 2, and STAT is 2.
    void newAddressIsStoredAsTyped()
    {
        // The quote tests escaping; the 22-character prefix and 180 umlauts make 202 characters, 2
        // more than are stored.
        const QString note = "Notiz mit 'Hochkomma' " + QString(180, QChar(u'ä'));
        QCOMPARE(note.size(), 202);
        const int r = showEditor(0, [&](TAddressForm &f) {
            QCOMPARE(f.windowTitle(), QString("Adresse neu anlegen"));
            QCOMPARE(f.panStatus->text(), QString("Füllen Sie bitte die Angabemaske."));
            QCOMPARE(f.cbAnrede->currentText(), QString("Herr"));
            QCOMPARE(f.cbLand->currentText(), QString("D"));
            QCOMPARE(f.cbTyp->currentIndex(), 0);
            QCOMPARE(f.cbTyp->count(), 10);
            QCOMPARE(f.cbTyp->itemText(6), QString("Abweichende Rechnungsadresse"));
            // A new address opened without a role keeps type 0 and does not show the type box.
            QVERIFY(!f.cbTyp->isVisible());
            f.cbAnrede->setCurrentIndex(f.cbAnrede->findText("Frau"));
            f.cbLand->setCurrentIndex(f.cbLand->findText("CH"));
            // Typed with key clicks, so the typing rules apply as they do for a user; the other
            // fields are set directly.
            QTest::keyClicks(f.edTitel, "Dr.'");
            f.edVname->setText("Jörg");
            f.edNname->setText("O'Neil-Müß");
            QTest::keyClicks(f.edInst, "Zwinger D'Alb");
            f.edStr->setText("  Kölner Str.  ");
            f.edOrt->setText("Bad Tölz");
            QTest::keyClicks(f.edMitglied, "0042");
            QTest::keyClicks(f.edBezirk, "Nord'");
            f.edNotiz->setText(note);
            f.SaveBtn->click();
        });
        // mrYes marks a saved address, and iAdrID then holds the ADNR of the row just inserted.
        QCOMPARE(r, int(ui::mrYes));
        QCOMPARE(AddressForm->iAdrID, 41);
        QCOMPARE(AddressForm->panStatus->text(), QString(" Datensatz ist gespeichert."));
        Sql sql(env->databaseFile());
        // Expected values in cAdrColumns order: TYP 0, MGNR 42, ANNR 2, the empty POST stored as
        // an empty text, OGNR and LGNR 0.
        const QVariantList expected = {41, 0, 42, 2, "Dr.'", "Zwinger D'Alb", "O'Neil-Müß", "Jörg", "CH", "*", "*",
                                       "Bad Tölz", "Kölner Str.", "*", note.left(200), "", "Nord'", 0, 0, 2};
        const QVariantList row = adrRow(sql, 41);
        QCOMPARE(row.size(), expected.size());
        // Compared as strings, so a stored number and an expected int, or a NULL and "", compare
        // alike.
        for (int i = 0; i < row.size(); ++i)
            QCOMPARE(row[i].toString(), expected[i].toString());

        // Loaded again, the "*" columns show "*".
        AddressForm->iAdrID = 41;
        // AdresseLaden fills the fields from the stored row without showing the editor.
        QVERIFY(AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->edHaus->text(), QString("*"));
        QCOMPARE(AddressForm->edPLZ->text(), QString("*"));
        QCOMPARE(AddressForm->edZusatz->text(), QString("*"));
        // The note loads back at 200 characters, as it was stored.
        QCOMPARE(AddressForm->edNotiz->text(), note.left(200));
        QCOMPARE(AddressForm->cbAnrede->currentText(), QString("Frau"));
    }

    // On row 11, the cleared note keeps 'alte Notiz'. The blank street becomes '*'. The cleared
    // member number becomes 0. The other-group action zeroes OGNR, while LGNR 2, TYP 2 and STAT 3
    // stay. The row count of 20 shows that the save updated in place.
    void updateWritesFieldsButKeepsNoteRoleAndState()
    {
        const int r = showEditor(11, [](TAddressForm &f) {
            QCOMPARE(f.windowTitle(), QString("Adresse bearbeiten"));
            QCOMPARE(f.edNname->text(), QString("Huber"));
            QCOMPARE(f.edOGName->text(), QString("Birkenheide"));
            QCOMPARE(f.edLGName->text(), QString("Heide-Moor"));
            f.edNotiz->clear();
            f.edStr->setText("   ");
            f.edNname->setText("Hu'ber");
            f.edMitglied->clear();
            // Called directly as a slot; it clears the local group, which is then stored as OGNR
            // 0.
            f.btnOGOtherClick();
            f.SaveBtn->click();
        });
        QCOMPARE(r, int(ui::mrYes));
        QCOMPARE(AddressForm->iAdrID, 11);
        Sql sql(env->databaseFile());
        const QVariantList expected = {11, 2, 0, 1, "Dr.", "", "Hu'ber", "Hans", "D", "80331", "*", "München", "*",
                                       "1", "alte Notiz", "P1", "Süd", 0, 2, 3};
        const QVariantList row = adrRow(sql, 11);
        for (int i = 0; i < row.size(); ++i)
            QCOMPARE(row[i].toString(), expected[i].toString());
        // 20 is the fixture's own count, so no row was added.
        QCOMPARE(sql.value("select count(*) from ADR").toInt(), 20);
    }

    // A member number reaches the statement only as a number: typed keys of another
    // kind change nothing, a paste holding one is refused naming the field (which keeps
    // its number), a text set keeps only its digits.
    void memberNumberIsANumber()
    {
        Boxes boxes;
        showEditor(11, [&](TAddressForm &f) {
            f.edMitglied->clear();
            // Letters and commas are dropped key by key, so "7a,8" leaves 78.
            QTest::keyClicks(f.edMitglied, "7a,8");
            QCOMPARE(f.edMitglied->text(), QString("78"));
            // Each of these pastes holds a character other than a digit; each one shows one box
            // and leaves 78 as it was.
            for (const QString &pasted : {"12a3", "-12", "1, typ = 9"}) {
                boxes.expect("\"" + pasted + "\" im Feld \"Mitgl. Nr.\" ist keine gültige Zahl.");
                QGuiApplication::clipboard()->setText(pasted);
                QTest::keyClick(f.edMitglied, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(f.edMitglied->text(), QString("78"));
            }
            // A trailing line break does not refuse the paste, and 19 is appended.
            QGuiApplication::clipboard()->setText("19\n");
            QTest::keyClick(f.edMitglied, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(f.edMitglied->text(), QString("7819"));
            // setText keeps only the digits, so "5, typ = 9" becomes 59 and TYP stays 2 in the
            // stored row.
            f.edMitglied->setText("5, typ = 9");
            QCOMPARE(f.edMitglied->text(), QString("59"));
            f.SaveBtn->click();
        });
        QVERIFY(boxes.allAnswered());
        Sql sql(env->databaseFile());
        QCOMPARE(sql.rows("select MGNR, TYP from ADR where ADNR = 11").first(), QVariantList({59, 2}));
    }

    // A number beyond the integer column is refused naming its field, for a stored and a
    // new address alike.
    void memberNumberOutOfRangeIsRefused()
    {
        // 2147483647 is the largest signed 32-bit integer.
        const QString tooLarge = "Die Mitgliedsnummer ist zu groß, sie darf höchstens 2147483647 sein.\n"
                                 "(Feld \"Mitgl. Nr.\")";
        Boxes boxes;
        showEditor(11, [&](TAddressForm &f) {
            f.edMitglied->clear();
            QTest::keyClicks(f.edMitglied, "3000000000");
            boxes.expect(tooLarge);
            f.SaveBtn->click();
            QVERIFY(boxes.allAnswered());
            QVERIFY(f.isVisible());
            // After the refusal, the focus is in the member number field, ready to be corrected.
            QCOMPARE(f.focusWidget(), f.edMitglied);
            QCOMPARE(f.panStatus->text(), QString("Füllen Sie bitte die Angabemaske."));
            // Cancelling leaves row 11 with its member number 123, as checked below.
            f.AdrAbbrBtn->click();
        });
        showEditor(0, [&](TAddressForm &f) {
            f.edVname->setText("Max");
            f.edNname->setText("Groß");
            QTest::keyClicks(f.edMitglied, "9999999999");
            boxes.expect(tooLarge);
            f.SaveBtn->click();
            QVERIFY(f.isVisible());
            f.edMitglied->setText("2147483647");   // the largest number is stored
            f.SaveBtn->click();
        });
        QVERIFY(boxes.allAnswered());
        // Only the first box's caption is checked; both refusals show the same text.
        QCOMPARE(boxes.shown().first().caption, QString("Achtung !"));
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select MGNR from ADR where ADNR = 11").toInt(), 123);
        // The refused attempt used no number: the new address still gets 41.
        QCOMPARE(sql.rows("select ADNR, MGNR from ADR where NNAM = 'Groß'"), QList<QVariantList>({{41, 2147483647}}));
    }

    void requiredFieldsAndGroupWarnings()
    {
        Boxes boxes;
        showEditor(0, [&](TAddressForm &f) {
            // Clearing the country adds a third required-field message to the two names.
            f.cbLand->setCurrentIndex(-1);
            f.edLGName->setText("Irgendwo");
            f.edOGName->setText("Nirgends");
            // Boxes are listed in the order the checks show them: first name, last name, country,
            // then the two group names, which were typed and not picked.
            boxes.expect("Der Vorname ist ein Pflichtfeld ");
            boxes.expect("Der Nachname ist ein Pflichtfeld ");
            boxes.expect("Das Land ist ein Pflichtfeld ");
            boxes.expect("Die Landesgruppe muss aus der Liste gewählt werden. ");
            boxes.expect("Die Ortsgruppe muss aus der Liste gewählt werden. ");
            f.SaveBtn->click();
            QVERIFY(boxes.allAnswered());
            QVERIFY(f.isVisible());
            QCOMPARE(f.focusWidget(), f.cbLand);

            // A first name of blanks counts as missing.
            f.edVname->setText("  ");
            f.edNname->setText("Lang");
            f.cbLand->setCurrentIndex(f.cbLand->findText("A"));
            boxes.expect("Der Vorname ist ein Pflichtfeld ");
            boxes.expect("Die Landesgruppe muss aus der Liste gewählt werden. ");
            boxes.expect("Die Ortsgruppe muss aus der Liste gewählt werden. ");
            f.SaveBtn->click();
            QVERIFY(f.isVisible());

            // The group warnings alone do not stop the save.
            f.edVname->setText("Eva");
            boxes.expect("Die Landesgruppe muss aus der Liste gewählt werden. ");
            boxes.expect("Die Ortsgruppe muss aus der Liste gewählt werden. ");
            // With only the group warnings left, the save goes through and stores groups 0 for the
            // typed names.
            f.SaveBtn->click();
        });
        QVERIFY(boxes.allAnswered());
        for (const ui::MessageRecord &box : boxes.shown()) {
            QCOMPARE(box.caption, QString("Achtung !"));
            QCOMPARE(box.buttons, QStringList({"OK"}));
        }
        Sql sql(env->databaseFile());
        QCOMPARE(sql.rows("select NNAM, VNAM, LKZ, OGNR, LGNR from ADR where ADNR = 41").first(),
                 QVariantList({"Lang", "Eva", "A", 0, 0}));
    }

    // A statement the engine refuses: the error box, the status text, the dialog stays open.
    void saveErrorKeepsTheDialogOpen()
    {
        Boxes boxes;
        boxes.expect("");   // the engine's message
        showEditor(11, [&](TAddressForm &f) {
            // The typing limit is raised first, so the field accepts all 20 characters and the
            // statement reaches the engine.
            f.edTitel->setMaxLength(30);
            f.edTitel->setText(QString(20, 'T'));   // wider than the column
            f.SaveBtn->click();
            QVERIFY(f.isVisible());
            QCOMPARE(f.panStatus->text(), QString(" Datensatz ist nicht gespeichert."));
            f.AdrAbbrBtn->click();
        });
        QVERIFY(boxes.allAnswered());
        // An engine failure shows as an error box, not as a warning.
        QCOMPARE(boxes.shown().first().kind, QString("error"));
        Sql sql(env->databaseFile());
        // The refused statement left the stored title unchanged.
        QCOMPARE(sql.value("select TITL from ADR where ADNR = 11").toString(), QString("Dr."));
    }

    // A commit the engine refuses: the editor stays open and says the record is not
    // saved; the corrected save is stored and closes it as saved.
    void refusedCommitKeepsTheDialogOpen()
    {
        // Seeds again on top of init's setup, adding refuseCommitsWhile with a condition on a
        // title of 'Nein'.
        setUp([](Sql &sql) {
            fillFixture(sql);
            refuseCommitsWhile(sql, "select 1 from ADR where TITL = 'Nein'");
        });
        Boxes boxes;
        boxes.expect("nichts gespeichert");
        const int r = showEditor(11, [&](TAddressForm &f) {
            f.edTitel->setText("Nein");
            f.SaveBtn->click();
            QVERIFY(f.isVisible());
            QCOMPARE(f.panStatus->text(), QString(" Datensatz ist nicht gespeichert."));
            // The second save uses a title the condition does not match; it commits and closes the
            // editor as saved.
            f.edTitel->setText("Prof.");
            f.SaveBtn->click();
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(r, int(ui::mrYes));
        QCOMPARE(AddressForm->panStatus->text(), QString(" Datensatz ist gespeichert."));
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select TITL from ADR where ADNR = 11").toString(), QString("Prof."));
    }

    void groupPickers()
    {
        showEditor(12, [](TAddressForm &f) {
            // Address 12 has no regional group, so the number field is empty, and it is read-only:
            // the number comes from the picker.
            QCOMPARE(f.edLGnummer->text(), QString());
            QVERIFY(f.edLGnummer->isReadOnly());
            QCOMPARE(f.btnLGNr->toolTip(), QString("Landesgruppe aus Liste auswählen"));
            QStringList statement;
            int rows = -1;
            // Registered before the Enter below; it records the query the picker ran and its row
            // count, then double-clicks the first row to pick it.
            onModal(LGauswahlForm, [&] {
                statement = DataModule1->q1->SQL;
                auto *grid = LGauswahlForm->dbgOrt;
                rows = grid->model()->rowCount();
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 0));
            });
            f.edLGName->setText("Heide");
            QTest::keyClick(f.edLGName, Qt::Key_Return);   // Enter opens the list when released
            // The typed text becomes a prefix pattern, and the single row means only Heide-Moor
            // matches 'Heide%'.
            QCOMPARE(statement, QStringList({"select lgnr, lgname from LG", "where lgname like 'Heide%'", "order by 1"}));
            QCOMPARE(rows, 1);
            QCOMPARE(f.edLGName->text(), QString("Heide-Moor"));
            QCOMPARE(f.edLGnummer->text(), QString("2"));

            onModal(OGauswahlForm, [&] {
                statement = DataModule1->q1->SQL;
                auto *grid = OGauswahlForm->dbgOrt;
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 0));
            });
            f.edOGName->setText("G");
            f.btnOGNr->click();
            // With regional group 2 picked, the local groups are limited to lg = 2 and to the
            // typed 'G' prefix.
            QCOMPARE(statement, QStringList({"select og, bez from OG where lg = 2 and bez like 'G%' order by 2"}));
            QCOMPARE(f.edOGName->text(), QString("Grünhagen"));
            QCOMPARE(f.edOGnummer->text(), QString("202"));

            // Without a regional group every local group is offered; a list closed
            // without a choice changes nothing.
            f.btnLGOther->click();
            // The other-group action for the regional group clears both its name and its number.
            QCOMPARE(f.edLGName->text(), QString());
            QCOMPARE(f.edLGnummer->text(), QString());
            // This handler only records the query, so the list closes without a pick.
            onModal(OGauswahlForm, [&] { statement = DataModule1->q1->SQL; });
            f.edOGName->clear();
            f.btnOGNr->click();
            // With no regional group and no typed name, only the 1=1 condition is left.
            QCOMPARE(statement, QStringList({"select og, bez from OG where 1=1 order by 2"}));
            // Closing without a choice kept the earlier pick, 202.
            QCOMPARE(f.edOGnummer->text(), QString("202"));
            f.SaveBtn->click();
        });
        Sql sql(env->databaseFile());
        QCOMPARE(sql.rows("select OGNR, LGNR from ADR where ADNR = 12").first(), QVariantList({202, 0}));
        AddressForm->iAdrID = 12;
        QVERIFY(AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->edOGName->text(), QString("Grünhagen"));
        // A stored regional group 0 loads as '0' with no name, whereas the NULL it had before
        // loaded as an empty field.
        QCOMPARE(AddressForm->edLGnummer->text(), QString("0"));
        QCOMPARE(AddressForm->edLGName->text(), QString());
    }

    void deleteRefusedWhereTheAddressIsUsed()
    {
        const QString hund = " Die Adresse wird schon in Züchter oder Eigentümer verwendet und konnte nicht gelöscht werden.";
        const QString wurf = " Die Adresse wird schon in Wurf verwendet und konnte nicht gelöscht werden.";
        // 20-22: HUND.ZUNR, ETNR, METNR; 23-31: WURF.ZUNR, ETNR, ETNR2, RECH, IDBE, TARZ, OGAT, WTNR, AZNR.
        for (int n = 20; n <= 31; ++n) {
            // Numbers 20 to 22 are referenced from HUND and the rest from WURF, and the
            // referencing table decides the refusal text.
            const QString text = n <= 22 ? hund : wurf;
            Boxes boxes;
            boxes.expect(text);
            const int r = showEditor(n, [&](TAddressForm &f) {
                const int width = f.width();
                f.LoeschenBtn->click();
                QVERIFY(f.isVisible());
                QCOMPARE(f.panStatus->text(), text);
                // Lets the layout react to the long status text before the width is compared.
                QCoreApplication::processEvents();
                QCOMPARE(f.width(), width);   // the long status text does not widen the window
                f.AdrAbbrBtn->click();
            });
            QVERIFY2(boxes.allAnswered(), qPrintable(QString::number(n)));
            QCOMPARE(boxes.shown().first().caption, QString("Achtung !"));
            // The cancel button ends the run with mrNo, and the refused address keeps its number
            // in the editor.
            QCOMPARE(r, int(ui::mrNo));
            QCOMPARE(AddressForm->iAdrID, n);
        }
        Sql sql(env->databaseFile());
        // None of the 12 referenced addresses was deleted.
        QCOMPARE(sql.value("select count(*) from ADR where ADNR between 20 and 31").toInt(), 12);
    }

    void deleteConfirmed()
    {
        Boxes boxes;
        const int r = showEditor(40, [&](TAddressForm &f) {
            // No keeps the editor open on address 40 with nothing deleted.
            boxes.expect("Wollen Sie wirklich den Datensatz löschen?", ui::mrNo);
            f.LoeschenBtn->click();
            QVERIFY(f.isVisible());
            QCOMPARE(f.iAdrID, 40);
            boxes.expect("Wollen Sie wirklich den Datensatz löschen?", ui::mrYes);
            // Yes deletes the address and closes the editor with mrYes.
            f.LoeschenBtn->click();
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().first().kind, QString("dlg"));
        QCOMPARE(boxes.shown().first().caption, QString("Warnung"));
        QCOMPARE(boxes.shown().first().buttons, QStringList({"&Ja", "&Nein"}));
        QCOMPARE(r, int(ui::mrYes));
        // After a delete, the editor is reset: number 0 and an empty last name.
        QCOMPARE(AddressForm->iAdrID, 0);
        QCOMPARE(AddressForm->edNname->text(), QString());
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select count(*) from ADR where ADNR = 40").toInt(), 0);
        // The ownership row of address 40 is deleted along with it.
        QCOMPARE(sql.value("select count(*) from ET where ADNR = 40").toInt(), 0);

        // A new address has nothing to delete.
        showEditor(0, [](TAddressForm &f) {
            f.LoeschenBtn->click();
            QVERIFY(f.isVisible());
        });
    }

    void leaving()
    {
        Boxes boxes;
        int r = showEditor(0, [&](TAddressForm &f) {
            QTest::keyClick(f.edNname, Qt::Key_Escape);   // no cancel key
            QVERIFY(f.isVisible());
            boxes.expect("Wollen Sie Adressangabe wirklich beenden ohne zu speichern ?", ui::mrNo);
            // Cancelling a new address asks first; No keeps it open and Yes leaves it.
            f.AdrAbbrBtn->click();
            QVERIFY(f.isVisible());
            boxes.expect("Wollen Sie Adressangabe wirklich beenden ohne zu speichern ?", ui::mrYes);
            f.AdrAbbrBtn->click();
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().first().caption, QString("Bestätigen"));
        // Leaving through the cancel button gives mrNo, even after Yes.
        QCOMPARE(r, int(ui::mrNo));
        // A stored address left unchanged is left without a question: the box count stays at 2.
        r = showEditor(12, [](TAddressForm &f) { f.AdrAbbrBtn->click(); });
        QCOMPARE(r, int(ui::mrNo));
        QCOMPARE(boxes.shown().size(), 2);
        r = showEditor(12, [](TAddressForm &) {});   // the close box
        // Closing the window gives mrCancel, which is distinct from the cancel button's mrNo.
        QCOMPARE(r, int(ui::mrCancel));
    }

    void enterMovesAlongTheChain()
    {
        showEditor(11, [](TAddressForm &f) {
            QCOMPARE(f.focusWidget(), f.cbAnrede);
            // Enter moves the focus along these ten fields in this order.
            const QList<QWidget *> chain = {f.cbAnrede, f.edTitel, f.edNname, f.edVname, f.edInst,
                                            f.edStr,    f.edHaus,  f.cbLand,  f.edPLZ,   f.edOrt};
            for (int i = 0; i + 1 < chain.size(); ++i) {
                QTest::keyClick(chain[i], Qt::Key_Return);
                QCOMPARE(f.focusWidget(), chain[i + 1]);
            }
            QTest::keyClick(f.edOrt, Qt::Key_Return);   // the end of the chain: nothing is clicked
            QVERIFY(f.isVisible());
            // A second chain starts at the member number and reaches the save button through the
            // note.
            f.edMitglied->setFocus();
            QTest::keyClick(f.edMitglied, Qt::Key_Return);
            QCOMPARE(f.focusWidget(), f.edNotiz);
            QTest::keyClick(f.edNotiz, Qt::Key_Return);
            QCOMPARE(f.focusWidget(), f.SaveBtn);
            QVERIFY(f.isVisible());
            QTest::keyClick(f.SaveBtn, Qt::Key_Return);   // the focused button answers Enter
        });
        // Enter on the focused save button saved the address.
        QCOMPARE(AddressForm->modalResult(), int(ui::mrYes));
    }

    void loaderProtocol()
    {
        // Before the editor was ever shown the lists are empty: the fields are filled all the same.
        AddressForm->iAdrID = 12;
        QVERIFY(AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->cbAnrede->count(), 0);
        QCOMPARE(AddressForm->sLand, QString("A"));
        QCOMPARE(AddressForm->edHaus->text(), QString("7a"));
        // GetAdr joins name, street with house number, institution, and postal code with town; ",
        // \r" follows the name, "\r, " comes before each later part, and " ;" ends the text.
        QCOMPARE(AddressForm->GetAdr(), QString("Sommer Eva, \rRing 7a\r, Tierklinik Nord\r, 6020 Innsbruck ;"));
        QVERIFY(!AddressForm->isVisible());
        // Loading alone leaves the window title as it was, that of a new address.
        QCOMPARE(AddressForm->windowTitle(), QString("Adresse neu anlegen"));

        AddressForm->iAdrID = 11;
        QVERIFY(AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->GetAdr(), QString("Huber Hans, \rMarienplatz 1\r, 80331 München ;"));
        // With no institution, its part is left out, so two carriage returns remain.
        QCOMPARE(AddressForm->GetAdr().count('\r'), 2);
        QCOMPARE(AddressForm->edMitglied->text(), QString("123"));
        QCOMPARE(AddressForm->edTitel->text(), QString("Dr."));
        QCOMPARE(AddressForm->edBezirk->text(), QString("Süd"));
        QCOMPARE(AddressForm->edNotiz->text(), QString("alte Notiz"));
        QCOMPARE(AddressForm->edOGnummer->text(), QString("201"));
        QCOMPARE(AddressForm->edLGName->text(), QString("Heide-Moor"));

        // With the lists filled: the breeder as user shows the kennel and its order.
        showEditor(0, [](TAddressForm &) {});   // a showing fills the lists
        AddressForm->iAdrID = 13;
        QVERIFY(AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->sLand, QString("*"));
        // TYP 9 selects the last of the ten types.
        QCOMPARE(AddressForm->cbTyp->currentIndex(), 9);
        QCOMPARE(AddressForm->lbNotiz->text(), QString("Zwinger"));
        QVERIFY(AddressForm->chbDreh->isChecked());
        QVERIFY(!AddressForm->chbDreh->isHidden());
        // Empty fields still leave their separators, blanks and the closing " ;".
        QCOMPARE(AddressForm->GetAdr(), QString("Hof Jan, \r \r,   ;"));
        AddressForm->chbDreh->setChecked(false);   // a click rule, also from code
        // Unchecking chbDreh sets the extra field to 'N'.
        QCOMPARE(AddressForm->edZusatz->text(), QString("N"));

        AddressForm->iAdrID = 12;
        QVERIFY(AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->cbAnrede->currentText(), QString("Frau"));
        QCOMPARE(AddressForm->cbLand->currentText(), QString("A"));
        QCOMPARE(AddressForm->cbTyp->currentIndex(), 4);
        QCOMPARE(AddressForm->lbNotiz->text(), QString("Notiz"));
        // Type 4 labels the note 'Notiz' and hides chbDreh.
        QVERIFY(AddressForm->chbDreh->isHidden());

        // A number without a row: nothing is loaded and the fields are empty.
        AddressForm->iAdrID = 99;
        // A missing row makes AdresseLaden return false and resets the fields: first salutation,
        // country D, empty address text.
        QVERIFY(!AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->edNname->text(), QString());
        QCOMPARE(AddressForm->edOrt->text(), QString());
        QCOMPARE(AddressForm->GetAdr(), QString());
        QCOMPARE(AddressForm->cbAnrede->currentIndex(), 0);
        QCOMPARE(AddressForm->cbLand->currentText(), QString("D"));
        // The address query is closed again after the failed load.
        QVERIFY(!DataModule1->qAdr->Active());
    }

    // The editor opened on a number that does not load is a new address: its save
    // creates a row and never overwrites the one it could not show.
    void failedLoadSavesANewAddress_data()
    {
        QTest::addColumn<int>("adnr");
        QTest::newRow("no row") << 99;
        // Row 17 exists but has no last name; the editor treats both cases as a new address.
        QTest::newRow("row without last name") << 17;
    }
    void failedLoadSavesANewAddress()
    {
        QFETCH(int, adnr);
        Sql sql(env->databaseFile());
        // The row as it was (empty for 99), to show that the save leaves it alone.
        const QVariantList before = adrRow(sql, adnr);
        const int r = showEditor(adnr, [](TAddressForm &f) {
            QCOMPARE(f.windowTitle(), QString("Adresse neu anlegen"));
            QCOMPARE(f.edNname->text(), QString());
            f.edVname->setText("Vera");
            f.edNname->setText("Vogt");
            f.SaveBtn->click();
        });
        QCOMPARE(r, int(ui::mrYes));
        QCOMPARE(AddressForm->iAdrID, 41);
        QCOMPARE(sql.rows("select ADNR from ADR where NNAM = 'Vogt'"), QList<QVariantList>({{41}}));
        QCOMPARE(adrRow(sql, adnr), before);
    }

    // Addresses whose salutation number has no ANR row load and are edited in place;
    // they keep their salutation number.
    void addressWithoutSalutationRow_data()
    {
        QTest::addColumn<int>("adnr");
        QTest::addColumn<QString>("nname");
        // ANNR 0 and NULL both have no ANR row; the loader still fills the fields and the country.
        QTest::newRow("ANNR 0") << 15 << "Käufer";
        QTest::newRow("ANNR NULL") << 16 << "Ohneanrede";
    }
    void addressWithoutSalutationRow()
    {
        QFETCH(int, adnr);
        QFETCH(QString, nname);
        AddressForm->iAdrID = adnr;
        QVERIFY(AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->edNname->text(), nname);
        QCOMPARE(AddressForm->sLand, QString("D"));
        const int r = showEditor(adnr, [&](TAddressForm &f) {
            QCOMPARE(f.windowTitle(), QString("Adresse bearbeiten"));
            QCOMPARE(f.edNname->text(), nname);
            QCOMPARE(f.cbAnrede->currentIndex(), -1);   // no salutation
            f.edOrt->setText("Ulm");
            f.SaveBtn->click();
        });
        QCOMPARE(r, int(ui::mrYes));
        QCOMPARE(AddressForm->iAdrID, adnr);
        Sql sql(env->databaseFile());
        // coalesce turns NULL into 0, so rows 15 and 16 compare against the same expected value.
        const QVariantList row = sql.rows("select NNAM, ORT, coalesce(ANNR, 0) from ADR where ADNR = " +
                                          QString::number(adnr)).first();
        QCOMPARE(row, QVariantList({nname, "Ulm", 0}));
        // Still 20 rows: both saves updated in place.
        QCOMPARE(sql.value("select count(*) from ADR").toInt(), 20);
    }

    // The loader has a query of its own: the main window's dog list stays as it is.
    void loadingKeepsTheDogList()
    {
        // Searching on the dog page fills q2 with the fixture's one listed dog, named A.
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        QTest::mouseClick(MainForm->SuchenBtn, Qt::LeftButton);
        const QStringList statement = DataModule1->q2->SQL;
        QCOMPARE(DataModule1->q2->RecordCount(), 1);
        // Loads a fully filled address and one without an ANR row, with the dog list open.
        for (int adnr : {11, 15}) {
            AddressForm->iAdrID = adnr;
            QVERIFY(AddressForm->AdresseLaden());
        }
        QCOMPARE(DataModule1->q2->SQL, statement);
        // q2 still stands on the same dog, and the grid shows the same single row.
        QCOMPARE(DataModule1->q2->FieldByName("NAME").AsString(), QString("A"));
        QCOMPARE(MainForm->HundeGrid->model()->rowCount(), 1);
    }

    // The typing limits of the group names do not cut a longer name the loader puts in.
    void longGroupNames()
    {
        QVERIFY(cLongLG.size() > 36 && cLongOG.size() > 40);
        AddressForm->iAdrID = 14;
        QVERIFY(AddressForm->AdresseLaden());
        QCOMPARE(AddressForm->edLGName->text(), cLongLG);
        QCOMPARE(AddressForm->edOGName->text(), cLongOG);
        showEditor(14, [](TAddressForm &f) {
            QCOMPARE(f.edLGName->text(), cLongLG);
            // end(false) moves the caret to the end without selecting, so the next key appends.
            f.edLGName->end(false);
            QTest::keyClicks(f.edLGName, "x");   // a long name does not grow, but can be shortened
            QCOMPARE(f.edLGName->text(), cLongLG);
            QTest::keyClick(f.edLGName, Qt::Key_Backspace);
            // Backspace still shortens the over-long name by one character.
            QCOMPARE(f.edLGName->text(), cLongLG.chopped(1));
            f.edLGName->clear();
            f.edOGName->clear();
            QTest::keyClicks(f.edLGName, QString(50, 'L'));
            QTest::keyClicks(f.edOGName, QString(50, 'O'));
            // Typed text stops at the typing limits, 36 and 40.
            QCOMPARE(f.edLGName->text(), QString(36, 'L'));
            QCOMPARE(f.edOGName->text(), QString(40, 'O'));
        });
    }

    // A salutation that matches no ANR text never makes an address unloadable.
    void salutationWithoutMatchKeepsTheAddressLoadable()
    {
        showEditor(14, [](TAddressForm &f) {
            QCOMPARE(f.windowTitle(), QString("Adresse bearbeiten"));
            QCOMPARE(f.cbAnrede->currentIndex(), -1);   // its salutation has no text
            f.edOrt->setText("Ulm");
            f.SaveBtn->click();
        });
        showEditor(0, [](TAddressForm &f) {
            f.cbAnrede->setCurrentIndex(-1);
            f.edVname->setText("Olga");
            f.edNname->setText("Ohne");
            f.SaveBtn->click();
        });
        Sql sql(env->databaseFile());
        // On save, the unmatched salutation 6 is kept, not replaced.
        QCOMPARE(sql.rows("select ANNR, ORT from ADR where ADNR = 14").first(), QVariantList({6, "Ulm"}));
        // A new address saved with no salutation chosen gets ANNR 1.
        QCOMPARE(sql.value("select ANNR from ADR where ADNR = 41").toInt(), 1);
        // Both rows load again after these saves.
        for (int n : {14, 41}) {
            AddressForm->iAdrID = n;
            QVERIFY(AddressForm->AdresseLaden());
        }
    }

    void userAddressesFromTheMenu()
    {
        // No ID officer as user yet: an empty editor for role 7.
        QAction *idb = MainForm->findChild<QAction *>("IDBeauftragte1");
        // A leftover preset last name does not reach the role-7 editor, which opens empty.
        AddressForm->sNName = "Alt";
        onModal(AddressForm, [] {
            TAddressForm &f = *AddressForm;
            QCOMPARE(f.windowTitle(), QString("Adresse neu anlegen"));
            QCOMPARE(f.edNname->text(), QString());
            QCOMPARE(f.cbTyp->currentIndex(), 7);
            QCOMPARE(f.lbNotiz->text(), QString("Notiz"));
            f.edVname->setText("Ina");
            f.edNname->setText("Ich");
            f.SaveBtn->click();
        });
        // Triggering the menu item opens the editor; the handler registered above fills it and
        // saves.
        idb->trigger();
        Sql sql(env->databaseFile());
        // The saved address carries role 7 as its type.
        QCOMPARE(sql.value("select TYP from ADR where ADNR = 41").toInt(), 7);

        // Now it exists: the menu edits it. The breeder as user exists from the start.
        onModal(AddressForm, [] {
            QCOMPARE(AddressForm->windowTitle(), QString("Adresse bearbeiten"));
            QCOMPARE(AddressForm->edNname->text(), QString("Ich"));
            AddressForm->AdrAbbrBtn->click();
        });
        idb->trigger();
        onModal(AddressForm, [] {
            QCOMPARE(AddressForm->windowTitle(), QString("Adresse bearbeiten"));
            QCOMPARE(AddressForm->edNname->text(), QString("Hof"));
            QCOMPARE(AddressForm->lbNotiz->text(), QString("Zwinger"));
            QCOMPARE(AddressForm->edNotiz->text(), QString("vom Hof"));
            AddressForm->AdrAbbrBtn->click();
        });
        // The breeder item opens address 13, type 9, which exists from the fixture.
        MainForm->findChild<QAction *>("Zchter1")->trigger();

        // A new address from the address page is no user address.
        MainForm->SearchNNEdit->setText("Neu");
        MainForm->SearchOrtEdit->setText("Kiel");
        onModal(AddressForm, [] {
            QCOMPARE(AddressForm->edNname->text(), QString("Neu"));
            QCOMPARE(AddressForm->edOrt->text(), QString("Kiel"));
            QCOMPARE(AddressForm->cbTyp->currentIndex(), 0);
            AddressForm->edVname->setText("Nils");
            AddressForm->SaveBtn->click();
        });
        MainForm->AdrNeuBtn->click();
        // ADNR 42, because 41 went to the role-7 address above; type 0 marks it as no user
        // address.
        QCOMPARE(sql.rows("select TYP, NNAM, ORT from ADR where ADNR = 42").first(), QVariantList({0, "Neu", "Kiel"}));
        // The saved address is listed by the search that follows.
        QCOMPARE(DataModule1->q1->RecordCount(), 1);
        // The search that follows finds exactly the saved address.
        QCOMPARE(DataModule1->q1->FieldByName("ADNR").AsInteger(), 42);
    }

    void addressPageEditsTheCurrentRow()
    {
        MainForm->AdressBtn->click();   // the address page
        MainForm->SearchNNEdit->setText("Som");
        MainForm->AdrSuchenBtn->click();
        QCOMPARE(DataModule1->q1->RecordCount(), 1);
        onModal(AddressForm, [] {
            QCOMPARE(AddressForm->edNname->text(), QString("Sommer"));
            AddressForm->edNname->setText("Sommerfeld");
            AddressForm->SaveBtn->click();
        });
        ui::DbGrid *grid = MainForm->SearchAdrGrid;
        // Double-clicking the found row opens the editor on it; the save closes the editor, and
        // the search runs again.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 0));
        QVERIFY(!AddressForm->isVisible());
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select NNAM from ADR where ADNR = 12").toString(), QString("Sommerfeld"));
        QCOMPARE(DataModule1->q1->FieldByName("NNAM").AsString(), QString("Sommerfeld"));   // searched again

        // "Bearbeiten" left with "Beenden" does not search again.
        onModal(AddressForm, [] { AddressForm->AdrAbbrBtn->click(); });
        // A query set by hand on q1 shows that leaving with Beenden before Bearbeiten does not
        // search again.
        DataModule1->q1->Close();
        DataModule1->q1->SQL = QStringList{"select * from adr where adnr = 11"};
        DataModule1->q1->Open();
        MainForm->AdrBearbeitenBtn->click();
        QCOMPARE(DataModule1->q1->SQL, QStringList({"select * from adr where adnr = 11"}));
        // Bearbeiten took ADNR 11 from the current row of that hand-set query.
        QCOMPARE(AddressForm->iAdrID, 11);
    }
};

QZMOX_TEST_MAIN(TestAddress)
#include "tst_address.moc"
