#pragma once
// The dialog "Wurfformulare": the official forms of one litter, each filled from the
// database into its Word template and shown in the print preview.
#include "FormDruck.h"
#include "Form.h"

class QGroupBox;
class QPushButton;

class TWurfFormulareForm : public ui::Form {
    Q_OBJECT
public:
    explicit TWurfFormulareForm(QWidget *parent = nullptr);

    QGroupBox *JvCaptionPanel1;
    QPushButton *btnMeldeschein1, *btnMeldeschein2, *btnBefundbogen, *btnVereinbarung, *btnKontrollbogen,
        *btnAmmenaufzuchtbestaetigung, *FertigBtn;

    int iWurfNr = 0;   // WURF.WUID of the litter to print; set by the caller

    void btnMeldeschein1Click();
    void btnMeldeschein2Click();
    void btnBefundbogenClick();
    void btnVereinbarungClick();
    void btnKontrollbogenClick();
    void btnAmmenaufzuchtbestaetigungClick();
    void FertigBtnClick();

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    // The frame of a litter print with this dialog's busy flag and litter number.
    FormDruck WurfDruck(const QString &sVorlage, const QString &sDateiname);
    // The litter with its parents, as the registration form and the wet-nurse confirmation read it.
    QStringList WurfMitEltern() const;
    FormVars Meldeschein1Werte();
    FormVars Meldeschein2Werte();
    FormVars VereinbarungWerte();
    FormVars AmmenaufzuchtWerte();

    bool bArbeit = false;   // a print is being prepared: every print button does nothing
};

extern TWurfFormulareForm *WurfFormulareForm;
