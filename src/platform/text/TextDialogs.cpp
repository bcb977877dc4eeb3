/*
 * Builds the modal formatting dialogs of the text control. Each one reads the current formatting
 * from the TextControl and fills a form of spin boxes, combo boxes or lists with it. It runs the
 * form with exec and, only on OK, writes a format or attribute call back to the control. Most
 * dialogs use the local Dialog helper, which stacks labelled rows above OK and Cancel and reports
 * whether OK was pressed. Lengths are shown in twips: they are converted from the control's pixel
 * or unit values on the way in and back on the way out, and every function returns false on
 * Cancel.
 */
#include "TextDialogs.h"

#include "TextControl.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextList>
#include <QVBoxLayout>

#include <cmath>

namespace text {
namespace {

// Upper bound of every length spin box; the first-line indent also uses its negative as its lower
// bound.
constexpr int kMaxTwips = MaxPageTwips;

// Converts a pixel length to whole twips, rounded to the nearest; spacing and tab positions go
// through it, while indents go through unitsToTwips instead.
int twips(qreal pixels) { return int(std::lround(pixels * TwipsPerPixel)); }

// A dialog with a form of fields above OK and Cancel.
class Dialog : public QDialog {
 public:
  // The buttons' accepted and rejected signals end exec with Accepted or Rejected; rows appear in
  // the order spin and combo are called.
  Dialog(const char *name, const QString &title, QWidget *parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    form = new QFormLayout;
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }

  // The range is set before the value so that a value such as 1440 is not clamped by a spin box's
  // default range of 0 to 99.
  QSpinBox *spin(const char *name, const QString &label, int min, int max, int value, const QString &suffix = {}) {
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(min, max);
    box->setValue(value);
    box->setSuffix(suffix);
    form->addRow(label, box);
    return box;
  }

  QComboBox *combo(const char *name, const QString &label, const QStringList &items, int current) {
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(current);
    form->addRow(label, box);
    return box;
  }

  // Runs the dialog modally; callers read the fields only after this returns true.
  bool confirmed() { return exec() == QDialog::Accepted; }

