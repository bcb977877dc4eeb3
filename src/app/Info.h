#pragma once
// The info box: a read-only text and a hidden grid; created at start-up, never shown.
#include "Form.h"

class QPlainTextEdit;
class QTableView;

class TFormInfo : public ui::Form {
    Q_OBJECT
public:
    explicit TFormInfo(QWidget *parent = nullptr);
    QPlainTextEdit *Info;
    QTableView *grid;
};

extern TFormInfo *FormInfo;
