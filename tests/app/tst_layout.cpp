// Every window shows its content whole, at the main window's minimum size and at
// its start size: text boxes wide enough for their values, labels and captions not
// cut, no two controls on top of each other, and a module covering exactly its area.
#include "TestSupport.h"

#include "Bestellung.h"
#include "DateEdit.h"
#include "Fit.h"
#include "EinzelhundFormulare.h"
#include "Hundbearb.h"
#include "Main.h"
#include "Modul.h"
#include "Welpebearb.h"
#include "WurfFormulare.h"
#include "WurfModul.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using namespace testing;

namespace {

// Typical values: a name or kennel name of about 25 characters, and a whole date.
const QString cTypicalName = "Bernhard vom Weißen Stein";
const QString cDate = "24.12.2026";

template <typename T> bool inside(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const T *>(p))
            return true;
    return false;
}

// A control the user sees as one: not a part of a grid, a tab row, a list box or a date field.
bool isControl(const QWidget *w)
{
    if (inside<QAbstractItemView>(w) || inside<QTabBar>(w) || inside<QComboBox>(w) || inside<ui::DateEdit>(w)
        || inside<QCalendarWidget>(w) || qobject_cast<const QTabBar *>(w))
        return false;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const ui::DateEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QLabel *>(w)
           || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QTableView *>(w);
}

QList<QWidget *> visibleControls(QWidget *root)
{
    QList<QWidget *> controls;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->isVisible() && isControl(w))
            controls << w;
    return controls;
}

QString nameOf(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        if (auto *label = qobject_cast<const QLabel *>(w))
            name = "label \"" + label->text() + "\"";
    for (const QWidget *p = w->parentWidget(); p && name.isEmpty(); p = p->parentWidget())
        name = p->objectName().isEmpty() ? QString() : "(in " + p->objectName() + ")";
    return QString(w->metaObject()->className()) + " " + name;
}

// The longest text the user can put into edit, up to a typical name.
QString typicalText(const QLineEdit *edit)
{
    const int limit = edit->maxLength() < 32767 ? edit->maxLength() : cTypicalName.size();
    return cTypicalName.left(limit);
}

// Fills every visible box with a typical value; then every value, label, caption and
// list entry of the window must show whole, and no two controls may overlap.
void checkShownWhole(QWidget *window, const QString &where)
{
    const QList<QWidget *> controls = visibleControls(window);
    for (QWidget *w : controls) {
        const QString what = where + ": " + nameOf(w);
        if (auto *date = qobject_cast<ui::DateEdit *>(w)) {
            date->setText(cDate);
            QVERIFY2(date->lineEdit()->fontMetrics().horizontalAdvance(cDate) <= textRoom(date->lineEdit()),
                     qPrintable(what + " cuts a date"));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            const QString text = typicalText(edit);
            edit->setText(text);
            QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= textRoom(edit),
                     qPrintable(what + " cuts \"" + text + "\""));
        } else if (auto *code = qobject_cast<ui::CodeComboBox *>(w)) {
            for (int i = 0; i < code->count(); ++i) {
                const QString name = ui::CodeComboBox::descriptionOf(code->itemText(i));
                if (name.size() <= ui::cTypicalChars)
                    QVERIFY2(code->fontMetrics().horizontalAdvance(name) <= nameRoom(code),
                             qPrintable(what + " cuts " + name));
            }
        }
        if (!qobject_cast<QTableView *>(w)) {
            const QSize needed = w->minimumSizeHint();
            QVERIFY2(w->width() >= needed.width() && w->height() >= needed.height(),
                     qPrintable(what + QString(" is squeezed to %1x%2 (needs %3x%4)")
                                           .arg(w->width()).arg(w->height()).arg(needed.width()).arg(needed.height())));
        }
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i], *b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapTo(window, QPoint()), a->size()), rb(b->mapTo(window, QPoint()), b->size());
            QVERIFY2(!ra.intersects(rb), qPrintable(where + ": " + nameOf(a) + " overlaps " + nameOf(b)));
        }
}

// Lets the layouts and the scroll pages follow what the test changed.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Shows page index of tabs, and every page that holds it, without the windows' tab handlers.
void showTab(QTabWidget *tabs, int index)
{
    for (QWidget *w = tabs->widget(index); w; w = w->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *owner = qobject_cast<QTabWidget *>(stack->parentWidget())) {
                const QSignalBlocker quiet(owner);
                owner->setCurrentIndex(owner->indexOf(w));
            }
    settle();
}

// Every page of every page control of window in turn.
void checkEveryPage(QWidget *window, const QString &where)
{
    const QList<QTabWidget *> tabs = window->findChildren<QTabWidget *>();
    if (tabs.isEmpty())
        checkShownWhole(window, where);
    for (QTabWidget *t : tabs)
        for (int i = 0; i < t->count(); ++i) {
            showTab(t, i);
            checkShownWhole(window, where + " " + t->objectName() + " \"" + t->tabText(i).trimmed() + "\"");
            if (QTest::currentTestFailed())
                return;
        }
}

// The area right of the button column, below the menu and above the status bar.
QRect moduleArea()
{
    const int left = MainForm->JvPanel1->mapTo(MainForm, QPoint(MainForm->JvPanel1->width(), 0)).x();
    const int top = MainForm->MainMenu1->geometry().bottom() + 1;
    const int bottom = MainForm->StatBarMain->geometry().top();
    return QRect(left, top, MainForm->width() - left, bottom - top);
}

