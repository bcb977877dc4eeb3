// Every window shows its content whole, at the main window's minimum size and at
// its start size: text boxes wide enough for their values, labels and captions not
// cut, no two controls on top of each other, and a module covering exactly its area.
// Run on a large screen, a 1366 x 768 laptop and the 800 x 600 minimum: command
// buttons and page tabs stay in view (only fields scroll, and at 1366 x 768 nothing
// does), every Tab stop is a control the user sees, and the address editor's fields
// stand in the order the keys go through them.
#include "ProgramTest.h"

#include "Address.h"
#include "Bestellung.h"
#include "DateEdit.h"
#include "Fit.h"
#include "EinzelhundFormulare.h"
#include "Hundbearb.h"
#include "Einzelhund.h"
#include "Main.h"
#include "Modul.h"
#include "ScrollPage.h"
#include "TextControl.h"
#include "preview.h"
#include "Welpebearb.h"
#include "WurfFormulare.h"
#include "WurfModul.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QScrollBar>
#include <QSet>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using namespace testing;

namespace {

// The part of w that its window shows: its rectangle cut by each of its parents'.
QRect shownRect(const QWidget *w)
{
    QRect shown(w->mapTo(w->window(), QPoint()), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        shown &= QRect(p->isWindow() ? QPoint() : p->mapTo(p->window(), QPoint()), p->size());
    return shown;
}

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
            QVERIFY2(!shownRect(a).intersects(shownRect(b)),
                     qPrintable(where + ": " + nameOf(a) + " overlaps " + nameOf(b)));
        }
}

// Whether some scroll page below root has more content than room.
bool scrolls(QWidget *root)
{
    for (ui::ScrollPage *page : root->findChildren<ui::ScrollPage *>())
        if (page->isVisible()
            && (page->horizontalScrollBar()->maximum() > 0 || page->verticalScrollBar()->maximum() > 0))
            return true;
    return false;
}

// w wholly in view: nothing of it scrolled away or cut by its window.
bool wholeInView(QWidget *w)
{
    return w->isVisible() && shownRect(w) == QRect(w->mapTo(w->window(), QPoint()), w->size());
}

// A control the user sees: a box, a button, a list, a tab row, not a container or a
// scroll area that is drawn nowhere; and shown in its window.
bool visibleStop(QWidget *w)
{
    const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)
                         || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
                         || qobject_cast<QTabBar *>(w) || qobject_cast<QAbstractSpinBox *>(w);
    return control && w->isVisible() && !shownRect(w).isEmpty();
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

// Runs check on every page of every page control of window in turn (on the window
// once when it has none), with where naming the page; stops at the first failure.
void forEveryPage(QWidget *window, const QString &where, const std::function<void(const QString &)> &check)
{
    const QList<QTabWidget *> tabs = window->findChildren<QTabWidget *>();
    if (tabs.isEmpty())
        check(where);
    for (QTabWidget *t : tabs)
        for (int i = 0; i < t->count(); ++i) {
            showTab(t, i);
            check(where + " " + t->objectName() + " \"" + t->tabText(i).trimmed() + "\"");
            if (QTest::currentTestFailed())
                return;
        }
}

void checkEveryPage(QWidget *window, const QString &where)
{
    forEveryPage(window, where, [window](const QString &page) { checkShownWhole(window, page); });
}

// A window of the program by its name: a dialog, or a page or module of the main window.
QWidget *windowNamed(const QString &name)
{
    if (auto *w = MainForm->findChild<QWidget *>(name))
        return w;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
            return top;
    return nullptr;
}

// The buttons each window's users act with (a page's buttons only while it is shown);
// the buttons within a window's fields ("Weiter", "Züchter") scroll with them.
const QMap<QString, QStringList> cCommandButtons = {
    {"WurfForm", {"btnNewWurf", "btnEditWurf", "btnDeleteWurf", "btnDrucken", "btnEnd", "btnNeuWelpe",
                  "btnEditWelpe", "LoeschenBtn", "btnWurf_save", "btnUnterl", "btnClose", "btnZurueck3"}},
    {"EinzelhundForm",
     {"btnNewWurf", "btnEditWurf", "btnDeleteWurf", "Button1", "btnEnd", "SaveBtn", "AbbrErfBtn", "btnUnterl"}},
    {"HundePage", {"SuchenBtn", "AendernBtn", "NeuErfBtn", "btnHunde_End"}},
    {"AdressPage", {"AdrSuchenBtn", "AdrBearbeitenBtn", "AdrNeuBtn", "btnClose"}},
    {"HundeBearbForm", {"SaveBtn", "LoeschenBtn", "AbbrErfBtn"}},
    {"WelpeBearbForm", {"SaveBtn", "LoeschenBtn", "AbbrErfBtn"}},
    {"AddressForm", {"SaveBtn", "LoeschenBtn", "AdrAbbrBtn"}},
    {"frmPrintPreview", {"btnClose", "btnPrint", "PrSetupBtn", "btnPrevious", "btnNext", "btnPages", "SaveBtn"}}};

