#include "Program.h"
#include "Address.h"
#include "Bestellung.h"
#include "Print.h"
#include "HundSel_pm.h"
#include "Einzelhund.h"
#include "HTMLOptions.h"
#include "HeaderProp.h"
#include "Hundbearb.h"
#include "Info.h"
#include "WurfModul.h"
#include "Welpebearb.h"
#include "WurfFormulare.h"
#include "EinzelhundFormulare.h"
#include "LGauswahl.h"
#include "MDIFrame.h"
#include "Main.h"
#include "OGauswahl.h"
#include "Ortsauswahl.h"
#include "PageDlg.h"
#include "adrselmtg.h"
#include "framedlg.h"
#include "frmInsertT.h"
#include "preview.h"
#include "dbUnit.h"

#include "Guard.h"
#include "Msg.h"
#include "Signals.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace {
// Qt's own texts (file and print dialogs, standard buttons) in German, whatever
// the machine's locale: the program speaks German throughout.
void LoadQtGerman()
{
    static QTranslator qtbase;
    if (qtbase.isEmpty() && qtbase.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
}
} // namespace

int RunProgram(int &argc, char **argv)
{
    // Before any thread starts: a logout's SIGTERM or Ctrl-C ends the loop, and the
    // normal exit below commits and closes the database.
    sys::onTerminationSignal([] { ui::Application::Terminate(); });
    ui::Application app(argc, argv);
    // Window titles are the windows' captions alone: no display name is appended.
    QApplication::setApplicationName("qzmox");
    CreateForms();
    int rc = 0;
    if (!ui::Application::terminated()) {
        MainForm->show();
        rc = QApplication::exec();
    }
    FreeForms();
    return rc;
}

void CreateForms()
{
    ui::setApplicationTitle("QZ-MOX");
    LoadQtGerman();
    MainForm = new TMainForm;
    AddressForm = new TAddressForm;
    Formadrselmtg = new TFormadrselmtg;
    LGauswahlForm = new TLGauswahlForm;
    FormHsel = new TFormHsel;
    FormInfo = new TFormInfo;
    PrintForm = new TPrintForm;
    WelpeBearbForm = new TWelpeBearbForm;
    HundeBearbForm = new THundeBearbForm;
    OrtsauswahlForm = new TOrtsauswahlForm;
    WurfFormulareForm = new TWurfFormulareForm;
    EinzelhundFormulareForm = new TEinzelhundFormulareForm;
    frmPageDlg = new TfrmPageDlg;
    frmPrintPreview = new TfrmPrintPreview;
    frmHTMLOptions = new TfrmHTMLOptions;
    FrameForm = new TFrameForm;
    frmHeaderProp = new TfrmHeaderProp;
    FramesDlg = new TFramesDlg;
    frmInsertTab = new TfrmInsertTab;
    EinzelhundForm = new TEinzelhundForm;
    BestellungForm = new TBestellungForm;
    WurfForm = new TWurfForm;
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
    release(WurfForm);
    release(BestellungForm);
    release(EinzelhundForm);
    release(frmInsertTab);
    release(FramesDlg);
    release(frmHeaderProp);
    release(FrameForm);
    release(frmHTMLOptions);
    release(frmPrintPreview);
    release(frmPageDlg);
    release(EinzelhundFormulareForm);
    release(WurfFormulareForm);
    release(OrtsauswahlForm);
    release(HundeBearbForm);
    release(WelpeBearbForm);
    release(PrintForm);
    release(FormInfo);
    release(FormHsel);
    release(LGauswahlForm);
    release(Formadrselmtg);
    release(AddressForm);
    release(MainForm);
}
