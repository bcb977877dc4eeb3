#include "preview.h"

#include "Guard.h"
#include "Msg.h"
#include "PageDlg.h"
#include "QZUtils.h"
#include "Registry.h"
#include "TextControl.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

TfrmPrintPreview *frmPrintPreview = nullptr;

namespace {

constexpr int kToolbarHeight = 34;   // picMain's top
constexpr int kLeastWidth = 450;     // the tool bar's buttons and "OK" beside them

// Rounds half to even, like the rest of the program's pixel arithmetic.
int Round(double value)
{
    return int(std::nearbyint(value));
}

// A value of the key below HKEY_LOCAL_MACHINE; '' when the key or the value is missing.
QString RegRead(const QString &key, const QString &field)
{
    sys::Registry reg(sys::Hive::LocalMachine);
    return reg.OpenKey("\\" + key, true) ? reg.ReadString(field) : QString();
}

// The printer picture of "Drucken": a sheet going in at the top, the printer's
// body, and the printed sheet coming out in front. Drawn here, so that it never
// depends on an icon theme (whose blank page reads as "new document").
QIcon printerIcon()
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));           // the sheet going in
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);   // the body
    p.setBrush(QColor(90, 200, 90));
    p.drawEllipse(QRectF(17, 10.5, 2.5, 2.5));     // the power light
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7.5));        // the printed sheet
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    p.drawLine(QPointF(8.5, 19.5), QPointF(13.5, 19.5));
    return QIcon(picture);
}

// A page surface on its own draws only its background; the preview draws the page
// over it (see eventFilter). There is no separate background erase.
class PageSurface : public QWidget {
public:
    PageSurface(const char *name, QWidget *parent) : QWidget(parent)
    {
        setObjectName(name);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
    }
};

bool realPrintDialog(QPrinter &printer, int minPage, int maxPage)
{
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
    dlg.setMinMax(minPage, maxPage);
    return dlg.exec() == QDialog::Accepted;
}

QString realSaveDialog(QWidget *parent, const QString &folder, const QString &fileName)
{
    QFileDialog dlg(parent, QString(), folder, "*.doc");
    dlg.setAcceptMode(QFileDialog::AcceptSave);   // asks before overwriting
    dlg.setDefaultSuffix("doc");
    dlg.selectFile(fileName);
    return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
}

// Form names carry dates with dots, which the save dialog takes for an extension:
// a name gets ".doc" unless it ends with the dialog's own extension.
QString withDocExtension(const QString &name)
{
    return name.isEmpty() || name.endsWith(".doc", Qt::CaseInsensitive) ? name : name + ".doc";
}

TfrmPrintPreview::PrintDialogFn s_printDialog = realPrintDialog;
TfrmPrintPreview::SaveDialogFn s_saveDialog = realSaveDialog;

} // namespace

void TfrmPrintPreview::setPrintDialog(PrintDialogFn dialog)
{
    s_printDialog = dialog ? std::move(dialog) : PrintDialogFn(realPrintDialog);
}

void TfrmPrintPreview::setSaveDialog(SaveDialogFn dialog)
{
    s_saveDialog = dialog ? std::move(dialog) : SaveDialogFn(realSaveDialog);
}

