#pragma once
// Windows-1252, the code page of files written on Windows (RTF, the club's lists).
#include <QByteArray>
#include <QChar>
#include <QString>

namespace sys {
QChar cp1252ToChar(unsigned char byte);
// The byte of a character, -1 when the code page has none.
int charToCp1252(QChar ch);
// Text of a file: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString decodeText(const QByteArray &bytes);
}
