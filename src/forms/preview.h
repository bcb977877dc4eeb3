#pragma once
// The print preview: the pages of a word-processing control, one or two side by side,
// fitted into the window or at full size; printing, the page set-up and saving as a
// Word document.
#include "Form.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QPushButton;
class QScrollBar;
class QToolButton;
class QWidget;
namespace text { class TextControl; }

class TfrmPrintPreview : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmPrintPreview(QWidget *parent = nullptr);
    ~TfrmPrintPreview() override;

    QString sFilename;     // the name offered when saving
    bool bPortrait = true; // print orientation

    QToolButton *btnPrint;
    QToolButton *PrSetupBtn;
    QToolButton *btnPrevious;
    QToolButton *btnNext;
    QToolButton *btnPages;
    QToolButton *SaveBtn;
    QToolButton *ExpBtn;
    QPushButton *btnClose;
    QScrollBar *scrollH;
    QScrollBar *scrollV;
    QWidget *picMain;
    QWidget *picPage1;
    QWidget *picPage2;

    // Previews the document of tx modally; returns when the window is closed.
    void ShowPreview(text::TextControl *tx);
    // Makes tx the document that btnPrintClick prints, showing nothing.
    void PreparePrint(text::TextControl *tx);

    void btnPrintClick();
    void PrSetupBtnClick();
    void btnPreviousClick();
    void btnNextClick();
    void btnPagesClick();
    void SaveBtnClick();
    void btnCloseClick();
    void scrollHChange();
    void scrollVChange();
    void picPage1MouseUp(Qt::MouseButton button, int X, int Y);
    void FormResize();

    // The print dialog: set up printer (copies, page range, print to file) and return
    // whether the user confirmed. Tests put their own in place; an empty one restores the real dialog.
    using PrintDialogFn = std::function<bool(QPrinter &printer, int minPage, int maxPage)>;
    static void setPrintDialog(PrintDialogFn dialog);
    // The save dialog: the chosen file, '' when cancelled. Tests put their own in place; empty restores.
    using SaveDialogFn = std::function<QString(QWidget *parent, const QString &folder, const QString &fileName)>;
    static void setSaveDialog(SaveDialogFn dialog);

protected:
    void FormShow() override;
    void FormActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Geometry { int top = 0, left = 0, height = 0, width = 0; };

    void MeasurePage();   // lPageWidth, lPageHeight from the document
    Geometry pageFittingGeometry() const;
    void SetZoomMode(int mode);
    void UpdateNavigation();
    bool CalcPrintZoom();
    void RefreshPages();
    bool PaintPage(QWidget *surface, int page);
    Geometry windowGeometry() const;
    void setWindowGeometry(const Geometry &g);
    Geometry &savedGeometry() { return bTwoPages ? save2 : save1; }

    text::TextControl *m_TX = nullptr;
    std::unique_ptr<QPrinter> printer;
    int lPageWidth = 0, lPageHeight = 0;   // page size in screen pixels at 100 %
    int lCurPage = 1;
    int iZoomMode = 0;                     // 0 fit into the window, 2 full size
    bool bTwoPages = false;
    bool bSaveTwoPages = false;            // page mode kept between showings
    Geometry save1, save2;                 // window geometry per page mode
    bool bFirst = true;
    bool bActivate = false;
    bool bResize = false;
    bool bErsteClick = false;              // the next click on the fitted page is ignored
};

extern TfrmPrintPreview *frmPrintPreview;
