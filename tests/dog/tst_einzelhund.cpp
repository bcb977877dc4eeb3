// The single-dog module inside the main window: the overview, the way between the
// overview and the entry page, a new and a loaded dog, the check-box and radio
// rules, the address tabs, the unsaved-changes question, the save, the delete and
// the parent picks.
#include "ProgramTest.h"

#include "Einzelhund.h"
#include "HundSel_pm.h"
#include "LGauswahl.h"
#include "OGauswahl.h"
#include "adrselmtg.h"
#include "Main.h"
#include "dbUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace testing;

namespace {

void fillDogs(Sql &sql)
{
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR, MGNR) values "
             "(11, 2, 1, 'Huber', 'Hans', 'A', '6020', 'Innsbruck', 'Ring', '7a', 55)");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, BZRK, LGNR) values "
             "(12, 5, 1, 'Idler', 'Iris', 'D', 'Nord', 2)");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ) values (13, 7, 1, 'Eigen', 'Ida', 'D')");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, TITL, INST, NNAM, VNAM, LKZ) values "
             "(14, 4, 1, 'Dr.', 'Tierklinik', 'Vet', 'Vera', 'CH')");
    // A row the loader refuses: no last name.
    sql.exec("insert into ADR (ADNR, TYP, ANNR, VNAM, LKZ) values (15, 2, 1, 'Leer', 'D')");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, ABKZ, RASS, HAAR, STAT) values (100, 'Vater Rex', 'QB-V', 'V1', "
             "'HBR', 'lsth', 1)");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, RASS, HAAR, STAT) values (101, 'Mutter Lola', 'QB-M', 'HBR', 'st', 1)");
    // Anton: a full dog. Bruno: codes without entry, no known parents, an unloadable owner.
    // Cäsar: saved without owner.
    sql.exec("insert into WURF (WUID, STAT, WTAG, PAPA, MAMA, ETNR, IDBE, TARZ, OGAT, RECH, ARZT) values "
             "(1, 2, '03.04.2020', 100, 101, 11, 12, 14, 0, 0, 'J')");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, TATO, CHIP, SEX, KKL, RASS, HAAR, WUID, STAT, ETNR, WILL, NLES, "
             "AUSF, GLCH, TRKZ, CARD, AUSW, ARCH, ENTN) values (1, 'Anton', 'QB-1', 'T1', ' 276 ', 'M', '7', 'HBR', "
             "'st', 1, 2, 11, 'J', 'J', 'N', 'J', '05.06.2020', 'J', 'N', 'J', '06.06.2020')");
    sql.exec("insert into WURF (WUID, STAT, PAPA, MAMA, ETNR, IDBE, TARZ, OGAT, RECH, ARZT) values "
             "(2, 2, 555, NULL, 15, 0, 0, 0, 0, 'X')");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT, ETNR, CARD, AUSW, ARCH) values "
             "(2, 'Bruno', 'F', NULL, 'zz', 2, 2, 15, 'J', 'N', 'N')");
    sql.exec("insert into WURF (WUID, STAT, ETNR) values (3, 2, 0)");
    sql.exec("insert into HUND (LFNR, NAME, WUID, STAT, ETNR) values (3, 'Cäsar', 3, 2, 0)");
}

// Parents to pick, and Dora, the child of the single dogs Cäsar and Bruno.
void fillParents(Sql &sql)
{
    sql.exec("insert into WURF (WUID, STAT, PAPA, MAMA) values (50, 3, 9999999, 8888888)");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, ABKZ, SEX, RASS, HAAR, WUID, STAT) values (10000050, 'Pa''pa', "
             "'QB-P', 'P1', 'R', 'HBR', 'lh', 50, 6)");
    sql.exec("insert into WURF (WUID, STAT, PAPA, MAMA) values (51, 3, 9999999, 8888888)");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, SEX, RASS, HAAR, WUID, STAT) values (200, 'Alt Rex', 'QB-A', 'R', "
             "'HBR', 'st', 51, 1)");
    sql.exec("insert into WURF (WUID, STAT, PAPA, MAMA) values (52, 3, 9999999, 8888888)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT) values (10000051, 'Mama Mia', 'H', 'HBR', "
             "'lstho', 52, 2)");
    sql.exec("insert into WURF (WUID, STAT, PAPA, MAMA, ETNR) values (4, 2, 3, 2, 0)");
    sql.exec("insert into HUND (LFNR, NAME, WUID, STAT, ETNR) values (4, 'Dora', 4, 2, 0)");
}

TEinzelhundForm *form()
{
    return static_cast<TEinzelhundForm *>(EinzelhundForm);
}

QTabBar *tabBar(QTabWidget *pages)
{
    return pages->findChild<QTabBar *>();
}

void clickTab(QTabWidget *pages, int index)
{
    QTabBar *bar = tabBar(pages);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QString status()
{
    return MainForm->StatBarMain->Panels(0)->text();
}

QString adr(Sql &sql, int adnr, const QString &column)
{
    return sql.value(QString("select %1 from ADR where adnr = %2").arg(column).arg(adnr)).toString();
}

} // namespace

class TestEinzelhund : public ProgramTest {
    Q_OBJECT

    void start(bool withDogs, void (*more)(Sql &) = nullptr)
    {
        std::function<void(Sql &)> fill;
        if (withDogs)
            fill = [more](Sql &sql) {
                fillDogs(sql);
                if (more)
                    more(sql);
            };
        setUp(fill, {.boxes = true});
        QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
    }

    // Opens the overview's row for editing.
    void edit(int row)
    {
        QTest::mouseClick(form()->grdEinzelhunde->viewport(), Qt::LeftButton, {},
                          rowCentre(form()->grdEinzelhunde, row));
        QTest::mouseClick(form()->btnEditWurf, Qt::LeftButton);
        QCOMPARE(form()->PageControl1->currentIndex(), 1);
    }

    // The dog's sample and transponder boxes as a text: W N A G, then Go-Card, analysieren, archivieren.
    static QString flags()
    {
        QString s;
        for (QCheckBox *c : {form()->chbWunsch, form()->chbNichtLesbar, form()->chbAusfall, form()->chbGleichGoCard,
                             form()->chbGoCard, form()->chbAnalysiert, form()->chbArchivieren})
            s += c->isChecked() ? "1" : "0";
        return s;
    }

    // A new dog that passes every check: name, sex and sampler given.
    void newDog(const QString &name)
    {
        QTest::mouseClick(form()->btnNewWurf, Qt::LeftButton);
        QTest::keyClicks(form()->Hund_Name, name);
        form()->Hund_Sex->setCurrentIndex(1);
        QTest::mouseClick(form()->rbTierarzt, Qt::LeftButton);
    }

    // Saves with "Speichern"; the status panel reports it.
    void save()
    {
        QTest::mouseClick(form()->SaveBtn, Qt::LeftButton);
        QCOMPARE(status(), QString("Datensatz ist gespeichert"));
    }

    // Types the start of a parent's name and takes the first dog the selection offers.
    void pick(QLineEdit *name, QToolButton *search, const QString &typed)
    {
        name->clear();
        QTest::keyClicks(name, typed);
        onModal(FormHsel, [] { FormHsel->butUeber->click(); });
        QTest::mouseClick(search, Qt::LeftButton);
    }

private slots:
    void cleanup() { tearDown(); }

