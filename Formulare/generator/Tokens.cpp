/*
 * Cuts form text into pieces in one pass. At "&" the token pattern is tried anchored at that spot;
 * at "[" the longest known box token starting there wins; any other character is plain text. Runs
 * of plain characters merge into one piece, so a token always starts a new piece.
 */
#include "Tokens.h"

#include <QRegularExpression>

namespace formgen {

QList<Piece> splitTokens(const QString &text, const QList<Token> &boxes) {
  static const QRegularExpression textToken(QStringLiteral("&[a-z0-9]+&"));
  QList<Piece> pieces;
  const auto add = [&pieces](Piece::Type type, const QString &s) {
    if (type == Piece::Plain && !pieces.isEmpty() && pieces.last().type == Piece::Plain)
      pieces.last().text += s;
    else
      pieces.append({type, s});
  };
  for (qsizetype i = 0; i < text.size();) {
    if (text[i] == u'&') {
      const auto m = textToken.match(text, i, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
      const qsizetype length = m.hasMatch() ? m.capturedLength() : 1;
      add(m.hasMatch() ? Piece::TextToken : Piece::StrayAmpersand, text.mid(i, length));
      i += length;
    } else if (text[i] == u'[') {
      QString best;
      for (const Token &t : boxes)
        if (t.kind != Kind::Text && t.text.size() > best.size() && QStringView(text).mid(i).startsWith(t.text))
          best = t.text;
      add(best.isEmpty() ? Piece::StrayBracket : Piece::BoxToken, best.isEmpty() ? QStringLiteral("[") : best);
      // An unmatched "[" still advances by one, so the loop always moves on.
      i += std::max<qsizetype>(1, best.size());
    } else {
      add(Piece::Plain, text.mid(i, 1));
      ++i;
    }
  }
  return pieces;
}

}  // namespace formgen
