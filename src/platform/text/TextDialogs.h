#pragma once
// The word-processing control's own dialogs. Each is shown modally over parent,
// starts with the attributes of the control's selection and, confirmed with OK,
// applies them as formatting steps; Cancel changes nothing. Each returns
// whether it applied anything.
class QWidget;

namespace text {

class TextControl;

// Font of the selected text: family, size, bold, italic, underline, strike-out.
bool CharacterDialog(TextControl &tx, QWidget *parent);
// Alignment, left, right and first-line indent, spacing before and after and
// line spacing of the selected paragraphs.
bool ParagraphDialog(TextControl &tx, QWidget *parent);
// Tab positions and their kinds of the selected paragraphs.
bool TabsDialog(TextControl &tx, QWidget *parent);
// One of the named paragraph styles for the selected paragraphs.
bool StyleDialog(TextControl &tx, QWidget *parent);
// List type, numbering format, level, bullet (number) and text position.
bool ListAttributeDialog(TextControl &tx, QWidget *parent);
// Size and scaling of the selected picture, or size and border of the text
// frame at the caret; nothing when neither is selected.
bool ObjectAttributeDialog(TextControl &tx, QWidget *parent);
// Border width and cell text distance of the table at the caret, and the width
// of the selected columns; nothing outside tables.
bool TableAttributeDialog(TextControl &tx, QWidget *parent);

}  // namespace text
