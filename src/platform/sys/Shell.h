#pragma once
// Opening documents and web pages with the desktop's registered viewers.
#include <QString>
#include <functional>

namespace sys {

void ShellOpen(const QString &pathOrUrl);  // a local path or an http(s) address
// Tests: record what would be opened instead of opening it (empty = open for real).
void setShellRecorder(std::function<void(const QString &)> recorder);

} // namespace sys
