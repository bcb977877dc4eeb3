#pragma once
#include "Manifest.h"

#include <TextControl.h>

#include <memory>

namespace formgen {

// A paragraph or cell text as the source gives it, for the token checks.
struct Literal {
  int line = 0;
  QString text;
  bool footer = false;
};

struct BuildOptions {
  QList<Token> tokens;  // the template's, to tell bare check-box tokens apart
  // Blank form: text tokens become nothing (a paragraph of tokens only) or a
  // line to write on, check-box tokens the empty box pictures below.
  bool blank = false;
  int numberFrom = 1;  // first number written into "#" cells
  QByteArray smallBox, bigBox;  // JPEG bytes
  double smallMillimetres = 0, bigMillimetres = 0;
};

struct Form {
  std::unique_ptr<text::TextControl> tx;
  bool hasPage = false;
  QList<Literal> literals;
  QStringList errors;  // "source:line: error [rule]: text"
};

// Builds the document that a .form source describes (see README.md).
// name is the source's name in messages.
Form buildForm(const QString &sourcePath, const QString &name, const BuildOptions &options);

}  // namespace formgen
