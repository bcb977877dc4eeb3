#include "Input.h"
#include "Columns.h"
#include "Msg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QMenu>
#include <QPointer>
#include <QValidator>
#include <QVariant>

namespace ui {

namespace {

const char *const cCaption = "qzCaption";
const char *const cColumn = "qzColumn";
const char *const cOwnLimit = "qzOwnMaxLength";
const char *const cMaxValue = "qzMaxValue";
const char *const cChars = "qzChars";

bool takes(QChar c, Chars chars)
{
    switch (chars) {
    case Chars::Digits: return c.isDigit() && c.unicode() < 128;
    case Chars::Date: return (c.isDigit() && c.unicode() < 128) || c == '.';
    case Chars::Text: return c.category() != QChar::Other_Control;
    }
    return false;
}

// A date's characters at most: dd.mm.yyyy.
constexpr int cDateLength = 10;

// Removes what the field does not take from every new text: a key of another kind
// changes nothing, a text set by the program keeps its allowed characters.
class CharFilter : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const Chars chars = charsOf(static_cast<QWidget *>(parent()));
        pos = filtered(input.left(pos), chars).size();
        input = filtered(input, chars);
        return Acceptable;
    }
};

// The field a line edit stands for: the composed field (a date with its calendar
// button) whose focus proxy it is, or the edit itself.
const QWidget *fieldOf(const QLineEdit *edit)
{
    const QWidget *parent = edit->parentWidget();
    return parent && parent->focusProxy() == edit ? parent : edit;
}

// What a paste brings: a field of digits or a date leaves out the blanks and line
// breaks around it, which a copied cell brings along.
QString pasteText(const QLineEdit *edit, const QString &text)
{
    return charsOf(edit) == Chars::Text ? text : text.trimmed();
}

// The field's text once text is put in at pos in place of the selected characters.
QString textAfter(const QLineEdit *edit, const QString &text, int pos, int selected)
{
    return QString(edit->text()).replace(pos, selected, text);
}

// The text after the paste, with the selection replaced, as QLineEdit::insert does.
QString textAfterPaste(const QLineEdit *edit, const QString &text)
{
    return edit->hasSelectedText() ? textAfter(edit, text, edit->selectionStart(), int(edit->selectedText().size()))
                                   : textAfter(edit, text, edit->cursorPosition(), 0);
}

// Why a field of digits or a date cannot take a pasted text whole, or nothing when it
// can: a character it does not take ("12a3" is no number 123, "-12" no 12), or a text
// after the paste that is longer than the field or a number beyond its column. The
// message names the field.
QString refusal(const QLineEdit *edit, const QString &text, const QString &after)
{
    const Chars chars = charsOf(edit);
    const bool digits = chars == Chars::Digits;
    QString shown = text.simplified();
    if (shown.size() > 40)
        shown = shown.left(40) + "…";
    const QString caption = "\"" + captionOf(fieldOf(edit)) + "\"";
    if (filtered(text, chars) != text)
        return "\"" + shown + "\" im Feld " + caption + " "
               + (digits ? "ist keine gültige Zahl.\nDas Feld nimmt nur die Ziffern 0 bis 9."
                         : "ist kein gültiges Datum.\nDas Feld nimmt nur Ziffern und Punkte, z.B. 05.03.2021.");
    const QString fitsNot = "\"" + shown + "\" passt nicht in das Feld " + caption + ".\n";
    if (after.size() > edit->maxLength())
        return fitsNot + QString("Es nimmt höchstens %1 %2.").arg(edit->maxLength()).arg(digits ? "Ziffern" : "Zeichen");
    const qint64 maxValue = maxValueOf(edit);
    bool ok = false;
    if (digits && maxValue > 0 && !after.isEmpty() && (after.toLongLong(&ok) > maxValue || !ok))
        return fitsNot + QString("Die Zahl darf höchstens %1 sein.").arg(maxValue);
    return {};
}

// A field of digits or a date takes a pasted text whole or not at all: one it cannot
// take is refused with a message, and the field keeps what it had. A text field leaves
// out a pasted text's control characters without a word, as its keys do, and cuts it
// to its length.
bool refused(const QLineEdit *edit, const QString &text, const QString &after)
{
    const QString message = charsOf(edit) == Chars::Text ? QString() : refusal(edit, text, after);
    if (message.isEmpty())
        return false;
    ApplicationMessageBox(message, "Achtung !", MB_OK | MB_ICONWARNING);
    return true;
}

