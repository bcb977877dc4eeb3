// A save that fails half-way, through the real windows: a trigger of the fixture makes
// one statement write a text too long for its column, or the engine refuse a commit. The
// error is shown in German, no row of the save stays behind, the window stays where the
// failure left the user with what was typed, and the corrected save writes each row once.
// A save of a record deleted behind the window's back fails the same way.
#include "ProgramTest.h"

#include "Address.h"
#include "Bestellung.h"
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

// Stored records each window edits: the dog Asta (breeder Müller, owner Halter), the litter
// 100 of Rex and Dora with its puppy Fido (owner Halter), the single dog Einzel (owner
// Halter) and an order.
void fillStored(Sql &s)
{
    s.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR, MGNR, OGNR, LGNR, STAT) values "
           "(1, 0, 1, 'Müller', 'Hans', 'D', '12345', 'Bonn', 'Weg', '1', 17, 0, 0, 2)");
    s.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR, MGNR, OGNR, LGNR, STAT) values "
           "(7, 2, 1, 'Halter', 'Hanna', 'D', '54321', 'Ulm', 'Gasse', '2', 0, 0, 0, 2)");
    s.exec("insert into WURF (WUID, STAT, PAPA, MAMA, ZUNR, ETNR) values (1, 3, 9999999, 8888888, 1, 7)");
    s.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, STAT, WUID, ZUNR, ETNR) values "
           "(10000001, 'Asta', 'R', 'XRV', 'st', 2, 1, 1, 7)");
    s.exec("insert into WURF (WUID, STAT, PAPA, MAMA) values (20, 3, 9999999, 8888888)");
    s.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, STAT, WUID) values "
           "(10000020, 'Rex', 'R', 'XRV', 'st', 2, 20)");
    s.exec("insert into WURF (WUID, STAT, PAPA, MAMA) values (21, 3, 9999999, 8888888)");
    s.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, STAT, WUID) values "
           "(10000021, 'Dora', 'H', 'XRV', 'st', 2, 21)");
    s.exec("insert into WURF (WUID, STAT, BUCH, ZNAM, PAPA, MAMA, ZUNR, ETNR, ARZT, IMFUN) values "
           "(100, 1, 'A', 'vom Test', 10000020, 10000021, 1, 7, 'J', '01.05.2021')");
    s.exec("insert into HUND (LFNR, NAME, RNAM, SEX, RASS, HAAR, STAT, WUID, ZUNR, ETNR) values "
           "(10000010, 'Fido vom Test', 'Fido', 'R', 'XRV', 'st', 2, 100, 1, 7)");
    s.exec("insert into ET (ADNR, HUND, MGNR, TYP) values (7, 10000010, 0, 0)");
    s.exec("insert into WURF (WUID, STAT, PAPA, MAMA, ETNR, ARZT) values (3, 2, 9999999, 8888888, 7, 'J')");
    s.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, STAT, WUID, ETNR) values "
           "(10000005, 'Einzel', 'R', 'XRV', 'st', 2, 3, 7)");
    s.exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (1, '01.02.2026', 10, 0, 2)");
}

// Each run opens a stored record in its window and changes it, typing also what makes the
// save write other rows first; gone() deletes the record behind the window's back; the run
// saves as a user does and hands what the window then shows of the save to saved(), then
// leaves the window without saving.
using Step = std::function<void()>;
using Saved = std::function<void(const QString &status)>;

void dogEditorOf(const std::function<void(THundeBearbForm &)> &act)
{
    QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
    db::Query *q2 = DataModule1->q2;
    waitAllRead(q2);
    QVERIFY(q2->Locate("LFNR", 10000001));
    onModal(HundeBearbForm, [&] { act(*HundeBearbForm); });
    QTest::mouseClick(MainForm->AendernBtn, Qt::LeftButton);
    clearModalScripts();
}

void leaveDogEditor(Boxes &boxes)
{
    boxes.expect("Änderungen speichern ?", ui::mrNo);
    QTest::mouseClick(HundeBearbForm->AbbrErfBtn, Qt::LeftButton);
}

void goneDog(Boxes &boxes, const Step &gone, const Saved &saved)
{
    dogEditorOf([&](THundeBearbForm &e) {
        QTest::keyClicks(e.Hund_VaterName, "Vater");   // a new father: rows written before the dog's
        e.Vater_Haar->selectPrefix("st");
        e.Hund_Name->setText("Asta Neu");
        gone();
        QTest::mouseClick(e.SaveBtn, Qt::LeftButton);
        saved(e.JvStatusBar1->Panels(0)->text());
        leaveDogEditor(boxes);
    });
}

