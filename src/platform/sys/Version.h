#pragma once
#include <QString>

namespace sys {
// The program's file version as four dot-separated numbers (stamped by the build);
// tests may override it.
QString programVersion();
void setProgramVersionOverride(const QString &version);  // '' = the stamped one
}
