#pragma once
// The place pick list: shows the caller's statement in DataModule1->q1 and hands
// the chosen place back in sOrt ('' when none was chosen). Created at start-up, not shown.
#include "DbGrid.h"
#include "Form.h"

class TOrtsauswahlForm : public ui::Form {
    Q_OBJECT
public:
    explicit TOrtsauswahlForm(QWidget *parent = nullptr);

    ui::DbGrid *dbgOrt;
    QString sOrt;

protected:
    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dbgOrtDblClick();
    void dbgOrtKeyDown(int key, bool &handled);
};

extern TOrtsauswahlForm *OrtsauswahlForm;