// The window's command buttons that its shown page holds, and its page tabs, are
// wholly in view; with room enough (1366 x 768 and more) nothing of it scrolls.
void checkCommandsInView(QWidget *window, const QString &where)
{
    for (const QString &name : cCommandButtons.value(window->objectName()))
        for (auto *b : window->findChildren<QAbstractButton *>(name))
            if (b->isVisible())
                QVERIFY2(wholeInView(b), qPrintable(where + ": " + name + " is out of view"));
    auto *pages = qobject_cast<QTabWidget *>(window);
    if (qobject_cast<TModulForm *>(window))
        pages = window->findChild<QTabWidget *>("PageControl1");
    if (pages)
        QVERIFY2(wholeInView(pages->tabBar()), qPrintable(where + ": the page tabs are out of view"));
    const QSize screen = window->screen()->availableGeometry().size();
    if (screen.width() >= 1366 && screen.height() >= 768)
        QVERIFY2(!scrolls(window), qPrintable(where + " scrolls"));
}

// The field that took the focus: a date field rather than its line edit.
QWidget *fieldOf(QWidget *focus)
{
    QWidget *parent = focus->parentWidget();
    return parent && parent->focusProxy() == focus ? parent : focus;
}

// The label the user reads a field by: the label naming it as its buddy, else the
// label right before it on its line (no other control between), in the first
// container (from the field outwards) that has labels.
QLabel *labelOf(QWidget *field, QWidget *body)
{
    for (QLabel *label : body->findChildren<QLabel *>())
        if (label->buddy() && (label->buddy() == field || label->buddy()->isAncestorOf(field)))
            return label;
    for (QWidget *w = field; w != body; w = w->parentWidget()) {
        QWidget *before = nullptr;
        const int line = w->geometry().center().y();
        for (QWidget *c : w->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = c->geometry();
            if (c->isVisible() && r.right() < w->x() && r.top() <= line && r.bottom() >= line
                && (!before || r.x() > before->x()))
                before = c;
        }
        if (auto *label = qobject_cast<QLabel *>(before))
            return label;
        if (w->parentWidget()->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            return nullptr;
    }
    return nullptr;
}

// The text of a label, where its alignment puts it.
QRect textOf(QLabel *label)
{
    const QRect all(label->mapTo(label->window(), QPoint()), label->size());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                               label->sizeHint().boundedTo(label->size()), all);
}

// How much of w its window shows, as "shown of all" pixels across and down.
QString shownOf(QWidget *w)
{
    const QRect shown = shownRect(w);
    return QString("%1 of %2 px across, %3 of %4 down")
        .arg(shown.width()).arg(w->width()).arg(shown.height()).arg(w->height());
}

// area (in its window) in view on page: whole, or filling the view where it is larger.
bool inView(const QRect &area, ui::ScrollPage *page)
{
    const QRect view = shownRect(page->viewport());
    const QSize shown = (area & view).size();
    return shown.width() == std::min(area.width(), view.width())
           && shown.height() == std::min(area.height(), view.height());
}

// What a field shows: the room it asks for from its left, at most all of it (a date in
// a stretched field, a check box's box and text).
QRect contentRectOf(QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint()), w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->size()));
}

// The scroll page holding w, if any.
ui::ScrollPage *scrollPageOf(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *page = qobject_cast<ui::ScrollPage *>(p))
            return page;
    return nullptr;
}

// Where a click ticks a check or radio box: its box and its text, in its window.
QRect clickRectOf(QAbstractButton *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const auto element =
        qobject_cast<QRadioButton *>(box) ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
    const QRect rect = box->style()->subElementRect(element, &option, box);
    return QRect(box->mapTo(box->window(), rect.topLeft()), rect.size());
}

