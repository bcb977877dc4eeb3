#include "Signals.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <memory>

#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <thread>

namespace sys {

namespace {
// How long the event loop has to take a termination signal: longer than a busy
// window thread takes for a step, short of a logout's patience.
constexpr std::chrono::seconds kGrace(5);

sigset_t terminationSignals()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    return blocked;
}

void unblockInChild()
{
    const sigset_t blocked = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
}
} // namespace

void onTerminationSignal(std::function<void()> handler)
{
    const sigset_t blocked = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    pthread_atfork(nullptr, nullptr, unblockInChild);
    std::thread([blocked, handler = std::move(handler)] {
        auto handled = std::make_shared<std::atomic<bool>>();
        for (;;) {
            int received = 0;
            if (sigwait(&blocked, &received) != 0)
                continue;
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)   // before the program has started: nothing to keep
                std::_Exit(128 + received);
            handled->store(false);
            QMetaObject::invokeMethod(app, [handler, handled] { handled->store(true); handler(); },
                                      Qt::QueuedConnection);
            // The event loop takes the signal at once unless the window thread
            // hangs (or has left the loop): then the signal ends the process.
            const auto deadline = std::chrono::steady_clock::now() + kGrace;
            while (!handled->load() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!handled->load())
                std::_Exit(128 + received);
        }
    }).detach();
}

} // namespace sys
