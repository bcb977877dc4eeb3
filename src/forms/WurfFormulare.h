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

    void btnBefundbogenClick();
    void btnKontrollbogenClick();
    void FertigBtnClick();

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    // The frame of a litter print with this dialog's busy flag and litter number.
    FormDruck WurfDruck(const QString &sVorlage, const QString &sDateiname);

    bool bArbeit = false;   // a print is being prepared: every print button does nothing
};

extern TWurfFormulareForm *WurfFormulareForm;
