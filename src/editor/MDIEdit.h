#pragma once
// A document window of the editor frame: one document in a word-processing control
// with its own ruler, its menus and pop-up menus, printing and the close question.
#include "txglobal.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QPrinter;
class TFrameForm;
namespace text { class TextControl; }

class TEditForm : public QWidget {
    Q_OBJECT
public:
    explicit TEditForm(TFrameForm *frame);

    DOC_DATA Doc;              // page settings as the editor's own files hold them
    bool dirty = false;        // changed since created, loaded or saved
    int HeaderFooterActive = 0;
    QString FileName;          // the document's file; the caption shows it in capitals

    text::TextControl *TX;
    QWidget *View;             // the document on the screen, takes the keys
    QWidget *TXRuler1;
    QMenu *File1, *Edit1, *View1, *Insert1, *Format1, *Options1, *Table1;
    QMenu *PopupMenu1, *PopupMenu2;

    // Document menu items, named after their handlers.
    QAction *New1, *Open1, *Save1, *SaveAs1, *Export1, *Close1, *PageSetup1, *Print1, *PrintPreview1, *Exit1;
    QAction *Undo1, *Redo1, *Cut1, *Copy1, *Paste1, *Delete1, *Search1, *Replace1, *SelectAll1;
    QAction *NormalLayout1, *PageLayout1, *CenteredPageLayout1;
    QAction *HeadersandFooters1;
    QAction *Toolbar1, *ParagraphBar1, *StatusBar1, *Ruler1, *ControlCharacters1;
    QList<QAction *> Zoom;     // "30%" ... "200%"
    QAction *InsertText1, *Image1, *OLEObject1, *TextFrame1, *PageBreak1;
    QAction *ColumnLeft1, *ColumnRight1, *RowAbove1, *RowBelow1, *DeleteTable1, *DeleteColumn1, *DeleteRows1;
    QAction *SelectTable1, *SelectRow1, *SelectCell1, *SplitAbove1, *SplitBelow1, *GridLines1;
    QMenu *TableDelete1, *TableSelect1, *TableSplit1;
    QAction *Character1, *Paragraph1, *Tabs1, *Style1, *Attributes1;
    QAction *IncreaseLevel1, *DecreaseLevel1, *Bullets1;
    QAction *ImageAttr1, *OLEObjectAttr1, *TextFrameAttr1, *TextFrameMarkerLines1, *TableProperties1;
    QAction *FormatImage1, *FormatTextFrame1, *FormatObject1;   // in the object pop-up
    QList<QAction *> Numbering;   // "1, 2, 3" ... "i, ii, iii, iv"
    QAction *ParagraphFrames1, *TextColor1, *BackgroundColor1, *HTML1, *PDF1, *InsertTable1;
    QAction *PopUndo, *PopCut, *PopCopy, *PopPaste, *PopDelete, *PopSelectAll;

    // The menus the frame shows while this window is active.
    QList<QMenu *> Menus() const { return {File1, Edit1, View1, Insert1, Format1, Options1, Table1}; }

    // Caption and file after an open or a save.
    void SetFileName(const QString &name);
    // Closes the window without the close question (a failed open).
    void CloseWithoutQuestion();

    void Edit1Popup();   // enabling of the "&Edit" menu and the edit pop-up
    void View1Popup();
    void SetViewMode(int mode);
    void HeadersandFooters1Click();
    // The frame's header and footer buttons: the counterpart of the edited part
    // (header and footer), its first-page variant, its default variant.
    void HeaderFooterSwitch();
    void HeaderFooterFirstPage();
    void HeaderFooterDefault();
    void LayoutWindow();
    void SetZoom(int percent);
    void SelectAll1Click();
    void FindReplace(int mode);
    void PageSetup1Click();
    void Print1Click();
    void PrintPreview1Click();

    // The print dialog: set up printer (copies, page range) and return whether the user
    // confirmed. Tests put their own in place; an empty one restores the real dialog.
    using PrintDialogFn = std::function<bool(QPrinter &printer, int minPage, int maxPage)>;
    static void setPrintDialog(PrintDialogFn dialog);
    // The frame's colour dialog: the chosen colour, invalid when cancelled. Tests
    // put their own in place; an empty one restores the real dialog.
    using ColorDialogFn = std::function<QColor(const QColor &initial)>;
    static void setColorDialog(ColorDialogFn dialog);
    // "&Text Color..." (background false) and "Background Color..." (true).
    void ChooseColor(bool background);
    void Format1Popup();  // enabling of the object items of the "Fo&rmat" menu
    // A right click at the text position pos (global mouse position at): the object
    // pop-up for a picture or text frame there; false when there is none.
    bool ObjectRightClicked(int pos, const QPoint &at);
    // "Increase Level" (1) and "Decrease Level" (-1).
    void ChangeListLevel(int step);
    void Table1Popup();   // enabling of the "&Table" menu
    bool SelectionInOneTable();
    void SelectTable(int what);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *item(QMenu *menu, const char *name, const QString &caption, std::function<void()> action,
                  const QKeySequence &key = {});
    bool CloseQuery();
    // A header or footer part was activated or deactivated.
    void HeaderFooterChanged();

    TFrameForm *m_frame;
    bool m_noQuestion = false;
};