    // A long overview shows its first rows at once; the count follows with the last row.
    void longOverviewCountsWhenRead()
    {
        start(true, [](Sql &sql) {
            sql.exec("execute block as declare i int = 0; begin while (i < 10000) do begin "
                     "insert into WURF (WUID, STAT) values (1000 + :i, 2); "
                     "insert into HUND (LFNR, NAME, WUID, ETNR) values (20000000 + :i, 'Zz ' || (10000 + :i), 1000 + :i, 0);"
                     " i = i + 1; end end");
        });
        QVERIFY(DataModule1->qEinzH->fetching());
        QCOMPARE(status(), QString());
        testing::waitAllRead(DataModule1->qEinzH);
        QCOMPARE(status(), QString("10003 Einzelhunde"));

        // A save reads the overview anew, on the saved dog; its count does not
        // overwrite the message.
        newDog("Zz Neu");
        save();
        QVERIFY(DataModule1->qEinzH->fetching());
        testing::waitAllRead(DataModule1->qEinzH);
        QCOMPARE(status(), QString("Datensatz ist gespeichert"));
        QCOMPARE(DataModule1->qEinzH->FieldByName("name").AsString(), QString("Zz Neu"));
    }

    void overviewListsEverySingleDogAlsoWithoutOwner()
    {
        start(true);
        QVERIFY(form()->isVisible());
        QCOMPARE(form()->PageControl1->currentIndex(), 0);
        QCOMPARE(status(), QString("3 Einzelhunde"));
        QAbstractItemModel *m = form()->grdEinzelhunde->model();
        QCOMPARE(m->rowCount(), 3);
        const int hund = form()->grdEinzelhunde->columnByField("Hund");
        const int eigent = form()->grdEinzelhunde->columnByField("Eigent");
        QCOMPARE(m->index(0, hund).data().toString(), QString("Anton"));
        QCOMPARE(m->index(0, eigent).data().toString(), QString("Hans Huber"));
        QCOMPARE(m->index(2, hund).data().toString(), QString("Cäsar"));
        QCOMPARE(m->index(2, eigent).data().toString(), QString());
    }

    // With no dog in the overview "Bearbeiten" and the entry tab warn and stay, also
    // after a new dog was started and left.
    void emptyOverviewWarnsOnEveryWayToTheEntryPage()
    {
        start(false);
        QCOMPARE(status(), QString("Es wurde kein Einzelhund gefunden"));
        const QString warning = "Achtung - bitte zuerst einen Einzelhund mit \"Neuanlage Einzelhund\" anlegen !";
        boxes->expect(warning);
        QTest::mouseClick(form()->btnEditWurf, Qt::LeftButton);
        QCOMPARE(form()->PageControl1->currentIndex(), 0);

        QTest::mouseClick(form()->btnNewWurf, Qt::LeftButton);
        QCOMPARE(form()->PageControl1->currentIndex(), 1);
        QCOMPARE(status(), QString());   // the search result is not about the new dog
        QTest::mouseClick(form()->AbbrErfBtn, Qt::LeftButton);
        QCOMPARE(form()->PageControl1->currentIndex(), 0);
        boxes->expect(warning);
        QTest::mouseClick(form()->btnEditWurf, Qt::LeftButton);
        QCOMPARE(form()->PageControl1->currentIndex(), 0);

        boxes->expect(warning);
        clickTab(form()->PageControl1, 1);
        QCOMPARE(form()->PageControl1->currentIndex(), 0);
        QCOMPARE(boxes->shown().size(), 3);
        QCOMPARE(boxes->shown().first().caption, QString("Warnung"));
    }

    // Loads in sequence: each dog shows exactly its own row, whatever was shown before.
    void loadShowsExactlyTheStoredDog()
    {
        start(true);
        edit(0);
        TEinzelhundForm *f = form();
        QCOMPARE(f->Hund_Name->text(), QString("Anton"));
        QCOMPARE(f->Hund_QBNR->text(), QString("QB-1"));
        QCOMPARE(f->Hund_Chip->text(), QString(" 276 "));
        QCOMPARE(f->Hund_Sex->currentIndex(), 1);
        QCOMPARE(f->Hund_KoerklCB->currentIndex(), -1);
        QCOMPARE(f->Hund_WurfTag->date(), QDate(2020, 4, 3));
        QCOMPARE(f->Hund_Rasse->code(), QString("HBR"));
        QCOMPARE(f->Hund_Haar->code(), QString("st"));
        QCOMPARE(f->Hund_VaterName->text(), QString("Vater Rex"));
        QCOMPARE(f->Hund_VaterQB->text(), QString("QB-V"));
        QCOMPARE(f->Hund_VaterHaar->code(), QString("lsth"));
        QCOMPARE(f->Hund_MutterName->text(), QString("Mutter Lola"));
        // will and nles both 'J': the later one wins; card and arch as stored.
        QCOMPARE(flags(), QString("0101101"));
        QCOMPARE(f->edTranspond->date(), QDate(2020, 6, 5));
        QCOMPARE(f->edGoCard->date(), QDate(2020, 6, 6));
        QVERIFY(f->rbTierarzt->isChecked());
        QVERIFY(!f->rbIDBeauft->isChecked());
        const TAdressTab &owner = f->tabs[0];
        QCOMPARE(owner.edNNam->text(), QString("Huber"));
        QCOMPARE(owner.cbLand->code(), QString("A"));
        QCOMPARE(owner.edMiNr->text(), QString("55"));
        QCOMPARE(f->tabs[1].edNNam->text(), QString("Idler"));
        QCOMPARE(f->tabs[1].edBezirk->text(), QString("Nord"));
        QCOMPARE(f->tabs[2].edInstitut->text(), QString("Tierklinik"));
        QCOMPARE(f->tabs[2].cbLand->code(), QString("CH"));
        QCOMPARE(f->tabs[3].edNNam->text(), QString());

        // Bruno after Anton: no breed, an unknown hair, no known parents, an odd sampler,
        // Go-Card alone and an owner the loader refuses.
        QTest::mouseClick(f->AbbrErfBtn, Qt::LeftButton);
        edit(1);
        QCOMPARE(f->Hund_Name->text(), QString("Bruno"));
        QCOMPARE(f->Hund_Sex->currentIndex(), 2);
        QCOMPARE(f->Hund_Rasse->currentIndex(), -1);
        QCOMPARE(f->Hund_Haar->currentIndex(), -1);
        QCOMPARE(f->Hund_VaterName->text(), QString());
        QCOMPARE(f->Hund_VaterRasse->currentIndex(), -1);
        QCOMPARE(f->Hund_MutterName->text(), QString());
        QCOMPARE(flags(), QString("0000100"));
        QVERIFY(!f->rbTierarzt->isChecked());
        QVERIFY(!f->rbIDBeauft->isChecked());
        QCOMPARE(owner.edNNam->text(), QString());
        QCOMPARE(owner.edVNam->text(), QString());
        QCOMPARE(f->tabs[1].edNNam->text(), QString());

        // Leaving the owner tab writes nobody into the unloadable row.
        clickTab(f->AdressPageControl, 1);
        Sql sql(env->databaseFile());
        QVERIFY(sql.value("select nnam from ADR where adnr = 15").isNull());
        QCOMPARE(adr(sql, 15, "vnam"), QString("Leer"));
        QCOMPARE(adr(sql, 11, "nnam"), QString("Huber"));
    }

