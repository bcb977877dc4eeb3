// Key releases act only in the control that received the key's press: the Enter
// that takes a row in a pick list or closes a message box does not act again in
// the control underneath, which gets its release.
#include "ProgramTest.h"

#include "Address.h"
#include "LGauswahl.h"
#include "Main.h"
#include "Einzelhund.h"
#include "OGauswahl.h"
#include "WurfModul.h"
#include "dbUnit.h"

#include "DateEdit.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace testing;

namespace {

// A click of the mouse on widget at pos, through its window as the window system
// delivers it (a right click there opens the context menu).
void clickThroughWindow(QWidget *widget, Qt::MouseButton button, QPoint pos)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), button, {}, widget->mapTo(window, pos));
}

} // namespace

class TestKeys : public ProgramTest {
    Q_OBJECT

private slots:
    void init()
    {
        setUp([](Sql &sql) {
            sql.exec("insert into ADR (ADNR, TYP, ANNR, NNAM, VNAM, LKZ) values (11, 0, 1, 'Huber', 'Hans', 'D')");
            sql.exec("insert into WURF (WUID, STAT, WTAG) values (1, 1, '05.03.2021')");
            sql.exec("insert into HUND (LFNR, NAME, WUID, ZUNR) values (10000001, 'Asta', 1, 11)");
        });
    }
    void cleanup() { tearDown(); }

