#pragma once
// The puppy editor: records, corrects and deletes one puppy of the litter open in the
// litter module, with its owner and co-owner, modally.
#include "Action.h"
#include "Address.h"
#include "Form.h"
#include "WurfUtil.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace db { class Query; }
namespace ui {
class CodeComboBox;
class DateEdit;
class PanelStatusBar;
class RadioGroup;
}

class TWelpeBearbForm : public ui::Form {
    Q_OBJECT
public:
    explicit TWelpeBearbForm(QWidget *parent = nullptr);

    bool bNeuErfassen = false;
    int iWurfNr = 0;
    int iHundID = 0;
    int iZuchtAdr = 0;
    bool bFromExt = false;
    QString sHaarart;

    // The dog sRecNr in DataModule1.q3; whether it exists.
    bool SearchParent(const QString &sRecNr);
    // The puppy sNr with its litter row, in DataModule1.q1.
    void SearchDogByRec(const QString &sNr);
    // Refreshes the main window's dog list by its own criteria; bLeer empties it.
    void SearchHund(bool bLeer);

    // Hundedaten
    QLineEdit *Hund_Name, *edFarbe, *Hund_Chip;
    ui::DateEdit *Hund_WurfTag;
    ui::CodeComboBox *Hund_Rasse, *Hund_Haar;
    QComboBox *Hund_Sex;
    // Sample and transponder
    QCheckBox *chbGoCard, *chbAnalysiert, *chbArchivieren, *chkAmmenwelpe;
    ui::DateEdit *edGoCard, *edTranspond;
    ui::RadioGroup *rbgRADNA;
    // Owner (0) and co-owner (1) tabs
    QTabWidget *PageControl1;
    struct EtTab : TAdressFelder {
        QPushButton *zuechter;
        QToolButton *suchen, *neu;
    };
    EtTab tab[2];
    ui::DateEdit *edKaufdatum;
    QPushButton *SaveBtn, *LoeschenBtn, *AbbrErfBtn;
    ui::PanelStatusBar *JvStatusBar1;

    void SaveBtnClick();
    void AbbrErfBtnClick();
    void LoeschenBtnClick();

protected:
    void FormShow() override;
    void FormClose(ui::CloseAction &action) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildHundedaten();
    QWidget *buildProbe();
    QWidget *buildTab(int iRolle);
    void FormCreate();
    void NeuerWelpe();
    void WelpeLaden();
    void SetKaufdatum(int iAdrNr, int iHund);
    void AdresseLaden(int iAdrNr, int iRolle);
    void AdressNewBtnClick(int iRolle);
    void SearchZuechterNameBtnClick(int iRolle);
    void btnZuechterClick(int iRolle);
    void SampleClick(QCheckBox *clicked);
    bool AenderungenSpeichern();

    bool Speichern(bool bExisting);
    bool NameFits(const QString &name);
    void Pruefen();
    void EigentuemerNeu(int iRolle, int iLfnr);
    void EigentuemerVorhanden(int iRolle);
    int AdresseAnlegen(int iRolle);
    void AdresseAendern(int iRolle);
    void ETSchreiben(int iRolle, int iHund);
    void ETAendern(int iRolle);
    QString Mitglied(int iRolle) const;
    QString Kauf(int iRolle) const;
    int &adrNr(int iRolle) { return iRolle == 0 ? iETAdr : iMETAdr; }
    QString &remembered(int iRolle) { return iRolle == 0 ? sETName : sMETName; }

    int iETAdr = 0, iMETAdr = 0;
    QString sETName, sMETName;
    // A tab whose stored address could not be loaded: its number stays, nothing is written.
    std::array<bool, 2> bOffen{};
    QString sLfdNr = "0";
    bool bAngabe = false;
    bool bSaved = false;
    bool bStart = true;
    int ItemWidth = 0;
    TMaskBuffer mOrgBuff;
    // Put back when an action fails after writing: the corrected save creates each row once.
    db::ActionState rowState{bNeuErfassen, iHundID, sLfdNr, iETAdr, iMETAdr, bOffen, bSaved};
};

extern TWelpeBearbForm *WelpeBearbForm;
