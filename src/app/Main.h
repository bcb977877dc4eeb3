#pragma once
// The main window: start-up (folders, database, upkeep) and shutdown.
#include "Form.h"
#include "PanelStatusBar.h"

#include <QString>

class TMainForm : public ui::Form {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

    QString sInitialDir;   // the program folder, ending in "/"
    QString sDBDir;        // the data folder, ending in "/"
    bool first = false;    // the first activation is still to come
    bool bINI = false;
    QString sPAGELinks, sPAGEOben, sPAGERechts, sPAGEUnten;

    ui::PanelStatusBar *StatBarMain;

    void FormCreate();
    void FormShow() override;
    void FormActivate() override;
    void FormClose(ui::CloseAction &action) override;

private:
    QString GetSpecialFolder(int folder);
    void WidenWTNA();
    void UpdateHaar();
    void ImportOGUpdate();
    void AddMissingColumns();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

extern TMainForm *MainForm;
