/*
 * One document window: a text control drawn by TextView as pages with a ruler and two scroll bars,
 * plus every menu whose items drive the control. The constructor makes the control, the view and
 * the menus. Each menu refreshes its checks and enabled items on aboutToShow, and the right-click
 * pop-up is refreshed through Edit1Popup. The control's Changed signal marks the window dirty and
 * lays it out again. Closing goes through CloseQuery unless CloseWithoutQuestion set m_noQuestion.
 * The print and colour dialogs are file-wide functions that every window shares and that
 * setPrintDialog and setColorDialog can replace.
 */
#include "MDIEdit.h"
#include "FileIO.h"
#include "MDIFrame.h"
#include "HTMLOptions.h"
#include "framedlg.h"
#include "frmInsertT.h"

#include "Guard.h"
#include "Msg.h"
#include "PageDlg.h"
#include "TextControl.h"
#include "TextDialogs.h"
#include "preview.h"

#include <QClipboard>
#include <QColorDialog>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHash>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

using text::TextControl;

namespace {

// The default print dialog. It offers print to file and a page range limited to minPage..maxPage,
// and it returns true when accepted. The choices stay in printer.
bool realPrintDialog(QPrinter &printer, int minPage, int maxPage)
{
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
    dlg.setMinMax(minPage, maxPage);
    return dlg.exec() == QDialog::Accepted;
}

// This one function is shared by all windows; setPrintDialog swaps it, and an empty function
// brings this default back.
TEditForm::PrintDialogFn s_printDialog = realPrintDialog;

QColor realColorDialog(const QColor &initial)
{
    return QColorDialog::getColor(initial, QApplication::activeWindow());
}

// Shared in the same way as s_printDialog; an invalid colour means the dialog was cancelled.
TEditForm::ColorDialogFn s_colorDialog = realColorDialog;

// The zoom menu's percentages. Zoom[i] is made from kZooms[i], and View1Popup matches the two by
// index, so both must keep one order.
constexpr int kZooms[] = {30, 50, 75, 100, 200};

} // namespace

// The pages of the document at its zoom, one below the other: in the normal layout
// without gaps and frames, in the page layouts as sheets, centred in the centred one.
// It takes the keys and mouse clicks of the text. The view is as large as the part
// in view; its scroll bars move over the pages in 64-bit coordinates, so that every
// page is reached however long the document is (a widget ends at 2^24 pixels).
class TextView : public QWidget {
public:
    TextView(TEditForm *form, QScrollBar *horizontal, QScrollBar *vertical)
        : m_form(form), m_h(horizontal), m_v(vertical)
    {
        setObjectName("TXView");
        // StrongFocus lets the view take keys both by click and by Tab. Input methods are on so
        // composed characters arrive as key text.
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_InputMethodEnabled);
        // The scroll bars never take focus, so keys stay with the text, and every scroll repaints
        // the view.
        for (QScrollBar *bar : {m_h, m_v}) {
            bar->setFocusPolicy(Qt::NoFocus);
            connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
        }
    }

    TextControl *tx() const { return m_form->TX; }
    // Pixels per twip at the current zoom. For example, at 96 dpi and 100 % this is 96 / 1440 ≈
    // 0.0667, so a width of 11906 twips draws as 794 pixels.
    double scale() const { return logicalDpiX() / 1440.0 * tx()->ZoomFactor() / 100.0; }
    // The normal layout (mode 0) draws the text edge to edge; the page layouts leave 12 pixels
    // around each sheet.
    int gap() const { return tx()->ViewMode() == 0 ? 0 : 12; }
    QSize pageSize() const { return QSize(qRound(tx()->PageWidth() * scale()), qRound(tx()->PageHeight() * scale())); }
    // An empty layout still counts as one page, so the room and the page loops never become empty.
    int pages() const { return std::max(1, tx()->CurrentPages()); }
    // The pages' room: the view's width at least; its height in pixels.
    int extentWidth() const { return std::max(width(), pageSize().width() + 2 * gap()); }
    // The top of a page past the last one: one gap below the last sheet. For example, 3 pages 1123
    // pixels high with a gap of 12 give 12 + 3 × 1135 = 3417.
    qint64 extentHeight() const { return pageY(pages() + 1); }
    // Where the view's corner is in the pages' room.
    int scrollX() const { return m_h->value(); }
    // The vertical bar counts steps of m_step pixels, so its value is scaled back to pixels here.
    qint64 scrollY() const { return qint64(m_v->value()) * m_step; }
    int pageX() const
    {
        // In the centred layout (mode 2) the sheet is centred in the room, but never nearer to the
        // left edge than the gap.
        if (tx()->ViewMode() == 2)
            return std::max(gap(), (extentWidth() - pageSize().width()) / 2);
        return gap();
    }
    int pitch() const { return std::max(1, pageSize().height() + gap()); }   // from a page's top to the next's
    // Pages count from 1, and each page's top sits one gap below the previous sheet's bottom.
    qint64 pageY(int page) const { return gap() + qint64(page - 1) * pitch(); }
    // The page at a height of the pages' room, counted from 1 (the gap above a page belongs to it).
    int pageAt(qint64 y) const { return int(std::clamp<qint64>(y / pitch() + 1, 1, pages())); }
    // The main text's height per page in twips. caret() and posAt() treat the main text as one
    // column cut into slices of this height, one slice per page.
    int contentHeight() const { return tx()->PageHeight() - tx()->PageMarginT() - tx()->PageMarginB(); }

    // The scroll bars for the pages' room and the part in view; a room past the scroll
    // bars' range moves in steps of several pixels.
    void Relayout()
    {
        const qint64 height = extentHeight();
        // Keeps the bar's maximum within int. A room of up to INT_MAX − 1 pixels gives a step of
        // 1; a room of 5,000,000,000 pixels gives 1 + 2 = 3.
        m_step = 1 + height / INT_MAX;
        // extentWidth is at least the width, so the horizontal range never goes below 0.
        m_h->setRange(0, extentWidth() - width());
        m_h->setPageStep(width());
        m_h->setSingleStep(20);
        // The maximum is rounded up, so the last step still reaches the room's bottom.
        m_v->setRange(0, int((std::max<qint64>(0, height - this->height()) + m_step - 1) / m_step));
        // Page and single steps are in bar units and at least 1, so even very coarse steps still
        // move.
        m_v->setPageStep(std::max<int>(1, this->height() / m_step));
        m_v->setSingleStep(std::max<int>(1, 20 / m_step));
        update();
    }

    // The caret in the pages' room; that of a header or footer on the first page showing it.
    struct Caret { int x; qint64 y; int height; };
    Caret caret() const
    {
        // CaretRect is read in twips; for the main text its y runs down the continuous column.
        const QRectF r = tx()->CaretRect();
        const int part = tx()->HeaderFooterActivePart();
        int page = 1;
        QPointF at;   // on the page, in twips
        if (part != TextControl::MainTextPart) {
            page = tx()->HeaderFooterPage(part);
            at = r.topLeft() + tx()->HeaderFooterOrigin(part);
        } else {
            const int ch = std::max(1, contentHeight());
            // For example, with the page 16837 twips high and margins of 1440 twips, ch is 13957.
            // A caret at y 20000 is then on page 2, at 20000 − 13957 + 1440 = 7483 twips on the
            // sheet.
            page = int(r.y() / ch) + 1;
            at = QPointF(r.x() + tx()->PageMarginL(), r.y() - (page - 1) * ch + tx()->PageMarginT());
        }
        // Converted to pixels of the room; the caret is at least 1 pixel high.
        return {pageX() + qRound(at.x() * scale()), pageY(page) + qRound(at.y() * scale()),
                std::max(1, qRound(r.height() * scale()))};
    }

    // Scrolls the least that brings the spot into view, with margins around it.
    void ensureVisible(int x, qint64 y, int xMargin, int yMargin)
    {
        // Only scrolls when the spot plus its margin falls outside the view. The horizontal bar
        // counts in pixels.
        if (x - xMargin < scrollX())
            m_h->setValue(x - xMargin);
        else if (x + xMargin > scrollX() + width())
            m_h->setValue(x + xMargin - width());
        // The vertical value is divided by m_step, rounding up when scrolling down so the lower
        // margin is in view.
        if (y - yMargin < scrollY())
            m_v->setValue(int((y - yMargin) / m_step));
        else if (y + yMargin > scrollY() + height())
            m_v->setValue(int((y + yMargin - height() + m_step - 1) / m_step));
    }

    bool overwrite = false;   // typing replaces the character at the caret

