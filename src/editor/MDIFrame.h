#pragma once
// The editor frame: document windows in one area, the tool bar, the paragraph bar
// and the status bar they share, and the "&Window" menu over them.
#include "Form.h"

#include <QList>
#include <QStringList>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class TEditForm;

class TFrameForm : public ui::Form {
    Q_OBJECT
public:
    explicit TFrameForm(QWidget *parent = nullptr);

    int CountClients = 0;   // documents created since the frame was last shown
    QStringList Arguments;  // files opened when the frame is shown: the program's arguments

    QMenuBar *MainMenu1;
    QMdiArea *ClientArea;
    QToolBar *ToolBar1;
    QToolBar *TXButtonBar1;
    QStatusBar *TXStatusBar1;
    QMenu *File1, *Window1, *Help1;
    QAction *New1, *Open1, *Exit1, *Cascade1, *TileHorizontal1, *TileVertical1, *Arrange1, *Aboutthisdemo1;
    QToolButton *btnNew, *btnOpen, *btnSave, *btnPrint, *btnPreview, *btnCut, *btnCopy, *btnPaste, *btnUndo,
        *btnRedo, *btnFind, *btnHFProp, *btnHFSwitch, *btnHFFirstpage, *btnHFDefault;

    // The active document window; nullptr when there is none.
    TEditForm *ActiveEditForm() const;
    QList<TEditForm *> EditForms() const;
    void Activate(TEditForm *form);

    // "&New": a new document window, active.
    TEditForm *New();
    void UpdateToolButtons(bool bEnable);
    // The caret moved or the text changed in the active document.
    void PosChange();
    // Enabling of the four header and footer buttons by the active document's
    // edited part.
    void HeaderFooterButtons();
    // A document window closes: the last one takes the document bars with it.
    void EditFormClosed(TEditForm *form);

    void TileHorizontal1Click();
    void TileVertical1Click();
    void Arrange1Click();

protected:
    void FormShow() override;
    void FormClose(ui::CloseAction &action) override;

private:
    void ShowMenus(TEditForm *form);
    void UpdateWindowList();
    void ShowDocumentBars(bool show);
    QToolButton *tool(const char *name, const QString &hint, const char *icon, std::function<void()> action);
    TEditForm *m_closing = nullptr;   // the window that is closing, no longer counted
};

extern TFrameForm *FrameForm;
