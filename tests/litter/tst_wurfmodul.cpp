// The litter module driven through the main window: the overview, a new litter typed
// in and saved, reopening it, the save's checks and the unsaved-changes question.
#include "ProgramTest.h"

#include "CodeComboBox.h"
#include "DateEdit.h"
#include "HundSel_pm.h"
#include "LGauswahl.h"
#include "Main.h"
#include "OGauswahl.h"
#include "RadioGroup.h"
#include "WurfFormulare.h"
#include "WurfModul.h"
#include "adrselmtg.h"
#include "dbUnit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace testing;

namespace {

// Two addresses with apostrophe and umlauts, litter 100 with its parents, a puppy
// with and one without owner, and litter 101 without breeder.
void fillFixture(Sql &sql)
{
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR, MGNR, STAT) values "
             "(1, 0, 1, 'O''Brien', 'Seán', 'D', '12345', 'Köln', 'Hauptstr.', '1', 77, 2)");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, PLZ, ORT, STR, HNR, MGNR, STAT) values "
             "(2, 2, 2, 'Müller', 'Jörg', 'D', '54321', 'Ulm', 'Weg', '2', 0, 2)");
    sql.exec("insert into WURF (WUID, STAT, WTAG) values (200, 3, '01.01.2018')");
    sql.exec("insert into WURF (WUID, STAT, WTAG) values (201, 3, '02.02.2019')");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, ZBNR, WUID, STAT) values "
             "(10000001, 'Arko', 'R', 'XRV', 'st', 'QB 1', 200, 2)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, ZBNR, WUID, STAT) values "
             "(10000002, 'Bella', 'H', 'XRV', 'st', 'QB 2', 201, 2)");
    sql.exec("insert into WURF (WUID, STAT, BUCH, ZNAM, WTAG, PAPA, MAMA, ZUNR, ETNR, ARZT, RASS, KAIS) values "
             "(100, 1, 'A', 'vom Bärental', '05.03.2021', 10000001, 10000002, 1, 2, 'J', 'XRV', 'J')");
    sql.exec("insert into WURF (WUID, STAT, BUCH, ZNAM, ZUNR, ARZT) values (101, 1, 'B', 'Ohne Züchter', 0, 'N')");
    sql.exec("insert into HUND (LFNR, RNAM, SEX, WUID, ETNR) values (10000010, 'Cäsar', 'R', 100, 2)");
    sql.exec("insert into HUND (LFNR, RNAM, SEX, WUID, ETNR) values (10000011, 'Anka', 'H', 100, 0)");
}

TWurfForm *wurf()
{
    return static_cast<TWurfForm *>(WurfForm);
}

void openModule()
{
    QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
    QVERIFY(wurf()->isVisible());
}

QStringList overviewLetters()
{
    const db::Query *q5 = DataModule1->q5;
    QStringList letters;
    for (int row = 0; row < q5->RecordCount(); ++row)
        letters << q5->value(row, q5->columnIndex("BUCH")).toString();
    return letters;
}

// Records the engine has read for the program's own connection so far.
qint64 recordsRead()
{
    db::Query q(DataModule1->dbLocal);
    q.SQL = QStringList{"select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$ATTACHMENTS a",
                        "join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID",
                        "where a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"};
    q.Open();
    return q.FieldByName(q.columnName(0)).AsInteger();
}

void clickOverviewTitle(int column)
{
    ui::DbGrid *g = wurf()->dbgWurf;
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g->columnViewportPosition(column) + 5, 5));
}

void selectOverviewRow(int row)
{
    QTest::mouseClick(wurf()->dbgWurf->viewport(), Qt::LeftButton, {}, rowCentre(wurf()->dbgWurf, row));
}

// Types a new litter that passes every check: typed parents, kennel name, the six people,
// sampler, vaccination and statistics.
void typeNewLitter()
{
    TWurfForm *w = wurf();
    QTest::mouseClick(w->btnNewWurf, Qt::LeftButton);
    QCOMPARE(w->PageControl1->currentIndex(), 1);
    QTest::keyClicks(w->Hund_VaterName, "Rex vom Hang");
    QTest::keyClicks(w->Hund_VaterQB, "QB 'x");
    QTest::keyClicks(w->Hund_MutterName, "Dora");
    w->Hund_VaterHaar->selectPrefix("st");
    w->Hund_MutterHaar->selectPrefix("st");
    w->edVaterWurftag->setText("03.04.2017");
    w->edZName->setText("vom D'Orsay");
    w->edBuchstabe->setText("C");
    w->edWurftag->setText("05.03.2026");
    const char *names[6] = {"Rüdenhalter", "Hündinhalter", "Aufzucht", "Züchter", "Idbeauf", "Tierärztin"};
    for (int role = 0; role < 6; ++role) {
        w->tab[role].nnam->setText(names[role]);
        QTest::keyClicks(w->tab[role].ort, "Ort'" + QString::number(role));
        QTest::keyClicks(w->tab[role].miNr, QString::number(role + 10));
    }
    w->edKauf->setText("01.06.2020");
    w->edVerk->setText("Händler's");
    w->rbTierarzt->click();
    w->edSchutzimfung->setText("01.05.2026");
    w->edAnzWelpen->setText("7");
    QTest::keyClicks(w->schema[0], "4");
    QTest::keyClicks(w->schema[1], "3");
}

// The next showing of a selection takes its first row as found for the preset.
void takeFirstRow(ui::Form *form, QPushButton *take)
{
    onModal(form, [take] { take->click(); });
}

// A user's click on an address tab.
void clickAdressTab(int index)
{
    QTabBar *bar = wurf()->AdressPageControl->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(wurf()->AdressPageControl->currentIndex(), index);
}

// A user's click on a page tab of the module.
void clickPage(int index)
{
    QTabBar *bar = wurf()->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Types into a box as a user does who clicked into it first.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// Enter in a box that opens a list; in the list Enter takes the current row. The
// release of that Enter comes after the list closed, to the box that has the focus
// again. Returns how often the list was opened.
int enterAndTakeRow(QLineEdit *box, ui::Form *list, ui::DbGrid *grid)
{
    int openings = 0;
    onModal(list, [&] {
        if (++openings == 1)
            QTest::keyPress(grid, Qt::Key_Return);
    });
    keyStroke(box, Qt::Key_Return);
    releaseKey(MainForm, Qt::Key_Return);
    clearModalScripts();
    return openings;
}

QList<QVariantList> adrRow(Sql &sql, const QString &nnam)
{
    return sql.rows("select typ, stat, ort, mgnr, ognr, lgnr from ADR where nnam = '" + nnam + "'");
}
} // namespace

class TestWurfModul : public ProgramTest {
    Q_OBJECT

private slots:
    void init() { setUp(fillFixture, {.sql = true}); }
    void cleanup() { tearDown(); }

    // A long overview shows its first rows at once; the count follows with the last row.
    void longOverviewCountsWhenRead()
    {
        sql->exec("execute block as declare i int = 0; begin while (i < 10000) do begin "
                  "insert into WURF (WUID, STAT, BUCH, ZUNR) values (1000 + :i, 1, 'Z', 0); i = i + 1; end end");
        openModule();
        TWurfForm *w = wurf();
        QVERIFY(DataModule1->q5->fetching());
        QCOMPARE(w->StatusBar1->Panels(0)->text(), QString());
        QCOMPARE(DataModule1->q5->FieldByName("BUCH").AsString(), QString("A"));
        testing::waitAllRead(DataModule1->q5);
        QCOMPARE(w->StatusBar1->Panels(0)->text(), QString("10002 Würfe"));
    }

