#pragma once
#include "TextCommon.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextCursor>

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;
class QTextFrame;
class QTextTable;
class QTextTableCell;

namespace text {

// A paragraph or frame of a document cut into pages (TextControl's own paging) in
// which a page begins, with the state of the cut before it: its position, the number
// of page tops before it, where the text before it ends and the top of its last line.
struct PageStart {
  int position = 0;
  size_t tops = 1;
  double end = 0;
  double last = 0;
};
// The tops of the pages in layout units, and where pages begin.
struct Pages {
  std::vector<double> tops{0};
  std::vector<PageStart> starts;
  bool overflow = false;  // the text runs past the layout's range
};

// The word-processing control: one document (main text, headers and footers)
// with a page size and margins in twips, a caret/selection, fields, pictures,
// file formats and page rendering.
//
// The document is laid out once for a fixed logical resolution, LayoutDpi
// (one layout unit = TwipsPerUnit twips), so screen, printer and PDF all
// paginate the same; PrintPage scales that layout to the painter's device.
// Qt lays the main text out on long pages (some 2,400 pages each), which the
// control cuts into pages itself. The interface speaks twips throughout.
//
// Text positions are QTextCursor positions of the selected part; Text() holds
// one character per position (paragraph ends as '\n', pictures as U+FFFC).
class TextControl : public QObject {
  Q_OBJECT

 public:
  // Load / Save formats.
  enum Format { PlainText = 1, OwnFormat = 3, Html = 4, Rtf = 5, Word = 9, Css = 11, Pdf = 12 };
  // HeaderFooterSelect parts.
  enum Part { HeaderPart = 1, FirstHeaderPart = 2, FooterPart = 4, FirstFooterPart = 8, MainTextPart = 16 };
  // Alignment values.
  enum Align { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignJustify = 3 };

  explicit TextControl(QObject *parent = nullptr);
  ~TextControl() override;

  // Language of the control; 49 = German (the default).
  int Language() const { return language_; }

  // Page geometry of the whole document, in twips.
  int PageWidth() const { return page_.width; }
  int PageHeight() const { return page_.height; }
  int PageMarginL() const { return page_.left; }
  int PageMarginT() const { return page_.top; }
  int PageMarginR() const { return page_.right; }
  int PageMarginB() const { return page_.bottom; }
  void SetPageWidth(int twips);
  void SetPageHeight(int twips);
  void SetPageMarginL(int twips);
  void SetPageMarginT(int twips);
  void SetPageMarginR(int twips);
  void SetPageMarginB(int twips);

  // Reads fileName from byte offset in format (see Format). curSelection
  // false replaces the document, true inserts the file at the caret.
  // Formats 5 and 9 accept RTF, HTML and plain text, told apart by content.
  // Returns 0 on failure (missing file, unknown content such as a binary
  // Word file), otherwise 1; the document is unchanged on failure.
  int Load(const QString &fileName, qint64 offset, int format, bool curSelection);
  // Writes the document (curSelection: only the selection) to fileName from
  // byte offset on; the bytes before offset are kept. Returns 0 on failure.
  int Save(const QString &fileName, qint64 offset, int format, bool curSelection);

  // Indices 0..5: page width, height, left, top, right, bottom margin in
  // twips. Load sets them from the file (0 when the file has none); Save
  // stores them in the file, each value not above 0 replaced by the page's.
  // Index 9: the HTML stylesheet mode (0 none, 1 inline, 2 separate file
  // not overwritten, 3 separate file), which saving as HTML follows.
  int LoadSaveAttribute(int index) const;
  void SetLoadSaveAttribute(int index, int value);
  // Index 8: the HTML stylesheet file name, beside the HTML file unless it
  // is absolute; when empty, the HTML file's name with ".css".
  QString LoadSaveAttributeText(int index) const { return index == 8 ? stylesheetFile_ : QString(); }
  void SetLoadSaveAttributeText(int index, const QString &text) { if (index == 8) stylesheetFile_ = text; }

