/*
 * Reads a line-based manifest into a Manifest: template lines with the indented token lines that
 * follow them, blank, document and picture lines, and the schema and value lines that define
 * longest values. Reader keeps one table of named values, filled by schema and value lines and
 * read by value and token lines, so a name must be defined on an earlier line than the one that
 * uses it. readManifest resets the manifest, reads every line even after an error, and returns
 * false if any line failed.
 */
#include "Manifest.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QRegularExpression>

namespace formgen {
namespace {

// Splits a line at blanks; "..." keeps blanks inside one word.
QStringList words(const QString &line) {
  // For example, value A "x y" 3 gives the words value, A, x y and 3; an empty pair of quotes
  // gives an empty word.
  QStringList out;
  static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
  for (auto it = word.globalMatch(line); it.hasNext();) {
    const auto m = it.next();
    out << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
  }
  return out;
}

// Splits a line at blanks and keeps the quotes of a "..." word.
QStringList rawWords(const QString &line) {
  // Used for value lines, so that resolve still sees "12" in quotes as literal text and 12 as a
  // length.
  QStringList out;
  static const QRegularExpression word(QStringLiteral("\"[^\"]*\"|\\S+"));
  for (auto it = word.globalMatch(line); it.hasNext();)
    out << it.next().captured();
  return out;
}

// Text of n characters in words of letters wider than the average, so that
// it wraps as a long name or remark does.
QString filler(int n) {
  static const QString words = QStringLiteral("Wendelin Großhof Mühlbach Moorwald ");
  // Repeats the word list as often as needed and cuts it to n characters; a cut right after a
  // blank ends in a letter instead, so the value never ends in a blank. n = 0 gives an empty text.
  QString s = words.repeated(n / words.size() + 1).left(n);
  if (s.endsWith(u' '))
    s.back() = u'e';
  return s;
}

bool isToken(const QString &t) {
  // A text token is '&', lower-case letters or digits, then '&'; a box token is '[' followed by
  // lower-case letters or digits and nothing else.
  static const QRegularExpression text(QStringLiteral("^&[a-z0-9]+&$"));
  static const QRegularExpression box(QStringLiteral("^\\[[a-z0-9]+$"));
  return text.match(t).hasMatch() || box.match(t).hasMatch();
}

class Reader {
 public:
  Reader(const QString &fileName, Manifest &m, QStringList &errors) : file_(fileName), m_(m), errors_(errors) {}

  // Returns false on error. Any line that starts with whitespace is a token line; "document" with
  // other than two arguments and "schema" with other than one fall through to the unknown-line
  // error.
  bool line(int number, const QString &raw) {
    number_ = number;
    if (raw.trimmed().isEmpty() || raw.trimmed().startsWith(u'#'))
      return true;
    const QStringList w = words(raw);
    const bool indented = raw.front().isSpace();
    if (indented)
      return tokens(w);
    if (w[0] == QLatin1String("template"))
      return templ(w);
    if (w[0] == QLatin1String("blank"))
      return blank(w);
    if (w[0] == QLatin1String("document") && w.size() == 3) {
      m_.documents.append({w[1], w[2]});
      return true;
    }
    if (w[0] == QLatin1String("picture"))
      return picture(w);
    if (w[0] == QLatin1String("schema") && w.size() == 2)
      return schema(w[1]);
    if (w[0] == QLatin1String("value"))
      return value(rawWords(raw));
    return fail(QStringLiteral("unknown line \"%1\"").arg(raw.trimmed()));
  }

 private:
  bool fail(const QString &message) {
    errors_ << QStringLiteral("%1:%2: %3").arg(file_).arg(number_).arg(message);
    return false;
  }

