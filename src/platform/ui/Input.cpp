#include "Input.h"
#include "Columns.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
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

Chars charsOf(const QObject *edit)
{
    return Chars(edit->property(cChars).toInt());
}

// Removes what the field does not take from every new text: a key of another kind
// changes nothing, a text set by the program keeps its allowed characters.
class CharFilter : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const Chars chars = charsOf(parent());
        pos = filtered(input.left(pos), chars).size();
        input = filtered(input, chars);
        return Acceptable;
    }
};

// Pastes the clipboard's text as if it were typed: filtered first, then cut to the
// field's length, as the keys would be.
void pasteFiltered(QLineEdit *edit)
{
    if (!edit->isReadOnly())
        edit->insert(filtered(QApplication::clipboard()->text(), charsOf(edit)));
}

// Ctrl+V (and the platform's other paste keys) paste through pasteFiltered.
class PasteKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        pasteFiltered(static_cast<QLineEdit *>(watched));
        return true;
    }
};

// The edit's own context menu, whose "Einfügen" pastes through pasteFiltered.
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
            QObject::connect(action, &QAction::triggered, edit, [edit] { pasteFiltered(edit); });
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
    if (!first)
        return;
    edit->installEventFilter(new PasteKeys(edit));
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit,
                     [edit](const QPoint &pos) { showContextMenu(edit, pos); });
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
