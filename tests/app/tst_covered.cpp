// A module or search page that another one covers in the main window stays open as
// it was, but takes neither the focus nor a key until it lies on top again.
#include "ProgramTest.h"

#include "Einzelhund.h"
#include "Main.h"
#include "WurfModul.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace testing;

namespace {

// Two litters, two single dogs and two breeders: every list shows two rows at least.
void fill(Sql &sql)
{
    sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM) values (11, 0, 'Huber', 'Hans')");
    sql.exec("insert into ADR (ADNR, TYP, NNAM, VNAM) values (12, 0, 'Maier', 'Eva')");
    sql.exec("insert into WURF (WUID, STAT, BUCH, WTAG, ZUNR) values (1, 1, 'A', '05.03.2021', 11)");
    sql.exec("insert into WURF (WUID, STAT, BUCH, WTAG, ZUNR) values (2, 1, 'B', '06.04.2022', 12)");
    sql.exec("insert into WURF (WUID, STAT, ETNR) values (3, 2, 11)");
    sql.exec("insert into HUND (LFNR, NAME, WUID, STAT, ETNR, ZUNR) values (3, 'Cäsar', 3, 2, 11, 11)");
    sql.exec("insert into WURF (WUID, STAT, ETNR) values (4, 2, 12)");
    sql.exec("insert into HUND (LFNR, NAME, WUID, STAT, ETNR, ZUNR) values (4, 'Dora', 4, 2, 12, 12)");
}

// What shows right of the button column when its button is pressed.
struct Layer {
    QPushButton *button;
    QWidget *widget;
    ui::DbGrid *grid;
    QLineEdit *criterion;     // a page's first search field; none in a module
    QAbstractButton *unseen;  // what a key must not reach while covered: a module's
                              // "löschen", a page's button that empties its fields
    QPushButton *end;         // its own "Beenden"
    bool ownList = true;      // the address list shows the shared scratch query, which
                              // the modules use as well
};

Layer layer(const QString &name)
{
    TMainForm *m = MainForm;
    if (name == "Wurf") {
        auto *w = static_cast<TWurfForm *>(WurfForm);
        return {m->BtnWurf, w, w->dbgWurf, nullptr, w->btnDeleteWurf, w->btnEnd};
    }
    if (name == "Einzelhund") {
        auto *e = static_cast<TEinzelhundForm *>(EinzelhundForm);
        return {m->BtnEinzelhund, e, e->grdEinzelhunde, nullptr, e->btnDeleteWurf, e->btnEnd};
    }
    if (name == "Hunde")
        return {m->HundeBtn, m->HundePage, m->HundeGrid, m->HundName, m->EmptySearchFldsBtn, m->btnHunde_End};
    return {m->AdressBtn, m->AdressPage, m->SearchAdrGrid, m->SearchNNEdit, m->AdrSFLeerenBtn, m->btnClose, false};
}

bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled();
}

// The first control inside widget that Tab reaches.
QWidget *firstField(QWidget *widget)
{
    for (QWidget *w = widget->nextInFocusChain(); w != widget; w = w->nextInFocusChain())
        if (widget->isAncestorOf(w) && takesTab(w))
            return w;
    return nullptr;
}

// Tab pressed more often than the main window has controls, from where the focus is:
// every control the focus met on its way (a null where it was lost).
QList<QWidget *> tabRound()
{
    const QList<QWidget *> all = MainForm->findChildren<QWidget *>();
    const auto presses = std::count_if(all.begin(), all.end(), [](QWidget *w) { return w->focusPolicy() & Qt::TabFocus; });
    QList<QWidget *> met;
    for (qsizetype i = 0; i <= presses; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        keyStroke(focus, Qt::Key_Tab);
        met << QApplication::focusWidget();
    }
    return met;
}

QString where(const QWidget *w)
{
    return w ? w->objectName() + " (" + w->metaObject()->className() + ")" : QString("nowhere");
}

} // namespace

class TestCovered : public ProgramTest {
    Q_OBJECT