QRect inMainWindow(QWidget *w)
{
    return QRect(w->mapTo(MainForm, QPoint()), w->size());
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<Environment> env;
    std::unique_ptr<Boxes> boxes;
    QSize startSize;

private slots:
    void init()
    {
        env = std::make_unique<Environment>();
        boxes = std::make_unique<Boxes>();
        startProgram();
        startSize = MainForm->size();
    }
    void cleanup()
    {
        stopProgram();
        QVERIFY(boxes->allAnswered());
        boxes.reset();
        env.reset();
    }

    void mainWindowOpensWithRoomForTheLargestModule()
    {
        const QRect free = MainForm->screen()->availableGeometry();
        QVERIFY(free.contains(MainForm->frameGeometry()));
        QCOMPARE(MainForm->frameGeometry().center(), free.center());
        QVERIFY(startSize.width() >= 800 && startSize.height() >= 600);
        // With room on the screen, neither module has to scroll.
        QVERIFY(free.width() >= 1400 && free.height() >= 900);
        for (TModulForm *modul : {WurfForm, EinzelhundForm}) {
            MainForm->SetWurf(modul == WurfForm);
            MainForm->SetEinzelhund(modul == EinzelhundForm);
            settle();
            QVERIFY2(modul->contentSize().width() <= modul->width()
                         && modul->contentSize().height() <= modul->height(),
                     qPrintable(modul->objectName() + " does not fit its start size"));
        }
    }

    void windowsShowTheirContentWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("minimum");
        for (const char *window : {"WurfForm", "EinzelhundForm", "HundePage", "AdressPage", "HundeBearbForm",
                                   "WelpeBearbForm", "AddressForm", "BestellungForm", "WurfFormulareForm",
                                   "EinzelhundFormulareForm", "FormHsel", "Formadrselmtg"}) {
            QTest::addRow("%s at the minimum size", window) << window << true;
            QTest::addRow("%s at the start size", window) << window << false;
        }
    }
    void windowsShowTheirContentWhole()
    {
        QFETCH(QString, window);
        QFETCH(bool, minimum);
        MainForm->resize(minimum ? MainForm->minimumSize() : startSize);
        settle();
        if (window == "HundePage" || window == "AdressPage") {
            QTest::mouseClick(window == "HundePage" ? MainForm->HundeBtn : MainForm->AdressBtn, Qt::LeftButton);
            checkShownWhole(window == "HundePage" ? MainForm->HundePage : MainForm->AdressPage, window);
        } else if (window == "WurfForm" || window == "EinzelhundForm") {
            QTest::mouseClick(window == "WurfForm" ? MainForm->BtnWurf : MainForm->BtnEinzelhund, Qt::LeftButton);
            settle();
            TModulForm *modul = window == "WurfForm" ? WurfForm : EinzelhundForm;
            QVERIFY(modul->isVisible());
            QCOMPARE(inMainWindow(modul), moduleArea());
            checkEveryPage(modul, window);
        } else {
            auto *dialog = MainForm->window()->findChild<QWidget *>(window);
            if (!dialog)
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->objectName() == window)
                        dialog = top;
            QVERIFY(dialog);
            dialog->show();
            settle();
            QVERIFY(dialog->screen()->availableGeometry().contains(dialog->geometry()));
            checkEveryPage(dialog, window);
            dialog->hide();
        }
    }

    // A module covers the page beneath it: nothing of the page can be clicked, so
    // its "Beenden" cannot hide a typed, unsaved litter without the question.
    void moduleCoversThePageBeneath_data()
    {
        QTest::addColumn<bool>("minimum");
        QTest::newRow("minimum size") << true;
        QTest::newRow("start size") << false;
    }
    void moduleCoversThePageBeneath()
    {
        QFETCH(bool, minimum);
        MainForm->resize(minimum ? MainForm->minimumSize() : startSize);
        QTest::mouseClick(MainForm->HundeBtn, Qt::LeftButton);
        QTest::mouseClick(MainForm->BtnWurf, Qt::LeftButton);
        settle();
        auto *wurf = static_cast<TWurfForm *>(WurfForm);
        QTest::mouseClick(wurf->btnNewWurf, Qt::LeftButton);
        QTest::keyClicks(wurf->Hund_VaterName, "Bello");
        QVERIFY(MainForm->HundePage->isVisible());

        for (QWidget *w : visibleControls(MainForm->HundePage)) {
            // The part of the control that its page does not scroll away.
            const QRect shown = w->visibleRegion().boundingRect();
            if (shown.isEmpty())
                continue;
            QWidget *top = MainForm->childAt(w->mapTo(MainForm, shown.center()));
            QVERIFY2(top == wurf || wurf->isAncestorOf(top), qPrintable(nameOf(w) + " can be clicked"));
        }
        // The keyboard still reaches the page's "Beenden": it asks the module first.
        boxes->expect("Änderungen speichern ?", ui::mrNo);
        MainForm->btnHunde_End->click();
        QVERIFY(boxes->allAnswered());
    }
};

// A screen larger than the program needs, so that the start size differs from the minimum.
int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    QFile config(dir.filePath("screen.json"));
    config.open(QIODevice::WriteOnly);
    config.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 1920, "height": 1200,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName("offscreen:configfile=" + config.fileName()));
    ui::Application app(argc, argv);
    installStrictResponder();
    TestLayout tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_layout.moc"
