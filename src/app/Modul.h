#pragma once
// The modules embedded in the main window (the litter and the single-dog module):
// the main window shows, hides and sizes them, and asks them before it switches
// whether their unsaved changes are dealt with.
#include "EmbeddedForm.h"

class TModulForm : public ui::EmbeddedForm {
    Q_OBJECT
public:
    // Made a child of the main window's client area, just right of the button column.
    TModulForm();
    // True when nothing is unsaved or the user has dealt with it; False blocks the switch.
    virtual bool obGespeichert() = 0;
};

// Null until the module is created: a module that is not there has nothing unsaved.
extern TModulForm *WurfForm;
extern TModulForm *EinzelhundForm;
