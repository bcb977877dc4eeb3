#include "Program.h"
#include "Address.h"
#include "Bestellung.h"
#include "Print.h"
#include "HundSel_pm.h"
#include "Hundbearb.h"
#include "Info.h"
#include "LGauswahl.h"
#include "Main.h"
#include "OGauswahl.h"
#include "Ortsauswahl.h"
#include "PageDlg.h"
#include "adrselmtg.h"
#include "preview.h"
#include "dbUnit.h"

void CreateForms()
{
    MainForm = new TMainForm;
    AddressForm = new TAddressForm;
    Formadrselmtg = new TFormadrselmtg;
    LGauswahlForm = new TLGauswahlForm;
    FormHsel = new TFormHsel;
    FormInfo = new TFormInfo;
    PrintForm = new TPrintForm;
    HundeBearbForm = new THundeBearbForm;
    OrtsauswahlForm = new TOrtsauswahlForm;
    frmPageDlg = new TfrmPageDlg;
    frmPrintPreview = new TfrmPrintPreview;
    BestellungForm = new TBestellungForm;
    OGauswahlForm = new TOGauswahlForm;
    DataModule1 = new TDataModule1;
}

void FreeForms()
{
    delete DataModule1;
    DataModule1 = nullptr;
    delete OGauswahlForm;
    OGauswahlForm = nullptr;
    delete BestellungForm;
    BestellungForm = nullptr;
    delete frmPrintPreview;
    frmPrintPreview = nullptr;
    delete frmPageDlg;
    frmPageDlg = nullptr;
    delete OrtsauswahlForm;
    OrtsauswahlForm = nullptr;
    delete HundeBearbForm;
    HundeBearbForm = nullptr;
    delete PrintForm;
    PrintForm = nullptr;
    delete FormInfo;
    FormInfo = nullptr;
    delete FormHsel;
    FormHsel = nullptr;
    delete LGauswahlForm;
    LGauswahlForm = nullptr;
    delete Formadrselmtg;
    Formadrselmtg = nullptr;
    delete AddressForm;
    AddressForm = nullptr;
    delete MainForm;
    MainForm = nullptr;
}
