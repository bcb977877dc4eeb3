/*
 * A modal dialog that picks how the active document's control saves a stylesheet with HTML, and
 * the stylesheet's file name. FormShow reads both from the control's load and save attributes, and
 * btnOKClick writes them back. The mode is the index of the checked radio button in options(). The
 * four buttons turn the file-name edit on or off as they are clicked. Both handlers read
 * FrameForm->ActiveEditForm() without a check, so a document window must be active.
 */
#include "HTMLOptions.h"
#include "MDIEdit.h"
#include "MDIFrame.h"

#include "Guard.h"
#include "TextControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmHTMLOptions *frmHTMLOptions = nullptr;

namespace {

// The indexes of the load and save attributes that hold the stylesheet's file name and its mode.
constexpr int kStylesheetFile = 8, kStylesheetMode = 9;

// The radio buttons sit in one layout under one group box, so Qt lets only one of them be checked
// at a time.
QRadioButton *addOption(QVBoxLayout *box, const QString &caption, const char *name)
{
    auto *option = new QRadioButton(caption);
    option->setObjectName(name);
    box->addWidget(option);
    return option;
}

} // namespace

TfrmHTMLOptions::TfrmHTMLOptions(QWidget *parent) : ui::Form(parent)
{
    setObjectName("frmHTMLOptions");
    setWindowTitle("HTML Options");

    auto *group = new QGroupBox("HTML stylesheet save options");
    auto *box = new QVBoxLayout(group);
    optNoStylesheet = addOption(box, "No stylesheet", "optNoStylesheet");
    optInlineStylesheet = addOption(box, "Inline stylesheet", "optInlineStylesheet");
    optSaveStylesheetInSeperateFile = addOption(box, "Save stylesheet in seperate file", "optSaveStylesheetInSeperateFile");
    optSaveButDoNotOverwriteExistingFile =
        addOption(box, "Save but do not overwrite existing file", "optSaveButDoNotOverwriteExistingFile");
    lblStylesheetFile = new QLabel("Stylesheet file name (optional):");
    lblStylesheetFile->setObjectName("lblStylesheetFile");
    txtStylesheetFile = new QLineEdit;
    txtStylesheetFile->setObjectName("txtStylesheetFile");
    lblStylesheetFile->setBuddy(txtStylesheetFile);
    box->addWidget(lblStylesheetFile);
    box->addWidget(txtStylesheetFile);

    btnOK = new QPushButton("Ok");
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel");
    btnCancel->setObjectName("btnCancel");
    auto *grid = new QGridLayout(this);
    grid->addWidget(group, 0, 0, 3, 1);
    grid->addWidget(btnOK, 0, 1);
    grid->addWidget(btnCancel, 1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The first two modes have no file, so the edit is off; the two file modes turn it on.
    ui::connectGuarded(optNoStylesheet, &QRadioButton::clicked, this, [this](auto &&...) { EnableFileName(false); });
    ui::connectGuarded(optInlineStylesheet, &QRadioButton::clicked, this, [this](auto &&...) { EnableFileName(false); });
    ui::connectGuarded(optSaveStylesheetInSeperateFile, &QRadioButton::clicked, this,
                       [this](auto &&...) { EnableFileName(true); });
    ui::connectGuarded(optSaveButDoNotOverwriteExistingFile, &QRadioButton::clicked, this,
                       [this](auto &&...) { EnableFileName(true); });
    ui::connectGuarded(btnOK, &QPushButton::clicked, this, [this](auto &&...) { btnOKClick(); });
    ui::connectGuarded(btnCancel, &QPushButton::clicked, this, [this](auto &&...) { setModalResult(ui::mrCancel); });
}

QList<QRadioButton *> TfrmHTMLOptions::options() const
{
    return {optNoStylesheet, optInlineStylesheet, optSaveButDoNotOverwriteExistingFile,
            optSaveStylesheetInSeperateFile};
}

void TfrmHTMLOptions::EnableFileName(bool bEnable)
{
    lblStylesheetFile->setEnabled(bEnable);
    txtStylesheetFile->setEnabled(bEnable);
}

void TfrmHTMLOptions::FormShow()
{
    const text::TextControl *tx = FrameForm->ActiveEditForm()->TX;
    const int mode = tx->LoadSaveAttribute(kStylesheetMode);
    // options().value gives null for a mode outside 0..3, and then the buttons stay as they were
    // last left.
    if (QRadioButton *option = options().value(mode))
        option->setChecked(true);
    // The file name as the option shown wants it, not as the last click left it.
    EnableFileName(mode >= 2);
    txtStylesheetFile->setText(tx->LoadSaveAttributeText(kStylesheetFile));
}

void TfrmHTMLOptions::btnOKClick()
{
    text::TextControl *tx = FrameForm->ActiveEditForm()->TX;
    // The mode stays 0 when no button is checked; otherwise it is the index of the checked button,
    // 0..3.
    int mode = 0;
    for (int i = 0; i < options().size(); ++i)
        if (options()[i]->isChecked())
            mode = i;
    tx->SetLoadSaveAttribute(kStylesheetMode, mode);
    // Only mode 3, the last entry of options(), keeps the typed name. For example, with mode 2 an
    // empty name is stored even though the edit was enabled.
    tx->SetLoadSaveAttributeText(kStylesheetFile, mode > 2 ? txtStylesheetFile->text() : QString());
    setModalResult(ui::mrOk);
}
