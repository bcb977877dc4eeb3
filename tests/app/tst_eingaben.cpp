// What the entry windows take, checked before anything is written: bad dates and
// numbers are refused with a message naming the field, texts take what their column
// holds in the open file, control characters never reach a statement, the key filters
// let Tab through, and the code boxes keep a stored code they cannot show.
#include "ProgramTest.h"

#include "Bestellung.h"
#include "CodeComboBox.h"
#include "DateEdit.h"
#include "Einzelhund.h"
#include "HundSel_pm.h"
#include "Hundbearb.h"
#include "Input.h"
#include "Widgets.h"
#include "Main.h"
#include "PanelStatusBar.h"
#include "Welpebearb.h"
#include "WurfFormulare.h"
#include "WurfUtil.h"
#include "WurfModul.h"
#include "adrselmtg.h"
#include "dbUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace testing;

namespace {

const QString cKennel45 = "vom langen Namen des Zwingers am Bärensee Ost";   // 45 characters

// Litter 100 (kennel name of 45 characters) of Arko, whose hair the parents' boxes
// cannot offer, and Bella, with the puppy Cäsar; Nero, a male without breed; Ida with
// codes without entry and a mother of hair 'lh'; the single dog Solo, owned by a Swiss
// address; addresses with the countries DK, '*' and CH.
void fillFixture(Sql &sql)
{
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, ORT, MGNR, STAT) values "
             "(1, 2, 1, 'Dahl', 'Dan', 'DK', 'Aarhus', 77, 2)");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, ORT, STAT) values (2, 2, 1, 'Stern', 'Sina', '*', "
             "'Irgendwo', 2)");
    sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ, ORT, STAT) values (3, 2, 1, 'Berger', 'Bea', 'CH', "
             "'Bern', 2)");
    const char *parents[][5] = {{"200", "10000001", "Arko", "'R', 'XRV', 'lh'", "01.01.2018"},
                                {"201", "10000002", "Bella", "'H', 'XRV', 'st'", "02.02.2019"},
                                {"202", "10000003", "Nero", "'R', NULL, 'st'", "03.03.2017"},
                                {"204", "10000005", "Mama", "'H', 'XRV', 'lh'", "04.04.2016"}};
    for (const auto &p : parents) {
        sql.exec(QString("insert into WURF (WUID, STAT, WTAG) values (%1, 3, '%2')").arg(p[0], p[4]));
        sql.exec(QString("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT) values (%1, '%2', %3, %4, 2)")
                     .arg(p[1], p[2], p[3], p[0]));
    }
    sql.exec("insert into WURF (WUID, STAT, BUCH, ZNAM, DREH, WTAG, PAPA, MAMA, ZUNR, ETNR, ETNR2, ARZT, KAIS, IMFUN) "
             "values (100, 1, 'A', '" + cKennel45 + "', 'J', '05.03.2021', 10000001, 10000002, 0, 0, 1, 'J', 'N', "
             "'01.05.2021')");
    sql.exec("insert into HUND (LFNR, NAME, RNAM, SEX, RASS, HAAR, WUID, ETNR, STAT) values (10000010, '"
             + cKennel45 + " Cäsar', 'Cäsar', 'R', 'XRV', 'st', 100, 0, 2)");
    sql.exec("insert into WURF (WUID, STAT, WTAG, PAPA, MAMA, ZUNR, ETNR) values (203, 3, '01.02.2020', 9999999, "
             "10000005, 0, 0)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT) values (10000004, 'Ida', 'H', 'ZZZ', 'kh', "
             "203, 2)");
    sql.exec("insert into WURF (WUID, STAT, WTAG, PAPA, MAMA, ETNR, IDBE, TARZ, OGAT, RECH, ARZT) values "
             "(300, 2, '03.04.2020', 9999999, 8888888, 3, 0, 0, 0, 0, 'J')");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, WUID, STAT, ETNR, TRKZ) values "
             "(10000020, 'Solo', 'R', 'ZZZ', 'kh', 300, 2, 3, '05.06.2020')");
}

