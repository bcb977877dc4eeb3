#pragma once
#include "TextCommon.h"

#include <QByteArray>

class QTextDocument;

namespace text {

// Writes a document as Rich Text Format: paragraphs with alignment, indents and
// spacing, character formats, tables with column widths and borders, PNG and
// JPEG pictures, page breaks, a footer, and the page size, orientation and
// margins. Field values are written as plain text.
QByteArray writeRtf(const QTextDocument &body, const QTextDocument &footer, const PageGeometry &page);

}  // namespace text
