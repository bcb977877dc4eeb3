// The litter forms dialog: its print frame, the value and address conventions of the
// prints, and the forms it fills from a stored litter.
#include "FilledForm.h"
#include "ProgramTest.h"

#include "Folders.h"
#include "FormDruck.h"
#include "Main.h"
#include "Print.h"
#include "WurfFormulare.h"
#include "WurfModul.h"
#include "preview.h"

#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

using namespace testing;

namespace {

// The order form's template: seven text placeholders.
FormVars bestellVars()
{
    // Each variable takes 1 as its first field and its own name in upper case as its value, so a
    // filled print shows, for example, "IDBNAME" where the placeholder stood.
    FormVars vars;
    for (const char *name : {"best1", "best2", "ort", "datum", "idbname", "lg", "bezirk"})
        vars.append({1, name, QString(name).toUpper()});
    return vars;
}

// Litter 100 of two parents with their own birth rows, breeder (with "*" for the postcode
// and an apostrophe), owner with institution, co-owner without member number, rearer and
// ID officer; twelve puppies, six males and six females, one of them a wet-nurse puppy.
void fillLitter(Sql &sql)
{
    // ADR rows 1 to 5 are the ones the litter's ZUNR, ETNR, ETNR2, AZNR and IDBE columns point to
    // below; a doubled apostrophe escapes one inside an SQL literal.
    const char *adr = "insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, INST, STR, HNR, LKZ, PLZ, ORT, MGNR, OGNR, STAT) "
                      "values ";
    sql.exec(QString(adr) + "(1, 1, 1, 'O''Brien', 'Seán', NULL, 'Hauptstr.', '1', 'D', '*', 'Köln', 77, 101, 2)");
    sql.exec(QString(adr) + "(2, 2, 1, 'Müller', 'Jörg', 'Zwinger vom Bach', 'Weg', '2', 'D', '54321', 'Ulm', 88, "
                            "NULL, 2)");
    sql.exec(QString(adr) + "(3, 2, 2, 'Schmidt', 'Anna', NULL, 'Lindenallee', '4', 'D', '10115', 'Berlin', NULL, "
                            "NULL, 2)");
    sql.exec(QString(adr) + "(4, 3, 1, 'Klein', 'Otto', NULL, 'Feldweg', '7', 'D', '53111', 'Bonn', 5, NULL, 2)");
    sql.exec(QString(adr) + "(5, 5, 2, 'Wolf', 'Eva', 'Kreisgruppe Nord', 'Amtsweg', '3', 'D', '20095', 'Hamburg', "
                            "6, NULL, 2)");
    // The two parents get litters of their own so that page 1 can print a birth date (WTAG) next
    // to each parent.
    sql.exec("insert into WURF (WUID, STAT, WTAG) values (200, 3, '01.01.2018')");
    sql.exec("insert into WURF (WUID, STAT, WTAG) values (201, 3, '02.02.2019')");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, ZBNR, RAUM, ZBEW, ABKZ, WUID, STAT) values "
             "(10000001, 'Arko', 'R', 'XRV', 'st', 'QB 1', 'R1', 'V', 'AK1', 200, 2)");
    sql.exec("insert into HUND (LFNR, NAME, SEX, RASS, HAAR, ZBNR, RAUM, ZBEW, ABKZ, WUID, STAT) values "
             "(10000002, 'Bella', 'H', 'XRV', 'st', 'QB 2', 'R2', 'SG', 'AK2', 201, 2)");
    // This purchase row gives the mother's owner a purchase date and a seller, 'Hase, Ute ', with
    // a trailing blank that page 1 trims away.
    sql.exec("insert into ET (ADNR, HUND, KAUF, VERK, TYP) values (2, 10000002, '01.06.2020', 'Hase, Ute ', 0)");
    // MEMO holds "Bemerkung " twenty times, 200 characters, of which page 1 prints only the first
    // 110; WDTA has blanks on both sides, and its trailing blanks are trimmed when it is joined to
    // DTAG.
    sql.exec("insert into WURF (WUID, STAT, BUCH, ZNAM, WTAG, DTAG, WDTA, PAPA, MAMA, ZUNR, ETNR, ETNR2, AZNR, IDBE, "
             "ARZT, RASS, KAIS, MAOK, WEOK, BESI, WEIT, BEA1, BEA2, MEMO, AHOK, AWOK, ABEAN, WBEAN, ANZW, AVON, ABIS, "
             "DATUM, IMFUN, WTNA, WTOG, OGNR) values (100, 1, 'A', 'vom Bärental', '05.05.2021', '06.03.2021', "
             "'  nachmittags ', 10000001, 10000002, 1, 2, 3, 4, 5, 'N', 'XRV', 'J', 'N', NULL, NULL, 'bei Familie', "
             "'keine', 'zwei Welpen klein', '" + QString("Bemerkung ").repeated(20) + "', 'J', 'N', 'Amme ruhig', "
             "'Welpen kräftig', 2, '07.05.2021', NULL, '10.06.2021', NULL, 'Wart O''Neil', 'Seefeld', '106')");
    // The counts in this statistics row come out as the first 15 cells of page 2, in column order.
    sql.exec("insert into WURFSCHEMA (WUID, RSTRK, HSTRK, RTOTG, HTOTG, RVERE, HVERE, RSPAE, HSPAE, RAMME, HAMME, "
             "RIMWU, HIMWU, RQB, HQB, NNG) values (100, '6', '6', '0', '1', '0', '0', '0', '0', '1', '1', '6', '5', "
             "'6', '5', '0')");
    // Name, sex, hair, owner, co-owner, wet-nurse puppy, removal date.
    const struct { const char *name, *sex, *haar; int etnr, metnr; const char *amme, *entn; } puppies[] = {
        {"Anton", "R", "st", 2, 3, "N", "'01.07.2021'"},   {"Bruno", "R", "lsth", 0, 0, "N", "'01.07.2021'"},
        {"Caro", "R", nullptr, 3, 0, "N", "'01.07.2021'"}, {"D'Artagnan", "R", nullptr, 0, 0, "N", "'01.07.2021'"},
        {"Emil", "R", nullptr, 0, 0, "N", "'01.07.2021'"}, {"Fido", "R", nullptr, 0, 0, "N", "NULL"},
        {"Gina", "H", nullptr, 0, 0, "N", "'01.07.2021'"}, {"Hanna", "H", nullptr, 0, 0, "N", "'01.07.2021'"},
        {"Ida", "H", nullptr, 0, 0, "J", "'01.07.2021'"},   {"Jule", "H", nullptr, 0, 0, "N", "'01.07.2021'"},
        {"Kira", "H", nullptr, 0, 0, "N", "'01.07.2021'"},  {"Lina", "H", nullptr, 0, 0, "N", "'01.07.2021'"}};
    // The puppies get consecutive numbers from 10000101, so Anton is 10000101 and Kira, the
    // eleventh, is 10000111.
    int lfnr = 10000101;
    for (const auto &p : puppies) {
        // Apostrophes are doubled before the name goes into the SQL literal, so "D'Artagnan" is
        // stored as written.
        const QString name = QString(p.name).replace("'", "''");
        // HAAR and ENTN go in unquoted, so each is either a quoted literal built here or NULL; the
        // name fills both NAME and RNAM.
        sql.exec(QString("insert into HUND (LFNR, NAME, RNAM, SEX, HAAR, FARB, ETNR, METNR, AMMENWELPE, ENTN, WUID, "
                         "STAT, ZUNR) values (%1, '%2', '%2', '%3', %4, 'braun', %5, %6, '%7', %8, 100, 1, 1)")
                     .arg(lfnr++)
                     .arg(name, p.sex, p.haar ? QString("'%1'").arg(p.haar) : QString("NULL"))
                     .arg(p.etnr)
                     .arg(p.metnr)
                     .arg(p.amme, p.entn));
    }
    // Only Anton gets a purchase row, so only the first row of page 2 shows a date.
    sql.exec("insert into ET (ADNR, HUND, KAUF, VERK, TYP) values (2, 10000101, '01.08.2021', NULL, 0)");
}