    // The stored flags, sex, Körklasse and sampler of one dog, as the entry page shows them.
    void loadMapping_data()
    {
        QTest::addColumn<QString>("stored");   // will nles ausf glch card ausw arch, 'J' or 'N'
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("kkl");      // SQL literal
        QTest::addColumn<QString>("arzt");     // SQL literal
        QTest::addColumn<QString>("expected"); // flags()
        QTest::addColumn<int>("sexIndex");
        QTest::addColumn<int>("kklIndex");
        QTest::addColumn<QString>("sampler");  // "T" veterinarian, "I" officer, "-" none
        QTest::newRow("nicht lesbar after Wunsch") << "JJNNNNN" << "R" << "'(*)'" << "'N'" << "0100000" << 1 << 4 << "I";
        QTest::newRow("Ausfall last") << "JNJNNNN" << "H" << "NULL" << "'J'" << "0010000" << 2 << 0 << "T";
        QTest::newRow("all three samples") << "NNNNJJJ" << "F" << "'1'" << "NULL" << "0000101" << 2 << 1 << "-";
        QTest::newRow("Go-Card analysieren") << "NNNNJJN" << "X" << "''" << "'n'" << "0000110" << 0 << 0 << "-";
        QTest::newRow("samples without Go-Card") << "NNNNNJJ" << "M" << "'*'" << "'J'" << "0000011" << 1 << 3 << "T";
        QTest::newRow("gleichzeitig") << "NNNJNNN" << "R" << "'2'" << "'N'" << "0001000" << 1 << 2 << "I";
    }
    void loadMapping()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sex);
        QFETCH(QString, kkl);
        QFETCH(QString, arzt);
        QFETCH(QString, expected);
        QFETCH(int, sexIndex);
        QFETCH(int, kklIndex);
        QFETCH(QString, sampler);
        start(true);
        {
            Sql sql(env->databaseFile());
            QStringList sets;
            const char *columns[] = {"WILL", "NLES", "AUSF", "GLCH", "CARD", "AUSW", "ARCH"};
            for (int i = 0; i < 7; ++i)
                sets << QString("%1 = '%2'").arg(columns[i]).arg(stored[i]);
            sql.exec("update HUND set " + sets.join(", ") + ", SEX = '" + sex + "', KKL = " + kkl + " where LFNR = 1");
            sql.exec("update WURF set ARZT = " + arzt + " where WUID = 1");
        }
        edit(0);
        QCOMPARE(flags(), expected);
        QCOMPARE(form()->Hund_Sex->currentIndex(), sexIndex);
        QCOMPARE(form()->Hund_KoerklCB->currentIndex(), kklIndex);
        const QString shown = form()->rbTierarzt->isChecked() ? "T" : form()->rbIDBeauft->isChecked() ? "I" : "-";
        QCOMPARE(shown, sampler);
        QVERIFY(!(form()->rbTierarzt->isChecked() && form()->rbIDBeauft->isChecked()));
    }

    void newDogShowsTheDefaults()
    {
        start(true);
        edit(0);   // a loaded dog first: nothing of it may stay
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QCOMPARE(f->AdressPageControl->currentIndex(), 0);
        for (QLineEdit *e : {f->Hund_Name, f->Hund_QBNR, f->Hund_Chip, f->Hund_AKZ, f->Hund_VaterName,
                             f->Hund_MutterName, f->tabs[0].edNNam, f->tabs[2].edInstitut})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(f->Hund_WurfTag->date().isNull());
        QVERIFY(f->edTranspond->date().isNull());
        for (const TAdressTab &t : f->tabs)
            QCOMPARE(t.cbLand->code(), QString("D"));
        for (ui::CodeComboBox *b : {f->Hund_Rasse, f->Hund_VaterRasse, f->Hund_MutterRasse})
            QCOMPARE(b->code(), QString("XRV"));
        QCOMPARE(f->Hund_Haar->code(), QString("st"));
        QCOMPARE(f->Hund_Sex->currentIndex(), 0);
        QCOMPARE(f->Hund_KoerklCB->currentIndex(), 0);
        // The hidden hair boxes of the parents do not keep the last dog's hair.
        QCOMPARE(f->Hund_VaterHaar->currentIndex(), -1);
        QCOMPARE(f->Hund_MutterHaar->currentIndex(), -1);
        QCOMPARE(flags(), QString("0000000"));
        QVERIFY(!f->rbTierarzt->isChecked() && !f->rbIDBeauft->isChecked());
        // The user's own identification-officer address.
        QCOMPARE(f->tabs[1].edNNam->text(), QString("Eigen"));
        QCOMPARE(f->tabs[1].edVNam->text(), QString("Ida"));
    }

    // The rules, each set by the program and clicked by the user, from a new dog.
    void checkBoxRules_data()
    {
        QTest::addColumn<QStringList>("before");   // boxes ticked first (by the program)
        QTest::addColumn<QString>("box");          // then this box toggled
        QTest::addColumn<QString>("expected");     // flags() afterwards
        QTest::newRow("Go-Card on") << QStringList{} << "chbGoCard" << "0000100";
        QTest::newRow("analysieren with Go-Card") << QStringList{"chbGoCard"} << "chbAnalysiert" << "0000110";
        QTest::newRow("archivieren with Go-Card") << QStringList{"chbGoCard"} << "chbArchivieren" << "0000101";
        QTest::newRow("switch to archivieren") << QStringList{"chbGoCard", "chbAnalysiert"} << "chbArchivieren"
                                               << "0000101";
        QTest::newRow("analysieren off ticks archivieren") << QStringList{"chbGoCard", "chbAnalysiert"}
                                                           << "chbAnalysiert" << "0000101";
        QTest::newRow("Go-Card off clears both") << QStringList{"chbGoCard", "chbAnalysiert"} << "chbGoCard"
                                                 << "0000000";
        QTest::newRow("analysieren without Go-Card") << QStringList{} << "chbAnalysiert" << "0000010";
        QTest::newRow("Wunsch clears the others") << QStringList{"chbAusfall"} << "chbWunsch" << "1000000";
        QTest::newRow("nicht lesbar clears the others") << QStringList{"chbWunsch"} << "chbNichtLesbar" << "0100000";
        QTest::newRow("Ausfall clears the others") << QStringList{"chbNichtLesbar"} << "chbAusfall" << "0010000";
        QTest::newRow("Wunsch off leaves the others") << QStringList{"chbWunsch"} << "chbWunsch" << "0000000";
    }
    void checkBoxRules()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, box);
        QFETCH(QString, expected);
        start(false);
        TEinzelhundForm *f = form();
        for (bool byUser : {false, true}) {
            if (byUser && expected != "0000000")   // the program's turn left a change behind
                boxes->expect("Änderungen speichern ?", ui::mrNo);
            QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
            for (const QString &name : before)
                f->findChild<QCheckBox *>(name)->setChecked(true);
            QCheckBox *c = f->findChild<QCheckBox *>(box);
            if (byUser)
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2));
            else
                c->setChecked(!c->isChecked());
            QCOMPARE(flags(), expected);
        }
    }

    void samplerRadiosStayExclusive()
    {
        start(false);
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        QTest::mouseClick(f->rbTierarzt, Qt::LeftButton, {}, QPoint(5, f->rbTierarzt->height() / 2));
        QVERIFY(f->rbTierarzt->isChecked() && !f->rbIDBeauft->isChecked());
        QTest::mouseClick(f->rbIDBeauft, Qt::LeftButton, {}, QPoint(5, f->rbIDBeauft->height() / 2));
        QVERIFY(!f->rbTierarzt->isChecked() && f->rbIDBeauft->isChecked());
        QTest::mouseClick(f->rbIDBeauft, Qt::LeftButton, {}, QPoint(5, f->rbIDBeauft->height() / 2));
        QVERIFY(!f->rbTierarzt->isChecked() && f->rbIDBeauft->isChecked());
        // The radios are no part of the snapshot: leaving asks nothing.
        QTest::mouseClick(f->AbbrErfBtn, Qt::LeftButton);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
    }

    void transponderDateCopiedIntoSamplingDate()
    {
        start(false);
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        f->chbGleichGoCard->setChecked(true);
        QTest::keyClicks(f->edTranspond->lineEdit(), "12.03.2021");
        QCOMPARE(f->edGoCard->date(), QDate(2021, 3, 12));
    }

    // Leaving the owner tab of a new dog inserts the typed address at once; quotes and a
    // pasted member number cannot change the statement.
    void leavingOwnerTabInsertsTheAddress()
    {
        start(false);
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        const TAdressTab &t = f->tabs[0];
        QTest::keyClicks(t.edNNam, "O'Brien");
        QTest::keyClicks(t.edVNam, "Pat");
        QTest::keyClicks(t.edPlz, "D'1");
        QTest::keyClicks(t.edHNr, "3'a");
        t.edMiNr->setText("1, typ = 9");   // the field keeps the digits
        clickTab(f->AdressPageControl, 2);
        Sql sql(env->databaseFile());
        const QList<QVariantList> rows = sql.rows("select adnr, typ, nnam, vnam, plz, hnr, mgnr, lkz from ADR "
                                                  "where nnam = 'O''Brien'");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][1].toInt(), 2);
        QCOMPARE(rows[0].mid(2, 4), (QVariantList{"O'Brien", "Pat", "D'1", "3'a"}));
        QCOMPARE(rows[0][6].toInt(), 19);
        QCOMPARE(rows[0][7].toString().trimmed(), QString("D"));
        // Coming back reloads it from its row.
        t.edNNam->setText("anders");
        clickTab(f->AdressPageControl, 0);
        QCOMPARE(t.edNNam->text(), QString("O'Brien"));
    }

    // A tab that cannot be written (a refused input, a row the engine refuses) is not
    // left: everything typed stays, nothing of it is stored; corrected, it is written once.
    void tabThatCannotBeWrittenIsNotLeft()
    {
        start(true, [](Sql &sql) {
            sql.exec("create trigger ADR_REFUSED for ADR before insert or update as begin "
                     "if (new.ORT = 'kaputt') then new.ORT = rpad('x', 300, 'x'); end");
        });
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        const TAdressTab &t = f->tabs[0];
        QTest::keyClicks(t.edNNam, "Halter");
        QTest::keyClicks(t.edOrt, "kaputt");
        boxes->expect("nichts gespeichert");
        clickTab(f->AdressPageControl, 2);
        QTest::keyClicks(t.edMiNr, "99999999999");
        boxes->expect("zu groß");
        QTest::mouseClick(f->findChild<QPushButton *>("Button6"), Qt::LeftButton);
        QVERIFY(boxes->allAnswered());
        QCOMPARE(f->AdressPageControl->currentIndex(), 0);
        QCOMPARE(t.edNNam->text(), QString("Halter"));
        QCOMPARE(t.edOrt->text(), QString("kaputt"));
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select count(*) from ADR where nnam = 'Halter'").toInt(), 0);

        t.edMiNr->clear();
        t.edOrt->clear();
        QTest::keyClicks(t.edOrt, "Jena");
        clickTab(f->AdressPageControl, 2);
        QCOMPARE(f->AdressPageControl->currentIndex(), 2);
        clickTab(f->AdressPageControl, 0);
        QCOMPARE(t.edNNam->text(), QString("Halter"));
        QCOMPARE(sql.rows("select typ, ort from ADR where nnam = 'Halter'"), QList<QVariantList>({{2, "Jena"}}));
    }

    // The user's own address shown on a new dog's identification-officer tab is updated
    // in place; emptying its last name detaches it without deleting it.
    void identificationOfficerTabUpdatesAndDetaches()
    {
        start(false);
        {
            Sql sql(env->databaseFile());
            sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ) values (13, 7, 1, 'Eigen', 'Ida', NULL)");
        }
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        clickTab(f->AdressPageControl, 1);
        const TAdressTab &t = f->tabs[1];
        QCOMPARE(t.edNNam->text(), QString("Eigen"));
        t.edVNam->setText(" Ina ");
        QTest::keyClicks(t.edBezirk, "O'Land");
        clickTab(f->AdressPageControl, 2);
        Sql sql(env->databaseFile());
        QCOMPARE(adr(sql, 13, "vnam"), QString(" Ina "));
        QCOMPARE(adr(sql, 13, "bzrk"), QString("O'Land"));
        QCOMPARE(adr(sql, 13, "typ").toInt(), 7);
        QCOMPARE(sql.value("select count(*) from ADR where adnr = 13 and lkz is null").toInt(), 1);   // no country stays none

        clickTab(f->AdressPageControl, 1);
        t.edNNam->clear();
        clickTab(f->AdressPageControl, 2);
        QCOMPARE(adr(sql, 13, "nnam"), QString("Eigen"));
        clickTab(f->AdressPageControl, 1);
        QCOMPARE(t.edVNam->text(), QString());   // detached: the tab comes back empty
        QCOMPARE(sql.value("select count(*) from ADR").toInt(), 1);
    }

    // Each tab: leaving inserts, coming back reloads, leaving again updates, an emptied
    // last name detaches; "Weiter" writes and shows the next tab as it stands.
    void everyTabWritesOnLeaving_data()
    {
        QTest::addColumn<int>("iTab");
        QTest::addColumn<int>("typ");
        const int typen[5] = {2, 5, 4, 8, 6};
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(QString("tab %1").arg(i))) << i << typen[i];
    }
    void everyTabWritesOnLeaving()
    {
        QFETCH(int, iTab);
        QFETCH(int, typ);
        start(false);
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        const int other = iTab == 0 ? 1 : 0;
        clickTab(f->AdressPageControl, iTab);
        const TAdressTab &t = f->tabs[iTab];
        QTest::keyClicks(t.edNNam, "Neu");
        QTest::keyClicks(t.edMiNr, "12a");   // the letter is refused
        clickTab(f->AdressPageControl, other);
        Sql sql(env->databaseFile());
        const QList<QVariantList> rows = sql.rows("select adnr, typ, mgnr, stat from ADR where nnam = 'Neu'");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].mid(1), (QVariantList{typ, 12, 2}));
        const int adnr = rows[0][0].toInt();

        t.edVNam->setText("nicht gespeichert");
        clickTab(f->AdressPageControl, iTab);
        QCOMPARE(t.edVNam->text(), QString());
        QTest::keyClicks(t.edOrt, "Ulm");
        clickTab(f->AdressPageControl, other);
        QCOMPARE(adr(sql, adnr, "ort"), QString("Ulm"));

        clickTab(f->AdressPageControl, iTab);
        t.edNNam->clear();
        clickTab(f->AdressPageControl, other);
        clickTab(f->AdressPageControl, iTab);
        QCOMPARE(t.edOrt->text(), QString());
        QCOMPARE(adr(sql, adnr, "nnam"), QString("Neu"));

        if (iTab < 4) {
            QTest::keyClicks(t.edNNam, "Weiter");
            f->tabs[iTab + 1].edNNam->setText("bleibt");
            QTest::mouseClick(t.btnWeiter, Qt::LeftButton);
            QCOMPARE(f->AdressPageControl->currentIndex(), iTab + 1);
            QCOMPARE(f->tabs[iTab + 1].edNNam->text(), QString("bleibt"));
            QCOMPARE(sql.value("select typ from ADR where nnam = 'Weiter'").toInt(), typ);
        }
    }

    // An address from the list fills the tab, and leaving the tab updates that very row.
    void addressFromTheListFillsTheTab()
    {
        start(false);
        {
            Sql sql(env->databaseFile());
            sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, ORT, LGNR, BZRK, MGNR) values "
                     "(40, 0, 1, 'Pickel', 'Paula', NULL, 'Hof', 2, 'West', 7)");
        }
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        clickTab(f->AdressPageControl, 1);
        const TAdressTab &t = f->tabs[1];
        t.cbLand->selectPrefix("A");
        QTest::keyClicks(t.edNNam, "Pick");
        onModal(Formadrselmtg, [] {
            ui::DbGrid *grid = Formadrselmtg->dbgAdr;
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 0));
        });
        QTest::mouseClick(t.btnSuchen, Qt::LeftButton);
        QCOMPARE(t.edNNam->text(), QString("Pickel"));
        QCOMPARE(t.edVNam->text(), QString("Paula"));
        QCOMPARE(t.cbLand->code(), QString("D"));
        QCOMPARE(t.edLGnummer->text(), QString("2"));
        QCOMPARE(t.edLGName->text(), QString("Heide-Moor"));
        QCOMPARE(t.edBezirk->text(), QString("West"));
        QCOMPARE(t.edMiNr->text(), QString("7"));
        t.edOrt->setText("Gera");
        clickTab(f->AdressPageControl, 0);
        Sql sql(env->databaseFile());
        QCOMPARE(adr(sql, 40, "ort"), QString("Gera"));
        QCOMPARE(sql.value("select count(*) from ADR").toInt(), 1);
        // The clear button empties the tab and lets go of the address.
        clickTab(f->AdressPageControl, 1);
        QTest::mouseClick(t.btnNeu, Qt::LeftButton);
        QCOMPARE(t.edNNam->text(), QString());
        QCOMPARE(t.edLGName->text(), QString());
        clickTab(f->AdressPageControl, 0);
        clickTab(f->AdressPageControl, 1);
        QCOMPARE(t.edVNam->text(), QString());
    }

    // The official's groups: the regional group by its name pattern, the local groups of
    // that regional group (or all without one); a typed name without number is warned about.
    void groupPicksOnTheOfficialTab()
    {
        start(false);
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        clickTab(f->AdressPageControl, 3);
        const TAdressTab &t = f->tabs[3];
        QStringList statement;
        auto take = [&](TPickListForm *list) {
            onModal(list, [&, list] {
                statement = DataModule1->q1->SQL;
                QTest::mouseDClick(list->dbgOrt->viewport(), Qt::LeftButton, {}, rowCentre(list->dbgOrt, 0));
            });
        };
        QTest::keyClicks(t.edLGName, "Heide");
        take(LGauswahlForm);
        QTest::mouseClick(f->btnLGNr, Qt::LeftButton);
        QCOMPARE(statement, (QStringList{"select lgnr, lgname from LG", "where lgname like 'Heide%'", "order by 1"}));
        QCOMPARE(t.edLGnummer->text(), QString("2"));
        take(OGauswahlForm);
        QTest::mouseClick(f->btnOGNr, Qt::LeftButton);
        QCOMPARE(statement, QStringList{"select og, bez from OG where lg = 2 order by 2"});
        QCOMPARE(t.edOGnummer->text(), QString("201"));
        QCOMPARE(t.edOGName->text(), QString("Birkenheide"));

        QTest::mouseClick(f->btnLGOther, Qt::LeftButton);
        QVERIFY(t.edLGName->text().isEmpty() && t.edLGnummer->text().isEmpty());
        take(OGauswahlForm);
        t.edOGName->setText("Grün");
        QTest::mouseClick(f->btnOGNr, Qt::LeftButton);
        QCOMPARE(statement, QStringList{"select og, bez from OG where 1=1 and bez like 'Grün%' order by 2"});
        QTest::mouseClick(f->btnOGOther, Qt::LeftButton);
        QVERIFY(t.edOGName->text().isEmpty() && t.edOGnummer->text().isEmpty());

        QTest::keyClicks(t.edNNam, "Amt");
        t.edLGName->setText("getippt");
        boxes->expect("Die Landesgruppe muss aus der Liste gewählt werden.");
        clickTab(f->AdressPageControl, 0);
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select lgnr from ADR where nnam = 'Amt'").toInt(), 0);
    }

    // A stored owner whose last name is replaced by blanks is not blanked in the row but let go.
    void ownerTabWithBlankNameDetaches()
    {
        start(true);
        edit(0);
        TEinzelhundForm *f = form();
        f->tabs[0].edNNam->setText("   ");
        clickTab(f->AdressPageControl, 4);
        Sql sql(env->databaseFile());
        QCOMPARE(adr(sql, 11, "nnam"), QString("Huber"));
        clickTab(f->AdressPageControl, 0);
        QCOMPARE(f->tabs[0].edVNam->text(), QString());
    }

    // "Weiter" writes the tab and shows the next one as it is, without reloading it.
    void weiterWritesAndDoesNotReload()
    {
        start(true);
        edit(0);
        TEinzelhundForm *f = form();
        f->tabs[0].edOrt->setText("Hall");
        f->tabs[1].edNNam->setText("Ungespeichert");
        QTest::mouseClick(f->tabs[0].btnWeiter, Qt::LeftButton);
        QCOMPARE(f->AdressPageControl->currentIndex(), 1);
        QCOMPARE(f->tabs[1].edNNam->text(), QString("Ungespeichert"));
        Sql sql(env->databaseFile());
        QCOMPARE(adr(sql, 11, "ort"), QString("Hall"));
        QCOMPARE(adr(sql, 12, "nnam"), QString("Idler"));
    }

    // Every way off the entry page asks when something changed; "No" goes on and keeps the text.
    void unsavedChangesAskedOnEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *p : {"Zurück", "Übersicht tab", "Neuanlage", "Beenden", "ID - Wurf", "Hunde", "Adressen"})
            QTest::newRow(p) << QString(p);
    }
    void unsavedChangesAskedOnEveryPath()
    {
        QFETCH(QString, path);
        start(true);
        edit(0);
        TEinzelhundForm *f = form();
        QTest::keyClicks(f->Hund_Name, "x");
        boxes->expect("Änderungen speichern ?", ui::mrNo);
        if (path == "Zurück")
            QTest::mouseClick(f->AbbrErfBtn, Qt::LeftButton);
        else if (path == "Übersicht tab")
            clickTab(f->PageControl1, 0);
        else if (path == "Neuanlage")
            f->btnNewWurfClick();
        else if (path == "Beenden")
            f->btnEndClick();
        else if (path == "ID - Wurf")
            QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        else if (path == "Hunde")
            QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        else
            QTest::mouseClick(MainForm->AdressBtn, Qt::LeftButton);
        QVERIFY(boxes->allAnswered());
        QCOMPARE(boxes->shown().first().caption, QString("Eingabemaske wurde geändert !"));
        // Answered: the next check asks nothing.
        QVERIFY(f->obGespeichert());
        QCOMPARE(boxes->shown().size(), 1);
    }

    // Each check warns once, and the dog is written all the same.
    void warningsOnlyWarn_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no name") << "name" << "Der Hundename ist ein Pflichtfeld ";
        QTest::newRow("no sex") << "sex" << "Das Geschlecht fehlt ";
        QTest::newRow("parents' hair") << "hair" << "Die Haarart der Mutter stimmt der Haarart des Vaters nicht überein ";
        QTest::newRow("transponder reason") << "wunsch" << "Das Datum Transponderkennzeichnung fehlt ";
        QTest::newRow("gleichzeitig") << "gleich" << "Das Datum Transponderkennzeichnung fehlt ";
        QTest::newRow("sampling date") << "analysiert" << "Das Entnahmedatum fehlt ";
        QTest::newRow("neither analysed nor archived") << "card"
                                                       << "Probe soll entweder sofort analysiert oder archiviert werden ";
        QTest::newRow("no Go-Card") << "archiviert" << "Go-Card fehlt ";
        QTest::newRow("no sampler") << "sampler" << "Von wem ist Blutentnahme gemacht worden ? ";
        QTest::newRow("QB number taken") << "qb" << "Die QB-Nummer ist bereits vergeben ";
    }
    void warningsOnlyWarn()
    {
        QFETCH(QString, change);
        QFETCH(QString, warning);
        start(true);
        TEinzelhundForm *f = form();
        newDog(change == "name" ? QString() : QString("Neu"));
        const QDate day(2021, 3, 4);
        if (change == "sex")
            f->Hund_Sex->setCurrentIndex(0);
        if (change == "hair") {   // two typed parents, who become dogs of their own
            QTest::keyClicks(f->Hund_VaterName, "Vater");
            QTest::keyClicks(f->Hund_MutterName, "Mutter");
            f->Hund_VaterHaar->setCurrentIndex(1);
            f->Hund_MutterHaar->setCurrentIndex(2);
        }
        if (change == "wunsch")
            f->chbWunsch->click();
        if (change == "gleich")
            f->chbGleichGoCard->click();
        if (change == "card" || change == "analysiert") {
            f->chbGoCard->click();
            if (change == "card")
                f->edGoCard->setDate(day);
            else
                f->chbAnalysiert->click();
        }
        if (change == "archiviert") {
            f->chbArchivieren->click();
            f->edGoCard->setDate(day);
        }
        if (change == "sampler")
            f->rbTierarzt->setChecked(false);
        if (change == "qb")
            QTest::keyClicks(f->Hund_QBNR, "QB-1");
        Sql sql(env->databaseFile());
        const int before = sql.value("select count(*) from HUND").toInt();
        boxes->expect(warning);
        save();
        QCOMPARE(boxes->shown().size(), 1);
        QCOMPARE(boxes->shown().first().caption, QString("Achtung !"));
        QCOMPARE(sql.value("select count(*) from HUND").toInt(), before + (change == "hair" ? 3 : 1));
        QCOMPARE(sql.value("select count(*) from HUND h join WURF w on w.wuid = h.wuid and w.stat = 2 "
                           "where h.lfnr = " + QString::number(f->iHundID)).toInt(), 1);
    }

    // Typed-in parents become dogs of their own; apostrophes reach the rows as typed.
    // A second save updates them and creates nothing.
    void newDogWithTypedParents()
    {
        start(true);
        TEinzelhundForm *f = form();
        newDog("O'Malley");
        QTest::keyClicks(f->Hund_QBNR, "Q'1");
        QTest::keyClicks(f->Hund_Tato, "T'1");
        QTest::keyClicks(f->Hund_Chip, "C'1");
        f->Hund_WurfTag->setDate(QDate(2022, 5, 6));
        QTest::keyClicks(f->Hund_VaterName, "Va'ter");
        QTest::keyClicks(f->Hund_VaterQB, "V'Q");
        QTest::keyClicks(f->Hund_MutterName, "Mut'ter");
        QTest::keyClicks(f->tabs[0].edNNam, "Eig'ner");
        save();
        QCOMPARE(f->Hund_Name->text(), QString("O'Malley"));
        QVERIFY(!f->bNeuErfassen);
        Sql sql(env->databaseFile());
        const QString dog = QString::number(f->iHundID);
        QCOMPARE(sql.rows("select name, zbnr, tato, chip, sex, stat, rass, haar from HUND where lfnr = " + dog),
                 (QList<QVariantList>{{"O'Malley", "Q'1", "T'1", "C'1", "R", 2, "XRV", "st"}}));
        const QList<QVariantList> wurf = sql.rows(
            "select w.stat, w.wtag, w.arzt, w.papa, w.mama, w.etnr, a.nnam from HUND h join WURF w on w.wuid = h.wuid "
            "join ADR a on a.adnr = w.etnr where h.lfnr = " + dog);
        QCOMPARE(wurf.size(), 1);
        QCOMPARE(wurf[0][0].toInt(), 2);
        QCOMPARE(wurf[0][1].toDate(), QDate(2022, 5, 6));
        QCOMPARE(wurf[0][2].toString(), QString("J"));
        QCOMPARE(wurf[0][6].toString(), QString("Eig'ner"));
        const int papa = wurf[0][3].toInt(), mama = wurf[0][4].toInt();
        QVERIFY(papa > 9999999 && mama > 9999999 && papa != mama);
        auto parent = [&](int lfnr) {
            return sql.rows("select h.name, h.zbnr, h.sex, h.stat, w.stat, w.papa, w.mama from HUND h join WURF w on "
                            "w.wuid = h.wuid where h.lfnr = " + QString::number(lfnr));
        };
        QCOMPARE(parent(papa), (QList<QVariantList>{{"Va'ter", "V'Q", "R", 2, 3, 9999999, 8888888}}));
        QCOMPARE(parent(mama), (QList<QVariantList>{{"Mut'ter", "", "H", 2, 3, 9999999, 8888888}}));

        const int dogs = sql.value("select count(*) from HUND").toInt();
        const int rows = sql.value("select count(*) from WURF").toInt();
        f->Hund_VaterName->clear();
        QTest::keyClicks(f->Hund_VaterName, "Va'ter II");
        save();
        save();
        QCOMPARE(sql.value("select count(*) from HUND").toInt(), dogs);
        QCOMPARE(sql.value("select count(*) from WURF").toInt(), rows);
        QCOMPARE(parent(papa), (QList<QVariantList>{{"Va'ter II", "V'Q", "R", 6, 3, 9999999, 8888888}}));
        QCOMPARE(sql.value("select papa from WURF w join HUND h on h.wuid = w.wuid where h.lfnr = " + dog).toInt(),
                 papa);
    }

    // Only the exact placeholder name means "no father"; a typed mother that is a stored
    // dog (QB number and name) is that dog.
    void unknownFatherAndKnownMother()
    {
        start(true);
        TEinzelhundForm *f = form();
        newDog("Emil");
        QTest::keyClicks(f->Hund_VaterName, "unbekannt");
        QTest::keyClicks(f->Hund_MutterName, "Mutter Lola");
        QTest::keyClicks(f->Hund_MutterQB, "QB-M");
        Sql sql(env->databaseFile());
        const int dogs = sql.value("select count(*) from HUND").toInt();
        save();
        QCOMPARE(sql.value("select count(*) from HUND").toInt(), dogs + 1);
        QCOMPARE(sql.rows("select w.papa, w.mama from WURF w join HUND h on h.wuid = w.wuid where h.lfnr = "
                          + QString::number(f->iHundID)),
                 (QList<QVariantList>{{9999999, 101}}));
    }

    // A picked parent keeps his own hair through every save; one made by the program
    // can be edited, one delivered with the database is read-only and never written.
    void pickedParents()
    {
        start(true, fillParents);
        edit(0);   // Anton
        TEinzelhundForm *f = form();
        pick(f->Hund_VaterName, f->SearchVNameBtn, "Pa'");
        QCOMPARE(f->Hund_VaterName->text(), QString("Pa'pa"));
        QCOMPARE(f->Hund_VaterQB->text(), QString("QB-P"));
        QVERIFY(f->Hund_VaterName->isEnabled());
        QVERIFY(f->DelVNameBtn->isEnabled());
        // Enter in the name field picks as the button does; with the owner tab shown it
        // neither writes the owner nor leaves the tab.
        QCOMPARE(f->AdressPageControl->currentIndex(), 0);
        f->tabs[0].edOrt->setText("Neustadt");
        f->Hund_MutterName->clear();
        f->Hund_MutterName->setFocus();
        QTest::keyClicks(f->Hund_MutterName, "Mama");
        int openings = 0;
        onModal(FormHsel, [&] {
            ++openings;
            QCOMPARE(FormHsel->edHnam->text(), QString("Mama"));
            QCOMPARE(FormHsel->rbgHunde->ItemIndex(), 1);
            FormHsel->butUeber->click();
        });
        keyStroke(f->Hund_MutterName, Qt::Key_Return);
        QCOMPARE(openings, 1);
        QCOMPARE(f->Hund_MutterName->text(), QString("Mama Mia"));
        QCOMPARE(f->AdressPageControl->currentIndex(), 0);
        Sql sql(env->databaseFile());
        QCOMPARE(adr(sql, 11, "ort"), QString("Innsbruck"));
        for (int i = 0; i < 3; ++i)
            save();
        QCOMPARE(sql.rows("select papa, mama from WURF where wuid = 1"), (QList<QVariantList>{{10000050, 10000051}}));
        QCOMPARE(sql.rows("select name, haar, stat from HUND where lfnr in (10000050, 10000051) order by lfnr"),
                 (QList<QVariantList>{{"Pa'pa", "lh", 6}, {"Mama Mia", "lstho", 6}}));

        pick(f->Hund_VaterName, f->SearchVNameBtn, "Alt");
        QCOMPARE(f->Hund_VaterName->text(), QString("Alt Rex"));
        for (QLineEdit *e : {f->Hund_VaterName, f->Hund_VaterQB})
            QVERIFY(!e->isEnabled());
        save();
        QCOMPARE(sql.value("select papa from WURF where wuid = 1").toInt(), 200);
        QCOMPARE(sql.rows("select name, haar, stat from HUND where lfnr = 200"),
                 (QList<QVariantList>{{"Alt Rex", "st", 1}}));

        // Cleared and typed anew: a new father.
        QTest::mouseClick(f->DelVNameBtn, Qt::LeftButton);
        QVERIFY(f->Hund_VaterName->isEnabled());
        QCOMPARE(f->Hund_VaterName->text(), QString());
        QTest::keyClicks(f->Hund_VaterName, "Neuer Vater");
        save();
        QCOMPARE(sql.rows("select h.name, h.haar from WURF w join HUND h on h.lfnr = w.papa where w.wuid = 1"),
                 (QList<QVariantList>{{"Neuer Vater", ""}}));
    }

    // Enter does only what its field does: nothing in the dog's name, the pick in a
    // parent's name and the address list in a last name; no "Weiter" is pressed.
    void enterWritesNoAddress_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("opens");
        QTest::newRow("dog's name") << "Hund_Name" << "";
        QTest::newRow("father's name") << "Hund_VaterName" << "FormHsel";
        QTest::newRow("owner's last name") << "edNNamET" << "Formadrselmtg";
    }
    void enterWritesNoAddress()
    {
        QFETCH(QString, field);
        QFETCH(QString, opens);
        start(false);
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        QTest::keyClicks(f->tabs[0].edNNam, "O'Con");
        auto *box = f->findChild<QLineEdit *>(field);
        box->setFocus();
        QTest::keyClicks(box, "X");
        QString opened;
        for (ui::Form *list : std::initializer_list<ui::Form *>{FormHsel, Formadrselmtg})
            onModal(list, [&opened, list] { opened += list->objectName(); });
        keyStroke(box, Qt::Key_Return);
        QCOMPARE(opened, opens);
        QCOMPARE(f->AdressPageControl->currentIndex(), 0);
        QCOMPARE(f->focusWidget(), box);
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select count(*) from ADR").toInt(), 0);
    }

    // The tab order of the ID officer's and the official's tabs: the groups come after
    // the place, the member number last before "Weiter".
    void tabOrderOfTheGroupTabs_data()
    {
        QTest::addColumn<int>("iTab");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("ID officer") << 1
                                    << QStringList{"edLGNameIDB", "edLGnummerIDB", "edBezirkIDB", "edMiNrIDB"};
        QTest::newRow("official") << 3
                                  << QStringList{"edLGName", "edLGnummer", "edOGName", "edOGnummer", "edMiNrAT"};
    }
    void tabOrderOfTheGroupTabs()
    {
        QFETCH(int, iTab);
        QFETCH(QStringList, order);
        start(false);
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
        clickTab(f->AdressPageControl, iTab);
        f->tabs[iTab].edOrt->setFocus();
        QStringList visited;
        for (int i = 0; i < order.size(); ++i) {
            keyStroke(f->focusWidget(), Qt::Key_Tab);
            visited << f->focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
        // and then "Weiter", the next widget that takes the focus
        QWidget *next = f->focusWidget()->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next, f->tabs[iTab].btnWeiter);
    }

    // Addresses that cannot be loaded are shown empty and stay the dog's: leaving their
    // tabs and saving write nothing for them and keep the dog's links.
    void unloadableAddressesStayLinked()
    {
        start(true);
        {
            Sql sql(env->databaseFile());
            sql.exec("update WURF set IDBE = 70, RECH = 99 where WUID = 2");
        }
        edit(1);   // Bruno: owner 15 without last name, officer and billing address missing
        TEinzelhundForm *f = form();
        for (int iTab : {0, 1, 4})
            QCOMPARE(f->tabs[iTab].edNNam->text(), QString());
        clickTab(f->AdressPageControl, 1);
        clickTab(f->AdressPageControl, 4);
        clickTab(f->AdressPageControl, 0);
        boxes->expect("Das Entnahmedatum fehlt ");
        boxes->expect("Probe soll entweder sofort analysiert oder archiviert werden ");
        boxes->expect("Von wem ist Blutentnahme gemacht worden ? ");
        save();
        Sql sql(env->databaseFile());
        QCOMPARE(sql.rows("select w.etnr, w.idbe, w.rech, h.etnr from WURF w join HUND h on h.wuid = w.wuid "
                          "where h.lfnr = 2"),
                 (QList<QVariantList>{{15, 70, 99, 15}}));
        QCOMPARE(adr(sql, 15, "vnam"), QString("Leer"));
        QCOMPARE(sql.value("select count(*) from ADR").toInt(), 5);
    }

    // On a club file the placeholder parents have their own birth records: a dog with
    // one real parent and the placeholder is not warned about the parents' hair.
    void placeholderParentIsNoParentForTheHair()
    {
        start(true, [](Sql &sql) {
            sql.exec("insert into WURF (WUID, STAT) values (60, 3)");
            sql.exec("update HUND set WUID = 60 where LFNR in (9999999, 8888888)");
            sql.exec("update WURF set MAMA = 8888888 where WUID = 1");
        });
        edit(0);
        QCOMPARE(form()->Hund_MutterName->text(), QString("unbekannt"));
        save();
        QVERIFY(boxes->shown().isEmpty());
    }

    // A dog whose owner was cleared is still the one shown after the save.
    void saveWithoutOwnerReloadsTheSavedDog()
    {
        start(true, fillParents);
        edit(1);   // Bruno
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->tabs[0].btnNeu, Qt::LeftButton);   // the user lets go of the owner
        for (const char *warning : {"Das Entnahmedatum fehlt ", "Probe soll entweder", "Von wem ist Blutentnahme"})
            boxes->expect(warning);
        save();
        QCOMPARE(f->Hund_Name->text(), QString("Bruno"));
        QCOMPARE(f->iHundID, 2);
        Sql sql(env->databaseFile());
        QCOMPARE(sql.rows("select h.etnr, w.etnr from HUND h join WURF w on w.wuid = h.wuid where h.lfnr = 2"),
                 (QList<QVariantList>{{0, 0}}));
    }

    // After a save, a later change is asked about again before a module switch.
    void changeAfterSaveIsAsked()
    {
        start(true);
        TEinzelhundForm *f = form();
        newDog("Fips");
        save();
        QTest::keyClicks(f->Hund_Name, "i");
        boxes->expect("Änderungen speichern ?", ui::mrYes);
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        QVERIFY(boxes->allAnswered());
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select name from HUND where lfnr = " + QString::number(f->iHundID)).toString(),
                 QString("Fipsi"));
    }

    // "Yes" to the unsaved-changes question saves: its warnings come, then the way goes on.
    void yesSavesTheChangedDog()
    {
        start(true);
        edit(0);
        TEinzelhundForm *f = form();
        QTest::keyClicks(f->Hund_Name, "x");
        boxes->expect("Änderungen speichern ?", ui::mrYes);
        boxes->expect("Die Haarart der Mutter stimmt der Haarart des Vaters nicht überein ");
        QTest::mouseClick(f->AbbrErfBtn, Qt::LeftButton);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select name from HUND where lfnr = 1").toString(), QString("Antonx"));
        QCOMPARE(sql.value("select count(*) from HUND").toInt(), 7);
    }

    // The delete refuses a parent and names the child, not the dog itself.
    void deleteRefusedForAParent_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("father") << 2 << "Hund fungiert als Vater zu dem vorhandenen Hund \"Dora\"";
        QTest::newRow("mother") << 1 << "Hund fungiert als Mutter zu dem vorhandenen Hund \"Dora\"";
    }
    void deleteRefusedForAParent()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        start(true, fillParents);
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->grdEinzelhunde->viewport(), Qt::LeftButton, {}, rowCentre(f->grdEinzelhunde, row));
        boxes->expect(text);
        QTest::mouseClick(f->btnDeleteWurf, Qt::LeftButton);
        QCOMPARE(boxes->shown().first().text, text);
        QCOMPARE(boxes->shown().first().caption, QString("Achtung - löschen nicht möglich!!"));
        QCOMPARE(Sql(env->databaseFile()).value("select count(*) from HUND where lfnr in (2, 3)").toInt(), 2);
        QCOMPARE(status(), QString("4 Einzelhunde"));
    }

    // "No" keeps the dog; "Yes" removes the dog and its own row, not its owner's.
    void deleteAsksFirst()
    {
        start(true);
        TEinzelhundForm *f = form();
        Sql sql(env->databaseFile());
        boxes->expect("Soll der Hund wirklich gelöscht werden ?", ui::mrNo);
        QTest::mouseClick(f->btnDeleteWurf, Qt::LeftButton);
        QCOMPARE(sql.value("select count(*) from HUND where lfnr = 1").toInt(), 1);
        boxes->expect("Soll der Hund wirklich gelöscht werden ?", ui::mrYes);
        QTest::mouseClick(f->btnDeleteWurf, Qt::LeftButton);
        QCOMPARE(sql.value("select count(*) from HUND where lfnr = 1").toInt(), 0);
        QCOMPARE(sql.value("select count(*) from WURF where wuid = 1").toInt(), 0);
        QCOMPARE(sql.value("select count(*) from ADR where adnr = 11").toInt(), 1);
        QCOMPARE(status(), QString("2 Einzelhunde"));
        QCOMPARE(f->grdEinzelhunde->model()->rowCount(), 2);
    }

    // A dog whose own row is gone takes no other dog's row with it.
    void deleteWithoutOwnRowKeepsOtherRows()
    {
        start(true);
        edit(0);   // Anton: his row is the last one read
        TEinzelhundForm *f = form();
        QTest::mouseClick(f->AbbrErfBtn, Qt::LeftButton);
        QTest::mouseClick(f->grdEinzelhunde->viewport(), Qt::LeftButton, {}, rowCentre(f->grdEinzelhunde, 1));
        Sql sql(env->databaseFile());
        sql.exec("delete from WURF where wuid = 2");   // Bruno's row, removed behind the overview's back
        boxes->expect("Soll der Hund wirklich gelöscht werden ?", ui::mrYes);
        QTest::mouseClick(f->btnDeleteWurf, Qt::LeftButton);
        QCOMPARE(sql.value("select count(*) from HUND where lfnr = 2").toInt(), 0);
        QCOMPARE(sql.value("select count(*) from WURF where wuid = 1").toInt(), 1);
        QCOMPARE(sql.value("select count(*) from HUND where lfnr = 1").toInt(), 1);
    }

    void beendenHidesTheModule()
    {
        start(true);
        QVERIFY(MainForm->BtnEinzelhund->isFlat());
        QTest::mouseClick(form()->btnEnd, Qt::LeftButton);
        QVERIFY(!form()->isVisible());
        QVERIFY(MainForm->PicPanel->isVisible());
        QVERIFY(!MainForm->BtnEinzelhund->isFlat());
        QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
        QVERIFY(form()->isVisible());
    }
};

QZMOX_TEST_MAIN(TestEinzelhund)
#include "tst_einzelhund.moc"