    // A title click shows the overview's first rows in its order having read about as
    // many litters, not the whole table sorted first.
    void sortedOverviewReadsItsFirstRowsOnly()
    {
        const int litters = 5000;
        sql->exec(QString("execute block as declare i int = 0; begin while (i < %1) do begin "
                          "insert into WURF (WUID, STAT, BUCH, ZNAM, WTAG, DATUM, ZUNR) values (1000 + :i, 1, "
                          "'Z' || mod(:i, 7), 'Zwinger ' || :i, dateadd(:i day to date '01.01.2000'), "
                          "dateadd(-:i day to date '01.01.2030'), 0); i = i + 1; end end").arg(litters));
        openModule();
        const db::Query *q5 = DataModule1->q5;
        struct { int column; const char *order; } clicks[] = {
            {0, "ORDER BY BUCH DESC"}, {0, "ORDER BY BUCH ASC"},
            {1, "ORDER BY ZNAM ASC"}, {1, "ORDER BY ZNAM DESC"},
            {2, "ORDER BY WTAG ASC"}, {2, "ORDER BY WTAG DESC"},
            {4, "ORDER BY DATUM ASC"}, {4, "ORDER BY DATUM DESC"},
        };
        for (const auto &click : clicks) {
            const qint64 before = recordsRead();
            clickOverviewTitle(click.column);
            const qint64 read = recordsRead() - before;
            QCOMPARE(q5->SQL.last(), QString(click.order));
            QVERIFY(q5->fetching());
            QVERIFY2(read < litters / 4, qPrintable(QString("%1: %2 records").arg(click.order).arg(read)));
        }
    }

