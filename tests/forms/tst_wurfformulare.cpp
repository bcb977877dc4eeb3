// The litter forms dialog: its print frame, the value and address conventions of the
// prints, and the forms it fills from a stored litter.
#include "TestSupport.h"

#include "FormDruck.h"
#include "Main.h"
#include "Print.h"
#include "WurfFormulare.h"
#include "preview.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

using namespace testing;

namespace {

// The order form's template: seven text placeholders.
FormVars bestellVars()
{
    FormVars vars;
    for (const char *name : {"best1", "best2", "ort", "datum", "idbname", "lg", "bezirk"})
        vars.append({1, name, QString(name).toUpper()});
    return vars;
}

} // namespace

class TestWurfFormulare : public QObject {
    Q_OBJECT

    std::unique_ptr<Environment> env;
    std::unique_ptr<Boxes> boxes;
    int previews = 0;
    QString previewText, previewFile, previewLinks;
    bool previewPortrait = true;

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        boxes = std::make_unique<Boxes>();
        startProgram();
        previews = 0;
        ui::Form::setModalHook([this](ui::Form *form) {
            QCOMPARE(form, static_cast<ui::Form *>(frmPrintPreview));
            ++previews;
            previewText = PrintForm->tx->Text();
            previewFile = frmPrintPreview->sFilename;
            previewLinks = MainForm->sPAGELinks;
            previewPortrait = frmPrintPreview->bPortrait;
            frmPrintPreview->btnClose->click();
        });
    }
    void cleanup()
    {
        ui::Form::setModalHook({});
        stopProgram();
        QVERIFY(boxes->allAnswered());
        boxes.reset();
        env.reset();
    }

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
        QTest::newRow("address") << adr << ",,;" << QStringList{"Nachname Vorname", " \rHauptstr. 5\r", " 12345 Ort "}
                                 << "";
        QTest::newRow("institution") << inst << ",,;"
                                     << QStringList{"Nachname Vorname", " \rHauptstr. 5\r", " Zwinger\r, 12345 Ort "}
                                     << "";
        QTest::newRow("missing separator drops one character") << "abc" << ";" << QStringList{""} << "bc";
        QTest::newRow("through keeps the comma") << adr << "+,+,"
                                                 << QStringList{"Nachname Vorname,", " \rHauptstr. 5\r,"}
                                                 << " 12345 Ort ;";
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
        QCOMPARE(Trimmen(QString(" \r\t\x01Ort\r ")), QString("Ort"));
        QCOMPARE(Trimmen(QString("\r \r")), QString());
        QCOMPARE(Trimmen(QString::fromUtf8("\u00a0Ort")), QString::fromUtf8("\u00a0Ort"));   // no-break space stays
        QCOMPARE(JaWert("J"), QString("true"));
        for (const char *other : {"N", "j", " J", ""})
            QCOMPARE(JaWert(other), QString("false"));
        QCOMPARE(OderStriche("", 10), QString("__________"));
        QCOMPARE(OderStriche("x", 10), QString("x"));
    }

    // The frame's busy flag: a print running sets it; every end clears it.
    void frameClearsTheBusyFlagOnEveryEnd()
    {
        bool bArbeit = false;
        FormDruck d;
        d.bArbeit = &bArbeit;
        d.iNr = 5;
        d.sVorlage = "Bestellformular";
        d.sDateiname = "Probe";
        d.sLinks = "0,7";
        d.sLinksDanach = "2,0";
        d.bPortrait = false;
        d.bPortraitDanach = true;
        d.Lesen = [&] {
            [&] { QVERIFY(bArbeit); }();
            return bestellVars();
        };
        frmPrintPreview->ExpBtn->show();
        QVERIFY(FormDrucken(d));
        QCOMPARE(previews, 1);
        QCOMPARE(previewFile, QString("Probe"));
        QCOMPARE(previewLinks, QString("0,7"));
        QVERIFY(!previewPortrait);
        QVERIFY(previewText.contains("IDBNAME"));
        QVERIFY(frmPrintPreview->ExpBtn->isHidden());
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
        QVERIFY(frmPrintPreview->bPortrait);
        QVERIFY(!bArbeit);

        // A missing template: the engine's warning, the reset, and the flag clear.
        d.sVorlage = "fehlt";
        frmPrintPreview->bPortrait = false;
        boxes->expect("fehlt.doc nicht gefunden");
        QVERIFY(!FormDrucken(d));
        QVERIFY(!bArbeit);
        QCOMPARE(MainForm->sPAGELinks, QString("2,0"));
        QVERIFY(frmPrintPreview->bPortrait);

        // A registration refused: no preview, the margin of the fill stays, the flag clears.
        d.sVorlage = "Bestellformular";
        d.Lesen = [] { return FormVars(cMaxFormVars + 1, FormVar{1, "best1", ""}); };
        boxes->expect("maximale Anzahl der Formularvariablen");
        QVERIFY(!FormDrucken(d));
        QVERIFY(!bArbeit);
        QCOMPARE(MainForm->sPAGELinks, QString("0,7"));
        QCOMPARE(previews, 1);

        // A print that ends before its template is chosen.
        d.Vorbereiten = [] { return false; };
        QVERIFY(!FormDrucken(d));
        QVERIFY(!bArbeit);
    }

    void frameRefusesWithoutRecordOrWhileBusy()
    {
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
        d.iNr = 0;
        QVERIFY(!FormDrucken(d));
        d.iNr.reset();   // a print without a record to test
        QVERIFY(FormDrucken(d));
        QCOMPARE(previews, 1);
    }
};

QZMOX_TEST_MAIN(TestWurfFormulare)
#include "tst_wurfformulare.moc"
