// The single-dog forms dialog, opened from the single-dog module: the transponder
// confirmation, the DNA finding sheet and the agreement of the current dog, and the
// control sheet of the current dog or of all single dogs.
#include "FilledForm.h"
#include "ProgramTest.h"

#include "Clock.h"
#include "Einzelhund.h"
#include "EinzelhundFormulare.h"
#include "Main.h"
#include "Print.h"
#include "preview.h"

#include <QAbstractTextDocumentLayout>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QTextTable>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace testing;

namespace {

const QStringList cTranspond = {"[0", "[1", "[2", "[3", "chip", "hname", "hzbnr", "idbname", "zwart", "ogname"};
const QStringList cBefund = {"[1",   "b0",  "b1",    "b2",   "b3",   "[2",   "t0",    "t1",   "t2",   "t3",
                             "etname", "eta1", "eta2", "eta3", "etm", "datum", "[gc", "[psa", "[pna", "hname",
                             "zbn",  "idn", "wtag",  "vname", "vzbn", "mname", "mzbn", "entn"};
const QStringList cVereinbarung = {"etname", "etadr",  "etort", "idbename", "idbeadr", "idbeort",
                                   "[w",     "buch",   "zname", "wtag",     "[h",      "hname",
                                   "zbnr",   "datum1", "etname", "datum2",  "idbename"};

QStringList kontrollNamen()
{
    QStringList names{"idbuser"};
    for (int row = 1; row <= 12; ++row)
        for (int col = 1; col <= 5; ++col)
            names << QString("%1%2").arg(row, 2, 10, QChar('0')).arg(col);
    return names << "idb";
}

// Anton: billing address, owner, ID officer, a local-group official without first name,
// sampled by the officer. Berta: owner only as recipient, sampled by the vet, no
// sampling date, no official. Eleven more dogs named Z.., sampled on Anton's date.
void fillDogs(Sql &sql)
{
    const QStringList adr = {
        "(31, 6, 1, NULL, 'Kasse GmbH', 'Rechner', 'Rita', 'Geldweg', '7', '77777', 'Zahlstadt', 731, NULL, NULL, NULL)",
        "(32, 2, 1, NULL, NULL, 'Eigner', 'Emil', 'Eignerstr.', '2', '22222', 'Eigner*ort', 502, NULL, NULL, NULL)",
        "(33, 5, 1, NULL, NULL, 'Idler', 'Iris', 'Idweg', '5', '55555', 'Idstadt', NULL, 'Nord', 2, NULL)",
        "(34, 8, 1, NULL, NULL, 'Amtmann', NULL, 'Amtsweg', '8', '88888', 'Amtsort', NULL, NULL, NULL, 101)",
        "(35, 4, 1, 'Dr.', 'Tierklinik', 'Vet', 'Vera', 'Tierweg', '4', '44444', 'Tierort', NULL, NULL, NULL, NULL)",
        "(36, 7, 1, NULL, NULL, 'Eigen', 'Ida', 'Heimweg', '6', '66666', 'Heimstadt', NULL, NULL, NULL, NULL)"};
    for (const QString &values : adr)
        sql.exec("insert into ADR (ADNR, TYP, ANNR, TITL, INST, NNAM, VNAM, STR, HNR, PLZ, ORT, MGNR, BZRK, LGNR, "
                 "OGNR) values " + values);
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, SEX, STAT) values (100, 'Vater Rex', 'QB-V', 'R', 1)");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, SEX, STAT) values (101, 'Mutter Lola', 'QB-M', 'H', 1)");
    sql.exec("insert into WURF (WUID, STAT, WTAG, PAPA, MAMA, ETNR, IDBE, TARZ, OGAT, RECH, ARZT) values "
             "(1, 2, '03.04.2020', 100, 101, 32, 33, 35, 34, 31, 'N')");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, CHIP, SEX, WUID, STAT, ETNR, WILL, NLES, AUSF, GLCH, CARD, AUSW, "
             "ARCH, ENTN) values (1, 'Anton', 'QB-1', '276001', 'R', 1, 2, 32, 'J', 'J', 'N', NULL, 'J', 'J', 'N', "
             "'06.06.2020')");
    sql.exec("insert into WURF (WUID, STAT, PAPA, MAMA, ETNR, IDBE, TARZ, OGAT, RECH, ARZT) values "
             "(2, 2, 9999999, 8888888, 32, 33, 35, NULL, 0, 'J')");
    sql.exec("insert into HUND (LFNR, NAME, ZBNR, CHIP, TATO, SEX, WUID, STAT, ETNR) values "
             "(2, 'Berta', 'QB-2', '276002', 'T-2', 'H', 2, 2, 32)");
    for (int k = 1; k <= 11; ++k) {
        sql.exec(QString("insert into WURF (WUID, STAT, ETNR, IDBE) values (%1, 2, 32, 33)").arg(200 + k));
        sql.exec(QString("insert into HUND (LFNR, NAME, WUID, STAT, ETNR, ENTN) values "
                         "(%1, 'Z%2', %1, 2, 32, '06.06.2020')")
                     .arg(200 + k)
                     .arg(k, 2, 10, QChar('0')));
    }
}