// Renames a shipped template for the time of a test.
class Hidden {
public:
    // The template is moved to a ".weg" name on construction and moved back in the destructor, so
    // it comes back even when a failed check ends the test early.
    explicit Hidden(const QString &name) : m_file(sys::programFolder() + "Formulare/" + name + ".doc")
    {
        QFile::rename(m_file, m_file + ".weg");
    }
    ~Hidden() { QFile::rename(m_file + ".weg", m_file); }

private:
    QString m_file;
};

// 0,7 × 567 = 396,9 twips, which reads back as 396.
constexpr int cLinks07 = 396;   // "0,7" cm in twips, truncated
constexpr int cLinks20 = 1134;  // "2,0" cm

} // namespace

// Each test starts from a fresh setUp with the litter data, and every print preview the code opens
// is read back into a FilledForm and kept for the checks.
class TestWurfFormulare : public ProgramTest {
    Q_OBJECT

    QList<FilledForm> shown;   // one per preview
    // The number of previews opened since init, so a test can tell whether a print reached the
    // preview.
    int previews = 0;
    // Copies of the text, file name, margin and orientation of the latest preview.
    QString previewText, previewFile, previewLinks;
    bool previewPortrait = true;

    // Shows the dialog for a litter and clicks the buttons in it.
    void inDialog(int iWurfNr, const QList<QPushButton *TWurfFormulareForm::*> &buttons)
    {
        // ShowModal blocks, so the handler is registered first; it runs while the dialog is up and
        // clicks the given buttons in order.
        onModal(WurfFormulareForm, [buttons] {
            for (QPushButton *TWurfFormulareForm::*b : buttons)
                QTest::mouseClick(WurfFormulareForm->*b, Qt::LeftButton);
        });
        // The litter number is set before the dialog is shown, because its buttons print the
        // litter it holds.
        WurfFormulareForm->iWurfNr = iWurfNr;
        WurfFormulareForm->ShowModal();
    }
    FilledForm print(QPushButton *TWurfFormulareForm::*button, int iWurfNr = 100)
    {
        shown.clear();
        inDialog(iWurfNr, {button});
        // QCOMPARE returns from the function it sits in, which cannot compile in a function that
        // returns a FilledForm, so it sits in a lambda; if it fails, value(0) gives an empty form
        // instead of reading out of range.
        [&] { QCOMPARE(shown.size(), 1); }();
        return shown.value(0);
    }

private slots:
    void init()
    {
        setUp(fillLitter, {.boxes = true});
        previews = 0;
        shown.clear();
        // Every preview shown modally is read back as a filled form, and its text, file, margin
        // and orientation are kept for the checks below.
        onModal(frmPrintPreview, [this] {
            ++previews;
            shown << readFilledForm();
            previewText = shown.last().text;
            previewFile = shown.last().sFilename;
            previewLinks = shown.last().sLinks;
            previewPortrait = shown.last().bPortrait;
        });
    }
    // tearDown undoes setUp, so the next test starts from fresh data again.
    void cleanup() { tearDown(); }

