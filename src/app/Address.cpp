/*
 * A Qt dialog that enters a new address or edits a stored ADR row, with member data, land and
 * local group picked from lists, and a note. The constructor builds three group boxes, wires the
 * buttons through guarded handlers, sets the Tab order and filters events of every child, so that
 * Enter walks a fixed chain. FormActivate chooses loading, prefilling or clearing. SaveBtnClick
 * checks the input and writes an insert or update built from the fields. LoeschenBtnClick refuses
 * while HUND or WURF rows use the address. Most methods reopen DataModule1's shared queries qAdr
 * and q2.
 */
#include "Address.h"


#include "LGauswahl.h"
#include "OGauswahl.h"
#include "WurfUtil.h"
#include "Sql.h"
#include "dbUnit.h"

#include "Guard.h"
#include "Keys.h"
#include "Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <limits>

TAddressForm *AddressForm = nullptr;

using ui::named;
using ui::button;
using ui::speedButton;
using ui::edit;

namespace {

// The position in this list is the TYP value shown in cbTyp and saved with the address.
const QStringList cTypen = {"Züchter", "Aufzüchter", "Eigentümer", "Zuchtwart der OG", "Tierarzt",
                            "ID-Beauftragte", "Abweichende Rechnungsadresse", "ID-Beauftragte als Benutzer",
                            "OG-Amtsträger", "Züchter als Benutzer"};
// CheckInput cuts a longer note to this many characters before saving.
constexpr int cMaxNotiz = 200;

// A member number of digits beyond the integer column: Str2Int would store it as 0.
bool MitgliedsnummerZuGross(const QString &text)
{
    // "3000000000" parses and exceeds 2147483647, so the check is true. Text that is no number
    // gives false and is left to other checks.
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok && (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min());
}

// Stops the user's typing at maxLength characters, as an edit's own limit would, but
// lets the program put in longer texts: a group's name may be longer than the field's
// limit and is read from the field whole (a line edit's own limit would cut it).
class TypingLimit : public QValidator {
public:
    // The validator is a child of its edit, and the edit owns it.
    TypingLimit(QLineEdit *edit, int maxLength) : QValidator(edit), m_edit(edit), m_maxLength(maxLength)
    {
        // The edit already holds the changed text while it is validated: remember the length before.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_length = text.size(); });
    }
    // Only the user's changes (the edit's modified flag) are limited, and only when they
    // lengthen the text; control characters are never taken.
    State validate(QString &input, int &pos) const override
    {
        // The cursor position becomes the length of the filtered text before it, so removing
        // control characters keeps the cursor after the same characters.
        pos = ui::filtered(input.left(pos), ui::Chars::Text).size();
        input = ui::filtered(input, ui::Chars::Text);
        // With a limit of 36, a 40-character name set by the program is accepted because the edit
        // is not modified. A user change to 41 characters is refused, since it exceeds both 36 and
        // the earlier 40; shortening is always accepted.
        return m_edit->isModified() && input.size() > m_maxLength && input.size() > m_length ? Invalid : Acceptable;
    }

private:
    QLineEdit *m_edit;
    int m_maxLength;
    int m_length = 0;
};

QLineEdit *groupNameEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = edit(parent, name);
    e->setValidator(new TypingLimit(e, maxLength));
    return e;
}

} // namespace