// The height of every row of the document's tables as laid out, in twips:
// from the row's top to the next row's, the last one to the table's bottom.
QList<int> rowHeights(text::TextControl &tx)
{
    tx.CurrentPages();   // lays the document out
    QTextDocument *doc = tx.document();
    QList<int> heights;
    for (QTextFrame *frame : doc->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        const QRectF box = doc->documentLayout()->frameBoundingRect(table);
        QList<double> tops;
        for (int r = 0; r < table->rows(); ++r)
            tops << doc->documentLayout()->blockBoundingRect(table->cellAt(r, 0).firstCursorPosition().block()).top();
        const double offset = tops[0] - box.top();
        tops << box.bottom() + offset;
        for (int r = 0; r < table->rows(); ++r)
            heights << qRound(text::unitsToTwips(tops[r + 1] - tops[r]));
    }
    return heights;
}

TEinzelhundForm *modul()
{
    return static_cast<TEinzelhundForm *>(EinzelhundForm);
}

} // namespace

class TestEinzelhundFormulare : public ProgramTest {
    Q_OBJECT

    QList<FilledForm> previews;

    // Presses the buttons of the forms dialog while it is shown by the module's button.
    void print(QPushButton *opener, const QList<QPushButton *> &buttons)
    {
        onModal(EinzelhundFormulareForm, [&] {
            for (QPushButton *b : buttons)
                QTest::mouseClick(b, Qt::LeftButton);
        });
        QTest::mouseClick(opener, Qt::LeftButton);
    }
    // The forms of the overview's row, through "Unterlagen erstellen".
    void printRow(int row, QPushButton *button)
    {
        QTest::mouseClick(modul()->grdEinzelhunde->viewport(), Qt::LeftButton, {},
                          rowCentre(modul()->grdEinzelhunde, row));
        print(modul()->Button1, {button});
    }

    // The program on a fresh database filled by fill, with the single-dog module open.
    void start(const std::function<void(Sql &)> &fill)
    {
        setUp(fill, {.boxes = true});
        QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
        previews.clear();
        recordPreviews(previews);
        MainForm->sPAGELinks = "0,7";   // as a litter print leaves it when it ends early
    }

private slots:
    void init() { start(fillDogs); }
    void cleanup()
    {
        sys::setTodayOverride({});
        tearDown();
    }