TfrmPrintPreview::TfrmPrintPreview(QWidget *parent) : ui::Form(parent)
{
    setObjectName("frmPrintPreview");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(500, 720);

    int left = 4;
    auto tool = [&](const char *name, const char *hint, const char *icon, QStyle::StandardPixmap fallback) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setIcon(QIcon::fromTheme(icon, style()->standardIcon(fallback)));
        button->setAutoRaise(true);
        button->setGeometry(left, 4, 26, 26);
        left += 30;
        return button;
    };
    btnPrint = tool("btnPrint", "Drucken", "", QStyle::SP_CustomBase);
    btnPrint->setIcon(printerIcon());
    PrSetupBtn = tool("PrSetupBtn", "Seitenränder", "document-page-setup", QStyle::SP_FileDialogDetailedView);
    btnPrevious = tool("btnPrevious", "vorige Seite", "go-previous", QStyle::SP_ArrowLeft);
    btnNext = tool("btnNext", "nächste Seite", "go-next", QStyle::SP_ArrowRight);
    btnPages = tool("btnPages", "1 / 2 Seitenvorschau", "", QStyle::SP_CustomBase);
    btnPages->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnPages->setText("&Zwei Seiten");
    btnPages->setGeometry(btnPages->x(), 4, 90, 26);
    left = btnPages->geometry().right() + 4;
    SaveBtn = tool("SaveBtn", "Dokument speichern", "document-save", QStyle::SP_DialogSaveButton);
    ExpBtn = tool("ExpBtn", "", "document-export", QStyle::SP_DialogOpenButton);
    btnClose = new QPushButton("&OK", this);
    btnClose->setObjectName("btnClose");
    btnClose->setGeometry(width() - 150, 4, 75, 26);

    picMain = new QWidget(this);
    picMain->setObjectName("picMain");
    picMain->setGeometry(5, kToolbarHeight, width() - 10, height() - kToolbarHeight);
    picMain->setAutoFillBackground(true);
    picMain->setPalette(QPalette(Qt::gray));
    picPage1 = new PageSurface("picPage1", picMain);
    picPage1->setCursor(Qt::SizeAllCursor);
    picPage2 = new PageSurface("picPage2", picMain);
    picPage1->installEventFilter(this);
    picPage2->installEventFilter(this);

    scrollH = new QScrollBar(Qt::Horizontal, this);
    scrollH->setObjectName("scrollH");
    scrollV = new QScrollBar(Qt::Vertical, this);
    scrollV->setObjectName("scrollV");
    scrollV->move(scrollV->x(), kToolbarHeight);
    // A scroll bar is as thick as the style draws it, not as large as a new widget.
    scrollH->resize(scrollH->width(), scrollH->sizeHint().height());
    scrollV->resize(scrollV->sizeHint().width(), scrollV->height());
    scrollH->hide();
    scrollV->hide();

    ui::connectGuarded(btnPrint, &QToolButton::clicked, this, [this](auto &&...) { btnPrintClick(); });
    ui::connectGuarded(PrSetupBtn, &QToolButton::clicked, this, [this](auto &&...) { PrSetupBtnClick(); });
    ui::connectGuarded(btnPrevious, &QToolButton::clicked, this, [this](auto &&...) { btnPreviousClick(); });
    ui::connectGuarded(btnNext, &QToolButton::clicked, this, [this](auto &&...) { btnNextClick(); });
    ui::connectGuarded(btnPages, &QToolButton::clicked, this, [this](auto &&...) { btnPagesClick(); });
    ui::connectGuarded(SaveBtn, &QToolButton::clicked, this, [this](auto &&...) { SaveBtnClick(); });
    ui::connectGuarded(btnClose, &QPushButton::clicked, this, [this](auto &&...) { btnCloseClick(); });
    ui::connectGuarded(scrollH, &QScrollBar::valueChanged, this, [this](auto &&...) { scrollHChange(); });
    ui::connectGuarded(scrollV, &QScrollBar::valueChanged, this, [this](auto &&...) { scrollVChange(); });
}

TfrmPrintPreview::~TfrmPrintPreview()
{
    picPage1->removeEventFilter(this);
    picPage2->removeEventFilter(this);
}

void TfrmPrintPreview::ShowPreview(text::TextControl *tx)
{
    m_TX = tx;
    MeasurePage();
    lCurPage = 1;
    iZoomMode = 0;
    bTwoPages = false;
    picPage2->move(2000, picPage2->y());
    scrollH->hide();
    scrollV->hide();
    UpdateNavigation();
    ShowModal();
}

void TfrmPrintPreview::MeasurePage()
{
    const double ppi = logicalDpiX();
    lPageWidth = Round(m_TX->PageWidth() * ppi / 1440);
    lPageHeight = Round(m_TX->PageHeight() * ppi / 1440);
}

void TfrmPrintPreview::PreparePrint(text::TextControl *tx)
{
    m_TX = tx;
}

void TfrmPrintPreview::FormShow()
{
    bActivate = true;
    bErsteClick = true;
}

void TfrmPrintPreview::FormActivate()
{
    if (bFirst) {
        auto value = [](const char *name, int empty) {
            const QString text = RegRead("SOFTWARE\\QZMOX", name);
            return StrToInt(text.isEmpty() ? QString::number(empty) : text);
        };
        const Geometry fitted = pageFittingGeometry();
        Geometry g;
        g.height = value("FormHeight", fitted.height);
        g.width = value("FormWidth", fitted.width);
        g.top = value("FormTop", fitted.top);
        g.left = value("FormLeft", fitted.left);
        setWindowGeometry(g);
        save1 = save2 = windowGeometry();
        bSaveTwoPages = false;
        bFirst = false;
    } else {
        bTwoPages = bSaveTwoPages;
        setWindowGeometry(savedGeometry());
        FormResize();
    }
    bActivate = false;
}