TWurfForm *wurf()
{
    return static_cast<TWurfForm *>(WurfForm);
}

TEinzelhundForm *einzelhund()
{
    return static_cast<TEinzelhundForm *>(EinzelhundForm);
}

// Every row of the tables the entry windows write, to show that nothing was stored.
QList<QVariantList> allRows(Sql &sql)
{
    QList<QVariantList> rows;
    for (const char *table : {"ADR", "HUND", "WURF", "ET", "WURFSCHEMA", "BESTELLUNG"})
        rows += sql.rows(QString("select * from %1 order by 1").arg(table));
    return rows;
}

void clickTab(QTabWidget *pages, int index)
{
    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Litter 100 opened for editing from the overview.
void openLitter()
{
    QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
    QVERIFY(DataModule1->q5->Locate("WUID", 100));
    wurf()->btnEditWurf->click();
    QCOMPARE(wurf()->PageControl1->currentIndex(), 1);
}

// The puppy editor on Cäsar: act runs inside it, its close box asks about the changes.
void inPuppyEditor(const std::function<void()> &act)
{
    openLitter();
    clickTab(wurf()->PageControl1, 3);
    QVERIFY(DataModule1->q4->Locate("LFNR", 10000010));
    onModal(WelpeBearbForm, act);
    wurf()->btnEditWelpe->click();
    clearModalScripts();
}

// The dog editor on the named dog of the dog page.
void inDogEditor(const QString &dog, const std::function<void()> &act)
{
    QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
    QVERIFY(DataModule1->q2->Locate("NAME", dog));
    onModal(HundeBearbForm, act);
    QTest::mouseClick(MainForm->AendernBtn, Qt::LeftButton);
    clearModalScripts();
}

// The single-dog module's entry page on Solo.
void openSolo()
{
    QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
    QVERIFY(DataModule1->qEinzH->Locate("LFNR", 10000020));
    QTest::mouseClick(einzelhund()->btnEditWurf, Qt::LeftButton);
    QCOMPARE(einzelhund()->PageControl1->currentIndex(), 1);
}

void inOrders(const std::function<void()> &act)
{
    onModal(BestellungForm, act);
    QTest::mouseClick(MainForm->btnBestellung, Qt::LeftButton);
    clearModalScripts();
}

void setField(QWidget *window, const QString &field, const QString &text)
{
    if (auto *date = window->findChild<ui::DateEdit *>(field))
        date->setText(text);
    else if (auto *edit = window->findChild<QLineEdit *>(field))
        edit->setText(text);
    else
        QFAIL(qPrintable("no field " + field));
}

// Shows the page of every tab widget that field lies on, without the pages' handlers.
void showPagesOf(QWidget *field)
{
    for (QWidget *w = field; w->parentWidget(); w = w->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget())) {
            const QSignalBlocker blocker(pages);
            pages->setCurrentWidget(w);
        }
}

// Tab from each field moves the focus on.
void tabLeaves(const QList<QLineEdit *> &fields)
{
    for (QLineEdit *field : fields) {
        showPagesOf(field);
        QApplication::setActiveWindow(field->window());
        QVERIFY(QTest::qWaitForWindowActive(field->window()));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != field, qPrintable(field->objectName()));
    }
}

// The filtered fields of a window: dates and numbers.
QList<QLineEdit *> filteredFields(QWidget *window)
{
    QList<QLineEdit *> fields;
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (e->isEnabled() && (qobject_cast<ui::DateEdit *>(e->parentWidget()) || ui::maxValueOf(e) > 0))
            fields << e;
    return fields;
}

// The entries of a code box, in sorted order (some boxes sort their entries).
QStringList entries(const ui::CodeComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    items.sort();
    return items;
}

} // namespace

class TestEingaben : public ProgramTest {
    Q_OBJECT

