// The puppy editor driven from the litter module's page "Welpen": a new puppy with owner
// and co-owner, reopening and saving again, the save's checks, the owner tabs, and deleting.
#include "ProgramTest.h"

#include "CodeComboBox.h"
#include "DateEdit.h"
#include "HundSel_pm.h"
#include "Main.h"
#include "PanelStatusBar.h"
#include "RadioGroup.h"
#include "Welpebearb.h"
#include "WurfModul.h"
#include "adrselmtg.h"
#include "dbUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace testing;

namespace {

// Litter 100 (kennel name first) with its parents and four puppies: Cäsar with owner,
// stud-book number and the other hidden columns; Bruno, father of litter 102; Berta,
// mother of litter 103; Dino with a missing owner address and codes without entry.
// Litter 101 puts the call name first.
void fillFixture(Sql &sql)
{
    // Address 1 carries member number 77; litter 100's ZUNR points at it, and tabButtons takes it
    // as the breeder. The doubled quote stores "O'Brien".
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR, MGNR, STAT) values "
             "(1, 0, 1, 'O''Brien', 'Seán', 'D', '12345', 'Köln', 'Hauptstr.', '1', 77, 2)");
    // Address 2, Müller in Ulm, owns Cäsar through ETNR 2 and the ET row below.
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR, MGNR, STAT) values "
             "(2, 2, 2, 'Müller', 'Jörg', 'D', '54321', 'Ulm', 'Weg', '2', 0, 2)");
    // Litters 200 and 201 belong to the parents, so that Arko and Bella are complete dogs with
    // litters of their own.
    sql.exec("insert into WURF (WUID, STAT, WTAG) values (200, 3, '01.01.2018')");
    sql.exec("insert into WURF (WUID, STAT, WTAG) values (201, 3, '02.02.2019')");
    // Arko and Bella are the father and mother of litters 100 and 101. newPuppyHairFromTheParents
    // overwrites their hair.
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT) values "
             "(10000001, 'Arko', 'R', 'XRV', 'st', 200, 2)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT) values "
             "(10000002, 'Bella', 'H', 'XRV', 'st', 201, 2)");
    // DREH 'J' puts the kennel name before the call name; WTAG and the hair of the parents become
    // a new puppy's defaults.
    sql.exec("insert into WURF (WUID, STAT, BUCH, ZNAM, DREH, WTAG, PAPA, MAMA, ZUNR, ARZT, KAIS, IMFUN) values "
             "(100, 1, 'A', 'vom Bärental', 'J', '05.03.2021', 10000001, 10000002, 1, 'J', 'N', '01.05.2021')");
    // Litter 101 shows no puppy before the tests add one, which editWithoutPuppies relies on.
    sql.exec("insert into WURF (WUID, STAT, BUCH, ZNAM, DREH, WTAG, PAPA, MAMA, ZUNR, ARZT, KAIS, IMFUN) values "
             "(101, 1, 'B', 'Ohne Dreh', 'N', '06.03.2021', 10000001, 10000002, 1, 'J', 'N', '01.05.2021')");
    // Cäsar fills the columns the editor does not show, so an update can prove it keeps them. CHIP
    // "O'1" is the number that saveChecks finds already taken.
    sql.exec("insert into HUND (LFNR, NAME, RNAM, SEX, RASS, HAAR, FARB, CHIP, ZBNR, TATO, KKL, ABKZ, NLES, AUSF, "
             "GLCH, WUID, ETNR, CARD, AUSW, ARCH, WILL, STAT) values (10000010, 'vom Bärental Cäsar', 'Cäsar', 'R', "
             "'XRV', 'st', 'rot', 'O''1', 'QB 9', 'T1', '1', 'AKZ', 'n', 'a', 'g', 100, 2, 'J', 'J', '', 'J', 2)");
    // Ownership row of type 0 linking Müller to Cäsar with a purchase date.
    sql.exec("insert into ET (ADNR, HUND, MGNR, KAUF, TYP) values (2, 10000010, 0, '01.06.2021', 0)");
    // Bruno and Berta have ETNR 0 and no owner, so they are listed as "Bruno/" and "Berta/".
    sql.exec("insert into HUND (LFNR, RNAM, SEX, RASS, HAAR, WUID, ETNR, STAT) values "
             "(10000012, 'Bruno', 'R', 'XRV', 'st', 100, 0, 2)");
    sql.exec("insert into HUND (LFNR, RNAM, SEX, RASS, HAAR, WUID, ETNR, STAT) values "
             "(10000013, 'Berta', 'H', 'XRV', 'st', 100, 0, 2)");
    // Dino's breed and hair codes have no entry, and ETNR 99 has no address row.
    sql.exec("insert into HUND (LFNR, RNAM, SEX, RASS, HAAR, WUID, ETNR, STAT) values "
             "(10000014, 'Dino', 'R', 'ZZZ', 'qq', 100, 99, 2)");
    // Litters 102 and 103 make Bruno a father and Berta a mother, which blocks deleting them.
    sql.exec("insert into WURF (WUID, STAT, BUCH, PAPA, MAMA) values (102, 1, 'C', 10000012, 10000002)");
    sql.exec("insert into WURF (WUID, STAT, BUCH, PAPA, MAMA) values (103, 1, 'D', 10000001, 10000013)");
}

