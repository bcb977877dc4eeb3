#pragma once
// Message boxes of the program: typed dialogs with German captions and buttons,
// application message boxes with an explicit caption, the plain message, and the
// error box of the application's default error handler.
// Tests install a responder that sees every box and chooses the answer.
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace ui {

// Modal results and message-box answers, numbered as the program's callers test them.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrYes = 6, mrNo = 7 };

// Kinds of typed dialog; each carries its caption ("Warnung", "Fehler", "Informationen", "Bestätigen").
enum class DlgKind { Warning, Error, Information, Confirmation };

// Buttons of a typed dialog (combinable).
enum DlgButton { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8 };

// Flags of an application message box (combinable: one button set, at most one icon).
enum BoxFlag {
    MB_OK = 0x0, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40
};

// Every box shown, as a test sees it.
struct MessageRecord {
    QString kind;        // "dlg", "box", "plain" or "error"
    QString caption;
    QString text;        // as the caller gave it (line breaks unchanged)
    QStringList buttons; // button texts in order, e.g. {"&Ja", "&Nein"}
};

// The application's title: the caption of plain messages and error boxes. It is
// kept apart from Qt's display name, which Qt appends to every window title; when
// none is set the display name (or the application name) stands in.
void setApplicationTitle(const QString &title);

// Returns the answer (a ModalResult) for the box; installed by tests.
using Responder = std::function<int(const MessageRecord &)>;
void setResponder(Responder responder);  // an empty function restores the real boxes

// Typed dialog; returns mrOk, mrYes, mrNo or mrCancel.
int MessageDlg(const QString &text, DlgKind kind, int buttons);
// Application message box with its own caption; returns mrOk (1), mrYes (6) or mrNo (7).
int ApplicationMessageBox(const QString &text, const QString &caption, int flags);
// Plain message with the application's title as caption and an OK button.
void ShowMessage(const QString &text);
// The default error handler's box: error icon, the application's title, the error text;
// an error of the database engine in German, with the engine's own text below.
void ShowException(const std::exception &error);

} // namespace ui
