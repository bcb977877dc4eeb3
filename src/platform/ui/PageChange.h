#pragma once
// The user's tab changes of a page control, with the two steps of the system's page
// controls: one before the change, with the page being left still shown, that may
// refuse it (the page then stays), and one after it. A page shown from the program
// runs neither.
#include <functional>

class QTabWidget;

namespace ui {

// Every change the user makes (a click, a key, the wheel) runs changing(from) first;
// when it returns false or raises (the error is shown), the page stays. Otherwise the
// page changes and change(to) runs.
void onPageChange(QTabWidget *pages, std::function<bool(int from)> changing, std::function<void(int to)> change);

// Shows page index from the program: neither step runs.
void selectPage(QTabWidget *pages, int index);

} // namespace ui