TWurfForm *wurf()
{
    // The global form is cast to the concrete litter module to reach its buttons and pages.
    return static_cast<TWurfForm *>(WurfForm);
}

TWelpeBearbForm &E()
{
    // Shorthand used inside modal scripts, where the editor is open.
    return *WelpeBearbForm;
}

// The litter's page "Welpen", reached as a user does: overview, open, tab "Welpen".
void openLitter(int wuid)
{
    // The overview button opens the litter module, and Locate moves q5 to the litter that
    // btnEditWurf then opens.
    QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
    TWurfForm *w = wurf();
    QVERIFY(DataModule1->q5->Locate("WUID", wuid));
    w->btnEditWurf->click();
    QTabBar *bar = w->PageControl1->tabBar();
    // Tab 3 is clicked at its position on the tab bar, as a user would, rather than being set by
    // index.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    QCOMPARE(w->PageControl1->currentIndex(), 3);
}

void runEditor(QPushButton *button, const std::function<void()> &act)
{
    // The script is registered before the click so that it runs while the modal editor is open.
    // Clearing it afterwards keeps a script that never ran from firing in a later step.
    onModal(WelpeBearbForm, act);
    button->click();
    clearModalScripts();
}

void newPuppy(const std::function<void()> &act)
{
    runEditor(wurf()->btnNeuWelpe, act);
}

void editPuppy(int lfnr, const std::function<void()> &act)
{
    // The located row in q4 is the puppy that btnEditWelpe opens.
    QVERIFY(DataModule1->q4->Locate("LFNR", lfnr));
    runEditor(wurf()->btnEditWelpe, act);
}

QStringList listedPuppies()
{
    const db::Query *q4 = DataModule1->q4;
    QStringList names;
    // Each entry is the call name and the owner's last name in q4's row order; a dog without an
    // owner gives "Bruno/".
    for (int row = 0; row < q4->RecordCount(); ++row)
        names << q4->value(row, q4->columnIndex("RNAM")).toString() + "/"
                     + q4->value(row, q4->columnIndex("NNAM")).toString();
    return names;
}

void typeFido()
{
    // Sex index 1 is stored as "R". The apostrophe in the colour checks that quoting survives the
    // round trip. Clicking chbAnalysiert checks it for the first time.
    QTest::keyClicks(E().Hund_Name, "Fido");
    E().Hund_Sex->setCurrentIndex(1);
    QTest::keyClicks(E().edFarbe, "schwarz'braun");
    E().chbAnalysiert->click();
}

} // namespace

class TestWelpeBearb : public ProgramTest {
    Q_OBJECT

private slots:
    // Each test function gets a fresh fixture, and tearDown after it keeps one test's rows out of
    // the next.
    void init() { setUp(fillFixture, {.sql = true}); }
    void cleanup() { tearDown(); }

