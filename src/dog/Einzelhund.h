#pragma once
// The single-dog module, embedded in the main window: the overview of all single
// dogs and the entry page with the dog, its parents, transponder marking, DNA
// sampling, the sampler and the five address tabs.
#include "Action.h"
#include "CodeComboBox.h"
#include "DateEdit.h"
#include "DbGrid.h"
#include "Elternteil.h"
#include "Modul.h"
#include "WurfUtil.h"
#include "dbUnit.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// The controls of one address tab; the tab's own extras are null on the other tabs.
struct TAdressTab {
    QWidget *sheet = nullptr;
    QLineEdit *edVNam = nullptr, *edNNam = nullptr, *edStr = nullptr, *edHNr = nullptr;
    ui::CodeComboBox *cbLand = nullptr;
    QLineEdit *edPlz = nullptr, *edOrt = nullptr, *edMiNr = nullptr;
    QToolButton *btnSuchen = nullptr, *btnNeu = nullptr;
    QPushButton *btnWeiter = nullptr;
    QLineEdit *edLGName = nullptr, *edLGnummer = nullptr, *edOGName = nullptr, *edOGnummer = nullptr;
    QLineEdit *edBezirk = nullptr, *edTitel = nullptr, *edInstitut = nullptr;
    int *adrNr = nullptr;   // the form's number field of the tab
    // The tab's address could not be loaded: it is shown empty, keeps its number, and
    // nothing is written for it until the user types into it.
    bool bNichtGeladen = false;
    int typ = 0;            // ADR.TYP of a row the tab inserts
};

class TEinzelhundForm : public TModulForm {
    Q_OBJECT
public:
    TEinzelhundForm();

    bool bNeuErfassen = true;   // the entry page holds a new dog
    int iHundID = 0;            // HUND.LFNR of the current dog, 0 = none

