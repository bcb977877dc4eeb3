#pragma once
// The regional-group pick list: shows the caller's statement in DataModule1->q1 and
// hands the chosen group back in sLG and sLGNr ('' when none was chosen).
// It closes with mrNo also after a choice; q1 is closed afterwards.
#include "DbGrid.h"
#include "Form.h"

class TLGauswahlForm : public ui::Form {
    Q_OBJECT
public:
    explicit TLGauswahlForm(QWidget *parent = nullptr);

    ui::DbGrid *dbgOrt;
    QString sLG, sLGNr;

protected:
    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dbgOrtDblClick();
    void dbgOrtKeyDown(int key, bool &handled);
};

extern TLGauswahlForm *LGauswahlForm;