    // A new puppy with owner and co-owner, read back row by row, listed, reopened as
    // saved, and saved a second time without duplicates.
    void newPuppyWithOwners()
    {
        openLitter(100);
        newPuppy([] {
            // A new puppy takes its birth date from litter 100's WTAG and breed and hair from the
            // parents; the co-owner tab starts in country D.
            QCOMPARE(E().windowTitle(), QString("Welpe neu anlegen"));
            QCOMPARE(E().Hund_WurfTag->text(), QString("05.03.2021"));
            QCOMPARE(E().Hund_Rasse->code(), QString("XRV"));
            QCOMPARE(E().Hund_Haar->code(), QString("st"));
            QCOMPARE(E().tab[1].land->code(), QString("D"));
            QVERIFY(E().chbGoCard->isChecked());
            QCOMPARE(E().rbgRADNA->ItemIndex(), 0);
            typeFido();
            // The two sample boxes exclude each other. Archivieren clicked while Analysiert is
            // checked unchecks Analysiert; clicking Analysiert again unchecks Archivieren.
            QVERIFY(!E().chbArchivieren->isChecked());
            E().chbArchivieren->click();
            QVERIFY(!E().chbAnalysiert->isChecked());
            E().chbAnalysiert->click();
            QVERIFY(!E().chbArchivieren->isChecked());
            // Typing the Go-Card date also fills the transponder date.
            QTest::keyClicks(E().edGoCard->lineEdit(), "10.04.2021");
            QCOMPARE(E().edTranspond->text(), QString("10.04.2021"));
            E().chkAmmenwelpe->click();
            E().rbgRADNA->setItemIndex(1);
            QTest::keyClicks(E().tab[0].nnam, "Schmidt");
            QTest::keyClicks(E().tab[0].vnam, "Eva");
            QTest::keyClicks(E().tab[0].ort, "Bonn");
            QTest::keyClicks(E().tab[0].miNr, "123");
            QTest::keyClicks(E().edKaufdatum->lineEdit(), "01.06.2021");
            QTest::keyClicks(E().tab[1].nnam, "Meier");
            QTest::keyClicks(E().tab[1].miNr, "45");
            E().SaveBtn->click();
        });
        QVERIFY(!E().isVisible());
        // iHundID still holds the saved dog's number after the editor has closed.
        const int lfnr = E().iHundID;
        // New numbers lie above the highest fixture dog, 10000014.
        QVERIFY(lfnr > 10000014);
        const QString n = QString::number(lfnr);
        // The full name puts the kennel name first because litter 100 has DREH 'J'. ENTN and TRKZ
        // both hold the Go-Card date, ZUNR and WUID come from the litter, and unchecked boxes are
        // stored as "".
        QCOMPARE(sql->rows("select name, rnam, sex, rass, haar, farb, card, ausw, arch, entn, trkz, will, ammenwelpe, "
                           "zunr, wuid, stat, zbnr from HUND where lfnr = " + n),
                 QList<QVariantList>({{"vom Bärental Fido", "Fido", "R", "XRV", "st", "schwarz'braun", "J", "J", "",
                                       QDate(2021, 4, 10), QDate(2021, 4, 10), "", "J", 1, 100, 2, ""}}));
        const int et = sql->value("select etnr from HUND where lfnr = " + n).toInt();
        const int met = sql->value("select metnr from HUND where lfnr = " + n).toInt();
        // Both owners become new addresses of type 2 with ANNR 0; Meier keeps an empty first name
        // and town.
        QCOMPARE(sql->rows("select nnam, vnam, ort, mgnr, typ, stat, annr from ADR where adnr in (" + QString::number(et)
                           + ", " + QString::number(met) + ") order by adnr"),
                 QList<QVariantList>({{"Schmidt", "Eva", "Bonn", 123, 2, 2, 0}, {"Meier", "", "", 45, 2, 2, 0}}));
        // The owner row (type 0) carries the purchase date; the co-owner row (type 1) has a null
        // date.
        const QList<QVariantList> etRows = {{et, 123, QDate(2021, 6, 1), 0}, {met, 45, QVariant(QDate()), 1}};
        QCOMPARE(sql->rows("select adnr, mgnr, kauf, typ from ET where hund = " + n + " order by typ"), etRows);
        // The new puppy is listed with its owner's last name, while the fixture puppies keep
        // theirs.
        QCOMPARE(listedPuppies(), QStringList({"Bruno/", "Cäsar/Müller", "Dino/", "Fido/Schmidt", "Berta/"}));

        editPuppy(lfnr, [] {
            // A reopened puppy gets the edit title, and every value typed above must come back.
            QCOMPARE(E().windowTitle(), QString("Welpendaten bearbeiten"));
            QCOMPARE(E().Hund_Name->text(), QString("Fido"));
            QCOMPARE(E().Hund_Sex->currentIndex(), 1);
            QCOMPARE(E().edFarbe->text(), QString("schwarz'braun"));
            QVERIFY(E().chbAnalysiert->isChecked() && !E().chbArchivieren->isChecked());
            QCOMPARE(E().edGoCard->date(), QDate(2021, 4, 10));
            QCOMPARE(E().edTranspond->date(), QDate(2021, 4, 10));
            QVERIFY(E().chkAmmenwelpe->isChecked());
            QCOMPARE(E().rbgRADNA->ItemIndex(), 1);
            QCOMPARE(E().tab[0].nnam->text(), QString("Schmidt"));
            QCOMPARE(E().tab[0].miNr->text(), QString("123"));
            QCOMPARE(E().edKaufdatum->date(), QDate(2021, 6, 1));
            QCOMPARE(E().tab[1].nnam->text(), QString("Meier"));
            E().SaveBtn->click();
        });
        // Saving again updates the dog in place and reuses both addresses and both ownership rows.
        QCOMPARE(sql->value("select count(*) from HUND where rnam = 'Fido'").toInt(), 1);
        QCOMPARE(sql->value("select count(*) from ADR where nnam in ('Schmidt', 'Meier')").toInt(), 2);
        QCOMPARE(sql->rows("select adnr, mgnr, kauf, typ from ET where hund = " + n + " order by typ"), etRows);
        // The next new puppy starts with the sample dates saved last.
        newPuppy([] {
            QCOMPARE(E().edGoCard->date(), QDate(2021, 4, 10));
            // The owner tab is not carried over into the next new puppy.
            QCOMPARE(E().tab[0].nnam->text(), QString());
        });
    }

