// A save that fails half-way, through the real windows: a trigger of the fixture makes
// one statement write a text too long for its column, or the engine refuse a commit. The
// error is shown in German, no row of the save stays behind, the window stays where the
// failure left the user with what was typed, and the corrected save writes each row once.
#include "ProgramTest.h"

#include "CodeComboBox.h"
#include "DateEdit.h"
#include "Einzelhund.h"
#include "Hundbearb.h"
#include "Main.h"
#include "PanelStatusBar.h"
#include "Welpebearb.h"
#include "WurfModul.h"
#include "dbUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace testing;

namespace {

const QStringList cTables = {"HUND", "WURF", "ADR", "ET", "WURFSCHEMA"};

// Rows whose key column names a row that does not exist.
const char *const cDangling[] = {
    "select count(*) from WURF w where coalesce(w.papa, 0) > 0 and not exists (select 1 from HUND h where h.lfnr = w.papa)",
    "select count(*) from WURF w where coalesce(w.mama, 0) > 0 and not exists (select 1 from HUND h where h.lfnr = w.mama)",
    "select count(*) from HUND h where coalesce(h.wuid, 0) > 0 and not exists (select 1 from WURF w where w.wuid = h.wuid)",
    "select count(*) from HUND h where coalesce(h.etnr, 0) > 0 and not exists (select 1 from ADR a where a.adnr = h.etnr)",
    "select count(*) from WURF w where coalesce(w.zunr, 0) > 0 and not exists (select 1 from ADR a where a.adnr = w.zunr)",
    "select count(*) from WURF w where coalesce(w.etnr, 0) > 0 and not exists (select 1 from ADR a where a.adnr = w.etnr)",
    "select count(*) from ET e where not exists (select 1 from HUND h where h.lfnr = e.hund)",
    "select count(*) from ET e where not exists (select 1 from ADR a where a.adnr = e.adnr)",
};

TWurfForm *wurf()
{
    return static_cast<TWurfForm *>(WurfForm);
}

TEinzelhundForm *einzelhund()
{
    return static_cast<TEinzelhundForm *>(EinzelhundForm);
}

// A new litter with typed-in parents, a breeder and statistics that passes every check.
void typeLitter()
{
    QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
    TWurfForm *w = wurf();
    QTest::mouseClick(w->btnNewWurf, Qt::LeftButton);
    QTest::keyClicks(w->Hund_VaterName, "Rex");
    QTest::keyClicks(w->Hund_MutterName, "Dora");
    w->Hund_VaterHaar->selectPrefix("st");
    w->Hund_MutterHaar->selectPrefix("st");
    w->edZName->setText("vom Hang");
    w->tab[3].nnam->setText("Züchter");
    w->rbTierarzt->click();
    w->edSchutzimfung->setText("01.05.2026");
    QTest::keyClicks(w->schema[0], "4");
}

// Each run types a save that the trigger makes fail, saves, lets the test look
// (failed), corrects the input and saves again.
using Failed = std::function<void()>;

void litterParent(const Failed &failed)
{
    typeLitter();
    wurf()->Hund_MutterAKZ->setText("kaputt");   // the mother's insert fails, after the father's
    wurf()->btnWurf_save->click();
    failed();
    wurf()->Hund_MutterAKZ->clear();
    wurf()->btnWurf_save->click();
}

void litterStatistics(const Failed &failed)
{
    typeLitter();
    wurf()->schema[0]->setText("99");   // the statistics fail, after the litter's own row
    wurf()->btnWurf_save->click();
    failed();
    wurf()->schema[0]->setText("4");
    wurf()->btnWurf_save->click();
}

void puppy(const Failed &failed)
{
    QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
    QVERIFY(DataModule1->q5->Locate("WUID", 100));
    wurf()->btnEditWurf->click();
    onModal(WelpeBearbForm, [&] {
        TWelpeBearbForm &e = *WelpeBearbForm;
        QTest::keyClicks(e.Hund_Name, "Kaputt");   // the dog's insert fails, after its owner's rows
        e.Hund_Sex->setCurrentIndex(1);
        e.chbAnalysiert->click();
        e.tab[0].nnam->setText("Eigner");
        e.SaveBtn->click();
        failed();
        e.Hund_Name->setText("Fido");
        e.SaveBtn->click();
    });
    wurf()->btnNeuWelpe->click();
}

void singleDog(const Failed &failed)
{
    QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
    TEinzelhundForm *f = einzelhund();
    QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
    QTest::keyClicks(f->Hund_Name, "Kaputt");   // the dog's insert fails, after father, owner and own row
    f->Hund_Sex->setCurrentIndex(1);
    QTest::mouseClick(f->rbTierarzt, Qt::LeftButton);
    QTest::keyClicks(f->Hund_VaterName, "Vater");
    QTest::keyClicks(f->tabs[0].edNNam, "Eigner");
    QTest::mouseClick(f->SaveBtn, Qt::LeftButton);
    failed();
    f->Hund_Name->setText("Rex");
    QTest::mouseClick(f->SaveBtn, Qt::LeftButton);
}

void dogEditor(const Failed &failed)
{
    onModal(HundeBearbForm, [&] {
        THundeBearbForm &e = *HundeBearbForm;
        QTest::keyClicks(e.Hund_Name, "Kaputt");   // the dog's insert fails, after father, owner and own row
        e.Hund_Sex->setCurrentIndex(1);
        QTest::keyClicks(e.Hund_VaterName, "Vater");
        QTest::keyClicks(e.edNNamET, "Eigner");
        QTest::mouseClick(e.SaveBtn, Qt::LeftButton);
        failed();
        e.Hund_Name->setText("Rex");
        QTest::mouseClick(e.SaveBtn, Qt::LeftButton);
    });
    QTest::mouseClick(MainForm->NeuErfBtn, Qt::LeftButton);
}

struct Case {
    const char *name;
    const char *table, *column, *condition;   // the trigger: column too long when condition holds
    void (*run)(const Failed &);
    QList<int> added;                         // rows of cTables the corrected save adds
};

const Case cCases[] = {
    {"litter, parent insert", "HUND", "ABKZ", "new.ABKZ = 'kaputt'", litterParent, {2, 3, 1, 0, 1}},
    {"litter, after its row", "WURFSCHEMA", "RSTRK", "new.RSTRK = '99'", litterStatistics, {2, 3, 1, 0, 1}},
    {"puppy", "HUND", "RNAM", "new.RNAM = 'Kaputt'", puppy, {1, 0, 1, 1, 0}},
    {"single dog", "HUND", "NAME", "new.NAME = 'Kaputt'", singleDog, {2, 2, 1, 0, 0}},
    {"dog editor", "HUND", "NAME", "new.NAME = 'Kaputt'", dogEditor, {2, 2, 1, 0, 0}},
};

// A switch for the refusals below: they hold while REFUSE has a row.
void makeSwitch(Sql &s)
{
    s.exec("create table REFUSE (N integer)");
    s.exec("insert into REFUSE values (1)");
}

// The engine refuses the commit of a transaction that holds a row of table whose column
// has value, while the switch is on.
void refuseCommit(Sql &s, const QString &table, const QString &column, const QString &value)
{
    makeSwitch(s);
    refuseCommitsWhile(s, QString("select 1 from REFUSE where exists (select 1 from %1 where %2 = '%3')")
                              .arg(table, column, value));
}

// The statement that writes value into the column is refused (the text too long), while
// the switch is on.
void refuseStatement(Sql &s, const QString &table, const QString &column, const QString &value)
{
    makeSwitch(s);
    s.exec(QString("create trigger TOO_LONG for %1 before insert or update as begin "
                   "if (new.%2 = '%3' and exists (select 1 from REFUSE)) then new.%2 = rpad('x', 300, 'x'); end")
               .arg(table, column, value));
}

// A user's click on a tab.
void clickTab(QTabWidget *pages, int index)
{
    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// A new single dog that passes every check, on its entry page.
void typeSingleDog()
{
    QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
    TEinzelhundForm *f = einzelhund();
    QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
    QTest::keyClicks(f->Hund_Name, "Rex");
    f->Hund_Sex->setCurrentIndex(1);
    QTest::mouseClick(f->rbTierarzt, Qt::LeftButton);
    QTest::keyClicks(f->Hund_VaterName, "Vater");
}

// An address tab of an entry page as the cases drive it.
struct AddressTab {
    QTabWidget *entry;            // the module's pages; the address tabs lie on page 1
    QTabWidget *tabs;
    int index;
    QLineEdit *nnam, *ort;
    QAbstractButton *weiter;      // the tab's "Weiter"; none: the next tab's strip is clicked
    QAbstractButton *save;
    const char *reference;        // the saved row's number of the tab's address

    void leave() const
    {
        if (weiter)
            QTest::mouseClick(weiter, Qt::LeftButton);
        else
            clickTab(tabs, index + 1);
    }
    bool shown() const { return entry->currentIndex() == 1 && tabs->currentIndex() == index; }
};

AddressTab litterTab(int role, const char *weiter, const char *reference)
{
    typeLitter();
    TWurfForm *w = wurf();
    clickTab(w->AdressPageControl, role);
    return {w->PageControl1, w->AdressPageControl, role, w->tab[role].nnam, w->tab[role].ort,
            weiter ? w->findChild<QPushButton *>(weiter) : nullptr, w->btnWurf_save, reference};
}

AddressTab singleDogTab(const char *weiter)
{
    typeSingleDog();
    TEinzelhundForm *f = einzelhund();
    return {f->PageControl1, f->AdressPageControl, 0, f->tabs[0].edNNam, f->tabs[0].edOrt,
            weiter ? f->findChild<QPushButton *>(weiter) : nullptr, f->SaveBtn,
            "select w.etnr from WURF w join HUND h on h.wuid = w.wuid where h.name = 'Rex'"};
}

struct TabCase {
    const char *name;
    std::function<AddressTab()> open;
    bool edited;                  // the tab holds a stored address whose name is changed
};

const char *const cStudDogOwner = "select etnr2 from WURF where znam = 'vom Hang'";

const TabCase cTabCases[] = {
    {"litter, tab strip, new address", [] { return litterTab(0, nullptr, cStudDogOwner); }, false},
    {"litter, tab strip, stored address", [] { return litterTab(0, nullptr, cStudDogOwner); }, true},
    {"litter, Weiter", [] { return litterTab(0, "Button2", cStudDogOwner); }, false},
    {"litter, Weiter zur Wurfbetreuung",
     [] { return litterTab(5, "btnZurWurfbetreuung", "select tarz from WURF where znam = 'vom Hang'"); }, false},
    {"single dog, tab strip, new address", [] { return singleDogTab(nullptr); }, false},
    {"single dog, tab strip, stored address", [] { return singleDogTab(nullptr); }, true},
    {"single dog, Weiter", [] { return singleDogTab("Button6"); }, false},
};

// The entry of a module, saved once, changed and left for its overview with the answer
// "Ja" to the unsaved-changes question.
struct Entry {
    QTabWidget *pages;
    QLineEdit *name;              // changed to the value the engine refuses
    QLabel *status;               // where the module shows its save state
    QAbstractButton *save;        // the module's "Speichern"
    QPushButton *otherModule;     // the main window's button of the other module
};

Entry savedLitter()
{
    typeLitter();
    TWurfForm *w = wurf();
    w->btnWurf_save->click();
    // Another page and back: the saved entry is asked about again.
    clickTab(w->PageControl1, 2);
    clickTab(w->PageControl1, 1);
    return {w->PageControl1, w->edZName, w->StatusBar1->Panels(2), w->btnWurf_save, MainForm->BtnEinzelhund};
}

Entry savedSingleDog()
{
    typeSingleDog();
    TEinzelhundForm *f = einzelhund();
    QTest::mouseClick(f->SaveBtn, Qt::LeftButton);
    return {f->PageControl1, f->Hund_Name, MainForm->StatBarMain->Panels(0), f->SaveBtn, MainForm->BtnWurf};
}

struct OverviewCase {
    const char *name;
    Entry (*open)();
    void (*refuse)(Sql &, const QString &, const QString &, const QString &);
    const char *table, *column;
};

const OverviewCase cOverviewCases[] = {
    {"litter, commit refused", savedLitter, refuseCommit, "WURF", "ZNAM"},
    {"litter, statement refused", savedLitter, refuseStatement, "WURF", "ZNAM"},
    {"single dog, commit refused", savedSingleDog, refuseCommit, "HUND", "NAME"},
    {"single dog, statement refused", savedSingleDog, refuseStatement, "HUND", "NAME"},
};

// One test row per case of a table, by its name; the test takes the case by its index.
template <typename Case, size_t N>
void rowsOf(const Case (&cases)[N])
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(N); ++i)
        QTest::newRow(cases[i].name) << i;
}

} // namespace

