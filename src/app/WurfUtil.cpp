#include "WurfUtil.h"
#include "dbUnit.h"

#include "CodeComboBox.h"
#include "Columns.h"
#include "DateEdit.h"
#include "Input.h"
#include "Msg.h"

#include <algorithm>
#include <limits>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

enum class Kind { None, Edit, Memo, List, Flag, Date };

// The kind of input control a snapshot knows; the line edits inside combo boxes,
// spin boxes and date edits belong to those controls, and data-aware edits are not recorded.
Kind kindOf(const QWidget *w)
{
    if (qobject_cast<const ui::DateEdit *>(w))
        return Kind::Date;
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        const QWidget *p = e->parentWidget();
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const ui::DateEdit *>(p) || e->property("dataAware").toBool())
            return Kind::None;
        return Kind::Edit;
    }
    if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w))
        return Kind::Memo;
    if (qobject_cast<const QComboBox *>(w))
        return Kind::List;
    if (qobject_cast<const QCheckBox *>(w))
        return Kind::Flag;
    return Kind::None;
}

QString memoText(const QWidget *w)
{
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    return static_cast<const QTextEdit *>(w)->toPlainText();
}

// Every named input control of the owner, in a fixed order.
QList<QWidget *> ownedControls(QObject *owner)
{
    QList<QWidget *> result;
    for (QWidget *w : owner->findChildren<QWidget *>())
        if (!w->objectName().isEmpty() && kindOf(w) != Kind::None)
            result.append(w);
    // By name: showing a page raises it among its siblings, which must not move the slots.
    std::stable_sort(result.begin(), result.end(),
                     [](const QWidget *a, const QWidget *b) { return a->objectName() < b->objectName(); });
    return result;
}

// Takes the next slot of a snapshot array, or reports the overflow.
bool nextSlot(int &count, int capacity, const char *what)
{
    if (count >= capacity) {
        ui::ApplicationMessageBox(QString("cMaxPos (%1) überschritten").arg(what), "Interner Fehler", ui::MB_OK);
        return false;
    }
    ++count;
    return true;
}

} // namespace

TMaskBuffer::TMaskBuffer()
{
    std::fill(std::begin(listArr), std::end(listArr), -1);
    std::fill(std::begin(flagArr), std::end(flagArr), -1);
}

void FillMaskBuffer(QObject *owner, const QString &exclusions, TMaskBuffer &buffer)
{
    TMaskBuffer b;
    for (QWidget *w : ownedControls(owner)) {
        if (InNameList(exclusions, w->objectName()))
            continue;
        switch (kindOf(w)) {
        case Kind::Edit:
            if (nextSlot(b.iAnzEdits, cMaxPos, "Edits"))
                b.editArr[b.iAnzEdits] = static_cast<QLineEdit *>(w)->text();
            break;
        case Kind::Memo:
            if (nextSlot(b.iAnzMemos, cMaxMemos, "Memos"))
                b.memoArr[b.iAnzMemos] = memoText(w);
            break;
        case Kind::List:
            if (nextSlot(b.iAnzLists, cMaxPos, "Listen"))
                b.listArr[b.iAnzLists] = static_cast<QComboBox *>(w)->currentIndex();
            break;
        case Kind::Flag:
            if (nextSlot(b.iAnzFlags, cMaxPos, "CheckBoxes"))
                b.flagArr[b.iAnzFlags] = static_cast<QCheckBox *>(w)->isChecked() ? 1 : 2;
            break;
        case Kind::Date:
            if (nextSlot(b.iAnzDT, cMaxPos, "DateEdit")) {
                const auto *d = static_cast<ui::DateEdit *>(w);
                b.dateTimeArr[b.iAnzDT] = d->date();
                b.dateTextArr[b.iAnzDT] = d->date().isValid() ? QString() : d->text().trimmed();
            }
            break;
        case Kind::None:
            break;
        }
    }
    buffer = b;
}