void TfrmPrintPreview::UpdateNavigation()
{
    const int pages = m_TX->CurrentPages();
    btnNext->setEnabled(bTwoPages && iZoomMode == 0 ? lCurPage + 1 < pages : lCurPage < pages);
    btnPrevious->setEnabled(lCurPage > 1);
    btnPages->setEnabled(iZoomMode == 0 && pages > 1);
    setWindowTitle("Druckvorschau - " + (pages > 0 ? "Seite " + QString::number(lCurPage) + " von " + QString::number(pages)
                                                   : m_TX->PastTheRangeText()));
}

void TfrmPrintPreview::btnNextClick()
{
    ++lCurPage;
    UpdateNavigation();
    RefreshPages();
}

void TfrmPrintPreview::btnPreviousClick()
{
    --lCurPage;
    UpdateNavigation();
    RefreshPages();
}

void TfrmPrintPreview::RefreshPages()
{
    picPage1->update();
    if (bTwoPages)
        picPage2->update();
}

void TfrmPrintPreview::btnPagesClick()
{
    iZoomMode = 0;
    bTwoPages = !bTwoPages;
    bSaveTwoPages = bTwoPages;
    picPage2->setVisible(bTwoPages);
    UpdateNavigation();
    setWindowGeometry(savedGeometry());
    FormResize();
    picPage1->setCursor(bTwoPages ? Qt::ArrowCursor : Qt::SizeAllCursor);
    btnPages->setText(bTwoPages ? "&Eine Seite" : "&Zwei Seiten");
}

void TfrmPrintPreview::SetZoomMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    iZoomMode = mode;
    if (mode == 0) {
        scrollH->hide();
        scrollV->hide();
    } else if (mode == 2) {
        scrollH->show();
        scrollV->show();
        picPage2->move(2000, picPage2->y());
        picPage1->resize(lPageWidth, lPageHeight);
        scrollV->setMaximum(std::max(0, picPage1->height() + 18 - picMain->height()));
        scrollH->setMaximum(std::max(0, picPage1->width() + 18 - picMain->width()));
    }
    UpdateNavigation();
    FormResize();
    RefreshPages();
}

// The mouse zoom: the first click after showing is ignored, then each click on the
// single page switches between fit and full size around the clicked spot.
void TfrmPrintPreview::picPage1MouseUp(Qt::MouseButton button, int X, int Y)
{
    if (bResize || bActivate || bTwoPages || button == Qt::MiddleButton)
        return;
    const int w = picPage1->width();
    const int h = picPage1->height();
    if (iZoomMode == 0) {
        if (bErsteClick) {
            bErsteClick = false;
            return;
        }
        SetZoomMode(2);
    } else {
        SetZoomMode(0);
    }
    if (iZoomMode == 2) {
        scrollH->setValue(Round(double(X) / w * scrollH->maximum()));
        scrollV->setValue(Round(double(Y) / h * scrollV->maximum()));
    }
    FormResize();
}

void TfrmPrintPreview::scrollHChange()
{
    picPage1->move(8 - scrollH->value(), picPage1->y());
    RefreshPages();
}

void TfrmPrintPreview::scrollVChange()
{
    picPage1->move(picPage1->x(), 8 - scrollV->value());
    RefreshPages();
}

