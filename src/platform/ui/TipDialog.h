#pragma once
// A notice with a title, a header, one or more tips, a "show again" check box that
// is read from and written back to the application storage, and a close button.
#include "Form.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class TipDialog : public Form {
    Q_OBJECT
public:
    explicit TipDialog(QWidget *parent = nullptr);

    QString StorageValue = "SHOW_ON_STARTUP";   // the stored state of the check box
    void setTitle(const QString &title);
    void setHeader(const QString &header);
    void setCheckBoxText(const QString &text);
    void setNextVisible(bool visible);
    void setCloseText(const QString &text);
    void clearTips();
    void addTip(const QString &tip);
    // Shows the notice modally; the check box starts from storage (no when nothing is stored)
    // and its state is stored when the notice closes.
    void Execute();

    QLabel *header;
    QPlainTextEdit *tipText;
    QCheckBox *showCheck;
    QPushButton *nextButton;
    QPushButton *closeButton;

protected:
    void FormClose(CloseAction &action) override;

private:
    QStringList m_tips;
};

} // namespace ui
