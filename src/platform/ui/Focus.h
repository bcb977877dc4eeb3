#pragma once
// The focus is never in a control the user cannot see: focus that the program gives to a
// field not shown (on a page or in a module not shown yet) waits until the field is shown,
// and keys go meanwhile where the focus was. Of widgets that lie one over another in the
// same place, only the topmost takes the focus and keys.
class QApplication;
class QEvent;
class QObject;
class QWidget;

namespace ui {

// Installed once by the application object.
void focusOnlyWhatIsShown(QApplication *app);

// Makes layer one of the widgets that lie one over another in their parent (a window's
// pages and the forms shown over them). Of those shown, only the topmost one takes the
// focus and keys; the ones it covers stay open as they are, disabled until they lie on
// top again, and then take back the focus they had.
void stackInPlace(QWidget *layer);

// Whether event is the focus leaving field, the moment its exit step runs. A focus
// that goes to a popup the field opened itself (its context menu, a date field's
// calendar) comes back to the field when the popup closes: that is no leaving.
bool isExit(const QObject *field, const QEvent *event);

} // namespace ui