class TestFailedSave : public ProgramTest {
    Q_OBJECT

    QList<int> counts()
    {
        QList<int> n;
        for (const QString &table : cTables)
            n << sql->value("select count(*) from " + table).toInt();
        return n;
    }

private slots:
    void cleanup() { tearDown(); }

    void failedSaveLeavesNothingAndTheCorrectedOneWritesOnce_data()
    {
        rowsOf(cCases);
    }
    void failedSaveLeavesNothingAndTheCorrectedOneWritesOnce()
    {
        QFETCH(int, index);
        const Case &c = cCases[index];
        setUp([&](Sql &s) {
            s.exec(QString("create trigger TOO_LONG for %1 before insert as begin if (%2) then new.%3 = "
                           "rpad('x', 300, 'x'); end")
                       .arg(c.table, c.condition, c.column));
            s.exec("insert into WURF (WUID, STAT, BUCH, ZNAM) values (100, 1, 'A', 'vom Test')");
        }, {.sql = true});
        const QList<int> before = counts();
        Boxes boxes;
        boxes.expect("Ein eingegebener Text ist länger, als sein Feld in der Datenbank fassen kann.\n"
                     "Das Speichern wurde nicht ausgeführt, es wurde nichts gespeichert.");
        bool failedSeen = false;
        c.run([&] {
            failedSeen = true;
            QVERIFY(boxes.allAnswered());
            QVERIFY(boxes.shown().last().text.contains("string right truncation"));
            QCOMPARE(counts(), before);
        });
        QVERIFY(failedSeen);
        QCOMPARE(boxes.shown().size(), 1);
        QList<int> expected = before;
        for (int i = 0; i < expected.size(); ++i)
            expected[i] += c.added[i];
        QCOMPARE(counts(), expected);
        for (const char *dangling : cDangling)
            QVERIFY2(sql->value(dangling).toInt() == 0, dangling);
    }