    void fullNameByOrder_data()
    {
        QTest::addColumn<int>("wuid");
        QTest::addColumn<QString>("name");
        QTest::newRow("DREH J") << 100 << "vom Bärental Fido";
        // With DREH 'N' the call name comes first: "Fido Ohne Dreh".
        QTest::newRow("DREH N") << 101 << "Fido Ohne Dreh";
    }
    void fullNameByOrder()
    {
        QFETCH(int, wuid);
        QFETCH(QString, name);
        openLitter(wuid);
        newPuppy([] {
            typeFido();
            E().SaveBtn->click();
        });
        QCOMPARE(sql->value("select name from HUND where rnam = 'Fido'").toString(), name);
    }

    // The update keeps what the editor does not show; clearing the owner detaches him
    // from the dog and keeps his ownership row.
    void updateKeepsHiddenColumnsAndClearsOwner()
    {
        openLitter(100);
        editPuppy(10000010, [] {
            QCOMPARE(E().tab[0].nnam->text(), QString("Müller"));
            QCOMPARE(E().edKaufdatum->date(), QDate(2021, 6, 1));
            E().edFarbe->setText("blond");
            // "neu" empties the owner tab and, with it, the purchase date.
            E().tab[0].neu->click();
            QCOMPARE(E().edKaufdatum->text(), QString());
            E().SaveBtn->click();
        });
        // Only the colour changes and ETNR drops to 0; the hidden columns keep their fixture
        // values.
        QCOMPARE(sql->rows("select farb, zbnr, tato, kkl, abkz, nles, ausf, glch, etnr from HUND where lfnr = 10000010"),
                 QList<QVariantList>({{"blond", "QB 9", "T1", "1", "AKZ", "n", "a", "g", 0}}));
        // Detaching the owner removes neither his ET row nor his address.
        QCOMPARE(sql->value("select count(*) from ET where adnr = 2 and hund = 10000010").toInt(), 1);
        QCOMPARE(sql->value("select nnam from ADR where adnr = 2").toString(), QString("Müller"));
    }

