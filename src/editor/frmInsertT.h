#pragma once
// Inserts a table of the chosen rows and columns at the caret of the active
// document; each table gets the next number of the counter.
#include "Form.h"

class QComboBox;
class QPushButton;

class TfrmInsertTab : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmInsertTab(QWidget *parent = nullptr);

    QComboBox *cboCol, *cboRow;
    QPushButton *Button1, *Button2;

    void Button1Click();
};

// The number the next inserted table gets.
extern int TableIdCounter;
extern TfrmInsertTab *frmInsertTab;
