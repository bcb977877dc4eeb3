// A save that fails half-way, through the real windows: a trigger of the fixture makes
// one statement write a text too long for its column. The error is shown in German,
// no row of the save stays behind, and the corrected save writes each row once.
#include "ProgramTest.h"

#include "CodeComboBox.h"
#include "DateEdit.h"
#include "Einzelhund.h"
#include "Hundbearb.h"
#include "Main.h"
#include "Welpebearb.h"
#include "WurfModul.h"
#include "dbUnit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(cCases)); ++i)
            QTest::newRow(cCases[i].name) << i;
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
};

QZMOX_TEST_MAIN(TestFailedSave)
#include "tst_failedsave.moc"