  // Public so that a dialog can add rows of its own, as the tab and style dialogs add list
  // widgets.
  QFormLayout *form;
};

// The index order must match the values TextControl::Alignment returns and the flags table in
// ParagraphDialog.
const QStringList kAlignments{"Left", "Right", "Center", "Justify"};  // as TextControl::Align
// The row index is cast straight to QTextOption::TabType, so the fourth entry selects
// DelimiterTab.
const QStringList kTabKinds{"Left", "Right", "Center", "Decimal"};     // as QTextOption::TabType
const QStringList kListTypes{"None", "Bullets", "Numbering"};
const QStringList kNumberings{"1, 2, 3", "A, B, C", "a, b, c", "I, II, III, IV", "i, ii, iii, iv"};
// Parallel to kNumberings: combo row i stands for kNumberingFormats[i].
constexpr int kNumberingFormats[] = {3, 5, 4, 6, 7};

}  // namespace

bool CharacterDialog(TextControl &tx, QWidget *parent) {
  // The font dialog opens on the font of the current character format.
  QFontDialog dialog(tx.CharFormat().font(), parent);
  dialog.setObjectName("CharacterDialog");
  dialog.setWindowTitle("Character");
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  const QFont font = dialog.selectedFont();
  QTextCharFormat format;
  // The new format sets only family, size, weight, italic, underline and strike-out, and it is
  // handed to MergeCharFormat rather than replacing the whole format.
  format.setFontFamilies({font.family()});
  format.setFontPointSize(font.pointSizeF());
  format.setFontWeight(font.weight());
  format.setFontItalic(font.italic());
  format.setFontUnderline(font.underline());
  format.setFontStrikeOut(font.strikeOut());
  tx.MergeCharFormat(format);
  return true;
}

bool ParagraphDialog(TextControl &tx, QWidget *parent) {
  // Every field of the dialog starts from this paragraph format.
  const QTextBlockFormat now = tx.ParagraphFormat();
  Dialog dialog("ParagraphDialog", "Paragraph", parent);
  QComboBox *alignment = dialog.combo("Alignment", "Alignment:", kAlignments, tx.Alignment());
  QSpinBox *left = dialog.spin("LeftIndent", "Left indent:", 0, kMaxTwips, int(std::lround(unitsToTwips(now.leftMargin()))), " twips");
  QSpinBox *right = dialog.spin("RightIndent", "Right indent:", 0, kMaxTwips, int(std::lround(unitsToTwips(now.rightMargin()))), " twips");
  // The first-line indent may be negative (a hanging indent), so its range runs from -kMaxTwips to
  // kMaxTwips.
  QSpinBox *first = dialog.spin("FirstLine", "First line:", -kMaxTwips, kMaxTwips, int(std::lround(unitsToTwips(now.textIndent()))), " twips");
  // Spacing before and after is held in pixels and converted with TwipsPerPixel, whereas the
  // indents use unitsToTwips and twipsToUnits.
  QSpinBox *before = dialog.spin("SpaceBefore", "Spacing before:", 0, kMaxTwips, twips(now.topMargin()), " twips");
  QSpinBox *after = dialog.spin("SpaceAfter", "Spacing after:", 0, kMaxTwips, twips(now.bottomMargin()), " twips");
  // A proportional line height is a percentage and is shown as it is; any other line height type
  // starts the field at 100 %.
  const bool proportional = now.lineHeightType() == QTextBlockFormat::ProportionalHeight;
  QSpinBox *lines = dialog.spin("LineSpacing", "Line spacing:", 50, 500,
                                proportional ? int(std::lround(now.lineHeight())) : 100, " %");
  if (!dialog.confirmed())
    return false;
  // Indexed by the combo row, in kAlignments order.
  static constexpr Qt::Alignment flags[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
  QTextBlockFormat format;
  // std::max turns the -1 index of an empty selection into the first entry.
  format.setAlignment(flags[std::max(0, alignment->currentIndex())]);
  format.setLeftMargin(twipsToUnits(left->value()));
  format.setRightMargin(twipsToUnits(right->value()));
  format.setTextIndent(twipsToUnits(first->value()));
  format.setTopMargin(before->value() / TwipsPerPixel);
  format.setBottomMargin(after->value() / TwipsPerPixel);
  // Line spacing is always written as proportional, even when the paragraph had another line
  // height type.
  format.setLineHeight(lines->value(), QTextBlockFormat::ProportionalHeight);
  // The format carries every field, so OK writes all of them even when they are unchanged.
  tx.MergeParagraphFormat(format);
  return true;
}

bool TabsDialog(TextControl &tx, QWidget *parent) {
  // A working copy that the buttons edit; positions stay in pixels and are only shown as twips.
  QList<QTextOption::Tab> tabs = tx.ParagraphFormat().tabPositions();
  Dialog dialog("TabsDialog", "Tabs", parent);
  auto *list = new QListWidget;
  list->setObjectName("TabList");
  dialog.form->addRow("Tab positions:", list);
  QSpinBox *position = dialog.spin("TabPosition", "Position:", 0, kMaxTwips, 0, " twips");
  QComboBox *kind = dialog.combo("TabKind", "Kind:", kTabKinds, 0);
  auto *buttons = new QHBoxLayout;
  const auto button = [&](const char *name, const QString &caption) {
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    // With autoDefault off, these buttons do not become the dialog's default button, so Return
    // still reaches OK.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton *set = button("SetTab", "&Set");
  QPushButton *remove = button("DeleteTab", "&Delete");
  QPushButton *clear = button("DeleteAllTabs", "Delete &All");
  dialog.form->addRow(buttons);
  const auto show = [&] {
    // Sorting before refilling keeps list row i equal to tabs[i], which Delete and row selection
    // rely on.
    std::sort(tabs.begin(), tabs.end(), [](const auto &a, const auto &b) { return a.position < b.position; });
    list->clear();
    for (const QTextOption::Tab &tab : tabs)
      list->addItem(QString::number(twips(tab.position)) + " twips, " + kTabKinds.value(tab.type));
  };
  show();
  // A position set again changes its kind.
  const auto without = [&](int at) {
    // Positions are compared after rounding to twips, since the stored pixel values may differ
    // slightly for the same twips value.
    tabs.removeIf([at](const QTextOption::Tab &tab) { return twips(tab.position) == at; });
  };
  // The lambdas capture locals by reference; they run only while exec is on the stack, so those
  // locals are still alive.
  QObject::connect(set, &QPushButton::clicked, &dialog, [&] {
    without(position->value());
    const auto type = QTextOption::TabType(kind->currentIndex());
    // A decimal tab (DelimiterTab) gets ',' as its delimiter; the other kinds get a null
    // character.
    tabs << QTextOption::Tab(position->value() / TwipsPerPixel, type,
                             type == QTextOption::DelimiterTab ? QChar(u',') : QChar());
    show();
  });
  QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
    // With no current row, Delete only refreshes the list.
    if (list->currentRow() >= 0)
      tabs.removeAt(list->currentRow());
    show();
  });
  QObject::connect(clear, &QPushButton::clicked, &dialog, [&] {
    tabs.clear();
    show();
  });
  QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int row) {
    // Ignores -1 and any row beyond the tabs list.
    if (row < 0 || row >= tabs.size())
      return;
    // Selecting a row loads that tab into the fields, so Set then replaces it.
    position->setValue(twips(tabs[row].position));
    kind->setCurrentIndex(tabs[row].type);
  });
  if (!dialog.confirmed())
    return false;
  QTextBlockFormat format;
  // The whole list replaces the paragraph's tab positions; after Delete All, the empty list is
  // written as well.
  format.setTabPositions(tabs);
  tx.MergeParagraphFormat(format);
  return true;
}

