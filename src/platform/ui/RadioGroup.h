#pragma once
// A group of radio items of which at most one is checked; ItemIndex -1 is none.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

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

// A radio button that the user's click never unchecks; the window's own click rules
// keep a pair exclusive, so the program can also leave both unchecked.
class RadioButton : public QRadioButton {
public:
    RadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent) { setAutoExclusive(false); }

protected:
    void nextCheckState() override
    {
        if (!isChecked())
            setChecked(true);
    }
};

} // namespace ui
