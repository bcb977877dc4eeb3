#pragma once
// Paragraph frames of the active document's selection: the sides, the line style,
// the line width and the distance of the text from the frame.
#include "Form.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TFramesDlg : public ui::Form {
    Q_OBJECT
public:
    explicit TFramesDlg(QWidget *parent = nullptr);

    QCheckBox *chkLeft, *chkRight, *chkTop, *chkBottom, *chkTabLines, *chkConnected, *chkDoubleLines;
    QComboBox *cboLineWidth, *cboTextDistance;
    QPushButton *cmdOK, *cmdCancel;

    void cmdOKClick();

protected:
    void FormShow() override;

private:
    struct Box {
        QCheckBox *check;
        int bit;        // in the style read and in glwCheckboxStateChanged
        int checked;    // value assigned when checked
        int unchecked;  // value assigned when unchecked
    };
    QList<Box> boxes() const;

    int glwCheckboxStateChanged = 0;   // the check boxes clicked since the dialog was shown
};

extern TFramesDlg *FramesDlg;
