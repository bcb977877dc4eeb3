/*
 * Declares the main window class, whose single instance lives in the global MainForm: CreateForms
 * builds it before any other form, and FreeForms deletes it last. Its widgets are public pointers
 * that other code can reach through MainForm. The click handlers take no arguments, matching the
 * member pointer that onClick takes. The modules read MainForm->ClientArea in their constructor,
 * so the main window must exist before them.
 */
#pragma once
// The main window: the module buttons, the menus, the two search pages, start-up
// (folders, database, upkeep) and shutdown.
#include "DbGrid.h"
#include "Form.h"
#include "Internet.h"
#include "PanelStatusBar.h"
#include "TipDialog.h"

#include <QString>

// Only pointers to these widgets appear here, so declarations are enough, and the Qt widget
// headers stay out of every file that includes Main.h.
class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QToolButton;

class TMainForm : public ui::Form {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

    QString sInitialDir;   // the program folder, ending in "/"
    QString sDBDir;        // the data folder, ending in "/"
    bool first = false;    // the first activation is still to come
    bool bINI = false;
    QString sPAGELinks, sPAGEOben, sPAGERechts, sPAGEUnten;

    QMenuBar *MainMenu1;
    QMenu *Suchennach1;
    QWidget *ClientArea;   // everything below the menu; the modules live in it
    QWidget *JvPanel1;
    QPushButton *BtnWurf, *BtnEinzelhund, *btnBestellung, *HundeBtn, *AdressBtn, *PrgmEndeBtn;
    QLabel *PicPanel;
    ui::PanelStatusBar *StatBarMain;
    ui::TipDialog *NewVersionDlg;
    sys::HttpGrabber *UrlGrabber;

    // The dog page.
    QTabWidget *HundePage;
    QWidget *TabSheet1;
    QGroupBox *SuchkriterienGB;
    QLineEdit *HundName, *ZBNR, *TaetowNr, *Zuechter, *IDNr, *WTag;
    QToolButton *EmptySearchFldsBtn;
    ui::DbGrid *HundeGrid;
    QPushButton *SuchenBtn, *AendernBtn, *NeuErfBtn, *btnHunde_End;

    // The address page.
    QTabWidget *AdressPage;
    QWidget *AdressenSheet;
    QLineEdit *SearchNNEdit, *SearchInstEdit, *SearchOrtEdit;
    QToolButton *AdrSFLeerenBtn;
    ui::DbGrid *SearchAdrGrid;
    QPushButton *AdrSuchenBtn, *AdrBearbeitenBtn, *AdrNeuBtn, *btnClose;

    void FormCreate();
    void FormShow() override;
    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;
    void FormResize();
    QRect ModulArea() const;

    void SetWurf(bool bAktiv);
    void SetEinzelhund(bool bAktiv);
    void SetHund(bool bAktiv, int iTabInd);
    void SetAdress(bool bAktiv, int iTabInd);
    QString RegRead(const QString &Mykey, const QString &MyField);
    void RegWrite(const QString &Mykey, const QString &MyField, const QString &MyValue);
    void SearchAdr();

    // The club's web page: the version check reads it, the "Hilfe" menu opens it.
    QString ClubWebPage();

    void UrlGrabberDoneFile(const QString &FileName, int FileSize, const QString &Url);

    // Module buttons and menu items.
    void BtnWurfClick();
    void BtnEinzelhundClick();
    void HundeBtnClick();
    void AdressBtnClick();
    void btnBestellungClick();
    void PrgmEndeBtnClick();
    void M2ExitClick();
    // Dog page.
    void SearchKeyUp(int key);
    void SuchenBtnClick();
    void EmptySearchFldsBtnClick();
    void btnHunde_EndClick();
    void AendernBtnClick();
    void NeuErfBtnClick();
    void HundeGridDblClick();
    void HundBearbeiten(bool bNeu);
    // Address page.
    void AdrSuchenBtnClick();
    void AdrSFLeerenBtnClick();
    void btnCloseClick();
    void AdrBearbeitenBtnClick();
    void AdrNeuBtnClick();
    void SearchAdrGridDblClick();
    // "Grundeinstellungen": the user's own addresses.
    void IDBeauftragte1Click();
    void Zchter1Click();

private:
    // Takes a pointer to a parameterless TMainForm member, the shape of every ...Click handler
    // declared above.
    void onClick(QAbstractButton *button, void (TMainForm::*handler)());
    void buildMenus();
    void buildButtonColumn(QWidget *parent);
    QWidget *buildDogPage();
    QWidget *buildAddressPage();
    void SetAllInactive();
    void EigeneAdresse(int iTyp);
    // The elaborated specifier class TModulForm declares the module type on the spot, so this
    // header can name it without including Modul.h.
    void ShowModul(QPushButton *button, class TModulForm *modul, bool bAktiv);
    void ShowPage(QPushButton *button, QTabWidget *page, bool bAktiv, int iTabInd);
    void BindSearchGrids();
    bool BeideGespeichert();
    void ShellDocument(const QString &relativePath);
    QString GetSpecialFolder(int folder);
    bool OpenDatabase(const QString &file);
    void WidenWTNA();
    void UpdateHaar();
    void ImportOGUpdate();
    void AddMissingColumns();
    void AddMissingIndexes();
    void RefreshIndexStatistics();
    void ShowUpkeep(const QString &step, int n, int count);
    void CheckVersion(const QString &fileName, int fileSize);
    QString sFName;
    int iFileSize = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Qt passes this the events of each object the filter is installed on, before that object sees
    // them; returning true swallows the event.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// CreateForms sets this before any other form, and FreeForms releases it last. TModulForm's
// constructor reads MainForm->ClientArea, so WurfForm and EinzelhundForm can only be created while
// this is set.
extern TMainForm *MainForm;
