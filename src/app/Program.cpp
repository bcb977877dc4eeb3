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

namespace {
template <typename T> void release(T *&instance)
{
    delete instance;
    instance = nullptr;
}
} // namespace

// The data module goes first (its connection commits what is pending), then the
// windows in the reverse order of their creation.
void FreeForms()
{
    release(DataModule1);
    release(OGauswahlForm);
    release(BestellungForm);
    release(frmPrintPreview);
    release(frmPageDlg);
    release(OrtsauswahlForm);
    release(HundeBearbForm);
    release(PrintForm);
    release(FormInfo);
    release(FormHsel);
    release(LGauswahlForm);
    release(Formadrselmtg);
    release(AddressForm);
    release(MainForm);
}