  // Header and footer parts the document has, as a sum of 1 header, 2
  // first-page header, 4 footer, 8 first-page footer. With a first-page part
  // the first page shows the first-page header and footer, the others the
  // default ones. A part taken away while it is edited ends its editing.
  int HeaderFooter() const { return headerFooter_; }
  void SetHeaderFooter(int parts);
  // Distance of the header (part 1) or footer (part 4) from the page edge, in
  // twips. Header and footer lie in the top and bottom margins: each at its
  // distance from the edge, but never over the text.
  int HeaderFooterPosition(int part) const;
  void SetHeaderFooterPosition(int part, int twips);
  // Starts editing a part the document has (1, 2, 4, 8: the selection, caret
  // at its start, is then in that part) or returns to the main text (16).
  // Signals HeaderFooterActivated or HeaderFooterDeactivated; false for a
  // part the document does not have.
  bool HeaderFooterActivate(int part);
  // The part being edited: 16 for the main text.
  int HeaderFooterActivePart() const { return selected_; }
  // Top-left corner of a header or footer part on its pages, in twips from
  // the page's corner.
  QPointF HeaderFooterOrigin(int part) const;
  // The first page showing the part (the default parts of a document with
  // a first-page variant begin on page 2).
  int HeaderFooterPage(int part) const;

  // Inserts a table of rows x columns at textPos (-1: the caret) with the
  // number tableId. False when it cannot be inserted there (inside a table).
  bool TableInsert(int rows, int columns, int textPos, int tableId);
  // Number of the table at the caret; 0 outside tables.
  int TableAtInputPos() const;
  // Row and column (from 1) of the caret's cell; 0 outside tables.
  int TableRowAtInputPos() const;
  int TableColAtInputPos() const;
  // Whether a table, columns or rows can be inserted or deleted at the selection.
  bool TableCanInsert() const { return !cursor().currentTable(); }
  bool TableCanInsertColumn() const { return cursor().currentTable(); }
  bool TableCanInsertLines() const { return cursor().currentTable(); }
  bool TableCanDeleteColumn() const { return cursor().currentTable(); }
  bool TableCanDeleteLines() const { return cursor().currentTable(); }
  // A column left (1) or right (2) of the caret's column.
  bool TableInsertColumn(int where);
  // count rows above (1) or below (2) the caret's row.
  bool TableInsertLines(int where, int count);
  // The caret's column; the rows of the selection (the whole table when all are selected).
  bool TableDeleteColumn();
  bool TableDeleteLines();
  // Splits the caret's table above (1) or below (2) the caret's row into two
  // tables with an empty paragraph between; the second gets the number above
  // every table's number. False outside tables or with no row on that side.
  bool TableSplit(int where);
  // The number the next table read by Load gets; each table read takes one
  // and counts it up.
  int NextTableId() const { return nextTableId_; }
  void SetNextTableId(int tableId) { nextTableId_ = tableId; }
  // Whether views draw the cell edges of tables without borders as grid
  // lines (printing never does).
  bool TableGridLines() const { return tableGridLines_; }
  void SetTableGridLines(bool on) { tableGridLines_ = on; }
  // Rows and columns of the table with the number; 0 when there is none.
  int TableRows(int tableId) const;
  int TableColumns(int tableId) const;
  // Position of cell (row, column) of the table counted from 1, as SelStart + 1,
  // and the length of its text.
  int TableCellStart(int tableId, int row, int column) const;
  int TableCellLength(int tableId, int row, int column) const;

  // Inserts a text frame of width x height twips, framed by a thin line, at
  // textPos (-1: the caret) as a box of its own in the text flow; the caret
  // goes into it. False inside a table.
  bool TextFrameInsert(int textPos, int width, int height);

  // List of the selected paragraphs: 0 none, 2 bulleted, 4 numbered; assigning
  // 2 or 4 makes them one list, 0 ends their list.
  int ListType() const;
  void SetListType(int type);
  // Numbering format a numbered list gets: 3 1,2,3; 4 a,b,c; 5 A,B,C;
  // 6 I,II,III; 7 i,ii,iii.
  int NumberingFormat() const { return numberingFormat_; }
  void SetNumberingFormat(int format) { numberingFormat_ = format; }
  // Level (from 1) of the list the caret is in, 0 outside lists.
  int ListLevel() const;
  // Attributes of the bulleted list at the caret: 2 level, 3 bullet position,
  // 5 text position (twips from the text's left edge); 0 outside such a list.
  int BulletAttribute(int index) const;
  // Attributes of the numbered list at the caret: 1 numbering format (as
  // NumberingFormat), 3 level, 4 number position, 9 text position; 0 outside such a list.
  int NumberingAttribute(int index) const;
  // Gives the selected list paragraphs the level, bullet (number) position and
  // text position, as one formatting step. False outside lists, for a level
  // not from 1 to 9 or a negative position.
  bool SetListAttributes(int level, int position, int textPosition);

