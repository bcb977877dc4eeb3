#pragma once
// The dialog "Einzelhundformulare": the official forms of the single-dog module's
// current dog, filled like the litter prints and shown in the print preview.
#include "FormDruck.h"
#include "Form.h"

class QGroupBox;
class QPushButton;

class TEinzelhundFormulareForm : public ui::Form {
    Q_OBJECT
public:
    explicit TEinzelhundFormulareForm(QWidget *parent = nullptr);

    QGroupBox *JvCaptionPanel1;
    QPushButton *btnBestTranspond, *btnBefundbogen, *btnVereinbarung, *btnKontrollbogen, *FertigBtn;

    void btnBestTranspondClick();
    void btnBefundbogenClick();
    void btnVereinbarungClick();
    void btnKontrollbogenClick();
    void FertigBtnClick();

private:
    bool HundGeladen(bool bMeldung);
    // The frame of a single-dog print: left margin "2,0", no busy flag; a print of the
    // current dog reads the row that HundGeladen opens.
    FormDruck EinzelhundDruck(const QString &sVorlage, const QString &sDateiname, bool bMitHund);
    FormVars KontrollbogenEinzelhunde();
};

extern TEinzelhundFormulareForm *EinzelhundFormulareForm;