void goneDogOwner(Boxes &boxes, const Step &gone, const Saved &saved)
{
    dogEditorOf([&](THundeBearbForm &e) {
        QTest::keyClicks(e.Hund_VaterName, "Vater");
        e.Vater_Haar->selectPrefix("st");
        QCOMPARE(e.edNNamET->text(), QString("Halter"));
        e.edOrtET->setText("Bern");
        gone();
        QTest::mouseClick(e.SaveBtn, Qt::LeftButton);
        saved(e.JvStatusBar1->Panels(0)->text());
        leaveDogEditor(boxes);
    });
}

// The stored litter 100 on its address page.
TWurfForm *openStoredLitter()
{
    QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
    TWurfForm *w = wurf();
    if (!DataModule1->q5->Locate("WUID", 100))
        return nullptr;
    w->btnEditWurf->click();
    return w;
}

void goneLitter(Boxes &, const Step &gone, const Saved &saved)
{
    TWurfForm *w = openStoredLitter();
    QVERIFY(w);
    w->tab[2].nnam->setText("Aufzucht");   // a new rearer: written before the litter's row
    w->edBem->setText("geändert");
    gone();
    w->btnWurf_save->click();
    saved(w->StatusBar1->Panels(2)->text());
}

void goneLitterBreeder(Boxes &, const Step &gone, const Saved &saved)
{
    TWurfForm *w = openStoredLitter();
    QVERIFY(w);
    clickTab(w->AdressPageControl, 3);
    QCOMPARE(w->tab[3].nnam->text(), QString("Müller"));
    w->tab[3].ort->setText("Bern");
    gone();
    clickTab(w->AdressPageControl, 4);
    QCOMPARE(w->AdressPageControl->currentIndex(), 3);   // the tab stays with what was typed
    QCOMPARE(w->tab[3].ort->text(), QString("Bern"));
    saved(w->StatusBar1->Panels(2)->text());
}

void puppyEditorOf(const std::function<void(TWelpeBearbForm &)> &act)
{
    TWurfForm *w = openStoredLitter();
    QVERIFY(w);
    clickTab(w->PageControl1, 3);
    QVERIFY(DataModule1->q4->Locate("LFNR", 10000010));
    onModal(WelpeBearbForm, [&] { act(*WelpeBearbForm); });
    w->btnEditWelpe->click();
    clearModalScripts();
}

void gonePuppy(Boxes &boxes, const Step &gone, const Saved &saved)
{
    puppyEditorOf([&](TWelpeBearbForm &e) {
        e.tab[1].nnam->setText("Mithalter");   // a new co-owner: address and ownership rows first
        e.Hund_Name->setText("Fiete");
        gone();
        e.SaveBtn->click();
        saved(e.JvStatusBar1->Panels(0)->text());
        QVERIFY(e.isVisible());
        boxes.expect("Änderungen speichern ?", ui::mrNo);
    });
}

void gonePuppyOwner(Boxes &boxes, const Step &gone, const Saved &saved)
{
    puppyEditorOf([&](TWelpeBearbForm &e) {
        QCOMPARE(e.tab[0].nnam->text(), QString("Halter"));
        e.tab[0].ort->setText("Bern");
        gone();
        e.SaveBtn->click();
        saved(e.JvStatusBar1->Panels(0)->text());
        QVERIFY(e.isVisible());
        boxes.expect("Änderungen speichern ?", ui::mrNo);
    });
}

// The stored single dog on its entry page.
TEinzelhundForm *openStoredSingleDog()
{
    QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
    TEinzelhundForm *f = einzelhund();
    waitAllRead(DataModule1->qEinzH);
    if (!DataModule1->qEinzH->Locate("LFNR", 10000005))
        return nullptr;
    QTest::mouseClick(f->btnEditWurf, Qt::LeftButton);
    return f->PageControl1->currentIndex() == 1 ? f : nullptr;
}

void goneSingleDog(Boxes &, const Step &gone, const Saved &saved)
{
    TEinzelhundForm *f = openStoredSingleDog();
    QVERIFY(f);
    QTest::keyClicks(f->Hund_VaterName, "Vater");   // a new father: rows written before the dog's
    f->Hund_Name->setText("Einzel Neu");
    gone();
    QTest::mouseClick(f->SaveBtn, Qt::LeftButton);
    saved(MainForm->StatBarMain->Panels(0)->text());
}

