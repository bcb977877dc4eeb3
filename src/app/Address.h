#pragma once
// The address editor: creates, corrects and deletes one ADR row, shown modally.
// It is also the invisible address loader of every other window: set iAdrID, call
// AdresseLaden, then read the edit fields and sLand, or GetAdr for the printable text.
#include "Action.h"
#include "CodeComboBox.h"
#include "Form.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The person fields of an entry form's address tab, as the address loader fills them.
struct TAdressFelder {
    QLineEdit *nnam = nullptr, *vnam = nullptr, *str = nullptr, *hnr = nullptr;
    QLineEdit *plz = nullptr, *ort = nullptr, *miNr = nullptr;
    ui::CodeComboBox *land = nullptr;
};

class TAddressForm : public ui::Form {
    Q_OBJECT
public:
    explicit TAddressForm(QWidget *parent = nullptr);

    int iAdrID = 0;       // ADR.ADNR to load or edit; 0 = a new address
    int iTypIndex = 0;    // ADR.TYP a new address receives
    // Presets of a new address (ORTKZ in sZusatz).
    QString sNName, sVName, sInst, sPLZ, sZusatz, sOrt;
    QString sLand;        // LKZ of the address last loaded; "*" when it has none
    // Sets a country box to the country of the address last loaded as it is stored: its
    // code, or none for an empty or NULL column (held as NULL, so that it is written back
    // as NULL).
    void LandSetzen(ui::CodeComboBox *box) const;

    // Loads the row iAdrID into the fields without showing the window;
    // true when the last name is not empty afterwards.
    bool AdresseLaden();
    // The address in the fields as one printable text; '' without last name.
    QString GetAdr() const;
    // Loads the address iAdrNr (AdresseLaden) into the person fields of a tab; false, and
    // the tab untouched, when no address with a last name stands under the number.
    bool AdresseInTab(int iAdrNr, const TAdressFelder &tab);

    QGroupBox *gbAdressdaten, *gbMitgliedsdaten, *gbZusatz;
    QComboBox *cbAnrede;
    QLineEdit *edTitel, *edVname, *edNname, *edInst, *edStr, *edHaus;
    ui::CodeComboBox *cbLand;
    QLineEdit *edPLZ, *edOrt;
    QLineEdit *edMitglied, *edBezirk, *edLGName, *edLGnummer, *edOGName, *edOGnummer;
    QToolButton *btnLGNr, *btnLGOther, *btnOGNr, *btnOGOther;
    QLabel *lbNotiz;
    QLineEdit *edNotiz;
    QComboBox *cbTyp;
    QLineEdit *edZusatz;
    QCheckBox *chbDreh;
    QPushButton *SaveBtn, *LoeschenBtn, *AdrAbbrBtn;
    QLabel *panStatus;

    void SaveBtnClick();
    void LoeschenBtnClick();
    void AdrAbbrBtnClick();
    void btnLGNrClick();
    void btnOGNrClick();
    void btnLGOtherClick();
    void btnOGOtherClick();
    void chbDrehClick();

protected:
    void FormActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildAdressdaten();
    QWidget *buildMitgliedsdaten();
    QWidget *buildZusatz();
    void FillLists();
    void ClearFields();
    bool CheckInput();
    int Anredenummer();
    bool EnterKeyDown(QObject *watched);

    bool bFirst = true;   // the lists are filled at the first activation
    QVariant vLkz;        // LKZ of the address last loaded, as stored (null for NULL)
    bool bNeu = false;    // the dialog holds a new, unsaved address
    // Put back when a save fails: the corrected save inserts the address once.
    db::ActionState rowState{iAdrID, bNeu};
};

extern TAddressForm *AddressForm;
