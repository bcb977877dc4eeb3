#pragma once
#include "TextCommon.h"

#include <QByteArray>

class QTextDocument;

namespace text {

// Reads Rich Text Format into empty documents: the main text into body, the
// (default) footer into footer, and the page size and margins into page.
// Covers what writeRtf writes and the common forms of the same constructs in
// files of other word processors (\page, \sect, fields, \shppict, \uN);
// headers, footnotes, lists and other destinations are skipped.
// Returns false when data is not RTF.
bool readRtf(const QByteArray &data, QTextDocument &body, QTextDocument &footer, PageGeometry &page);

}  // namespace text