    bool obGespeichert() override;
    void SearchHund(bool bLeer);
    void AktuelleHund();
    bool SearchParent(const QString &sRecNr);
    void SearchDogByRec(const QString &sNr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    ui::DbGrid *grdEinzelhunde;
    QPushButton *btnNewWurf, *btnEditWurf, *btnDeleteWurf, *Button1, *btnEnd;

    QGroupBox *gbHundedaten, *gbAbstammung, *gbTransponder, *gbUntersuchung, *gbTasten;
    QLineEdit *Hund_Name, *Hund_QBNR, *Hund_Tato, *Hund_Chip, *Hund_AKZ;
    ui::CodeComboBox *Hund_Rasse, *Hund_Haar;
    ui::DateEdit *Hund_WurfTag;
    QComboBox *Hund_Sex, *Hund_KoerklCB;
    QLineEdit *Hund_VaterName, *Hund_VaterQB, *Hund_VaterAKZ, *Hund_MutterName, *Hund_MutterQB, *Hund_MutterAKZ;
    ui::CodeComboBox *Hund_VaterRasse, *Hund_VaterHaar, *Hund_MutterRasse, *Hund_MutterHaar;
    QToolButton *SearchVNameBtn, *DelVNameBtn, *SearchMNameBtn, *DelMNameBtn;
    QCheckBox *chbWunsch, *chbNichtLesbar, *chbAusfall, *chbGleichGoCard;
    ui::DateEdit *edTranspond;
    QCheckBox *chbGoCard, *chbAnalysiert, *chbArchivieren;
    ui::DateEdit *edGoCard;
    QRadioButton *rbTierarzt, *rbIDBeauft;
    QTabWidget *AdressPageControl;
    TAdressTab tabs[5];   // owner, identification officer, veterinarian, local-group official, billing
    QToolButton *btnLGNrIDB, *btnLGOtherIDB, *btnLGNr, *btnLGOther, *btnOGNr, *btnOGOther;
    QPushButton *SaveBtn, *AbbrErfBtn, *btnUnterl;

    // Handlers of the overview and the entry page.
    void btnNewWurfClick();
    void btnEditWurfClick();
    void btnEndClick();
    void AbbrErfBtnClick();
    void SaveBtnClick();
    void btnDeleteWurfClick();
    void Button1Click();
    void btnUnterlClick();
    void SearchVNameBtnClick();
    void SearchMNameBtnClick();
    void DelVNameBtnClick();
    void DelMNameBtnClick();
    bool PageControl1Changing(int from);
    void PageControl1Change(int to);
    void grdEinzelhundeColumnResized(int ACol, int NewWidth);
    void chbGoCardClick();
    void chbAnalysiertClick();
    void chbArchivierenClick();
    void chbWunschClick();
    void chbNichtLesbarClick();
    void chbAusfallClick();
    void rbTierarztClick();
    void rbIDBeauftClick();
    void edTranspondChange();
    // Handlers of the address tabs.
    bool AdressPageControlChanging(int from);
    void AdressPageControlChange(int to);
    void WeiterClick(int iTab);
    void btnLGNrClick();
    void btnLGNrIDBClick();
    void btnOGNrClick();

protected:
    void FormShow() override;
    void FormClose(ui::CloseAction &action) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    QWidget *buildOverview();
    QWidget *buildEntry();
    QWidget *buildHundedaten();
    QWidget *buildAbstammung();
    QWidget *buildTransponder();
    QWidget *buildAdressen();
    void buildAdressTab(int iTab, const QString &caption, const QString &suffix);
    // Pages and tabs shown from the program run no changing or change handlers.
    void showPage(int index);

    void HundBearbeiten();
    void InitEingabe();
    void NeuerHundDefaults();
    void HundLaden();
    void HundLadenNr(int iNr);
    void HundFelderFuellen(db::Query *q);
    void ElternteilFuellen(db::Query *q, const char *column, int cUnbekannt, int &iAdr, QLineEdit *name,
                           QLineEdit *qb, QLineEdit *akz, ui::CodeComboBox *rasse, ui::CodeComboBox *haar);
    void SetHundFelderAccess();
    void SetRasse(const QString &sRasse);
    void SetVaterRasse(const QString &sRasse);
    void SetMutterRasse(const QString &sRasse);
    void setRadio(QRadioButton *rb, bool checked);
    bool HundSpeichern(bool bUpdate);
    void EingabenPruefen();
    void QBPruefen(bool bUpdate);
    void ElternQBPruefen(QLineEdit *qb, QLineEdit *name, int cUnbekannt, int &iAdr);
    void ElternSpeichern();
    void HundSchreiben(bool bUpdate);
    void VaterAnlegen(int iLfnr, int iStat, int iPapa, int iMama);
    void MutterAnlegen(int iLfnr, int iStat, int iPapa, int iMama);
    void VaterAendern(int iLfnr);
    void MutterAendern(int iLfnr);

    void HundLoeschen();
    void VaterAuswaehlen();
    void MutterAuswaehlen();
    TElternteil Elternteil(bool bVater);
    void ElternteilLeeren(bool bVater);

    int AdresseAnlegen(int iTab);
    void AdresseAendern(int iTab, int iAdrNr);
    bool AdresseSpeichern(int iTab);
    void AdresseUebernehmen(int iAdrNr, int iTab);
    void AdresseLeeren(int iTab);
    void TabLeeren(int iTab);
    void AdresseAuswaehlen(int iTab);

    int iWurfNr = 0;
    int iMerkStatus = 0;
    int iVaterAdr = cVaterUnbekannt;
    int iMutterAdr = cMutterUnbekannt;
    int iETAdr = 0, iARAdr = 0, iIDBAdr = 0, iTAAdr = 0, iATAdr = 0;
    int ItemWidth = 0;
    QString sLfdNr;
    bool bAngabe = true;
    bool bSaved = false;
    bool bStart = true;
    bool bSelfCreated = false;
    bool bVaterAusListe = false, bMutterAusListe = false;
    TMaskBuffer mOrgBuff;
    // Put back when an action fails after writing: the corrected save creates each row once.
    db::ActionState rowState{bNeuErfassen, iHundID, sLfdNr, iWurfNr, iVaterAdr, iMutterAdr,
                             iETAdr, iARAdr, iIDBAdr, iTAAdr, iATAdr, bSaved, mOrgBuff};

};
