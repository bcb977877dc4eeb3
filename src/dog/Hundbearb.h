#pragma once
// The dog editor. Its search fills the main window's dog list.
#include "Form.h"

class THundeBearbForm : public ui::Form {
    Q_OBJECT
public:
    explicit THundeBearbForm(QWidget *parent = nullptr);

    bool bNeuErfassen = false;
    bool bFromExt = false;
    int iHundID = 0;

    // Fills DataModule1.q2 from the main window's dog search fields; bLeer gives an empty list.
    void SearchHund(bool bLeer);
};

extern THundeBearbForm *HundeBearbForm;
