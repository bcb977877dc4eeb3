#include "Action.h"

#include "Database.h"

#include <QThread>
#include <algorithm>
#include <deque>
#include <vector>

namespace db {

namespace {

// The actions of one level: the program's own, or those of a modal window over it.
struct Frame {
    int depth = 0;                // nesting of the running action; 0 = none runs
    int loopLevel = 0;            // the event loop it runs in
    bool failed = false;          // an error ended a part of it: nothing of it is committed
    bool wrote = false;           // a transaction started since the fields were last put back
    std::vector<Transaction *> transactions;
    std::vector<std::pair<const ActionState *, std::function<void()>>> saved;
    std::vector<std::function<void()>> after;   // to run once the action is committed
};

std::deque<Frame> &frames()
{
    static std::deque<Frame> stack(1);
    return stack;
}

std::vector<const ActionState *> &states()
{
    static std::vector<const ActionState *> all;
    return all;
}

void enlist(Frame &f, Transaction *transaction)
{
    if (std::find(f.transactions.begin(), f.transactions.end(), transaction) == f.transactions.end())
        f.transactions.push_back(transaction);
}

void takeStates(Frame &f)
{
    f.saved.clear();
    for (const ActionState *state : states())
        f.saved.emplace_back(state, state->restorer());
}

// Rolls back what the frame's transactions hold; when they wrote, the kept fields go
// back as well. Returns whether anything written was undone.
bool rollBack(Frame &f)
{
    for (Transaction *t : f.transactions) {
        try {
            t->Rollback();
        } catch (const DbError &) {
            // The connection is gone: the engine drops what was not committed.
        }
    }
    const bool undone = f.wrote;
    if (undone)
        for (auto &[state, restore] : f.saved)
            restore();
    f.wrote = false;
    return undone;
}

// Commits the frame's transactions. Only called where no action of the top frame runs,
// so the commits are not deferred again.
void commit(Frame &f)
{
    try {
        for (Transaction *t : f.transactions)
            t->Commit();
    } catch (DbError &error) {
        error.rolledBack = rollBack(f);
        throw;
    }
}

void clear(Frame &f)
{
    f.transactions.clear();
    f.saved.clear();
    f.wrote = false;
}

// The action's work so far is committed, or rolled back when it failed.
void settle(Frame &f)
{
    if (f.failed)
        rollBack(f);
    else
        commit(f);
}

// The end of the outermost action.
void finish(Frame &f)
{
    std::vector<std::function<void()>> after;
    if (!f.failed)
        after.swap(f.after);
    f.after.clear();
    try {
        settle(f);
    } catch (...) {
        clear(f);
        throw;
    }
    clear(f);
    for (const auto &work : after)
        runAction(work);
}

// An error left (a part of) the action: everything it wrote so far is undone now.
bool fail(Frame &f)
{
    --f.depth;
    f.failed = true;
    const bool undone = rollBack(f);
    if (f.depth == 0)
        finish(f);
    return undone;
}

int currentLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

void runAction(const std::function<void()> &work)
{
    Frame &f = frames().back();   // a deque keeps it in place while modal frames come and go
    // An event of a loop opened inside the running action (a dialog's) is an action of its
    // own: its failure is its own, and the running action is stored before it.
    if (f.depth > 0 && currentLoopLevel() > f.loopLevel) {
        runOwnAction(work);
        return;
    }
    if (f.depth == 0) {
        f.failed = false;
        f.wrote = false;
        f.loopLevel = currentLoopLevel();
        takeStates(f);
    }
    ++f.depth;
    try {
        work();
    } catch (DbError &error) {
        error.rolledBack = fail(f) || error.rolledBack;
        throw;
    } catch (...) {
        fail(f);
        throw;
    }
    if (--f.depth == 0)
        finish(f);
}

void afterAction(const std::function<void()> &work)
{
    Frame &f = frames().back();
    if (f.depth == 0)
        runAction(work);
    else
        f.after.push_back(work);
}

void runOwnAction(const std::function<void()> &work)
{
    const SeparateActions own;
    runAction(work);
}

SeparateActions::SeparateActions()
{
    frames().emplace_back();
    Frame &enclosing = frames()[frames().size() - 2];
    if (enclosing.depth == 0)
        return;
    try {
        settle(enclosing);
    } catch (...) {
        frames().pop_back();
        throw;
    }
    // The enclosing action goes on from what is now stored.
    enclosing.transactions.clear();
    enclosing.wrote = false;
    takeStates(enclosing);
}

SeparateActions::~SeparateActions()
{
    frames().pop_back();
}

void ActionState::enroll()
{
    states().push_back(this);
}

ActionState::~ActionState()
{
    std::erase(states(), this);
    for (Frame &f : frames())
        std::erase_if(f.saved, [this](const auto &entry) { return entry.first == this; });
}

bool deferCommit(Transaction *transaction)
{
    Frame &f = frames().back();
    if (f.depth == 0)
        return false;
    enlist(f, transaction);
    return true;
}

void storeNow()
{
    stopIfFailed();
    const SeparateActions stored;
}

void stopIfFailed()
{
    const Frame &f = frames().back();
    if (f.depth == 0 || !f.failed)
        return;
    DbError stopped(QStringLiteral("Nach dem gemeldeten Fehler wurde der Vorgang abgebrochen, "
                                   "es wurde nichts gespeichert."));
    stopped.rolledBack = true;
    throw stopped;
}

void noteStart(Transaction *transaction)
{
    Frame &f = frames().back();
    if (f.depth == 0)
        return;
    stopIfFailed();
    enlist(f, transaction);
    f.wrote = true;
}

void forget(Transaction *transaction)
{
    for (Frame &f : frames())
        std::erase(f.transactions, transaction);
}

} // namespace db
