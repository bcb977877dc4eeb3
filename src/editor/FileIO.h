#pragma once
// The editor's document files: open, insert, save and export of the frame's active
// document window, with the format chosen by the file name's extension.
#include <QString>
#include <functional>

class TEditForm;

// Load and save formats by the last three characters of the file name, in capitals.
int OpenFormat(const QString &fileName);
int InsertFormat(const QString &fileName);
int SaveFormat(const QString &fileName);

// "&Save": the document's own file, or a name asked for an untitled one. True when written.
bool SaveActiveDoc();
// "Save &As...": a name asked, then written. True when written.
bool SaveActiveDocAs();
// The save dialog of the active document; '' when cancelled.
QString AskDocFileName();
// Writes the active document to FileName; it becomes the document's file. True when written.
bool WriteDocFile(const QString &FileName);
// Reads FileName in Format into the active document (bInsert: at the caret).
// Reports an error and returns false when it fails.
bool ReadDocFile(const QString &FileName, int Format, bool bInsert);
// "&Export...": writes the active document to a file of the export dialog; the
// document keeps its own file, caption and changed state.
void ExportActiveDoc();
// "&Open..." of the frame: a new document window with the chosen file.
void OpenDoc();
// "&Text..." of the insert menu: a file of the insert dialog at the caret.
void InsertDoc();
// The open dialog of the frame with a title and filter: the chosen file or ''.
QString OpenFileDialog(const QString &title, const QString &filter);

// The file dialogs of the editor, as the routines above show them.
struct FileDialogSpec {
    bool save = false;
    QString title;
    QString filter;        // "description|patterns|description|patterns..."
    QString defaultExt;    // without the dot; '' none
    QString fileName;      // the name offered
};
// Shows the dialog; returns the chosen file or '' when cancelled. Tests put their own in
// place; an empty function restores the real dialog.
using FileDialogFn = std::function<QString(const FileDialogSpec &spec)>;
void setFileDialog(FileDialogFn dialog);