// Pastes text as if it were typed, unless it is refused.
void paste(QLineEdit *edit, const QString &clipboardText)
{
    const QString text = pasteText(edit, clipboardText);
    if (!edit->isReadOnly() && !refused(edit, text, textAfterPaste(edit, text)))
        edit->insert(filtered(text, charsOf(edit)));
}

// Every way of pasting goes through paste: Ctrl+V (and the platform's other paste
// keys), the middle button's paste of the selection, and a text dropped on the field.
class PasteGuard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type first: a focus-out comes after the edit's own destructor has run.
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::Drop)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit)
            return false;
        QClipboard *clipboard = QApplication::clipboard();
        switch (type) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
                return false;
            paste(edit, clipboard->text());
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton || !clipboard->supportsSelection())
                return false;
            paste(edit, clipboard->text(QClipboard::Selection));
            return true;
        case QEvent::Drop: {
            // A text dragged within the field moves; one from elsewhere goes in where it is dropped.
            auto *drop = static_cast<QDropEvent *>(event);
            if (edit->isReadOnly() || drop->source() == edit || !drop->mimeData()->hasText())
                return false;
            const QString text = pasteText(edit, drop->mimeData()->text());
            if (!refused(edit, text, textAfter(edit, text, edit->cursorPositionAt(drop->position().toPoint()), 0)))
                return false;
            drop->ignore();
            QDragLeaveEvent leave;   // the edit stops showing where the text would go
            QApplication::sendEvent(edit, &leave);
            return true;
        }
        default:
            return false;
        }
    }
};

// The edit's own context menu, whose "Einfügen" pastes through paste.
void showContextMenu(QLineEdit *edit, const QPoint &pos)
{
    QMenu *menu = edit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The paste item is the one that shows the paste key.
    const QString pasteKey = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu->actions())
        if (action->text().endsWith(pasteKey)) {
            action->setObjectName("edit-paste");
            action->disconnect();
            QObject::connect(action, &QAction::triggered, edit,
                             [edit] { paste(edit, QApplication::clipboard()->text()); });
        }
    menu->popup(edit->mapToGlobal(pos));
}

// The line edits bound to a column, which take its limits whenever they are read.
QList<QPointer<QLineEdit>> &boundEdits()
{
    static QList<QPointer<QLineEdit>> edits;
    return edits;
}

void takeColumnLimit(QLineEdit *edit)
{
    const db::ColumnLimit limit = db::Columns::Of(edit->property(cColumn).toString());
    const int own = edit->property(cOwnLimit).toInt();
    edit->setMaxLength(limit.width > 0 ? std::min(own, limit.width) : own);
    edit->setProperty(cMaxValue, limit.maxValue);
}

// After the columns were read anew: every bound edit takes its column's new limits.
void takeReadColumnLimits()
{
    boundEdits().removeIf([](const QPointer<QLineEdit> &edit) { return edit.isNull(); });
    for (QLineEdit *edit : boundEdits())
        takeColumnLimit(edit);
}

} // namespace

QString filtered(const QString &text, Chars chars)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (takes(c, chars))
            result += c;
    return result;
}

void filterInput(QLineEdit *edit, Chars chars)
{
    const bool first = !edit->property(cChars).isValid();
    edit->setProperty(cChars, int(chars));
    edit->setValidator(new CharFilter(edit));
    if (chars == Chars::Date)
        edit->setMaxLength(std::min(edit->maxLength(), cDateLength));
    if (!first)
        return;
    edit->installEventFilter(new PasteGuard(edit));
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit,
                     [edit](const QPoint &pos) { showContextMenu(edit, pos); });
}

Chars charsOf(const QWidget *field)
{
    return Chars(field->property(cChars).toInt());
}

void setCaption(QWidget *field, const QString &caption)
{
    field->setProperty(cCaption, caption);
}

QString captionOf(const QWidget *field)
{
    const QString caption = field->property(cCaption).toString();
    return caption.isEmpty() ? field->objectName() : caption;
}

void bindColumn(QWidget *field, const QString &column)
{
    field->setProperty(cColumn, column);
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (!edit || column.isEmpty())
        return;
    [[maybe_unused]] static const bool following = (db::Columns::OnRead(takeReadColumnLimits), true);
    if (!edit->property(cOwnLimit).isValid()) {
        edit->setProperty(cOwnLimit, edit->maxLength());
        boundEdits().append(edit);
    }
    takeColumnLimit(edit);
}

QString columnOf(const QWidget *field)
{
    return field->property(cColumn).toString();
}

qint64 maxValueOf(const QWidget *field)
{
    return field->property(cMaxValue).toLongLong();
}

} // namespace ui
