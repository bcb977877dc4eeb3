/*
 * Builds a modal notice: a bold, enlarged header, a read-only tip text, and a row with a check box
 * and two buttons, and ties the check box to application storage. The setters fill the texts and
 * the tip list before Execute shows the first tip and loads the check box from storage under
 * StorageValue. FormClose writes the check box back under the same key.
 */
#include "TipDialog.h"

#include "Registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TipDialog::TipDialog(QWidget *parent) : Form(parent)
{
    auto *layout = new QVBoxLayout(this);
    header = new QLabel(this);
    header->setObjectName("header");
    QFont bold = header->font();
    bold.setBold(true);
    // The header is 1.3 times the default size, so a 10-point font becomes 13 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    header->setFont(bold);
    tipText = new QPlainTextEdit(this);
    tipText->setObjectName("tipText");
    tipText->setReadOnly(true);
    showCheck = new QCheckBox(this);
    showCheck->setObjectName("showCheck");
    nextButton = new QPushButton(this);
    nextButton->setObjectName("nextButton");
    closeButton = new QPushButton("&OK", this);
    closeButton->setObjectName("closeButton");
    closeButton->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(showCheck, 1);
    buttons->addWidget(nextButton);
    buttons->addWidget(closeButton);
    layout->addWidget(header);
    layout->addWidget(tipText, 1);
    layout->addLayout(buttons);
    // OK ends the modal run with mrOk.
    connect(closeButton, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    resize(480, 280);
}

void TipDialog::setTitle(const QString &title) { setWindowTitle(title); }
void TipDialog::setHeader(const QString &text) { header->setText(text); }
void TipDialog::setCheckBoxText(const QString &text) { showCheck->setText(text); }
void TipDialog::setNextVisible(bool visible) { nextButton->setVisible(visible); }
void TipDialog::setCloseText(const QString &text) { closeButton->setText(text); }
void TipDialog::clearTips() { m_tips.clear(); }
void TipDialog::addTip(const QString &tip) { m_tips.append(tip); }

void TipDialog::Execute()
{
    // The tips may carry Windows line ends in either order.
    QString tip = m_tips.value(0);
    // Pairs are replaced before lone carriage returns, so "a\r\nb" becomes "a\nb" and not a line
    // with an empty line after it. With no tip added, value(0) gives an empty text.
    tip.replace("\r\n", "\n").replace("\n\r", "\n").replace('\r', '\n');
    tipText->setPlainText(tip);
    showCheck->setChecked(sys::AppStorage::ReadBoolean(StorageValue, false));
    ShowModal();
}

void TipDialog::FormClose(CloseAction &)
{
    sys::AppStorage::WriteBoolean(StorageValue, showCheck->isChecked());
}

} // namespace ui