protected:
    void resizeEvent(QResizeEvent *) override { Relayout(); }

    void wheelEvent(QWheelEvent *event) override
    {
        // With Alt the wheel scrolls sideways. The scroll bar does the scrolling and the repaint
        // comes from its valueChanged.
        QCoreApplication::sendEvent(event->modifiers() & Qt::AltModifier ? m_h : m_v, event);
    }

    // Only the pages in the part to paint: a long document costs no more than a short one.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect exposed = event->rect();
        // White fills the normal layout, which draws no sheets; gray shows between the sheets of
        // the page layouts.
        painter.fillRect(exposed, tx()->ViewMode() == 0 ? Qt::white : Qt::gray);
        // PrintPage draws at the print zoom, so it is set to the view's zoom for the screen and
        // put back afterwards. The selection is shown only while these pages are drawn.
        const int zoom = tx()->PrintZoom();
        tx()->SetPrintZoom(tx()->ZoomFactor());
        tx()->SetSelectionVisible(true);
        const QSize page = pageSize();
        // pageAt clamps to 1..pages(), so at most the pages that reach into the exposed rectangle
        // are drawn.
        for (int p = pageAt(scrollY() + exposed.top()); p <= pageAt(scrollY() + exposed.bottom()); ++p) {
            const QRect sheet(QPoint(pageX() - scrollX(), int(pageY(p) - scrollY())), page);
            painter.fillRect(sheet, Qt::white);
            if (tx()->ViewMode() != 0)
                painter.drawRect(sheet.adjusted(0, 0, -1, -1));
            painter.save();
            painter.translate(sheet.topLeft());
            if (!tx()->PrintPage(&painter, p))   // none past the layout's range: say why
                painter.drawText(QRect(QPoint(), page).adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                                 tx()->PastTheRangeText());
            painter.restore();
        }
        tx()->SetSelectionVisible(false);
        tx()->SetPrintZoom(zoom);
        // The caret is a 1-pixel bar, drawn only while the view has focus.
        if (hasFocus()) {
            const Caret c = caret();
            painter.fillRect(QRect(c.x - scrollX(), int(c.y - scrollY()), 1, c.height), Qt::black);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // A click in the text brings its window to the front.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(m_form->parentWidget()))
            sub->mdiArea()->setActiveSubWindow(sub);
        setFocus();
        // The object pop-up comes first. Otherwise the text pop-up opens, and its items get their
        // enabled state from Edit1Popup, because PopupMenu1 has no aboutToShow hook of its own.
        if (event->button() == Qt::RightButton) {
            if (m_form->ObjectRightClicked(posAt(event), event->globalPosition().toPoint()))
                return;
            m_form->Edit1Popup();
            m_form->PopupMenu1->popup(event->globalPosition().toPoint());
            return;
        }
        // A left click puts the caret here and keeps the spot as the anchor for dragging.
        m_anchor = posAt(event);
        tx()->SetSelStart(m_anchor);
        changed();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const int pos = posAt(event);
        // The selection runs from the smaller to the larger position, so dragging backwards works.
        // For example, anchor 10 and pos 4 give start 4 and length 6.
        tx()->SetSelStart(std::min(pos, m_anchor));
        tx()->SetSelLength(std::abs(pos - m_anchor));
        changed();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Clipboard and undo keys are checked before any typing, so Ctrl+V never reaches the text
        // insertion below.
        if (editKey(event))
            return;
        TextControl *t = tx();
        const int pos = t->SelStart();
        switch (event->key()) {
        case Qt::Key_Backspace:
            // With nothing selected, the character before the caret is selected and then removed
            // by Clip(4), the call the Delete item makes.
            if (t->SelLength() == 0 && pos > 0) {
                t->SetSelStart(pos - 1);
                t->SetSelLength(1);
            }
            t->Clip(4);
            break;
        case Qt::Key_Delete:
            // With nothing selected, the character after the caret is selected first.
            if (t->SelLength() == 0)
                t->SetSelLength(1);
            t->Clip(4);
            break;
        case Qt::Key_Left: move(QTextCursor::Left, event); break;
        case Qt::Key_Right: move(QTextCursor::Right, event); break;
        case Qt::Key_Up: move(QTextCursor::Up, event); break;
        case Qt::Key_Down: move(QTextCursor::Down, event); break;
        case Qt::Key_Home: move(QTextCursor::StartOfLine, event); break;
        case Qt::Key_End: move(QTextCursor::EndOfLine, event); break;
        case Qt::Key_PageUp: movePage(-1, event); break;
        case Qt::Key_PageDown: movePage(1, event); break;
        case Qt::Key_Tab: t->SetSelText("\t"); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: t->SetSelText("\n"); break;
        case Qt::Key_Insert: overwrite = !overwrite; break;
        default:
            // Keys with no printable text, or with Ctrl or Alt held, go to QWidget's handler,
            // which ignores them so the parents can use them.
            if (event->text().isEmpty() || !event->text().at(0).isPrint()
                || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                QWidget::keyPressEvent(event);
                return;
            }
            // In overwrite mode a typed character replaces the one at the caret, except at the
            // text's end or before a line break, so that lines never join.
            if (overwrite && t->SelLength() == 0 && pos < t->Text().size() && t->Text().at(pos) != '\n')
                t->SetSelLength(1);
            t->SetSelText(event->text());
        }
        // The early returns skip this; every handled key relayouts, scrolls to the caret and
        // updates the frame.
        changed();
    }

    bool focusNextPrevChild(bool) override { return false; }   // Tab is text