    int rows(const QString &where) { return sql->value("select count(*) from WURF where " + where).toInt(); }

private slots:
    void init()
    {
        setUp(fill, {.sql = true, .boxes = true});
        QApplication::setActiveWindow(MainForm);
    }
    void cleanup() { tearDown(); }

    void coveredTakesNoFocusNorKey_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<bool>("back");   // the upper one's "Beenden" shows the lower one again
        // A module leaves what it covers open beneath it.
        QTest::newRow("Einzelhund over Wurf") << "Wurf" << "Einzelhund" << true;
        QTest::newRow("Wurf over Einzelhund") << "Einzelhund" << "Wurf" << false;
        QTest::newRow("Einzelhund over Hunde") << "Hunde" << "Einzelhund" << true;
        QTest::newRow("Wurf over Hunde") << "Hunde" << "Wurf" << false;
        QTest::newRow("Einzelhund over Adressen") << "Adressen" << "Einzelhund" << true;
        QTest::newRow("Wurf over Adressen") << "Adressen" << "Wurf" << false;
        // A page closes what was open.
        QTest::newRow("Hunde over Wurf") << "Wurf" << "Hunde" << false;
        QTest::newRow("Adressen over Einzelhund") << "Einzelhund" << "Adressen" << false;
        QTest::newRow("Adressen over Hunde") << "Hunde" << "Adressen" << false;
        QTest::newRow("Hunde over Adressen") << "Adressen" << "Hunde" << false;
    }

    void coveredTakesNoFocusNorKey()
    {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(bool, back);
        const Layer a = layer(lower), b = layer(upper);
        QTest::mouseClick(a.button, Qt::LeftButton);
        QTest::mouseClick(a.grid->viewport(), Qt::LeftButton, {}, rowCentre(a.grid, 1));
        if (a.criterion)
            QTest::keyClicks(a.criterion, "Ma");
        QCOMPARE(a.grid->currentIndex().row(), 1);

        QTest::mouseClick(b.button, Qt::LeftButton);
        QVERIFY(b.widget->isVisible());
        const bool open = a.widget->isVisible();
        QCOMPARE(open, upper == "Wurf" || upper == "Einzelhund");

        QWidget *start = firstField(b.widget);
        QVERIFY(start);
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);
        const QList<QWidget *> met = tabRound();
        for (QWidget *w : met)
            QVERIFY2(w && w->isVisible() && !a.widget->isAncestorOf(w), qPrintable(where(w)));
        QVERIFY2(met.contains(start) && met.contains(MainForm->BtnWurf), "Tab went round the window");

        // A key that reaches the covered control all the same does nothing.
        if (open) {
            a.unseen->setFocus();
            QVERIFY(QApplication::focusWidget() != a.unseen);
            QTest::keyClick(a.unseen, Qt::Key_Space);
        }
        QCOMPARE(rows("stat = 1"), 2);
        QCOMPARE(rows("stat = 2"), 2);
        if (a.criterion && open)
            QCOMPARE(a.criterion->text(), QString("Ma"));
        if (!back)
            return;

        // Back on top, it is as it was, and its controls take the focus and the keys again.
        QTest::mouseClick(b.end, Qt::LeftButton);
        QVERIFY(!b.widget->isVisible());
        QVERIFY(a.widget->isVisible());
        if (a.ownList)
            QCOMPARE(a.grid->currentIndex().row(), 1);
        if (a.criterion)
            QCOMPARE(a.criterion->text(), QString("Ma"));
        QVERIFY2(a.widget->isAncestorOf(QApplication::focusWidget()), qPrintable(where(QApplication::focusWidget())));
        QVERIFY(tabRound().contains(a.unseen));
        a.unseen->setFocus();
        if (a.criterion) {
            keyStroke(a.unseen, Qt::Key_Space);
            QCOMPARE(a.criterion->text(), QString());
        } else {
            boxes->expect("wirklich gelöscht werden ?", ui::mrNo);
            keyStroke(a.unseen, Qt::Key_Space);
            QVERIFY(boxes->allAnswered());
        }
    }
};

QZMOX_TEST_MAIN(TestCovered)
#include "tst_covered.moc"
