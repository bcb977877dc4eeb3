#include "Msg.h"

#include "Action.h"
#include "DbError.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace ui {

namespace {

Responder &responder()
{
    static Responder instance;
    return instance;
}

struct Button {
    QString text;
    int result;
    QMessageBox::ButtonRole role;
};

// CR, CRLF and LFCR line breaks are shown as one LF each.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString &storedTitle()
{
    static QString title;
    return title;
}

QString applicationTitle()
{
    return storedTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : storedTitle();
}

// Shows one box (or hands it to the responder) and returns the chosen button's result.
// escapeResult is the answer of Esc and of the close box.
int showBox(const QString &kind, const QString &caption, const QString &text,
            QMessageBox::Icon icon, const std::vector<Button> &buttons, int escapeResult)
{
    // A handler that goes on after a part of its action failed asks and tells nothing more.
    if (kind != QLatin1String("error"))
        db::stopIfFailed();
    // What the action wrote is stored before the user reads the box; the box's own events
    // are actions of their own.
    const db::SeparateActions own;
    if (responder()) {
        MessageRecord record{kind, caption, text, {}};
        for (const Button &b : buttons)
            record.buttons << b.text;
        return responder()(record);
    }
    QMessageBox box(icon, caption, displayText(text), QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<QPushButton *> added;
    for (const Button &b : buttons) {
        added.push_back(box.addButton(b.text, b.role));
        if (b.result == escapeResult)
            box.setEscapeButton(added.back());
    }
    box.setDefaultButton(added.front());  // the first button is the default one
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (added[i] == box.clickedButton())
            return buttons[i].result;
    return escapeResult;
}

// What the engine's error means for the user, in German; its own words follow as the detail.
QString engineErrorText(const db::EngineError &error)
{
    static const char *const causes[] = {
        "Die Datenbank hat einen Fehler gemeldet.",                                      // Other
        "Ein eingegebener Text ist länger, als sein Feld in der Datenbank fassen kann.",  // TextTooLong
        "Eine eingegebene Zahl ist zu groß für ihr Feld in der Datenbank.",               // NumberTooLarge
        "Auf dem Datenträger der Datenbank ist kein Platz mehr frei.",                    // DiskFull
        "Die Datenbankdatei ist schreibgeschützt.",                                       // ReadOnly
        "Die Verbindung zur Datenbank ist unterbrochen.",                                 // ConnectionLost
    };
    static_assert(std::size(causes) == db::EngineError::ConnectionLost + 1);
    const QString outcome = error.rolledBack
        ? QStringLiteral("Das Speichern wurde nicht ausgeführt, es wurde nichts gespeichert.")
        : QStringLiteral("Der Vorgang wurde abgebrochen.");
    return QString::fromUtf8(causes[error.cause]) + "\n" + outcome + "\n\nMeldung der Datenbank:\n" + error.message();
}

const Button okButton{QStringLiteral("OK"), mrOk, QMessageBox::AcceptRole};
const Button yesButton{QStringLiteral("&Ja"), mrYes, QMessageBox::YesRole};
const Button noButton{QStringLiteral("&Nein"), mrNo, QMessageBox::NoRole};
const Button cancelButton{QStringLiteral("Abbrechen"), mrCancel, QMessageBox::RejectRole};

} // namespace

void setResponder(Responder r)
{
    responder() = std::move(r);
}

int MessageDlg(const QString &text, DlgKind kind, int buttons)
{
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case DlgKind::Warning: caption = QStringLiteral("Warnung"); icon = QMessageBox::Warning; break;
    case DlgKind::Error: caption = QStringLiteral("Fehler"); icon = QMessageBox::Critical; break;
    case DlgKind::Information: caption = QStringLiteral("Informationen"); icon = QMessageBox::Information; break;
    case DlgKind::Confirmation: caption = QStringLiteral("Bestätigen"); icon = QMessageBox::Question; break;
    }
    // Buttons in the dialog's fixed order; Esc answers Cancel, else No, else OK.
    std::vector<Button> list;
    if (buttons & mbYes) list.push_back(yesButton);
    if (buttons & mbNo) list.push_back(noButton);
    if (buttons & mbOK) list.push_back(okButton);
    if (buttons & mbCancel) list.push_back(cancelButton);
    if (list.empty()) list.push_back(okButton);
    const int escape = (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
    return showBox(QStringLiteral("dlg"), caption, text, icon, list, escape);
}

int ApplicationMessageBox(const QString &text, const QString &caption, int flags)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & 0xF0) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONWARNING: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    }
    if ((flags & 0x0F) == MB_YESNO)
        return showBox(QStringLiteral("box"), caption, text, icon, {yesButton, noButton}, mrNo);
    return showBox(QStringLiteral("box"), caption, text, icon, {okButton}, mrOk);
}

void setApplicationTitle(const QString &title)
{
    storedTitle() = title;
}

void ShowMessage(const QString &text)
{
    showBox(QStringLiteral("plain"), applicationTitle(), text, QMessageBox::NoIcon, {okButton}, mrOk);
}

void ShowException(const std::exception &error)
{
    const auto *engine = dynamic_cast<const db::EngineError *>(&error);
    showBox(QStringLiteral("error"), applicationTitle(),
            engine ? engineErrorText(*engine) : QString::fromUtf8(error.what()), QMessageBox::Critical, {okButton},
            mrOk);
}

} // namespace ui