void goneSingleDogOwner(Boxes &, const Step &gone, const Saved &saved)
{
    TEinzelhundForm *f = openStoredSingleDog();
    QVERIFY(f);
    QCOMPARE(f->tabs[0].edNNam->text(), QString("Halter"));
    f->tabs[0].edOrt->setText("Bern");
    gone();
    clickTab(f->AdressPageControl, 1);
    QCOMPARE(f->AdressPageControl->currentIndex(), 0);   // the tab stays with what was typed
    QCOMPARE(f->tabs[0].edOrt->text(), QString("Bern"));
    saved(MainForm->StatBarMain->Panels(0)->text());
}

void goneAddress(Boxes &, const Step &gone, const Saved &saved)
{
    AddressForm->iAdrID = 7;
    AddressForm->sNName.clear();
    AddressForm->sVName.clear();
    onModal(AddressForm, [&] {
        TAddressForm &f = *AddressForm;
        QCOMPARE(f.edNname->text(), QString("Halter"));
        f.edOrt->setText("Bern");
        gone();
        f.SaveBtn->click();
        saved(f.panStatus->text());
        QVERIFY(f.isVisible());
        f.AdrAbbrBtn->click();
    });
    QCOMPARE(AddressForm->ShowModal(), int(ui::mrNo));
}

void goneOrder(Boxes &, const Step &gone, const Saved &saved)
{
    onModal(BestellungForm, [&] {
        TBestellungForm &f = *BestellungForm;
        ui::DbGrid *grid = f.dbgBestellungen;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        QCOMPARE(f.edChip->text(), QString("10"));
        f.edChip->selectAll();
        QTest::keyClicks(f.edChip, "25");
        gone();
        QTest::mouseClick(f.btnSave, Qt::LeftButton);
        saved(QString());   // the dialog has no status: the box is all it says
        QTest::mouseClick(f.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(MainForm->btnBestellung, Qt::LeftButton);
}

struct GoneCase {
    const char *name;
    const char *gone;   // the statements that delete the record, ';' between them
    void (*run)(Boxes &, const Step &gone, const Saved &saved);
};

const GoneCase cGoneCases[] = {
    {"dog editor", "delete from HUND where lfnr = 10000001; delete from WURF where wuid = 1", goneDog},
    {"dog editor, owner address", "delete from ADR where adnr = 7", goneDogOwner},
    {"litter", "delete from WURF where wuid = 100", goneLitter},
    {"litter, breeder tab", "delete from ADR where adnr = 1", goneLitterBreeder},
    {"puppy", "delete from HUND where lfnr = 10000010", gonePuppy},
    {"puppy, owner address", "delete from ADR where adnr = 7", gonePuppyOwner},
    {"single dog", "delete from HUND where lfnr = 10000005; delete from WURF where wuid = 3", goneSingleDog},
    {"single dog, owner tab", "delete from ADR where adnr = 7", goneSingleDogOwner},
    {"address editor", "delete from ADR where adnr = 7", goneAddress},
    {"order", "delete from BESTELLUNG where lfnr = 1", goneOrder},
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

    // A record deleted while its window shows it is not saved into: the save says so in
    // German, shows no success, and leaves nothing of what it wrote before.
    void saveOfADeletedRecordFails_data()
    {
        rowsOf(cGoneCases);
    }
    void saveOfADeletedRecordFails()
    {
        QFETCH(int, index);
        const GoneCase &c = cGoneCases[index];
        setUp(fillStored, {.sql = true});
        const QStringList tables = cTables + QStringList{"BESTELLUNG"};
        const auto stored = [&] {
            QList<QList<QVariantList>> all;
            for (const QString &table : tables)
                all << sql->rows("select * from " + table + " order by 1, 2");
            return all;
        };
        QList<QList<QVariantList>> before;
        bool gone = false, saved = false;
        Boxes boxes;
        c.run(
            boxes,
            [&] {
                for (const QString &statement : QString(c.gone).split("; "))
                    sql->exec(statement);
                before = stored();
                boxes.expect("Der Datensatz wurde nicht gefunden, er steht nicht (mehr) in der Datenbank.");
                gone = true;
            },
            [&](const QString &status) {
                saved = true;
                QVERIFY(boxes.allAnswered());
                QVERIFY2(!status.contains("ist gespeichert"), qPrintable(status));
                QCOMPARE(stored(), before);
            });
        QVERIFY(gone && saved);
        QVERIFY(boxes.allAnswered());
        QCOMPARE(stored(), before);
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
