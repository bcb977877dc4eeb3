#pragma once
// The filled form that a print hands to the print preview, read back for the tests.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testing {

struct FilledForm {
    QString sFilename;      // the preview's save name
    QString sLinks;         // the main window's left margin while the form was filled
    bool bPortrait = true;
    int iPages = 0;
    QStringList values;     // the text of each registration's field, in registration order
    QStringList pictures;   // the check-box pictures in text order, by their file names
    QString text;           // the document's whole text
    int width = 0, height = 0, marginL = 0;   // the page and its left margin, in twips

    // How often each picture file shows.
    QMap<QString, int> pictureCount() const;

    // The value of the registration called name on page (from 1) of a print that
    // registers the names of order on every page.
    QString value(const QStringList &order, const QString &name, int page = 1) const;
};

// The form the print preview shows now. A line break inside a value reads as CR, as
// the address texts hold it.
FilledForm readFilledForm();

// Every print preview shown from now on is read into into and closed (a modal script).
void recordPreviews(QList<FilledForm> &into);

} // namespace testing
