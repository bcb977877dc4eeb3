#pragma once
// Page settings shared by the form engine, the page set-up and the editor, and the
// conversions between twips and the texts of the page set-up.
#include <QString>
#include <cstdint>
#include <functional>

namespace text { class TextControl; }

// Unit of page set-up texts: 1 inch (1440 twips), 2 centimetre (567 twips).
// The form engine sets it from its control's language; the program is German.
extern int nMeasureUnit;

// Page settings of a document, lengths in twips; 26 bytes as stored in the editor's files.
#pragma pack(push, 1)
struct DOC_DATA {
    int32_t lLeftMargin = 0;
    int32_t lTopMargin = 0;
    int32_t lRightMargin = 0;
    int32_t lBottomMargin = 0;
    int32_t lHeight = 0;
    int32_t lWidth = 0;
    uint16_t nPaperSize = 0;   // index into the page set-up's paper sizes
};
#pragma pack(pop)
static_assert(sizeof(DOC_DATA) == 26);

// Twips as a page set-up text in the unit: two decimals, German separators ("2,00").
QString Twips2DlgString(float twips);
// A page set-up text as twips, truncated toward zero ("0,7" inch gives 1007).
int DlgString2Twips(const QString &s);
// A page set-up text as a number; "," and "." both separate the decimals. 0 for no number.
double DlgString2Float(const QString &s);

// A whole number of a dialog's text; throws the conversion error otherwise.
int StrToInt(const QString &text);

// Shows an open dialog with the title and filter ("description|patterns|..."), no
// file name, for existing files only; returns the chosen file or '' when cancelled.
using OpenDialogFn = std::function<QString(const QString &title, const QString &filter)>;
// A picture of a file chosen with Dialog at tx's caret, at its natural size. A file
// that cannot be inserted is reported.
void InsertImage(text::TextControl *tx, const OpenDialogFn &Dialog);
// A text frame of 2880 x 2880 twips (2 x 2 inches) at tx's caret; the control's result.
bool InsertTextFrame(text::TextControl *tx);