    void start(const std::function<void(Sql &)> &more = {})
    {
        setUp([&](Sql &s) {
            fillFixture(s);
            if (more)
                more(s);
        }, {.sql = true, .boxes = true});
    }

private slots:
    void cleanup() { tearDown(); }

    // One row per kind of field: each bad input is refused with its message before any
    // statement, and no row changes.
    void badInputIsRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString big = "Die Mitgliedsnummer ist zu groß, sie darf höchstens 2147483647 sein.";
        QTest::newRow("date, litter") << "litter" << "edDecktag" << "31.02.2024"
                                      << "\"31.02.2024\" im Feld \"Decktag\" ist kein gültiges Datum.";
        QTest::newRow("date, puppy") << "puppy" << "edGoCard" << "29.02.2025"
                                     << "\"29.02.2025\" im Feld \"Entnahmedatum\" ist kein gültiges Datum.";
        QTest::newRow("date, stored one corrected") << "dog" << "Hund_WurfTag" << "31.04.2024"
                                                    << "im Feld \"Wurftag\" ist kein gültiges Datum.";
        QTest::newRow("date, single dog") << "single" << "edTranspond" << "00.00.0000"
                                          << "im Feld \"Datum Transponderkennzeichnung\" ist kein gültiges Datum.";
        QTest::newRow("date, order") << "order" << "edDatum" << "1.1.10000"
                                     << "\"1.1.10000\" im Feld \"Datum\" ist kein gültiges Datum.";
        QTest::newRow("member number, litter tab") << "litter" << "edMiNrETR" << "2147483648" << big;
        QTest::newRow("member number, puppy co-owner") << "puppy" << "edMeigtNr" << "9999999999" << big;
        QTest::newRow("member number of 20 digits") << "dog" << "edMiNrET" << "99999999999999999999" << big;
        QTest::newRow("member number, single-dog tab") << "single" << "edMiNrIDB" << "4294967296" << big;
        QTest::newRow("count beyond its column") << "litter" << "edAnzWelpen" << "3000000000"
                                                 << "Die Zahl im Feld \"Welpen bei Amme\" ist zu groß";
        QTest::newRow("full name beyond NAME") << "puppy" << "Hund_Name" << "Abcdefghijklmnopqrst"
                                               << "ist zu lang: er darf höchstens 60 Zeichen haben";
    }
    void badInputIsRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        start();
        const QList<QVariantList> before = allRows(*sql);
        boxes->expect(message);
        if (window == "litter") {
            openLitter();
            setField(wurf(), field, text);
            wurf()->btnWurf_save->click();
            QCOMPARE(wurf()->StatusBar1->Panels(2)->text(), QString("Datensatz ist nicht gespeichert"));
        } else if (window == "puppy") {
            boxes->expect("Änderungen speichern ?", ui::mrNo);
            inPuppyEditor([&] {
                setField(WelpeBearbForm, field, text);
                WelpeBearbForm->SaveBtn->click();
                QVERIFY(WelpeBearbForm->isVisible());
            });
        } else if (window == "dog") {
            boxes->expect("Änderungen speichern ?", ui::mrNo);
            inDogEditor("Ida", [&] {
                setField(HundeBearbForm, field, text);
                QTest::mouseClick(HundeBearbForm->SaveBtn, Qt::LeftButton);
                QCOMPARE(HundeBearbForm->JvStatusBar1->Panels(0)->text(), QString("Datensatz ist nicht gespeichert"));
            });
        } else if (window == "single") {
            openSolo();
            setField(einzelhund(), field, text);
            QTest::mouseClick(einzelhund()->SaveBtn, Qt::LeftButton);
            QCOMPARE(einzelhund()->PageControl1->currentIndex(), 1);
        } else {
            inOrders([&] {
                BestellungForm->btnNewWurf->click();
                setField(BestellungForm, field, text);
                BestellungForm->btnSave->click();
            });
        }
        QVERIFY(boxes->allAnswered());
        QCOMPARE(allRows(*sql), before);
    }

    // A paste into a field of digits or a date is taken whole or refused naming the
    // field, which keeps what it had: what must fit is the field's text after the paste,
    // the selection replaced (no more characters than the field takes, no number beyond
    // its column). A text field cuts a paste to its length, without a word.
    void pasteTakenWholeOrRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selected");   // the whole text, else the caret at its end
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");   // '' when no box
        const QString statistik = "\" passt nicht in das Feld \"Wurfstärke Rü\".\nEs nimmt höchstens 5 Ziffern.";
        const QString mitglied = "\" passt nicht in das Feld \"Mitgl.-Nr. Eigentümer/in des Rüden\".\n";
        const QString groesste = "Die Zahl darf höchstens 2147483647 sein.";
        QTest::newRow("digits: longer than the field") << "litter" << "edRSTRK" << "" << false << "123456" << ""
                                                       << "\"123456" + statistik;
        QTest::newRow("digits: longer with what it holds") << "litter" << "edRSTRK" << "123" << false << "456"
                                                           << "123" << "\"456" + statistik;
        QTest::newRow("digits: in place of the selection") << "litter" << "edRSTRK" << "12345" << true << "678"
                                                           << "678" << "";
        QTest::newRow("date: longer than a date") << "litter" << "edDecktag" << "01.02.2024" << false << "5"
                                                  << "01.02.2024"
                                                  << "\"5\" passt nicht in das Feld \"Decktag\".\n"
                                                     "Es nimmt höchstens 10 Zeichen.";
        QTest::newRow("date: in place of the selection") << "litter" << "edDecktag" << "01.02.2024" << true
                                                         << "05.03.2021" << "05.03.2021" << "";
        QTest::newRow("member number: longer than the field") << "litter" << "edMiNrETR" << "" << false
                                                              << "12345678901" << ""
                                                              << "\"12345678901" + mitglied
                                                                     + "Es nimmt höchstens 10 Ziffern.";
        QTest::newRow("member number: beyond its column") << "litter" << "edMiNrETR" << "" << false
                                                          << "2147483648" << "" << "\"2147483648" + mitglied + groesste;
        QTest::newRow("member number: dog editor") << "dog" << "edMiNrET" << "" << false << "123456789012" << ""
                                                   << "\"123456789012\" passt nicht in das Feld "
                                                      "\"QZ Mitgliedsnr. Eigentümer\".\n" + groesste;
        QTest::newRow("text: cut to its column") << "litter" << "edZName" << "" << false << QString(70, 'z')
                                                 << QString(60, 'z') << "";
    }
    void pasteTakenWholeOrRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(QString, message);
        start();
        if (!message.isEmpty())
            boxes->expect(message);
        const auto pasteInto = [&](QWidget *w) {
            auto *date = w->findChild<ui::DateEdit *>(field);
            QLineEdit *edit = date ? date->lineEdit() : w->findChild<QLineEdit *>(field);
            QVERIFY2(edit, qPrintable(field));
            edit->setText(before);
            if (selected)
                edit->selectAll();
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit->text(), after);
            edit->setText(before);   // nothing to ask about when the window closes
        };
        if (window == "dog") {
            inDogEditor("Ida", [&] { pasteInto(HundeBearbForm); });
        } else {
            openLitter();
            pasteInto(wurf());
        }
        QVERIFY(boxes->allAnswered());
        QCOMPARE(boxes->shown().size(), message.isEmpty() ? 0 : 1);
    }

    // A number field whose column the open file has not told (as before the start-up
    // has read the columns) takes no number beyond what a statement writes either.
    void numberOfAColumnNotToldRefused()
    {
        start();
        QWidget scope;
        QLineEdit *anzahl = ui::digitEdit(&scope, "anzahl", 20, "WURF.GIBTESNICHT", "Anzahl");
        anzahl->setText("123456789012");
        boxes->expect("Die Zahl im Feld \"Anzahl\" ist zu groß, sie darf höchstens 2147483647 sein.");
        QVERIFY(!EingabenGueltig(&scope));
        anzahl->setText("2147483647");
        QVERIFY(EingabenGueltig(&scope));
    }

    // A bad date typed into an empty field is a change the module asks about.
    void badDateInEmptyFieldIsAChange()
    {
        start();
        openLitter();
        QVERIFY(wurf()->edDecktag->text().isEmpty());
        QTest::keyClicks(wurf()->edDecktag->lineEdit(), "31.02.2024");
        boxes->expect("Änderungen speichern ?", ui::mrNo);
        wurf()->btnClose->click();
    }

    // A save that a bad input refuses stops the action that asked for it and keeps
    // what was typed: "Unterlagen erstellen" opens no forms, the puppy editor's
    // "Beenden" does not close, the single dog's entry page stays.
    void refusedSaveKeepsTheEntry()
    {
        start();
        openLitter();
        wurf()->edDecktag->setText("31.02.2024");
        boxes->expect("im Feld \"Decktag\" ist kein gültiges Datum.");
        onModal(WurfFormulareForm, [] { QFAIL("the forms opened"); });
        wurf()->btnUnterl->click();
        clearModalScripts();
        QCOMPARE(wurf()->edDecktag->text(), QString("31.02.2024"));
        wurf()->edDecktag->setText(QString());
        boxes->expect("Änderungen speichern ?", ui::mrYes);
        boxes->expect("im Feld \"Entnahmedatum\" ist kein gültiges Datum.");
        boxes->expect("Änderungen speichern ?", ui::mrNo);
        inPuppyEditor([] {
            WelpeBearbForm->edGoCard->setText("29.02.2025");
            WelpeBearbForm->AbbrErfBtn->click();
            QVERIFY(WelpeBearbForm->isVisible());
            QCOMPARE(WelpeBearbForm->edGoCard->text(), QString("29.02.2025"));
        });
        openSolo();
        einzelhund()->edTranspond->setText("00.00.0000");
        boxes->expect("Änderungen speichern ?", ui::mrYes);
        boxes->expect("im Feld \"Datum Transponderkennzeichnung\" ist kein gültiges Datum.");
        clickTab(einzelhund()->PageControl1, 0);
        QCOMPARE(einzelhund()->PageControl1->currentIndex(), 1);
        QCOMPARE(einzelhund()->edTranspond->text(), QString("00.00.0000"));
    }

    // A date of a year below 100 is stored as that year, not as one of this century.
    void smallYearStoredAsWritten()
    {
        start();
        openSolo();
        einzelhund()->Hund_WurfTag->setText("05.03.0099");
        QTest::mouseClick(einzelhund()->SaveBtn, Qt::LeftButton);
        QCOMPARE(sql->value("select extract(year from wtag) from WURF where wuid = 300").toInt(), 99);
    }

    // Texts take what their column holds in the open file: an older file's narrower
    // statistics columns and the AKZ column cap the fields below the limits they have
    // of their own.
    void fieldsTakeTheirColumnsOfTheOpenFile()
    {
        start([](Sql &s) {
            s.exec("drop table WURFSCHEMA");
            QStringList columns;
            for (const char *c : {"RSTRK", "HSTRK", "RTOTG", "HTOTG", "RVERE", "HVERE", "RSPAE", "HSPAE", "RAMME",
                                  "HAMME", "RIMWU", "HIMWU", "RQB", "HQB", "NNG"})
                columns << QString(c) + " varchar(3)";
            s.exec("create table WURFSCHEMA (WUID integer not null primary key, " + columns.join(", ") + ")");
        });
        openLitter();
        TWurfForm *w = wurf();
        QCOMPARE(w->schema[0]->maxLength(), 3);
        QCOMPARE(w->Hund_VaterAKZ->maxLength(), 20);
        QCOMPARE(w->edTitelTA->maxLength(), 15);
        QTest::keyClicks(w->schema[0], "123456");
        QCOMPARE(w->schema[0]->text(), QString("123"));
        w->btnWurf_save->click();
        QCOMPARE(sql->value("select rstrk from WURFSCHEMA where wuid = 100").toString(), QString("123"));
    }

    // A NUL pasted into a field or into a pick list's search never reaches the engine,
    // nor one in a statement's text.
    void controlCharactersReachNoStatement()
    {
        start();
        const QString nul(QChar(0));
        openLitter();
        QApplication::clipboard()->setText("Zwin" + nul + "ger\x01");
        wurf()->edZName->clear();
        QTest::keyClick(wurf()->edZName, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(wurf()->edZName->text(), QString("Zwinger"));
        wurf()->btnWurf_save->click();
        QCOMPARE(sql->value("select znam from WURF where wuid = 100").toString(), QString("Zwinger"));

        QApplication::clipboard()->setText("Ne" + nul + "ro");
        wurf()->Hund_VaterName->clear();
        onModal(FormHsel, [] {
            FormHsel->edHnam->clear();
            QTest::keyClick(FormHsel->edHnam, Qt::Key_V, Qt::ControlModifier);
            FormHsel->butSuch->click();
            FormHsel->butUeber->click();
        });
        wurf()->SearchVNameBtn->click();
        QCOMPARE(wurf()->Hund_VaterName->text(), QString("Nero"));

        OpenOn(DataModule1->q1, {"select name from HUND where name = 'Ne" + nul + "ro'"});
        QCOMPARE(DataModule1->q1->FieldByName("name").AsString(), QString("Nero"));
    }

    // Tab leaves every date and number field.
    void tabLeavesEveryFilteredField()
    {
        start();
        openSolo();
        const QList<QLineEdit *> single = filteredFields(einzelhund());
        QCOMPARE(single.size(), 8);   // three dates, five member numbers
        tabLeaves(single);
        openLitter();
        const QList<QLineEdit *> litter = filteredFields(wurf());
        QCOMPARE(litter.size(), 17);   // the dates and member numbers of the litter's pages
        tabLeaves(litter);
        inOrders([] {
            BestellungForm->btnNewWurf->click();
            tabLeaves({BestellungForm->edDatum});
        });
    }

    // The program ends (a termination signal frees the windows) with the caret in
    // "Decktag": the windows' destruction takes the focus from the field, and none of
    // its handlers runs on a field whose destruction has begun.
    void endWithTheCaretInADateField()
    {
        start();
        openLitter();
        ui::DateEdit *decktag = wurf()->edDecktag;
        showPagesOf(decktag);
        QApplication::setActiveWindow(decktag->window());
        QVERIFY(QTest::qWaitForWindowActive(decktag->window()));
        decktag->setFocus();
        QCOMPARE(QApplication::focusWidget(), decktag->lineEdit());
        QTest::keyClicks(decktag->lineEdit(), "5.3.21");
        QObject handlers;
        int heard = 0;
        connect(decktag, &ui::DateEdit::changed, &handlers, [&] { ++heard; });
        connect(decktag->lineEdit(), &QLineEdit::editingFinished, &handlers, [&] { ++heard; });
        stopProgram();
        QCOMPARE(heard, 0);
    }

    // A code the boxes cannot show survives load and save: Ida's breed and hair, her
    // mother's hair that the parents' box does not offer (which blocks nothing),
    // Solo's breed and his owner's country.
    void heldCodesSurviveLoadAndSave()
    {
        start();
        inDogEditor("Ida", [] {
            THundeBearbForm &e = *HundeBearbForm;
            QVERIFY(e.Hund_Rasse->holdsUnlistedCode());
            QCOMPARE(e.Hund_Haar->code(), QString("kh"));
            QCOMPARE(e.Mutter_Haar->code(), QString("lh"));
            QTest::mouseClick(e.SaveBtn, Qt::LeftButton);
            QCOMPARE(e.JvStatusBar1->Panels(0)->text(), QString("Datensatz ist gespeichert"));
        });
        QCOMPARE(sql->rows("select rass, haar from HUND where lfnr = 10000004"), QList<QVariantList>({{"ZZZ", "kh"}}));
        QCOMPARE(sql->value("select haar from HUND where lfnr = 10000005").toString(), QString("lh"));
        openSolo();
        QCOMPARE(einzelhund()->tabs[0].cbLand->code(), QString("CH"));
        QTest::mouseClick(einzelhund()->SaveBtn, Qt::LeftButton);
        QCOMPARE(sql->rows("select rass, haar from HUND where lfnr = 10000020"), QList<QVariantList>({{"ZZZ", "kh"}}));
        QCOMPARE(sql->value("select lkz from ADR where adnr = 3").toString(), QString("CH"));
    }

    // A pick replaces what the boxes held: the picked father's breed (NULL: none shown)
    // and hair, never the previous father's; an owner's country '*' picked after a Danish
    // owner stays '*'.
    void aPickReplacesTheHeldCode()
    {
        start();
        openLitter();
        TWurfForm *w = wurf();
        QCOMPARE(w->Hund_VaterHaar->code(), QString("lh"));
        w->Hund_VaterName->setText("Nero");
        onModal(FormHsel, [] { FormHsel->butUeber->click(); });
        w->SearchVNameBtn->click();
        QCOMPARE(w->Hund_VaterRasse->currentIndex(), -1);
        QCOMPARE(w->Hund_VaterRasse->code(), QString());
        QCOMPARE(w->Hund_VaterHaar->code(), QString("st"));

        QCOMPARE(w->tab[0].land->code(), QString("DK"));
        w->tab[0].nnam->setText("Stern");
        onModal(Formadrselmtg, [] { Formadrselmtg->butUeber->click(); });
        w->tab[0].suchen->click();
        QCOMPARE(w->tab[0].land->code(), QString("*"));

        boxes->expect("Die Rasse des Vaters fehlt ");
        w->btnWurf_save->click();
        QCOMPARE(sql->value("select papa from WURF where wuid = 100").toInt(), 10000003);
        QCOMPARE(sql->rows("select rass, haar from HUND where lfnr = 10000003"), QList<QVariantList>({{"", "st"}}));
        QCOMPARE(sql->rows("select rass, haar from HUND where lfnr = 10000001"), QList<QVariantList>({{"XRV", "lh"}}));
        QCOMPARE(sql->value("select lkz from ADR where adnr = 2").toString(), QString("*"));
    }
    // The hair boxes of the four entry windows: a dog's own box offers every hair kind,
    // a parent's only the kinds below HAARID 4 (no hair kind, "st", "lsth").
    void hairBoxesOfferTheirKinds()
    {
        start();
        const QStringList eltern = {";;", "lsth;langstockhaarig mit Unterwolle;", "st;stockhaarig;"};
        const QStringList alle = {";;", "lh;langhaarig;", "lsth;langstockhaarig mit Unterwolle;",
                                  "lstho;langstockhaarig ohne Unterwolle;", "st;stockhaarig;"};
        inPuppyEditor([&] { QCOMPARE(entries(WelpeBearbForm->Hund_Haar), alle); });
        QCOMPARE(entries(wurf()->Hund_VaterHaar), eltern);
        QCOMPARE(entries(wurf()->Hund_MutterHaar), eltern);
        inDogEditor("Nero", [&] {
            QCOMPARE(entries(HundeBearbForm->Hund_Haar), alle);
            QCOMPARE(entries(HundeBearbForm->Vater_Haar), eltern);
            QCOMPARE(entries(HundeBearbForm->Mutter_Haar), eltern);
        });
        openSolo();
        QCOMPARE(entries(einzelhund()->Hund_Haar), alle);
        QCOMPARE(entries(einzelhund()->Hund_VaterHaar), eltern);
        QCOMPARE(entries(einzelhund()->Hund_MutterHaar), eltern);
    }
};

QZMOX_TEST_MAIN(TestEingaben)
#include "tst_eingaben.moc"
