/*
 * Provides prefix search for combo boxes, and the code combo box, whose items "code;description;"
 * are split on ';' and drawn in a code column and a description column. The drop-down draws them
 * through the delegate and the closed box through paintEvent, both by way of drawItemText. A code
 * set from a record is kept in m_held while m_holding is true; any index change or user choice
 * ends the hold, so code() then reads the selected item. Printable keys build up m_typed, select
 * the first item that begins with it and emit userChanged.
 */
#include "CodeComboBox.h"
#include "Fit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace ui {

int findPrefix(const QComboBox *box, const QString &text)
{
    // An empty text would match every item, so it finds none.
    if (text.isEmpty())
        return -1;
    // The first match in list order wins, not the shortest one.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

bool selectPrefix(QComboBox *box, const QString &text)
{
    const int i = findPrefix(box, text);
    if (i >= 0)
        box->setCurrentIndex(i);
    return i >= 0;
}

namespace {

const QColor cDisabledText(128, 128, 128);

// Draws the list's items in the box's two columns.
class CodeItemDelegate : public QStyledItemDelegate {
public:
    explicit CodeItemDelegate(CodeComboBox *box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The style draws the background, selection and focus with the text removed; the text is
        // then painted in two columns.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // Selected rows use the highlighted text colour; other rows are black, or grey when the
        // box is disabled.
        const QColor color = (opt.state & QStyle::State_Selected) ? opt.palette.color(QPalette::HighlightedText)
                             : m_box->isEnabled()                 ? QColor(Qt::black)
                                                                  : cDisabledText;
        m_box->drawItemText(*painter, opt.rect, text, color);
    }

private:
    CodeComboBox *m_box;
};

} // namespace

CodeComboBox::CodeComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new CodeItemDelegate(this));
    // A choice from the list ends any hold and reports the item's full text.
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_holding = false;
        emit userChanged(itemText(index));
    });
    // Any index change, including one made by the program, lets go of the held code.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { m_holding = false; });
}

// The item of a code is the first whose code is that code (case-insensitive).
void CodeComboBox::setCode(const QString &code)
{
    int index = -1;
    // Compares codes only, case-insensitively; the first match wins, and with none the index
    // becomes -1.
    for (int i = 0; i < count() && index < 0; ++i)
        if (QString::compare(codeOf(itemText(i)), code, Qt::CaseInsensitive) == 0)
            index = i;
    // The code is kept as given even when an item matches, so code() returns it in its own case.
    m_held = code;
    m_heldNull = false;
    setCurrentIndex(index);
    m_holding = true;   // after the index change, which lets go of what was held
    update();
}

void CodeComboBox::setNullCode()
{
    setCode(QString());
    // Set after setCode, which resets m_heldNull to false.
    m_heldNull = true;
}

void CodeComboBox::clearCode()
{
    setCurrentIndex(-1);
    // Cleared explicitly, because an index that is already -1 emits no change.
    m_holding = false;
    update();
}

QString CodeComboBox::code() const
{
    // For example, holding "ab" with the item "AB;Name;" selected returns "ab"; once that item is
    // chosen, it returns "AB".
    return m_holding ? m_held : codeOf(currentText());
}

// A held code without item is shown as "[code]".
QString CodeComboBox::shownText() const
{
    // The trailing ';' makes codeOf take the whole bracketed code and descriptionOf nothing, so
    // the text lands in the code column.
    return holdsUnlistedCode() ? "[" + m_held + "];" : currentText();
}

void CodeComboBox::addCodeItem(const QString &item)
{
    // Inserts before the first item that sorts after the new one, so equal items keep their
    // insertion order; if no item sorts after it, the item is appended.
    if (m_sorted)
        for (int i = 0; i < count(); ++i)
            if (QString::compare(itemText(i), item, Qt::CaseInsensitive) > 0) {
                insertItem(i, item);
                return;
            }
    addItem(item);
}

QString CodeComboBox::codeOf(const QString &item)
{
    // "AB;Name;" gives "AB"; a text without ';' is returned whole.
    return item.section(';', 0, 0);
}

QString CodeComboBox::descriptionOf(const QString &item)
{
    return item.section(';', 1, 1);
}