private:
    void move(QTextCursor::MoveOperation op, const QKeyEvent *event)
    {
        // With Shift the caret move extends the selection instead of dropping it.
        tx()->MoveCaret(op, event->modifiers() & Qt::ShiftModifier);
    }

    // The clipboard keys and undo do what their "&Edit" items do, enabled as the menu enables them.
    bool editKey(const QKeyEvent *event)
    {
        const std::pair<QKeySequence::StandardKey, QAction *> keys[] = {
            {QKeySequence::Copy, m_form->Copy1}, {QKeySequence::Cut, m_form->Cut1},
            {QKeySequence::Paste, m_form->Paste1}, {QKeySequence::Undo, m_form->Undo1}};
        // Edit1Popup runs first so each item's enabled state matches the current selection and
        // clipboard. A matched key returns true whether or not the item ran.
        for (const auto &[key, item] : keys)
            if (event->matches(key)) {
                m_form->Edit1Popup();
                item->trigger();
                changed();
                return true;
            }
        return false;
    }

    // The caret a window's height up or down, where the view shows it; with Shift the
    // selection grows.
    void movePage(int direction, const QKeyEvent *event)
    {
        const Caret c = caret();
        // The target is the caret's vertical middle moved by one view height. For example, a caret
        // at y 500 and 20 high, in a view 600 high, aims at 1110 for PageDown.
        const qint64 y = c.y + c.height / 2 + direction * height();
        tx()->MoveCaretTo(posAt(c.x, std::clamp<qint64>(y, 0, extentHeight() - 1)), event->modifiers() & Qt::ShiftModifier);
    }

    int posAt(const QMouseEvent *event) const
    {
        const QPoint at = event->position().toPoint();
        // View pixels are turned into the room's coordinates by adding the scroll offsets.
        return posAt(at.x() + scrollX(), at.y() + scrollY());
    }

    // Position of the text at a point of the pages' room: in the main text, or in the
    // header or footer being edited.
    int posAt(int x, qint64 y) const
    {
        const int page = pageAt(y);
        // The point in twips on its page, measured from the sheet's top-left corner.
        const double onPageX = (x - pageX()) / scale(), onPageY = (y - pageY(page)) / scale();
        const int part = tx()->HeaderFooterActivePart();
        if (part != TextControl::MainTextPart)
            return std::max(0, tx()->PosAt(QPointF(onPageX, onPageY) - tx()->HeaderFooterOrigin(part)));
        // In the main text a click in the top or bottom margin is clamped to that page's slice of
        // the column; x is not clamped.
        const double inText = std::clamp(onPageY - tx()->PageMarginT(), 0.0, double(contentHeight()));
        return std::max(0, tx()->PosAt(QPointF(onPageX - tx()->PageMarginL(), (page - 1) * double(contentHeight()) + inText)));
    }

    void changed()
    {
        // Relayout comes first because an edit can change the page count and so the caret's place
        // in the room. The caret is then kept in view, with 20 pixels to the sides and one caret
        // height above and below.
        Relayout();
        const Caret c = caret();
        ensureVisible(c.x, c.y, 20, c.height);
        FrameForm->PosChange();
    }

    TEditForm *m_form;
    QScrollBar *m_h, *m_v;
    qint64 m_step = 1;   // pixels per step of the vertical scroll bar
    // The selection end that stays fixed while the mouse drags.
    int m_anchor = 0;
};

