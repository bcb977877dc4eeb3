#pragma once
// Folders of the program and of the user, and files of the program folder.
#include <QString>

namespace sys {

// The folder of the program file, with a trailing "/".
QString programFolder();
// The common documents folder: $QZMOX_COMMON_DOCUMENTS when set, else the XDG
// public-share folder; '' when neither can be found.
QString commonDocumentsFolder();
// The user's documents folder (XDG documents).
QString personalFolder();
// A folder the program may write to for its own files (created when missing).
QString writableAppFolder();
// The existing file dir/name, its name matched case-insensitively (each path
// component of name); the exact path when nothing matches.
QString findCaseInsensitive(const QString &dir, const QString &name);

} // namespace sys
