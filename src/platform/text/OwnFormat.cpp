#include "OwnFormat.h"

#include "RtfReader.h"
#include "RtfWriter.h"

namespace text {
namespace {
const QByteArray kHeader("QZTX\x01\x00", 6);
}

QByteArray writeOwnFormat(const QTextDocument &body, const QTextDocument &footer, const PageGeometry &page) {
  return kHeader + writeRtf(body, footer, page);
}

bool readOwnFormat(const QByteArray &data, QTextDocument &body, QTextDocument &footer, PageGeometry &page) {
  return data.startsWith(kHeader) && readRtf(data.mid(kHeader.size()), body, footer, page);
}

}  // namespace text