// The check and radio boxes the user can click below root, each on a scroll page.
QList<QAbstractButton *> boxesShown(QWidget *root)
{
    QList<QAbstractButton *> boxes;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if ((qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) && b->isVisible() && b->isEnabled()
            && scrollPageOf(b))
            boxes << b;
    return boxes;
}

// Leaves box unticked, so that a click on it shows: a radio box by ticking another of its group.
void untick(QAbstractButton *box)
{
    if (!box->isChecked() || !qobject_cast<QRadioButton *>(box))
        return;
    if (QButtonGroup *group = box->group())
        for (QAbstractButton *other : group->buttons())
            if (other != box) {
                other->setChecked(true);
                return;
            }
    box->setChecked(false);
}

// The scroll bars of every scroll page holding w, from the inmost out.
QList<QScrollBar *> barsAround(QWidget *w)
{
    QList<QScrollBar *> bars;
    for (ui::ScrollPage *page = scrollPageOf(w); page; page = scrollPageOf(page))
        bars << page->horizontalScrollBar() << page->verticalScrollBar();
    return bars;
}

QList<int> valuesOf(const QList<QScrollBar *> &bars)
{
    QList<int> values;
    for (QScrollBar *bar : bars)
        values << bar->value();
    return values;
}

void setValues(const QList<QScrollBar *> &bars, const QList<int> &values)
{
    for (int i = 0; i < bars.size(); ++i)
        bars[i]->setValue(values[i]);
    settle();
}

