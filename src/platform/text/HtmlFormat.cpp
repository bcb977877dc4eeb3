#include "HtmlFormat.h"

#include "TextCommon.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace text {
namespace {

constexpr qsizetype kMaxNesting = 200;
constexpr qsizetype kMaxTableNesting = 8;

// Elements without content, and elements whose end tag a page may leave out:
// neither adds to the nesting that counts.
bool uncounted(const QString &name) {
  static const QSet<QString> names = {
      "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
      "p", "li", "dt", "dd", "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "colgroup", "option",
      "optgroup", "html", "head", "body"};
  return names.contains(name);
}

// Whether the page's elements, or its tables, lie deeper inside each other
// than the bounds.
bool nestsTooDeep(const QString &html) {
  QStringList open;  // the open elements, innermost last
  qsizetype tables = 0;
  for (qsizetype i = html.indexOf(u'<'); i >= 0; i = html.indexOf(u'<', i + 1)) {
    if (QStringView(html).mid(i, 4) == u"<!--") {
      i = html.indexOf(QLatin1String("-->"), i);
      if (i < 0)
        break;
      continue;
    }
    const bool closing = i + 1 < html.size() && html[i + 1] == u'/';
    const qsizetype start = i + (closing ? 2 : 1);
    qsizetype end = start;
    while (end < html.size() && html[end].isLetterOrNumber())
      ++end;
    const qsizetype tagEnd = html.indexOf(u'>', end);
    if (end == start || tagEnd < 0)
      continue;
    const QString name = html.mid(start, end - start).toLower();
    i = tagEnd;
    if (uncounted(name) || html[tagEnd - 1] == u'/')
      continue;
    if (closing) {
      if (const qsizetype at = open.lastIndexOf(name); at >= 0) {
        tables -= open.mid(at).count(QStringLiteral("table"));
        open.resize(at);
      }
      continue;
    }
    open << name;
    if (name == QLatin1String("table"))
      ++tables;
    if (open.size() > kMaxNesting || tables > kMaxTableNesting)
      return true;
  }
  return false;
}

// Each picture the document names and can read becomes one it holds; one it
// cannot read loses its name, which Qt would otherwise open as a file itself.
void holdPictures(QTextDocument &doc) {
  struct Named {
    int position, length;
    QTextImageFormat format;
  };
  QList<Named> pictures;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat())
        pictures.append({it.fragment().position(), it.fragment().length(), f.toImageFormat()});
  for (Named &p : pictures) {
    const QByteArray bytes = doc.resource(QTextDocument::ImageResource, QUrl(p.format.name())).toByteArray();
    p.format.setName(QImage().loadFromData(bytes) ? addImageResource(doc, bytes) : QString());
    QTextCursor c(&doc);
    c.setPosition(p.position);
    c.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
    c.setCharFormat(p.format);
  }
}

}  // namespace

bool readHtml(const QByteArray &data, const QString &fileName, QTextDocument &body) {
  const QString html = sys::decodeText(data);
  if (nestsTooDeep(html))
    return false;
  body.setBaseUrl(QUrl::fromLocalFile(QFileInfo(fileName).absolutePath() + u'/'));
  body.setHtml(html);
  holdPictures(body);
  return true;
}

QString withPicturesInside(const QTextDocument &doc, QString html) {
  static const QRegularExpression source(QStringLiteral("src=\"(image:[0-9a-f]+)\""));
  QList<QRegularExpressionMatch> matches;
  for (auto it = source.globalMatch(html); it.hasNext();)
    matches.prepend(it.next());
  for (const QRegularExpressionMatch &m : matches) {
    QByteArray kind;
    const QByteArray bytes = imageResourceBytes(doc, m.captured(1), &kind);
    if (!bytes.isEmpty())
      html.replace(m.capturedStart(1), m.capturedLength(1),
                   "data:image/" + QString::fromLatin1(kind) + ";base64," + QString::fromLatin1(bytes.toBase64()));
  }
  return html;
}

}  // namespace text
