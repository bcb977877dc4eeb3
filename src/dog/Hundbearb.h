#pragma once
// The dog editor: shows, saves and deletes one dog with its parents, its breeder and
// its owner, modally. Its search fills the main window's dog list.
#include "Action.h"
#include "CodeComboBox.h"
#include "Dataset.h"
#include "Elternteil.h"
#include "Form.h"
#include "WurfUtil.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace ui {
class DateEdit;
class PanelStatusBar;
}

class THundeBearbForm : public ui::Form {
    Q_OBJECT
public:
    explicit THundeBearbForm(QWidget *parent = nullptr);

    bool bNeuErfassen = false;
    bool bFromExt = false;
    int iHundID = 0;

    // Fills DataModule1.q2 from the main window's dog search fields; bLeer gives an empty list.
    void SearchHund(bool bLeer);
    // The dog lfnr with its own WURF row, in DataModule1.q1.
    void SearchDogByRec(const QString &sNr);
    // The dog lfnr in DataModule1.q3; whether it exists.
    bool SearchParent(const QString &sRecNr);

    // Hundedaten
    QLineEdit *Hund_Name, *Hund_QBNR, *Hund_Tato, *Hund_Chip, *edZB, *Hund_AKZ;
    ui::DateEdit *Hund_WurfTag;
    ui::CodeComboBox *Hund_Rasse, *Hund_Haar;
    QComboBox *Hund_Sex, *Hund_KoerklCB;
    // Abstammung
    QLineEdit *Hund_VaterName, *Hund_VaterQB, *Hund_VaterAKZ, *Hund_MutterName, *Hund_MutterQB, *Hund_MutterAKZ;
    ui::CodeComboBox *Hund_VaterRasse, *Vater_Haar, *Hund_MutterRasse, *Mutter_Haar;
    QToolButton *SearchVNameBtn, *DelVNameBtn, *SearchMNameBtn, *DelMNameBtn;
    // Address tabs: breeder (TabSheet2) and owner (TabSheet1)
    QTabWidget *AdressPageControl;
    QWidget *TabSheet1, *TabSheet2;
    QLineEdit *edVNamAR, *edNNamAR, *edStrAR, *edHNrAR, *edPlzAR, *edOrtAR, *edMiNrAR;
    QLineEdit *edLGName, *edLGnummer, *edOGName, *edOGnummer;
    ui::CodeComboBox *cbLandAR, *cbLandET;
    QToolButton *btnSuchenAR, *btnNeuAR, *btnLGNr, *btnLGOther, *btnOGNr, *btnOGOther;
    QLineEdit *edVNamET, *edNNamET, *edStrET, *edHNrET, *edPlzET, *edOrtET, *edMiNrET;
    QToolButton *btnSuchenET, *btnNeuET;
    // Buttons and status
    QPushButton *SaveBtn, *LoeschenBtn, *AbbrErfBtn;
    ui::PanelStatusBar *JvStatusBar1;

    void SaveBtnClick();
    void LoeschenBtnClick();
    void AbbrErfBtnClick();
    void SearchVNameBtnClick();
    void SearchMNameBtnClick();
    void DelVNameBtnClick();
    void DelMNameBtnClick();
    void btnLGNrClick();
    void btnLGOtherClick();
    void btnOGNrClick();
    void btnOGOtherClick();

protected:
    void FormCreate();
    void FormShow() override;
    void FormClose(ui::CloseAction &action) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *buildHundedaten();
    QGroupBox *buildAbstammung();
    QWidget *buildZuechterTab();
    QWidget *buildEigentuemerTab();
    void NeuerHund();
    void HundLaden(const QString &sNr);
    void HundFelderFuellen(const db::Query *q);
    void ElternteilFuellen(const db::Field &nr, int iUnbekannt, int &iAdr, QLineEdit *name, QLineEdit *qb,
                           QLineEdit *akz, ui::CodeComboBox *rasse, ui::CodeComboBox *haar);
    void SetHundFelderAccess();
    void SetRasse(const QString &sRasse);
    void TakeSnapshot();

    bool HundSpeichern(bool bUpdate);
    bool EingabenPruefen();
    bool QBFrei(bool bUpdate);
    bool ElternQBFrei(QLineEdit *qb, QLineEdit *name, int iUnbekannt, int &iAdr);
    void ElternSpeichern();
    bool HundLoeschbar();
    // The editor wrote what the main window's dog list does not show yet.
    bool bListeVeraltet = false;
    void ListeNeuLesen(int iHund);
    void ListeAufZeile(int iZeile, int iHund);
    void ListeLesen(const QString &s, const QString &sAbName = {}, int iAbZeile = -1, int iAbHund = 0);
    void HundSchreiben(bool bUpdate);
    void VaterAnlegen(int iLfnr, int iStat, int iPapa, int iMama);
    void MutterAnlegen(int iLfnr, int iStat, int iPapa, int iMama);
    void VaterAendern(int iLfnr);
    void MutterAendern(int iLfnr);
    int AdresseAnlegen(short iArt);
    void AdresseAendern(short iArt, int iAdrNr);

    void VaterAuswaehlen();
    void MutterAuswaehlen();
    TElternteil Elternteil(bool bVater);
    void ElternteilLeeren(bool bVater);

    void AdresseAuswaehlen(short iArt);
    void AdresseLeeren(short iArt);
    void AdresseUebernehmen(int iAdrNr, short iArt);

    int iWurfNr = 0;
    int iMerkStatus = 0;
    int iVaterAdr = 9999999;
    int iMutterAdr = 8888888;
    int iARAdr = 0;
    int iETAdr = 0;
    int ItemWidth = 0;
    QString sLfdNr;
    bool bSaved = false;
    bool bStart = true;
    bool bSelfCreated = false;
    bool bVaterAusListe = false;
    bool bMutterAusListe = false;
    TMaskBuffer mOrgBuff;
    // Put back when an action fails after writing: the corrected save creates each row once.
    db::ActionState rowState{bNeuErfassen, iHundID, sLfdNr, iWurfNr, iVaterAdr, iMutterAdr, iARAdr, iETAdr, bSaved};
};

extern THundeBearbForm *HundeBearbForm;
