#pragma once
// The address list: the caller presets edNnam and shows it modally; on mrYes the
// chosen address is the current row of DataModule1->q1. F6 creates a missing address
// or corrects a found one through the address editor.
#include "DbGrid.h"
#include "Form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormadrselmtg : public ui::Form {
    Q_OBJECT
public:
    explicit TFormadrselmtg(QWidget *parent = nullptr);

    QString qrystr;               // conditions of the last search; the taken address's text after a choice
    QString adrstr;               // the taken address's text
    int adrnr = 0;                // ADNR of the taken address (-1 when its row could not be read)
    bool enablechanges = true;    // F6 acts only while set

    QLineEdit *edInst, *edNnam, *edVnam, *edPlz, *edOrt;
    ui::DbGrid *dbgAdr;
    QPushButton *butSuch, *butUeber, *butAbbruch, *Button1;
    QLabel *panStatus;

    void Suchen();
    void SetAdr();
    void AdresseBearb();

protected:
    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormKeyDown(QObject *watched, int key, bool &handled);
    void dbgAdrKeyDown(int key, bool &handled);
    void Button1Click();
    void SetGridColumns();

    bool bNeu = false;   // the last search found nothing: F6 creates an address
};

extern TFormadrselmtg *Formadrselmtg;
