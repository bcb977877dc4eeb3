#include "DateEdit.h"
#include "Fit.h"
#include "Input.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace ui {

namespace {
const QString kFormat = QStringLiteral("dd.MM.yyyy");
// The widest date the field shows.
const QString kWidestDate = QStringLiteral("00.00.0000");
}

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    m_button->setText(QStringLiteral("…"));
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    filterInput(m_edit, Chars::Date);
    connect(m_edit, &QLineEdit::textChanged, this, &DateEdit::changed);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::showCalendar);
    // A date typed in a short way is shown in full once the user leaves the field.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        const QDate d = date();
        if (d.isValid())
            setDate(d);
    });
    fitWidth();
}

// Destroying a field that holds the focus takes the focus from its edit, which then
// finishes its editing: none of its signals may reach a handler any more, neither
// this field's own (on a field no longer whole) nor a window's.
DateEdit::~DateEdit()
{
    m_edit->blockSignals(true);
}

// The field is never narrower than a whole date.
void DateEdit::fitWidth()
{
    m_edit->setMinimumWidth(fitChars(m_edit, kWidestDate));
}

void DateEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitWidth();
}

QDate DateEdit::parse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{2}|\\d{4})?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const int thisYear = QDate::currentDate().year();
    const QString y = m.captured(3);
    int year = y.isEmpty() ? thisYear : y.toInt();
    if (y.size() == 2) {
        const int base = thisYear - 50;
        year += base / 100 * 100;
        if (year < base)
            year += 100;
    }
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? d : QDate();
}

QDate DateEdit::date() const
{
    return parse(m_edit->text());
}

bool DateEdit::isEmpty() const
{
    return m_edit->text().trimmed().isEmpty();
}

bool DateEdit::isValid() const
{
    return isEmpty() || date().isValid();
}

void DateEdit::setDate(const QDate &date)
{
    m_edit->setText(date.isValid() ? date.toString(kFormat) : QString());
}

QString DateEdit::text() const
{
    return m_edit->text();
}

void DateEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

void DateEdit::setMaxLength(int length)
{
    m_edit->setMaxLength(length);
}

QCalendarWidget *DateEdit::calendar() const
{
    return findChild<QCalendarWidget *>();
}

// The calendar speaks German (month and day names) whatever the machine's locale.
void DateEdit::showCalendar()
{
    auto *calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    if (date().isValid())
        calendar->setSelectedDate(date());
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](QDate d) {
        setDate(d);
        calendar->close();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

} // namespace ui