// The layout of the page area, the scroll bars and the page surfaces; integer
// arithmetic truncates toward zero as the page sizes are whole pixels.
void TfrmPrintPreview::FormResize()
{
    if (bResize || lPageWidth <= 0 || lPageHeight <= 0)
        return;
    bResize = true;
    const int cw = width(), ch = height();
    picMain->resize(cw - 10, std::max(0, ch - picMain->y()));
    scrollV->setGeometry(cw - scrollV->width(), scrollV->y(), scrollV->width(),
                         std::max(0, ch - picMain->y() - scrollH->height()));
    scrollH->setGeometry(scrollH->x(), ch - scrollH->height(), std::max(0, cw - scrollV->width()),
                         scrollH->height());
    if (iZoomMode > 0) {
        const int dv = picPage1->height() + 18 + scrollH->height() - picMain->height();
        if (dv > 0) {
            scrollV->setMaximum(dv);
            scrollV->setPageStep(Round(double(picMain->height()) / (picPage1->height() + 18) * dv));
            scrollV->setSingleStep(Round(dv * 0.2));
        }
        const int dh = picPage1->width() + 18 + scrollV->width() - picMain->width();
        if (dh > 0) {
            scrollH->setMaximum(dh);
            scrollH->setPageStep(Round(double(picMain->width()) / (picPage1->width() + 18) * dh));
            scrollH->setSingleStep(Round(dh * 0.2));
        }
        if (picMain->width() - scrollV->width() > 0)
            picMain->resize(picMain->width() - scrollV->width(), picMain->height());
        if (picMain->height() - scrollV->height() > 0)
            picMain->resize(picMain->width(), picMain->height() - scrollH->height());
        const int dx = Round((picMain->width() - picPage1->width()) / 2.0);
        scrollH->setEnabled(dx < 8);
        const int x = dx >= 8 ? dx : 8 - scrollH->value();
        const int dy = Round((picMain->height() - picPage1->height()) / 2.0);
        scrollV->setEnabled(dy < 8);
        const int y = dy >= 8 ? dy : 8 - scrollV->value();
        picPage1->move(x, y);
        if (!bTwoPages)
            picPage2->move(2000, picPage2->y());
        bResize = false;
        return;
    }
    const int mw = picMain->width(), mh = picMain->height();
    if (!bTwoPages) {
        int h = mh - 18;
        int w = h * lPageWidth / lPageHeight;
        if (mw - 18 < w) {
            w = mw - 18;
            h = w * lPageHeight / lPageWidth;
            picPage1->move(8, (mh - h) / 2);
        } else {
            picPage1->move((mw - w) / 2, 8);
        }
        if (w > 0 && h > 0)
            picPage1->resize(w, h);
    } else {
        int w = (mw - 32) / 2;
        int h = w * lPageHeight / lPageWidth;
        if (mh - 24 < h) {
            h = mh - 24;
            w = h * lPageWidth / lPageHeight;
            const int g = (mw - 2 * w) / 3;
            picPage1->move(g, 8);
            picPage2->move(w + 2 * g, 8);
        } else {
            picPage1->move(8, (mh - h) / 2);
            picPage2->move(w + 18, (mh - h) / 2);
        }
        if (w > 0 && h > 0) {
            picPage1->resize(w, h);
            picPage2->resize(w, h);
        }
    }
    savedGeometry() = windowGeometry();
    btnClose->move(savedGeometry().width - 2 * btnClose->width(), btnClose->y());
    bResize = false;
}

void TfrmPrintPreview::resizeEvent(QResizeEvent *event)
{
    ui::Form::resizeEvent(event);
    ui::guard([this] { FormResize(); });
}

void TfrmPrintPreview::moveEvent(QMoveEvent *event)
{
    ui::Form::moveEvent(event);
    const Geometry now = windowGeometry();
    savedGeometry().top = now.top;
    savedGeometry().left = now.left;
}

// The window has no cancel button: Esc does not close it.
void TfrmPrintPreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        ui::Form::keyPressEvent(event);
}

// The zoom at which the pages fit their surfaces; false when the width allows less than 10 %.
bool TfrmPrintPreview::CalcPrintZoom()
{
    const double ppi = logicalDpiX();
    const int zw = Round(picPage1->width() * 100.0 / (m_TX->PageWidth() * ppi / 1440));
    const int zh = Round(picPage1->height() * 100.0 / (m_TX->PageHeight() * ppi / 1440));
    if (zw < 10)
        return false;
    m_TX->SetPrintZoom(std::min(zw, zh));
    return true;
}

bool TfrmPrintPreview::PaintPage(QWidget *surface, int page)
{
    if (!CalcPrintZoom())
        return false;   // the surface paints itself
    QPainter painter(surface);
    painter.fillRect(surface->rect(), Qt::white);
    if (!m_TX->PrintPage(&painter, page) && m_TX->CurrentPages() == 0)   // past the layout's range: say why
        painter.drawText(surface->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_TX->PastTheRangeText());
    return true;
}

// The page surfaces' paint and the left page's mouse-up come here first.
bool TfrmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != picPage1 && watched != picPage2)
        return ui::Form::eventFilter(watched, event);
    bool handled = false;
    if (event->type() == QEvent::Paint && m_TX) {
        ui::guard([&] { handled = PaintPage(picPage1 == watched ? picPage1 : picPage2,
                                            picPage1 == watched ? lCurPage : lCurPage + 1); });
    } else if (event->type() == QEvent::MouseButtonRelease && watched == picPage1) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        ui::guard([&] { picPage1MouseUp(mouse->button(), at.x(), at.y()); });
    }
    return handled;
}

