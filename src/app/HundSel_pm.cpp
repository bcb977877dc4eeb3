/*
 * Searches dogs for a calling window and ends modally, with mrYes when a dog is taken and mrNo on
 * cancel, leaving the chosen row current in DataModule1->q1. The name, kennel, tattoo and chip
 * criteria become LIKE clauses of one join of HUND and WURF, and a hidden radio group can add a
 * sex clause. Keys pass through eventFilter first: Esc and F5 act anywhere, and Enter searches
 * from a criterion, takes a row from the grid or clicks a focused button. The flag first makes the
 * first activation after a close clear the criteria.
 */
#include "HundSel_pm.h"

#include "Guard.h"
#include "Keys.h"
#include "Widgets.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormHsel *FormHsel = nullptr;

namespace {

QLineEdit *addCriterion(QGridLayout *layout, int column, const char *name, const QString &caption)
{
    // The edit and label are created without a parent; installing the layout on the form later
    // gives them the form as parent.
    auto *edit = ui::edit(nullptr, name);
    auto *label = new QLabel(caption);
    label->setBuddy(edit);
    layout->addWidget(label, 0, column);
    layout->addWidget(edit, 1, column);
    return edit;
}

QPushButton *addButton(QLayout *layout, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

} // namespace

TFormHsel::TFormHsel(QWidget *parent) : ui::Form(parent)
{
    setObjectName("FormHsel");
    setWindowTitle("Auswahl des Hundes");
    resize(640, 460);

    auto *criteria = new QGridLayout;
    edHnam = addCriterion(criteria, 0, "edHnam", "Name");
    edZnam = addCriterion(criteria, 1, "edZnam", "Zwinger");
    edtato = addCriterion(criteria, 2, "edtato", "Täto-Nr.");
    edChip = addCriterion(criteria, 3, "edChip", "Chip-Nr");
    edChip->setMaxLength(15);

    // The group is hidden. FormCreate sets item 0, "Alle", which adds no sex clause to the search.
    rbgHunde = new ui::RadioGroup("Auswahl", {"Alle", "Hündinnen", "Rüden"}, 3, this);
    rbgHunde->setObjectName("rbgHunde");
    rbgHunde->hide();

    auto *buttons = new QHBoxLayout;
    butSuch = addButton(buttons, "butSuch", "&Suchen");
    butUeber = addButton(buttons, "butUeber", "&Übernehmen");
    // A dog can be taken only after a search has found rows.
    butUeber->setEnabled(false);
    butAbbruch = addButton(buttons, "butAbbruch", "&Abbruch");
    buttons->addStretch();

    dbgHnd = new ui::DbGrid(this);
    dbgHnd->setObjectName("dbgHnd");

    panStatus = new QLabel(this);
    panStatus->setObjectName("panStatus");
    panStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(buttons);
    layout->addWidget(dbgHnd, 1);
    layout->addWidget(panStatus);

    connect(butSuch, &QPushButton::clicked, this, [this] { ui::guard([this] { Suchen(); }); });
    connect(butUeber, &QPushButton::clicked, this, &TFormHsel::butUeberClick);
    connect(butAbbruch, &QPushButton::clicked, this, &TFormHsel::butAbbruchClick);
    connect(dbgHnd, &ui::DbGrid::dblClicked, this, &TFormHsel::butUeberClick);
    connect(dbgHnd, &ui::DbGrid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers, bool &handled) { dbgHndKeyDown(key, handled); });

    // The form sees every key before its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // FormCreate sets first, so the first activation clears the criteria.
    FormCreate();
}

void TFormHsel::FormCreate()
{
    first = true;
    edHnam->clear();
    rbgHunde->setItemIndex(0);
}

void TFormHsel::FormActivate()
{
    // Only the first activation after creation or a close clears kennel, tattoo and chip and
    // focuses the name; the name itself is cleared only by FormCreate. Every activation runs the
    // search, so a reopened window shows fresh results.
    if (first) {
        first = false;
        panStatus->setText("Füllen Sie die Suchmaske, F5 startet Suche");
        edZnam->clear();
        edtato->clear();
        edChip->clear();
        DataModule1->q1->Close();
        edHnam->setFocus();
    }
    Suchen();
}

void TFormHsel::FormClose(ui::CloseAction &)
{
    // Resetting first makes the next showing clear the criteria again.
    first = true;
    // The caller takes the current row at most: the rest of the list is not read.
    DataModule1->q1->StopReading();
}