    void overviewListsEveryLitterAndSortsByBreederFirstName()
    {
        openModule();
        TWurfForm *w = wurf();
        QCOMPARE(w->StatusBar1->Panels(0)->text(), QString("2 Würfe"));
        QCOMPARE(overviewLetters(), QStringList({"A", "B"}));
        QCOMPARE(w->windowTitle(), QString("Wurfdaten bearbeiten"));
        QCOMPARE(w->edZName->text(), QString("vom Bärental"));
        // The breeder column alternates by first name; the litter without breeder sorts as empty.
        const int zuechter = w->dbgWurf->columnByField("Zuechter");
        QTest::mouseClick(w->dbgWurf->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w->dbgWurf->columnViewportPosition(zuechter) + 5, 5));
        QCOMPARE(overviewLetters(), QStringList({"B", "A"}));
        QTest::mouseClick(w->dbgWurf->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w->dbgWurf->columnViewportPosition(zuechter) + 5, 5));
        QCOMPARE(overviewLetters(), QStringList({"A", "B"}));
        QVERIFY(DataModule1->q5->SQL.last().contains("ORDER BY VNAM DESC"));
        QVERIFY(w->dbgWurf->isColumnHidden(w->dbgWurf->columnByField("VNAM")));
    }

    // A column the user resizes so that the first four columns leave exactly 36 pixels
    // of the grid is made one pixel narrower; any other width stays.
    void columnResizeLeavingThirtySixPixels()
    {
        openModule();
        ui::DbGrid *g = wurf()->dbgWurf;
        QWidget *titles = g->horizontalHeader()->viewport();
        for (int column : {0, 2, 3})
            g->setColumnWidth(column, 20);
        const int others = g->columnWidth(0) + g->columnWidth(2) + g->columnWidth(3);
        QVERIFY2(g->width() - others - 36 > 10, qPrintable(QString::number(g->width())));
        for (const int rest : {36, 37}) {
            const int width = g->width() - rest - others;
            QTest::mousePress(titles, Qt::LeftButton, {}, QPoint(2, 2));
            g->horizontalHeader()->resizeSection(1, width);
            // released over another title: a drag, not a click that sorts
            QTest::mouseRelease(titles, Qt::LeftButton, {}, QPoint(g->columnViewportPosition(3) + 2, 2));
            QCOMPARE(g->columnWidth(1), rest == 36 ? width - 1 : width);
        }
    }

    void openingALitterFillsTheEntryAndListsPuppiesWithoutOwner()
    {
        openModule();
        TWurfForm *w = wurf();
        selectOverviewRow(0);
        QTest::mouseDClick(w->dbgWurf->viewport(), Qt::LeftButton, {}, rowCentre(w->dbgWurf, 0));
        QCOMPARE(w->PageControl1->currentIndex(), 1);
        QCOMPARE(w->Hund_VaterName->text(), QString("Arko"));
        QCOMPARE(w->Hund_VaterHaar->code(), QString("st"));
        QCOMPARE(w->edVaterWurftag->date(), QDate(2018, 1, 1));
        QCOMPARE(w->Hund_MutterName->text(), QString("Bella"));
        QCOMPARE(w->tab[3].nnam->text(), QString("O'Brien"));
        QCOMPARE(w->tab[3].vnam->text(), QString("Seán"));
        QCOMPARE(w->tab[1].ort->text(), QString("Ulm"));
        QCOMPARE(w->tab[0].nnam->text(), QString());
        QVERIFY(w->rbTierarzt->isChecked());
        QCOMPARE(w->rbgKeiser->ItemIndex(), 0);
        // Radio groups and the sampler buttons are outside the snapshot: no question.
        w->rbgKeiser->setItemIndex(1);
        w->rbIDBeauft->click();
        QVERIFY(w->obGespeichert());
        // Page "Wurfbetreuung" shown by the program highlights its first tab.
        w->findChild<QPushButton *>("btnZurWurfbetreuung")->click();
        QCOMPARE(w->PageControl1->currentIndex(), 2);
        QTabBar *zucht = w->ZuchtPageControl->tabBar();
        QCOMPARE(zucht->tabTextColor(0), zucht->palette().color(QPalette::Highlight));
        w->rtnZuWelpen->click();
        QCOMPARE(w->PageControl1->currentIndex(), 3);
        QCOMPARE(w->StatusBar1->Panels(1)->text(), QString("2 Welpen"));
        // The puppy columns by what they show; the hidden number is not counted.
        const std::pair<const char *, int> widths[] = {
            {"RNAM", 90}, {"SEX", 30}, {"FARB", 320}, {"HAAR", 60}, {"Anschrift", 220}};
        for (const auto &[field, width] : widths)
            QCOMPARE(w->dbgWelpe->columnWidth(w->dbgWelpe->columnByField(field)), width);
        const db::Query *q4 = DataModule1->q4;
        QCOMPARE(q4->value(0, q4->columnIndex("RNAM")).toString(), QString("Cäsar"));
        QCOMPARE(q4->value(1, q4->columnIndex("RNAM")).toString(), QString("Anka"));
    }

    // The user's own ID officer without country keeps it as stored through a new
    // litter's save (NULL stays NULL, '' stays ''); a country stays that country.
    void officerCountryIsWrittenBackAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("NULL") << "NULL";
        QTest::newRow("empty") << "''";
        QTest::newRow("code") << "'A'";
        QTest::newRow("stand-in of the editor") << "'*'";
    }
    void officerCountryIsWrittenBackAsStored()
    {
        QFETCH(QString, stored);
        sql->exec("insert into ADR (ADNR, TYP, ANNR, NNAM, LKZ, STAT) values (7, 7, 1, 'Selbst', " + stored + ", 2)");
        openModule();
        typeNewLitter();
        TWurfForm *w = wurf();
        Boxes boxes;
        w->btnWurf_save->click();
        QCOMPARE(w->StatusBar1->Panels(2)->text(), QString("Datensatz ist gespeichert"));
        QCOMPARE(sql->value("select idbe from WURF where wuid = " + QString::number(w->iWurfNr)).toInt(), 7);
        QCOMPARE(sql->value("select nnam from ADR where adnr = 7").toString(), QString("Idbeauf"));
        const QString expected = stored == "NULL" ? QString("is null") : "= " + stored;
        QCOMPARE(sql->value("select count(*) from ADR where adnr = 7 and lkz " + expected).toInt(), 1);
    }

    void newLitterIsSavedRowByRowAndReopensAsSaved()
    {
        openModule();
        typeNewLitter();
        TWurfForm *w = wurf();
        Boxes boxes;
        w->btnWurf_save->click();
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.shown().value(0).text));
        QCOMPARE(w->StatusBar1->Panels(2)->text(), QString("Datensatz ist gespeichert"));
        QCOMPARE(w->StatusBar1->Panels(0)->text(), QString("3 Würfe"));
        const int wuid = w->iWurfNr;
        QVERIFY(wuid > 201);
        const QList<QVariantList> litter = sql->rows(
            "select papa, mama, etnr, etnr2, aznr, zunr, idbe, tarz, znam, buch, wtag, arzt, anzw, imfun, kais, stat "
            "from WURF where wuid = " + QString::number(wuid));
        QCOMPARE(litter.size(), 1);
        const QVariantList &r = litter[0];
        const int papa = r[0].toInt(), mama = r[1].toInt();
        QVERIFY(papa > 10000011 && mama > 10000011 && papa != mama);
        QCOMPARE(r[8].toString(), QString("vom D'Orsay"));
        QCOMPARE(r[9].toString().trimmed(), QString("C"));
        QCOMPARE(r[10].toDate(), QDate(2026, 3, 5));
        QCOMPARE(r[11].toString(), QString("J"));
        QCOMPARE(r[12].toInt(), 7);
        QCOMPARE(r[13].toDate(), QDate(2026, 5, 1));
        QCOMPARE(r[14].toString(), QString("N"));
        QCOMPARE(r[15].toInt(), 1);
        // The typed parents, each with a birth record of its own.
        const QList<QVariantList> vater = sql->rows(
            "select h.name, h.sex, h.zbnr, h.haar, h.rass, h.stat, w.stat, w.wtag, w.papa, w.mama "
            "from HUND h join WURF w on w.wuid = h.wuid where h.lfnr = " + QString::number(papa));
        QCOMPARE(vater.size(), 1);
        QCOMPARE(vater[0], QVariantList({"Rex vom Hang", "R", "QB 'x", "st", "XRV", 2, 3, QDate(2017, 4, 3),
                                         9999999, 8888888}));
        QCOMPARE(sql->value("select name from HUND where lfnr = " + QString::number(mama)).toString(),
                 QString("Dora"));
        // The six people with their types.
        const int typ[6] = {2, 2, 1, 0, 5, 4};
        const char *names[6] = {"Rüdenhalter", "Hündinhalter", "Aufzucht", "Züchter", "Idbeauf", "Tierärztin"};
        for (int role = 0; role < 6; ++role) {
            const QList<QVariantList> adr = sql->rows("select nnam, typ, ort, mgnr, lkz, stat from ADR where adnr = "
                                                      + r[2 + (role == 0 ? 1 : role == 1 ? 0 : role)].toString());
            QCOMPARE(adr.size(), 1);
            QCOMPARE(adr[0], QVariantList({names[role], typ[role], "Ort'" + QString::number(role), role + 10,
                                           "D", 2}));
        }
        QCOMPARE(sql->rows("select mgnr, kauf, verk from ET where adnr = " + r[2].toString()
                           + " and hund = " + QString::number(mama)),
                 QList<QVariantList>({{11, QDate(2020, 6, 1), "Händler's"}}));
        QCOMPARE(sql->rows("select rstrk, hstrk, nng from WURFSCHEMA where wuid = " + QString::number(wuid)),
                 QList<QVariantList>({{"4", "3", ""}}));

        // A second save updates and creates nothing new.
        const auto counts = [&] {
            return QVariantList({sql->value("select count(*) from HUND"), sql->value("select count(*) from WURF"),
                                 sql->value("select count(*) from ADR"), sql->value("select count(*) from ET"),
                                 sql->value("select count(*) from WURFSCHEMA")});
        };
        const QVariantList before = counts();
        w->edBem->setText("zweiter");
        w->btnWurf_save->click();
        QCOMPARE(counts(), before);
        QCOMPARE(sql->value("select memo from WURF where wuid = " + QString::number(wuid)).toString(),
                 QString("zweiter"));

        // Reopened from the overview it shows what was saved.
        w->btnClose->click();
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        QCOMPARE(w->StatusBar1->Panels(0)->text(), QString("3 Würfe"));
        QVERIFY(DataModule1->q5->Locate("WUID", wuid));
        w->btnEditWurf->click();
        QCOMPARE(w->Hund_VaterName->text(), QString("Rex vom Hang"));
        QCOMPARE(w->Hund_VaterQB->text(), QString("QB 'x"));
        QCOMPARE(w->Hund_MutterHaar->code(), QString("st"));
        QCOMPARE(w->edZName->text(), QString("vom D'Orsay"));
        QCOMPARE(w->tab[4].nnam->text(), QString("Idbeauf"));
        QCOMPARE(w->tab[5].ort->text(), QString("Ort'5"));
        QCOMPARE(w->edVerk->text(), QString("Händler's"));
        QCOMPARE(w->edKauf->date(), QDate(2020, 6, 1));
        QCOMPARE(w->schema[0]->text(), QString("4"));
        QCOMPARE(w->edBem->text(), QString("zweiter"));
        QVERIFY(w->rbTierarzt->isChecked());
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("no mother") << "mother" << "Der Hündiname fehlt " << false;
        QTest::newRow("no father") << "father" << "Der Rüdename fehlt " << false;
        QTest::newRow("no kennel") << "kennel" << "Der Zwingername fehlt " << false;
        QTest::newRow("father breed missing") << "fatherBreed" << "Die Rasse des Vaters fehlt " << false;
        QTest::newRow("mother breed missing") << "motherBreed" << "Die Rasse der Mutter fehlt " << false;
        QTest::newRow("mother hair missing") << "motherHair" << "Das Haar der Mutter ist ein Pflichtfeld " << true;
        QTest::newRow("both samplers") << "bothSamplers" << "Von wem ist Blutentnahme gemacht worden ? " << false;
        QTest::newRow("father hair missing") << "fatherHair" << "Das Haar des Vaters ist ein Pflichtfeld " << true;
        QTest::newRow("hair differs") << "hairDiffers"
                                      << "Die Haarart der Mutter stimmt mit der Haarart des Vaters nicht überein! "
                                      << true;
        QTest::newRow("no sampler") << "noSampler" << "Von wem ist Blutentnahme gemacht worden ? " << false;
        QTest::newRow("no vaccination") << "noVaccination" << "Die Schutzimpfung fehlt " << false;
        QTest::newRow("warden group typed") << "wardenGroup"
                                            << "Die Ortsgruppe vom Zuchtwart muss aus der Liste gewählt werden."
                                            << false;
    }
    void saveChecks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(bool, blocks);
        openModule();
        typeNewLitter();
        TWurfForm *w = wurf();
        if (change == "mother")
            w->Hund_MutterName->clear();
        else if (change == "father")
            w->Hund_VaterName->clear();
        else if (change == "kennel")
            w->edZName->clear();
        else if (change == "fatherBreed")
            w->Hund_VaterRasse->setCurrentIndex(-1);
        else if (change == "motherBreed")
            w->Hund_MutterRasse->setCurrentIndex(-1);
        else if (change == "motherHair")
            w->Hund_MutterHaar->setCurrentIndex(-1);
        else if (change == "bothSamplers")
            w->rbIDBeauft->setChecked(true);
        else if (change == "fatherHair")
            w->Hund_VaterHaar->setCurrentIndex(-1);
        else if (change == "hairDiffers")
            w->Hund_VaterHaar->selectPrefix("lsth");
        else if (change == "noSampler")
            w->rbTierarzt->setChecked(false);
        else if (change == "noVaccination")
            w->edSchutzimfung->setText("");
        else if (change == "wardenGroup")
            w->edZuchtwartOG->setText("Irgendwo");
        const QVariant wurfBefore = sql->value("select count(*) from WURF");
        const QVariant adrBefore = sql->value("select count(*) from ADR");
        Boxes boxes;
        boxes.expect(message);
        w->btnWurf_save->click();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].caption, QString("Achtung !"));
        QCOMPARE(boxes.shown()[0].text, message);
        QCOMPARE(sql->value("select count(*) from WURF") == wurfBefore, blocks);
        QCOMPARE(sql->value("select count(*) from ADR") == adrBefore, blocks);
        QLabel *result = w->StatusBar1->Panels(2);
        QCOMPARE(result->text(), QString(blocks ? "Datensatz ist nicht gespeichert" : "Datensatz ist gespeichert"));
        QTRY_VERIFY(result->contentsRect().width() >= result->fontMetrics().horizontalAdvance(result->text()));
    }
    // Every path that drops the entry's input asks first; No keeps the input unsaved,
    // Yes stores it under the litter the entry holds.
    void unsavedInputIsAskedAbout_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("answer");
        for (const char *path : {"Neuanlage Wurf", "Wurf bearbeiten", "ID - Wurf", "Beenden", "Programm schliessen"}) {
            QTest::addRow("%s, Ja", path) << QString(path) << int(ui::mrYes);
            QTest::addRow("%s, Nein", path) << QString(path) << int(ui::mrNo);
        }
    }
    void unsavedInputIsAskedAbout()
    {
        QFETCH(QString, path);
        QFETCH(int, answer);
        openModule();
        TWurfForm *w = wurf();
        QCOMPARE(w->iWurfNr, 100);
        w->edBem->setText("ungespeichert");
        Boxes boxes;
        boxes.expect("Änderungen speichern ?", answer);
        if (answer == ui::mrYes)
            boxes.expect("Die Schutzimpfung fehlt ");
        if (path == "Neuanlage Wurf") {
            w->btnNewWurf->click();
        } else if (path == "Wurf bearbeiten") {
            w->btnEditWurf->click();
        } else if (path == "ID - Wurf") {
            QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        } else if (path == "Beenden") {
            w->btnEnd->click();
        } else {
            boxes.expect("Wollen Sie QZ-MOX wirklich beenden ?", ui::mrNo);
            MainForm->close();
        }
        QVERIFY(boxes.allAnswered());
        QCOMPARE(boxes.shown()[0].caption, QString("Eingabemaske wurde geändert !"));
        QCOMPARE(sql->value("select memo from WURF where wuid = 100").toString(),
                 QString(answer == ui::mrYes ? "ungespeichert" : ""));
    }

    // "Ja" to the question when the program is closed saves the litter, and the save is
    // in the file before the next question is shown.
    void saveWhenClosingIsStoredBeforeTheNextQuestion()
    {
        openModule();
        typeNewLitter();
        QStringList asked;
        int storedWhenAsked = -1;
        ui::setResponder([&](const ui::MessageRecord &r) {
            asked << r.text;
            if (r.text.contains("wirklich beenden")) {
                storedWhenAsked = sql->value("select count(*) from WURF where znam = 'vom D''Orsay'").toInt();
                return int(ui::mrNo);
            }
            return int(ui::mrYes);
        });
        MainForm->close();
        installStrictResponder();
        QCOMPARE(asked, QStringList({"Änderungen speichern ?", "Wollen Sie QZ-MOX wirklich beenden ?"}));
        QCOMPARE(storedWhenAsked, 1);
    }

    // After a save, further input is asked about again.
    void inputAfterASaveIsAskedAbout()
    {
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        {
            Boxes boxes;
            boxes.expect("Die Schutzimpfung fehlt ");
            w->btnWurf_save->click();
        }
        w->edBem->setText("danach");
        Boxes boxes;
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        QVERIFY(boxes.allAnswered());
        QVERIFY(!w->isVisible());
    }

    // A new litter left unsaved is not shown under the first litter's number when the
    // module comes back, and "Unterlagen erstellen" on the overview loads the litter it names.
    void theEntryHoldsTheLitterOfItsNumber()
    {
        openModule();
        TWurfForm *w = wurf();
        w->btnNewWurf->click();
        QTest::keyClicks(w->Hund_VaterName, "Neu");
        {
            Boxes boxes;
            boxes.expect("Änderungen speichern ?", ui::mrNo);
            QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
            QVERIFY(boxes.allAnswered());
        }
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        QCOMPARE(w->iWurfNr, 100);
        QCOMPARE(w->Hund_VaterName->text(), QString("Arko"));
        QCOMPARE(w->edZName->text(), QString("vom Bärental"));

        selectOverviewRow(1);
        onModal(WurfFormulareForm, [] { QCOMPARE(WurfFormulareForm->iWurfNr, 101); });
        w->btnDrucken->click();
        QCOMPARE(w->iWurfNr, 101);
        QCOMPARE(w->edZName->text(), QString("Ohne Züchter"));
        QCOMPARE(w->Hund_VaterName->text(), QString());
    }

    // "Beenden" releases the module button: the next press opens the module again.
    void beendenReleasesTheModuleButton()
    {
        openModule();
        wurf()->btnEnd->click();
        QVERIFY(!wurf()->isVisible());
        QVERIFY(!MainForm->BtnWurf->isFlat());
        QVERIFY(MainForm->PicPanel->isVisible());
        openModule();
    }

    // A parent named "unbekannt" is no parent: no dog of that name is created, and the
    // dam owner gets no ownership row of the placeholder.
    void unbekanntIsNoParent()
    {
        openModule();
        typeNewLitter();
        TWurfForm *w = wurf();
        w->Hund_VaterName->setText(" unbekannt ");
        w->Hund_VaterQB->clear();
        w->Hund_MutterName->setText("unbekannt");
        Boxes boxes;
        w->btnWurf_save->click();
        QCOMPARE(sql->rows("select papa, mama from WURF where wuid = " + QString::number(w->iWurfNr)),
                 QList<QVariantList>({{9999999, 8888888}}));
        QCOMPARE(sql->value("select count(*) from HUND where name = 'unbekannt'").toInt(), 2);
        QCOMPARE(sql->value("select count(*) from ET").toInt(), 0);
    }

    // On a club file the placeholder dogs have birth records of their own; a litter
    // without parents still shows empty, editable parents, and a typed mother is created.
    void placeholderParentTakesATypedParent()
    {
        sql->exec("insert into WURF (WUID, STAT) values (300, 3)");
        sql->exec("update HUND set WUID = 300 where LFNR in (9999999, 8888888)");
        sql->exec("update WURF set PAPA = 9999999, MAMA = 8888888, IMFUN = '01.01.2021' where WUID = 101");
        openModule();
        TWurfForm *w = wurf();
        selectOverviewRow(1);
        w->btnEditWurf->click();
        for (QLineEdit *name : {w->Hund_VaterName, w->Hund_MutterName}) {
            QCOMPARE(name->text(), QString());
            QVERIFY(name->isEnabled());
        }
        typeInto(w->Hund_MutterName, "Dora");
        w->Hund_MutterHaar->selectPrefix("st");
        Boxes boxes;
        boxes.expect("Der Rüdename fehlt ");
        boxes.expect("Die Rasse der Mutter fehlt ");
        w->btnWurf_save->click();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(sql->rows("select w.papa, h.name from WURF w join HUND h on h.lfnr = w.mama where w.wuid = 101"),
                 QList<QVariantList>({{9999999, "Dora"}}));
    }

    // Stored values the entry cannot show are kept by a save: a parent number without dog,
    // a breed and a hair code the boxes do not offer, an address that cannot be loaded
    // (its tab is emptied, never another litter's person under its number).
    void whatTheEntryCannotShowIsKept()
    {
        sql->exec("update HUND set RASS = 'ZZZ', HAAR = 'lh' where LFNR = 10000002");
        sql->exec("update WURF set PAPA = 10000099, ETNR = 55 where WUID = 101");
        openModule();
        TWurfForm *w = wurf();
        QCOMPARE(w->tab[1].nnam->text(), QString("Müller"));
        QCOMPARE(w->Hund_MutterRasse->currentIndex(), -1);
        QCOMPARE(w->Hund_MutterHaar->currentIndex(), -1);
        Boxes boxes;
        boxes.expect("Die Schutzimpfung fehlt ");
        w->btnWurf_save->click();
        QCOMPARE(w->StatusBar1->Panels(2)->text(), QString("Datensatz ist gespeichert"));
        QCOMPARE(sql->rows("select rass, haar from HUND where lfnr = 10000002"),
                 QList<QVariantList>({{"ZZZ", "lh"}}));

        selectOverviewRow(1);
        w->btnEditWurf->click();
        QCOMPARE(w->tab[1].nnam->text(), QString());
        QCOMPARE(w->Hund_VaterName->text(), QString());
        boxes.expect("Der Hündiname fehlt ");
        boxes.expect("Der Rüdename fehlt ");
        boxes.expect("Die Schutzimpfung fehlt ");
        w->btnWurf_save->click();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(sql->rows("select papa, etnr from WURF where wuid = 101"), QList<QVariantList>({{10000099, 55}}));
        QCOMPARE(sql->value("select count(*) from ADR where adnr = 55").toInt(), 0);
        QCOMPARE(sql->value("select nnam from ADR where adnr = 2").toString(), QString("Müller"));
    }

    // Number boxes keep the digits of a pasted text; quotes in the statistics are stored as data.
    void pastedTextIsData()
    {
        openModule();
        typeNewLitter();
        TWurfForm *w = wurf();
        w->tab[1].miNr->setText("1, typ = 9");
        w->schema[2]->setText("1'2");
        w->edAnzWelpen->setText("3)");
        w->btnWurf_save->click();
        QCOMPARE(w->StatusBar1->Panels(2)->text(), QString("Datensatz ist gespeichert"));
        const QString wuid = QString::number(w->iWurfNr);
        QCOMPARE(sql->rows("select a.typ, a.mgnr from ADR a join WURF w on w.etnr = a.adnr where w.wuid = " + wuid),
                 QList<QVariantList>({{2, 19}}));
        QCOMPARE(sql->value("select rtotg from WURFSCHEMA where wuid = " + wuid).toString(), QString("12"));
        QCOMPARE(sql->value("select anzw from WURF where wuid = " + wuid).toInt(), 3);
    }

    // Page "Wurfbetreuung": the warden's local group from the list, its clearing, the
    // sampler buttons excluding each other, and the cut of the further mating days.
    void wurfbetreuungHandlers()
    {
        openModule();
        typeNewLitter();
        TWurfForm *w = wurf();
        w->edZuchtwartOG->setText("Alten");
        onModal(OGauswahlForm, [] {
            QTest::mouseClick(OGauswahlForm->dbgOrt->viewport(), Qt::LeftButton, {}, rowCentre(OGauswahlForm->dbgOrt, 0));
            QTest::keyClick(OGauswahlForm->dbgOrt, Qt::Key_Return);
        });
        w->findChild<QToolButton *>("btnZWOGNr")->click();
        QCOMPARE(w->edZuchtwartOG->text(), QString("Altenmoor"));
        QCOMPARE(w->edOGnummer->text(), QString("101"));
        w->rbIDBeauft->click();
        QVERIFY(!w->rbTierarzt->isChecked());
        w->rbTierarzt->click();
        QVERIFY(!w->rbIDBeauft->isChecked());
        QTest::mouseClick(w->rbTierarzt, Qt::LeftButton, {}, QPoint(5, w->rbTierarzt->height() / 2));
        QVERIFY(w->rbTierarzt->isChecked());
        QVERIFY(!w->rbIDBeauft->isChecked());
        QTest::keyClicks(w->edWDtage, "12345678901234567890123456789");
        QCOMPARE(w->edWDtage->text(), QString("1234567890123456789012345"));
        w->btnWurf_save->click();
        QCOMPARE(sql->rows("select ognr, wtog, arzt from WURF where wuid = " + QString::number(w->iWurfNr)),
                 QList<QVariantList>({{"101", "Altenmoor", "J"}}));
        w->findChild<QToolButton *>("btnZWOGOther")->click();
        QCOMPARE(w->edZuchtwartOG->text(), QString());
        QCOMPARE(w->edOGnummer->text(), QString());
    }

    // Parents from the dog selection: a dog that came with the database stays read-only,
    // one the program created is editable; the empty button returns to no parent.
    void parentPicks_data()
    {
        QTest::addColumn<bool>("vater");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("editable");
        QTest::newRow("father STAT 1, button") << true << "Ar" << false << "Argo" << "QB 5" << false;
        QTest::newRow("father STAT 2, Enter") << true << "Ark" << true << "Arko" << "QB 1" << true;
        QTest::newRow("mother STAT 2, Enter") << false << "Bel" << true << "Bella" << "QB 2" << true;
    }
    void parentPicks()
    {
        QFETCH(bool, vater);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(bool, editable);
        sql->exec("insert into WURF (WUID, STAT, WTAG) values (202, 3, NULL)");
        sql->exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, ZBNR, ZBEW, WUID, STAT) values "
                  "(5000, 'Argo', 'R', 'XRV', 'st', 'QB 5', 'V', 202, 1)");
        openModule();
        TWurfForm *w = wurf();
        w->btnNewWurf->click();
        QLineEdit *nameBox = vater ? w->Hund_VaterName : w->Hund_MutterName;
        QLineEdit *qb = vater ? w->Hund_VaterQB : w->Hund_MutterQB;
        typeInto(nameBox, typed);
        int sex = -1, openings = 0;
        onModal(FormHsel, [&] {
            if (++openings > 1)
                return;
            sex = FormHsel->rbgHunde->ItemIndex();
            QCOMPARE(FormHsel->edHnam->text(), typed);
            if (byEnter)
                QTest::keyPress(FormHsel->dbgHnd, Qt::Key_Return);
            else
                FormHsel->butUeber->click();
        });
        if (byEnter) {
            keyStroke(nameBox, Qt::Key_Return);
            releaseKey(MainForm, Qt::Key_Return);   // the Enter that took the row
        } else {
            (vater ? w->SearchVNameBtn : w->SearchMNameBtn)->click();
        }
        QCOMPARE(openings, 1);
        QCOMPARE(sex, vater ? 2 : 1);
        QCOMPARE(nameBox->text(), name);
        QCOMPARE(qb->text(), number);
        QCOMPARE(nameBox->isEnabled(), editable);
        QCOMPARE(qb->isEnabled(), editable);
        QVERIFY((vater ? w->DelVNameBtn : w->DelMNameBtn)->isEnabled());
        (vater ? w->DelVNameBtn : w->DelMNameBtn)->click();
        QCOMPARE(nameBox->text(), QString());
        QCOMPARE(qb->text(), QString());
        QVERIFY(nameBox->isEnabled());
    }

    // A stored litter's parent that came with the database is read-only as after a pick.
    void loadedDatabaseParentIsReadOnly()
    {
        sql->exec("insert into WURF (WUID, STAT, WTAG) values (202, 3, NULL)");
        sql->exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT) values "
                  "(5000, 'Argo', 'R', 'XRV', 'st', 202, 1)");
        sql->exec("update WURF set PAPA = 5000 where WUID = 100");
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        QCOMPARE(w->Hund_VaterName->text(), QString("Argo"));
        QVERIFY(!w->Hund_VaterName->isEnabled());
        QVERIFY(!w->Hund_VaterAKZ->isEnabled());
        QVERIFY(w->Hund_MutterName->isEnabled());
    }

    // Addresses from the address list, by button and by Enter; the breeder's local group
    // and the ID officer's regional group come along by their numbers.
    void addressPicks_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<int>("number");
        for (int role = 0; role < 6; ++role) {
            QTest::addRow("role %d, button", role) << role << "O'B" << false << 1;
            QTest::addRow("role %d, Enter", role) << role << "Zett" << true << 3;
        }
    }
    void addressPicks()
    {
        QFETCH(int, role);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(int, number);
        sql->exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, TITL, INST, ORT, MGNR, OGNR, LGNR, BZRK, STAT) "
                  "values (3, 5, 0, 'Zett', 'Zoe', 'Dr.', 'Klinik', 'Hof', 12, 101, 3, 'Nord', 1)");
        openModule();
        TWurfForm *w = wurf();
        w->btnNewWurf->click();
        clickAdressTab(role);
        w->tab[role].land->selectPrefix("A");
        typeInto(w->tab[role].nnam, typed);
        QVERIFY(w->tab[role].suchen->isEnabled());
        if (byEnter) {
            QCOMPARE(enterAndTakeRow(w->tab[role].nnam, Formadrselmtg, Formadrselmtg->dbgAdr), 1);
        } else {
            takeFirstRow(Formadrselmtg, Formadrselmtg->butUeber);
            w->tab[role].suchen->click();
        }
        QCOMPARE(w->tab[role].nnam->text(), number == 1 ? QString("O'Brien") : QString("Zett"));
        QCOMPARE(w->tab[role].miNr->text(), number == 1 ? QString("77") : QString("12"));
        if (number == 1) {
            QCOMPARE(w->tab[role].land->code(), QString("D"));
            return;
        }
        // Without country: "D", but the ID officer's box shows none, never what it showed before.
        QCOMPARE(w->tab[role].land->currentIndex(), role == 4 ? -1 : w->tab[role].land->findPrefix("D;"));
        QCOMPARE(w->tab[role].land->code(), role == 4 ? QString() : QString("D"));
        if (role == 3) {
            QCOMPARE(w->edOGnummerZucht->text(), QString("101"));
            QCOMPARE(w->edOGZucht->text(), QString("Altenmoor"));
        } else if (role == 4) {
            QCOMPARE(w->edLGnummerIDB->text(), QString("3"));
            QCOMPARE(w->edLGNameIDB->text(), QString("Elbtal-Börde"));
            QCOMPARE(w->edBezirkIDB->text(), QString("Nord"));
        } else if (role == 5) {
            QCOMPARE(w->edTitelTA->text(), QString("Dr."));
            QCOMPARE(w->edInstitutTA->text(), QString("Klinik"));
        }
        // Leaving the tab writes the tab into the picked row: no new row.
        w->tab[role].ort->setText("Neustadt");
        clickAdressTab(role == 0 ? 1 : 0);
        QCOMPARE(sql->rows("select typ, ort from ADR where nnam = 'Zett'"), QList<QVariantList>({{5, "Neustadt"}}));
    }

    // The group picks search with the typed pattern, its apostrophe doubled once.
    void groupPicksWithApostrophe()
    {
        sql->exec("insert into OG (OG, LG, BEZ, AKT, STAT) values (990, 1, 'O''Hara-Gruppe', 1, 1)");
        sql->exec("insert into LG (LGNR, LGNAME) values (99, 'O''Hara-Land')");
        openModule();
        TWurfForm *w = wurf();
        w->btnNewWurf->click();
        clickAdressTab(3);
        typeInto(w->edOGZucht, "O'Ha");
        QCOMPARE(enterAndTakeRow(w->edOGZucht, OGauswahlForm, OGauswahlForm->dbgOrt), 1);
        QCOMPARE(w->edOGZucht->text(), QString("O'Hara-Gruppe"));
        QCOMPARE(w->edOGnummerZucht->text(), QString("990"));
        w->findChild<QToolButton *>("OGOtherBtn")->click();
        QCOMPARE(w->edOGnummerZucht->text(), QString());
        clickAdressTab(4);
        QTest::keyClicks(w->edLGNameIDB, "O'Ha");
        onModal(LGauswahlForm, [] {
            QCOMPARE(LGauswahlForm->dbgOrt->model()->rowCount(), 1);
            QTest::mouseClick(LGauswahlForm->dbgOrt->viewport(), Qt::LeftButton, {}, rowCentre(LGauswahlForm->dbgOrt, 0));
            QTest::keyClick(LGauswahlForm->dbgOrt, Qt::Key_Return);
        });
        w->findChild<QToolButton *>("btnLGNrIDB")->click();
        QCOMPARE(w->edLGNameIDB->text(), QString("O'Hara-Land"));
        QCOMPARE(w->edLGnummerIDB->text(), QString("99"));
        w->findChild<QToolButton *>("btnLGOtherIDB")->click();
        QCOMPARE(w->edLGnummerIDB->text(), QString());
    }

    // Each tab is written the moment it is left, new addresses with the role's type;
    // entering a tab shows its stored row, and leaving it again updates that row.
    void leavingATabWritesItsRow()
    {
        openModule();
        TWurfForm *w = wurf();
        w->btnNewWurf->click();
        const char *names[6] = {"Neu0", "Neu1", "Neu2", "Neu3", "Neu4", "Neu5"};
        const int typ[6] = {2, 2, 1, 0, 5, 4};
        for (int role = 0; role < 6; ++role) {
            QCOMPARE(w->AdressPageControl->currentIndex(), role);
            QTest::keyClicks(w->tab[role].nnam, names[role]);
            QTest::keyClicks(w->tab[role].ort, "Ort'" + QString::number(role));
            Boxes boxes;
            if (role == 3) {
                QTest::keyClicks(w->edOGZucht, "Fremd");
                boxes.expect("Die Ortsgruppe muss aus der Liste gewählt werden.");
            } else if (role == 4) {
                QTest::keyClicks(w->edLGNameIDB, "Fremd");
                boxes.expect("Die Landesgruppe muss aus der Liste gewählt werden.");
            }
            if (role < 5)
                w->findChild<QPushButton *>(QString("Button%1").arg(role + 2))->click();
            else
                w->findChild<QPushButton *>("btnZurWurfbetreuung")->click();
            QVERIFY(boxes.allAnswered());
            QCOMPARE(adrRow(*sql, names[role]),
                     QList<QVariantList>({{typ[role], 2, "Ort'" + QString::number(role), 0, 0, 0}}));
        }
        QCOMPARE(w->PageControl1->currentIndex(), 2);
        // A user's return to the entry: the stud-dog owner's tab shows its row, and a
        // corrected member number (the digits of a pasted text) goes into that row.
        clickPage(1);
        clickAdressTab(0);
        QCOMPARE(w->tab[0].nnam->text(), QString("Neu0"));
        w->tab[0].ort->setText("Anders");
        w->tab[0].miNr->setText("1, typ = 9");
        clickAdressTab(2);
        QCOMPARE(w->tab[2].ort->text(), QString("Ort'2"));
        QCOMPARE(adrRow(*sql, "Neu0"), QList<QVariantList>({{2, 2, "Anders", 19, 0, 0}}));
        clickAdressTab(0);
        w->tab[0].miNr->clear();
        QTest::keyClicks(w->tab[0].miNr, "42");
        clickAdressTab(1);
        QCOMPARE(adrRow(*sql, "Neu0"), QList<QVariantList>({{2, 2, "Anders", 42, 0, 0}}));
    }

    // "Züchter" copies the breeder into the empty dam-owner tab; leaving that tab stores
    // the dam's purchase row, inserted once and then updated.
    void zuechterAndTheDamsPurchaseRow()
    {
        openModule();
        TWurfForm *w = wurf();
        w->btnNewWurf->click();
        QTest::keyClicks(w->Hund_MutterName, "Bel");
        takeFirstRow(FormHsel, FormHsel->butUeber);
        w->SearchMNameBtn->click();
        clickAdressTab(1);
        w->btnZuechter->click();
        QCOMPARE(w->tab[1].nnam->text(), QString());   // no breeder yet
        clickAdressTab(3);
        typeInto(w->tab[3].nnam, "O'B");
        QCOMPARE(enterAndTakeRow(w->tab[3].nnam, Formadrselmtg, Formadrselmtg->dbgAdr), 1);
        clickAdressTab(1);
        w->btnZuechter->click();
        QCOMPARE(w->tab[1].nnam->text(), QString("O'Brien"));
        QCOMPARE(w->tab[1].ort->text(), QString("Köln"));
        w->edKauf->setText("01.06.2020");
        w->edVerk->setText("Händler's");
        clickAdressTab(2);
        const QString et = "select adnr, hund, kauf, verk from ET where hund = 10000002";
        QCOMPARE(sql->rows(et), QList<QVariantList>({{1, 10000002, QDate(2020, 6, 1), "Händler's"}}));
        clickAdressTab(1);
        QCOMPARE(w->edVerk->text(), QString("Händler's"));
        w->edVerk->setText("Markt");
        clickAdressTab(0);
        QCOMPARE(sql->rows(et), QList<QVariantList>({{1, 10000002, QDate(2020, 6, 1), "Markt"}}));
        // A second press changes nothing: the tab has its address.
        w->btnZuechter->click();
        QCOMPARE(w->tab[1].nnam->text(), QString("O'Brien"));
    }

    // An address that cannot be loaded any more empties its tab when the tab is entered,
    // and leaving the empty tab writes nothing; a country without entry shows no country.
    void enteringATabShowsOnlyItsOwnRow()
    {
        sql->exec("update ADR set LKZ = '*' where ADNR = 1");
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        QCOMPARE(w->tab[1].nnam->text(), QString("Müller"));
        QCOMPARE(w->tab[3].land->currentIndex(), -1);
        sql->exec("delete from ADR where ADNR = 2");
        clickAdressTab(1);
        QCOMPARE(w->tab[1].nnam->text(), QString());
        clickAdressTab(0);
        QCOMPARE(sql->value("select count(*) from ADR where nnam = 'Müller'").toInt(), 0);
    }

    // A puppy that is a parent is not deleted; the refusal names the litter it is a parent in.
    void puppyDelete_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("parentRow");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("father") << 0 << "insert into WURF (WUID, STAT, PAPA) values (203, 3, 10000010)"
                                << "Hund fungiert als Vater zu dem vorhandenen Hund \"203\"" << int(ui::mrOk) << 2;
        QTest::newRow("mother") << 1
                                << "insert into WURF (WUID, STAT, MAMA, ZNAM, BUCH) values (204, 3, 10000011, 'vom See', 'D')"
                                << "Hund fungiert als Mutter zu dem vorhandenen Hund \"vom See D\"" << int(ui::mrOk) << 2;
        QTest::newRow("declined") << 1 << "" << "Achtung - Soll der Welpe wirklich gelöscht werden ?" << int(ui::mrNo) << 2;
        QTest::newRow("confirmed") << 1 << "" << "Achtung - Soll der Welpe wirklich gelöscht werden ?" << int(ui::mrYes) << 1;
    }
    void puppyDelete()
    {
        QFETCH(int, row);
        QFETCH(QString, parentRow);
        QFETCH(QString, box);
        QFETCH(int, answer);
        QFETCH(int, left);
        if (!parentRow.isEmpty())
            sql->exec(parentRow);
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        w->rtnZuWelpen->click();
        QTest::mouseClick(w->dbgWelpe->viewport(), Qt::LeftButton, {}, rowCentre(w->dbgWelpe, row));
        Boxes boxes;
        boxes.expect(box, answer);
        w->LoeschenBtn->click();
        QVERIFY(boxes.allAnswered());
        if (!parentRow.isEmpty())
            QCOMPARE(boxes.shown().last().caption, QString("Achtung - löschen nicht möglich!!"));
        QCOMPARE(sql->value("select count(*) from HUND where wuid = 100").toInt(), left);
        QCOMPARE(w->StatusBar1->Panels(1)->text(), QString("%1 Welpen").arg(left));
    }

    // A refused or declined litter delete keeps the entry's unsaved input: it is asked about.
    void refusedLitterDeleteKeepsUnsavedInput_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::newRow("refused, puppies") << 0 << int(ui::mrYes);
        QTest::newRow("declined") << 1 << int(ui::mrNo);
    }
    void refusedLitterDeleteKeepsUnsavedInput()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        QTest::keyClicks(w->Hund_VaterAKZ, "X");
        w->Hund_MutterHaar->selectPrefix("lsth");
        {
            Boxes boxes;
            boxes.expect("Änderungen speichern ?", ui::mrYes);
            boxes.expect("Die Haarart der Mutter stimmt mit der Haarart des Vaters nicht überein! ");
            boxes.expect("Die Schutzimpfung fehlt ");
            clickPage(0);
            QVERIFY(boxes.allAnswered());
        }
        selectOverviewRow(row);
        Boxes boxes;
        boxes.expect("Achtung - Soll der Wurf wirklich gelöscht werden ?", answer);
        if (answer == ui::mrYes)
            boxes.expect("Die Welpen sollen im Wurf zuerst gelöscht werden");
        w->btnDeleteWurf->click();
        QCOMPARE(sql->value("select count(*) from WURF where stat = 1").toInt(), 2);
        QCOMPARE(w->iWurfNr, 100);
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        w->btnEnd->click();
        QVERIFY(boxes.allAnswered());
    }

    // A deleted litter leaves no number behind: with the last one gone the entry pages
    // are refused, never filled with the deleted litter.
    void deletedLitterLeavesNoNumber()
    {
        sql->exec("delete from HUND where wuid = 100");
        openModule();
        TWurfForm *w = wurf();
        Boxes boxes;
        for (int row : {1, 0}) {
            selectOverviewRow(row);
            boxes.expect("Achtung - Soll der Wurf wirklich gelöscht werden ?", ui::mrYes);
            w->btnDeleteWurf->click();
            QCOMPARE(w->iWurfNr, 0);
        }
        QCOMPARE(sql->value("select count(*) from WURF where wuid in (100, 101)").toInt(), 0);
        QCOMPARE(w->StatusBar1->Panels(0)->text(), QString("0 Würfe"));
        boxes.expect("Achtung - bitte zuerst einen Wurf mit \"Neu erfassen\" anlegen !");
        clickPage(1);
        QVERIFY(boxes.allAnswered());
        QCOMPARE(w->edZName->text(), QString("vom Bärental"));   // left as it was, not reloaded
        // Nor is it saved under a number: the entry holds no litter.
        boxes.expect("Achtung - bitte zuerst einen Wurf mit \"Neu erfassen\" anlegen !");
        clickPage(3);
        boxes.expect("Achtung - bitte zuerst einen Wurf mit \"Neu erfassen\" anlegen !");
        w->btnWurf_save->click();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(w->StatusBar1->Panels(2)->text(), QString("Datensatz ist nicht gespeichert"));
        QCOMPARE(sql->value("select count(*) from WURF where stat = 1").toInt(), 0);
        QCOMPARE(sql->value("select count(*) from WURFSCHEMA").toInt(), 0);
        QCOMPARE(sql->value("select count(*) from ADR").toInt(), 2);
    }

    // A save refused at the module switch keeps the module open with its button active:
    // the next press asks again.
    void moduleButtonAsksAgainAfterARefusedSave()
    {
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        w->Hund_MutterHaar->selectPrefix("lsth");
        Boxes boxes;
        for (int press = 0; press < 2; ++press) {
            boxes.expect("Änderungen speichern ?", ui::mrYes);
            boxes.expect("Die Haarart der Mutter stimmt mit der Haarart des Vaters nicht überein! ");
            boxes.expect("Die Schutzimpfung fehlt ");
            QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
            QVERIFY(boxes.allAnswered());
            QVERIFY(w->isVisible());
        }
        boxes.expect("Änderungen speichern ?", ui::mrNo);
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        QVERIFY(boxes.allAnswered());
        QVERIFY(!w->isVisible());
        QVERIFY(!MainForm->BtnWurf->isFlat());
    }

    // A dam-owner tab with a refused input is not left: the message says why, everything
    // typed stays, neither the address nor the dam's ownership row is written; once the
    // input is right, leaving the tab writes both.
    void refusedInputKeepsTheTab_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QVariantList>("written");
        QTest::newRow("purchase date") << "edKauf" << "31.02.2026" << "ist kein gültiges Datum" << "02.05.2026"
                                       << QVariantList({7, QDate(2026, 5, 2)});
        QTest::newRow("member number") << "edMiNrET" << "9999999999" << "zu groß" << "8"
                                       << QVariantList({8, QDate(2026, 5, 1)});
    }
    void refusedInputKeepsTheTab()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, corrected);
        QFETCH(QVariantList, written);
        sql->exec("update ADR set MGNR = 7 where ADNR = 2");
        sql->exec("insert into ET (ADNR, HUND, MGNR, KAUF, VERK, TYP) values (2, 10000002, 7, '01.05.2026', 'Schulz', 0)");
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        clickAdressTab(1);
        QLineEdit *box = field == "edKauf" ? w->edKauf->lineEdit() : w->tab[1].miNr;
        box->clear();
        typeInto(box, typed);
        Boxes boxes;
        boxes.expect(message);
        QTabBar *bar = w->AdressPageControl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QVERIFY(boxes.allAnswered());
        QCOMPARE(w->AdressPageControl->currentIndex(), 1);
        QCOMPARE(box->text(), typed);
        const QString et = "select mgnr, kauf from ET where adnr = 2 and hund = 10000002";
        QCOMPARE(sql->rows(et), QList<QVariantList>({{7, QDate(2026, 5, 1)}}));
        QCOMPARE(sql->value("select mgnr from ADR where adnr = 2").toInt(), 7);

        box->clear();
        typeInto(box, corrected);
        clickAdressTab(2);
        QCOMPARE(sql->rows(et), QList<QVariantList>({written}));
        QCOMPARE(sql->value("select mgnr from ADR where adnr = 2"), written[0]);
    }

    // A tab whose row the engine refuses is not left, by the tab strip or by "Weiter":
    // the typed address stays in the tab (it is not emptied on coming back), nothing of
    // it is stored, and the corrected tab and the litter's save write it once.
    void failedTabWriteKeepsWhatWasTyped()
    {
        sql->exec("create trigger ADR_REFUSED for ADR before insert or update as begin "
                  "if (new.ORT = 'kaputt') then new.ORT = rpad('x', 300, 'x'); end");
        stopProgram();
        startProgram();
        openModule();
        TWurfForm *w = wurf();
        w->btnNewWurf->click();
        clickAdressTab(2);
        typeInto(w->tab[2].nnam, "Aufzucht");
        typeInto(w->tab[2].ort, "kaputt");
        Boxes boxes;
        boxes.expect("nichts gespeichert");
        QTabBar *bar = w->AdressPageControl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        boxes.expect("nichts gespeichert");
        w->findChild<QPushButton *>("Button4")->click();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(w->AdressPageControl->currentIndex(), 2);
        QCOMPARE(w->tab[2].nnam->text(), QString("Aufzucht"));
        QCOMPARE(w->tab[2].ort->text(), QString("kaputt"));
        QCOMPARE(sql->value("select count(*) from ADR where nnam = 'Aufzucht'").toInt(), 0);

        w->tab[2].ort->clear();
        typeInto(w->tab[2].ort, "Ulm");
        clickAdressTab(3);
        clickAdressTab(2);
        QCOMPARE(w->tab[2].nnam->text(), QString("Aufzucht"));
        QCOMPARE(sql->rows("select typ, ort from ADR where nnam = 'Aufzucht'"), QList<QVariantList>({{1, "Ulm"}}));
    }

    // Leaving a dam-owner tab whose address cannot be loaded writes nothing: the dam's
    // ownership row keeps its member number and purchase.
    void unloadableDamOwnerKeepsTheOwnershipRow()
    {
        sql->exec("insert into ET (ADNR, HUND, MGNR, KAUF, VERK, TYP) values (2, 10000002, 7, '01.06.2020', 'Schulz', 0)");
        sql->exec("delete from ADR where ADNR = 2");
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        clickAdressTab(1);
        QCOMPARE(w->tab[1].nnam->text(), QString());
        QCOMPARE(w->edVerk->text(), QString());
        clickAdressTab(2);
        Boxes boxes;
        boxes.expect("Die Schutzimpfung fehlt ");
        w->btnWurf_save->click();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(sql->rows("select adnr, mgnr, kauf, verk from ET where hund = 10000002"),
                 QList<QVariantList>({{2, 7, QDate(2020, 6, 1), "Schulz"}}));
        QCOMPARE(sql->value("select etnr from WURF where wuid = 100").toInt(), 2);
    }

    // An ID officer that cannot be loaded empties the whole tab: the regional group and
    // district of the litter shown before never reach its address.
    void unloadableOfficerEmptiesTheWholeTab()
    {
        sql->exec("insert into ADR (ADNR, TYP, ANNR, NNAM, LGNR, BZRK, STAT) values (4, 5, 1, 'Idler', 3, 'Nord', 2)");
        sql->exec("insert into ADR (ADNR, TYP, ANNR, VNAM, STAT) values (5, 5, 1, 'Ohne', 2)");  // no last name
        sql->exec("update WURF set IDBE = 4 where WUID = 100");
        sql->exec("update WURF set IDBE = 5 where WUID = 101");
        openModule();
        TWurfForm *w = wurf();
        QCOMPARE(w->edBezirkIDB->text(), QString("Nord"));
        selectOverviewRow(1);
        w->btnEditWurf->click();
        for (QLineEdit *e : {w->tab[4].nnam, w->edLGNameIDB, w->edLGnummerIDB, w->edBezirkIDB})
            QCOMPARE(e->text(), QString());
        clickAdressTab(4);
        typeInto(w->tab[4].nnam, "Neu");
        clickAdressTab(5);
        QCOMPARE(sql->rows("select nnam, lgnr, bzrk from ADR where adnr = 5"), QList<QVariantList>({{"Neu", 0, ""}}));
    }

    // A picked parent brings his own breed and hair: the hair of the parent shown before,
    // which the box could not show, is not written into him.
    void pickTakesThePickedDogsOwnCodes()
    {
        sql->exec("update HUND set HAAR = 'lh' where LFNR = 10000001");
        sql->exec("insert into WURF (WUID, STAT) values (202, 3)");
        sql->exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT) values "
                  "(10000003, 'Bodo', 'R', 'XRV', 'st', 202, 2)");
        openModule();
        TWurfForm *w = wurf();
        w->btnEditWurf->click();
        QCOMPARE(w->Hund_VaterHaar->currentIndex(), -1);
        w->Hund_VaterName->clear();
        typeInto(w->Hund_VaterName, "Bod");
        takeFirstRow(FormHsel, FormHsel->butUeber);
        w->SearchVNameBtn->click();
        QCOMPARE(w->Hund_VaterName->text(), QString("Bodo"));
        QCOMPARE(w->Hund_VaterHaar->code(), QString("st"));
        Boxes boxes;
        boxes.expect("Die Schutzimpfung fehlt ");
        w->btnWurf_save->click();
        QVERIFY(boxes.allAnswered());
        QCOMPARE(sql->rows("select h.lfnr, h.haar, h.rass from WURF w join HUND h on h.lfnr = w.papa where w.wuid = 100"),
                 QList<QVariantList>({{10000003, "st", "XRV"}}));
        QCOMPARE(sql->value("select haar from HUND where lfnr = 10000001").toString(), QString("lh"));
    }
};

QZMOX_TEST_MAIN(TestWurfModul)
#include "tst_wurfmodul.moc"