    void dialogHoldsItsButtonsInOrder()
    {
        TEinzelhundFormulareForm *f = EinzelhundFormulareForm;
        QCOMPARE(f->windowTitle(), QString("Einzelhundformulare"));
        QCOMPARE(f->JvCaptionPanel1->title(), QString("Einzelhund"));
        QStringList captions;
        for (QPushButton *b : f->JvCaptionPanel1->findChildren<QPushButton *>())
            captions << b->text();
        QCOMPARE(captions, (QStringList{"Bestätigung Transponderkennzeichnung", "Befundbogen DNA", "Vereinbarung",
                                        "Kontrollbogen"}));
        QCOMPARE(f->FertigBtn->text(), QString("Fertig"));
    }

    void transponderConfirmation()
    {
        printRow(0, EinzelhundFormulareForm->btnBestTranspond);
        printRow(1, EinzelhundFormulareForm->btnBestTranspond);
        QCOMPARE(previews.size(), 2);
        const FilledForm &anton = previews.at(0);
        QCOMPARE(anton.sFilename, QString("Transponderkennzeichen_für_Einzelhund"));
        QCOMPARE(anton.sLinks, QString("2,0"));
        QCOMPARE(anton.values, (QStringList{"", "", "", "", "", "Anton", "QB-1", "Idler Iris", "Amtmann",
                                            "Altenmoor"}));
        // Wish, tattoo unreadable, transponder failed, sample taken at the same time.
        QCOMPARE(anton.pictures, (QStringList{"Checked_Big.jpg", "Checked_Big.jpg", "UnChecked_Big.jpg",
                                              "UnChecked_Big.jpg"}));
        const FilledForm &berta = previews.at(1);
        QCOMPARE(berta.value(cTranspond, "hname"), QString("Berta"));
        QCOMPARE(berta.value(cTranspond, "zwart"), QString());
        QCOMPARE(berta.value(cTranspond, "ogname"), QString());
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
    }

    // Saved as a Word file, every row of the confirmation keeps the height the
    // preview gives it, the tall transponder row (room for the sticker) too.
    void savedConfirmationKeepsItsRowHeights()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("bestaetigung.doc");
        TfrmPrintPreview::setSaveDialog([&](QWidget *, const QString &, const QString &) { return file; });
        QList<int> shown;   // the laid-out height of each table row, in twips
        onModal(frmPrintPreview, [&] {
            QTest::mouseClick(frmPrintPreview->SaveBtn, Qt::LeftButton);
            shown = rowHeights(*PrintForm->tx);
        });
        printRow(0, EinzelhundFormulareForm->btnBestTranspond);
        TfrmPrintPreview::setSaveDialog({});

