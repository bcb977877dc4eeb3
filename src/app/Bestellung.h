/*
 * Declares the order window: two tabs over the order table, bound edits, and button handlers that
 * route saving and printing through the private checks.
 */
#pragma once
// Orders of transponders and Go-Cards: the list, the edit page and the order form.
#include "DbEdit.h"
#include "DbGrid.h"
#include "Form.h"

class QPushButton;
class QTabWidget;

class TBestellungForm : public ui::Form {
    Q_OBJECT
public:
    explicit TBestellungForm(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    ui::DbGrid *dbgBestellungen;
    ui::DbEdit *edDatum, *edChip, *edCard, *edLfnr, *edStatus;
    QPushButton *btnNewWurf, *btnSave, *btnDeleteWurf, *btnDrucken, *Button1;

    void btnNewWurfClick();
    void btnSaveClick();
    void btnDeleteWurfClick();
    void Button1Click();
    void dbgBestellungenDblClick();
    void btnDruckenClick();

protected:
    void FormActivate() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // bindToTable runs at activation; BestellungSpeichern calls DatumGueltig and then
    // AnzahlenGueltig before posting.
    void bindToTable();
    bool DatumGueltig();
    bool AnzahlenGueltig();
    bool BestellungSpeichern();
};

extern TBestellungForm *BestellungForm;
