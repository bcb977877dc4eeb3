#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace text {

// Reads an HTML page (the file fileName) into an empty document. The pictures
// it names, as data: URLs or as files relative to the page, become pictures the
// document holds; one that cannot be read shows a missing picture. False for a
// page whose elements or tables (however they start) nest deeper than any page
// a word processor writes: laying out such nesting takes longer than anyone waits.
bool readHtml(const QByteArray &data, const QString &fileName, QTextDocument &body);

// The page written from doc, with the pictures it holds inside as data: URLs and
// paragraph indents in twips, as pages written before the layout had units of its
// own hold them (readHtml takes them so).
QString writeHtml(const QTextDocument &doc);

}  // namespace text
