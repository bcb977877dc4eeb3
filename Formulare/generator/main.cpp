// qzmox-formgen: builds the official Word templates, the blank forms, the
// check-box pictures and the shipped PDF documents from the sources named in
// a manifest, and checks every template against the registrations the
// manifest lists. Any broken rule is reported as "file:line: error [rule]"
// and ends the run with exit code 1; the template in question is not written.
//
// Usage: qzmox-formgen <manifest> <program folder>
#include "FormBuilder.h"
#include "Lint.h"
#include "Manifest.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

using namespace formgen;

namespace {

// Sets both the pixel size of the box pictures and the density stored in the JPEG, so a picture
// keeps its millimetre size when placed.
constexpr int kPictureDpi = 300;

// An empty or ticked box, edge length in mm at kPictureDpi, as JPEG.
QByteArray paintBox(double millimetres, bool ticked) {
  // For example, 5 mm gives 5 / 25.4 * 300 = 59.06, rounded to 59 pixels.
  const int px = qRound(millimetres / 25.4 * kPictureDpi);
  QImage image(px, px, QImage::Format_RGB32);
  image.fill(Qt::white);
  // 300 / 0.0254 = 11811.02, stored as 11811 dots per metre.
  image.setDotsPerMeterX(qRound(kPictureDpi / 0.0254));
  image.setDotsPerMeterY(qRound(kPictureDpi / 0.0254));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The pen is px / 14 but at least 2 pixels; at 59 pixels that is about 4.2.
  const double pen = std::max(2.0, px / 14.0);
  // The frame sits half a pen plus 6% of the edge inside the image, so the stroke is never cut off
  // at the border.
  const double inset = pen / 2 + px * 0.06;
  const QRectF box(inset, inset, px - 2 * inset, px - 2 * inset);
  p.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(box);
  if (ticked) {
    p.setPen(QPen(Qt::black, pen * 1.3, Qt::SolidLine, Qt::RoundCap));
    // The cross is drawn 17% of the edge inside the frame, with a pen 1.3 times as thick.
    const QRectF in = box.adjusted(px * 0.17, px * 0.17, -px * 0.17, -px * 0.17);
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
  }
  // The painter is ended before the image is encoded.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

// Creates the parent folders first; succeeds only when the file opens and every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QPageLayout pageLayout(const text::TextControl &tx) {
  // The page sizes are divided by 20 to give points. The smaller side becomes the width, and the
  // orientation records which way round the page lies: 16838 by 11906 gives 595.3 by 841.9 points,
  // landscape.
  const QSizeF points(std::min(tx.PageWidth(), tx.PageHeight()) / 20.0, std::max(tx.PageWidth(), tx.PageHeight()) / 20.0);
  return QPageLayout(QPageSize(points, QPageSize::Point), tx.PageWidth() > tx.PageHeight() ? QPageLayout::Landscape
                                                                                            : QPageLayout::Portrait,
                     QMarginsF());
}

// Every page of the documents in turn, each at its own page size.
bool writePdf(const QString &path, const QList<const text::TextControl *> &docs) {
  // The first page's layout is set before the painter begins. docs must not be empty, since
  // docs.first() is read.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QPdfWriter writer(path);
  writer.setCreator(QStringLiteral("QZMOX"));
  writer.setTitle(QFileInfo(path).completeBaseName());
  // 1440 units per inch is twenty units per point.
  writer.setResolution(1440);
  writer.setPageLayout(pageLayout(*docs.first()));
  QPainter painter;
  if (!painter.begin(&writer))
    return false;
  bool first = true;
  for (const text::TextControl *tx : docs) {
    for (int page = 1; page <= tx->CurrentPages(); ++page) {
      // Each later page sets its layout before newPage, so a page takes the size of its own
      // document.
      if (!first) {
        writer.setPageLayout(pageLayout(*tx));
        writer.newPage();
      }
      first = false;
      tx->PrintPage(&painter, page);
    }
  }
  return painter.end();
}

class Generator {
 public:
  Generator(const Manifest &m, const QString &programDir) : m_(m), out_(programDir) {}

  // Pictures come first: they fill options_ and emptyBoxes_, which the blank forms and the
  // template lint read.
  QStringList run() {
    pictures();
    for (const Template &t : m_.templates)
      templ(t);
    for (const Blank &b : m_.blanks)
      blank(b);
    for (const Document &d : m_.documents)
      document(d);
    return errors_;
  }

