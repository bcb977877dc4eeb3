#pragma once
// The page set-up: paper size and the four margins of the form engine's document,
// in the unit of nMeasureUnit; Initiate applies the main window's margin texts.
#include "Form.h"
#include "txglobal.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace text { class TextControl; }

class TfrmPageDlg : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmPageDlg(QWidget *parent = nullptr);

    // The form engine's document and page record, on which the dialog and Initiate
    // work whoever opens them; set once the engine exists.
    text::TextControl *tx = nullptr;
    DOC_DATA *Doc = nullptr;

    // The document's margins := the main window's margin texts.
    void Initiate();

    QComboBox *cboPaperSize;
    QLineEdit *txtPaperWidth;
    QLineEdit *txtPaperHeight;
    QLineEdit *txtTopMargin;
    QLineEdit *txtLeftMargin;
    QLineEdit *txtRightMargin;
    QLineEdit *txtBottomMargin;
    QPushButton *cmdOK;
    QPushButton *Button2;

    void cboPaperSizeChange(int index);
    void txtTopMarginChange();
    void txtRightMarginChange();
    void txtBottomMarginChange();
    void cmdOKClick();
    void Button2Click();

protected:
    void FormShow() override;

private:
    bool InputValid() const;
    int iPaperChoice = -1;   // the paper size the user chose in this showing; -1 none
};

extern TfrmPageDlg *frmPageDlg;
