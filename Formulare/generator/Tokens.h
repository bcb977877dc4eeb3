#pragma once
#include "Manifest.h"

namespace formgen {

// A stretch of form text: literal text, a text token ("&name&"), a bare
// check-box token ("[11"), or an "&" / "[" that starts no token.
struct Piece {
  enum Type { Plain, TextToken, BoxToken, StrayAmpersand, StrayBracket };
  Type type = Plain;
  QString text;
};

// Splits text into pieces; boxes are the bare tokens the template knows, of
// which the longest that matches wins (so "[11" is not "[1" and "1").
QList<Piece> splitTokens(const QString &text, const QList<Token> &boxes);

}  // namespace formgen