    // An address tab whose write the engine refuses to commit is not left: the tab keeps
    // what was typed and nothing of it is stored. Leaving it again once commits succeed
    // stores the address once, and the save refers to it.
    void refusedTabCommitKeepsTheTab_data()
    {
        rowsOf(cTabCases);
    }
    void refusedTabCommitKeepsTheTab()
    {
        QFETCH(int, index);
        const TabCase &c = cTabCases[index];
        setUp([](Sql &s) { refuseCommit(s, "ADR", "NNAM", "Halter"); }, {.sql = true});
        const AddressTab t = c.open();
        QVERIFY(t.shown());
        if (c.edited) {
            QTest::keyClicks(t.nnam, "Alt");
            t.leave();
            clickTab(t.tabs, t.index);
            QCOMPARE(t.nnam->text(), QString("Alt"));
            t.nnam->clear();
        }
        const int rows = sql->value("select count(*) from ADR").toInt();
        QTest::keyClicks(t.nnam, "Halter");
        QTest::keyClicks(t.ort, "Ulm");
        Boxes boxes;
        boxes.expect("es wurde nichts gespeichert");
        t.leave();
        QVERIFY(boxes.allAnswered());
        QVERIFY(t.shown());
        QCOMPARE(t.nnam->text(), QString("Halter"));
        QCOMPARE(t.ort->text(), QString("Ulm"));
        QCOMPARE(sql->value("select count(*) from ADR where nnam = 'Halter'").toInt(), 0);

        sql->exec("delete from REFUSE");
        t.leave();
        QVERIFY(!t.shown());
        QCOMPARE(sql->rows("select ort from ADR where nnam = 'Halter'"), QList<QVariantList>({{"Ulm"}}));
        QCOMPARE(sql->value("select count(*) from ADR").toInt(), rows + (c.edited ? 0 : 1));
        t.save->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(sql->value(t.reference), sql->value("select adnr from ADR where nnam = 'Halter'"));
    }

