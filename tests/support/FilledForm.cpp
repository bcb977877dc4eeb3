/*
 * Reads back what the print preview shows, from the global frmPrintPreview, MainForm and
 * PrintForm, into a FilledForm value. It walks the preview document fragment by fragment. Pictures
 * are identified by comparing their resource bytes with the check-box files in the program folder.
 * Text fragments that carry a FieldIdProperty are joined per field id.
 */
#include "FilledForm.h"
#include "TestSupport.h"

#include "Folders.h"
#include "Main.h"
#include "Print.h"
#include "TextCommon.h"
#include "preview.h"

#include <QMap>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace testing {

FilledForm readFilledForm()
{
    FilledForm f;
    f.sFilename = frmPrintPreview->sFilename;
    f.sLinks = MainForm->sPAGELinks;
    f.bPortrait = frmPrintPreview->bPortrait;
    f.iPages = PrintForm->tx->CurrentPages();
    // Keyed by field id, so fragments of one field that lie apart in the document are joined in
    // text order.
    QMap<int, QString> fields;   // the engine numbers each field by its registration
    QTextDocument *doc = PrintForm->tx->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QByteArray bytes =
                    doc->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).toByteArray();
                QString shown = "?";
                // The last matching file wins. A picture that matches none reads as "?".
                for (const char *file : {"UnChecked.jpg", "Checked_Big.jpg", "UnChecked_Big.jpg"})
                    if (bytes == fileBytes(sys::programFolder() + file))
                        shown = file;
                f.pictures << shown;
            } else if (format.hasProperty(text::FieldIdProperty)) {
                QString &value = fields[format.intProperty(text::FieldIdProperty)];
                // Line separators become CR so values compare equal to address texts stored with
                // CR.
                value += it.fragment().text().replace(QChar::LineSeparator, '\r');
            }
        }
    }
    // Ids run from 1 to registeredCount. An id with no fragment yields an empty string, so values
    // keeps one entry per registration.
    for (int i = 1; i <= PrintForm->registeredCount(); ++i)
        f.values << fields.value(i);
    f.text = PrintForm->tx->Text();
    f.width = PrintForm->tx->PageWidth();
    f.height = PrintForm->tx->PageHeight();
    f.marginL = PrintForm->tx->PageMarginL();
    return f;
}

QMap<QString, int> FilledForm::pictureCount() const
{
    QMap<QString, int> count;
    for (const QString &file : pictures)
        ++count[file];
    return count;
}

QString FilledForm::value(const QStringList &order, const QString &name, int page) const
{
    // With order {A,B,C}, B on page 2 is at (2-1)*3+1 = 4. A name not in order makes indexOf give
    // -1, which the contains check turns into "<missing>".
    const int index = (page - 1) * int(order.size()) + int(order.indexOf(name));
    return order.contains(name) && index < values.size() ? values.at(index) : QString("<missing>");
}

void recordPreviews(QList<FilledForm> &into)
{
    // Uses the modal scripts of TestSupport: after reading, the hook closes the preview if it is
    // still visible.
    onModal(frmPrintPreview, [&into] { into << readFilledForm(); });
}

} // namespace testing