bool StyleDialog(TextControl &tx, QWidget *parent) {
  Dialog dialog("StyleDialog", "Style", parent);
  auto *styles = new QListWidget;
  styles->setObjectName("Styles");
  styles->addItems(TextControl::StyleNames());
  // indexOf gives -1 for a style that is not in the list, which leaves no row selected.
  styles->setCurrentRow(int(TextControl::StyleNames().indexOf(tx.Style())));
  dialog.form->addRow("Styles:", styles);
  // A double-click accepts at once, with the clicked item as the current one.
  QObject::connect(styles, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  // False on Cancel, when no item is selected, or when SetStyle refuses the name.
  return dialog.confirmed() && styles->currentItem() && tx.SetStyle(styles->currentItem()->text());
}

bool ListAttributeDialog(TextControl &tx, QWidget *parent) {
  const int type = tx.ListType();
  // The combo row is type / 2, so types 0, 2 and 4 show as None, Bullets and Numbering.
  const bool bullets = type == 2;
  // Level, position and text position are read from the bullet or the numbering attributes
  // according to the type; with no list, the defaults are level 1, position 0 and ListLevelTwips.
  const int level = type == 0 ? 1 : bullets ? tx.BulletAttribute(2) : tx.NumberingAttribute(3);
  const int position = type == 0 ? 0 : bullets ? tx.BulletAttribute(3) : tx.NumberingAttribute(4);
  const int textPosition = type == 0 ? ListLevelTwips : bullets ? tx.BulletAttribute(5) : tx.NumberingAttribute(9);
  // For type 4 the format is read from the numbering attributes; otherwise it comes from
  // NumberingFormat.
  const int format = type == 4 ? tx.NumberingAttribute(1) : tx.NumberingFormat();
  Dialog dialog("ListAttributeDialog", "Bullets and Numbering", parent);
  QComboBox *types = dialog.combo("ListType", "List:", kListTypes, type / 2);
  // A format missing from kNumberingFormats shows as the first row.
  const auto formatAt = std::find(std::begin(kNumberingFormats), std::end(kNumberingFormats), format);
  QComboBox *numbering = dialog.combo("NumberingFormat", "Numbering:", kNumberings,
                                      formatAt == std::end(kNumberingFormats) ? 0 : int(formatAt - std::begin(kNumberingFormats)));
  QSpinBox *levels = dialog.spin("Level", "Level:", 1, 9, level);
  QSpinBox *positions = dialog.spin("Position", "Bullet or number position:", 0, kMaxTwips, position, " twips");
  QSpinBox *textPositions = dialog.spin("TextPosition", "Text position:", 0, kMaxTwips, textPosition, " twips");
  if (!dialog.confirmed())
    return false;
  // Only what changed is applied: a list made again would start its numbering anew.
  const int newType = types->currentIndex() * 2;
  // std::max maps an empty selection to the first format.
  const int newFormat = kNumberingFormats[std::max(0, numbering->currentIndex())];
  // Choosing None removes the list only if there was one, and returns true only in that case.
  if (newType == 0) {
    if (type != 0)
      tx.SetListType(0);
    return type != 0;
  }
  bool applied = false;
  // The list is set again only when its type changes or, for type 4, its format changes; a changed
  // format row is ignored for bullets.
  if (newType != type || (newType == 4 && newFormat != format)) {
    tx.SetNumberingFormat(newFormat);
    tx.SetListType(newType);
    applied = true;
  }
  // Comparing with the starting values skips SetListAttributes when nothing changed.
  if (levels->value() != level || positions->value() != position || textPositions->value() != textPosition)
    applied = tx.SetListAttributes(levels->value(), positions->value(), textPositions->value()) || applied;
  return applied;
}

bool ObjectAttributeDialog(TextControl &tx, QWidget *parent) {
  // A value of 4 opens the image form and 32 the text frame form; any other value returns false
  // without showing a dialog.
  const int kind = tx.ObjectGetSelected();
  if (kind == 4) {
    const QSize size = tx.ImageSize(), natural = tx.ImageNaturalSize();
    // The rounded percentage of part in whole, for example 300 of 200 gives 150; a zero natural
    // size gives 100.
    const auto percent = [](int part, int whole) { return whole > 0 ? int(std::lround(part * 100.0 / whole)) : 100; };
    Dialog dialog("ObjectAttributeDialog", "Image", parent);
    QSpinBox *width = dialog.spin("ObjectWidth", "Width:", 1, kMaxTwips, size.width(), " twips");
    QSpinBox *height = dialog.spin("ObjectHeight", "Height:", 1, kMaxTwips, size.height(), " twips");
    QSpinBox *scaleX = dialog.spin("ScaleX", "Horizontal scaling:", 1, 1000, percent(size.width(), natural.width()), " %");
    QSpinBox *scaleY = dialog.spin("ScaleY", "Vertical scaling:", 1, 1000, percent(size.height(), natural.height()), " %");
    // Size and scaling follow each other.
    const auto link = [&](QSpinBox *length, QSpinBox *scale, int whole) {
      // A new length updates the scale; the blocker stops the scale's own valueChanged from
      // writing a rounded length back.
      QObject::connect(length, &QSpinBox::valueChanged, &dialog, [=](int value) {
        const QSignalBlocker block(scale);
        scale->setValue(percent(value, whole));
      });
      // Captured by value, because link returns long before the signals fire; for example, natural
      // 200 at 150 % gives 300.
      QObject::connect(scale, &QSpinBox::valueChanged, &dialog, [=](int value) {
        const QSignalBlocker block(length);
        length->setValue(int(std::lround(whole * value / 100.0)));
      });
    };
    link(width, scaleX, natural.width());
    link(height, scaleY, natural.height());
    // The size is passed on only after OK; the result is false on Cancel or when SetImageSize
    // refuses it.
    return dialog.confirmed() && tx.SetImageSize(width->value(), height->value());
  }
  if (kind == 32) {
    const QSize size = tx.TextFrameSize();
    Dialog dialog("ObjectAttributeDialog", "Text Frame", parent);
    QSpinBox *width = dialog.spin("ObjectWidth", "Width:", 1, kMaxTwips, size.width(), " twips");
    // The height range starts at 0, which the label offers as "as the text".
    QSpinBox *height = dialog.spin("ObjectHeight", "Height (0: as the text):", 0, kMaxTwips, size.height(), " twips");
    QSpinBox *border = dialog.spin("BorderWidth", "Border width:", 0, 300, tx.TextFrameBorder(), " twips");
    return dialog.confirmed() && tx.SetTextFrameAttributes(width->value(), height->value(), border->value());
  }
  return false;
}

bool TableAttributeDialog(TextControl &tx, QWidget *parent) {
  // Outside a table, no dialog opens.
  if (tx.TableAtInputPos() == 0)
    return false;
  Dialog dialog("TableAttributeDialog", "Table Properties", parent);
  QSpinBox *border = dialog.spin("BorderWidth", "Cell border width:", 0, 300, tx.TableBorderWidth(), " twips");
  QSpinBox *distance = dialog.spin("CellDistance", "Text distance:", 0, 1440, tx.TableCellDistance(), " twips");
  QSpinBox *width = dialog.spin("ColumnWidth", "Column width:", 0, kMaxTwips, tx.TableColumnWidth(), " twips");
  // The special value text replaces the minimum, 0, so a width of zero reads "automatic".
  width->setSpecialValueText("automatic");
  return dialog.confirmed() && tx.SetTableAttributes(border->value(), distance->value(), width->value());
}

}  // namespace text