  // Paragraph format (alignment, indents, spacing, line height, tab positions)
  // of the selection's first paragraph; merging it into every selected
  // paragraph is one formatting step. The spacing is the paragraph's own,
  // without the room of its frame.
  QTextBlockFormat ParagraphFormat() const;
  void MergeParagraphFormat(const QTextBlockFormat &format);
  // Character format at the selection's start, as typed text would get it.
  QTextCharFormat CharFormat() const;

  // The named paragraph styles; a heading is bold in a larger size.
  static QStringList StyleNames();
  // Style of the caret's paragraph.
  QString Style() const;
  // Gives the selected paragraphs, their text included, the style, as one formatting step.
  bool SetStyle(const QString &name);

  // The object selected: 4 a picture (the selection is exactly one), 32 a text
  // frame (the caret is in one), 0 none. Objects of other programs (16) do not exist here.
  int ObjectGetSelected() const;
  // Size of the selected picture and its natural size (at 100 %) in twips;
  // empty when none is selected.
  QSize ImageSize() const;
  QSize ImageNaturalSize() const;
  bool SetImageSize(int width, int height);
  // Size (height 0: as high as its text) and border width of the text frame at
  // the caret, in twips; empty and 0 outside text frames.
  QSize TextFrameSize() const;
  int TextFrameBorder() const;
  bool SetTextFrameAttributes(int width, int height, int border);
  // Whether views draw dotted outlines around text frames without a border
  // (printing never does).
  bool TextFrameMarkerLines() const { return textFrameMarkerLines_; }
  void SetTextFrameMarkerLines(bool on) { textFrameMarkerLines_ = on; }

  // The table at the caret: its border width and the text distance in its
  // cells, in twips; the width of the caret's column in twips, 0 when the
  // column shares the free width. -1 outside tables.
  int TableBorderWidth() const;
  int TableCellDistance() const;
  int TableColumnWidth() const;
  // Sets them as one step; the width applies to the columns of the selection
  // (0: sharing the free width). False outside tables.
  bool SetTableAttributes(int border, int distance, int columnWidth);

  // Paragraph frames of the selection. FrameStyle is a sum of commands, so
  // assigning it changes only the sides it names: 1 left, 2 right, 4 top,
  // 8 bottom, 16 tab lines set; 256, 512, 1024, 2048, 4096 clear them;
  // 64 double, 32 single lines; 128 connected frames. Reading gives the set
  // bits (1..128) of the selection. Line width and text distance in twips.
  // Each reads -1 when the selected paragraphs differ. The top and bottom sides
  // take room above and below the text (distance and lines), as their spacing.
  int FrameStyle() const;
  void SetFrameStyle(int style);
  int FrameLineWidth() const;
  void SetFrameLineWidth(int twips);
  int FrameDistance() const;
  void SetFrameDistance(int twips);

  // The main text.
  QString Text() const;

  int SelStart() const;
  void SetSelStart(int pos);
  QString SelText() const;
  // Replaces the selection; '\f' (character 12) inserts a page break,
  // '\n', '\r' or "\r\n" a new paragraph.
  void SetSelText(const QString &text);

  // Selects the part that SelStart, SelText, Alignment, FieldInsert and
  // ImageInsertAsChar act on: FooterPart (caret at its start) or
  // MainTextPart, without signalling. False for any other value.
  bool HeaderFooterSelect(int part);

  // Alignment of the paragraph(s) at the selection.
  int Alignment() const;
  void SetAlignment(int align);

  // Case-sensitive search of the main text from start. Returns the position
  // of the first occurrence, or -1, and selects it. Text inside fields is not
  // searched: a field value never matches.
  int Find(const QString &what, int start = 0);

  // Replaces the selection by a new field holding text; it becomes the
  // current field and takes the character format of the replaced text.
  bool FieldInsert(const QString &text);
  // Text of the current field; a line break ('\n', '\r', "\r\n") in a value
  // becomes a line break inside the field.
  QString FieldText() const;
  void SetFieldText(const QString &text);

  // Inserts the picture of fileName as a character at textPos, at scaleX /
  // scaleY percent of its natural size (pixels at the picture's resolution,
  // 96 dpi when it has none). False, and nothing inserted, when the file
  // cannot be read.
  bool ImageInsertAsChar(const QString &fileName, int textPos, int scaleX, int scaleY);

  // Filter of the pictures ImageInsertAsChar reads: "description|patterns".
  QString ImageFilters() const;

