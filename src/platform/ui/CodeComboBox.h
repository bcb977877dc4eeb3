#pragma once
// Drop-down lists with the prefix search of the system's list boxes, and the code
// combo box: items "code;description;", drawn in two columns, completed while typing.
#include <QComboBox>
#include <QElapsedTimer>

namespace ui {

// The first item, in list order, whose text begins with text (case-insensitive);
// -1 for an empty text or when none does.
int findPrefix(const QComboBox *box, const QString &text);
// Selects findPrefix's item; keeps the selection when there is none. Returns whether one was found.
bool selectPrefix(QComboBox *box, const QString &text);

class CodeComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CodeComboBox(QWidget *parent = nullptr);

    // A sorted box inserts each new item at its place (case-insensitive order).
    void setSorted(bool sorted) { m_sorted = sorted; }
    void addCodeItem(const QString &item);

    int findPrefix(const QString &text) const { return ui::findPrefix(this, text); }
    bool selectPrefix(const QString &text) { return ui::selectPrefix(this, text); }

    // Sets the box from a record: selects the item of code; a code without item is held
    // as it is and shown in brackets. Replaces whatever the box held before.
    void setCode(const QString &code);
    // Shows no item and holds no code: code() is ''.
    void clearCode();
    // Shows no item and holds a record's NULL (codeIsNull) until an item is chosen.
    void setNullCode();
    bool codeIsNull() const { return m_holding && m_heldNull; }
    // The code set from the record, unchanged, until an item is chosen (by the user or
    // the program); then the text before the first ";" of the selected item ('' for none).
    QString code() const;
    // Whether the box holds a code that none of its items shows.
    bool holdsUnlistedCode() const { return m_holding && currentIndex() < 0 && !m_held.isEmpty(); }
    // Whether the box has a code: an item's, or one it holds.
    bool hasCode() const { return currentIndex() >= 0 || holdsUnlistedCode(); }
    static QString codeOf(const QString &item);
    static QString descriptionOf(const QString &item);   // between the first and the second ";"

    // Width in pixels of the code column (60 for breeds and countries, 40 for hair kinds).
    void setCodeWidth(int pixels);
    int codeWidth() const { return m_codeWidth; }

    // Width of the drop-down list (at least the box's own width).
    void setDroppedWidth(int pixels);
    int droppedWidth() const { return m_droppedWidth; }
    // The running drop-down width of a form: raised to an item's text width (in font)
    // plus 40 whenever that item is wider than the value; the box gets the result,
    // which is returned for the next box.
    int fitDroppedWidth(int itemWidth, const QFont &font);

    // Wide enough for the code column and a name of typical length.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Draws item text in the two columns into rect (used for the list and the closed box).
    void drawItemText(QPainter &painter, const QRect &rect, const QString &item, const QColor &color) const;

signals:
    // The user changed the selection, by the list or by typing; typed is the text
    // typed so far (the item's text for a choice from the list).
    void userChanged(const QString &typed);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void typed(const QString &text);
    QString shownText() const;
    bool m_sorted = false;
    QString m_held;            // the code set from a record
    bool m_holding = false;    // no item has been chosen since
    bool m_heldNull = false;   // what is held is the record's NULL
    int m_codeWidth = 60;
    int m_droppedWidth = 0;
    QString m_typed;           // what the user typed since the last pause
    QElapsedTimer m_lastKey;
    bool m_skipCompletion = false;   // set by Backspace: the next change completes nothing
};

} // namespace ui