        const QString rtf = QString::fromLatin1(fileBytes(file));
        static const QRegularExpression rowDef("\\\\trowd[^\\n]*?\\\\trrh(\\d+)");
        QList<int> saved;
        for (auto m = rowDef.globalMatch(rtf); m.hasNext();)
            saved << m.next().captured(1).toInt();
        QCOMPARE(saved.size(), rtf.count("\\trowd"));
        QCOMPARE(saved.size(), shown.size());
        for (int r = 0; r < saved.size(); ++r)
            QVERIFY2(qAbs(saved[r] - shown[r]) <= 15, qPrintable(QString("row %1: %2 / %3").arg(r).arg(saved[r]).arg(shown[r])));
    }

    void dnaSheet_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("sampler");     // "[1", b0 to b3, "[2", t0 to t3
        QTest::addColumn<QStringList>("recipient");   // etname, eta1 to eta3, etm
        QTest::addColumn<QStringList>("dog");         // hname, zbn, idn, vname, vzbn, mname, mzbn, entn
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("billing address, ID officer")
            << 0
            << QStringList{" X", "Idler Iris", "Idweg 5", "", "55555 Idstadt", "", "", "", "", ""}
            << QStringList{"Rechner Rita", "Geldweg 7", "Kasse GmbH", "77777 Zahlstadt", "731"}
            << QStringList{"Anton", "QB-1", "276001", "Vater Rex", "QB-V", "Mutter Lola", "QB-M", "06.06.2020"}
            << QStringList{"Checked_Big.jpg", "UnChecked.jpg", "UnChecked.jpg"};   // [gc, [pna, [2
        QTest::newRow("owner, vet")
            << 1
            << QStringList{"", "", "", "", "", " X", "Dr. Vet Vera", "Tierweg 4", "Tierklinik", "44444 Tierort"}
            << QStringList{"Eigner Emil", "Eignerstr. 2", "22222 Eignerort", "", "502"}
            << QStringList{"Berta", "QB-2", "T-2", "unbekannt", "", "unbekannt", "", ""}
            << QStringList{"UnChecked_Big.jpg", "UnChecked.jpg", "UnChecked.jpg", "UnChecked.jpg"};
    }
    void dnaSheet()
    {
        QFETCH(int, row);
        QFETCH(QStringList, sampler);
        QFETCH(QStringList, recipient);
        QFETCH(QStringList, dog);
        QFETCH(QStringList, pictures);
        printRow(row, EinzelhundFormulareForm->btnBefundbogen);
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        QCOMPARE(f.sFilename, QString("Befundbogen_für_Einzelhund"));
        QCOMPARE(f.sLinks, QString("2,0"));
        QCOMPARE(f.iPages, 1);
        QCOMPARE(f.values.size(), cBefund.size());
        const auto values = [&](const QStringList &names) {
            QStringList v;
            for (const QString &name : names)
                v << f.value(cBefund, name);
            return v;
        };
        QCOMPARE(values({"[1", "b0", "b1", "b2", "b3", "[2", "t0", "t1", "t2", "t3"}), sampler);
        QCOMPARE(values({"etname", "eta1", "eta2", "eta3", "etm"}), recipient);
        QCOMPARE(values({"hname", "zbn", "idn", "vname", "vzbn", "mname", "mzbn", "entn"}), dog);
        QCOMPARE(f.value(cBefund, "datum"), dog.last());
        QCOMPARE(f.value(cBefund, "wtag"), QString(row == 0 ? "03.04.2020" : ""));
        // "[psa" is a small box: ticked with an X; "[pna" unticked with the small picture.
        QCOMPARE(f.value(cBefund, "[psa"), QString(row == 0 ? " X" : ""));
        QCOMPARE(f.pictures, pictures);
    }

    void agreement()
    {
        printRow(0, EinzelhundFormulareForm->btnVereinbarung);
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        QCOMPARE(f.sFilename, QString("Vereinbarung_IDBeauftrage_für_Einzelhund"));
        QCOMPARE(f.sLinks, QString("2,0"));
        QCOMPARE(f.values, (QStringList{"Eigner Emil,", "Eignerstr. 2\r,", "22222 Eignerort", "Idler Iris,",
                                        "Idweg 5\r,", "55555 Idstadt", "", "____", "", "", "", "Anton", "QB-1", "",
                                        "", "", ""}));
        QCOMPARE(f.pictures, (QStringList{"UnChecked_Big.jpg", "Checked_Big.jpg"}));   // litter no, dog yes
    }

    // With a current dog the control sheet lists it alone; without a sampling date the
    // place is dated today.
    void controlSheetOfTheCurrentDog_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("idb");
        QTest::newRow("sampled") << 0 << QStringList{"Anton", "QB-1", "276001", "Ja", "06.06.2020"}
                                 << "Idstadt, 06.06.2020";
        QTest::newRow("not sampled") << 1 << QStringList{"Berta", "QB-2", "276002", "Nein", ""}
                                     << "Idstadt, 24.12.2026";
    }
    void controlSheetOfTheCurrentDog()
    {
        QFETCH(int, row);
        QFETCH(QStringList, first);
        QFETCH(QString, idb);
        sys::setTodayOverride(QDate(2026, 12, 24));
        printRow(row, EinzelhundFormulareForm->btnKontrollbogen);
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        const QStringList names = kontrollNamen();
        QCOMPARE(f.sFilename, QString("Kontrollbogen_für_ID-Beauftragte (Einzelhund)"));
        QCOMPARE(f.sLinks, QString("2,0"));
        QCOMPARE(f.values.size(), names.size());
        QCOMPARE(f.value(names, "idbuser"), QString("Iris Idler, Heide-Moor, Bezirk Nord"));
        QCOMPARE(f.values.mid(1, 5), first);
        QCOMPARE(f.values.mid(6, 55), QStringList(55, QString()));
        QCOMPARE(f.value(names, "idb"), idb);
    }

    // A new dog on the entry page is no dog yet: the three prints of a dog refuse, the
    // control sheet lists the first twelve of all single dogs.
    void withoutDogOnlyTheControlSheetPrints()
    {
        QTest::mouseClick(modul()->btnNewWurf, Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            boxes->expect("Erst in der Einzelhundbearbeitung einen Einzelhund auswählen/anlegen");
        boxes->expect("Kontrollbogen zeigt 12 Hunde maximum !");
        print(modul()->btnUnterl, {EinzelhundFormulareForm->btnBestTranspond, EinzelhundFormulareForm->btnBefundbogen,
                                   EinzelhundFormulareForm->btnVereinbarung});
        QCOMPARE(previews.size(), 0);
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));   // set before the dog is looked for
        print(modul()->btnUnterl, {EinzelhundFormulareForm->btnKontrollbogen});
        QCOMPARE(boxes->shown().at(0).caption, QString("Achtung"));
        QCOMPARE(boxes->shown().at(3).kind, QString("plain"));
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        const QStringList names = kontrollNamen();
        QSet<QString> dogs;
        for (int row = 1; row <= 12; ++row)
            dogs << f.value(names, QString("%1%2").arg(row, 2, 10, QChar('0')).arg(1));
        QCOMPARE(dogs.size(), 12);
        QCOMPARE(f.value(names, "idb"), QString("Idstadt, 06.06.2020"));
    }

    // No single dog with a sampling date: the place is dated today.
    void controlSheetOfAllDogsWithoutSamplingIsDatedToday()
    {
        start([](Sql &sql) {
            fillDogs(sql);
            sql.exec("update HUND set ENTN = NULL");
        });
        sys::setTodayOverride(QDate(2026, 12, 24));
        QTest::mouseClick(modul()->btnNewWurf, Qt::LeftButton);
        boxes->expect("Kontrollbogen zeigt 12 Hunde maximum !");
        print(modul()->btnUnterl, {EinzelhundFormulareForm->btnKontrollbogen});
        QCOMPARE(previews.size(), 1);
        const FilledForm &f = previews.first();
        const QStringList names = kontrollNamen();
        for (int row = 1; row <= 12; ++row)
            QCOMPARE(f.value(names, QString("%1%2").arg(row, 2, 10, QChar('0')).arg(4)), QString("Nein"));
        QCOMPARE(f.value(names, "idb"), QString("Idstadt, 24.12.2026"));
    }

    // "Unterlagen" asks about the unsaved changes first, then prints the dog of the page.
    void unterlagenAskFirst()
    {
        QTest::mouseClick(modul()->grdEinzelhunde->viewport(), Qt::LeftButton, {},
                          rowCentre(modul()->grdEinzelhunde, 1));
        QTest::mouseClick(modul()->btnEditWurf, Qt::LeftButton);
        QTest::keyClicks(modul()->Hund_Name, "x");
        boxes->expect("Änderungen speichern ?", ui::mrNo);
        print(modul()->btnUnterl, {EinzelhundFormulareForm->btnBestTranspond});
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.first().value(cTranspond, "hname"), QString("Berta"));
    }
};

QZMOX_TEST_MAIN(TestEinzelhundFormulare)
#include "tst_einzelhundformulare.moc"
