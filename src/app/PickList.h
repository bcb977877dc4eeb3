#pragma once
// What the group and place pick lists share: a grid on the caller's statement in
// DataModule1->q1, opened at activation; a double click or Enter takes the current
// row into the list's result fields and closes with mrNo (the caller tests the
// fields); closing closes q1; Esc does nothing.
#include "DbGrid.h"
#include "Form.h"

class TPickListForm : public ui::Form {
    Q_OBJECT
public:
    TPickListForm(const char *name, const QString &caption, QWidget *parent = nullptr);

    ui::DbGrid *dbgOrt;

protected:
    virtual void ClearResult() = 0;
    virtual void TakeRow(const db::Query *q1) = 0;

    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dbgOrtDblClick();
    void dbgOrtKeyDown(int key, bool &handled);
};
