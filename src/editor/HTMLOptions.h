#pragma once
// How the active document saves its stylesheet as HTML, and the stylesheet's file.
#include "Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmHTMLOptions : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmHTMLOptions(QWidget *parent = nullptr);

    QRadioButton *optNoStylesheet, *optInlineStylesheet, *optSaveStylesheetInSeperateFile,
        *optSaveButDoNotOverwriteExistingFile;
    QLabel *lblStylesheetFile;
    QLineEdit *txtStylesheetFile;
    QPushButton *btnOK, *btnCancel;

    void EnableFileName(bool bEnable);
    void btnOKClick();

protected:
    void FormShow() override;

private:
    QList<QRadioButton *> options() const;   // in the order of the stylesheet modes 0..3
};

extern TfrmHTMLOptions *frmHTMLOptions;
