/*
 * A modal dialog that sets the header and footer distances of one text control, in whole
 * millimetres, and whether the first page has its own header and footer. ShowDlg keeps the control
 * in m_tx, converts its twip positions to millimetres and opens the dialog. Button1Click converts
 * the edits back and writes the positions and the header-and-footer flags. ShowDlg must therefore
 * come before Button1Click.
 */
#include "HeaderProp.h"

#include "Guard.h"
#include "TextControl.h"
#include "txglobal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

TfrmHeaderProp *frmHeaderProp = nullptr;

namespace {

// 1440 twips per inch divided by 25.4 mm gives about 56.7. For example, 20 mm becomes round(20 ×
// 56.7) = 1134 twips.
constexpr double kTwipsPerMm = 56.7;
// Bit flags for the header-and-footer parts, combined with | in ShowDlg and Button1Click.
constexpr int kHeader = 1, kFirstHeader = 2, kFooter = 4, kFirstFooter = 8;

// An edit showing a whole number and the arrows that step it.
QLineEdit *addDistance(QGridLayout *grid, int row, const QString &label, const char *name, QSpinBox *&upDown,
                       const char *upDownName)
{
    auto *edit = new QLineEdit("0");
    edit->setObjectName(name);
    // The spin box is at most 18 pixels wide, so only its arrows show. Its range of 0..32767
    // bounds only what the arrows can reach, not what is typed.
    upDown = new QSpinBox;
    upDown->setObjectName(upDownName);
    upDown->setRange(0, 32767);
    upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    upDown->setMaximumWidth(18);
    auto *caption = new QLabel(label);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(upDown, row, 2);
    grid->addWidget(new QLabel("mm"), row, 3);
    // The link goes one way only: the arrows write the edit, but typing in the edit does not move
    // the arrows.
    QObject::connect(upDown, &QSpinBox::valueChanged, edit, [edit](int v) { edit->setText(QString::number(v)); });
    return edit;
}

} // namespace

TfrmHeaderProp::TfrmHeaderProp(QWidget *parent) : ui::Form(parent)
{
    setObjectName("frmHeaderProp");
    setWindowTitle("Headers and Footers Properties");

    auto *distance = new QGroupBox("Distance from page border");
    auto *distanceGrid = new QGridLayout(distance);
    Edit1 = addDistance(distanceGrid, 0, "Header", "Edit1", UpDown1, "UpDown1");
    Edit2 = addDistance(distanceGrid, 1, "Footer", "Edit2", UpDown2, "UpDown2");
    CheckBox1 = new QCheckBox("First page different");
    CheckBox1->setObjectName("CheckBox1");
    Button1 = new QPushButton("OK");
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton("Cancel");
    Button2->setObjectName("Button2");

    auto *grid = new QGridLayout(this);
    grid->addWidget(distance, 0, 0, 1, 3);
    grid->addWidget(CheckBox1, 1, 0, 1, 3);
    grid->addWidget(Button1, 2, 1);
    grid->addWidget(Button2, 2, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](auto &&...) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](auto &&...) { setModalResult(ui::mrCancel); });
}

void TfrmHeaderProp::ShowDlg(text::TextControl *tx)
{
    m_tx = tx;
    // For example, a header position of 1134 twips shows as round(1134 / 56.7) = 20.
    UpDown1->setValue(int(std::round(tx->HeaderFooterPosition(kHeader) / kTwipsPerMm)));
    UpDown2->setValue(int(std::round(tx->HeaderFooterPosition(kFooter) / kTwipsPerMm)));
    // The arrows write the edit only when their value changes.
    Edit1->setText(QString::number(UpDown1->value()));
    Edit2->setText(QString::number(UpDown2->value()));
    // The box is checked when the control has either the first-header flag or the first-footer
    // flag.
    CheckBox1->setChecked(tx->HeaderFooter() & (kFirstHeader | kFirstFooter));
    ShowModal();
}

// Both numbers are read before anything is assigned: a text that is no number
// stops here and leaves the document as it was.
void TfrmHeaderProp::Button1Click()
{
    const int header = StrToInt(Edit1->text());
    const int footer = StrToInt(Edit2->text());
    m_tx->SetHeaderFooterPosition(kHeader, int(std::round(header * kTwipsPerMm)));
    m_tx->SetHeaderFooterPosition(kFooter, int(std::round(footer * kTwipsPerMm)));
    // When checked, all four part flags are set (15); when not, only header and footer (5). This
    // drops first-page parts that were set before.
    m_tx->SetHeaderFooter(CheckBox1->isChecked() ? kHeader | kFirstHeader | kFooter | kFirstFooter
                                                 : kHeader | kFooter);
    setModalResult(ui::mrOk);
}
