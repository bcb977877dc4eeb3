#pragma once
// Actions: everything one action of the user writes is one transaction. The commits
// asked for inside an action wait for the end of the outermost one, which commits; an
// error rolls the whole action back and puts the fields kept by ActionState back.
#include <functional>
#include <tuple>

namespace db {

class Transaction;

// Runs work as an action, or as part of the action already running, and passes every
// error on after the action's writes were rolled back. Work that comes from an event
// loop opened inside the running action (a dialog's) is an action of its own.
void runAction(const std::function<void()> &work);

// Runs work once the running action is committed, as an action of its own (at once when
// none runs; never when the action fails). A read that follows a write so reads outside
// the write's transaction: it need not be read to its end before the commit.
void afterAction(const std::function<void()> &work);

// Runs work as an action of its own, committed before it returns, also inside another
// action (whose work so far is committed first).
void runOwnAction(const std::function<void()> &work);

// While it lives, actions begin afresh: what the enclosing action wrote so far is
// committed first (rolled back when it failed), and the actions inside commit at their
// own end. A modal window's handlers and the steps of the start-up upkeep run so.
class SeparateActions {
public:
    SeparateActions();
    ~SeparateActions();
    SeparateActions(const SeparateActions &) = delete;
    SeparateActions &operator=(const SeparateActions &) = delete;
};

// Fields of a window that go with the rows it wrote (keys handed out, flags such as
// "new" and "saved"): taken when an action begins and put back when the action fails
// after writing, so that they match the rows again and a corrected save creates each
// row once. Declared after the fields it keeps; they must live as long as it does.
class ActionState {
public:
    template <typename... T>
    explicit ActionState(T &...fields)
        : m_restorer([refs = std::tuple<T &...>(fields...)]() -> std::function<void()> {
              return [refs, values = std::tuple<T...>(refs)]() mutable { refs = values; };
          })
    {
        enroll();
    }
    ~ActionState();
    ActionState(const ActionState &) = delete;
    ActionState &operator=(const ActionState &) = delete;

    // The fields as they are now, as a step that puts them back.
    std::function<void()> restorer() const { return m_restorer(); }

private:
    void enroll();
    std::function<std::function<void()>()> m_restorer;
};

// Stores what the running action wrote so far (raises when that fails); the action goes
// on from what is stored. A handler calls it before it reports a save as done.
void storeNow();

// An action one of whose parts failed, and whose handler goes on after the error was
// shown, is stopped here (a DbError): it writes nothing more and asks nothing more.
void stopIfFailed();

// The connection's transaction asks here: a commit inside an action waits for its end
// (true), and a transaction that starts inside one belongs to it.
bool deferCommit(Transaction *transaction);
void noteStart(Transaction *transaction);
void forget(Transaction *transaction);

} // namespace db
