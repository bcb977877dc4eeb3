#pragma once
// The litter module: the overview of the club's litters and the entry pages of one
// litter (parents, the six people, the breed warden's checks, puppies and statistics).
#include "Action.h"
#include "Address.h"
#include "Modul.h"
#include "WurfUtil.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace db { class Query; }
namespace ui {
class CodeComboBox;
class DateEdit;
class DbGrid;
class PanelStatusBar;
class RadioGroup;
}

class TWurfForm : public TModulForm {
    Q_OBJECT
public:
    TWurfForm();

    bool obGespeichert() override;
    bool obGespeichert2();
    void SetFelderAccess();
    bool SearchParent(const QString &sRecNr);
    bool CheckPreConditions(int iPage);

    bool bNeuErfassen = false;
    int iWurfNr = 0;
    int iActivePage = 0;
    QDate dtGoCard, dtTranspond;

    // Controls, by the names the tests and the other windows use.
    QTabWidget *PageControl1, *AdressPageControl, *ZuchtPageControl;
    ui::PanelStatusBar *StatusBar1;
    ui::DbGrid *dbgWurf, *dbgWelpe;
    QPushButton *btnNewWurf, *btnEditWurf, *btnDeleteWurf, *btnDrucken, *btnEnd;
    QLineEdit *Hund_VaterName, *Hund_VaterQB, *Hund_VaterAKZ, *edVaterKZR, *edVaterZB;
    QLineEdit *Hund_MutterName, *Hund_MutterQB, *Hund_MutterAKZ, *edMutterKZR, *edMutterZB;
    ui::CodeComboBox *Hund_VaterRasse, *Hund_VaterHaar, *Hund_MutterRasse, *Hund_MutterHaar, *cbAmme_Rasse;
    ui::DateEdit *edVaterWurftag, *edMutterWurftag, *edWurftag, *edDecktag;
    QToolButton *SearchVNameBtn, *DelVNameBtn, *SearchMNameBtn, *DelMNameBtn;
    QLineEdit *edZName, *edBuchstabe, *edWDtage;
    QCheckBox *chbDreh;
    // The six address tabs, indexed by role (0 stud-dog owner ... 5 vet).
    struct AdrTab : TAdressFelder {
        QToolButton *suchen, *neu;
    };
    AdrTab tab[6];
    ui::DateEdit *edKauf;
    QLineEdit *edVerk, *edOGZucht, *edOGnummerZucht, *edLGNameIDB, *edLGnummerIDB, *edBezirkIDB;
    QLineEdit *edTitelTA, *edInstitutTA;
    QPushButton *btnZuechter;
    // Page "Wurfbetreuung".
    ui::DateEdit *edBesichtigung, *edDatum, *edSchutzimfung, *edVon, *edBis;
    QLineEdit *edWeitBesicht, *edBeanstMutter, *edBeanstWelpen, *edBem, *edZuchtwart, *edZuchtwartOG, *edOGnummer;
    QLineEdit *edAnzWelpen, *edBeanstAmme, *edBeanstAmmenWelpen;
    ui::RadioGroup *rbgMutter, *rbgWelpen, *rbgKeiser, *rbgAmme, *rbgAmmenWelpen;
    QRadioButton *rbTierarzt, *rbIDBeauft;
    QPushButton *rtnZuWelpen, *btnZumAmmenzucht, *Button7;
    // Page "Welpen": the statistics boxes in the column order of WURFSCHEMA.
    QLineEdit *schema[15];
    QPushButton *btnNeuWelpe, *btnEditWelpe, *LoeschenBtn, *btnWurf_save, *btnUnterl, *btnClose, *btnZurueck3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void FormShow() override;
    void FormClose(ui::CloseAction &action) override;

private:
    void buildOverview(QWidget *page);
    void buildAbstammung(QWidget *page);
    void buildAdressTabs();
    void buildWurfbetreuung(QWidget *page);
    void buildWelpen(QWidget *page);
    void connectPicks();
    void keyReleased(QObject *watched, int key);