 private:
  QString output(const QString &relative) const { return QDir(out_).filePath(relative); }
  QString source(const QString &relative) const { return QDir(m_.folder).filePath(relative); }

  void pictures() {
    for (const Picture &p : m_.pictures) {
      const QByteArray jpeg = paintBox(p.millimetres, p.checked);
      // Only the unticked picture of each box kind becomes the blank forms' box and the lint's
      // reference file. The size is taken from both pictures, and the later one in the manifest
      // wins.
      if (!p.checked)
        (p.box == Kind::SmallBox ? options_.smallBox : options_.bigBox) = jpeg;
      (p.box == Kind::SmallBox ? options_.smallMillimetres : options_.bigMillimetres) = p.millimetres;
      if (!p.checked)
        emptyBoxes_[p.box] = output(p.output);
      if (!writeFile(output(p.output), jpeg))
        errors_ << QStringLiteral("%1: error [write]: cannot be written").arg(output(p.output));
    }
  }

  // Build and source-lint errors stop the save. A saved file is linted again, and any error at all
  // deletes the output, so a faulty template is never left behind.
  void templ(const Template &t) {
    BuildOptions options;
    options.tokens = t.tokens;
    const Form form = buildForm(source(t.source), t.source, options);
    QStringList errors = form.errors + lintSource(form, t, t.source);
    const QString path = output(t.output);
    if (errors.isEmpty()) {
      QDir().mkpath(QFileInfo(path).absolutePath());
      // Save returns 0 when it fails.
      if (form.tx->Save(path, 0, text::TextControl::Word, false) == 0)
        errors << QStringLiteral("%1: error [write]: cannot be written").arg(path);
      else
        errors << lintFile(path, t, t.source, emptyBoxes_);
    }
    // Also removes a file left by an earlier run when this build already failed.
    if (!errors.isEmpty())
      QFile::remove(path);
    errors_ << errors;
  }

  // The blank form of each template of b, without lint: the templates' own
  // run reports their faults.
  void blank(const Blank &b) {
    // forms keeps each Form, and with it its text control, alive until the output is written from
    // the pointers in docs.
    std::vector<Form> forms;
    QList<const text::TextControl *> docs;
    for (const QString &id : b.templates) {
      // Expects every id of b to name a template in the manifest.
      const Template &t = *m_.find(id);
      BuildOptions options = options_;
      options.tokens = t.tokens;
      options.blank = true;
      options.numberFrom = b.numberFrom;
      forms.push_back(buildForm(source(t.source), t.source, options));
      docs << forms.back().tx.get();
    }
    const QString path = output(b.output);
    // A ".pdf" output gets every form's pages in turn. Any other output is saved as Word from the
    // first form alone.
    const bool ok = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                        ? writePdf(path, docs)
                        : forms.front().tx->Save(path, 0, text::TextControl::Word, false) != 0;
    if (!ok)
      errors_ << QStringLiteral("%1: error [write]: cannot be written").arg(path);
  }

  void document(const Document &d) {
    // Documents use default options and an empty Template for the source lint, and are written
    // only when that finds nothing.
    const Form form = buildForm(source(d.source), d.source, {});
    const QStringList errors = form.errors + lintSource(form, Template{}, d.source);
    errors_ << errors;
    if (errors.isEmpty() && !writePdf(output(d.output), {form.tx.get()}))
      errors_ << QStringLiteral("%1: error [write]: cannot be written").arg(output(d.output));
  }

  const Manifest &m_;
  QString out_;
  BuildOptions options_;  // the empty box pictures for blank forms
  QMap<Kind, QString> emptyBoxes_;
  QStringList errors_;
};

}  // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);  // fonts and painting
  const QStringList args = app.arguments();
  // Exit codes: 2 for wrong usage, 1 for any reported error, 0 otherwise.
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: qzmox-formgen <manifest> <program folder>\n");
    return 2;
  }
  Manifest manifest;
  QStringList errors;
  // Errors from reading the manifest stay in errors, and the generator runs only when the manifest
  // was read.
  if (readManifest(args[1], manifest, errors))
    errors = Generator(manifest, args[2]).run();
  for (const QString &e : errors)
    std::fprintf(stderr, "%s\n", qPrintable(e));
  if (!errors.isEmpty())
    std::fprintf(stderr, "qzmox-formgen: %lld error(s) in the form sources\n", qlonglong(errors.size()));
  return errors.isEmpty() ? 0 : 1;
}
