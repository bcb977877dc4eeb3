#pragma once
// Header and footer properties of one document: the distances of header and footer
// from the page edge in millimetres, and whether the first page has its own.
#include "Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace text { class TextControl; }

class TfrmHeaderProp : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmHeaderProp(QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2;
    QSpinBox *UpDown1, *UpDown2;
    QCheckBox *CheckBox1;
    QPushButton *Button1, *Button2;

    // Shows the dialog modally for tx.
    void ShowDlg(text::TextControl *tx);
    void Button1Click();

private:
    text::TextControl *m_tx = nullptr;
};

extern TfrmHeaderProp *frmHeaderProp;
