#pragma once
// A group of radio items of which at most one is checked; ItemIndex -1 is none.
#include <QButtonGroup>
#include <QGroupBox>

namespace ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent = nullptr);
    int ItemIndex() const { return m_items.checkedId(); }
    void setItemIndex(int index);

private:
    QButtonGroup m_items;
};

} // namespace ui