namespace {

// The ruler: centimetres from the page's left edge, at the view's zoom.
class Ruler : public QWidget {
public:
    explicit Ruler(TextView *view) : m_view(view)
    {
        setObjectName("TXRuler1");
        setFixedHeight(22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // 567 twips make one centimetre. At 96 dpi and 100 % that is about 37.8 pixels.
        const double cm = 567 * m_view->scale();
        // The ruler starts at the sheet's left edge and moves with the horizontal scroll, so it
        // lines up with the page below it.
        const int left = m_view->pageX() - m_view->scrollX();
        const int pageW = m_view->pageSize().width();
        painter.fillRect(QRect(left, 3, pageW, height() - 6), Qt::white);
        for (int i = 0; i * cm <= pageW; ++i) {
            const int x = left + qRound(i * cm);
            painter.drawLine(x, height() - 8, x, height() - 4);
            // Numbers only appear when the ticks are more than 12 pixels apart. For example, at 30
            // % (about 11.3 pixels) only the ticks are drawn.
            if (i > 0 && cm > 12)
                painter.drawText(QRect(x - 10, 2, 20, 12), Qt::AlignCenter, QString::number(i));
        }
    }

private:
    TextView *m_view;
};

} // namespace

void TEditForm::setPrintDialog(PrintDialogFn dialog)
{
    s_printDialog = dialog ? std::move(dialog) : PrintDialogFn(realPrintDialog);
}

void TEditForm::setColorDialog(ColorDialogFn dialog)
{
    s_colorDialog = dialog ? std::move(dialog) : ColorDialogFn(realColorDialog);
}

// The dialog starts with the selection's colour, black for a mixed one; a mixed
// selection takes any confirmed colour, a uniform one only a different colour.
void TEditForm::ChooseColor(bool background)
{
    // A value of -1 means the selection has mixed colours.
    const int current = background ? TX->TextBkColor() : TX->ForeColor();
    const QColor chosen = s_colorDialog(current == -1 ? QColor(Qt::black) : QColor(QRgb(current)));
    if (!chosen.isValid())
        return;
    // Alpha is dropped, so the colour compares with the control's 0xRRGGBB value.
    const int rgb = int(chosen.rgb() & 0xFFFFFF);
    if (current != -1 && rgb == current)
        return;
    if (background)
        TX->SetTextBkColor(rgb);
    else
        TX->SetForeColor(rgb);
}

// Whether the selection starts and ends in one table, found with the caret at
// both ends and the selection restored.
bool TEditForm::SelectionInOneTable()
{
    const int start = TX->SelStart();
    const int length = TX->SelLength();
    // Repaints are off while the caret is moved to both ends, so the probing is never seen.
    View->setUpdatesEnabled(false);
    TX->SetSelStart(start);
    const int first = TX->TableAtInputPos();
    // The last selected character, or the start itself when nothing is selected.
    TX->SetSelStart(start + std::max(0, length - 1));
    const int last = TX->TableAtInputPos();
    TX->SetSelStart(start);
    TX->SetSelLength(length);
    View->setUpdatesEnabled(true);
    // 0 means not in a table, so a selection wholly outside any table gives false.
    return first != 0 && first == last;
}

void TEditForm::Table1Popup()
{
    InsertTable1->setEnabled(TX->TableCanInsert());
    ColumnLeft1->setEnabled(TX->TableCanInsertColumn());
    ColumnRight1->setEnabled(TX->TableCanInsertColumn());
    RowAbove1->setEnabled(TX->TableCanInsertLines());
    RowBelow1->setEnabled(TX->TableCanInsertLines());
    DeleteTable1->setEnabled(TX->TableCanDeleteLines());
    DeleteColumn1->setEnabled(TX->TableCanDeleteColumn());
    DeleteRows1->setEnabled(TX->TableCanDeleteLines());
    GridLines1->setChecked(TX->TableGridLines());
    // Delete, select, split and properties need the whole selection inside one table. The insert
    // items follow the control's own checks.
    const bool inTable = SelectionInOneTable();
    for (QAction *a : {TableDelete1->menuAction(), TableSelect1->menuAction(), SelectTable1, SelectRow1, SelectCell1,
                       TableSplit1->menuAction(), SplitAbove1, SplitBelow1})
        a->setEnabled(inTable);
    TableProperties1->setEnabled(inTable);
}

// The object items for the kind selected: 4 a picture, 16 an object, 32 a text frame.
void TEditForm::Format1Popup()
{
    const int kind = TX->ObjectGetSelected();
    ImageAttr1->setEnabled(kind == 4);
    OLEObjectAttr1->setEnabled(kind == 16);
    TextFrameAttr1->setEnabled(kind == 32);
    TextFrameMarkerLines1->setChecked(TX->TextFrameMarkerLines());
}

// A picture beside pos becomes the selection, else the caret goes to pos (into a
// text frame there); with an object selected the object pop-up opens at the mouse
// with its item, otherwise the selection is as before.
bool TEditForm::ObjectRightClicked(int pos, const QPoint &at)
{
    const int start = TX->SelStart(), length = TX->SelLength();
    // The picture may sit at the clicked position or just before it, because a click on a
    // picture's right half lands after it.
    for (int first : {pos, pos - 1}) {
        TX->SetSelStart(first);
        TX->SetSelLength(1);
        if (TX->ObjectGetSelected() == 4)
            break;
    }
    // With no picture found, the caret goes to the clicked spot, and ObjectGetSelected then
    // reports what lies there.
    if (TX->ObjectGetSelected() != 4)
        TX->SetSelStart(pos);
    const int kind = TX->ObjectGetSelected();
    FormatImage1->setVisible(kind == 4);
    FormatObject1->setVisible(kind == 16);
    FormatTextFrame1->setVisible(kind == 32);
    // Nothing selectable: the old selection comes back, and false lets the caller open the text
    // pop-up.
    if (kind == 0) {
        TX->SetSelStart(start);
        TX->SetSelLength(length);
        return false;
    }
    // The window is laid out again so the new selection shows before the pop-up opens.
    LayoutWindow();
    PopupMenu2->popup(at);
    return true;
}

// The list level one up (step 1) or down (-1): the bullet (number) and the text
// position move by their distance with it.
void TEditForm::ChangeListLevel(int step)
{
    int level, position, textPosition;
    // Only bullets (2) and numbering (4) have levels; any other list type leaves the text as it
    // is.
    switch (TX->ListType()) {
    case 2:
        level = TX->BulletAttribute(2), position = TX->BulletAttribute(3), textPosition = TX->BulletAttribute(5);
        break;
    case 4:
        level = TX->NumberingAttribute(3), position = TX->NumberingAttribute(4), textPosition = TX->NumberingAttribute(9);
        break;
    default:
        return;
    }
    // For example, a bullet at 0 with its text at 360 goes one level up to bullet 360 and text
    // 720.
    const int shift = step * (textPosition - position);
    TX->SetListAttributes(level + step, position + shift, textPosition + shift);
}

// what 0: the caret's table, 1: its row, 2: its cell.
void TEditForm::SelectTable(int what)
{
    // Without a table at the caret nothing is selected.
    const int t = TX->TableAtInputPos();
    if (t == 0)
        return;
    const int r = TX->TableRowAtInputPos(), c = TX->TableColAtInputPos();
    const int R = TX->TableRows(t), C = TX->TableColumns(t);
    // TableCellStart counts from 1, so start − 1 + length is the 0-based position just past the
    // cell.
    const auto end = [&](int row, int column) { return TX->TableCellStart(t, row, column) - 1 + TX->TableCellLength(t, row, column); };
    // For example, selecting row 2 with a cell (2,1) start of 41, a cell (2,3) start of 61 and a
    // length of 8 selects from 40 to 68, a length of 28.
    const int start = TX->TableCellStart(t, what == 0 ? 1 : r, what == 2 ? c : 1) - 1;
    const int stop = what == 0 ? end(R, C) : what == 1 ? end(r, C) : end(r, c);
    TX->SetSelStart(start);
    TX->SetSelLength(stop - start);
}

// Each item gets its name, its caption, an optional shortcut, and an action that runs inside
// connectGuarded.
QAction *TEditForm::item(QMenu *menu, const char *name, const QString &caption, std::function<void()> action,
                         const QKeySequence &key)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(key);
    ui::connectGuarded(a, &QAction::triggered, this, [action](auto &&...) { action(); });
    return a;
}

