/*
 * Builds the address list dialog in code and searches the adr table through the data module's
 * shared query q1, which the grid shows. Suchen turns the non-empty condition edits into a where
 * clause and sets bNeu when nothing was found. SetAdr takes the current row into adrnr, qrystr and
 * adrstr and closes with mrYes. AdresseBearb hands a new or the current address to AddressForm and
 * then requeries that one address. Keys reach FormKeyDown through the event filter on every child,
 * and grid keys also reach dbgAdrKeyDown; bNeu decides which of the two lets F6 open the editor.
 */
#include "adrselmtg.h"

#include "Address.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include "Guard.h"
#include "Keys.h"
#include "Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormadrselmtg *Formadrselmtg = nullptr;

namespace {

// Puts the caption in row 0 and the edit in row 1 of the given column, so the five conditions form
// a two-row grid; the buddy ties the label to its edit.
QLineEdit *addCondition(QWidget *parent, QGridLayout *layout, int column, const char *name, const QString &caption)
{
    auto *edit = ui::edit(parent, name);
    auto *label = new QLabel(caption, parent);
    label->setBuddy(edit);
    layout->addWidget(label, 0, column);
    layout->addWidget(edit, 1, column);
    return edit;
}

QPushButton *addButton(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

} // namespace

TFormadrselmtg::TFormadrselmtg(QWidget *parent) : ui::Form(parent)
{
    setObjectName("Formadrselmtg");
    setWindowTitle("Adressliste");
    resize(760, 480);

    auto *conditions = new QGridLayout;
    edInst = addCondition(this, conditions, 0, "edInst", "Institut");
    edNnam = addCondition(this, conditions, 1, "edNnam", "Name");
    edVnam = addCondition(this, conditions, 2, "edVnam", "Vorname");
    edPlz = addCondition(this, conditions, 3, "edPlz", "Plz");
    edOrt = addCondition(this, conditions, 4, "edOrt", "Ort");

    auto *buttons = new QHBoxLayout;
    butSuch = addButton(this, buttons, "butSuch", "&Suchen");
    butUeber = addButton(this, buttons, "butUeber", "&Übernehmen");
    butAbbruch = addButton(this, buttons, "butAbbruch", "&Abbruch");
    Button1 = addButton(this, buttons, "Button1", "Löschen");
    buttons->addStretch(1);

    dbgAdr = new ui::DbGrid(this);
    dbgAdr->setObjectName("dbgAdr");
    panStatus = new QLabel(this);
    panStatus->setObjectName("panStatus");
    panStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addLayout(buttons);
    layout->addWidget(dbgAdr, 1);
    layout->addWidget(panStatus);

    // Handlers that touch q1 run through ui::connectGuarded, while Abbruch and Löschen are
    // connected plainly.
    ui::connectGuarded(butSuch, &QPushButton::clicked, this, [this](bool) { Suchen(); });
    ui::connectGuarded(butUeber, &QPushButton::clicked, this, [this](bool) { SetAdr(); });
    // Abbruch ends with mrNo but Esc ends with mrCancel, so a caller can tell the two apart; only
    // SetAdr gives mrYes.
    connect(butAbbruch, &QPushButton::clicked, this, [this] { setModalResult(ui::mrNo); });
    connect(Button1, &QPushButton::clicked, this, &TFormadrselmtg::Button1Click);
    ui::connectGuarded(dbgAdr, &ui::DbGrid::dblClicked, this, [this] { SetAdr(); });
    // handled is passed by reference so that dbgAdrKeyDown can mark Enter and F6 as consumed by
    // the grid.
    connect(dbgAdr, &ui::DbGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        ui::guard([&] { dbgAdrKeyDown(key, handled); });
    });

