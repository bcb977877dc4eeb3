#pragma once
// The local-group pick list: shows the caller's statement in DataModule1->q1 and
// hands the chosen group back in sOG and sOGNr ('' when none was chosen).
// It closes with mrNo also after a choice; q1 is closed afterwards.
#include "DbGrid.h"
#include "Form.h"

class TOGauswahlForm : public ui::Form {
    Q_OBJECT
public:
    explicit TOGauswahlForm(QWidget *parent = nullptr);

    ui::DbGrid *dbgOrt;
    QString sOG, sOGNr;

protected:
    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dbgOrtDblClick();
    void dbgOrtKeyDown(int key, bool &handled);
};

extern TOGauswahlForm *OGauswahlForm;
