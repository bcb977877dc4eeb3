#pragma once
#include <QByteArray>
#include <QString>

namespace sys {
// Text of a file written on Windows in the ANSI code page (Windows-1252); a file
// that is valid UTF-8 is read as such.
QString decodeText(const QByteArray &bytes);
}
