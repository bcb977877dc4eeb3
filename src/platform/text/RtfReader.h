#pragma once
#include "TextCommon.h"

#include <QByteArray>

class QTextDocument;

namespace text {

// Reads Rich Text Format into empty documents: the main text into body, the
// default and first-page headers and footers into parts (all four given), and
// the page size, margins and header and footer distances into page.
// Covers what writeRtf writes and the common forms of the same constructs in
// files of other word processors (\page, \sect, fields, \shppict, \uN);
// headers and footers of left pages, footnotes and other destinations are
// skipped.
// Returns false when data is not RTF.
bool readRtf(const QByteArray &data, QTextDocument &body, const HeaderFooterParts &parts, PageGeometry &page);

}  // namespace text