TAddressForm::TAddressForm(QWidget *parent) : ui::Form(parent)
{
    setObjectName("AddressForm");
    setWindowTitle("Adresse neu anlegen");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildAdressdaten());
    layout->addWidget(buildMitgliedsdaten());
    layout->addWidget(buildZusatz());

    auto *buttons = new QHBoxLayout;
    SaveBtn = button(this, "SaveBtn", "Speichern");
    LoeschenBtn = button(this, "LoeschenBtn", "Löschen");
    AdrAbbrBtn = button(this, "AdrAbbrBtn", "Beenden");
    buttons->addWidget(SaveBtn);
    buttons->addWidget(LoeschenBtn);
    buttons->addStretch(1);
    buttons->addWidget(AdrAbbrBtn);
    layout->addLayout(buttons);
    panStatus = named<QLabel>(this, "panStatus");
    panStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A long status text wraps; it never widens the window.
    panStatus->setWordWrap(true);
    // The horizontal Ignored policy keeps the label's text width from sizing the window.
    panStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(panStatus);

    // The clicked flag is dropped, and each handler runs inside the guard of ui::connectGuarded.
    const auto onClick = [this](QAbstractButton *b, void (TAddressForm::*handler)()) {
        ui::connectGuarded(b, &QAbstractButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    onClick(SaveBtn, &TAddressForm::SaveBtnClick);
    onClick(LoeschenBtn, &TAddressForm::LoeschenBtnClick);
    onClick(AdrAbbrBtn, &TAddressForm::AdrAbbrBtnClick);
    onClick(btnLGNr, &TAddressForm::btnLGNrClick);
    onClick(btnOGNr, &TAddressForm::btnOGNrClick);
    onClick(btnLGOther, &TAddressForm::btnLGOtherClick);
    onClick(btnOGOther, &TAddressForm::btnOGOtherClick);
    ui::connectGuarded(chbDreh, &QCheckBox::toggled, this, [this](bool) { chbDrehClick(); });

    // Follows the rows of the grids, surname before first name.
    QWidget *order[] = {cbAnrede, edTitel, edNname, edVname, edInst, edStr, edHaus, cbLand, edPLZ, edOrt,
                        edMitglied, edBezirk, edLGName, edOGName, edNotiz, SaveBtn, LoeschenBtn, AdrAbbrBtn};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Only the widgets present at this point get the filter; eventFilter and EnterKeyDown rely on
    // it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

QWidget *TAddressForm::buildAdressdaten()
{
    gbAdressdaten = named<QGroupBox>(this, "gbAdressdaten");
    gbAdressdaten->setTitle("Adressdaten");
    auto *grid = new QGridLayout(gbAdressdaten);
    cbAnrede = named<QComboBox>(gbAdressdaten, "cbAnrede");
    edTitel = edit(gbAdressdaten, "edTitel", 15, "ADR.TITL");
    edVname = edit(gbAdressdaten, "edVname", 20, "ADR.VNAM");
    edNname = edit(gbAdressdaten, "edNname", 20, "ADR.NNAM");
    edInst = edit(gbAdressdaten, "edInst", 50, "ADR.INST");
    edStr = edit(gbAdressdaten, "edStr", 40, "ADR.STR");
    edHaus = edit(gbAdressdaten, "edHaus", 7, "ADR.HNR");
    cbLand = named<ui::CodeComboBox>(gbAdressdaten, "cbLand");
    cbLand->setSorted(true);
    cbLand->setMaxVisibleItems(16);
    edPLZ = edit(gbAdressdaten, "edPLZ", 10, "ADR.PLZ");
    edOrt = edit(gbAdressdaten, "edOrt", 40, "ADR.ORT");

    const auto row = [&](int r, const QString &label, std::initializer_list<QWidget *> widgets) {
        grid->addWidget(new QLabel(label, gbAdressdaten), r, 0);
        int column = 1;
        for (QWidget *w : widgets)
            grid->addWidget(w, r, column++, 1, widgets.size() == 1 ? 3 : 1);
    };
    row(0, "Anrede", {cbAnrede});
    row(1, "Titel", {edTitel});
    // Top to bottom in the order Tab and Enter go through the fields.
    row(2, "Nachname", {edNname});
    row(3, "Vorname", {edVname});
    row(4, "Institut", {edInst});
    grid->addWidget(new QLabel("Strasse", gbAdressdaten), 5, 0);
    // The street spans two columns; the house number takes one.
    grid->addWidget(edStr, 5, 1, 1, 2);
    grid->addWidget(new QLabel("Hausnr.", gbAdressdaten), 6, 0);
    grid->addWidget(edHaus, 6, 1);
    row(7, "L/Plz/Ort", {cbLand, edPLZ, edOrt});
    return gbAdressdaten;
}

QWidget *TAddressForm::buildMitgliedsdaten()
{
    gbMitgliedsdaten = named<QGroupBox>(this, "gbMitgliedsdaten");
    gbMitgliedsdaten->setTitle("Mitgliedsdaten");
    auto *grid = new QGridLayout(gbMitgliedsdaten);
    edMitglied = ui::digitEdit(gbMitgliedsdaten, "edMitglied", 10, "ADR.MGNR", "Mitgl. Nr.");
    // Digits only, also when text is pasted: the number goes into statements unquoted.
    edBezirk = edit(gbMitgliedsdaten, "edBezirk", 10, "ADR.BZRK");
    edLGName = groupNameEdit(gbMitgliedsdaten, "edLGName", 36);
    // Filled only by the pick buttons or a loaded row; the name fields beside them may be typed.
    edLGnummer = edit(gbMitgliedsdaten, "edLGnummer");
    edLGnummer->setReadOnly(true);
    edLGnummer->setFocusPolicy(Qt::ClickFocus);   // shown, taken from the list, no Tab stop
    btnLGNr = speedButton(gbMitgliedsdaten, "btnLGNr", "...", "Landesgruppe aus Liste auswählen");
    btnLGOther = speedButton(gbMitgliedsdaten, "btnLGOther", "X", "Landesgruppe leeren");
    edOGName = groupNameEdit(gbMitgliedsdaten, "edOGName", 40);
    edOGnummer = edit(gbMitgliedsdaten, "edOGnummer");
    edOGnummer->setReadOnly(true);
    edOGnummer->setFocusPolicy(Qt::ClickFocus);
    btnOGNr = speedButton(gbMitgliedsdaten, "btnOGNr", "...", "Ortsgruppe aus Liste auswählen");
    btnOGOther = speedButton(gbMitgliedsdaten, "btnOGOther", "X", "Ortsgruppe leeren");

    grid->addWidget(new QLabel("Mitgl. Nr.", gbMitgliedsdaten), 0, 0);
    grid->addWidget(edMitglied, 0, 1);
    grid->addWidget(new QLabel("Bezirk", gbMitgliedsdaten), 0, 2);
    grid->addWidget(edBezirk, 0, 3);
    const auto group = [&](int r, const QString &label, QLineEdit *name, QToolButton *pick, QToolButton *other,
                           const QString &numberLabel, QLineEdit *number) {
        grid->addWidget(new QLabel(label, gbMitgliedsdaten), r, 0);
        grid->addWidget(name, r, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(pick);
        buttons->addWidget(other);
        grid->addLayout(buttons, r, 2);
        grid->addWidget(new QLabel(numberLabel, gbMitgliedsdaten), r, 3);
        grid->addWidget(number, r, 4);
    };
    group(1, "Landesgruppe", edLGName, btnLGNr, btnLGOther, "LG-Nr", edLGnummer);
    group(2, "Ortsgruppe", edOGName, btnOGNr, btnOGOther, "OG-Nr", edOGnummer);
    return gbMitgliedsdaten;
}

QWidget *TAddressForm::buildZusatz()
{
    gbZusatz = named<QGroupBox>(this, "gbZusatz");
    gbZusatz->setTitle("Zusatz");
    auto *grid = new QGridLayout(gbZusatz);
    lbNotiz = named<QLabel>(gbZusatz, "lbNotiz");
    lbNotiz->setText("Notiz");
    edNotiz = edit(gbZusatz, "edNotiz", 0, "ADR.MEMO");
    auto *lbTyp = named<QLabel>(gbZusatz, "lbTyp");
    lbTyp->setText("Typ");
    // The type label, type box, extra field and check box start hidden, yet they still hold the
    // TYP and ORTKZ values that are saved.
    lbTyp->hide();
    cbTyp = named<QComboBox>(gbZusatz, "cbTyp");
    cbTyp->hide();
    edZusatz = edit(gbZusatz, "edZusatz", 10, "ADR.ORTKZ");
    edZusatz->hide();
    chbDreh = named<QCheckBox>(gbZusatz, "chbDreh");
    chbDreh->setText("Zwinger vorangestellt");
    chbDreh->hide();
    grid->addWidget(lbNotiz, 0, 0);
    grid->addWidget(edNotiz, 0, 1);
    grid->addWidget(chbDreh, 1, 1);
    grid->addWidget(lbTyp, 2, 0);
    grid->addWidget(cbTyp, 2, 1);
    grid->addWidget(edZusatz, 3, 1);
    return gbZusatz;
}

// bFirst makes the combo lists fill on the first call only.
void TAddressForm::FormActivate()
{
    if (bFirst) {
        FillLists();
        bFirst = false;
    }
    bNeu = true;
    setWindowTitle("Adresse neu anlegen");
    if (iAdrID > 0) {
        // A number that does not load stays a new address, so that saving never
        // overwrites a row the dialog did not show.
        bNeu = !AdresseLaden();
        if (!bNeu)
            setWindowTitle("Adresse bearbeiten");
    } else if (!sNName.isEmpty() || !sVName.isEmpty()) {
        ClearFields();
        edVname->setText(sVName);
        edNname->setText(sNName);
        edInst->setText(sInst);
        edPLZ->setText(sPLZ);
        edZusatz->setText(sZusatz);
        edOrt->setText(sOrt);
    } else {
        ClearFields();
    }
    cbAnrede->setFocus();
    panStatus->setText("Füllen Sie bitte die Angabemaske.");
}

void TAddressForm::FillLists()
{
    db::Query *qAdr = DataModule1->qAdr;
    // The combo shows the text BEZ; Anredenummer later maps the chosen text back to ANNR.
    OpenOn(qAdr, {"select annr, bez from anr order by annr"});
    for (qAdr->First(); !qAdr->Eof(); qAdr->Next())
        cbAnrede->addItem(sql::columnText(qAdr->FieldByName("bez")));
    OpenOn(qAdr, {"select lkz, bez from land order by 1"});
    for (qAdr->First(); !qAdr->Eof(); qAdr->Next())
        cbLand->addCodeItem(sql::columnText(qAdr->FieldByName("lkz")));
    cbTyp->clear();
    cbTyp->addItems(cTypen);
}

void TAddressForm::ClearFields()
{
    for (QLineEdit *e : {edVname, edNname, edInst, edStr, edHaus, edPLZ, edZusatz, edOrt, edTitel, edBezirk,
                         edMitglied, edNotiz, edOGName, edOGnummer, edLGName, edLGnummer})
        e->clear();
    if (cbAnrede->count() > 0)
        cbAnrede->setCurrentIndex(0);
    cbLand->setCode("D");
    // An iTypIndex past the list leaves no type selected.
    cbTyp->setCurrentIndex(iTypIndex < cbTyp->count() ? iTypIndex : -1);
    // The Zwinger label matches what AdresseLaden shows for that type.
    lbNotiz->setText(iTypIndex == adrTypZuechterBenutzer ? "Zwinger" : "Notiz");
    DataModule1->qAdr->Close();
}

void TAddressForm::LandSetzen(ui::CodeComboBox *box) const
{
    // The stored country has three cases: NULL, an empty string, or a code. Each is shown in its
    // own way in the target box.
    if (vLkz.isNull())
        box->setNullCode();
    else if (vLkz.toString().isEmpty())
        box->clearCode();
    else
        box->setCode(vLkz.toString());
}

bool TAddressForm::AdresseLaden()
{
    ui::setScreenCursor(ui::Cursor::HourGlass);
    db::Query *qAdr = DataModule1->qAdr;
    // An address whose ANNR has no ANR row (0 or NULL from the entry forms) loads
    // all the same, without salutation.
    OpenOn(qAdr, {"select a.annr, r.bez, titl, vnam, nnam, inst ,str, hnr, lkz, plz, ortkz, ort,",
                  "typ, bzrk, post, mgnr, memo, ognr, lgnr", "from adr a left join anr r on a.annr = r.annr",
                  "where adnr = " + QString::number(iAdrID)});
    // No row clears the fields, so the empty surname makes the method return false.
    if (qAdr->Eof()) {
        ClearFields();
    } else {
        const struct { const char *column; QLineEdit *edit; } texts[] = {
            {"titl", edTitel}, {"vnam", edVname}, {"nnam", edNname}, {"inst", edInst}, {"str", edStr},
            {"hnr", edHaus}, {"plz", edPLZ}, {"ortkz", edZusatz}, {"ort", edOrt}, {"bzrk", edBezirk},
            {"memo", edNotiz}};
        for (const auto &t : texts)
            t.edit->setText(sql::columnText(qAdr->FieldByName(t.column)));
        const db::Field mgnr = qAdr->FieldByName("mgnr");
        // A NULL member number leaves the field empty rather than showing 0.
        edMitglied->setText(mgnr.IsNull() ? QString() : QString::number(mgnr.AsInteger()));

        // The salutation comes with the row: the shared queries (q2 holds the dog list) stay as they are.
        const QString anrede = sql::columnText(qAdr->FieldByName("bez"));
        // No salutation text, because the ANR row is missing, leaves no entry selected.
        if (anrede.isEmpty())
            cbAnrede->setCurrentIndex(-1);
        else
            ui::selectPrefix(cbAnrede, anrede);

        const db::Field lkz = qAdr->FieldByName("lkz");
        // vLkz keeps NULL apart from an empty code for LandSetzen, while the combo is given "*"
        // for both.
        vLkz = lkz.IsNull() ? QVariant() : QVariant(sql::columnText(lkz));
        sLand = sql::columnText(lkz);
        if (sLand.isEmpty())
            sLand = "*";
        cbLand->setCode(sLand);

        lbNotiz->setText("Notiz");
        chbDreh->hide();
        const db::Field typ = qAdr->FieldByName("typ");
        // A NULL TYP or one past the list selects nothing.
        cbTyp->setCurrentIndex(typ.IsNull() || typ.AsInteger() >= cbTyp->count() ? -1 : typ.AsInteger());
        if (!typ.IsNull() && typ.AsInteger() == adrTypZuechterBenutzer) {
            lbNotiz->setText("Zwinger");
            // For this type the ORTKZ column holds "J" or "N", the state of the check box.
            chbDreh->setChecked(edZusatz->text() == "J");
            chbDreh->show();
        }

        // lookup is a member function of TDataModule1 that turns the group number into its name; a
        // NULL number empties both fields.
        const auto group = [&](const char *column, QLineEdit *number, QLineEdit *name, auto lookup) {
            const db::Field f = qAdr->FieldByName(column);
            number->setText(f.IsNull() ? QString() : f.AsString());
            name->setText(f.IsNull() ? QString() : (DataModule1->*lookup)(number->text()));
        };
        group("ognr", edOGnummer, edOGName, &TDataModule1::GetOGBez);
        group("lgnr", edLGnummer, edLGName, &TDataModule1::GetLGBez);
    }
    ui::setScreenCursor(ui::Cursor::Default);
    // A row with an empty surname counts as not loaded, just like a missing row.
    return !edNname->text().isEmpty();
}

QString TAddressForm::GetAdr() const
{
    if (edNname->text().isEmpty())
        return {};
    // "Meier", "Hans", "Hauptstr", "5", no institute, "12345" and "Musterstadt" give "Meier Hans,
    // \rHauptstr 5\r, 12345 Musterstadt ;".
    QString s = edNname->text();
    if (!edVname->text().isEmpty())
        s += " " + edVname->text();
    s += ", \r" + edStr->text() + " " + edHaus->text() + "\r";
    if (!edInst->text().isEmpty())
        s += ", " + edInst->text() + "\r";
    return s + ", " + edPLZ->text() + " " + edOrt->text() + " ;";
}

bool TAddressForm::AdresseInTab(int iAdrNr, const TAdressFelder &tab)
{
    // Sets iAdrID as a side effect, so the dialog now refers to this address.
    iAdrID = iAdrNr;
    if (!AdresseLaden())
        return false;
    tab.nnam->setText(edNname->text());
    tab.vnam->setText(edVname->text());
    tab.str->setText(edStr->text());
    // The country comes from vLkz, set by AdresseLaden, so NULL and empty stay apart.
    LandSetzen(tab.land);
    tab.plz->setText(edPLZ->text());
    tab.ort->setText(edOrt->text());
    tab.miNr->setText(edMitglied->text());
    tab.hnr->setText(edHaus->text());
    return true;
}

// Required fields and a member number out of range stop the save; the group warnings do not.
bool TAddressForm::CheckInput()
{
    bool ok = true;
    // Every missing field shows its own message in turn; focus ends on the last one that failed.
    const auto require = [&](bool missing, const QString &text, QWidget *field) {
        if (!missing)
            return;
        ui::ApplicationMessageBox(text, "Achtung !", ui::MB_OK);
        field->setFocus();
        ok = false;
    };
    // A name of blanks is stored empty, which every reader takes for no address.
    require(edVname->text().trimmed().isEmpty(), "Der Vorname ist ein Pflichtfeld ", edVname);
    require(edNname->text().trimmed().isEmpty(), "Der Nachname ist ein Pflichtfeld ", edNname);
    // "*" stands for no country chosen.
    require(cbLand->code().isEmpty() || cbLand->code() == "*", "Das Land ist ein Pflichtfeld ", cbLand);
    require(MitgliedsnummerZuGross(edMitglied->text()),
            MitgliedsnummerZuGrossText() + "\n(Feld \"" + ui::captionOf(edMitglied) + "\")", edMitglied);
    // A group name typed but not picked only warns; ok stays true and the number is saved empty.
    if (!edLGName->text().isEmpty() && edLGnummer->text().isEmpty())
        ui::ApplicationMessageBox("Die Landesgruppe muss aus der Liste gewählt werden. ", "Achtung !", ui::MB_OK);
    if (!edOGName->text().isEmpty() && edOGnummer->text().isEmpty())
        ui::ApplicationMessageBox("Die Ortsgruppe muss aus der Liste gewählt werden. ", "Achtung !", ui::MB_OK);
    // The note is cut without a message.
    if (edNotiz->text().size() > cMaxNotiz)
        edNotiz->setText(edNotiz->text().left(cMaxNotiz));
    return ok;
}

// The ANNR of the chosen salutation. When no ANR row has its text, a stored address
// keeps the salutation it has (shown as none) and a new one takes the first.
int TAddressForm::Anredenummer()
{
    db::Query *q2 = DataModule1->q2;
    // Looks up the ANNR of the shown text.
    OpenOn(q2, {"select annr, bez from anr where bez = " + sql::literal(cbAnrede->currentText())});
    if (!q2->Eof())
        return q2->FieldByName("annr").AsInteger();
    // An existing address keeps its stored ANNR.
    if (!bNeu) {
        OpenOn(q2, {"select annr from adr where adnr = " + QString::number(iAdrID)});
        if (!q2->Eof())
            return q2->FieldByName("annr").AsInteger();
    }
    // A new address gets the lowest ANNR.
    OpenOn(q2, {"select min(annr) annr from anr"});
    return q2->FieldByName("annr").AsInteger();
}

void TAddressForm::SaveBtnClick()
{
    if (!CheckInput())
        return;
    try {
        // Computed before a new key is taken, and it may read ADR with the old iAdrID.
        const QString annr = QString::number(Anredenummer());
        const QString role = QString::number(cbTyp->currentIndex());
        // CheckInput has already refused numbers beyond the integer range.
        const QString mgnr = QString::number(Str2Int(edMitglied->text()));
        // A key is drawn only for a new address; an update keeps iAdrID.
        if (bNeu)
            iAdrID = GetNextKey(kindAdr);
        QStringList lines;
        const auto quoted = [](const QString &value) { return "'" + value + "'"; };
        if (bNeu) {
            lines << "insert into adr (adnr,typ,mgnr,annr,titl,inst,nnam,vnam,lkz,plz,ortkz,ort,str,hnr,memo,post,"
                     "bzrk,ognr,lgnr,stat) values ("
                  << QString::number(iAdrID) + "," << role + "," << mgnr + "," << annr + ","
                  << quoted(sql::trimmedText(edTitel->text()));
            // Values follow the column list from inst to memo; country, postcode, extra field,
            // town, street and house number pass through sql::starred.
            for (const QString &value :
                 {sql::trimmedText(edInst->text()), sql::trimmedText(edNname->text()),
                  sql::trimmedText(edVname->text()), sql::starred(cbLand->code()), sql::starred(edPLZ->text()),
                  sql::starred(edZusatz->text()), sql::starred(edOrt->text()), sql::starred(edStr->text()),
                  sql::starred(edHaus->text()), sql::trimmedText(edNotiz->text())})
                lines << "," + quoted(value);
            // POST is stored empty and STAT as 2; empty group numbers come from sql::typedNumber.
            lines << ",''"
                  << "," + quoted(sql::trimmedText(edBezirk->text())) << "," + sql::typedNumber(edOGnummer->text())
                  << "," + sql::typedNumber(edLGnummer->text()) << ", 2"
                  << ")";
        } else {
            lines << "update adr set annr = " << annr << ", mgnr = " + mgnr
                  << ", titl = " << quoted(sql::trimmedText(edTitel->text()));
            const auto pair = [&](const QString &column, const QString &value) { lines << column << quoted(value); };
            pair(", vnam = ", sql::trimmedText(edVname->text()));
            pair(", nnam = ", sql::trimmedText(edNname->text()));
            pair(", bzrk = ", sql::trimmedText(edBezirk->text()));
            pair(", inst = ", sql::trimmedText(edInst->text()));
            // An empty note leaves the stored memo unchanged, while an insert stores it empty.
            if (!edNotiz->text().trimmed().isEmpty())
                pair(", memo = ", sql::trimmedText(edNotiz->text()));
            pair(", str = ", sql::starred(edStr->text()));
            pair(", hnr = ", sql::starred(edHaus->text()));
            pair(", lkz = ", sql::starred(cbLand->code()));
            pair(", plz = ", sql::starred(edPLZ->text()));
            pair(", ortkz = ", sql::starred(edZusatz->text()));
            pair(", ort = ", sql::starred(edOrt->text()));
            lines << ",ognr = " + sql::typedNumber(edOGnummer->text())
                  << ",lgnr = " + sql::typedNumber(edLGnummer->text()) << "where adnr = " + QString::number(iAdrID);
        }
        // A new row is written with sql::write, a change with sql::updateExisting.
        if (bNeu)
            sql::write(DataModule1->qAdr, lines);
        else
            sql::updateExisting(DataModule1->qAdr, lines);
        db::storeNow();
    } catch (...) {
        panStatus->setText(" Datensatz ist nicht gespeichert.");
        throw;
    }
    panStatus->setText(" Datensatz ist gespeichert.");
    // The saved row is now this dialog's row, so another save updates it.
    bNeu = false;
    setModalResult(ui::mrYes);
}

void TAddressForm::LoeschenBtnClick()
{
    if (iAdrID <= 0)
        return;
    const QString n = QString::number(iAdrID);
    db::Query *q2 = DataModule1->q2;
    ui::setScreenCursor(ui::Cursor::HourGlass);
    QString place;
    // HUND refers to an address as breeder, owner or METNR.
    OpenOn(q2, {"select zunr from hund where zunr=" + n + " or etnr=" + n + " or METNR = " + n});
    if (!q2->Eof()) {
        place = "Züchter oder Eigentümer";
    } else {
        // The rearer (AZNR) refers to the address as well.
        OpenOn(q2, {"select zunr from wurf where zunr=" + n + " or etnr=" + n + " or etnr2=" + n + " or rech=" + n +
                    " or idbe=" + n + " or tarz=" + n + " or ogat=" + n + " or wtnr=" + n + " or aznr=" + n});
        if (!q2->Eof())
            place = "Wurf";
    }
    ui::setScreenCursor(ui::Cursor::Default);
    if (!place.isEmpty()) {
        const QString text = " Die Adresse wird schon in " + place + " verwendet und konnte nicht gelöscht werden.";
        panStatus->setText(text);
        ui::ApplicationMessageBox(text, "Achtung !", ui::MB_OK);
        return;
    }
    // Asked only after the references are checked, so a refused delete never asks.
    if (ui::MessageDlg("Wollen Sie wirklich den Datensatz löschen?", ui::DlgKind::Warning, ui::mbYes | ui::mbNo) !=
        ui::mrYes)
        return;
    // The ET rows of the address go before the ADR row.
    sql::write(q2, {"delete from et where adnr = " + n + ";"});
    try {
        sql::write(q2, {"delete from adr where adnr = " + n + ";"});
    } catch (...) {
        panStatus->setText(" Datensatz ist nicht gelöscht.");
        throw;
    }
    // The form is left empty and not new, so Beenden closes without asking.
    iAdrID = 0;
    ClearFields();
    bNeu = false;
    setModalResult(ui::mrYes);
}

void TAddressForm::AdrAbbrBtnClick()
{
    // Only a new, unsaved address asks before closing.
    if (bNeu && ui::MessageDlg("Wollen Sie Adressangabe wirklich beenden ohne zu speichern ?",
                               ui::DlgKind::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    setModalResult(ui::mrNo);
}

void TAddressForm::btnLGNrClick()
{
    LGAuswaehlen(edLGName, edLGnummer);
}

void TAddressForm::btnOGNrClick()
{
    // The local group choice is also given the land group number.
    OGAuswaehlen(edOGName, edOGnummer, edLGnummer);
}

void TAddressForm::btnLGOtherClick()
{
    edLGName->clear();
    edLGnummer->clear();
}

void TAddressForm::btnOGOtherClick()
{
    edOGName->clear();
    edOGnummer->clear();
}

void TAddressForm::chbDrehClick()
{
    // Mirrors the check box into the hidden field saved as ORTKZ.
    edZusatz->setText(chbDreh->isChecked() ? "J" : "N");
}

// Enter moves on along the entry chain; a focused button answers Enter with a click.
bool TAddressForm::EnterKeyDown(QObject *watched)
{
    // Town, district and group fields are not in the chain; Enter there falls through to the
    // button test and is not consumed.
    static const QList<QPair<const char *, const char *>> chain = {
        {"cbAnrede", "edTitel"}, {"edTitel", "edNname"}, {"edNname", "edVname"}, {"edVname", "edInst"},
        {"edInst", "edStr"},     {"edStr", "edHaus"},    {"edHaus", "cbLand"},   {"cbLand", "edPLZ"},
        {"edPLZ", "edOrt"},      {"edMitglied", "edNotiz"}, {"edNotiz", "SaveBtn"}};
    for (const auto &[from, to] : chain)
        if (watched->objectName() == from) {
            if (auto *next = findChild<QWidget *>(to))
                next->setFocus();
            // Enter is consumed even when the target widget is not found.
            return true;
        }
    // Enter on any push button clicks it, the Save button reached from the note included.
    if (auto *b = qobject_cast<QPushButton *>(watched)) {
        b->click();
        return true;
    }
    return false;
}

bool TAddressForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (ui::isEnter(key->key()))
            return EnterKeyDown(watched);
    } else if (ui::isKeyUp(watched, event)) {
        // Only an Enter pressed in the group field itself: the release of the Enter
        // that took a row in the pick list arrives here too.
        if (ui::isEnter(static_cast<QKeyEvent *>(event)->key())) {
            if (watched == edLGName && btnLGNr->isEnabled())
                ui::guard([this] { btnLGNrClick(); });
            else if (watched == edOGName && btnOGNr->isEnabled())
                ui::guard([this] { btnOGNrClick(); });
        }
    } else if (event->type() == QEvent::Leave && watched == edPLZ && !edPLZ->text().isEmpty()) {
        edPLZ->setFocus();
    }
    return ui::Form::eventFilter(watched, event);
}

// The editor has no default button and no cancel key.
void TAddressForm::keyPressEvent(QKeyEvent *event)
{
    // Escape and Enter are dropped at form level, so neither closes the dialog.
    if (event->key() == Qt::Key_Escape || ui::isEnter(event->key()))
        return;
    ui::Form::keyPressEvent(event);
}