  bool templ(const QStringList &w) {
    if (w.size() < 4)
      return fail(QStringLiteral("template needs an id, a source and an output"));
    Template t;
    t.id = w[1];
    t.source = w[2];
    t.output = w[3];
    // Flags follow the third word. On an unknown flag the template is not added, so its token
    // lines attach to the template before it, or fail if there is none.
    for (const QString &flag : w.mid(4)) {
      if (flag == QLatin1String("landscape"))
        t.landscape = true;
      else if (flag == QLatin1String("one-page"))
        t.onePage = true;
      else if (flag == QLatin1String("appended"))
        t.appended = true;
      else
        return fail(QStringLiteral("unknown template flag \"%1\"").arg(flag));
    }
    m_.templates.append(t);
    return true;
  }

  // "K1 &a& &b&*2": tokens of the last template, with their kind and count.
  bool tokens(const QStringList &w) {
    if (m_.templates.isEmpty())
      return fail(QStringLiteral("tokens before any template"));
    static const QStringList kinds = {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")};
    const qsizetype kind = kinds.indexOf(w[0]);
    if (kind < 0)
      return fail(QStringLiteral("a token line starts with K1, K2 or K3"));
    for (const QString &word : w.mid(1)) {
      const QString entry = word.section(u'=', 0, 0);
      // K1, K2 and K3 give Kind 1 to 3. Each word is a token text, an optional *count and an
      // optional =piece: "&a&*2=40" must occur twice and has a longest value of 40 filler
      // characters.
      Token t{entry.section(u'*', 0, 0), Kind(kind + 1), 1, {}};
      bool ok = true;
      if (entry.contains(u'*'))
        t.count = entry.section(u'*', 1).toInt(&ok);
      // Only K1 takes '&' tokens and only K1 may have a longest value. The first bad word ends the
      // line, leaving the words before it added.
      if (!ok || t.count < 1 || !isToken(t.text) || (t.kind == Kind::Text) != t.text.startsWith(u'&') ||
          (word.contains(u'=') && t.kind != Kind::Text))
        return fail(QStringLiteral("bad token \"%1\"").arg(word));
      if (word.contains(u'=') && !resolve(word.section(u'=', 1), t.longest.emplace()))
        return false;
      m_.templates.last().tokens.append(t);
    }
    return true;
  }

  bool blank(const QStringList &w) {
    Blank b;
    // The second word is the output. "from=N" sets the first number, and a missing or unreadable N
    // gives 0, which is rejected. Every other word must name a template from an earlier line.
    b.output = w.value(1);
    for (const QString &item : w.mid(2)) {
      if (item.startsWith(QLatin1String("from=")))
        b.numberFrom = item.mid(5).toInt();
      else if (!m_.find(item))
        return fail(QStringLiteral("blank of unknown template \"%1\"").arg(item));
      else
        b.templates << item;
    }
    if (b.output.isEmpty() || b.templates.isEmpty() || b.numberFrom < 1)
      return fail(QStringLiteral("blank needs an output and templates"));
    m_.blanks.append(b);
    return true;
  }

  // picture "Name.jpg" small|big empty|ticked <mm>
  bool picture(const QStringList &w) {
    bool ok = false;
    const double mm = w.value(4).toDouble(&ok);
    // Requires exactly five words and a positive size.
    if (w.size() != 5 || !ok || mm <= 0 || !QStringList{"small", "big"}.contains(w[2]) ||
        !QStringList{"empty", "ticked"}.contains(w[3]))
      return fail(QStringLiteral("picture needs a name, small|big, empty|ticked and a size in mm"));
    m_.pictures.append({w[1], w[2] == QLatin1String("small") ? Kind::SmallBox : Kind::BigBox,
                        w[3] == QLatin1String("ticked"), mm});
    return true;
  }

  // schema "<file>": the longest text of every column of the delivered
  // schema: its width of characters, the digits of the largest number, a
  // date in the short date format.
  bool schema(const QString &relative) {
    // The schema path is taken relative to the manifest's folder.
    QFile file(QDir(QFileInfo(file_).absolutePath()).filePath(relative));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
      return fail(QStringLiteral("schema %1 cannot be read").arg(relative));
    static const QRegularExpression table(QStringLiteral("^create table (\\w+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral("^\\s+(\\w+) (varchar\\((\\d+)\\)|integer|smallint|date)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString current;
    for (const QByteArray &raw : file.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw);
      // "create table person" starts PERSON, and a following indented "name varchar(30)" stores
      // PERSON.NAME as 30 filler characters. Column lines before any table and columns of other
      // types are skipped, and a repeated column overwrites the earlier one.
      if (const auto m = table.match(line); m.hasMatch())
        current = m.captured(1).toUpper();
      else if (const auto c = column.match(line); c.hasMatch() && !current.isEmpty())
        values_[current + u'.' + c.captured(1).toUpper()] = columnText(c.captured(2).toLower(), c.captured(3).toInt());
    }
    return true;
  }

  static QString columnText(const QString &type, int width) {
    // varchar reaches filler because type holds the whole "varchar(n)"; integer and smallint give
    // the largest 32-bit and 16-bit signed values.
    if (type == QLatin1String("integer"))
      return QStringLiteral("2147483647");
    if (type == QLatin1String("smallint"))
      return QStringLiteral("32767");
    if (type == QLatin1String("date"))
      return QStringLiteral("31.12.2026");
    return filler(width);
  }

  // value <name> <piece> ...: a longest value made of its pieces in turn.
  bool value(const QStringList &w) {
    // "value ADDR PERSON.NAME CR 20" joins the column's text, a carriage return and 20 filler
    // characters; a later value with the same name overwrites it.
    if (w.size() < 3)
      return fail(QStringLiteral("value needs a name and its pieces"));
    QString text;
    for (const QString &piece : w.mid(2)) {
      QString part;
      if (!resolve(piece, part))
        return false;
      text += part;
    }
    values_[w[1]] = text;
    return true;
  }

  // A piece: "literal", CR (a line break as the address texts hold it), a
  // number of characters, TABLE.COLUMN of the schema, or an earlier value.
  bool resolve(const QString &piece, QString &text) {
    // The tests run in this order, so a value named CR, or named by a non-negative number, can
    // never be referenced; a negative number is looked up as a name.
    bool number = false;
    const int n = piece.toInt(&number);
    if (piece.size() >= 2 && piece.startsWith(u'"') && piece.endsWith(u'"'))
      text = piece.mid(1, piece.size() - 2);
    else if (piece == QLatin1String("CR"))
      text = QStringLiteral("\r");
    else if (number && n >= 0)
      text = filler(n);
    else if (values_.contains(piece))
      text = values_.value(piece);
    else
      return fail(QStringLiteral("unknown value \"%1\"").arg(piece));
    return true;
  }

  // The manifest's path, used as the prefix of messages and as the base of schema paths.
  QString file_;
  QHash<QString, QString> values_;  // columns and named values: their longest text
  Manifest &m_;
  QStringList &errors_;
  // Line being read, for fail.
  int number_ = 0;
};

}  // namespace

// Returns the first template with this id, or nullptr; the pointer points into templates.
const Template *Manifest::find(const QString &id) const {
  for (const Template &t : templates)
    if (t.id == id)
      return &t;
  return nullptr;
}

// Returns the first unchecked picture of the kind, or nullptr.
const Picture *Manifest::emptyBox(Kind kind) const {
  for (const Picture &p : pictures)
    if (p.box == kind && !p.checked)
      return &p;
  return nullptr;
}

bool readManifest(const QString &fileName, Manifest &manifest, QStringList &errors) {
  QFile file(fileName);
  // An unreadable file leaves manifest as it was.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    errors << QStringLiteral("%1: cannot be read").arg(fileName);
    return false;
  }
  manifest = {};
  manifest.folder = QFileInfo(fileName).absolutePath();
  Reader reader(fileName, manifest, errors);
  bool ok = true;
  int number = 0;
  for (const QByteArray &line : file.readAll().split('\n'))
    ok = reader.line(++number, QString::fromUtf8(line)) && ok;
  return ok;
}

}  // namespace formgen
