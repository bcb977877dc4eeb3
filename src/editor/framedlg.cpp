/*
 * Shows and applies the paragraph frame settings of the active document's text control. FormShow
 * fills the check boxes from the current style and the boxes from the line width and distance,
 * converted from twips to points. After that, clicks only mark their check box's bit in
 * glwCheckboxStateChanged. cmdOKClick builds the style from the marked boxes alone, sets width and
 * distance when their boxes hold text, and closes with mrOk. Both FormShow and cmdOKClick need an
 * active document window.
 */
#include "framedlg.h"
#include "MDIEdit.h"
#include "MDIFrame.h"

#include "Guard.h"
#include "TextControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

TFramesDlg *FramesDlg = nullptr;

namespace {

// Twips are twentieths of a point, so 12 pt is 240 twips.
constexpr int kTwipsPerPoint = 20;

QCheckBox *addCheck(QVBoxLayout *box, const QString &caption, const char *name)
{
    auto *check = new QCheckBox(caption);
    check->setObjectName(name);
    box->addWidget(check);
    return check;
}

// Gives whole-point entries from "from pt" to "to pt". The box is editable, so typed text such as
// "7 pt" is also accepted.
QComboBox *addPoints(QGridLayout *grid, int row, const QString &label, const char *name, int from, int to)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    for (int i = from; i <= to; ++i)
        combo->addItem(QString::number(i) + " pt");
    // Starting with no selection leaves the text empty, and empty text means OK leaves that value
    // unchanged.
    combo->setCurrentIndex(-1);
    auto *caption = new QLabel(label);
    caption->setBuddy(combo);
    grid->addWidget(caption, row, 0);
    grid->addWidget(combo, row, 1);
    return combo;
}

// The number the text starts with ("20 pt" gives 20); 0 when it starts with none.
int leadingNumber(const QString &text)
{
    // Leading blanks and a minus sign are allowed: "  7 pt" gives 7, "-3" gives -3, and "pt" gives
    // 0.
    static const QRegularExpression number("^\\s*(-?\\d+)");
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

TFramesDlg::TFramesDlg(QWidget *parent) : ui::Form(parent)
{
    setObjectName("FramesDlg");
    setWindowTitle("Paragraph Frames");

    auto *parts = new QGroupBox(" Parts: ");
    auto *partsBox = new QVBoxLayout(parts);
    chkLeft = addCheck(partsBox, "&Left", "chkLeft");
    chkRight = addCheck(partsBox, "&Right", "chkRight");
    chkTop = addCheck(partsBox, "&Top", "chkTop");
    chkBottom = addCheck(partsBox, "&Bottom", "chkBottom");
    chkTabLines = addCheck(partsBox, "Tab &Lines", "chkTabLines");
    auto *styles = new QGroupBox(" Styles: ");
    auto *stylesBox = new QVBoxLayout(styles);
    chkConnected = addCheck(stylesBox, "&Connected Frames", "chkConnected");
    chkDoubleLines = addCheck(stylesBox, "&Double Lines", "chkDoubleLines");

    auto *sizes = new QGridLayout;
    cboLineWidth = addPoints(sizes, 0, "Line &Width:", "cboLineWidth", 1, 12);
    cboTextDistance = addPoints(sizes, 1, "Text D&istance:", "cboTextDistance", 0, 12);

    cmdOK = new QPushButton("OK");
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel");
    cmdCancel->setObjectName("cmdCancel");

    auto *grid = new QGridLayout(this);
    grid->addWidget(parts, 0, 0, 2, 1);
    grid->addWidget(styles, 0, 1);
    grid->addLayout(sizes, 1, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Clicked is emitted only for clicks by the user, not for setChecked in FormShow. A box
    // clicked twice stays marked, even when it ends up back in its starting state.
    for (const Box &box : boxes()) {
        const int bit = box.bit;
        ui::connectGuarded(box.check, &QCheckBox::clicked, this, [this, bit](auto &&...) {
            glwCheckboxStateChanged |= bit;
        });
    }
    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this](auto &&...) { cmdOKClick(); });
    ui::connectGuarded(cmdCancel, &QPushButton::clicked, this, [this](auto &&...) { setModalResult(ui::mrCancel); });
}

QList<TFramesDlg::Box> TFramesDlg::boxes() const
{
    // Each entry lists the check box, its bit, the value it adds when checked, and the value it
    // adds when unchecked.
    return {{chkLeft, 1, 1, 256},         {chkRight, 2, 2, 512},         {chkTop, 4, 4, 1024},
            {chkBottom, 8, 8, 2048},      {chkTabLines, 16, 16, 4096},   {chkDoubleLines, 64, 64, 32},
            {chkConnected, 128, 128, 0}};
}

void TFramesDlg::FormShow()
{
    text::TextControl *tx = FrameForm->ActiveEditForm()->TX;
    const int width = tx->FrameLineWidth();
    const int distance = tx->FrameDistance();
    const int style = tx->FrameStyle();
    // The checks mirror the style bits read from the control, and the clicked marks are cleared
    // afterwards.
    for (const Box &box : boxes())
        box.check->setChecked(style & box.bit);
    glwCheckboxStateChanged = 0;
    // A value of -1 leaves the box's text as it was. Division drops fractions: 250 twips shows as
    // "12 pt".
    if (width != -1)
        cboLineWidth->setCurrentText(QString::number(width / kTwipsPerPoint) + " pt");
    if (distance != -1)
        cboTextDistance->setCurrentText(QString::number(distance / kTwipsPerPoint) + " pt");
}

// Only the check boxes clicked since showing take part: the style commands set or
// clear their sides, the others stay as the paragraphs have them.
void TFramesDlg::cmdOKClick()
{
    text::TextControl *tx = FrameForm->ActiveEditForm()->TX;
    int style = 0;
    // Unmarked boxes add nothing. If Left was clicked to unchecked and Top to checked, style is
    // 256 + 4 = 260.
    for (const Box &box : boxes())
        if (glwCheckboxStateChanged & box.bit)
            style += box.check->isChecked() ? box.checked : box.unchecked;
    tx->SetFrameStyle(style);
    // Typed values are clamped to the list's range: "15 pt" gives 12 pt (240 twips), and "abc"
    // gives 0, which is raised to 1 pt (20 twips).
    if (!cboLineWidth->currentText().isEmpty())
        tx->SetFrameLineWidth(std::clamp(leadingNumber(cboLineWidth->currentText()), 1, 12) * kTwipsPerPoint);
    // The distance may be 0: "abc" gives 0 twips, and "20 pt" is cut to 12 pt (240 twips).
    if (!cboTextDistance->currentText().isEmpty())
        tx->SetFrameDistance(std::clamp(leadingNumber(cboTextDistance->currentText()), 0, 12) * kTwipsPerPoint);
    setModalResult(ui::mrOk);
}
