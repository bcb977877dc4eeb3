#pragma once
#include "FormBuilder.h"

#include <QMap>

namespace formgen {

// Rules on the source texts of a built form: no "&" or "[" that starts no
// known token, no letter or digit right after a bare check-box token, no
// token in the footer, and every token of the template exactly as often as
// the manifest registers it. Messages: "source:line: error [rule]: text".
QStringList lintSource(const Form &form, const Template &t, const QString &name);

// Rules on the written file as the form engine sees it: it loads, carries its
// page size and orientation, and filling every registration in turn finds each
// token exactly as often as registered and leaves no token behind. A one-page
// template, filled with the longest value of each text token and the
// check-box pictures of emptyBoxes, stays on one page at the print margins;
// a page the engine appends ends with left-aligned text and footer.
QStringList lintFile(const QString &fileName, const Template &t, const QString &name,
                     const QMap<Kind, QString> &emptyBoxes);

}  // namespace formgen
