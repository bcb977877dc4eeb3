/*
 * Edits the rows of the order table tBestel of DataModule1 in two tabs: a grid of all orders, and
 * a page of bound edits for the current order. Buttons add, save, delete and print an order. The
 * controls are bound to the data source on first activation rather than in the constructor. Every
 * path that writes or prints goes through BestellungSpeichern, which posts a modified row only
 * after DatumGueltig and then AnzahlenGueltig accept it. Printing fills the "Bestellformular"
 * template with the current order and with the first ADR row of type 7.
 */
#include "Bestellung.h"


#include "Main.h"
#include "Print.h"
#include "WurfUtil.h"
#include "dbUnit.h"
#include "preview.h"

#include "Guard.h"
#include "Keys.h"
#include "Msg.h"
#include "Widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

TBestellungForm *BestellungForm = nullptr;

using ui::named;
using ui::button;

namespace {
// The largest count of an order, and its digits: its columns are small integers.
constexpr int cMaxAnzahl = 32767;
// Five digits still admit numbers up to 99999, so AnzahlenGueltig has to check the upper bound of
// cMaxAnzahl as well.
constexpr int cMaxAnzahlStellen = 5;

} // namespace

TBestellungForm::TBestellungForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("BestellungForm");
    setWindowTitle("Bestellung");
    resize(560, 380);

    PageControl1 = ui::pageControl(this, "PageControl1");
    TabSheet1 = named<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = named<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(TabSheet1, "Übersicht Bestellungen   ");
    PageControl1->addTab(TabSheet2, "Bestellung Bearbeitung");

    dbgBestellungen = named<ui::DbGrid>(TabSheet1, "dbgBestellungen");
    (new QVBoxLayout(TabSheet1))->addWidget(dbgBestellungen);

    auto *fields = new QFormLayout(TabSheet2);
    edDatum = named<ui::DbEdit>(TabSheet2, "edDatum");
    edChip = named<ui::DbEdit>(TabSheet2, "edChip");
    edCard = named<ui::DbEdit>(TabSheet2, "edCard");
    edLfnr = named<ui::DbEdit>(TabSheet2, "edLfnr");
    edStatus = named<ui::DbEdit>(TabSheet2, "edStatus");
    // LFNR and STAT stay hidden and are filled only by btnNewWurfClick; they are bound so that
    // their values reach the row.
    edLfnr->hide();
    edStatus->hide();
    fields->addRow("Datum", edDatum);
    fields->addRow("Transponder", edChip);
    fields->addRow("Go Card", edCard);
    fields->addRow(new QLabel("Nur für ID-Beaftragte !", TabSheet2));
    ui::filterInput(edDatum, ui::Chars::Date);
    ui::setCaption(edDatum, "Datum");
    // The counts are numbers as in every other window: digits only, pasted or typed.
    for (const auto &[count, column, caption] : {std::tuple{edChip, "BESTELLUNG.CHIP", "Transponder"},
                                                 std::tuple{edCard, "BESTELLUNG.CARD", "Go Card"}}) {
        count->setMaxLength(cMaxAnzahlStellen);
        ui::filterInput(count, ui::Chars::Digits);
        ui::setCaption(count, caption);
        ui::bindColumn(count, column);
    }

    btnNewWurf = button(this, "btnNewWurf", "Neu erfassen");
    btnSave = button(this, "btnSave", "Speichern");
    btnDeleteWurf = button(this, "btnDeleteWurf", "Löschen");
    btnDrucken = button(this, "btnDrucken", "Bestellformular");
    Button1 = button(this, "Button1", "Beenden");
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnNewWurf, btnSave, btnDeleteWurf, btnDrucken})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    // Each button runs its handler through connectGuarded; the clicked flag is dropped because no
    // handler takes it.
    const auto on = [this](QPushButton *b, void (TBestellungForm::*handler)()) {
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    on(btnNewWurf, &TBestellungForm::btnNewWurfClick);
    on(btnSave, &TBestellungForm::btnSaveClick);
    on(btnDeleteWurf, &TBestellungForm::btnDeleteWurfClick);
    on(btnDrucken, &TBestellungForm::btnDruckenClick);
    on(Button1, &TBestellungForm::Button1Click);
    ui::connectGuarded(dbgBestellungen, &ui::DbGrid::dblClicked, this, [this] { dbgBestellungenDblClick(); });
}