void CodeComboBox::setCodeWidth(int pixels)
{
    m_codeWidth = pixels;
    update();
}

void CodeComboBox::setDroppedWidth(int pixels)
{
    m_droppedWidth = pixels;
    // Only a minimum for the list view; the view may still be wider.
    view()->setMinimumWidth(pixels);
}

int CodeComboBox::fitDroppedWidth(int itemWidth, const QFont &font)
{
    const QFontMetrics metrics(font);
    for (int i = 0; i < count(); ++i) {
        const int width = metrics.horizontalAdvance(itemText(i));
        // For example, a starting value of 100 and an item 120 wide give 160; a later item 150
        // wide no longer raises it.
        if (itemWidth < width)
            itemWidth = width + 40;
    }
    setDroppedWidth(itemWidth);
    return itemWidth;
}

QSize CodeComboBox::minimumSizeHint() const
{
    // The name column runs from the code column's end + 2 to the field's right edge - 2;
    // it is made wide enough for a typical name, whatever the box holds yet.
    const QFontMetrics metrics = fontMetrics();
    const QSize field(m_codeWidth + 4 + cTypicalChars * typicalCharWidth(metrics), metrics.height());
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QSize box = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, field, this);
    // The width covers the code column plus typical characters, grown by the style to a whole
    // combo box; the height comes from QComboBox.
    return QSize(box.width(), QComboBox::minimumSizeHint().height());
}

QSize CodeComboBox::sizeHint() const
{
    return QComboBox::sizeHint().expandedTo(minimumSizeHint());
}

void CodeComboBox::drawItemText(QPainter &painter, const QRect &rect, const QString &item, const QColor &color) const
{
    painter.save();
    painter.setPen(color);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // The code keeps 2 pixels off each side of its column, and the clip stops a long code from
    // running into the description.
    const QRect codeRect(rect.left() + 2, rect.top(), m_codeWidth - 4, rect.height());
    painter.setClipRect(codeRect);
    painter.drawText(codeRect, flags, codeOf(item));
    const QRect descriptionRect(QPoint(rect.left() + m_codeWidth + 2, rect.top()),
                                QPoint(rect.right() - 2, rect.bottom()));
    painter.setClipRect(descriptionRect);
    painter.drawText(descriptionRect, flags, descriptionOf(item));
    // Restores pen and clip, since the painter belongs to the caller.
    painter.restore();
}

// Typing selects the first item that begins with the text typed so far; a pause
// longer than the platform's input interval starts a new text. Backspace shortens
// the text and keeps the next change from completing.
void CodeComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Backspace never reaches QComboBox, so it does not change the selection.
    if (event->key() == Qt::Key_Backspace) {
        m_typed.chop(1);
        m_skipCompletion = true;
        m_lastKey.restart();
        return;
    }
    const QString text = event->text();
    // Keys with modifiers, navigation keys and other non-printing keys keep QComboBox's handling.
    if (!plain || text.isEmpty() || !text.at(0).isPrint()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // An invalid timer means no key has been pressed yet, which also starts a fresh text.
    if (!m_lastKey.isValid() || m_lastKey.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_lastKey.restart();
    m_typed += text;
    typed(m_typed);
}

void CodeComboBox::typed(const QString &text)
{
    // The flag is used up by the first key typed after Backspace: that key extends the text but
    // selects nothing. For example, "AB", Backspace, then "C" gives "AC" with no change of
    // selection.
    if (m_skipCompletion) {
        m_skipCompletion = false;
        return;
    }
    if (selectPrefix(text)) {
        // Cleared here as well, since a match that is already current emits no index change.
        m_holding = false;
        emit userChanged(text);
    }
}

void CodeComboBox::focusOutEvent(QFocusEvent *event)
{
    // The next time the box has focus, typing starts a new text.
    m_typed.clear();
    QComboBox::focusOutEvent(event);
}

// The closed box shows its selection in the same two columns.
void CodeComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString text = shownText();
    // The style draws the frame and arrow without text; the two columns are then drawn into the
    // edit field.
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // A held code with no item is drawn grey, like a disabled box.
    drawItemText(painter, field, text, isEnabled() && !holdsUnlistedCode() ? QColor(Qt::black) : cDisabledText);
}

} // namespace ui
