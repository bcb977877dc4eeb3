#pragma once
#include <QByteArray>
#include <QString>
#include <QTextFormat>
#include <QSize>
#include <QTextFrameFormat>
#include <QTextTableFormat>
#include <QTextListFormat>
#include <QTextDocument>

#include "TextCodec.h"

class QFile;
class QTextFrame;
class QTextTable;

namespace text {

// Page size and margins in twips (1440 per inch); 0 means "not given".
struct PageGeometry {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  // Distances of header and footer from the page edge (0: not given), and
  // whether the first page has a header and footer of its own.
  int headerY = 0;
  int footerY = 0;
  bool titlePage = false;
};

// Bounds of page measures in twips: a page from 1 to 22 inches each way, and a
// text area of at least half an inch each way.
constexpr int MinPageTwips = 1440;
constexpr int MaxPageTwips = 31680;
constexpr int MinTextTwips = 720;
// The page with each measure given (not 0) within the bounds, and margins that
// leave too little text area narrowed in proportion until they leave the least.
PageGeometry sanePage(PageGeometry page);

// The header and footer parts of a document, each a document of its own: the
// default header and footer and those of the first page (used with titlePage).
struct HeaderFooterParts {
  QTextDocument *header = nullptr;
  QTextDocument *firstHeader = nullptr;
  QTextDocument *footer = nullptr;
  QTextDocument *firstFooter = nullptr;
};

// Lengths inside QTextFormat objects are in 96-dpi pixels, which the layout
// scales to its device; one such pixel is 15 twips. The layout does not scale a
// paragraph's horizontal indents (left, right, first line): they are in its own
// units, layout units.
constexpr double TwipsPerPixel = 15.0;

// Documents are laid out at 360 dpi: one layout unit is four twips. Qt's layout
// keeps positions in a fixed-point format that ends at 2^25 units; a layout unit
// of one twip would end a document at about 2,400 pages, this one at about 9,600.
constexpr int TwipsPerUnit = 4;
constexpr int LayoutDpi = 1440 / TwipsPerUnit;
constexpr double twipsToUnits(double twips) { return twips / TwipsPerUnit; }
constexpr double unitsToTwips(double units) { return units * TwipsPerUnit; }

// Character-format property that marks the characters of a field; its value is
// the field's number within the document.
constexpr int FieldIdProperty = QTextFormat::UserProperty + 1;

// Table-format property: the table's number given at insertion.
constexpr int TableIdProperty = QTextFormat::UserProperty + 2;
// Block-format properties of paragraph frames: the set style bits, the line
// width and the text distance in twips.
constexpr int FrameStyleProperty = QTextFormat::UserProperty + 3;
constexpr int FrameWidthProperty = QTextFormat::UserProperty + 4;
constexpr int FrameDistanceProperty = QTextFormat::UserProperty + 5;
// Block-format properties a file reader puts on list paragraphs: the list type
// (2 bulleted, 4 numbered) and the numbering format (3 1,2,3; 4 a,b,c; 5 A,B,C;
// 6 I,II,III; 7 i,ii,iii). makeLists turns them into lists.
constexpr int ListTypeProperty = QTextFormat::UserProperty + 6;
constexpr int ListFormatProperty = QTextFormat::UserProperty + 7;
// Block-format properties a file reader puts on the paragraphs of a text frame:
// the frame's width and height in twips.
constexpr int TextFrameWidthProperty = QTextFormat::UserProperty + 8;
constexpr int TextFrameHeightProperty = QTextFormat::UserProperty + 9;
// Frame-format property that tells a text frame (a framed box of paragraphs in
// the text flow) from the frames Qt makes of tables.
constexpr int TextFrameProperty = QTextFormat::UserProperty + 10;
// Block-format property a file reader puts on the paragraphs of a text frame:
// the width of the frame's border in twips (none without it).
constexpr int TextFrameBorderProperty = QTextFormat::UserProperty + 11;
// Block-format property a file reader puts on list paragraphs: the level (from 1).
constexpr int ListLevelProperty = QTextFormat::UserProperty + 12;
// List-format properties: where the bullet or number and where the text of the
// list's items begin, in twips from the left edge of the text.
constexpr int ListPositionProperty = QTextFormat::UserProperty + 13;
constexpr int ListTextPositionProperty = QTextFormat::UserProperty + 14;
// Cell-format property of the cells of a table row a file gave a height of its
// own: in twips, positive at least that high, negative exactly that high. Files
// keep it; the layout gives the row the height of its text.
constexpr int RowHeightProperty = QTextFormat::UserProperty + 15;
// Block-format property a file reader puts on list paragraphs: the number of
// their list in the file (RTF's \\ls). Paragraphs of one number and level are
// items of one list wherever they stand.
constexpr int ListIdProperty = QTextFormat::UserProperty + 16;
// Block- and frame-format property: the page breaks of a paragraph or table
// (QTextFormat::PageBreakFlags). Qt's own page-break policy stays unset in the
// control's documents: the control cuts its pages itself, and Qt would move the
// text after a break to its next page, far down the long pages it lays out.
constexpr int PageBreakProperty = QTextFormat::UserProperty + 17;
QTextFormat::PageBreakFlags pageBreaks(const QTextFormat &f);
void setPageBreaks(QTextFormat &f, QTextFormat::PageBreakFlags breaks);
bool hasPageBreaks(const QTextDocument &doc);
// Moves Qt's page-break policies in doc into PageBreakProperty (after Qt's HTML
// import), or back (before Qt's HTML export).
void takePageBreaksFromQt(QTextDocument &doc);
void givePageBreaksToQt(QTextDocument &doc);
// The format of a text frame of width x height twips (height 0: as high as
// its text) with a border of border twips (0: none; a thin line by default).
QTextFrameFormat textFrameFormat(int width, int height, int border = 15);
// The format of a table as word processors draw it: single black lines of border
// twips around and between the cells (none for 0), padding twips between a
// cell's edge and its text, no room between cells. Columns of the widths given
// in twips make the table exactly as wide as they are together; without widths
// the columns share the width of the text.
QTextTableFormat tableFormat(int border, int padding, const QList<int> &columnWidths = {});
// Width of a table in twips, in a text of textWidth twips.
double tableWidth(const QTextTableFormat &format, double textWidth);
// The tables of a document, those inside frames and cells included.
QList<QTextTable *> tablesOf(const QTextDocument &doc);
// How deep the tables of a document read from any file lie inside one another
// at most: each level of tables in cells doubles the time of Qt's layout, and
// no word processor's documents nest tables this deep.
constexpr int MaxTableNesting = 8;
// Depth of the deepest table of doc: 1 for a table of the flow, 2 for one in
// its cell, ...; 0 without tables.
int tableNesting(const QTextDocument &doc);

// Whether frame is a text frame; its size in twips.
bool isTextFrame(const QTextFrame *frame);
QSize textFrameSize(const QTextFrame *frame);
// Width of a text frame's border in twips; 0 without one.
int textFrameBorder(const QTextFrame *frame);

// Indent of one list level in twips.
constexpr int ListLevelTwips = 360;

// List style of a numbering format, and back; bullets are ListDisc.
QTextListFormat::Style listStyle(int numberingFormat);
int numberingFormat(QTextListFormat::Style style);
// Bullet (number) and text position of a list in twips; a list without
// positions of its own has them at its level's indent: (level - 1) x 360 and level x 360.
int listPosition(const QTextListFormat &f);
int listTextPosition(const QTextListFormat &f);
// Left margin that puts the text of the list's items at its text position: the
// layout indents them by their level.
qreal listItemMargin(const QTextListFormat &f);
// Paragraphs marked with ListTypeProperty become list items: those with a list
// number (ListIdProperty) one list per number and level, which an item of a
// lower level of the number ends; others one list per run of paragraphs of the
// same type, format and level (the left indent in levels).
void makeLists(QTextDocument &doc);

// Opens file for reading when it is a regular file of at most largest bytes:
// a device would be read until memory runs out, a pipe would block the reader.
bool openRegularFile(QFile &file, qint64 largest);
// Size of the largest document file read, far above any real document.
constexpr qint64 kMaxDocumentBytes = qint64(512) * 1024 * 1024;

// A document that reads the resources a page names (pictures, stylesheets)
// only from data: URLs and from regular local files of at most
// kMaxResourceBytes; anything else (a device, a pipe, the network) is missing.
class TextDocument : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;
  static constexpr qint64 kMaxResourceBytes = 32 * 1024 * 1024;

 protected:
  QVariant loadResource(int type, const QUrl &name) override;
};

// Registers encoded picture bytes (PNG, JPEG, ...) as an image resource of doc
// and returns the resource name; equal pictures share one name.
QString addImageResource(QTextDocument &doc, const QByteArray &bytes);

// The encoded bytes of an image resource and its format ("png", "jpeg", ...);
// a picture held only as a decoded image is encoded as PNG.
QByteArray imageResourceBytes(const QTextDocument &doc, const QString &name, QByteArray *format);

using sys::cp1252ToChar;
using sys::charToCp1252;

}  // namespace text