    // An owner address that cannot be loaded empties the tab and keeps its number; codes
    // without entry select nothing. Nothing of the puppy shown before is carried over.
    void unloadableOwnerAndUnknownCodes()
    {
        openLitter(100);
        // Cäsar is opened first, so that any leftovers from him would show in Dino's editor.
        editPuppy(10000010, [] {});
        editPuppy(10000014, [] {
            // Address 99 does not exist, so the owner tab stays empty.
            QCOMPARE(E().tab[0].nnam->text(), QString());
            QCOMPARE(E().tab[0].ort->text(), QString());
            // Codes without entry are held, not replaced by the previous puppy's.
            QCOMPARE(E().Hund_Rasse->currentIndex(), -1);
            QCOMPARE(E().Hund_Haar->currentIndex(), -1);
            QVERIFY(E().Hund_Rasse->holdsUnlistedCode());
            QCOMPARE(E().Hund_Haar->code(), QString("qq"));
            E().SaveBtn->click();
        });
        // Saving writes ETNR 99 and the unknown codes back unchanged and creates no ownership row.
        QCOMPARE(sql->rows("select etnr, rass, haar from HUND where lfnr = 10000014"),
                 QList<QVariantList>({{99, "ZZZ", "qq"}}));
        QCOMPARE(sql->value("select count(*) from ET where hund = 10000014").toInt(), 0);
        QCOMPARE(sql->value("select nnam from ADR where adnr = 2").toString(), QString("Müller"));
    }

    // "Züchter" takes the litter's breeder, the address list an address by its last name;
    // both are written as they are, not as new addresses.
    void tabButtons()
    {
        openLitter(100);
        newPuppy([] {
            typeFido();
            // The script runs when Return in the last name opens the address list. It checks that
            // the typed prefix became the search text and takes over the selected address.
            onModal(Formadrselmtg, [] {
                QCOMPARE(Formadrselmtg->edNnam->text(), QString("Mül"));
                Formadrselmtg->butUeber->click();
            });
            E().tab[0].nnam->setText("Mül");
            E().tab[0].nnam->setFocus();
            keyStroke(E().tab[0].nnam, Qt::Key_Return);
            QCOMPARE(E().tab[0].nnam->text(), QString("Müller"));
            QCOMPARE(E().tab[0].ort->text(), QString("Ulm"));
            E().PageControl1->setCurrentIndex(1);
            // "Züchter" fills the tab from litter 100's ZUNR 1, which is O'Brien with member
            // number 77.
            E().tab[1].zuechter->click();
            QCOMPARE(E().tab[1].nnam->text(), QString("O'Brien"));
            QCOMPARE(E().tab[1].miNr->text(), QString("77"));
            E().SaveBtn->click();
        });
        const QString n = QString::number(E().iHundID);
        // Both tabs point at the existing addresses 2 and 1, and each ET row carries that
        // address's member number. The address count stays at the fixture's two.
        QCOMPARE(sql->rows("select etnr, metnr from HUND where lfnr = " + n), QList<QVariantList>({{2, 1}}));
        QCOMPARE(sql->rows("select adnr, mgnr, typ from ET where hund = " + n + " order by typ"),
                 QList<QVariantList>({{2, 0, 0}, {1, 77, 1}}));
        QCOMPARE(sql->value("select count(*) from ADR").toInt(), 2);
    }

    // A new puppy's hair is preset from the parents' stored hair, also one the litter's
    // hair boxes cannot show; parents of different hair preset the default "st".
    void newPuppyHairFromTheParents_data()
    {
        QTest::addColumn<QString>("vater");
        QTest::addColumn<QString>("mutter");
        QTest::addColumn<QString>("preset");
        QTest::newRow("both long-haired") << "lh" << "lh" << "lh";
        QTest::newRow("both lsth") << "lsth" << "lsth" << "lsth";
        QTest::newRow("different") << "lh" << "lsth" << "st";
    }
    void newPuppyHairFromTheParents()
    {
        QFETCH(QString, vater);
        QFETCH(QString, mutter);
        QFETCH(QString, preset);
        // The parents' hair is changed in the database before the litter is opened. Example: "lh"
        // and "lsth" differ, so the preset falls back to "st".
        sql->exec("update HUND set HAAR = '" + vater + "' where LFNR = 10000001");
        sql->exec("update HUND set HAAR = '" + mutter + "' where LFNR = 10000002");
        openLitter(100);
        QString shown;
        newPuppy([&] { shown = E().Hund_Haar->code(); });
        QCOMPARE(shown, preset);
    }

