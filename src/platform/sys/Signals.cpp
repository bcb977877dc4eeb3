#include "Signals.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <thread>

namespace sys {

namespace {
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
        for (;;) {
            int received = 0;
            if (sigwait(&blocked, &received) != 0)
                continue;
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)   // before the program has started: nothing to keep
                std::_Exit(128 + received);
            QMetaObject::invokeMethod(app, handler, Qt::QueuedConnection);
        }
    }).detach();
}

} // namespace sys