bool SameMaskBuffer(const TMaskBuffer &stored, const TMaskBuffer &fresh)
{
    for (int i = 1; i <= stored.iAnzEdits; ++i)
        if (stored.editArr[i].trimmed() != fresh.editArr[i].trimmed())
            return false;
    for (int i = 1; i <= stored.iAnzMemos; ++i)
        if (stored.memoArr[i].trimmed() != fresh.memoArr[i].trimmed())
            return false;
    for (int i = 1; i <= stored.iAnzLists; ++i)
        if (stored.listArr[i] != fresh.listArr[i])
            return false;
    for (int i = 1; i <= stored.iAnzDT; ++i)
        if (stored.dateTimeArr[i] != fresh.dateTimeArr[i] || stored.dateTextArr[i] != fresh.dateTextArr[i])
            return false;
    for (int i = 1; i <= stored.iAnzFlags; ++i)
        if (stored.flagArr[i] != fresh.flagArr[i])
            return false;
    return true;
}

bool InNameList(QString list, const QString &name)
{
    for (int comma = list.indexOf(','); comma >= 0; comma = list.indexOf(',')) {
        if (list.left(comma) == name)
            return true;
        list.remove(0, comma + 1);
    }
    return list == name;
}

void ClearGroupBox(QObject *owner, QGroupBox *box)
{
    for (QWidget *w : ownedControls(owner)) {
        if (w->parentWidget() != box)
            continue;
        switch (kindOf(w)) {
        case Kind::Edit: static_cast<QLineEdit *>(w)->clear(); break;
        case Kind::Memo:
            if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->clear();
            else static_cast<QTextEdit *>(w)->clear();
            break;
        case Kind::List:
            if (auto *codes = qobject_cast<ui::CodeComboBox *>(w))
                codes->clearCode();   // a held code goes too
            else
                static_cast<QComboBox *>(w)->setCurrentIndex(-1);
            break;
        case Kind::Flag: static_cast<QCheckBox *>(w)->setChecked(false); break;
        case Kind::Date: static_cast<ui::DateEdit *>(w)->setDate(QDate()); break;
        case Kind::None: break;
        }
    }
}

QString Datum2Str(const QDate &date)
{
    // The null date is the date value 0.
    const QDate d = date.isValid() ? date : QDate(1899, 12, 30);
    // Four digits for the year: the engine reads a two-digit year as one of this century.
    return QString("%1.%2.%3").arg(d.day(), 2, 10, QChar('0')).arg(d.month(), 2, 10, QChar('0'))
        .arg(d.year(), 4, 10, QChar('0'));
}