  // Colour of the selected text and of its background as 0xRRGGBB; -1 when
  // the selection is mixed. Text without a colour of its own reads black,
  // without a background white.
  int ForeColor() const;
  void SetForeColor(int rgb);
  int TextBkColor() const;
  void SetTextBkColor(int rgb);

  // Length of the selection; SetSelLength(-1) selects to the end of the text.
  int SelLength() const;
  void SetSelLength(int length);
  // Whether there is a selection to cut or copy.
  bool CanCopy() const { return SelLength() > 0; }
  // The clipboard on the selection: 1 cut, 2 copy, 3 paste, 4 delete.
  void Clip(int action);
  // Merges format into the characters of the selection (a formatting step).
  void MergeCharFormat(const QTextCharFormat &format);

  // Undo of the main text, step by step. CanUndo gives the kind of the step
  // Undo takes back (0 none, 1 input, 2 deletion, 3 formatting), CanRedo
  // that of the step Redo makes again (0 none, 10 input, 11 deletion,
  // 12 formatting). Loading a document starts its undo afresh.
  enum UndoKind { NoUndo = 0, UndoInput = 1, UndoDeletion = 2, UndoFormatting = 3 };
  int CanUndo() const;
  int CanRedo() const;
  void Undo();
  void Redo();

  // How a view shows the document: 0 normal, 1 page, 2 centred page layout.
  int ViewMode() const { return viewMode_; }
  void SetViewMode(int mode) { viewMode_ = mode; }
  // Whether paragraph ends, tabs and spaces are drawn as marks.
  bool ControlChars() const { return controlChars_; }
  void SetControlChars(bool on);

  // Number of pages of the laid-out document, at least one; 0 for a document
  // past the layout's range (about 9,600 pages), which cannot be printed or
  // exported.
  int CurrentPages() const;
  // The sentence that tells a user why a document has no page count: how many pages
  // of its size the layout holds, and that its text is kept whole.
  QString PastTheRangeText() const;

  // Scale in percent at which PrintPage renders.
  int PrintZoom() const { return printZoom_; }
  void SetPrintZoom(int percent) { printZoom_ = percent; }
  // Zoom of an on-screen view in percent; it does not affect PrintPage.
  int ZoomFactor() const { return zoomFactor_; }
  void SetZoomFactor(int percent) { zoomFactor_ = percent; }

  // Renders page (from 1) with its header and footer at PrintZoom onto
  // painter, page corner at the painter's origin, scaled from twips to the
  // device's logical resolution. The caller paints the background. False for a page that does
  // not exist (none does past the layout's range).
  bool PrintPage(QPainter *painter, int page) const;

  // Moves the caret of the selected part as QTextCursor moves it (lines by
  // the layout); with keepAnchor the selection grows from where it started.
  void MoveCaret(QTextCursor::MoveOperation op, bool keepAnchor);
  // Likewise to a position.
  void MoveCaretTo(int pos, bool keepAnchor);
  // Whether PrintPage draws what only views show: the selection of the main
  // text and the grid lines.
  void SetSelectionVisible(bool visible) { selectionVisible_ = visible; }

  // Position in the selected part at point (twips of its laid-out text: the
  // main text's pages one below the other); -1 when none.
  int PosAt(const QPointF &point) const;
  // The caret's line in the selected part: top-left and height in twips of
  // its laid-out text.
  QRectF CaretRect() const;

  // The documents, for views and tests.
  QTextDocument *document() const { return main_.get(); }
  QTextDocument *footer() const { return footer_.get(); }
  // The document of a header or footer part (1, 2, 4, 8); nullptr for others.
  QTextDocument *HeaderFooterDocument(int part) const;

 signals:
  // The text changed (typing, deletion, formatting, undo, loading), in the
  // main text or a header or footer.
  void Changed();
  // Editing of a header or footer part started, or ended for the main text.
  void HeaderFooterActivated(int part);
  void HeaderFooterDeactivated();

 private:
  struct Field {
    QTextDocument *doc = nullptr;
    QTextCursor range;  // anchor = start, position = end
    QTextCharFormat format;
  };