void TFormHsel::Suchen()
{
    QString sWhere;
    // A name of blanks only is cleared so that it adds no clause; tattoo and chip are used as
    // typed, without this check.
    if (edHnam->text().trimmed().isEmpty())
        edHnam->clear();
    if (!edHnam->text().isEmpty())
        sWhere += " and name like '" + Pattern2Like(edHnam->text()) + "'";
    if (edZnam->text().trimmed().isEmpty())
        edZnam->clear();
    // Both joined tables have ZNAM: the dog's own kennel name is meant.
    if (!edZnam->text().isEmpty())
        sWhere += " and h.znam like '" + Pattern2Like(edZnam->text()) + "'";
    if (!edtato->text().isEmpty())
        sWhere += " and tato like '" + Pattern2Like(edtato->text()) + "'";
    if (!edChip->text().isEmpty())
        sWhere += " and chip like '" + Pattern2Like(edChip->text()) + "'";
    if (rbgHunde->ItemIndex() == 1)
        sWhere += " and  h.sex = 'H'";
    else if (rbgHunde->ItemIndex() == 2)
        sWhere += " and  h.sex = 'R'";

    db::Query *q1 = DataModule1->q1;
    q1->Close();
    panStatus->setText(" Suche begonnen, bitte haben Sie etwas Geduld...");
    q1->SQL.clear();
    // The first four columns carry aliases for the grid, and h.* follows so that the caller can
    // read every dog column from the current row.
    q1->SQL << "select h.name \"Hundename\", h.zbnr \"QB-Nr\", h.sex \"Sex\", w.wtag \"Wurftag\", w.wtag, h.* from hund h, wurf w"
            << "where w.wuid = h.wuid"
            << "and h.lfnr <> 9999999 and h.lfnr <> 8888888"
            << sWhere
            << "order by h.name";
    dbgHnd->setDataSource(DataModule1->dsq1);
    q1->Open();
    // Only the first four columns, the aliased ones, stay visible in the grid.
    QVector<db::ColumnDef> columns = dbgHnd->datasetModel()->columns();
    for (int i = 0; i < columns.size(); ++i)
        columns[i].visible = i < 4;
    dbgHnd->setColumns(columns);

    // The first rows are shown and can be taken at once; the count follows with the last row.
    ui::setScreenCursor(ui::Cursor::Default);
    // AfterLastRow reports the count on panStatus only once the last row has arrived.
    q1->AfterLastRow(panStatus, [this](int count) {
        panStatus->setText("Suche beendet, " + QString::number(count) + " Sätze gefunden");
    });
    // Without rows, butUeber keeps its previous state and the focus stays where it was.
    if (q1->HasRows()) {
        butUeber->setEnabled(true);
        dbgHnd->setFocus();
    }
}

void TFormHsel::FormKeyDown(int key, bool &handled)
{
    // Escape cancels and F5 searches again from any control, because eventFilter calls this before
    // any other handling.
    if (key == Qt::Key_Escape) {
        handled = true;
        setModalResult(ui::mrNo);
    } else if (key == Qt::Key_F5) {
        handled = true;
        Suchen();
    }
}

void TFormHsel::edSelKeyDown(int key)
{
    if (ui::isEnter(key))
        Suchen();
}

void TFormHsel::dbgHndKeyDown(int key, bool &handled)
{
    // Enter in the grid takes the current dog, as a double click does.
    if (ui::isEnter(key)) {
        handled = true;
        setModalResult(ui::mrYes);
    }
}

void TFormHsel::butUeberClick()
{
    setModalResult(ui::mrYes);
}

void TFormHsel::butAbbruchClick()
{
    setModalResult(ui::mrNo);
}

bool TFormHsel::eventFilter(QObject *watched, QEvent *event)
{
    // Returning handled consumes the key, so no control sees Esc, F5 or an Enter on a button.
    // Enter in a criterion starts the search but still reaches the edit.
    if (event->type() != QEvent::KeyPress)
        return ui::Form::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    bool handled = false;
    ui::guard([&] {
        FormKeyDown(key, handled);
        if (handled)
            return;
        if (watched == edHnam || watched == edZnam || watched == edtato || watched == edChip)
            edSelKeyDown(key);
        else if (auto *button = qobject_cast<QPushButton *>(watched); button && ui::isEnter(key)) {
            handled = true;   // a focused button answers Enter
            button->click();
        }
    });
    return handled;
}

void TFormHsel::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the form itself: only its own handler, no default button, Esc as above.
    bool handled = false;
    // The key is not passed on to ui::Form, whether FormKeyDown handled it or not.
    ui::guard([&] { FormKeyDown(event->key(), handled); });
}
