/*
 * Wraps the RTF writer and reader with a six-byte header marking the control's own format; reading
 * rejects data without that header before any parsing.
 */
#include "OwnFormat.h"

#include "RtfReader.h"
#include "RtfWriter.h"

namespace text {
namespace {
// The size is given because the version's second byte is zero: built from the string alone, the
// array would end before it.
const QByteArray kHeader("QZTX\x01\x00", 6);
}

QByteArray writeOwnFormat(const QTextDocument &body, const HeaderFooterParts &parts, const PageGeometry &page) {
  return kHeader + writeRtf(body, parts, page);
}

bool readOwnFormat(const QByteArray &data, QTextDocument &body, const HeaderFooterParts &parts, PageGeometry &page) {
  return data.startsWith(kHeader) && readRtf(data.mid(kHeader.size()), body, parts, page);
}

}  // namespace text