    // "Ja" to the unsaved-changes question on the way to a module's overview, with a save
    // that fails: the entry page stays as typed, its status claims no save, and the next
    // try, once the save succeeds, stores it and shows the overview.
    void failedSaveOnTheWayToTheOverviewKeepsTheEntry_data()
    {
        rowsOf(cOverviewCases);
    }
    void failedSaveOnTheWayToTheOverviewKeepsTheEntry()
    {
        QFETCH(int, index);
        const OverviewCase &c = cOverviewCases[index];
        setUp([&](Sql &s) { c.refuse(s, c.table, c.column, "Fels"); }, {.sql = true});
        const Entry e = c.open();
        QCOMPARE(e.status->text(), QString("Datensatz ist gespeichert"));
        QCOMPARE(e.pages->currentIndex(), 1);
        e.name->clear();
        QTest::keyClicks(e.name, "Fels");
        const QString stored = QString("select count(*) from %1 where %2 = 'Fels'").arg(c.table, c.column);
        Boxes boxes;
        boxes.expect("Änderungen speichern ?", ui::mrYes);
        boxes.expect("es wurde nichts gespeichert");
        clickTab(e.pages, 0);
        QVERIFY(boxes.allAnswered());
        QCOMPARE(e.pages->currentIndex(), 1);
        QCOMPARE(e.name->text(), QString("Fels"));
        QVERIFY(e.status->text() != "Datensatz ist gespeichert");
        QCOMPARE(sql->value(stored).toInt(), 0);

        sql->exec("delete from REFUSE");
        boxes.expect("Änderungen speichern ?", ui::mrYes);
        clickTab(e.pages, 0);
        QVERIFY(boxes.allAnswered());
        QCOMPARE(e.pages->currentIndex(), 0);
        QCOMPARE(sql->value(stored).toInt(), 1);
    }