    // "Welpe bearbeiten" on a litter without puppies opens nothing.
    void editWithoutPuppies()
    {
        openLitter(101);
        QCOMPARE(DataModule1->q4->RecordCount(), 0);
        // If the editor opened, this script would fail the test; the click has to return without
        // it.
        onModal(WelpeBearbForm, [] { QFAIL("the editor opened"); });
        wurf()->btnEditWelpe->click();
    }

    // A member number set with other text keeps its digits only.
    void memberNumberIsANumber()
    {
        openLitter(100);
        newPuppy([] {
            typeFido();
            QTest::keyClicks(E().tab[0].nnam, "Schmidt");
            // Non-digits are dropped as the number is set: "7, typ = 9" becomes "79", which is
            // stored in both ADR and ET.
            E().tab[0].miNr->setText("7, typ = 9");
            QCOMPARE(E().tab[0].miNr->text(), QString("79"));
            E().SaveBtn->click();
        });
        QCOMPARE(sql->rows("select typ, mgnr from ADR where nnam = 'Schmidt'"), QList<QVariantList>({{2, 79}}));
        QCOMPARE(sql->value("select mgnr from ET where typ = 0 and adnr = (select adnr from ADR where nnam = 'Schmidt')")
                     .toInt(), 79);
    }

    // Each check only warns; the puppy is saved all the same.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sex");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("ausw");
        QTest::addColumn<bool>("arch");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("messages");
        // The trailing space is part of the text the box must show.
        const QString probe = "Probe soll entweder sofort analysiert oder archiviert werden ";
        QTest::newRow("complete") << "Fido" << 1 << true << true << false << "" << QStringList();
        QTest::newRow("no name") << " " << 2 << true << false << true << "" << QStringList{"Der Hundename fehlt "};
        QTest::newRow("no sex") << "Fido" << 0 << true << true << false << "" << QStringList{"Das Geschlecht fehlt "};
        QTest::newRow("card, no sample") << "Fido" << 1 << true << false << false << "" << QStringList{probe};
        QTest::newRow("card, both samples") << "Fido" << 1 << true << true << true << "" << QStringList{probe};
        QTest::newRow("sample, no card") << "Fido" << 1 << false << false << true << "" << QStringList{"Go-Card fehlt "};
        // "O'1" is Cäsar's chip, so a new puppy with it gets this warning; "O'2" is free.
        QTest::newRow("chip taken") << "Fido" << 1 << true << true << false << "O'1"
                                    << QStringList{"Die Chip-Nummer ist bereits vergeben "};
        QTest::newRow("chip free") << "Fido" << 1 << true << true << false << "O'2" << QStringList();
    }
    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(int, sex);
        QFETCH(bool, card);
        QFETCH(bool, ausw);
        QFETCH(bool, arch);
        QFETCH(QString, chip);
        QFETCH(QStringList, messages);
        openLitter(100);
        Boxes boxes;
        // Boxes answers every expected message, and allAnswered later confirms that each of them
        // appeared.
        for (const QString &m : messages)
            boxes.expect(m);
        newPuppy([&] {
            E().Hund_Name->setText(name);
            E().Hund_Sex->setCurrentIndex(sex);
            E().Hund_Chip->setText(chip);
            // The boxes as a stored puppy can bring them, past the rule that couples them.
            for (auto [box, on] : {std::pair{E().chbGoCard, card}, {E().chbAnalysiert, ausw}, {E().chbArchivieren, arch}}) {
                const QSignalBlocker blocker(box);
                box->setChecked(on);
            }
            E().SaveBtn->click();
        });
        QVERIFY(boxes.allAnswered());
        // The row is saved exactly as set even after warnings: a checked box is stored as "J", an
        // unchecked one as "".
        QCOMPARE(sql->rows("select card, ausw, arch, chip from HUND where lfnr = " + QString::number(E().iHundID)),
                 QList<QVariantList>({{card ? "J" : "", ausw ? "J" : "", arch ? "J" : "", chip}}));
    }

    void deletePuppy_data()
    {
        QTest::addColumn<int>("lfnr");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        // The refusal names the litter in which the dog is a parent, 102 for Bruno and 103 for
        // Berta, and is acknowledged with OK.
        QTest::newRow("father") << 10000012 << "Hund fungiert als Vater zu dem vorhandenen Hund \"102\"" << int(ui::mrOk)
                                << false;
        QTest::newRow("mother") << 10000013 << "Hund fungiert als Mutter zu dem vorhandenen Hund \"103\""
                                << int(ui::mrOk) << false;
        QTest::newRow("declined") << 10000010 << "Achtung - Soll der Hund wirklich gelöscht werden ?" << int(ui::mrNo)
                                  << false;
        QTest::newRow("confirmed") << 10000010 << "Achtung - Soll der Hund wirklich gelöscht werden ?"
                                   << int(ui::mrYes) << true;
    }
    // A refused or declined delete keeps the editor open with its entries, so they are
    // still asked about; a confirmed one removes only the dog row and refreshes the main
    // window's dog list by its own criteria.
    void deletePuppy()
    {
        QFETCH(int, lfnr);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        openLitter(100);
        // A search text in the main window's dog search; after a delete, q2's query must not
        // contain it.
        FormHsel->edHnam->setText("zzz");
        Boxes boxes;
        boxes.expect(message, answer);
        // Where nothing is deleted, the editor stays open with the changed colour, so closing it
        // asks to save and gets No.
        if (!deleted)
            boxes.expect("Änderungen speichern ?", ui::mrNo);
        editPuppy(lfnr, [&] {
            E().edFarbe->setText("geändert");
            E().LoeschenBtn->click();
            QCOMPARE(E().isVisible(), !deleted);
        });
        QVERIFY(boxes.allAnswered());
        QCOMPARE(sql->value("select count(*) from HUND where lfnr = " + QString::number(lfnr)).toInt(), deleted ? 0 : 1);
        // Cäsar's ET row survives even a confirmed delete, since only the dog row goes; the other
        // puppies never had one.
        QCOMPARE(sql->value("select count(*) from ET where hund = " + QString::number(lfnr)).toInt(),
                 lfnr == 10000010 ? 1 : 0);
        QCOMPARE(listedPuppies().contains("Cäsar/Müller"), !(deleted && lfnr == 10000010));
        if (deleted)
            QVERIFY(!DataModule1->q2->SQL.join(' ').contains("zzz"));
    }

    // Esc does not close the editor; Enter in a last name opens the address list and
    // saves nothing; "Beenden" asks, and the closing asks again after No.
    void keysAndBeenden()
    {
        openLitter(100);
        Boxes boxes;
        // Two save prompts, both answered No: one for "Beenden", one for the closing that follows.
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        QStringList searched;
        newPuppy([&] {
            typeFido();
            // Esc must leave the editor open.
            QTest::keyClick(&E(), Qt::Key_Escape);
            QVERIFY(E().isVisible());
            // Records the search text when Return in the co-owner's last name opens the address
            // list; no address is taken over.
            onModal(Formadrselmtg, [&] { searched << Formadrselmtg->edNnam->text(); });
            E().PageControl1->setCurrentIndex(1);
            QTest::keyClicks(E().tab[1].nnam, "Zz");
            E().tab[1].nnam->setFocus();
            keyStroke(E().tab[1].nnam, Qt::Key_Return);
            QVERIFY(E().isVisible());
            QCOMPARE(sql->value("select count(*) from HUND where rnam = 'Fido'").toInt(), 0);
            E().AbbrErfBtn->click();
        });
        // The list opened exactly once, with the typed text as its search.
        QCOMPARE(searched, QStringList{"Zz"});
        QVERIFY(boxes.allAnswered());
        QCOMPARE(sql->value("select count(*) from HUND where rnam = 'Fido'").toInt(), 0);
    }
};

QZMOX_TEST_MAIN(TestWelpeBearb)
#include "tst_welpebearb.moc"
