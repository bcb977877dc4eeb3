/*
 * Lets the user edit the paper size and the four margins of the print engine's text control,
 * converting between the edits' text and twips with DlgString2Twips and Twips2DlgString. The
 * constructor takes the engine's control and page record, and FormShow fills the edits from them
 * and clears the pending paper choice. Every margin edit or paper choice re-runs InputValid to
 * enable OK, and cmdOKClick writes the choice and margins back. Initiate sets the same margins
 * from the main window's margin texts without the dialog being shown.
 */
#include "PageDlg.h"

#include "Guard.h"
#include "Main.h"
#include "Print.h"
#include "TextControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPageDlg *frmPageDlg = nullptr;

namespace {

QLineEdit *addEdit(QGridLayout *grid, int row, const QString &label, const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    auto *caption = new QLabel(label);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

TfrmPageDlg::TfrmPageDlg(QWidget *parent) : ui::Form(parent)
{
    setObjectName("frmPageDlg");
    // The dialog works on the form engine's document, which is created before it.
    if (PrintForm) {
        tx = PrintForm->tx;
        Doc = &PrintForm->Doc;
    }
    setWindowTitle("Papierränder einstellen");

    auto *paper = new QGroupBox("Papier");
    auto *paperGrid = new QGridLayout(paper);
    cboPaperSize = new QComboBox;
    cboPaperSize->setObjectName("cboPaperSize");
    // The list order matches Doc->nPaperSize: FormShow selects by that index and OK stores the
    // chosen index back.
    cboPaperSize->addItems({"A4", "A5", "B5", "Letter", "Legal", "User Defined"});
    paperGrid->addWidget(cboPaperSize, 0, 0, 1, 2);
    txtPaperWidth = addEdit(paperGrid, 1, "Breite", "txtPaperWidth");
    txtPaperHeight = addEdit(paperGrid, 2, "Höhe", "txtPaperHeight");

    auto *margins = new QGroupBox("Ränder");
    auto *marginGrid = new QGridLayout(margins);
    txtTopMargin = addEdit(marginGrid, 0, "&Oben", "txtTopMargin");
    txtLeftMargin = addEdit(marginGrid, 1, "&Links ", "txtLeftMargin");
    txtRightMargin = addEdit(marginGrid, 2, "&Rechts", "txtRightMargin");
    txtBottomMargin = addEdit(marginGrid, 3, "&Unten", "txtBottomMargin");

    cmdOK = new QPushButton("OK");
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    Button2 = new QPushButton("Abbruch");
    Button2->setObjectName("Button2");

    auto *grid = new QGridLayout(this);
    grid->addWidget(paper, 0, 0);
    grid->addWidget(margins, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The paper size reacts to the user's choice only; the margins to every change.
    ui::connectGuarded(cboPaperSize, &QComboBox::activated, this, [this](int i) { cboPaperSizeChange(i); });
    ui::connectGuarded(txtTopMargin, &QLineEdit::textChanged, this, [this](auto &&...) { txtTopMarginChange(); });
    // The left edit shares the common check; all four margin handlers end in
    // txtBottomMarginChange.
    ui::connectGuarded(txtLeftMargin, &QLineEdit::textChanged, this, [this](auto &&...) { txtBottomMarginChange(); });
    ui::connectGuarded(txtRightMargin, &QLineEdit::textChanged, this, [this](auto &&...) { txtRightMarginChange(); });
    ui::connectGuarded(txtBottomMargin, &QLineEdit::textChanged, this, [this](auto &&...) { txtBottomMarginChange(); });
    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this](auto &&...) { cmdOKClick(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](auto &&...) { Button2Click(); });
}

void TfrmPageDlg::Initiate()
{
    // The main window keeps its margins as dialog texts, converted to twips the same way as the
    // edits.
    tx->SetPageMarginL(DlgString2Twips(MainForm->sPAGELinks));
    tx->SetPageMarginT(DlgString2Twips(MainForm->sPAGEOben));
    tx->SetPageMarginR(DlgString2Twips(MainForm->sPAGERechts));
    tx->SetPageMarginB(DlgString2Twips(MainForm->sPAGEUnten));
}

// The margins are filled before the paper size, so their change handlers still
// see the previous size; the check at the end decides with the shown values.
void TfrmPageDlg::FormShow()
{
    txtLeftMargin->setText(Twips2DlgString(tx->PageMarginL()));
    txtTopMargin->setText(Twips2DlgString(tx->PageMarginT()));
    txtRightMargin->setText(Twips2DlgString(tx->PageMarginR()));
    txtBottomMargin->setText(Twips2DlgString(tx->PageMarginB()));
    txtPaperWidth->setText(Twips2DlgString(tx->PageWidth()));
    txtPaperHeight->setText(Twips2DlgString(tx->PageHeight()));
    cboPaperSize->setCurrentIndex(Doc->nPaperSize);
    // setCurrentIndex does not emit activated, so the pending choice is cleared explicitly and OK
    // applies no size unless the user picks one.
    iPaperChoice = -1;
    cmdOK->setEnabled(InputValid());
}

bool TfrmPageDlg::InputValid() const
{
    const int w = DlgString2Twips(txtPaperWidth->text());
    const int h = DlgString2Twips(txtPaperHeight->text());
    const int left = DlgString2Twips(txtLeftMargin->text());
    const int right = DlgString2Twips(txtRightMargin->text());
    const int top = DlgString2Twips(txtTopMargin->text());
    const int bottom = DlgString2Twips(txtBottomMargin->text());
    // Each margin must be positive and at most the page width or height. The width is doubled in
    // 64 bits and must stay at most 32767, so widths above 16383 fail, while the height may reach
    // 32767. A4's 11906 twips pass both tests.
    return 0 < left && left <= w && 0 < right && right <= w
        && 0 < top && top <= h && 0 < bottom && bottom <= h
        && 0 < w && 2 * qint64(w) <= 32767
        && 0 < h && h <= 32767;
}

// The choice is applied with OK; the size edits keep what they show.
void TfrmPageDlg::cboPaperSizeChange(int index)
{
    // Only remembers the index and rechecks, so the width and height edits, and with them the
    // validation, still use the shown size.
    iPaperChoice = index;
    cmdOK->setEnabled(InputValid());
}

void TfrmPageDlg::txtTopMarginChange()
{
    txtBottomMarginChange();
}

void TfrmPageDlg::txtRightMarginChange()
{
    txtBottomMarginChange();
}

void TfrmPageDlg::txtBottomMarginChange()
{
    cmdOK->setEnabled(InputValid());
}

// A paper size chosen in this showing and the margins apply only here; A4 and A5
// set the page size.
void TfrmPageDlg::cmdOKClick()
{
    // Any chosen index, User Defined included, is stored in the page record; without a choice the
    // record keeps its size.
    if (iPaperChoice >= 0)
        Doc->nPaperSize = quint16(iPaperChoice);
    if (iPaperChoice == 0) {
        tx->SetPageWidth(11906);
        tx->SetPageHeight(16837);
    } else if (iPaperChoice == 1) {
        tx->SetPageWidth(8418);
        tx->SetPageHeight(11906);
    }
    // Margins are written whether or not a size was chosen, then the dialog ends with OK as its
    // result.
    tx->SetPageMarginL(DlgString2Twips(txtLeftMargin->text()));
    tx->SetPageMarginT(DlgString2Twips(txtTopMargin->text()));
    tx->SetPageMarginR(DlgString2Twips(txtRightMargin->text()));
    tx->SetPageMarginB(DlgString2Twips(txtBottomMargin->text()));
    setModalResult(ui::mrOk);
}

void TfrmPageDlg::Button2Click()
{
    // Cancel closes without touching the document.
    Close();
}
