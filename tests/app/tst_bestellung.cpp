// Orders of transponders and Go-Cards: the dialog on the orders table and the
// order form filled through the form engine.
#include "ProgramTest.h"

#include "Bestellung.h"
#include "Main.h"
#include "Print.h"
#include "dbUnit.h"
#include "preview.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace testing;

// Drives the modal orders dialog from inside it: init installs a modal hook, and runDialog stores
// a script that the hook runs for the orders dialog. Each test then checks the database file or
// the captured preview once the dialog has returned.
class TestBestellung : public ProgramTest {
    Q_OBJECT

    std::function<void()> script;   // runs inside the orders dialog
    // The preview is closed inside the hook, so its text, file name, page links setting and left
    // margin are copied here for the test to compare afterwards.
    QString previewText, previewFile, previewLinks;
    int previewMarginL = 0;
    // Counts print previews opened during one test; 0 proves that a refused count produced no
    // form, and 1 proves that exactly one form was made.
    int previews = 0;

    // The script must be stored before ShowModal, because the hook reads it. The checks that
    // follow rely on the dialog being closed by then, either by the script or by the hook's click
    // on Button1.
    void runDialog(std::function<void()> steps)
    {
        script = std::move(steps);
        BestellungForm->ShowModal();
    }

private slots:
    void init()
    {
        setUp({}, {.boxes = true});
        // The fixture object lives across all test functions, so the counter is reset here; the
        // preview strings are not reset and are only meaningful when previews is 1.
        previews = 0;
        // Only two forms are handled: the orders dialog runs the script, and the print preview is
        // recorded and closed; any other modal form gets no action from the hook.
        ui::Form::setModalHook([this](ui::Form *form) {
            if (form == BestellungForm) {
                script();
                // A script that already closed the dialog, as keys does with Button1, must not be
                // clicked again; otherwise Button1 closes it so ShowModal can return.
                if (BestellungForm->isVisible())
                    BestellungForm->Button1->click();
            } else if (form == frmPrintPreview) {
                // The preview's fields are read before btnClose, since closing it ends the print
                // step that filled them.
                ++previews;
                previewText = PrintForm->tx->Text();
                previewFile = frmPrintPreview->sFilename;
                previewLinks = MainForm->sPAGELinks;
                previewMarginL = PrintForm->tx->PageMarginL();
                frmPrintPreview->btnClose->click();
            }
        });
    }
    void cleanup() { tearDown(); }

