#pragma once
// A window that lives inside another one (no frame of its own): it is shown and
// hidden by its host, runs FormShow at every showing and FormClose when it closes.
#include "Form.h"

#include <QWidget>

namespace ui {

class EmbeddedForm : public QWidget {
    Q_OBJECT
public:
    explicit EmbeddedForm(QWidget *host);
    // Closes through FormClose: hidden unless FormClose answers caNone.
    bool Close();

protected:
    virtual void FormShow() {}
    virtual void FormClose(CloseAction &action) { Q_UNUSED(action); }
    void showEvent(QShowEvent *event) override;
};

} // namespace ui
