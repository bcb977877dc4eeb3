#pragma once
// A date field that can hold no date: a line edit for typing and a button that
// drops down a calendar. It takes digits and points only, typed or pasted; date()
// reads the text leniently, and a text that is neither empty nor a date is invalid.
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace ui {

class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    ~DateEdit() override;

    QDate date() const;              // null when empty or no date
    bool isEmpty() const;            // no text but blanks: no date
    bool isValid() const;            // empty, or a real calendar date
    void setDate(const QDate &date); // a null date empties the field
    QString text() const;
    void setText(const QString &text);
    void setMaxLength(int length);
    QLineEdit *lineEdit() const { return m_edit; }
    // The calendar that the button drops down (while it is open).
    QCalendarWidget *calendar() const;

    // d.m.yyyy, dd.mm.yyyy (years 1 to 9999), d.m.yy (within 50 years before and 49
    // after this year), d.m. or d.m (this year); anything else is a null date.
    static QDate parse(const QString &text);

signals:
    void changed();   // on every change of the text, typed or set from code

protected:
    void changeEvent(QEvent *event) override;

private:
    void showCalendar();
    void fitWidth();

    QLineEdit *m_edit;
    QToolButton *m_button;
};

} // namespace ui