  bool partSelected() const { return selected_ != MainTextPart; }
  void selectPart(int part);
  HeaderFooterParts parts() const;
  HeaderFooterParts partsWithoutFramesRoom(std::vector<std::unique_ptr<QTextDocument>> &copies) const;
  // The header (top) or footer of a page, drawn at its place.
  const QTextDocument &pagePart(int page, bool footer) const;
  double partTop(const QTextDocument &part, bool footer) const;
  QTextCursor &cursor() { return partSelected() ? partCursor_ : mainCursor_; }
  const QTextCursor &cursor() const { return partSelected() ? partCursor_ : mainCursor_; }
  void setPage(int PageGeometry::*field, int twips);
  QSizeF contentSize() const;  // the text area of a page, in layout units
  void resetCursors();
  bool renderPage(QPainter &painter, const QTextDocument &body, const std::vector<double> &tops, int page,
                  double zoomPercent) const;
  QByteArray pdf(const QTextDocument &body) const;
  bool html(const QTextDocument &body, const PageGeometry &page, const QString &fileName, QByteArray &out) const;
  bool containsField(int from, int to) const;
  // Notes the kind of the undo step the last edit of the main text made.
  void noteStep(int kind);

  // The main text is laid out when it is paged, once for all edits before: a new
  // page geometry, a loaded file and the fields and pictures of a form drop the
  // layout, which costs nothing while none is there (the document has no page size
  // then). A document edited directly is laid out afresh; the user's edits through
  // the control are laid out where they change it.
  void dropLayout();
  void layOut() const;
  void layOutWhatChanges(const std::function<void()> &edit);
  // The main text laid out on long pages is cut into pages: the tops of its pages
  // in layout units, cut again after a change of the layout; empty past the layout's range.
  const std::vector<double> &pageTops() const;
  mutable Pages pages_;
  // Edits of the main text: from where, to where (INT_MAX: unknown, several edits) and
  // by how many characters the text after them moved.
  struct Change {
    int from = INT_MAX;
    int end = INT_MAX;
    int shift = 0;
  };
  mutable Change cut_{0};   // what the pages are to be cut again for (from INT_MAX: nothing)
  mutable Change change_;   // the edits since Qt last laid out
  double textY(double pagedY) const;
  double pagedY(double textY) const;
  void watchEdits();
  mutable bool edited_ = false;  // edited directly since the last layout
  bool editingThroughControl_ = false;
  // Pictures of files, read and decoded once per control (again when the file changes).
  struct Picture {
    QDateTime modified;
    QByteArray bytes;
    QSizeF size;  // natural size in 96-dpi pixels
  };
  const Picture *picture(const QString &fileName);
  QHash<QString, Picture> pictures_;
  std::unique_ptr<QTextDocument> main_;
  std::unique_ptr<QTextDocument> header_;
  std::unique_ptr<QTextDocument> firstHeader_;
  std::unique_ptr<QTextDocument> footer_;
  std::unique_ptr<QTextDocument> firstFooter_;
  QTextCursor mainCursor_;
  QTextCursor partCursor_;
  int selected_ = MainTextPart;
  PageGeometry page_{11906, 16837, 1440, 1440, 1440, 1440};
  std::array<int, 10> attributes_{};
  QString stylesheetFile_;
  int headerFooter_ = 0;
  int numberingFormat_ = 3;
  static constexpr int kDefaultHeaderFooterY = 720;  // half an inch, as word processors assume
  int headerPosition_ = kDefaultHeaderFooterY;
  int footerPosition_ = kDefaultHeaderFooterY;
  void takeHeaderFooter(const PageGeometry &page);
  int blockProperty(int property) const;
  QTextTable *table(int tableId) const;
  bool tableEdit(const std::function<void(QTextTable &, const QTextTableCell &)> &edit, int moveRows,
                 int moveColumns);
  int selectionColor(QTextFormat::Property property, QRgb none) const;
  void setFrameProperty(int property, int value);
  Field field_;
  int lastFieldId_ = 0;
  int nextTableId_ = 1;
  int language_ = 49;
  int printZoom_ = 100;
  int zoomFactor_ = 100;
  int viewMode_ = 2;
  bool controlChars_ = false;
  bool selectionVisible_ = false;
  bool tableGridLines_ = true;
  bool textFrameMarkerLines_ = true;
  QTextFrame *currentTextFrame() const;
  // An edit of the selected part as one step of the kind for the undo captions.
  void editStep(int kind, const std::function<void(QTextCursor &)> &edit);
  // Selected blocks edited as one formatting step of the selected part.
  void formattingStep(const std::function<void(QTextCursor &)> &edit);
  std::vector<int> undoKinds_;  // kind of each step of the main text's undo stack
};

}  // namespace text