// A document past the layout's range has no pages: the user is told why, and no
// sheet is printed.
void TfrmPrintPreview::btnPrintClick()
{
    const int pages = m_TX->CurrentPages();
    if (pages == 0) {
        ui::MessageDlg("ERROR printing " + sFilename + "\n" + m_TX->PastTheRangeText(), ui::DlgKind::Error, ui::mbOK);
        return;
    }
    const int zoom = m_TX->PrintZoom();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setFullPage(true);   // page corner = paper corner, margins as the document has them
    }
    // The paper of the document; the dialog may choose another.
    const QSizeF paper(std::min(m_TX->PageWidth(), m_TX->PageHeight()) / 20.0,
                       std::max(m_TX->PageWidth(), m_TX->PageHeight()) / 20.0);
    printer->setPageSize(QPageSize(paper, QPageSize::Point));
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    printer->setFromTo(1, pages);
    if (s_printDialog(*printer, 1, pages)) {
        const bool range = printer->printRange() == QPrinter::PageRange;
        const int from = range ? printer->fromPage() : 1;
        const int to = range ? printer->toPage() : pages;
        m_TX->SetZoomFactor(100);
        m_TX->SetPrintZoom(100);
        printer->setPageOrientation(bPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        QPainter painter;
        bool ok = painter.begin(printer.get());
        for (int page = from; ok && page <= to; ++page) {
            ok = m_TX->PrintPage(&painter, page);
            if (ok && page < to)
                ok = printer->newPage();
        }
        if (painter.isActive())
            ok = painter.end() && ok;
        if (!ok || printer->printerState() == QPrinter::Error)
            ui::MessageDlg("ERROR printing " + sFilename, ui::DlgKind::Error, ui::mbOK);
    }
    m_TX->SetPrintZoom(zoom);
}

// The set-up may change the page size, the margins and with them the page count:
// the pages are measured, laid out and drawn again in the current zoom.
void TfrmPrintPreview::PrSetupBtnClick()
{
    frmPageDlg->ShowModal();
    MeasurePage();
    SetZoomMode(iZoomMode);
}

void TfrmPrintPreview::SaveBtnClick()
{
    QString folder = RegRead("SOFTWARE\\QZMOX", "UserPath");
    if (folder.trimmed().isEmpty()) {
        QString first, second, found;
        GetPersonalFolder(first, second, found);
        folder = found.section('|', 0, 0);
    }
    const QString chosen = s_saveDialog(this, folder, withDocExtension(sFilename));
    if (chosen.isEmpty())
        return;
    const QString file = withDocExtension(chosen);
    // The dialog asked before overwriting the name it returned, not the extended one.
    if (file != chosen && QFileInfo::exists(file)
        && ui::MessageDlg(file + " ist bereits vorhanden.\nSoll die Datei ersetzt werden?", ui::DlgKind::Confirmation,
                          ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    m_TX->SetLoadSaveAttribute(0, m_TX->PageWidth());
    m_TX->SetLoadSaveAttribute(1, m_TX->PageHeight());
    m_TX->SetLoadSaveAttribute(2, m_TX->PageMarginL());
    m_TX->SetLoadSaveAttribute(3, m_TX->PageMarginT());
    m_TX->SetLoadSaveAttribute(4, m_TX->PageMarginR());
    m_TX->SetLoadSaveAttribute(5, m_TX->PageMarginB());
    if (m_TX->Save(file, 0, text::TextControl::Word, false) == 0)
        ui::MessageDlg("Das Dokument konnte nicht gespeichert werden:\n" + file, ui::DlgKind::Error, ui::mbOK);
}

void TfrmPrintPreview::btnCloseClick()
{
    Close();
}

// The window that shows the page whole, at its real size where the screen has room
// for it, else as large as the screen allows; centred on the screen.
TfrmPrintPreview::Geometry TfrmPrintPreview::pageFittingGeometry() const
{
    const QRect free = screen()->availableGeometry();
    const QSize frameExtra = frameGeometry().size() - size();
    // Around the page: the fit layout's margins, the tool bar above and the area's edges.
    const QSize around = QSize(10 + 18, kToolbarHeight + 18) + frameExtra;
    const double scale = std::min({1.0, double(free.width() - around.width()) / lPageWidth,
                                   double(free.height() - around.height()) / lPageHeight});
    const QSize window(std::max(Round(lPageWidth * scale) + around.width(), kLeastWidth),
                       Round(lPageHeight * scale) + around.height());
    QRect placed(QPoint(), window.boundedTo(free.size()));
    placed.moveCenter(free.center());
    return {placed.top(), placed.left(), placed.height(), placed.width()};
}

TfrmPrintPreview::Geometry TfrmPrintPreview::windowGeometry() const
{
    const QRect frame = frameGeometry();
    return {frame.top(), frame.left(), frame.height(), frame.width()};
}

// Height and width are the window's outer size, as the settings hold them.
void TfrmPrintPreview::setWindowGeometry(const Geometry &g)
{
    const QSize frameExtra = frameGeometry().size() - size();
    resize(g.width - frameExtra.width(), g.height - frameExtra.height());
    move(g.left, g.top);
}
