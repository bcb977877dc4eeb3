#pragma once
// The dog selection: the caller presets the name and the sex filter, shows the
// dialog modally and, on mrYes, reads the chosen dog from the current row of
// DataModule1->q1.
#include "DbGrid.h"
#include "Form.h"
#include "RadioGroup.h"


class QLabel;
class QLineEdit;
class QPushButton;

class TFormHsel : public ui::Form {
    Q_OBJECT
public:
    explicit TFormHsel(QWidget *parent = nullptr);

    QLineEdit *edHnam, *edZnam, *edtato, *edChip;
    ui::RadioGroup *rbgHunde;   // 0 all dogs, 1 females, 2 males; set by the caller only
    ui::DbGrid *dbgHnd;
    QPushButton *butSuch, *butUeber, *butAbbruch;
    QLabel *panStatus;

    void Suchen();

protected:
    void FormCreate();
    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormKeyDown(int key, bool &handled);
    void edSelKeyDown(int key);
    void dbgHndKeyDown(int key, bool &handled);
    void butUeberClick();
    void butAbbruchClick();

    bool first = true;   // the next activation is the first of a showing
};

extern TFormHsel *FormHsel;
