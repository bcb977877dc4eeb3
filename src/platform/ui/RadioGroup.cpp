/*
 * Builds radio items into a grid inside a group box and tracks them in an exclusive button group,
 * whose ids are the item positions.
 */
#include "RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *layout = new QGridLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(items[i], this);
        m_items.addButton(item, i);
        // Items fill each row left to right: with 3 columns, item 4 goes to row 1, column 1.
        layout->addWidget(item, i / columns, i % columns);
    }
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *item = m_items.button(index)) {
        item->setChecked(true);
        return;
    }
    m_items.setExclusive(false);   // an exclusive group cannot uncheck its last item
    for (QAbstractButton *item : m_items.buttons())
        item->setChecked(false);
    m_items.setExclusive(true);
}

} // namespace ui
