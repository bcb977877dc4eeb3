#include "FileIO.h"
#include "MDIEdit.h"
#include "MDIFrame.h"
#include "frmInsertT.h"

#include "Guard.h"
#include "Msg.h"
#include "TextControl.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

using text::TextControl;

namespace {

constexpr int32_t kHeaderMark = 23;   // first integer of a file with page settings
constexpr qint64 kHeaderSize = 30;    // the mark and DOC_DATA

struct Formats { const char *ext; int open, insert, save; };
// ".html" ends in "TML": HTML for all three (saving it in the own format would put
// binary data into a file every browser takes for HTML).
constexpr Formats kFormats[] = {
    {"RTF", TextControl::Rtf, TextControl::Rtf, TextControl::Rtf},
    {"TXT", TextControl::PlainText, TextControl::PlainText, TextControl::PlainText},
    {"HTM", TextControl::Html, TextControl::Html, TextControl::Html},
    {"TML", TextControl::Html, TextControl::Html, TextControl::Html},
    {"DOC", TextControl::Word, TextControl::PlainText, TextControl::Word},
    {"CSS", TextControl::OwnFormat, TextControl::PlainText, TextControl::Css},
    {"PDF", TextControl::OwnFormat, TextControl::PlainText, TextControl::Pdf},
};
constexpr Formats kOther = {"", TextControl::OwnFormat, TextControl::PlainText, TextControl::OwnFormat};

const Formats &formatsOf(const QString &fileName)
{
    const QString ext = fileName.right(3).toUpper();
    for (const Formats &f : kFormats)
        if (ext == QLatin1String(f.ext))
            return f;
    return kOther;
}

// The dialog reads a filter's patterns from the parentheses at its end: the patterns
// a description shows itself ("Text (*.txm)", "HTML(*.htm), (*.html)") are replaced by
// all of its entry's patterns, once.
QStringList nameFilters(const QString &filter)
{
    static const QRegularExpression shownPatterns(R"(\s*(\([^()]*\)[\s,]*)+$)");
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QString(parts[i]).remove(shownPatterns) + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters;
}

QString realFileDialog(const FileDialogSpec &spec)
{
    QFileDialog dlg(QApplication::activeWindow(), spec.title);
    dlg.setAcceptMode(spec.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(spec.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setNameFilters(nameFilters(spec.filter));
    dlg.setDefaultSuffix(spec.defaultExt);
    dlg.selectFile(spec.fileName);
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first() : QString();
}

FileDialogFn s_fileDialog = realFileDialog;

// Hourglass on the screen while a file is read or written.
struct HourGlass {
    HourGlass() { ui::setScreenCursor(ui::Cursor::HourGlass); }
    ~HourGlass() { ui::setScreenCursor(ui::Cursor::Default); }
};

void error(const QString &text)
{
    ui::MessageDlg(text, ui::DlgKind::Error, ui::mbOK);
}

// A PDF has the document's pages, which a document past the layout's range lacks: the
// user learns why, the rest of the failures speak for themselves.
void saveError(TEditForm *form, const QString &FileName)
{
    const bool noPages = SaveFormat(FileName) == TextControl::Pdf && form->TX->CurrentPages() == 0;
    error("Error saving file " + FileName + (noPages ? "\n" + form->TX->PastTheRangeText() : QString()));
}

// The page settings in the byte order of the file, or back (the swap is its own inverse).
DOC_DATA littleEndian(DOC_DATA doc)
{
    for (int32_t *v : {&doc.lLeftMargin, &doc.lTopMargin, &doc.lRightMargin, &doc.lBottomMargin, &doc.lHeight, &doc.lWidth})
        *v = qToLittleEndian(*v);
    doc.nPaperSize = qToLittleEndian(doc.nPaperSize);
    return doc;
}

// Page settings of a file within the bounds of a page; a size not above 0 is the least.
DOC_DATA saneDocData(DOC_DATA doc)
{
    const text::PageGeometry page = text::sanePage({std::max(1, doc.lWidth), std::max(1, doc.lHeight),
                                                    doc.lLeftMargin, doc.lTopMargin, doc.lRightMargin,
                                                    doc.lBottomMargin});
    doc.lWidth = page.width;
    doc.lHeight = page.height;
    doc.lLeftMargin = page.left;
    doc.lTopMargin = page.top;
    doc.lRightMargin = page.right;
    doc.lBottomMargin = page.bottom;
    return doc;
}

// The own format: the mark and the page settings, then the control's data from byte 30.
bool writeOwnFile(TEditForm *form, const QString &FileName)
{
    TextControl *tx = form->TX;
    form->Doc.lLeftMargin = tx->PageMarginL();
    form->Doc.lTopMargin = tx->PageMarginT();
    form->Doc.lRightMargin = tx->PageMarginR();
    form->Doc.lBottomMargin = tx->PageMarginB();
    form->Doc.lHeight = tx->PageHeight();
    form->Doc.lWidth = tx->PageWidth();
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const int32_t mark = qToLittleEndian(kHeaderMark);
    const DOC_DATA doc = littleEndian(form->Doc);
    const bool written = file.write(reinterpret_cast<const char *>(&mark), 4) == 4
                      && file.write(reinterpret_cast<const char *>(&doc), sizeof doc) == sizeof doc;
    file.close();
    return written && file.error() == QFileDevice::NoError
        && tx->Save(FileName, kHeaderSize, TextControl::OwnFormat, false) != 0;
}

// Writes the document in the format of FileName's extension; nothing of the window changes.
bool writeFile(TEditForm *form, const QString &FileName)
{
    HourGlass wait;
    const int format = SaveFormat(FileName);
    if (format == TextControl::OwnFormat)
        return writeOwnFile(form, FileName);
    TextControl *tx = form->TX;
    const int values[] = {tx->PageWidth(), tx->PageHeight(), tx->PageMarginL(),
                          tx->PageMarginT(), tx->PageMarginR(), tx->PageMarginB()};
    for (int i = 0; i < 6; ++i)
        tx->SetLoadSaveAttribute(i, values[i]);
    return tx->Save(FileName, 0, format, false) != 0;
}

// Reads the page settings of an own file into the window; the start of the document data.
qint64 readOwnHeader(TEditForm *form, QFile &file)
{
    TextControl *tx = form->TX;
    int32_t mark = 0;
    DOC_DATA doc;
    if (file.read(reinterpret_cast<char *>(&mark), 4) == 4 && qFromLittleEndian(mark) == kHeaderMark
        && file.read(reinterpret_cast<char *>(&doc), sizeof doc) == sizeof doc) {
        doc = saneDocData(littleEndian(doc));
        form->Doc = doc;
        tx->SetPageMarginL(doc.lLeftMargin);
        tx->SetPageMarginT(doc.lTopMargin);
        tx->SetPageMarginR(doc.lRightMargin);
        tx->SetPageMarginB(doc.lBottomMargin);
        tx->SetPageWidth(doc.lWidth);
        tx->SetPageHeight(doc.lHeight);
        return kHeaderSize;
    }
    for (void (TextControl::*set)(int) : {&TextControl::SetPageMarginL, &TextControl::SetPageMarginT,
                                          &TextControl::SetPageMarginR, &TextControl::SetPageMarginB})
        (tx->*set)(1440);
    tx->SetPageWidth(11906);
    tx->SetPageHeight(16837);
    return 0;
}

// The tables read are numbered as those of the insert dialog.
bool load(TextControl *tx, const QString &FileName, qint64 offset, int Format, bool bInsert)
{
    tx->SetNextTableId(TableIdCounter);
    const bool loaded = tx->Load(FileName, offset, Format, bInsert) != 0;
    TableIdCounter = tx->NextTableId();
    return loaded;
}

bool readFile(TEditForm *form, const QString &FileName, int Format, bool bInsert)
{
    TextControl *tx = form->TX;
    if (Format == TextControl::OwnFormat) {
        QFile file(FileName);
        if (!text::openRegularFile(file, text::kMaxDocumentBytes))
            return false;
        const qint64 start = readOwnHeader(form, file);
        file.close();
        return load(tx, FileName, start, TextControl::OwnFormat, bInsert);
    }
    if (!load(tx, FileName, 0, Format, bInsert))
        return false;
    void (TextControl::*set[])(int) = {&TextControl::SetPageWidth, &TextControl::SetPageHeight,
                                       &TextControl::SetPageMarginL, &TextControl::SetPageMarginT,
                                       &TextControl::SetPageMarginR, &TextControl::SetPageMarginB};
    for (int index = 0; index <= 5; ++index)
        if (tx->LoadSaveAttribute(index) > 0) {
            // Named first: g++ 12's array bounds check miscompiles a call through set[index].
            const auto setter = set[index];
            (tx->*setter)(tx->LoadSaveAttribute(index));
        }
    tx->SetSelStart(0);
    return true;
}

} // namespace

void setFileDialog(FileDialogFn dialog)
{
    s_fileDialog = dialog ? std::move(dialog) : FileDialogFn(realFileDialog);
}

int OpenFormat(const QString &fileName) { return formatsOf(fileName).open; }
int InsertFormat(const QString &fileName) { return formatsOf(fileName).insert; }
int SaveFormat(const QString &fileName) { return formatsOf(fileName).save; }

bool SaveActiveDoc()
{
    TEditForm *form = FrameForm->ActiveEditForm();
    if (!form)
        return false;
    const QString name = form->windowTitle().startsWith("Untitled") ? AskDocFileName() : form->FileName;
    return !name.isEmpty() && WriteDocFile(name);
}

bool SaveActiveDocAs()
{
    const QString name = AskDocFileName();
    return !name.isEmpty() && WriteDocFile(name);
}

QString AskDocFileName()
{
    return s_fileDialog({true, "Save As",
                         "Text Control Demo (*.txm)|*.txm|Rich Text Format (*.rtf)|*.rtf|Plain Text (*.txt)|*.txt|"
                         "Word Document (*.doc)|*.doc",
                         "txm", ""});
}

bool WriteDocFile(const QString &FileName)
{
    TEditForm *form = FrameForm->ActiveEditForm();
    if (!form)
        return false;
    if (!writeFile(form, FileName)) {
        saveError(form, FileName);
        return false;
    }
    form->SetFileName(FileName);
    form->dirty = false;
    return true;
}

bool ReadDocFile(const QString &FileName, int Format, bool bInsert)
{
    TEditForm *form = FrameForm->ActiveEditForm();
    if (!form)
        return false;
    bool read;
    {
        HourGlass wait;
        read = readFile(form, FileName, Format, bInsert);
    }
    if (!read) {
        error((bInsert ? "Can't import file: " : "Error opening ") + FileName);
        return false;
    }
    // An inserted file becomes part of the document, which keeps its own name.
    if (!bInsert) {
        form->SetFileName(FileName);
        form->dirty = false;
        form->show();
    }
    return true;
}

void ExportActiveDoc()
{
    TEditForm *form = FrameForm->ActiveEditForm();
    if (!form)
        return;
    // The document's own file (an untitled one's caption) with the export's extension.
    const QFileInfo own(form->FileName.isEmpty() ? form->windowTitle() : form->FileName);
    const QString offered = (form->FileName.isEmpty() ? QString() : own.path() + '/') + own.completeBaseName() + ".pdf";
    const QString name = s_fileDialog({true, "Export File",
                                       "Portable Document Format (*.pdf)|*.pdf|Cascading Style Sheet (*.css)|*.css",
                                       "pdf", offered});
    if (!name.isEmpty() && !writeFile(form, name))
        saveError(form, name);
}

void OpenDoc()
{
    const QString name = s_fileDialog({false, "Open file",
                                       "Text Control Demo (*.txm)|*.txm|Rich Text Format (*.rtf)|*.rtf|"
                                       "Plain text(*.txt)|*.txt|HTML Format(*.htm), (*.html)|*.htm;*.html|"
                                       "Word Document (*.doc)|*.doc",
                                       "", ""});
    if (name.isEmpty())
        return;
    TEditForm *form = FrameForm->New();
    if (!ReadDocFile(name, OpenFormat(name), false))
        form->CloseWithoutQuestion();
}

void InsertDoc()
{
    const QString name = s_fileDialog({false, "Insert Text",
                                       "Text (*.txt)|*.txt|RTF Format (*.rtf)|*.rtf|"
                                       "HTML Format(*.htm), (*.html)|*.htm;*.html",
                                       "", ""});
    if (!name.isEmpty())
        ReadDocFile(name, InsertFormat(name), true);
}

QString OpenFileDialog(const QString &title, const QString &filter)
{
    return s_fileDialog({false, title, filter, "", ""});
}