    // The dialog sees every key before its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TFormadrselmtg::FormActivate()
{
    // Each activation runs a search with the current conditions, so a name the caller preset in
    // edNnam is searched at once.
    Suchen();
}

void TFormadrselmtg::FormClose(ui::CloseAction &)
{
    // The caller takes the current row at most: the rest of the list is not read.
    DataModule1->q1->StopReading();
}

void TFormadrselmtg::Suchen()
{
    QString condition;
    QString joiner = "where ";
    const struct { QLineEdit *edit; const char *piece; } fields[] = {
        {edInst, "inst like '"}, {edNnam, "nnam like '"}, {edVnam, "vnam like '"}, {edPlz, "plz like '"},
        {edOrt, "ort like '"}};
    for (const auto &f : fields) {
        if (f.edit->text().trimmed().isEmpty()) {
            // A field of only blanks is emptied, so it adds no condition and shows as empty.
            f.edit->clear();
            continue;
        }
        // For example, Nachname "Mei" and Ort "Ber*" give "where nnam like 'Mei%' and ort like
        // 'Ber%'", because Pattern2Like appends a missing * and turns * into %.
        condition += joiner + f.piece + Pattern2Like(f.edit->text()) + "'";
        joiner = " and ";
    }
    // This is always appended, so with no conditions the clause is "where adnr > 0"; rows with
    // ADNR 0 or below are never listed.
    condition += joiner + "adnr > 0";
    qrystr = condition;

    panStatus->setText("Suche begonnen, bitte haben Sie etwas Geduld...");
    // repaint draws the text right away, before Open keeps the dialog busy.
    panStatus->repaint();
    db::Query *q1 = DataModule1->q1;
    q1->Close();
    q1->SQL = QStringList{"select ADNR,NNAM,VNAM,LKZ,PLZ,ORTKZ,ORT,STR,HNR,",
                          "ANNR,TITL,TYP,MGNR,INST,MEMO,POST,BZRK,OGNR,LGNR,STAT from adr ", condition,
                          "order by NNAM,VNAM"};
    q1->Open();
    SetGridColumns();

    // The first rows are shown and can be taken at once; the count follows with the last row.
    bNeu = !q1->HasRows();
    if (!bNeu)
        dbgAdr->setFocus();
    q1->AfterLastRow(panStatus, [this](int count) {
        panStatus->setText(count == 0 ? QString("Suche beendet, keinen Satz gefunden. F6 - neu anlegen")
                                      : "Suche beendet, " + QString::number(count) + " Sätze gefunden. F6 - korrigieren");
    });
}

// Shown: Nachname, Vorname, LKZ, PLZ, Ort, Strasse, H-Nr.; ADNR, ORTKZ and every
// column from ANNR on are hidden.
void TFormadrselmtg::SetGridColumns()
{
    // The definitions follow the select's column order; those given a third argument of false are
    // hidden.
    dbgAdr->setDataSource(DataModule1->dsq1);
    const QVector<db::ColumnDef> shown = {{"ADNR", "ADNR", false}, {"NNAM", "Nachname"}, {"VNAM", "Vorname"},
                                          {"LKZ", "LKZ"},         {"PLZ", "PLZ"},        {"ORTKZ", "ORTKZ", false},
                                          {"ORT", "Ort"},         {"STR", "Strasse"},    {"HNR", "H-Nr."}};
    QVector<db::ColumnDef> columns = shown;
    for (const char *hidden : {"ANNR", "TITL", "TYP", "MGNR", "INST", "MEMO", "POST", "BZRK", "OGNR", "LGNR", "STAT"})
        columns.append({hidden, hidden, false});
    dbgAdr->setColumns(columns);
}

void TFormadrselmtg::SetAdr()
{
    const db::Query *q1 = DataModule1->q1;
    // q1 is inactive, for example, after AdresseBearb closed it; the dialog then stays open and
    // nothing is taken.
    if (!q1->Active())
        return;
    try {
        const auto text = [q1](const char *column) { return q1->FieldByName(column).AsString(); };
        adrnr = q1->FieldByName("adnr").AsInteger();
        // Lines are separated by \r, and plz and ortkz are joined without a space. For example,
        // Meier Hans, Hauptstr 5, no institute, 12345 Berlin gives "Meier Hans, \rHauptstr
        // 5\r\r12345 Berlin ;".
        qrystr = text("nnam") + " " + text("vnam") + ", " + "\r" + text("str") + " " + text("hnr") + "\r" +
                 text("inst") + "\r" + text("plz") + text("ortkz") + " " + text("ort") + " ;";
        adrstr = qrystr;
    } catch (const db::DbError &) {
        // The dialog still closes with mrYes, so callers see a row that could not be read only
        // through adrnr -1; adrstr keeps its previous text.
        adrnr = -1;
        qrystr.clear();
    }
    setModalResult(ui::mrYes);
}

void TFormadrselmtg::AdresseBearb()
{
    db::Query *q1 = DataModule1->q1;
    if (bNeu) {
        // ID 0 asks the editor for a new address, preset with the typed search texts.
        AddressForm->iAdrID = 0;
        AddressForm->sVName = edVnam->text();
        AddressForm->sNName = edNnam->text();
        AddressForm->sInst = edInst->text();
        AddressForm->sPLZ = edPlz->text();
        AddressForm->sZusatz.clear();
        AddressForm->sOrt = edOrt->text();
        // A new address from the list is a plain one, whatever role the editor created last.
        AddressForm->iTypIndex = adrTypZuechter;
    } else {
        // The editor corrects the current row, found by its ADNR.
        AddressForm->iAdrID = q1->FieldByName("adnr").AsInteger();
        AddressForm->sVName.clear();
        AddressForm->sNName.clear();
    }
    const int result = AddressForm->ShowModal();
    // Whatever the result, adrnr takes the editor's ID afterwards, so it can be 0 or the new
    // address's number.
    adrnr = AddressForm->iAdrID;
    if (result == ui::mrYes && adrnr > 0) {
        q1->Close();
        // The grid now shows only the stored address, one row.
        q1->SQL = QStringList{"select * from adr where adnr=" + QString::number(adrnr)};
        dbgAdr->setDataSource(DataModule1->dsq1);
        q1->Open();
            // A newly created address is taken at once and closes the dialog, while a corrected
            // one stays shown for a further choice. bNeu is not reset here.
            if (!q1->IsEmpty() && bNeu) {
            dbgAdr->setFocus();
            SetAdr();
        }
    } else if (adrnr == 0) {
        // With nothing created the list is emptied, and SetAdr then returns without a choice
        // because q1 is inactive.
        q1->Close();
    }
}

void TFormadrselmtg::Button1Click()
{
    for (QLineEdit *e : {edInst, edNnam, edVnam, edPlz, edOrt})
        e->clear();
    edNnam->setFocus();
    // Nothing is searched here; F5 or Enter in a field starts the next search.
    panStatus->setText("Füllen Sie die Suchmaske, F5 startet Suche");
}

// Enter searches, except in the grid, where it takes the row the user selected, and
// on a button, which it clicks.
void TFormadrselmtg::FormKeyDown(QObject *watched, int key, bool &handled)
{
    if (ui::isEnter(key)) {
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            // Marking the key handled stops it at the filter, so the button gets only this one
            // click.
            handled = true;
            button->click();
        } else if (watched != dbgAdr) {
            // The key is left unhandled, so the field still receives it after the search.
            Suchen();
        }
    } else if (key == Qt::Key_F5) {
        Suchen();
    } else if (key == Qt::Key_Escape) {
        handled = true;
        setModalResult(ui::mrCancel);
    } else if (key == Qt::Key_F6 && enablechanges && bNeu) {
        AdresseBearb();
    }
}

void TFormadrselmtg::dbgAdrKeyDown(int key, bool &handled)
{
    if (ui::isEnter(key)) {
        handled = true;
        SetAdr();
    } else if (key == Qt::Key_F6 && enablechanges && !bNeu) {
        handled = true;
        AdresseBearb();
    }
}

// Only key presses while the dialog is visible are intercepted; returning handled true swallows
// the key before the control sees it.
bool TFormadrselmtg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return ui::Form::eventFilter(watched, event);
    bool handled = false;
    ui::guard([&] { FormKeyDown(watched, static_cast<QKeyEvent *>(event)->key(), handled); });
    return handled;
}

// Keys sent to the dialog itself (no control has the focus) get the dialog's handling;
// keys that a control passed on get nothing more (no default button, Esc as above).
void TFormadrselmtg::keyPressEvent(QKeyEvent *event)
{
    // A key that a focused control ignored was already given to FormKeyDown by the filter;
    // handling it again would, for example, search twice on F5.
    if (focusWidget() && focusWidget() != this)
        return;
    bool handled = false;
    // handled is discarded and the base class never sees the key.
    ui::guard([&] { FormKeyDown(this, event->key(), handled); });
}