    void dialogHoldsItsButtonsInOrder()
    {
        TWurfFormulareForm *f = WurfFormulareForm;
        QCOMPARE(f->windowTitle(), QString("Wurfformulare"));
        QCOMPARE(f->JvCaptionPanel1->title(), QString("Wurf"));
        QStringList captions;
        for (QPushButton *b : f->JvCaptionPanel1->findChildren<QPushButton *>())
            captions << b->text();
        QCOMPARE(captions, (QStringList{"Wurfmeldeschein Seite1", "Wurfmeldeschein Seite2", "Befundbogen DNA",
                                        "Vereinbarung", "Kontrollbogen", "Ammenaufzuchtbestätigung"}));
        QCOMPARE(f->FertigBtn->text(), QString("Fertig"));
    }

    void cutting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cuts");     // "," or ";" cut at, "+," cut through
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QString>("rest");
        const QString adr = "Nachname Vorname, \rHauptstr. 5\r, 12345 Ort ;";
        const QString inst = "Nachname Vorname, \rHauptstr. 5\r, Zwinger\r, 12345 Ort ;";
        // Each "," or ";" cut returns the text before the separator and removes both that text and
        // the separator, so the three cuts of the address leave nothing behind.
        QTest::newRow("address") << adr << ",,;" << QStringList{"Nachname Vorname", " \rHauptstr. 5\r", " 12345 Ort "}
                                 << "";
        // The third cut is at ";", so the institution's comma stays inside the last piece.
        QTest::newRow("institution") << inst << ",,;"
                                     << QStringList{"Nachname Vorname", " \rHauptstr. 5\r", " Zwinger\r, 12345 Ort "}
                                     << "";
        // Without its separator the cut gives an empty piece and still removes one character:
        // "abc" keeps only "bc".
        QTest::newRow("missing separator drops one character") << "abc" << ";" << QStringList{""} << "bc";
        // A cut through keeps the separator at the end of each piece.
        QTest::newRow("through keeps the comma") << adr << "+,+,"
                                                 << QStringList{"Nachname Vorname,", " \rHauptstr. 5\r,"}
                                                 << " 12345 Ort ;";
        // Without its separator a cut through gives an empty piece and leaves the text as it was.
        QTest::newRow("through without separator leaves the text") << "abc" << "+;" << QStringList{""} << "abc";
    }
    void cutting()
    {
        QFETCH(QString, text);
        QFETCH(QString, cuts);
        QFETCH(QStringList, pieces);
        QFETCH(QString, rest);
        QStringList got;
        for (int i = 0; i < cuts.size(); ++i) {
            // A "+" marks a cut through; ++i steps past the separator that follows, so that
            // character is not read as a cut of its own.
            if (cuts[i] == '+')
                got << SchneidenDurch(text, QString(cuts[++i]));
            else
                got << SchneidenBis(text, QString(cuts[i]));
        }
        QCOMPARE(got, pieces);
        QCOMPARE(text, rest);
    }

    void values()
    {
        // Trimmen removes blanks, carriage returns, tabs and control characters such as \x01 from
        // both ends, and text made only of these becomes empty.
        QCOMPARE(Trimmen(QString(" \r\t\x01Ort\r ")), QString("Ort"));
        QCOMPARE(Trimmen(QString("\r \r")), QString());
        QCOMPARE(Trimmen(QString::fromUtf8("\u00a0Ort")), QString::fromUtf8("\u00a0Ort"));   // no-break space stays
        // Only the exact text "J" gives "true"; lower case, a leading blank or empty text give
        // "false".
        QCOMPARE(JaWert("J"), QString("true"));
        for (const char *other : {"N", "j", " J", ""})
            QCOMPARE(JaWert(other), QString("false"));
        // OderStriche turns empty text into as many underscores as the length asks for and returns
        // any other text unchanged.
        QCOMPARE(OderStriche("", 10), QString("__________"));
        QCOMPARE(OderStriche("x", 10), QString("x"));
    }

    // The frame's busy flag: a print running sets it; every end clears it.
    void frameClearsTheBusyFlagOnEveryEnd()
    {
        bool bArbeit = false;
        FormDruck d;
        // The frame gets the flag through a pointer, so the test can read it after every call.
        d.bArbeit = &bArbeit;
        d.iNr = 5;
        d.sVorlage = "Bestellformular";
        d.sDateiname = "Probe";
        d.sLinks = "0,7";
        // sLinks and bPortrait apply to the print; the main margin and the preview orientation are
        // set to sLinksDanach and bPortraitDanach once it ends, as the checks below show.
        d.sLinksDanach = "2,0";
        d.bPortrait = false;
        d.bPortraitDanach = true;
        d.Lesen = [&] {
            // QVERIFY returns from its function and Lesen must return FormVars, so the check sits
            // in a lambda; it proves the flag is set while the values are read.
            [&] { QVERIFY(bArbeit); }();
            return bestellVars();
        };
        // The button is shown first, so the later check proves the frame hid it.
        frmPrintPreview->ExpBtn->show();
        QVERIFY(FormDrucken(d));
        QCOMPARE(previews, 1);
        QCOMPARE(previewFile, QString("Probe"));
        QCOMPARE(previewLinks, QString("0,7"));
        QVERIFY(!previewPortrait);
        QVERIFY(previewText.contains("IDBNAME"));
        QVERIFY(frmPrintPreview->ExpBtn->isHidden());
        // After the preview the main margin holds the "after" value, not the "0,7" used for the
        // print.
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
        QVERIFY(frmPrintPreview->bPortrait);
        QVERIFY(!bArbeit);

        // A missing template: the engine's warning, the reset, and the flag clear.
        d.sVorlage = "fehlt";
        // The orientation is set the wrong way first, so the check below proves this end also
        // resets it.
        frmPrintPreview->bPortrait = false;
        boxes->expect("fehlt.doc nicht gefunden");
        QVERIFY(!FormDrucken(d));
        QVERIFY(!bArbeit);
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
        QVERIFY(frmPrintPreview->bPortrait);

        // A registration refused: no preview, the margin of the fill stays, the flag clears.
        d.sVorlage = "Bestellformular";
        // One variable more than cMaxFormVars makes the registration fail.
        d.Lesen = [] { return FormVars(cMaxFormVars + 1, FormVar{1, "best1", ""}); };
        boxes->expect("maximale Anzahl der Formularvariablen");
        QVERIFY(!FormDrucken(d));
        QVERIFY(!bArbeit);
        // Here the main margin keeps the print's "0,7": this end does not apply the after-margin,
        // and no preview opens.
        QCOMPARE(MainForm->sPAGELinks, QString("0,7"));
        QCOMPARE(previews, 1);

        // A print that ends before its template is chosen.
        d.Vorbereiten = [] { return false; };
        QVERIFY(!FormDrucken(d));
        QVERIFY(!bArbeit);
    }

    void frameRefusesWithoutRecordOrWhileBusy()
    {
        // A print is already running, so the frame refuses and must leave that print's flag set.
        bool bArbeit = true;
        FormDruck d;
        d.bArbeit = &bArbeit;
        d.iNr = 1;
        d.sVorlage = "Bestellformular";
        d.Lesen = [] { return bestellVars(); };
        frmPrintPreview->ExpBtn->show();
        QVERIFY(!FormDrucken(d));
        QVERIFY(frmPrintPreview->ExpBtn->isHidden());
        QVERIFY(bArbeit);   // the running print's flag is left alone
        bArbeit = false;
        // Record number 0 is refused, the same as a busy frame.
        d.iNr = 0;
        QVERIFY(!FormDrucken(d));
        // An iNr without a value means there is no record to check, so the print runs.
        d.iNr.reset();   // a print without a record to test
        QVERIFY(FormDrucken(d));
        QCOMPARE(previews, 1);
    }

    // From the litter module: both "Unterlagen erstellen" buttons open the dialog on the litter.
    void litterModuleOpensTheDialog()
    {
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        auto *w = static_cast<TWurfForm *>(WurfForm);
        int opened = 0;
        // The handler clicks page 1 each time the dialog opens, so every opening adds one preview,
        // and both buttons must pass litter 100.
        onModal(WurfFormulareForm, [&] {
            ++opened;
            QCOMPARE(WurfFormulareForm->iWurfNr, 100);
            QTest::mouseClick(WurfFormulareForm->btnMeldeschein1, Qt::LeftButton);
        });
        w->btnDrucken->click();
        QCOMPARE(opened, 1);
        QCOMPARE(previews, 1);
        QCOMPARE(previewFile, QString("Wurfmeldeschein_Chippen1"));
        w->btnUnterl->click();
        QCOMPARE(opened, 2);
        QCOMPARE(previews, 2);
    }

    void registrationFormPage1()
    {
        // The main margin is set to "2,0" so that the page's "0,7" and the reset afterwards can be
        // told apart.
        MainForm->sPAGELinks = "2,0";
        frmPrintPreview->ExpBtn->show();
        const FilledForm f = print(&TWurfFormulareForm::btnMeldeschein1);
        const QString u10(10, '_');
        // There are 64 cells in template order, for example: ZUNR 1 puts the breeder with member
        // number 77 at 26 and 27, the "*" postcode leaves cell 29 empty, DTAG and WDTA are joined
        // at 31, the memo is cut to 110 characters at 37, and an empty BESI, ABIS or IMFUN prints
        // as ten underscores.
        QCOMPARE(f.values, (QStringList{
            "", "", "Arko", "QB 1", "01.01.2018", "AK1", "R1", "V",
            "Bella", "QB 2", "02.02.2019", "AK2", "R2", "SG",
            "Schmidt Anna", "10115 Berlin", "", "Müller Jörg", "Zwinger vom Bach\r, 54321 Ulm", "88",
            "01.06.2020", "Hase, Ute", "Klein Otto", " 53111 Bonn ", "5",
            "vom Bärental", "O'Brien Seán", "77", "Hauptstr. 1", "", "Köln",
            "06.03.2021  nachmittags", "05.05.2021", u10, "bei Familie", "keine", "zwei Welpen klein",
            QString("Bemerkung ").repeated(11), "", "", "", "", "", "",
            "Xeravischer Revier- und Vorstehhund", "2", "Amme ruhig", "Welpen kräftig", "07.05.2021", u10,
            "", "", "", "", "10.06.2021", "Wart O'Neil", "Seefeld", "106", u10, "", " X", "", "", "10.06.2021"}));
        // [11 [12, [1 to [6, [7 to [0 big; [t small and unticked, [b ticked.
        QCOMPARE(f.pictureCount(), (QMap<QString, int>{{"Checked_Big.jpg", 6}, {"UnChecked_Big.jpg", 6},
                                                 {"UnChecked.jpg", 1}}));
        // No "&" or "[" is left, so every placeholder and box marker was replaced.
        QVERIFY(!f.text.contains('&'));
        QVERIFY(!f.text.contains('['));
        QCOMPARE(f.sFilename, QString("Wurfmeldeschein_Chippen1"));
        QCOMPARE(f.sLinks, QString("0,7"));
        // marginL is the left margin of the preview page in twips: "0,7" read as 396.
        QCOMPARE(f.marginL, cLinks07);
        QVERIFY(f.bPortrait);
        // A4 portrait in twips: 11906 wide and 16837 high.
        QCOMPARE(f.width, 11906);
        QCOMPARE(f.height, 16837);
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
        QVERIFY(frmPrintPreview->ExpBtn->isHidden());
        // The text control's selection is left at the start.
        QCOMPARE(PrintForm->tx->SelStart(), 0);
    }

    // Parents of different hair, no owner, and "0" puppies with a wet nurse.
    void registrationFormPage1Variants()
    {
        Sql sql(env->databaseFile());
        // The mother gets a different hair kind from the father, and the litter loses its owner
        // and its wet-nurse count.
        sql.exec("update HUND set HAAR = 'lsth' where LFNR = 10000002");
        sql.exec("update WURF set ETNR = 0, ANZW = 0 where WUID = 100");
        const FilledForm f = print(&TWurfFormulareForm::btnMeldeschein1);
        // Without ETNR the owner's cells 17 to 21 are empty, while the co-owner's stay filled.
        QCOMPARE(f.values.mid(14, 8), (QStringList{"Schmidt Anna", "10115 Berlin", "", "", "", "", "", ""}));
        // Cell 44 stays empty here, and an ANZW of 0 prints as two underscores at 45.
        QCOMPARE(f.values.mid(44, 6), (QStringList{"", "__", "", "", "", ""}));
        // [11 [12 and [7 to [0 unticked: only [2, [3 and [6 show the ticked box.
        QCOMPARE(f.pictureCount(), (QMap<QString, int>{{"Checked_Big.jpg", 3}, {"UnChecked_Big.jpg", 9},
                                                 {"UnChecked.jpg", 1}}));
    }

    // A litter number without a litter row: every column counts as NULL.
    void registrationFormPage1WithoutLitterRow()
    {
        // Litter 999 has no WURF row.
        const FilledForm f = print(&TWurfFormulareForm::btnMeldeschein1, 999);
        const QString u10(10, '_'), u18(18, '_');
        // QStringList(64) holds 64 empty strings, and only the cells listed get underscores.
        QStringList expected(64);
        expected[33] = expected[54] = expected[58] = expected[63] = u10;   // besi, datum, imfun, datum
        expected[45] = "__";                                                // anz
        expected[55] = expected[56] = u18;                                  // zwname, ogname
        QCOMPARE(f.values, expected);
        // "[2", "[4" and "[6" ticked, the other big boxes not; "[t" and "[b" unticked.
        QCOMPARE(f.pictureCount(), (QMap<QString, int>{{"Checked_Big.jpg", 3}, {"UnChecked_Big.jpg", 9},
                                                 {"UnChecked.jpg", 2}}));
    }

    void registrationFormPage2()
    {
        // Twelve puppies are one more than the table's eleven rows, so the warning box comes up
        // once and the twelfth puppy, Lina, is left out.
        boxes->expect("Wurfmeldeschein druckt nur 11 Welpen, weiter siehe \"Hilfe\" ");
        const FilledForm f = print(&TWurfFormulareForm::btnMeldeschein2);
        QCOMPARE(boxes->shown().size(), 1);
        QCOMPARE(boxes->shown().first().caption, QString("Wurf > 11 Welpen !"));
        // 104 cells: the 15 from WURFSCHEMA, eleven puppy rows of 8, and the breeder's local group
        // last, so 15 + 88 + 1.
        QCOMPARE(f.values.size(), 104);
        QCOMPARE(f.values.mid(0, 15), (QStringList{"6", "6", "0", "1", "0", "0", "0", "0", "1", "1", "6", "5", "6",
                                                   "5", "0"}));
        // Owner and co-owner each print as one line; Müller's line carries member number and
        // institution, while Schmidt has no member number, so none shows.
        const QString mueller = "Müller Jörg, 88, Weg 2\r, Zwinger vom Bach\r, 54321 Ulm";
        const QString schmidt = "Schmidt Anna, Lindenallee 4\r, 10115 Berlin";
        // Each row holds an empty first cell, name, sex, colour, hair name, purchase date, owner
        // and co-owner; only Anton has an ET row, which is why only his row shows a date.
        QCOMPARE(f.values.mid(15, 8), (QStringList{"", "Anton", "R", "braun", "stockhaarig", "01.08.2021", mueller,
                                                   schmidt}));
        QCOMPARE(f.values.mid(23, 8), (QStringList{"", "Bruno", "R", "braun", "langstockhaarig mit Unterwolle", "",
                                                   "", ""}));
        QCOMPARE(f.values.mid(31, 8), (QStringList{"", "Caro", "R", "braun", "", "", schmidt, ""}));
        QStringList names, sexes;
        for (int row = 0; row < 11; ++row) {
            // Row r keeps the name at 15 + 8r + 1 and the sex at 15 + 8r + 2; for row 3 these are
            // cells 40 and 41.
            names << f.values[15 + row * 8 + 1];
            sexes << f.values[15 + row * 8 + 2];
        }
        QCOMPARE(names, (QStringList{"Anton", "Bruno", "Caro", "D'Artagnan", "Emil", "Fido", "Gina", "Hanna", "Ida",
                                     "Jule", "Kira"}));
        // Ida, the wet-nurse puppy, has " (A)" added to her sex.
        QCOMPARE(sexes, (QStringList{"R", "R", "R", "R", "R", "R", "H", "H", "H (A)", "H", "H"}));
        // The breeder's OGNR 101 prints as the group's name.
        QCOMPARE(f.values.last(), QString("Altenmoor"));
        QVERIFY(!f.text.contains('&'));
        QVERIFY(f.pictures.isEmpty());
        QCOMPARE(f.sFilename, QString("Wurfmeldeschein_Chippen2"));
        // Page 2 prints in landscape, yet the preview orientation goes back to portrait once it
        // ends.
        QVERIFY(!f.bPortrait);
        QVERIFY(f.width > f.height);
        QCOMPARE(f.marginL, cLinks07);
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
        QVERIFY(frmPrintPreview->bPortrait);
    }

    // The longest values the columns hold keep pages 1 and 2 on one page each:
    // remarks and complaints of full width, long parent names, colours and hair
    // kinds, every person with an institution and names of full width.
    void registrationFormKeepsToItsPagesWithTheLongestValues()
    {
        Sql sql(env->databaseFile());
        // "Langer Text mit Wörtern " has 24 characters, so n / 24 + 1 copies always give at least
        // n and left(n) cuts to exactly n: text(60) takes three copies, 72 characters, and keeps
        // 60.
        const auto text = [](int n) { return QString("Langer Text mit Wörtern ").repeated(n / 24 + 1).left(n); };
        sql.exec(QString("update HUND set NAME = '%1', ZBNR = '%2', RAUM = '%2', ABKZ = '%2', ZBEW = '%3' "
                         "where LFNR in (10000001, 10000002)")
                     .arg(text(60), text(20), text(30)));
        // With no WHERE clause every address gets the long values, and MGNR gets the largest int.
        sql.exec(QString("update ADR set NNAM = '%1', VNAM = '%1', INST = '%2', STR = '%3', HNR = '1234567', "
                         "PLZ = '1234567890', ORT = '%3', MGNR = 2147483647")
                     .arg(text(20), text(50), text(40)));
        sql.exec(QString("update ET set VERK = '%1'").arg(text(60)));
        sql.exec(QString("update WURF set ZNAM = '%1', WDTA = '%2', WEIT = '%2', BEA1 = '%3', BEA2 = '%3', "
                         "ABEAN = '%3', WBEAN = '%3', MEMO = '%4', WTNA = '%5', WTOG = '%5', OGNR = '1234567890' "
                         "where WUID = 100")
                     .arg(text(60), text(100), text(240), text(1000), text(40)));
        const FilledForm f = print(&TWurfFormulareForm::btnMeldeschein1);
        QCOMPARE(f.values.at(35), text(240));   // bea1
        // A page count of 1 proves page 1 did not spill onto a second page.
        QCOMPARE(f.iPages, 1);

        sql.exec(QString("update HUND set RNAM = '%1', FARB = '%2', HAAR = 'st', ETNR = 2, METNR = 3 where WUID = 100")
                     .arg(text(20), text(100)));
        // The hair name comes from the HAAR table, so its longest text is set there.
        sql.exec(QString("update HAAR set BEZ = '%1'").arg(text(60)));
        sql.exec("update WURFSCHEMA set RSTRK = '12345', HSTRK = '12345', NNG = '12345'");
        boxes->expect("Wurfmeldeschein druckt nur 11 Welpen");
        const FilledForm page2 = print(&TWurfFormulareForm::btnMeldeschein2);
        // Cell 18 is the first puppy's colour, printed in full at 100 characters.
        QCOMPARE(page2.values.at(15 + 3), text(100));   // fah01
        QCOMPARE(page2.iPages, 1);
    }

    // Eleven puppies fill the table without the box; a breeder with local group 0, or
    // without one, leaves "ogname" empty.
    void registrationFormPage2ElevenPuppies_data()
    {
        QTest::addColumn<QString>("ognr");
        QTest::newRow("group 0") << "0";
        QTest::newRow("no group") << "NULL";
    }
    void registrationFormPage2ElevenPuppies()
    {
        QFETCH(QString, ognr);
        Sql sql(env->databaseFile());
        // Removing Kira leaves eleven puppies, which fit the table without the warning box.
        sql.exec("delete from HUND where LFNR = 10000111");   // Kira
        sql.exec("update ADR set OGNR = " + ognr + " where ADNR = 1");
        const FilledForm f = print(&TWurfFormulareForm::btnMeldeschein2);
        QVERIFY(boxes->shown().isEmpty());
        QCOMPARE(f.values.size(), 104);
        // Row 10, the last one, now holds Lina and starts at cell 15 + 10 × 8 = 95.
        QCOMPARE(f.values.mid(15 + 10 * 8, 8), (QStringList{"", "Lina", "H", "braun", "", "", "", ""}));
        QCOMPARE(f.values.last(), QString());
    }

    // Without statistics, puppies and breeder's group: every cell empty.
    void registrationFormPage2Empty()
    {
        const FilledForm f = print(&TWurfFormulareForm::btnMeldeschein2, 999);
        // QStringList(104) holds 104 empty strings.
        QCOMPARE(f.values, QStringList(104));
        QVERIFY(!f.text.contains('&'));
    }

    void agreement()
    {
        MainForm->sPAGELinks = "2,0";
        frmPrintPreview->bPortrait = true;
        const FilledForm f = print(&TWurfFormulareForm::btnVereinbarung);
        // The breeder comes first, then ID officer 5 with her institution; the breeder's "*"
        // postcode leaves "Köln" on its own.
        QCOMPARE(f.values, (QStringList{"O'Brien Seán,", "Hauptstr. 1\r,", "Köln", "Wolf Eva,",
                                        "Amtsweg 3\r, Kreisgruppe Nord", "20095 Hamburg", "", "A", "vom Bärental",
                                        "05.05.2021", "", "", "", "", "", "", ""}));
        QCOMPARE(f.pictureCount(), (QMap<QString, int>{{"Checked_Big.jpg", 1}, {"UnChecked_Big.jpg", 1}}));
        QVERIFY(!f.text.contains('&'));
        QCOMPARE(f.sFilename, QString("Vereinbarung_IDBeauftrage_für_Wurf"));
        // 1134 twips is the "2,0" the main window held.
        QCOMPARE(f.marginL, cLinks20);
        QVERIFY(f.width < f.height);

        // A litter without ID officer leaves the officer's three lines empty.
        Sql(env->databaseFile()).exec("update WURF set IDBE = NULL where WUID = 100");
        QCOMPARE(print(&TWurfFormulareForm::btnVereinbarung).values.mid(0, 6),
                 (QStringList{"O'Brien Seán,", "Hauptstr. 1\r,", "Köln", "", "", ""}));
    }

    void wetNurseConfirmation()
    {
        const FilledForm f = print(&TWurfFormulareForm::btnAmmenaufzuchtbestaetigung);
        // Unlike on page 1, the breeder's address cell keeps the raw "*" postcode, the carriage
        // returns and the separators.
        QCOMPARE(f.values, (QStringList{"A", "vom Bärental", "O'Brien Seán", " \rHauptstr. 1\r, * Köln ;", "Arko",
                                        "QB 1", "Bella", "QB 2", "05.05.2021", "07.05.2021", "1", "1", "2",
                                        "Xeravischer Revier- und Vorstehhund", "i.o.", "nicht i.o.", "nicht i.o.",
                                        "bei Familie", "", "Seefeld"}));
        QVERIFY(!f.text.contains('&'));
        QCOMPARE(f.sFilename, QString("Ammenaufzuchtbestätigung"));
        QVERIFY(f.bPortrait);
        QCOMPARE(f.marginL, cLinks20);
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));

        // Without wet nurse only the litter, its parents and the warden's group carry values.
        Sql(env->databaseFile()).exec("update WURF set ANZW = 0 where WUID = 100");
        const QStringList fields = print(&TWurfFormulareForm::btnAmmenaufzuchtbestaetigung).values;
        // With ANZW 0 the ten cells from 9 to 18 are all empty.
        QCOMPARE(fields.mid(9, 10), QStringList(10));
        QCOMPARE(fields.last(), QString("Seefeld"));
    }

    // A print that ends early leaves every button of the dialog working.
    void missingTemplateWarnsAndLeavesTheButtonsWorking()
    {
        // The object lives until the test ends, so the template stays renamed through all three
        // clicks.
        Hidden hidden("Wurfmeldeschein_Chippen_Seite1");
        boxes->expect("Wurfmeldeschein_Chippen_Seite1.doc nicht gefunden");
        boxes->expect("Wurfmeldeschein druckt nur 11 Welpen");
        // All three clicks happen in a single opening of the dialog: page 1 fails on its template,
        // then the agreement and page 2 print.
        inDialog(100, {&TWurfFormulareForm::btnMeldeschein1, &TWurfFormulareForm::btnVereinbarung,
                       &TWurfFormulareForm::btnMeldeschein2});
        QCOMPARE(boxes->shown().first().caption, QString("Warnung"));
        // Two previews, because page 1 produced none.
        QCOMPARE(previews, 2);
        QCOMPARE(shown.first().sFilename, QString("Vereinbarung_IDBeauftrage_für_Wurf"));
        QCOMPARE(shown.first().sLinks, QString("2,0"));   // page 1 set its margin back
        QCOMPARE(shown.last().sFilename, QString("Wurfmeldeschein_Chippen2"));
    }

    // The Word file saved from the preview carries the page, the margin and the values.
    void savedPage2IsLandscapeWithItsMargin()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("Wurfmeldeschein_Chippen2.doc");
        // The save dialog is replaced by one that returns the temporary file, until the call below
        // clears it again.
        TfrmPrintPreview::setSaveDialog([&](QWidget *, const QString &, const QString &) { return file; });
        // The preview saves as soon as it is shown.
        onModal(frmPrintPreview, [] { frmPrintPreview->SaveBtn->click(); });
        boxes->expect("Wurfmeldeschein druckt nur 11 Welpen");
        inDialog(100, {&TWurfFormulareForm::btnMeldeschein2});
        TfrmPrintPreview::setSaveDialog({});
        const QByteArray rtf = fileBytes(file);
        // RTF control words: paper 16837 wide and 11906 high, which is A4 turned, with a left
        // margin of 396 twips.
        QVERIFY(rtf.contains("\\paperw16837\\paperh11906\\margl396"));
        QVERIFY(rtf.contains("\\landscape"));
        text::TextControl back;
        // The saved file is loaded back into a text control; Find gives a position above 0 for
        // text it finds and -1 for text it does not.
        QCOMPARE(back.Load(file, 0, 9, false), 1);
        QVERIFY(back.Find("D'Artagnan", 0) > 0);
        QVERIFY(back.Find("Altenmoor", 0) > 0);
        QCOMPARE(back.Find("&", 0), -1);
    }
};

QZMOX_TEST_MAIN(TestWurfFormulare)
#include "tst_wurfformulare.moc"
