#include "app/Signals.h"

#include <signal.h>

namespace velmora {

namespace {

// raise() is safe in a signal handler; SIGTERM then takes the path it always takes.
void terminateInstead(int) {
    ::raise(SIGTERM);
}

}  // namespace

void ignoreFileSizeSignal() {
    ::signal(SIGXFSZ, SIG_IGN);
}

void hangUpAsTerminate() {
    struct sigaction current {};
    if (::sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction hangUp {};
    hangUp.sa_handler = terminateInstead;
    sigemptyset(&hangUp.sa_mask);
    ::sigaction(SIGHUP, &hangUp, nullptr);
}

}  // namespace velmora
