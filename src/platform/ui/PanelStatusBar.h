#pragma once
// A status bar of panels, each a text of its own width; panel 0 first.
#include <QLabel>
#include <QStatusBar>
#include <QVector>

namespace ui {

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(QWidget *parent = nullptr) : QStatusBar(parent) { setSizeGripEnabled(false); }
    // Adds a panel; width 0 lets it take the remaining room. A panel of a given width
    // grows beyond it when its text needs the room: every text shows whole.
    QLabel *addPanel(int width)
    {
        auto *label = new QLabel(this);
        label->setObjectName(QString("Panel%1").arg(m_panels.size()));
        if (width > 0)
            label->setMinimumWidth(width);
        addWidget(label, width > 0 ? 0 : 1);
        m_panels.append(label);
        return label;
    }
    QLabel *Panels(int index) const { return m_panels.value(index); }
    int panelCount() const { return int(m_panels.size()); }

private:
    QVector<QLabel *> m_panels;
};

} // namespace ui
