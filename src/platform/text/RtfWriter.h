#pragma once
#include "TextCommon.h"

#include <QByteArray>

class QTextDocument;

namespace text {

// Writes a document as Rich Text Format: paragraphs with alignment, indents and
// spacing, character formats, tables with column widths and borders, text
// frames, PNG and JPEG pictures, page breaks, the header and footer parts (those of the first
// page with page.titlePage), and the page size, orientation and
// margins. Field values are written as plain text.
QByteArray writeRtf(const QTextDocument &body, const HeaderFooterParts &parts, const PageGeometry &page);

}  // namespace text
