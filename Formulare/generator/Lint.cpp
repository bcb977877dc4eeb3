/*
 * Checks a built form against its manifest template in two passes. lintSource scans the literal
 * texts the builder recorded, counting each token and flagging stray token characters, tokens in
 * the footer and box tokens followed by a letter or digit. lintFile reloads the written file,
 * fills every token longest first with its longest value and empty-box pictures, and then checks
 * for leftovers, the one-page rule at both print margins and the left alignment of appended pages.
 * Both return every problem as a message, and only a failed load ends lintFile early.
 */
#include "Lint.h"

#include "Tokens.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace formgen {
namespace {

// Margins the prints apply: left "2,0" or "0,7" cm, the others "0,7" cm.
constexpr int kMarginWide = 1134, kMarginNarrow = 396;

QString message(const QString &where, const QString &rule, const QString &text) {
  return QStringLiteral("%1: error [%2]: %3").arg(where, rule, text);
}

// Tokens longest first, so that "[11" is filled before "[1" can match in it.
QList<Token> fillOrder(QList<Token> tokens) {
  // stable_sort keeps the manifest order among tokens of equal length.
  std::stable_sort(tokens.begin(), tokens.end(),
                   [](const Token &a, const Token &b) { return a.text.size() > b.text.size(); });
  return tokens;
}

bool leftAligned(const QTextBlock &b) {
  // Only the horizontal bits count; AlignLeft, or no horizontal flag at all, counts as left.
  const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  return !(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify));
}

}  // namespace

QStringList lintSource(const Form &form, const Template &t, const QString &name) {
  QStringList errors;
  QHash<QString, int> found;
  for (const Literal &l : form.literals) {
    const QString where = QStringLiteral("%1:%2").arg(name).arg(l.line);
    const QList<Piece> pieces = splitTokens(l.text, t.tokens);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      const Piece &p = pieces[i];
      if (p.type == Piece::StrayAmpersand || p.type == Piece::StrayBracket) {
        errors << message(where, QStringLiteral("literal-text"),
                          QStringLiteral("\"%1\" outside a token of this template").arg(p.text));
        continue;
      }
      if (p.type == Piece::Plain)
        continue;
      if (l.footer)
        errors << message(where, QStringLiteral("footer-token"), QStringLiteral("token %1 in the footer").arg(p.text));
      // Footer tokens are counted too, in addition to their footer-token error.
      ++found[p.text];
      // A box token directly followed by a letter or digit, as in "[1x", is reported.
      if (p.type == Piece::BoxToken && i + 1 < pieces.size() && pieces[i + 1].type == Piece::Plain &&
          pieces[i + 1].text.front().isLetterOrNumber())
        errors << message(where, QStringLiteral("box-followed"),
                          QStringLiteral("%1 is followed by \"%2\"").arg(p.text, pieces[i + 1].text.front()));
    }
  }
  for (const Token &token : t.tokens) {
    if (t.onePage && token.kind == Kind::Text && !token.longest)
      errors << message(name, QStringLiteral("longest"),
                        QStringLiteral("%1 has no longest value to check the page with").arg(token.text));
    // take removes each registered text, so whatever stays in found afterwards is unregistered.
    const int n = found.take(token.text);
    if (n != token.count)
      errors << message(name, QStringLiteral("token-count"),
                        QStringLiteral("%1 occurs %2 times, registered %3 times").arg(token.text).arg(n).arg(token.count));
  }
  for (auto it = found.begin(); it != found.end(); ++it)
    errors << message(name, QStringLiteral("token-count"),
                      QStringLiteral("%1 occurs %2 times and is not registered").arg(it.key()).arg(it.value()));
  return errors;
}

QStringList lintFile(const QString &fileName, const Template &t, const QString &name,
                     const QMap<Kind, QString> &emptyBoxes) {
  const QString where = QStringLiteral("%1 (%2)").arg(name, t.output);
  text::TextControl tx;
  if (tx.Load(fileName, 0, text::TextControl::Word, false) == 0)
    return {message(where, QStringLiteral("load"), QStringLiteral("the written file does not load"))};
  QStringList errors;
  // Attributes 0 and 1 are read as the file's page width and height; the page is set only when
  // both are positive and the orientation matches.
  const int width = tx.LoadSaveAttribute(0), height = tx.LoadSaveAttribute(1);
  if (width <= 0 || height <= 0)
    errors << message(where, QStringLiteral("page-size"), QStringLiteral("the file carries no page size"));
  else if ((width > height) != t.landscape)
    errors << message(where, QStringLiteral("orientation"),
                      t.landscape ? QStringLiteral("the template must be landscape") : QStringLiteral("the template must be portrait"));
  else {
    tx.SetPageWidth(width);  // the page the engine lays the form out on
    tx.SetPageHeight(height);
  }
  // Fill as the engine does, each registration taking the first token left,
  // with the longest value each text token can get.
  for (const Token &token : fillOrder(t.tokens)) {
    int n = 0;
    // Each Find from position 0 takes the first token left. The loop relies on each fill replacing
    // that text, and n counts the fills.
    for (int pos; (pos = tx.Find(token.text, 0)) >= 0; ++n) {
      tx.FieldInsert(QString());
      tx.SetFieldText(token.longest.value_or(QString()));
      if (token.kind != Kind::Text)
        tx.ImageInsertAsChar(emptyBoxes.value(token.kind), pos, 100, 100);
    }
    if (n != token.count)
      errors << message(where, QStringLiteral("token-count"),
                        QStringLiteral("%1 found %2 times, registered %3 times").arg(token.text).arg(n).arg(token.count));
  }
  // Any "&word&" or any "[" left after the fill counts, and only the first match is reported.
  static const QRegularExpression leftover(QStringLiteral("&[a-z0-9]+&|\\["));
  if (const auto m = leftover.match(tx.Text()); m.hasMatch())
    errors << message(where, QStringLiteral("token-count"), QStringLiteral("\"%1\" is left after the fill").arg(m.captured()));
  if (t.onePage) {
    // After edits the layout leaves paragraphs that follow a table unlaid
    // until the whole document is laid out again.
    tx.document()->markContentsDirty(0, tx.document()->characterCount());
    // Top, right and bottom use the narrow margin; the left margin is tried wide, then narrow, and
    // each must give exactly one page.
    tx.SetPageMarginT(kMarginNarrow);
    tx.SetPageMarginR(kMarginNarrow);
    tx.SetPageMarginB(kMarginNarrow);
    for (int left : {kMarginWide, kMarginNarrow}) {
      tx.SetPageMarginL(left);
      if (const int pages = tx.CurrentPages(); pages != 1)
        errors << message(where, QStringLiteral("one-page"),
                          QStringLiteral("lays out to %1 pages at a left margin of %2 twips with the longest values")
                              .arg(pages)
                              .arg(left));
    }
  }
  if (t.appended) {
    // The document's last paragraph and each footer paragraph must be left-aligned; every footer
    // paragraph that is not reports its own error.
    if (!leftAligned(tx.document()->lastBlock()))
      errors << message(where, QStringLiteral("left-aligned"), QStringLiteral("the last paragraph is not left-aligned"));
    for (QTextBlock b = tx.footer()->begin(); b.isValid(); b = b.next())
      if (!leftAligned(b))
        errors << message(where, QStringLiteral("left-aligned"), QStringLiteral("the footer is not left-aligned"));
  }
  return errors;
}

}  // namespace formgen