namespace {

const char *const shortMonths[12] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                     "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const char *const longMonths[12] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                    "Juli", "August", "September", "Oktober", "November", "Dezember"};

// A date in the short date format dd.MM.yyyy, read as leniently as a user types it:
// one- or two-digit day and month, a two-digit year of this century's window, no
// year for the current one, and a time after the date.
QDate parseShortDate(const QString &text)
{
    static const QRegularExpression re(
        R"(^\s*(\d{1,2})\s*\.\s*(\d{1,2})\s*(?:\.\s*(\d{1,4}))?\s*(?:\s\d{1,2}:\d{2}(?::\d{2})?)?\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).isEmpty() ? QDate::currentDate().year() : m.captured(3).toInt();
    if (m.captured(3).size() <= 2 && !m.captured(3).isEmpty()) {
        const int now = QDate::currentDate().year();
        year += now - now % 100;
        if (year > now + 50)
            year -= 100;
    }
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace

QDate Str2Datum(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    QString t = text;
    for (int m = 0; m < 12; ++m) {
        const QString number = QString("%1").arg(m + 1, 2, 10, QChar('0'));
        if (t.contains(QString::fromUtf8(shortMonths[m]))) {
            t.replace(QString::fromUtf8(shortMonths[m]), number);
            break;
        }
        if (t.contains(QString::fromUtf8(longMonths[m]))) {
            t.replace(QString::fromUtf8(longMonths[m]), number);
            break;
        }
    }
    return parseShortDate(t);
}

int Str2Int(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QString Pattern2Like(QString text)
{
    if (!text.isEmpty() && !text.endsWith('*'))
        text += '*';
    text.replace('*', '%');
    text.replace("'", "''");
    return text;
}

void KeyDigitsOnly(QChar &key)
{
    if (!QString("0123456789").contains(key) && key != QChar(8))
        key = QChar(0);
}

void KeyDateOnly(QChar &key)
{
    if (!QString(".0123456789").contains(key) && key != QChar(8))
        key = QChar(0);
}

QString MitgliedsnummerZuGrossText()
{
    return "Die Mitgliedsnummer ist zu groß, sie darf höchstens " + QString::number(std::numeric_limits<int>::max())
           + " sein.";
}

namespace {

void refuse(QWidget *field, const QString &text)
{
    ui::ApplicationMessageBox(text, "Achtung !", ui::MB_OK | ui::MB_ICONWARNING);
    field->setFocus();
}

// The largest number a field takes: what its integer column holds, and never more than
// a statement writes (Str2Int reads 32 bits and makes 0 of more). A field of digits
// whose column the open file has not told yet takes no more either: its check must not
// wait for the start-up's reading of the columns. 0 for a field that takes no number.
qint64 groessteZahl(const QLineEdit *edit)
{
    constexpr qint64 cGeschrieben = std::numeric_limits<int>::max();
    if (const qint64 spalte = ui::maxValueOf(edit); spalte > 0)
        return std::min(spalte, cGeschrieben);
    const bool zahlenfeld = ui::charsOf(edit) == ui::Chars::Digits;
    return zahlenfeld && db::Columns::Of(ui::columnOf(edit)).width == 0 ? cGeschrieben : 0;
}

// A number field's text beyond the largest number it takes (a text of digits too long
// for any number included).
bool zahlZuGross(const QLineEdit *edit)
{
    const qint64 maxValue = groessteZahl(edit);
    const QString text = edit->text().trimmed();
    if (maxValue <= 0 || text.isEmpty())
        return false;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return !ok || value > maxValue || value < -maxValue;
}

} // namespace

void DatumAblehnen(QWidget *field, const QString &text)
{
    refuse(field, "\"" + text.trimmed() + "\" im Feld \"" + ui::captionOf(field) + "\" ist kein gültiges Datum.\n"
                  "Bitte geben Sie das Datum als TT.MM.JJJJ ein, z.B. 05.03.2021.");
}

bool EingabenGueltig(QWidget *scope)
{
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        const QString caption = "\"" + ui::captionOf(w) + "\"";
        if (auto *d = qobject_cast<ui::DateEdit *>(w); d && !d->isValid()) {
            DatumAblehnen(d, d->text());
            return false;
        }
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e || !zahlZuGross(e))
            continue;
        if (ui::columnOf(e).section('.', 1) == "MGNR")
            refuse(e, MitgliedsnummerZuGrossText() + "\n(Feld " + caption + ")");
        else
            refuse(e, "Die Zahl im Feld " + caption + " ist zu groß, sie darf höchstens "
                          + QString::number(groessteZahl(e)) + " sein.");
        return false;
    }
    return true;
}

int GetNextKey(int kind)
{
    static const char *const statements[] = {
        "", "select max(lfnr) maxnr from HUND", "select max(adnr) maxnr from ADR",
        "select max(wuid) maxnr from WURF", "select max(lfnr) maxnr from BESTELLUNG"};
    db::Query *q1 = DataModule1->q1;
    q1->Close();
    q1->SQL.clear();
    q1->SQL.append(statements[kind]);
    q1->Open();
    if (q1->Eof() || q1->FieldByName("maxnr").IsNull())
        return 1;
    const int m = q1->FieldByName("maxnr").AsInteger();
    if (kind == kindAdr)
        return m <= 10 ? 11 : m + 1;
    return m + 1;
}