// The controls are bound at the first showing: the data module is created after every window.
void TBestellungForm::bindToTable()
{
    // A grid that already has a data source marks a bound form, so every activation after the
    // first returns here at once.
    if (dbgBestellungen->dataSource())
        return;
    db::DataSource *ds = DataModule1->dsBestel;
    dbgBestellungen->setDataSource(ds);
    edDatum->setDataField(ds, "DATUM");
    edChip->setDataField(ds, "CHIP");
    edCard->setDataField(ds, "CARD");
    edLfnr->setDataField(ds, "LFNR");
    edStatus->setDataField(ds, "STAT");
}

void TBestellungForm::FormActivate()
{
    bindToTable();
    // Each activation reopens a closed table and always returns to the overview tab, whatever page
    // was open before.
    if (!DataModule1->tBestel->Active())
        DataModule1->tBestel->Open();
    PageControl1->setCurrentWidget(TabSheet1);
}

// The counts typed must fit their columns: nothing, or a whole number from 0 to 32767.
bool TBestellungForm::AnzahlenGueltig()
{
    const std::pair<ui::DbEdit *, QString> counts[] = {{edChip, "Transponder"}, {edCard, "Go Card"}};
    for (const auto &[edit, label] : counts) {
        const QString text = edit->text().trimmed();
        bool ok = true;
        // An empty edit counts as 0. "40000" converts but exceeds 32767, and "12a" sets ok to
        // false, so both are refused. The first refused count gets the focus on the edit page, and
        // the row is not posted.
        const int anzahl = text.isEmpty() ? 0 : text.toInt(&ok);
        if (!ok || anzahl < 0 || anzahl > cMaxAnzahl) {
            ui::ApplicationMessageBox(QString("Bitte bei \"%1\" eine Anzahl von 0 bis %2 eingeben.\n"
                                              "Die Bestellung wurde nicht gespeichert.").arg(label).arg(cMaxAnzahl),
                                      "Achtung !", ui::MB_OK);
            PageControl1->setCurrentWidget(TabSheet2);
            edit->setFocus();
            return false;
        }
    }
    return true;
}

// The date typed is no date or a real one, written out in full for the row.
bool TBestellungForm::DatumGueltig()
{
    const QString text = edDatum->text();
    // Blank or whitespace-only text is accepted as no date and left as it is.
    if (text.trimmed().isEmpty())
        return true;
    const QDate datum = ui::DateEdit::parse(text);
    if (!datum.isValid()) {
        PageControl1->setCurrentWidget(TabSheet2);
        DatumAblehnen(edDatum, text);
        return false;
    }
    // Any input that DateEdit::parse accepts is rewritten as day, month and four-digit year, so
    // every posted row gets the date in one form.
    edDatum->setText(datum.toString("dd.MM.yyyy"));
    return true;
}

// Posts the pending order row; false when its date or counts are refused.
bool TBestellungForm::BestellungSpeichern()
{
    db::Table *t = DataModule1->tBestel;
    // An unmodified row needs no checks: returning true lets callers go on to append or print.
    if (!t->Modified())
        return true;
    // The date is checked before the counts, so at most one message appears, for the first field
    // refused.
    if (!DatumGueltig() || !AnzahlenGueltig())
        return false;
    t->Post();
    return true;
}

void TBestellungForm::btnNewWurfClick()
{
    // A pending row is posted before Append. When it is refused, no new row is started and the
    // edits keep what was typed.
    if (!BestellungSpeichern())
        return;
    db::Table *t = DataModule1->tBestel;
    t->Append();
    edDatum->setText(QDate::currentDate().toString("dd.MM.yyyy"));
    // The new row gets today's date, the next key of kindBestellung as LFNR and status 2, all
    // written through the bound edits.
    edLfnr->setText(QString::number(GetNextKey(kindBestellung)));
    edStatus->setText("2");
    PageControl1->setCurrentWidget(TabSheet2);
}