    // The focus is never in a control the user cannot see. "ID - Wurf" focuses a field of
    // the entry page while the overview is shown: keys typed then go to what is shown,
    // "Wurf bearbeiten" has nothing to ask, and each module and page keeps it so.
    void focusIsOnlyInWhatIsShown()
    {
        QApplication::setActiveWindow(MainForm);
        const auto typeAndCheck = [](const char *where) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(!focus || focus->isVisible(), qPrintable(QString(where) + ": " + focus->objectName()));
                QTest::keyClicks(focus ? focus : MainForm, "x7");
        };
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        typeAndCheck("ID - Wurf");
        auto *wurf = static_cast<TWurfForm *>(WurfForm);
        QCOMPARE(wurf->Hund_VaterAKZ->text(), QString());
        Boxes boxes;
        QTest::mouseClick(wurf->btnEditWurf, Qt::LeftButton);
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.shown().value(0).text));
        QCOMPARE(wurf->PageControl1->currentIndex(), 1);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
        QTest::mouseClick(MainForm->BtnEinzelhund, Qt::LeftButton);
        typeAndCheck("ID - Einzelhund");
        auto *einzel = static_cast<TEinzelhundForm *>(EinzelhundForm);
        QTest::mouseClick(einzel->btnNewWurf, Qt::LeftButton);
        typeAndCheck("Neuanlage Einzelhund");
        boxes.expect("Änderungen speichern ?", ui::mrNo);   // typed into the shown entry
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        typeAndCheck("Hunde");
        QTest::mouseClick(MainForm->AdressBtn, Qt::LeftButton);
        typeAndCheck("Adressen");
        QVERIFY(boxes.allAnswered());
    }

    // Going to a field's own context menu (or a date field's calendar) is no leaving of
    // the field: no exit step runs ("Wurftag" would show the stud-dog owner's tab and focus
    // its first name), the focus stays and "Einfügen" replaces the selected text.
    void contextMenuIsNoLeaving_data()
    {
        QTest::addColumn<bool>("litter");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("litter: Wurftag") << true << "edWurftag" << "42";
        QTest::newRow("litter: Decktag") << true << "edDecktag" << "42";
        QTest::newRow("litter: Zwingername") << true << "edZName" << " 42 ";
        QTest::newRow("single dog: Wurftag") << false << "Hund_WurfTag" << "42";
        QTest::newRow("single dog: Transponder") << false << "edTranspond" << "42";
    }

    void contextMenuIsNoLeaving()
    {
        QFETCH(bool, litter);
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QApplication::setActiveWindow(MainForm);
        QTest::mouseClick(litter ? MainForm->BtnWurf : MainForm->BtnEinzelhund, Qt::LeftButton);
        auto *wurf = static_cast<TWurfForm *>(WurfForm);
        auto *einzel = static_cast<TEinzelhundForm *>(EinzelhundForm);
        QTest::mouseClick(litter ? wurf->btnNewWurf : einzel->btnNewWurf, Qt::LeftButton);
        QTabWidget *tabs = litter ? wurf->AdressPageControl : einzel->AdressPageControl;
        tabs->setCurrentIndex(2);
        QWidget *module = litter ? static_cast<QWidget *>(wurf) : einzel;
        auto *date = module->findChild<ui::DateEdit *>(field);
        QLineEdit *edit = date ? date->lineEdit() : module->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setText("01.01.2020");
        clickThroughWindow(edit, Qt::LeftButton, QPoint(4, edit->height() / 2));
        QCOMPARE(QApplication::focusWidget(), edit);
        edit->selectAll();
        QApplication::clipboard()->setText(" 42 ");

        clickThroughWindow(edit, Qt::RightButton, QPoint(4, edit->height() / 2));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto *paste = menu->findChild<QAction *>("edit-paste");
        QVERIFY(paste);
        clickThroughWindow(menu, Qt::LeftButton, menu->actionGeometry(paste).center());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(edit->text(), pasted);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(tabs->currentIndex(), 2);
        if (date) {   // a date field's calendar is its own popup too
            clickThroughWindow(date->findChild<QToolButton *>(), Qt::LeftButton, QPoint(3, 3));
            QVERIFY(date->calendar() && QApplication::activePopupWidget() == date->calendar());
            date->calendar()->close();
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(tabs->currentIndex(), 2);
        }
        // Leaving the field for real still runs its exit step.
        if (field == "edWurftag") {
            QTest::keyClick(edit, Qt::Key_Tab);
            QCOMPARE(tabs->currentIndex(), 0);
            QCOMPARE(QApplication::focusWidget(), wurf->tab[0].vnam);
        }
    }

    void enterTakingAGroupDoesNotOpenTheListAgain_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("regional group") << "edLGName";
        QTest::newRow("local group") << "edOGName";
    }

    void enterTakingAGroupDoesNotOpenTheListAgain()
    {
        QFETCH(QString, field);
        const bool regional = field == "edLGName";
        TPickListForm *list = regional ? static_cast<TPickListForm *>(LGauswahlForm) : OGauswahlForm;
        int opened = 0;
        QString taken;
        // The list takes its first row on the press of Enter and closes.
        onModal(list, [&] {
            ++opened;
            taken = DataModule1->q1->FieldByName(regional ? "lgname" : "bez").AsString();
            QTest::keyPress(list->dbgOrt, Qt::Key_Return);
        });
        AddressForm->iAdrID = 11;
        onModal(AddressForm, [&] {
            auto *edit = AddressForm->findChild<QLineEdit *>(field);
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(opened, 1);
            QVERIFY(!taken.isEmpty());
            QCOMPARE(edit->text(), taken);
            QTest::keyRelease(edit, Qt::Key_Return);   // the release of the list's Enter
            QCOMPARE(opened, 1);
            QTest::keyClick(edit, Qt::Key_Return);     // a new Enter in the field
            QCOMPARE(opened, 2);
            AddressForm->AdrAbbrBtn->click();
        });
        QCOMPARE(AddressForm->ShowModal(), int(ui::mrNo));
    }

    // A search that fails shows its error once: the Enter that closes the box does
    // not start the search again when it is released in the search field.
    void enterClosingTheErrorBoxDoesNotSearchAgain()
    {
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        DataModule1->q2->Close();   // a refused search leaves the list as it was
        QTest::keyClicks(MainForm->WTag, "gestern");
        ui::setResponder({});   // the real box, closed by the press of Enter as a user does
        QStringList boxes;
        QTimer user;
        connect(&user, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes << box->text();
                QTest::keyPress(box, Qt::Key_Return);
            }
        });
        user.start(0);
        QTest::keyClick(MainForm->WTag, Qt::Key_Return);
        QTest::keyRelease(MainForm->WTag, Qt::Key_Return);   // the release of the box's Enter
        user.stop();
        installStrictResponder();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(!DataModule1->q2->Active());
        // Enter pressed in the field again searches again.
        MainForm->WTag->clear();
        QTest::keyClick(MainForm->WTag, Qt::Key_Return);
        QVERIFY(DataModule1->q2->Active());
    }
};

QZMOX_TEST_MAIN(TestKeys)
#include "tst_keys.moc"
