#pragma once
// The focus is never in a control the user cannot see: focus that the program gives to a
// field not shown (on a page or in a module not shown yet) waits until the field is shown,
// and keys go meanwhile where the focus was.
class QApplication;

namespace ui {

// Installed once by the application object.
void focusOnlyWhatIsShown(QApplication *app);

} // namespace ui
