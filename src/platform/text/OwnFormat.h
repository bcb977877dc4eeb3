#pragma once
#include "TextCommon.h"

#include <QByteArray>

class QTextDocument;

namespace text {

// The control's own document format:
//   bytes 0..3  "QZTX"
//   bytes 4..5  format version, 16-bit little-endian (1)
//   from byte 6 the document (main text, header and footer parts, page
//   geometry, pictures) as
//   written by writeRtf, which keeps everything the control holds except
//   the identity of fields (their text stays).
QByteArray writeOwnFormat(const QTextDocument &body, const HeaderFooterParts &parts, const PageGeometry &page);

// Reads the own format into empty documents; false when data is not in it.
bool readOwnFormat(const QByteArray &data, QTextDocument &body, const HeaderFooterParts &parts, PageGeometry &page);

}  // namespace text