void TBestellungForm::btnSaveClick()
{
    BestellungSpeichern();
}

void TBestellungForm::btnDeleteWurfClick()
{
    // Delete acts on the row that is current in the grid.
    DataModule1->tBestel->Delete();
    // A deletion is durable at once, like a saved order.
    DataModule1->CommitRetaining();
}

void TBestellungForm::Button1Click()
{
    Close();
}

void TBestellungForm::dbgBestellungenDblClick()
{
    PageControl1->setCurrentWidget(TabSheet2);
}

// The dialog has no cancel key and no default button: Enter clicks only a focused button.
void TBestellungForm::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed, so the dialog cannot be left by that key; Enter clicks the focused push
    // button or does nothing.
    if (event->key() == Qt::Key_Escape)
        return;
    if (ui::isEnter(event->key())) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
            b->click();
        return;
    }
    ui::Form::keyPressEvent(event);
}

void TBestellungForm::btnDruckenClick()
{
    // The export button and the page setting are changed before any check, so they stay changed
    // even when printing stops early.
    frmPrintPreview->ExpBtn->setVisible(false);
    MainForm->sPAGELinks = "2,0";
    db::Table *t = DataModule1->tBestel;
    // Without an open table there is no current order, and nothing is printed.
    if (!t->Active())
        return;
    // An order typed and not yet saved reaches its row first, so that the form shows it.
    if (!BestellungSpeichern())
        return;
    PrintForm->Show();
    PrintForm->SetAddPages(0);
    PrintForm->SetAddFooter("");
    // If the template cannot be set, nothing is filled and no preview is shown.
    if (!PrintForm->SetFormular("Bestellformular"))
        return;
    const QString datum = t->FieldByName("DATUM").AsString();
    const QString chips = t->FieldByName("CHIP").AsString();
    const QString cards = t->FieldByName("CARD").AsString();

    db::Query *q1 = DataModule1->q1;
    q1->Close();
    // Only the first ADR row of type 7 is read; its name, place, district and LG name fill the
    // sender lines of the form.
    q1->SQL = QStringList{"select * from ADR where typ = 7"};
    q1->Open();
    q1->First();
    const QString ort = q1->FieldByName("ORT").AsString().trimmed();
    const QString vorname = q1->FieldByName("VNAM").AsString().trimmed();
    const QString nachname = q1->FieldByName("NNAM").AsString().trimmed();
    // The address editor stores a district left empty as empty text: blank is none.
    const QString bzrk = q1->FieldByName("BZRK").AsString();
    const QString bezirk = bzrk.trimmed().isEmpty() ? QString() : "Bezirk " + bzrk;
    // GetLGBez turns the LGNR code into its name; an empty result leaves the "lg" line without
    // text.
    const QString lg = DataModule1->GetLGBez(q1->FieldByName("LGNR").AsString().trimmed());

    // The commas join lines only where the next line has text. With LG "Nord" and BZRK "3",
    // idbname ends in ",", lg is "Nord," and bezirk is "Bezirk 3". With LG "Nord" and a blank
    // BZRK, lg is just "Nord".
    const QStringList values[] = {
        {"best1", chips}, {"best2", cards}, {"ort", ort}, {"datum", datum},
        {"idbname", vorname + " " + nachname + (lg.isEmpty() ? "" : ",")},
        {"lg", lg + (bezirk.isEmpty() ? "" : ",")}, {"bezirk", bezirk}};
    // The first variable the template refuses stops the loop, and no preview is shown.
    for (const QStringList &v : values)
        if (!PrintForm->SetFormularVar(1, v[0], v[1]))
            return;
    // The preview file name carries the order's date text exactly as it is stored in the row.
    frmPrintPreview->sFilename = "Bestellung_vom_" + datum;
    frmPrintPreview->bPortrait = true;
    PrintForm->FormularPreView(true, false, false, 0);
    // After the preview, the text cursor of the print control goes back to the start.
    PrintForm->tx->SetSelStart(0);
}