    int SearchWurfList();
    void ZeigeAnzahlWuerfe();
    void ListeMitNeuemWurf();
    void dbgWurfTitleClick(int column);
    void dbgWurfColumnResized(int ACol, int NewWidth);
    void dbgWurfUserSort(const QString &field, bool ascending);
    void btnNewWurfClick();
    void WurfBearbeiten();
    void btnDruckenClick();
    void btnUnterlClick();
    void btnEndClick();
    void btnCloseClick();
    void btnWurf_saveClick();
    void SearchWelpen(int iWurfNr);
    void btnNeuWelpeClick();
    void btnEditWelpeClick();
    void dbgWelpeDblClick();
    void WelpeBearbeiten();
    void btnZWOGNrClick();
    void edWurftagExit();
    void LoeschenBtnClick();
    void WurfLoeschen();
    void btnDeleteWurfClick();

    // Parents and address tabs.
    void SearchVater();
    void SearchMutter();
    void pickParent(bool vater);
    void emptyParent(bool vater);
    void setParentAccess(bool vater, bool editable);
    void SearchAdresse(int iRolle);
    bool AdressPageControlChanging(int iRolle);
    void AdressPageControlChange(int iRolle);
    bool writeAdresse(int iRolle);
    void showAdressTab(int iRolle);
    void SearchOGBtnClick();
    void btnLGNrIDBClick();
    void btnZuechterClick();
    void weiterClick(int iRolle);
    void btnZurWurfbetreuungClick();

    void GotoPage(int iPage);
    void SetTabHighlight();
    void PageControl1Changing(int iPage);
    void PageControl1Change(int iPage);

    void InitEingabe();
    void WurfLaden();
    void FillWurfFelder(const db::Query *q);
    void fillParent(bool vater, const QString &number);
    void SetVaterRasse(const QString &sRasse);
    void SetMutterRasse(const QString &sRasse);
    void SetAmmeRasse(const QString &sRasse);
    void SetAdresse(int iAdrNr, int iRolle);
    void ClearAdresse(int iRolle);
    void SetKaufdaten(int iET, int iHund);
    void LoadWurfschema();
    int &adrNr(int iRolle);
    bool SaveWurf(bool bUpdate);
    void checkQB(bool vater);
    void InsertParent(bool vater, int iLfnr, int iStat, int iPapa, int iMama);
    void UpdateParent(bool vater, int iLfnr);
    QString rasseCode(bool vater) const;
    QString haarCode(bool vater) const;
    int InsertAdresse(int iRolle);
    void UpdateAdresse(int iRolle, int iAdrNr);
    bool MutterETSchreiben() const;
    bool SaveMutterET();
    void SaveWurfschema(int iWurfNr);
    void takeSnapshot();
    bool changed();

    TMaskBuffer mOrgBuff;
    bool bSaved = false;
    bool bAngabe = false;
    bool bStart = true;
    bool bSelfCreated = false;
    bool bWurfSort = false;
    QString sSortField;          // the overview's sort, as the grid keeps it
    bool bSortAsc = true;
    int iVaterAdr = 9999999, iMutterAdr = 8888888;
    // A stored parent number that could not be resolved: kept until the user names a parent.
    bool bVaterOffen = false, bMutterOffen = false;
    int iETRAdr = 0, iETHAdr = 0, iAufzAdr = 0, iZuchAdr = 0, iIDBeauft = 0, iTierarzt = 0;
    bool bVaterAusListe = false, bMutterAusListe = false;
    // A parent whose name, number and mark the save does not write back stays read-only.
    bool bVaterFest = false, bMutterFest = false;
    bool bAdrAusListe[6] = {};
    int ItemWidth = 0;
    // Put back when an action fails after writing: the corrected save creates each row once,
    // and input whose save was not stored is asked about again.
    db::ActionState rowState{iWurfNr, bNeuErfassen, bSaved, bAngabe, iVaterAdr, iMutterAdr, bVaterOffen,
                             bMutterOffen, iETRAdr, iETHAdr, iAufzAdr, iZuchAdr, iIDBeauft, iTierarzt, mOrgBuff};
};
