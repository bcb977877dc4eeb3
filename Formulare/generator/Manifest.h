#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace formgen {

// How a token is filled: 1 text field, 2 small check box, 3 big check box.
enum class Kind { Text = 1, SmallBox = 2, BigBox = 3 };

struct Token {
  QString text;  // exactly as it stands in the template: "&vname&", "[11"
  Kind kind = Kind::Text;
  int count = 1;  // occurrences the template must hold
  // The longest value a print can register for a text token, built from the
  // column widths of the delivered schema; none when the manifest gives none.
  std::optional<QString> longest;
};

// One official template and the contract its registrations rely on.
struct Template {
  QString id;      // short name used by the other manifest lines (T1 ... T9)
  QString source;  // path of the .form source, relative to the manifest
  QString output;  // path below the program folder
  bool landscape = false;
  // Must lay out to exactly one page at the print margins, filled with the
  // longest values of its text tokens.
  bool onePage = false;
  // The engine appends further copies of this page: its last paragraph and
  // its footer are left-aligned, as the footer step after them leaves them.
  bool appended = false;
  QList<Token> tokens;
};

// A blank form: one or more templates with their tokens removed, as a PDF or
// (by the output's extension) a Word file. Cells holding "#" count from
// numberFrom.
struct Blank {
  QString output;
  QStringList templates;
  int numberFrom = 1;
};

// A document without tokens, shipped as a PDF.
struct Document {
  QString source;
  QString output;
};

// A painted check-box picture.
struct Picture {
  QString output;
  Kind box = Kind::BigBox;  // SmallBox or BigBox
  bool checked = false;
  double millimetres = 0;  // printed edge length
};

struct Manifest {
  QString folder;  // folder of the manifest; sources are relative to it
  QList<Template> templates;
  QList<Blank> blanks;
  QList<Document> documents;
  QList<Picture> pictures;

  const Template *find(const QString &id) const;
  // The picture that stands for an empty check box of kind.
  const Picture *emptyBox(Kind kind) const;
};

// Reads a manifest; every problem is appended to errors as "file:line: text".
bool readManifest(const QString &fileName, Manifest &manifest, QStringList &errors);

}  // namespace formgen