TEditForm::TEditForm(TFrameForm *frame) : m_frame(frame)
{
    setObjectName("EditForm");
    // The control comes before the view and the ruler, because all their measures read TX through
    // the form.
    TX = new TextControl(this);
    TX->setObjectName("TX");
    auto *horizontal = new QScrollBar(Qt::Horizontal);
    auto *vertical = new QScrollBar(Qt::Vertical);
    auto *view = new TextView(this, horizontal, vertical);
    View = view;
    auto *ruler = new Ruler(view);
    TXRuler1 = ruler;
    // The ruler is drawn at pageX − scrollX, so it must repaint whenever the horizontal bar moves.
    connect(horizontal, &QScrollBar::valueChanged, ruler, qOverload<>(&QWidget::update));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The ruler spans the view and the vertical bar; only the view's row and column stretch.
    layout->addWidget(TXRuler1, 0, 0, 1, 2);
    layout->addWidget(view, 1, 0);
    layout->addWidget(vertical, 1, 1);
    layout->addWidget(horizontal, 2, 0);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);

    File1 = new QMenu("&File", this);
    File1->setObjectName("File1");
    New1 = item(File1, "New1", "&New", [] { FrameForm->New(); });
    Open1 = item(File1, "Open1", "&Open...", [] { OpenDoc(); });
    Save1 = item(File1, "Save1", "&Save", [] { SaveActiveDoc(); });
    SaveAs1 = item(File1, "SaveAs1", "Save &As...", [] { SaveActiveDocAs(); });
    Export1 = item(File1, "Export1", "&Export...", [] { ExportActiveDoc(); });
    // The window lives in a sub-window of the frame, so closing that parent runs closeEvent and
    // CloseQuery.
    Close1 = item(File1, "Close1", "&Close", [this] { parentWidget()->close(); });
    File1->addSeparator();
    PageSetup1 = item(File1, "PageSetup1", "Page Setup...", [this] { PageSetup1Click(); });
    Print1 = item(File1, "Print1", "&Print...", [this] { Print1Click(); });
    PrintPreview1 = item(File1, "PrintPreview1", "Print P&review...", [this] { PrintPreview1Click(); });
    File1->addSeparator();
    Exit1 = item(File1, "Exit1", "E&xit", [] { FrameForm->Close(); });

    Edit1 = new QMenu("&Edit", this);
    Edit1->setObjectName("Edit1");
    Undo1 = item(Edit1, "Undo1", "&Undo", [this] { TX->Undo(); });
    Redo1 = item(Edit1, "Redo1", "&Redo", [this] { TX->Redo(); });
    Edit1->addSeparator();
    Cut1 = item(Edit1, "Cut1", "Cu&t", [this] { TX->Clip(1); });
    Copy1 = item(Edit1, "Copy1", "&Copy", [this] { TX->Clip(2); });
    Paste1 = item(Edit1, "Paste1", "&Paste", [this] { TX->Clip(3); });
    Delete1 = item(Edit1, "Delete1", "De&lete", [this] { TX->Clip(4); });
    Edit1->addSeparator();
    Search1 = item(Edit1, "Search1", "&Search...", [this] { FindReplace(1); });
    Replace1 = item(Edit1, "Replace1", "R&eplace...", [this] { FindReplace(2); });
    SelectAll1 = item(Edit1, "SelectAll1", "Select &all", [this] { SelectAll1Click(); }, QKeySequence("Ctrl+A"));
    // The Edit menu refreshes its items as it opens, the same way the key handler and the text
    // pop-up do.
    connect(Edit1, &QMenu::aboutToShow, this, [this] { Edit1Popup(); });

    View1 = new QMenu("&View", this);
    View1->setObjectName("View1");
    NormalLayout1 = item(View1, "NormalLayout1", "Normal Layout", [this] { SetViewMode(0); });
    PageLayout1 = item(View1, "PageLayout1", "Page Layout", [this] { SetViewMode(1); });
    CenteredPageLayout1 = item(View1, "CenteredPageLayout1", "Centered Page Layout", [this] { SetViewMode(2); });
    HeadersandFooters1 = item(View1, "HeadersandFooters1", "Headers and Footers", [this] { HeadersandFooters1Click(); });
    View1->addSeparator();
    Toolbar1 = item(View1, "Toolbar1", "&Toolbar", [this] { m_frame->ToolBar1->setVisible(Toolbar1->isChecked()); });
    ParagraphBar1 = item(View1, "ParagraphBar1", "&Paragraph Bar",
                         [this] { m_frame->TXButtonBar1->setVisible(ParagraphBar1->isChecked()); });
    StatusBar1 = item(View1, "StatusBar1", "&Status Bar",
                      [this] { m_frame->TXStatusBar1->setVisible(StatusBar1->isChecked()); });
    Ruler1 = item(View1, "Ruler1", "&Ruler", [this] {
        TXRuler1->setVisible(Ruler1->isChecked());
        LayoutWindow();
    });
    ControlCharacters1 = item(View1, "ControlCharacters1", "&Control Characters", [this] {
        TX->SetControlChars(!TX->ControlChars());
        LayoutWindow();
    });
    QMenu *zoomMenu = View1->addMenu("&Zoom");
    zoomMenu->setObjectName("Zoom1");
    for (int percent : kZooms) {
        const QByteArray name = "Zoom" + QByteArray::number(percent);
        // Each zoom item is named by its percent, for example "Zoom75", and is added to Zoom in
        // kZooms order.
        Zoom << item(zoomMenu, name.constData(), QString::number(percent) + "%", [this, percent] { SetZoom(percent); });
    }
    for (QAction *a : QList<QAction *>{NormalLayout1, PageLayout1, CenteredPageLayout1, HeadersandFooters1, Toolbar1,
                                       ParagraphBar1, StatusBar1, Ruler1, ControlCharacters1} + Zoom)
        a->setCheckable(true);
    // The ruler starts visible, matching the layout above.
    Ruler1->setChecked(true);
    connect(View1, &QMenu::aboutToShow, this, [this] { View1Popup(); });

    Insert1 = new QMenu("&Insert", this);
    Insert1->setObjectName("Insert1");
    InsertText1 = item(Insert1, "InsertText1", "&Text...", [] { InsertDoc(); });
    Image1 = item(Insert1, "Image1", "&Image", [this] { InsertImage(TX, OpenFileDialog); });
    // Objects of other programs cannot be embedded.
    OLEObject1 = item(Insert1, "OLEObject1", "&OLE Object", [] {});
    OLEObject1->setEnabled(false);
    TextFrame1 = item(Insert1, "TextFrame1", "Text Frame", [this] { InsertTextFrame(TX); });
    // Character 12, the form feed, is what the control takes as a page break.
    PageBreak1 = item(Insert1, "PageBreak1", "Page Break", [this] { TX->SetSelText(QString(QChar(12))); });

    Format1 = new QMenu("Fo&rmat", this);
    Format1->setObjectName("Format1");
    Character1 = item(Format1, "Character1", "&Character...", [this] { text::CharacterDialog(*TX, this); });
    Paragraph1 = item(Format1, "Paragraph1", "&Paragraph...", [this] { text::ParagraphDialog(*TX, this); });
    Tabs1 = item(Format1, "Tabs1", "Tabs...", [this] { text::TabsDialog(*TX, this); });
    Style1 = item(Format1, "Style1", "Style...", [this] { text::StyleDialog(*TX, this); });
    QMenu *lists = Format1->addMenu("Bullets and Numbering");
    Attributes1 = item(lists, "Attributes1", "Attributes...", [this] { text::ListAttributeDialog(*TX, this); });
    lists->addSeparator();
    IncreaseLevel1 = item(lists, "IncreaseLevel1", "Increase Level", [this] { ChangeListLevel(1); });
    DecreaseLevel1 = item(lists, "DecreaseLevel1", "Decrease Level", [this] { ChangeListLevel(-1); });
    lists->addSeparator();
    // A caption and a numbering format for the control. Each item sets the format and then
    // switches the list to numbering (type 4).
    const std::pair<const char *, int> numberings[] = {
        {"1, 2, 3", 3}, {"A, B, C", 5}, {"a, b, c", 4}, {"I, II, III, IV", 6}, {"i, ii, iii, iv", 7}};
    for (const auto &[caption, format] : numberings)
        Numbering << item(lists, (QByteArray("Numbering") + QByteArray::number(format)).constData(), caption, [this, format] {
            TX->SetNumberingFormat(format);
            TX->SetListType(4);
        });
    Bullets1 = item(lists, "Bullets1", "Bullets", [this] { TX->SetListType(2); });
    Format1->addSeparator();
    ImageAttr1 = item(Format1, "ImageAttr1", "Image...", [this] { text::ObjectAttributeDialog(*TX, this); });
    // Objects of other programs cannot be embedded, so none is ever selected.
    OLEObjectAttr1 = item(Format1, "OLEObjectAttr1", "OLE Object...", [] {});
    TextFrameAttr1 = item(Format1, "TextFrameAttr1", "Text Frame...", [this] { text::ObjectAttributeDialog(*TX, this); });
    TextFrameMarkerLines1 = item(Format1, "TextFrameMarkerLines1", "Text Frame Marker Lines", [this] {
        TX->SetTextFrameMarkerLines(!TX->TextFrameMarkerLines());
        TextFrameMarkerLines1->setChecked(TX->TextFrameMarkerLines());
        LayoutWindow();
    });
    // The object items start disabled; Format1Popup enables the one that matches the selection.
    for (QAction *a : {ImageAttr1, OLEObjectAttr1, TextFrameAttr1})
        a->setEnabled(false);
    TextFrameMarkerLines1->setCheckable(true);
    TextFrameMarkerLines1->setChecked(TX->TextFrameMarkerLines());
    Format1->addSeparator();
    ParagraphFrames1 = item(Format1, "ParagraphFrames1", "Paragraph Frames...", [] { FramesDlg->ShowModal(); });
    TextColor1 = item(Format1, "TextColor1", "&Text Color...", [this] { ChooseColor(false); });
    BackgroundColor1 = item(Format1, "BackgroundColor1", "Background Color...", [this] { ChooseColor(true); });
    connect(Format1, &QMenu::aboutToShow, this, [this] { Format1Popup(); });

    Options1 = new QMenu("&Options", this);
    Options1->setObjectName("Options1");
    HTML1 = item(Options1, "HTML1", "HTML....", [] { frmHTMLOptions->ShowModal(); });
    // No options window of its own: the document is exported as PDF.
    PDF1 = item(Options1, "PDF1", "PDF...", [] { ExportActiveDoc(); });

    Table1 = new QMenu("&Table", this);
    Table1->setObjectName("Table1");
    QMenu *tableInsert = Table1->addMenu("Insert");
    // The insert-table window is shown without waiting, unlike the other dialogs here.
    InsertTable1 = item(tableInsert, "InsertTable1", "Table...", [] { frmInsertTab->show(); });
    ColumnLeft1 = item(tableInsert, "ColumnLeft1", "Column to the Left", [this] { TX->TableInsertColumn(1); });
    ColumnRight1 = item(tableInsert, "ColumnRight1", "Column to the Right", [this] { TX->TableInsertColumn(2); });
    RowAbove1 = item(tableInsert, "RowAbove1", "Row Above", [this] { TX->TableInsertLines(1, 1); });
    RowBelow1 = item(tableInsert, "RowBelow1", "Row Below", [this] { TX->TableInsertLines(2, 1); });
    TableDelete1 = Table1->addMenu("Delete");
    DeleteTable1 = item(TableDelete1, "DeleteTable1", "Table", [this] {
        // The whole table is selected first, so the delete works on all of its rows.
        SelectTable(0);
        TX->TableDeleteLines();
    });
    DeleteColumn1 = item(TableDelete1, "DeleteColumn1", "Column", [this] { TX->TableDeleteColumn(); });
    DeleteRows1 = item(TableDelete1, "DeleteRows1", "Rows", [this] { TX->TableDeleteLines(); });
    TableSplit1 = Table1->addMenu("Split");
    SplitAbove1 = item(TableSplit1, "SplitAbove1", "Above", [this] { TX->TableSplit(1); });
    SplitBelow1 = item(TableSplit1, "SplitBelow1", "Below", [this] { TX->TableSplit(2); });
    TableSelect1 = Table1->addMenu("Select");
    SelectTable1 = item(TableSelect1, "SelectTable1", "Table", [this] { SelectTable(0); });
    SelectRow1 = item(TableSelect1, "SelectRow1", "Row", [this] { SelectTable(1); });
    SelectCell1 = item(TableSelect1, "SelectCell1", "Cell", [this] { SelectTable(2); });
    GridLines1 = item(Table1, "GridLines1", "Grid Lines", [this] {
        TX->SetTableGridLines(!TX->TableGridLines());
        LayoutWindow();
    });
    GridLines1->setCheckable(true);
    Table1->addSeparator();
    TableProperties1 = item(Table1, "TableProperties1", "Properties...", [this] { text::TableAttributeDialog(*TX, this); });
    connect(Table1, &QMenu::aboutToShow, this, [this] { Table1Popup(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopUndo = item(PopupMenu1, "PopUndo", "&Undo", [this] { TX->Undo(); });
    PopupMenu1->addSeparator();
    PopCut = item(PopupMenu1, "PopCut", "Cu&t", [this] { TX->Clip(1); });
    PopCopy = item(PopupMenu1, "PopCopy", "&Copy", [this] { TX->Clip(2); });
    PopPaste = item(PopupMenu1, "PopPaste", "&Paste", [this] { TX->Clip(3); });
    PopDelete = item(PopupMenu1, "PopDelete", "&Delete", [this] { TX->Clip(4); });
    PopupMenu1->addSeparator();
    PopSelectAll = item(PopupMenu1, "PopSelectAll", "&Select All", [this] { SelectAll1Click(); });
    // The object pop-up, opened by a right click on an object: its clipboard items have no action.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    for (const char *caption : {"Cut", "Copy", "Paste"})
        PopupMenu2->addAction(caption);
    PopupMenu2->addSeparator();
    FormatImage1 = item(PopupMenu2, "FormatImage1", "Format Image...", [this] { text::ObjectAttributeDialog(*TX, this); });
    FormatTextFrame1 = item(PopupMenu2, "FormatTextFrame1", "Format Text Frame...",
                            [this] { text::ObjectAttributeDialog(*TX, this); });
    FormatObject1 = item(PopupMenu2, "FormatObject1", "Format Object....", [] {});

    // Creation: the count of documents, the caption, the page of the language.
    ++m_frame->CountClients;
    // The first window is "Untitled", the third "Untitled 3". SaveActiveDoc asks for a name for
    // any window whose caption still starts with "Untitled".
    setWindowTitle(m_frame->CountClients == 1 ? "Untitled" : "Untitled " + QString::number(m_frame->CountClients));
    if (TX->Language() == 49) {
        nMeasureUnit = 2;
        TX->SetPageWidth(11906);
        TX->SetPageHeight(16837);
    } else {
        nMeasureUnit = 1;
        // 12240 × 15840 twips is 8.5 × 11 inches at 1440 twips per inch.
        TX->SetPageWidth(12240);
        TX->SetPageHeight(15840);
    }
    // Doc starts as the control's page; PageSetup1Click gives it to the page set-up dialog.
    Doc.lLeftMargin = TX->PageMarginL();
    Doc.lTopMargin = TX->PageMarginT();
    Doc.lRightMargin = TX->PageMarginR();
    Doc.lBottomMargin = TX->PageMarginB();
    Doc.lWidth = TX->PageWidth();
    Doc.lHeight = TX->PageHeight();
    Doc.nPaperSize = TX->Language() == 49 ? 0 : 3;   // A4 or Letter
    // New windows open in the centred page layout.
    TX->SetViewMode(2);
    // Any change marks the window unsaved. Only the active window updates the frame's position
    // display.
    connect(TX, &TextControl::Changed, this, [this] {
        dirty = true;
        LayoutWindow();
        if (m_frame->ActiveEditForm() == this)
            m_frame->PosChange();   // the caret moved with the change
    });
    // The active part is kept here, where the view menu and the header-and-footer switches read
    // it.
    connect(TX, &TextControl::HeaderFooterActivated, this, [this](int part) {
        HeaderFooterActive = part;
        HeaderFooterChanged();
    });
    connect(TX, &TextControl::HeaderFooterDeactivated, this, [this] {
        HeaderFooterActive = 0;
        HeaderFooterChanged();
    });
    LayoutWindow();
}

void TEditForm::HeaderFooterChanged()
{
    // The menu check and the frame's buttons follow the active part; the frame is only touched for
    // the active window.
    HeadersandFooters1->setChecked(HeaderFooterActive != 0);
    if (m_frame->ActiveEditForm() == this)
        m_frame->HeaderFooterButtons();
    LayoutWindow();
}

// Checked: back to the main text. Otherwise the document gets a header and a
// footer where it lacks them and its first-page header, else its header, is edited.
void TEditForm::HeadersandFooters1Click()
{
    if (HeaderFooterActive != 0) {
        TX->HeaderFooterActivate(TextControl::MainTextPart);
        return;
    }
    // Any missing header and footer are added without clearing first-page parts that are already
    // set.
    TX->SetHeaderFooter(TX->HeaderFooter() | TextControl::HeaderPart | TextControl::FooterPart);
    TX->HeaderFooterActivate(TX->HeaderFooter() & TextControl::FirstHeaderPart ? TextControl::FirstHeaderPart
                                                                               : TextControl::HeaderPart);
    View->setFocus();
}

void TEditForm::HeaderFooterSwitch()
{
    // Header and footer swap, and so do the first-page header and footer. A part not in the table
    // gives 0.
    static const QHash<int, int> counterpart = {{1, 4}, {4, 1}, {2, 8}, {8, 2}};
    TX->HeaderFooterActivate(counterpart.value(HeaderFooterActive));
}

void TEditForm::HeaderFooterFirstPage()
{
    // From the footer this goes to the first-page footer; from anything else, to the first-page
    // header.
    TX->HeaderFooterActivate(HeaderFooterActive == TextControl::FooterPart ? TextControl::FirstFooterPart
                                                                           : TextControl::FirstHeaderPart);
}

void TEditForm::HeaderFooterDefault()
{
    // From the first-page footer this goes to the footer; from anything else, to the header.
    TX->HeaderFooterActivate(HeaderFooterActive == TextControl::FirstFooterPart ? TextControl::FooterPart
                                                                                : TextControl::HeaderPart);
}

void TEditForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutWindow();
}

void TEditForm::LayoutWindow()
{
    // View is always the TextView made in the constructor, so the cast holds.
    static_cast<TextView *>(View)->Relayout();
    TXRuler1->update();
}

void TEditForm::SetFileName(const QString &name)
{
    FileName = name;
    // Once saved, the caption is the upper-case path, so SaveActiveDoc no longer takes the window
    // as untitled.
    setWindowTitle(name.toUpper());
}

void TEditForm::Edit1Popup()
{
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    // Paste needs text on the clipboard; cut, copy and delete need a selection. The menu items and
    // the pop-up's items are set together.
    const bool canPaste = clip && clip->hasText();
    const bool selected = TX->SelLength() > 0;
    Paste1->setEnabled(canPaste);
    PopPaste->setEnabled(canPaste);
    for (QAction *a : {Cut1, Copy1, Delete1, PopCut, PopCopy, PopDelete})
        a->setEnabled(selected);
    const int undo = TX->CanUndo();
    // The control's undo code picks the caption; 0 disables the item. Redo uses its own codes,
    // 10..12.
    const QString undoCaption = undo == 1 ? "&Undo Input" : undo == 2 ? "&Undo Deletion"
                              : undo == 3 ? "&Undo Formatting" : "&Undo";
    for (QAction *a : {Undo1, PopUndo}) {
        a->setText(undoCaption);
        a->setEnabled(undo != 0);
    }
    const int redo = TX->CanRedo();
    Redo1->setText(redo == 10 ? "&Redo Input" : redo == 11 ? "&Redo Deletion" : redo == 12 ? "&Redo Formatting" : "&Redo");
    Redo1->setEnabled(redo != 0);
}

void TEditForm::View1Popup()
{
    ControlCharacters1->setChecked(TX->ControlChars());
    for (int i = 0; i < Zoom.size(); ++i)
        Zoom[i]->setChecked(kZooms[i] == TX->ZoomFactor());
    NormalLayout1->setChecked(TX->ViewMode() == 0);
    PageLayout1->setChecked(TX->ViewMode() == 1);
    CenteredPageLayout1->setChecked(TX->ViewMode() == 2);
    Toolbar1->setChecked(m_frame->ToolBar1->isVisible());
    ParagraphBar1->setChecked(m_frame->TXButtonBar1->isVisible());
    StatusBar1->setChecked(m_frame->TXStatusBar1->isVisible());
    Ruler1->setChecked(TXRuler1->isVisible());
    // Headers and footers exist only in the page layouts, so the item is off in the normal layout.
    HeadersandFooters1->setEnabled(TX->ViewMode() != 0);
    HeadersandFooters1->setChecked(HeaderFooterActive != 0);
}

void TEditForm::SetViewMode(int mode)
{
    TX->SetViewMode(mode);
    View1Popup();
    LayoutWindow();
}

void TEditForm::SetZoom(int percent)
{
    TX->SetZoomFactor(percent);
    LayoutWindow();
}

void TEditForm::SelectAll1Click()
{
    ui::setScreenCursor(ui::Cursor::HourGlass);
    TX->SetSelStart(0);
    TX->SetSelLength(-1);
    ui::setScreenCursor(ui::Cursor::Default);
    LayoutWindow();
    m_frame->PosChange();
}

// Search from the end of the selection; replace changes every later occurrence.
void TEditForm::FindReplace(int mode)
{
    bool ok = false;
    const QString what = QInputDialog::getText(this, mode == 1 ? "Suchen" : "Ersetzen", "Suchen nach:",
                                               QLineEdit::Normal, TX->SelText(), &ok);
    if (!ok || what.isEmpty())
        return;
    QString with;
    if (mode == 2) {
        with = QInputDialog::getText(this, "Ersetzen", "Ersetzen durch:", QLineEdit::Normal, "", &ok);
        if (!ok)
            return;
    }
    // A search starts after the selection, so repeated searches move on. A replace starts at the
    // selection, so a selected match is replaced too.
    int found = TX->Find(what, TX->SelStart() + (mode == 1 ? TX->SelLength() : 0));
    if (found < 0)
        ui::MessageDlg("\"" + what + "\" wurde nicht gefunden.", ui::DlgKind::Information, ui::mbOK);
    while (mode == 2 && found >= 0) {
        TX->SetSelText(with);
        // The next search starts past the inserted text, so a replacement that contains the search
        // text is not found again. For example, "a" to "aa" continues at 2.
        found = TX->Find(what, found + with.size());
    }
    LayoutWindow();
    m_frame->PosChange();
}

// The page set-up works on this document while it is open from here.
void TEditForm::PageSetup1Click()
{
    // Restore puts the dialog's previous control and page data back when this method leaves, even
    // if ShowModal throws.
    struct Restore {
        text::TextControl *tx = frmPageDlg->tx;
        DOC_DATA *doc = frmPageDlg->Doc;
        ~Restore() { frmPageDlg->tx = tx, frmPageDlg->Doc = doc; }
    } restore;
    frmPageDlg->tx = TX;
    frmPageDlg->Doc = &Doc;
    frmPageDlg->ShowModal();
    LayoutWindow();
}

// The chosen pages once per copy, each on a sheet of its own. A document past the
// layout's range has no pages: the user is told why, and no sheet is printed.
void TEditForm::Print1Click()
{
    const QString error = "ERROR printing " + (FileName.isEmpty() ? windowTitle() : FileName);
    const int pages = TX->CurrentPages();
    if (pages == 0) {
        ui::MessageDlg(error + "\n" + TX->PastTheRangeText(), ui::DlgKind::Error, ui::mbOK);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // The sheet size in points is twips / 20. For example, 11906 twips gives 595.3 points.
    printer.setPageSize(QPageSize(QSizeF(TX->PageWidth() / 20.0, TX->PageHeight() / 20.0), QPageSize::Point));
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, pages);
    if (!s_printDialog(printer, 1, pages))
        return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    const int from = range ? printer.fromPage() : 1;
    const int to = range ? printer.toPage() : pages;
    // Copies are made by the loop and the printer's own count is reset to 1, so the printer does
    // not repeat them. For example, pages 2–3 with 2 copies print 2, 3, 2, 3 on four sheets.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    const int zoom = TX->PrintZoom();
    // Paper is drawn at 100 %, and the view's print zoom comes back afterwards.
    TX->SetPrintZoom(100);
    QPainter painter;
    bool ok = painter.begin(&printer);
    bool first = true;
    for (int copy = 0; ok && copy < copies; ++copy)
        for (int page = from; ok && page <= to; ++page) {
            // Every page but the first starts a new sheet; the first failure stops all further
            // printing.
            if (!first)
                ok = printer.newPage();
            first = false;
            if (ok)
                ok = TX->PrintPage(&painter, page);
        }
    // end is only called when begin succeeded, and its result counts toward ok.
    if (painter.isActive())
        ok = painter.end() && ok;
    TX->SetPrintZoom(zoom);
    if (!ok || printer.printerState() == QPrinter::Error)
        ui::MessageDlg(error, ui::DlgKind::Error, ui::mbOK);
}

void TEditForm::PrintPreview1Click()
{
    frmPrintPreview->ShowPreview(TX);
    LayoutWindow();
}

// "Save changes to ...?": Cancel keeps the window, Yes closes it once it is saved.
bool TEditForm::CloseQuery()
{
    if (!dirty)
        return true;
    const int answer = ui::MessageDlg("Save changes to " + windowTitle() + "?", ui::DlgKind::Confirmation,
                                      ui::mbYes | ui::mbNo | ui::mbCancel);
    if (answer == ui::mrCancel)
        return false;
    if (answer == ui::mrYes) {
        // SaveActiveDoc saves the frame's active window, so this window is activated first.
        m_frame->Activate(this);
        return SaveActiveDoc();
    }
    return true;
}

void TEditForm::CloseWithoutQuestion()
{
    // Used by OpenDoc when reading a file fails: the window closes with no question about unsaved
    // changes.
    m_noQuestion = true;
    parentWidget()->close();
}

void TEditForm::closeEvent(QCloseEvent *event)
{
    bool closes = m_noQuestion;
    // CloseQuery runs inside ui::guard; closes only becomes true when CloseQuery returns true.
    if (!closes)
        ui::guard([&] { closes = CloseQuery(); });
    if (!closes) {
        event->ignore();
        return;
    }
    // The window is marked clean before the frame is told it closed.
    dirty = false;
    event->accept();
    m_frame->EditFormClosed(this);
}