// Checks what Tab shows of field, on its scroll page: what the field shows (from its
// left) in view, a check or radio box with its box and text from the left, the field's
// label whole (where the view is too narrow for both, as much of it as fits); and the
// page moved (from the bars before the Tab) only for a field that was not in view with
// its label (or alone, where both do not fit) already.
void checkShownByTab(QWidget *field, ui::ScrollPage *scroll, const QHash<QScrollBar *, int> &before)
{
    const QRect content = contentRectOf(field);
    QVERIFY2(inView(content, scroll), qPrintable(nameOf(field) + " shows " + shownOf(field)));
    if (qobject_cast<QCheckBox *>(field) || qobject_cast<QRadioButton *>(field)) {
        const QRect box = clickRectOf(static_cast<QAbstractButton *>(field));
        QVERIFY2(inView(box, scroll) && box.left() >= shownRect(scroll->viewport()).left(),
                 qPrintable(nameOf(field) + "'s box is out of view"));
    }
    if (QLabel *label = labelOf(field, scroll->body()))
        QVERIFY2(inView(content | textOf(label), scroll),
                 qPrintable(nameOf(field) + "'s label \"" + label->text() + "\" is out of view"));
    const QList<QScrollBar *> bars = barsAround(field);
    const QList<int> now = valuesOf(bars);
    QList<int> then;
    for (QScrollBar *bar : bars)
        then << before.value(bar, bar->value());
    if (then == now)
        return;
    setValues(bars, then);
    const QRect view = shownRect(scroll->viewport()), thenContent = contentRectOf(field);
    QLabel *label = labelOf(field, scroll->body());
    const QRect labelled = label ? thenContent | textOf(label) : thenContent;
    const bool both = labelled.width() <= view.width() && labelled.height() <= view.height();
    const bool wasInView = view.contains(both ? labelled : thenContent);
    setValues(bars, now);
    QVERIFY2(!wasInView, qPrintable("the page moved for " + nameOf(field) + " in view"));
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

class TestLayout : public ProgramTest {
    Q_OBJECT

    QSize startSize;

private slots:
    void init()
    {
        setUp({}, {.boxes = true});
        startSize = MainForm->size();
    }
    void cleanup() { tearDown(); }

    void mainWindowOpensWithRoomForTheLargestModule()
    {
        const QRect free = MainForm->screen()->availableGeometry();
        if (free.width() < 1400 || free.height() < 900)
            QSKIP("a large screen only");
        QVERIFY(free.contains(MainForm->frameGeometry()));
        QCOMPARE(MainForm->frameGeometry().center(), free.center());
        QVERIFY(startSize.width() >= 800 && startSize.height() >= 600);
        // With room on the screen, neither module has to scroll.
        for (TModulForm *modul : {WurfForm, EinzelhundForm}) {
            MainForm->SetWurf(modul == WurfForm);
            MainForm->SetEinzelhund(modul == EinzelhundForm);
            settle();
            forEveryPage(modul, modul->objectName(), [modul](const QString &page) {
                QVERIFY2(!scrolls(modul), qPrintable(page + " does not fit the start size"));
            });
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

    void commandButtonsAndTabsInView_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &window : cCommandButtons.keys())
            QTest::newRow(qPrintable(window)) << window;
    }
    void commandButtonsAndTabsInView()
    {
        QFETCH(QString, window);
        if (window == "frmPrintPreview") {
            // A landscape form, the preview's widest page.
            text::TextControl tx;
            tx.SetPageWidth(16837);
            tx.SetPageHeight(11906);
            tx.SetSelText("Wurfmeldeschein Seite 2");
            ui::Form::setModalHook([](ui::Form *f) {
                QVERIFY(f->screen()->availableGeometry().contains(f->frameGeometry()));
                checkCommandsInView(f, "frmPrintPreview");
                f->Close();
            });
            frmPrintPreview->ShowPreview(&tx);
            ui::Form::setModalHook({});
            return;
        }
        QWidget *w = windowNamed(window);
        QVERIFY(w);
        if (auto *modul = qobject_cast<TModulForm *>(w)) {
            QTest::mouseClick(modul == WurfForm ? MainForm->BtnWurf : MainForm->BtnEinzelhund, Qt::LeftButton);
        } else if (w == MainForm->HundePage || w == MainForm->AdressPage) {
            QTest::mouseClick(w == MainForm->HundePage ? MainForm->HundeBtn : MainForm->AdressBtn, Qt::LeftButton);
        } else {
            w->show();
            settle();
            QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
        }
        settle();
        forEveryPage(w, window, [w](const QString &page) { checkCommandsInView(w, page); });
        if (w->isWindow())
            w->hide();
    }

    // Tab goes from control to control of each page; it never stops on something the
    // user cannot see (a scroll area drawn nowhere, a control scrolled away).
    void tabStopsAreVisible_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("page");
        for (int page = 0; page < 4; ++page)
            QTest::addRow("WurfForm page %d", page) << "WurfForm" << page;
        for (int page = 0; page < 2; ++page)
            QTest::addRow("EinzelhundForm page %d", page) << "EinzelhundForm" << page;
        QTest::newRow("HundePage") << "HundePage" << 0;
        QTest::newRow("AdressPage") << "AdressPage" << 0;
    }
    void tabStopsAreVisible()
    {
        QFETCH(QString, window);
        QFETCH(int, page);
        QWidget *w = windowNamed(window);
        QVERIFY(w);
        auto *modul = qobject_cast<TModulForm *>(w);
        if (modul)
            QTest::mouseClick(modul == WurfForm ? MainForm->BtnWurf : MainForm->BtnEinzelhund, Qt::LeftButton);
        else
            QTest::mouseClick(w == MainForm->HundePage ? MainForm->HundeBtn : MainForm->AdressBtn, Qt::LeftButton);
        settle();
        auto *pages = modul ? modul->findChild<QTabWidget *>("PageControl1") : qobject_cast<QTabWidget *>(w);
        showTab(pages, page);
        QApplication::setActiveWindow(MainForm);
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QWidget *first = nullptr;
        for (QWidget *c : pages->currentWidget()->findChildren<QWidget *>())
            if (!first && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && visibleStop(c))
                first = c;
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), first);
        for (int i = 0; i < 150; ++i) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(visibleStop(focus), qPrintable(QString("Tab %1 stops on ").arg(i + 1) + nameOf(focus)));
            if (focus == first)
                break;
        }
    }

    // A field that Tab reaches on a scroll page is scrolled into view (what it shows,
    // from its left), and its label with it; a check or radio box with its box and its
    // text from the left; a page moves only for a field not in view with its label yet.
    // On every page of the entries and the editors, with the main window at its smallest.
    void tabbedFieldsInViewWithTheirLabels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("page");
        for (int page = 0; page < 6; ++page)
            QTest::addRow("WurfForm address %d", page) << "WurfForm" << "AdressPageControl" << page;
        for (int page = 0; page < 2; ++page)
            QTest::addRow("WurfForm Wurfbetreuung %d", page) << "WurfForm" << "ZuchtPageControl" << page;
        QTest::newRow("WurfForm Welpen") << "WurfForm" << "PageControl1" << 3;
        for (int page = 0; page < 5; ++page)
            QTest::addRow("EinzelhundForm address %d", page) << "EinzelhundForm" << "AdressPageControl" << page;
        for (int page = 0; page < 2; ++page)
            QTest::addRow("HundeBearbForm address %d", page) << "HundeBearbForm" << "AdressPageControl" << page;
        QTest::newRow("EinzelhundForm entry") << "EinzelhundForm" << "PageControl1" << 1;
        for (int page = 0; page < 2; ++page)
            QTest::addRow("WelpeBearbForm owner %d", page) << "WelpeBearbForm" << "PageControl1" << page;
    }
    void tabbedFieldsInViewWithTheirLabels()
    {
        QFETCH(QString, window);
        QFETCH(QString, pages);
        QFETCH(int, page);
        QWidget *w = windowNamed(window);
        QVERIFY(w);
        MainForm->resize(MainForm->minimumSize());
        if (auto *modul = qobject_cast<TModulForm *>(w))
            QTest::mouseClick(modul == WurfForm ? MainForm->BtnWurf : MainForm->BtnEinzelhund, Qt::LeftButton);
        else
            w->show();
        settle();
        auto *tabs = w->findChild<QTabWidget *>(pages);
        QVERIFY(tabs);
        showTab(tabs, page);
        QApplication::setActiveWindow(w->window());
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QWidget *first = nullptr;
        for (QWidget *c : tabs->widget(page)->findChildren<QWidget *>())
            if (!first && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && visibleStop(c))
                first = c;
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QSet<QWidget *> seen;
        QHash<QScrollBar *, int> before;   // where the bars stood before the last Tab
        for (QWidget *focus = first; focus && !seen.contains(focus); focus = QApplication::focusWidget()) {
            seen << focus;
            if (ui::ScrollPage *scroll = scrollPageOf(focus)) {
                settle();
                checkShownByTab(fieldOf(focus), scroll, before);
                if (QTest::currentTestFailed())
                    return;
            }
            before.clear();
            for (QScrollBar *bar : w->window()->findChildren<QScrollBar *>())
                before.insert(bar, bar->value());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        if (w->isWindow())
            w->hide();
    }

    // The entry page of a litter, new or stored, and of a single dog opens at its top
    // left, however far it was scrolled before.
    void entryPageOpensAtTheTopLeft_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Neuanlage Wurf") << "WurfForm" << "btnNewWurf";
        QTest::newRow("Wurf bearbeiten") << "WurfForm" << "btnEditWurf";
        QTest::newRow("Neuanlage Einzelhund") << "EinzelhundForm" << "btnNewWurf";
    }
    void entryPageOpensAtTheTopLeft()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        // A stored litter for "Wurf bearbeiten".
        setUp([](Sql &sql) { sql.exec("insert into WURF (WUID, STAT, BUCH, ZNAM) values (101, 1, 'B', 'vom Bach')"); },
              {.boxes = true});
        auto *modul = qobject_cast<TModulForm *>(windowNamed(window));
        QVERIFY(modul);
        QTest::mouseClick(modul == WurfForm ? MainForm->BtnWurf : MainForm->BtnEinzelhund, Qt::LeftButton);
        settle();
        auto *pages = modul->findChild<QTabWidget *>("PageControl1");
        auto *open = modul->findChild<QPushButton *>(button);
        QVERIFY(pages && open);
        QTest::mouseClick(modul->findChild<QPushButton *>("btnNewWurf"), Qt::LeftButton);
        settle();
        ui::ScrollPage *scroll = scrollPageOf(modul->findChild<QLineEdit *>("Hund_VaterName"));
        QVERIFY(scroll && scroll->isVisible());
        QScrollBar *across = scroll->horizontalScrollBar(), *down = scroll->verticalScrollBar();
        if (across->maximum() == 0 && down->maximum() == 0)
            QSKIP("the entry page fits the screen");
        // The user scrolls to the far corner, then goes back to the overview and opens an entry.
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
        settle();
        QCOMPARE(pages->currentIndex(), 0);
        QTest::mouseClick(open, Qt::LeftButton);
        settle();
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(across->value(), 0);
        QCOMPARE(down->value(), 0);
    }

    // At the smallest size, with the page scrolled to its end or half way by its bars, a
    // click on a check or radio box in view ticks it: the press that gives it the focus
    // leaves the page where it is, so the release lands on the box too. The click goes
    // through the window, as the window system delivers it.
    void clicksOnBoxesInViewTickThem_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<double>("scrolled");   // the share of the way to the end
        for (const char *window : {"WurfForm", "EinzelhundForm"}) {
            QTest::addRow("%s scrolled to the end", window) << window << 1.0;
            QTest::addRow("%s scrolled half way", window) << window << 0.5;
        }
    }
    void clicksOnBoxesInViewTickThem()
    {
        QFETCH(QString, window);
        QFETCH(double, scrolled);
        MainForm->resize(MainForm->minimumSize());
        auto *modul = qobject_cast<TModulForm *>(windowNamed(window));
        QVERIFY(modul);
        QTest::mouseClick(modul == WurfForm ? MainForm->BtnWurf : MainForm->BtnEinzelhund, Qt::LeftButton);
        settle();
        QTest::mouseClick(modul->findChild<QPushButton *>("btnNewWurf"), Qt::LeftButton);
        settle();
        QApplication::setActiveWindow(MainForm);
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QSet<QAbstractButton *> clicked;
        forEveryPage(modul, window, [&](const QString &page) {
            for (QAbstractButton *box : boxesShown(modul)) {
                if (clicked.contains(box))
                    continue;
                untick(box);
                const QList<QScrollBar *> bars = barsAround(box);
                for (QScrollBar *bar : bars)
                    bar->setValue(qRound(scrolled * bar->maximum()));
                settle();
                const QRect shown = clickRectOf(box) & shownRect(box);
                if (shown.isEmpty())
                    continue;   // scrolled away
                const QList<int> before = valuesOf(bars);
                const bool ticked = box->isChecked();
                const QString what = page + ": " + nameOf(box) + " \"" + box->text() + "\"";
                QTest::mouseClick(MainForm->windowHandle(), Qt::LeftButton, {}, shown.center());
                settle();
                QVERIFY2(box->isChecked() != ticked, qPrintable(what + " is not ticked by a click"));
                if (shown == clickRectOf(box))
                    QVERIFY2(valuesOf(bars) == before, qPrintable(what + ": the page moved under the mouse"));
                clicked << box;
            }
        });
        if (!QTest::currentTestFailed())
            QVERIFY(!clicked.isEmpty());
    }

    // Top to bottom, left to right: the address editor's fields stand in the order
    // Tab goes through them; the group numbers taken from the lists are no stops.
    void addressEditorFieldsInKeyOrder()
    {
        AddressForm->show();
        settle();
        QApplication::setActiveWindow(AddressForm);
        QVERIFY(QTest::qWaitForWindowActive(AddressForm));
        AddressForm->cbAnrede->setFocus(Qt::TabFocusReason);
        QStringList order;
        QWidget *previous = AddressForm->cbAnrede;
        for (QWidget *focus = previous; order.size() < 40;) {
            order << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            if (focus == AddressForm->SaveBtn)
                break;
            const QRect a = shownRect(previous), b = shownRect(focus);
            const bool sameRow = qAbs(a.center().y() - b.center().y()) < a.height() / 2;
            QVERIFY2(sameRow ? b.left() > a.left() : b.top() > a.top(),
                     qPrintable(focus->objectName() + " stands before " + previous->objectName()));
            previous = focus;
        }
        const QStringList enter = {"cbAnrede", "edTitel", "edNname", "edVname", "edInst",
                                   "edStr",    "edHaus",  "cbLand",  "edPLZ",   "edOrt"};
        QCOMPARE(order.mid(0, enter.size()), enter);
        QVERIFY(!order.contains("edLGnummer") && !order.contains("edOGnummer"));
        QVERIFY(order.contains("edNotiz"));
        AddressForm->hide();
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
        // Nor does a key: the page's "Beenden" does nothing while it is covered.
        MainForm->btnHunde_End->click();
        QVERIFY(wurf->isVisible());
        QVERIFY(MainForm->HundePage->isVisible());
    }
};

// By default a screen larger than the program needs, so that the start size differs
// from the minimum; QZMOX_TEST_SCREEN ("1366x768") gives the screen another size.
int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    QFile config(dir.filePath("screen.json"));
    config.open(QIODevice::WriteOnly);
    const QStringList size = qEnvironmentVariable("QZMOX_TEST_SCREEN", "1920x1200").split('x');
    config.write(QString(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(size.value(0), size.value(1))
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName("offscreen:configfile=" + config.fileName()));
    ui::Application app(argc, argv);
    installStrictResponder();
    TestLayout tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_layout.moc"