    // New order switches from the list tab to the edit tab, with today's date, running number 1
    // and status 2 filled in; saving adds one grid row.
    void newOrderIsSavedAndCommitted()
    {
        runDialog([] {
            TBestellungForm *f = BestellungForm;
            QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet1);
            QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
            QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet2);
            QCOMPARE(f->edDatum->text(), QDate::currentDate().toString("dd.MM.yyyy"));
            QCOMPARE(f->edLfnr->text(), QString("1"));
            QCOMPARE(f->edStatus->text(), QString("2"));
            QTest::keyClicks(f->edChip, "5");
            QTest::keyClicks(f->edCard, "3");
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
            QCOMPARE(f->dbgBestellungen->model()->rowCount(), 1);
            // Column 1 is the date and column 2 the chip count, so other tests double-click column
            // 1 cells to open an order.
            QCOMPARE(f->dbgBestellungen->model()->headerData(1, Qt::Horizontal).toString(), QString("Datum"));
            QCOMPARE(f->dbgBestellungen->model()->index(0, 2).data().toString(), QString("5"));
        });
        // A fresh Sql on the database file reads the row after the dialog has closed, checking
        // what reached the file rather than what the grid shows.
        Sql sql(env->databaseFile());
        const auto rows = sql.rows("select LFNR, DATUM, CHIP, CARD, STAT from BESTELLUNG");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toInt(), 1);
        QCOMPARE(rows[0][1].toDate(), QDate::currentDate());
        QCOMPARE(rows[0][2].toInt(), 5);
        QCOMPARE(rows[0][3].toInt(), 3);
        QCOMPARE(rows[0][4].toInt(), 2);
    }

    void editAndDeleteAreCommittedAtOnce()
    {
        {
            // The block ends this Sql object's life before the dialog opens on the same file.
            Sql sql(env->databaseFile());
            sql.exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (1, '01.02.2026', 10, 0, 2)");
            sql.exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (2, '01.03.2026', 20, 4, 2)");
        }
        runDialog([] {
            TBestellungForm *f = BestellungForm;
            // Double-clicking row 1 opens the second order (chip 20) on the edit tab; the edit and
            // the delete must both reach the file without further steps.
            QTest::mouseDClick(f->dbgBestellungen->viewport(), Qt::LeftButton, {},
                               f->dbgBestellungen->visualRect(f->dbgBestellungen->model()->index(1, 1)).center());
            QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet2);
            QCOMPARE(f->edChip->text(), QString("20"));
            // Selecting all first makes the typed "25" replace "20" instead of giving "2025".
            f->edChip->selectAll();
            QTest::keyClicks(f->edChip, "25");
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
            // Delete acts on the grid's current row, so the list tab is shown and row 0 (LFNR 1)
            // is chosen first; afterwards only LFNR 2, now with chip 25, remains.
            f->PageControl1->setCurrentWidget(f->TabSheet1);
            f->dbgBestellungen->setCurrentIndex(f->dbgBestellungen->model()->index(0, 1));
            QTest::mouseClick(f->btnDeleteWurf, Qt::LeftButton);
            QCOMPARE(f->dbgBestellungen->model()->rowCount(), 1);
        });
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select count(*) from BESTELLUNG").toInt(), 1);
        QCOMPARE(sql.value("select CHIP from BESTELLUNG where LFNR = 2").toInt(), 25);
    }

    // Every change of the user reaches the row: keys without a character and the
    // context menu's paste too.
    void changesWithoutTypedCharactersAreSaved()
    {
        // The temporary Sql is gone at the end of the statement, before the dialog opens.
        Sql(env->databaseFile()).exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (1, '01.02.2026', 20, 4, 2)");
        runDialog([] {
            TBestellungForm *f = BestellungForm;
            QTest::mouseDClick(f->dbgBestellungen->viewport(), Qt::LeftButton, {},
                               f->dbgBestellungen->visualRect(f->dbgBestellungen->model()->index(0, 1)).center());
            // Home then Delete turns "20" into "0" without typing a character, and the row must
            // still take that change.
            QTest::keyClick(f->edChip, Qt::Key_Home);
            QTest::keyClick(f->edChip, Qt::Key_Delete);
            QCOMPARE(f->edChip->text(), QString("0"));
            // paste() is called directly, as the context menu would do; selectAll lets "9" replace
            // the card count 4.
            QApplication::clipboard()->setText("9");
            f->edCard->selectAll();
            f->edCard->paste();
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
        });
        Sql sql(env->databaseFile());
        QCOMPARE(sql.value("select CHIP from BESTELLUNG where LFNR = 1").toInt(), 0);
        QCOMPARE(sql.value("select CARD from BESTELLUNG where LFNR = 1").toInt(), 9);
    }

    // Esc does not close the dialog; Enter on a focused button clicks it.
    void keys()
    {
        runDialog([] {
            TBestellungForm *f = BestellungForm;
            // Escape is sent both to the grid and to an edit field, and neither closes the dialog.
            QTest::keyClick(f->dbgBestellungen, Qt::Key_Escape);
            QTest::keyClick(f->edChip, Qt::Key_Escape);
            QVERIFY(f->isVisible());
            f->btnNewWurf->setFocus();
            // Return on the focused New button acts as a click: the edit tab opens with running
            // number 1.
            QTest::keyClick(f->btnNewWurf, Qt::Key_Return);
            QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet2);
            QCOMPARE(f->edLfnr->text(), QString("1"));
            f->btnSave->setFocus();
            // Key_Enter is the keypad key; Save takes it as well as Return, and the count of 1
            // checked afterwards proves the save.
            QTest::keyClick(f->btnSave, Qt::Key_Enter);
            f->Button1->setFocus();
            // Return on Button1 closes the dialog, so the hook finds it hidden and clicks nothing.
            QTest::keyClick(f->Button1, Qt::Key_Return);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(Sql(env->databaseFile()).value("select count(*) from BESTELLUNG").toInt(), 1);
    }

    void dateFieldTakesDigitsAndPointsOnly()
    {
        runDialog([] {
            TBestellungForm *f = BestellungForm;
            QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
            f->edDatum->clear();
            // Letters are dropped as typed, so "1a2.b3" becomes "12.3".
            QTest::keyClicks(f->edDatum, "1a2.b3");
            QCOMPARE(f->edDatum->text(), QString("12.3"));
            QTest::mouseClick(f->btnDeleteWurf, Qt::LeftButton);   // the unsaved row goes
        });
        QCOMPARE(Sql(env->databaseFile()).value("select count(*) from BESTELLUNG").toInt(), 0);
    }

    // The address surname carries spaces around it, and the form must still show the trimmed "Jörg
    // Müller," next to the order's counts, place and date.
    void orderForm()
    {
        {
            Sql sql(env->databaseFile());
            sql.exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (1, '10.12.2026', 12, 7, 2)");
            // The lowest LGNR is spliced into the insert unquoted, so the address points to an
            // existing LG row.
            const QString lg = sql.value("select min(LGNR) from LG").toString();
            sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ORT, LGNR, STAT) values (11, 7, ' Müller ', 'Jörg', "
                     "'Bad Tölz', " + lg + ", 2)");
        }
        const QString lgName = DataModule1->GetLGBez(Sql(env->databaseFile()).value("select min(LGNR) from LG").toString());
        // The hook captures "2,0", so setting "3,5" beforehand proves the print step sets this
        // value rather than leaving an earlier one.
        MainForm->sPAGELinks = "3,5";
        // The export button is shown first, so the later isHidden check proves the print step hid
        // it.
        frmPrintPreview->ExpBtn->show();
        runDialog([] { QTest::mouseClick(BestellungForm->btnDrucken, Qt::LeftButton); });
        QCOMPARE(previews, 1);
        // The preview's file name is built from the order's date, 10.12.2026.
        QCOMPARE(previewFile, QString("Bestellung_vom_10.12.2026"));
        // The print sets the left margin for its form, and the form is filled with it.
        QCOMPARE(previewLinks, QString("2,0"));
        QCOMPARE(previewMarginL, 1134);
        QVERIFY(frmPrintPreview->ExpBtn->isHidden());
        for (const QString &value : {QString("12"), QString("7"), QString("Bad Tölz"), QString("10.12.2026"),
                                     QString("Jörg Müller,"), lgName})
            QVERIFY2(previewText.contains(value), qPrintable(value));
        QVERIFY(!previewText.contains(lgName + ","));   // no district: the group ends without a comma
        QVERIFY(!previewText.contains('&'));
        // After filling, the cursor of the printed text is expected back at position 0.
        QCOMPARE(PrintForm->tx->SelStart(), 0);
    }

    // A district left empty or blank is none: no "Bezirk" and no comma before it.
    void orderFormDistrict_data()
    {
        // The value is spliced into the insert as it stands, so NULL stays unquoted and strings
        // carry their quotes.
        QTest::addColumn<QString>("bzrk");   // as a statement's value
        QTest::addColumn<QString>("printed");
        QTest::newRow("NULL") << "NULL" << "";
        QTest::newRow("empty") << "''" << "";
        // A district of spaces only is treated like an empty one.
        QTest::newRow("blank") << "'   '" << "";
        QTest::newRow("district") << "'Nord'" << "Bezirk Nord";
    }
    void orderFormDistrict()
    {
        QFETCH(QString, bzrk);
        QFETCH(QString, printed);
        QString lg;
        {
            Sql sql(env->databaseFile());
            sql.exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (1, '10.12.2026', 1, 0, 2)");
            lg = sql.value("select min(LGNR) from LG").toString();
            sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM, ORT, LGNR, BZRK, STAT) values (11, 7, 'Müller', 'Jörg', "
                     "'Bad Tölz', " + lg + ", " + bzrk + ", 2)");
        }
        const QString lgName = DataModule1->GetLGBez(lg);
        runDialog([] { QTest::mouseClick(BestellungForm->btnDrucken, Qt::LeftButton); });
        QCOMPARE(previews, 1);
        // "Bezirk" appears exactly when something is printed; for the three blank rows printed is
        // empty, so the contains check on the next line always passes for them.
        QCOMPARE(previewText.contains("Bezirk"), !printed.isEmpty());
        QVERIFY(previewText.contains(printed));
        // The LG name is followed by a comma only when a district comes after it.
        QCOMPARE(previewText.contains(lgName + ","), !printed.isEmpty());
    }

    // A new order typed and not saved: the form shows its counts, and the row is saved.
    void orderFormOfAnUnsavedOrder()
    {
        // Printing a typed and unsaved order must show its counts and also store the row; its file
        // name takes today's date, since a new order starts with it.
        runDialog([] {
            TBestellungForm *f = BestellungForm;
            QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
            QTest::keyClicks(f->edChip, "4711");
            QTest::keyClicks(f->edCard, "815");
            QTest::mouseClick(f->btnDrucken, Qt::LeftButton);
        });
        QCOMPARE(previews, 1);
        QVERIFY(previewText.contains("4711"));
        QVERIFY(previewText.contains("815"));
        QCOMPARE(previewFile, "Bestellung_vom_" + QDate::currentDate().toString("dd.MM.yyyy"));
        const auto rows = Sql(env->databaseFile()).rows("select CHIP, CARD from BESTELLUNG");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toInt(), 4711);
        QCOMPARE(rows[0][1].toInt(), 815);
    }

    // The counts take digits only, as every number field does: typed keys of another
    // kind (a sign, a letter, Enter) change nothing; a paste that the field cannot take
    // whole (a letter, a sign, a line break inside, more than five digits, a count
    // beyond the column) is refused naming the field, which keeps what it had.
    void countsTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");    // the count in the row; '' for none
        QTest::addColumn<QString>("message");   // '' when no box
        // Shared end of the refusal messages; each one starts with the refused text and the
        // field's label in quotes.
        const QString noNumber = "\" ist keine gültige Zahl.\nDas Feld nimmt nur die Ziffern 0 bis 9.";
        QTest::newRow("typed letter") << "edChip" << false << "12a3" << "123" << "";
        QTest::newRow("typed sign") << "edCard" << false << "-12" << "12" << "";
        QTest::newRow("typed line break") << "edChip" << false << "1\n2" << "12" << "";
        QTest::newRow("pasted letter") << "edChip" << true << "12a3" << "" << "\"12a3\" im Feld \"Transponder" + noNumber;
        QTest::newRow("pasted sign") << "edCard" << true << "-12" << "" << "\"-12\" im Feld \"Go Card" + noNumber;
        // The pasted line break appears as a space in the message, "1 2".
        QTest::newRow("pasted line break") << "edCard" << true << "1\n2" << "" << "\"1 2\" im Feld \"Go Card" + noNumber;
        QTest::newRow("pasted six digits") << "edChip" << true << "123456" << ""
                                           << "\"123456\" passt nicht in das Feld \"Transponder\".\n"
                                              "Es nimmt höchstens 5 Ziffern.";
        // 40000 has only five digits but exceeds 32767, so the column range gives the refusal, not
        // the digit limit.
        QTest::newRow("pasted beyond the column") << "edCard" << true << "40000" << ""
                                                  << "\"40000\" passt nicht in das Feld \"Go Card\".\n"
                                                     "Die Zahl darf höchstens 32767 sein.";
        // Blanks around the number and a trailing CR LF, as in a copied table cell, are stripped,
        // so " 42\r\n" is taken as 42.
        QTest::newRow("pasted cell") << "edChip" << true << " 42\r\n" << "42" << "";
    }
    void countsTakeDigitsOnly()
    {
        QFETCH(QString, field);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        if (!message.isEmpty())
            boxes->expect(message);
        QString shown;
        // Captures by reference because shown is written in the script and the fetched values are
        // read there.
        runDialog([&] {
            TBestellungForm *f = BestellungForm;
            QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
            auto *edit = f->findChild<ui::DbEdit *>(field);
            // The click gives the field the focus, which Ctrl+V and the typed keys need in order
            // to reach it.
            QTest::mouseClick(edit, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), edit);
            if (pasted) {
                QApplication::clipboard()->setText(text);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                // Typed text is split at '\n' and each break is sent as Return; for "1\n2" that is
                // "1", Return, "2", leaving "12".
                const QStringList lines = text.split('\n');
                for (int i = 0; i < lines.size(); ++i) {
                    if (i > 0)
                        QTest::keyClick(edit, Qt::Key_Return);
                    QTest::keyClicks(edit, lines[i]);
                }
            }
            // The field is read before Save, showing what the field kept.
            shown = edit->text();
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
        });
        QCOMPARE(shown, stored);
        const QString column = field == "edChip" ? "CHIP" : "CARD";
        const auto rows = Sql(env->databaseFile()).rows("select " + column + " from BESTELLUNG");
        QCOMPARE(rows.size(), 1);
        // A NULL column becomes an empty string, so a refused paste (stored "") matches a row with
        // no count.
        QCOMPARE(rows[0][0].isNull() ? QString() : rows[0][0].toString(), stored);
    }

    // Counts the small-integer columns cannot hold are refused before anything is
    // stored, by every button that saves.
    void countsOutOfRange_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refused");   // the field named in the message; '' when saved
        QTest::newRow("transponder 99999") << "99999" << "1" << "btnSave" << "Transponder";
        QTest::newRow("go card 40000") << "1" << "40000" << "btnSave" << "Go Card";
        QTest::newRow("before the form") << "99999" << "0" << "btnDrucken" << "Transponder";
        QTest::newRow("before a new order") << "0" << "40000" << "btnNewWurf" << "Go Card";
        // 32767 is the highest count accepted; the "none" row leaves both fields empty and still
        // saves a row.
        QTest::newRow("largest") << "32767" << "0" << "btnSave" << "";
        QTest::newRow("none") << "" << "" << "btnSave" << "";
    }
    void countsOutOfRange()
    {
        QFETCH(QString, chip);
        QFETCH(QString, card);
        QFETCH(QString, button);
        QFETCH(QString, refused);
        if (!refused.isEmpty())
            boxes->expect("Bitte bei \"" + refused + "\" eine Anzahl von 0 bis 32767 eingeben.");
        QString shown;
        runDialog([&] {
            TBestellungForm *f = BestellungForm;
            QTest::mouseClick(f->btnNewWurf, Qt::LeftButton);
            QTest::keyClicks(f->edChip, chip);
            QTest::keyClicks(f->edCard, card);
            // The button is looked up by object name; printing and New order must check the counts
            // just as Save does.
            QTest::mouseClick(f->findChild<QPushButton *>(button), Qt::LeftButton);
            shown = f->edChip->text();
            // A refusal keeps the edit tab shown, so the user stays on the rejected order.
            if (!refused.isEmpty())
                QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet2);
        });
        // No row produces a form: the btnDrucken row is refused, and the rest use Save or New.
        QCOMPARE(previews, 0);
        // A refused value is not cleared from the field; the typed chip text is still shown.
        QCOMPARE(shown, chip);
        const auto rows = Sql(env->databaseFile()).rows("select CHIP from BESTELLUNG");
        if (!refused.isEmpty()) {
            QVERIFY(rows.isEmpty());
            QCOMPARE(boxes->shown().value(0).caption, QString("Achtung !"));
        } else {
            QCOMPARE(rows.size(), 1);
            // An empty chip field stores NULL; toInt gives 0 for both NULL and "", so the next
            // check holds in every row.
            QCOMPARE(rows[0][0].isNull(), chip.isEmpty());
            QCOMPARE(rows[0][0].toInt(), chip.toInt());
        }
    }

    // Moving to another order posts the pending one without the dialog's check: the
    // row's small integer field refuses the count and the grid stays on that order.
    void countOutOfRangeRefusedWhenAnotherOrderIsChosen()
    {
        {
            Sql sql(env->databaseFile());
            sql.exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (1, '01.02.2026', 20, 4, 2)");
            sql.exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (2, '01.03.2026', 30, 5, 2)");
        }
        // This message comes from the row field's own range, -32768 to 32767, not from the
        // dialog's 0 to 32767 check.
        boxes->expect("'99999' ist kein gültiger Wert für das Feld 'Transponder'. Der erlaubte Bereich ist -32768 bis 32767.");
        runDialog([] {
            TBestellungForm *f = BestellungForm;
            QTest::mouseDClick(f->dbgBestellungen->viewport(), Qt::LeftButton, {},
                               f->dbgBestellungen->visualRect(f->dbgBestellungen->model()->index(0, 1)).center());
            f->edChip->selectAll();
            QTest::keyClicks(f->edChip, "99999");
            // Choosing another grid row posts the pending order with 99999, which the row refuses.
            f->PageControl1->setCurrentWidget(f->TabSheet1);
            f->dbgBestellungen->setCurrentIndex(f->dbgBestellungen->model()->index(1, 1));
            // qWait(0) lets pending events run, so the attempted move is finished before the
            // position is checked.
            QTest::qWait(0);
            // Both the table and the grid stay on the first order, the field keeps 99999, and the
            // stored chip stays 20.
            QCOMPARE(DataModule1->tBestel->RecNo(), 0);
            QCOMPARE(f->dbgBestellungen->currentIndex().row(), 0);
            QCOMPARE(f->edChip->text(), QString("99999"));
        });
        QCOMPARE(Sql(env->databaseFile()).value("select CHIP from BESTELLUNG where LFNR = 1").toInt(), 20);
    }

    void orderFormWithoutUserAddress()
    {
        // No user address is entered; the order form must still be made and must contain no '&'.
        Sql(env->databaseFile()).exec("insert into BESTELLUNG (LFNR, DATUM, CHIP, CARD, STAT) values (1, '10.12.2026', 1, 0, 2)");
        runDialog([] { QTest::mouseClick(BestellungForm->btnDrucken, Qt::LeftButton); });
        QCOMPARE(previews, 1);
        QVERIFY(!previewText.contains('&'));
    }
};

QZMOX_TEST_MAIN(TestBestellung)
#include "tst_bestellung.moc"
