#pragma once
// The user's tab changes of a page control, with the two steps of the system's page
// controls: one before the change, with the page being left still shown, that may
// refuse it (the page then stays), and one after it. What the leaving step writes is
// stored before the page changes: a page is never left with its input unstored. A page
// shown from the program runs neither step.
#include <functional>

class QTabWidget;

namespace ui {

// Every change the user makes (a click, a key, the wheel) runs changing(from) first
// and stores what it wrote; when it returns false, raises or cannot be stored (the
// error is shown), the page stays with what was typed. Otherwise the page changes and
// change(to) runs; when that raises, the page left is shown again.
void onPageChange(QTabWidget *pages, std::function<bool(int from)> changing, std::function<void(int to)> change);

// Runs the leaving step of the page shown, as a user's change would, and stores what it
// wrote: for a button that moves on from the page. False when the page must stay.
bool leavePage(QTabWidget *pages);

// Shows page index from the program: neither step runs.
void selectPage(QTabWidget *pages, int index);

} // namespace ui