    // A "Speichern" that was not stored leaves the input unsaved: going to the other module
    // asks about it again, and stores it before that module shows.
    void failedSaveIsAskedAboutOnLeaving_data() { failedSaveOnTheWayToTheOverviewKeepsTheEntry_data(); }
    void failedSaveIsAskedAboutOnLeaving()
    {
        QFETCH(int, index);
        const OverviewCase &c = cOverviewCases[index];
        setUp([&](Sql &s) { c.refuse(s, c.table, c.column, "Fels"); }, {.sql = true});
        const Entry e = c.open();
        e.name->clear();
        QTest::keyClicks(e.name, "Fels");
        Boxes boxes;
        boxes.expect("es wurde nichts gespeichert");
        QTest::mouseClick(e.save, Qt::LeftButton);
        QVERIFY(boxes.allAnswered());
        QVERIFY(e.status->text() != "Datensatz ist gespeichert");

        sql->exec("delete from REFUSE");
        boxes.expect("Änderungen speichern ?", ui::mrYes);
        QTest::mouseClick(e.otherModule, Qt::LeftButton);
        QVERIFY(boxes.allAnswered());
        QCOMPARE(sql->value(QString("select count(*) from %1 where %2 = 'Fels'").arg(c.table, c.column)).toInt(), 1);
    }
};

QZMOX_TEST_MAIN(TestFailedSave)
#include "tst_failedsave.moc"
