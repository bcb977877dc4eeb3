#include "Manifest.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace formgen {
namespace {

// Splits a line at blanks; "..." keeps blanks inside one word.
QStringList words(const QString &line) {
  QStringList out;
  static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
  for (auto it = word.globalMatch(line); it.hasNext();) {
    const auto m = it.next();
    out << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
  }
  return out;
}

bool isToken(const QString &t) {
  static const QRegularExpression text(QStringLiteral("^&[a-z0-9]+&$"));
  static const QRegularExpression box(QStringLiteral("^\\[[a-z0-9]+$"));
  return text.match(t).hasMatch() || box.match(t).hasMatch();
}

class Reader {
 public:
  Reader(const QString &fileName, Manifest &m, QStringList &errors) : file_(fileName), m_(m), errors_(errors) {}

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
    for (const QString &flag : w.mid(4)) {
      if (flag == QLatin1String("landscape"))
        t.landscape = true;
      else if (flag == QLatin1String("one-page"))
        t.onePage = true;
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
    for (const QString &entry : w.mid(1)) {
      Token t{entry.section(u'*', 0, 0), Kind(kind + 1), 1};
      bool ok = true;
      if (entry.contains(u'*'))
        t.count = entry.section(u'*', 1).toInt(&ok);
      if (!ok || t.count < 1 || !isToken(t.text) || (t.kind == Kind::Text) != t.text.startsWith(u'&'))
        return fail(QStringLiteral("bad token \"%1\"").arg(entry));
      m_.templates.last().tokens.append(t);
    }
    return true;
  }

  bool blank(const QStringList &w) {
    Blank b;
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
    if (w.size() != 5 || !ok || mm <= 0 || !QStringList{"small", "big"}.contains(w[2]) ||
        !QStringList{"empty", "ticked"}.contains(w[3]))
      return fail(QStringLiteral("picture needs a name, small|big, empty|ticked and a size in mm"));
    m_.pictures.append({w[1], w[2] == QLatin1String("small") ? Kind::SmallBox : Kind::BigBox,
                        w[3] == QLatin1String("ticked"), mm});
    return true;
  }

  QString file_;
  Manifest &m_;
  QStringList &errors_;
  int number_ = 0;
};

}  // namespace

const Template *Manifest::find(const QString &id) const {
  for (const Template &t : templates)
    if (t.id == id)
      return &t;
  return nullptr;
}

const Picture *Manifest::emptyBox(Kind kind) const {
  for (const Picture &p : pictures)
    if (p.box == kind && !p.checked)
      return &p;
  return nullptr;
}

bool readManifest(const QString &fileName, Manifest &manifest, QStringList &errors) {
  QFile file(fileName);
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
