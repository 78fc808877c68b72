/*
 * Answers the game's questions about the device through SDL, and looks for a network by walking
 * the system's own list of interfaces.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

namespace velmora {

void SdlDevice::keepAwake() {
    SDL_DisableScreenSaver();
}

bool SdlDevice::networkConnected() {
    return anyNetworkInterfaceUp();
}

bool SdlDevice::isIOS() {
    return std::string_view(SDL_GetPlatform()) == "iOS";
}

bool anyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    // A list that can't be read counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An interface can be listed without an address, and reading its family would then
        // dereference null.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const unsigned flags = i->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
             (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace velmora
