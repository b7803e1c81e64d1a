/*
 * Keeps the one bridge in a function-local static, which Current fills on first use and Install
 * swaps.
 */
#include "publisher/PublisherBridge.h"

#include "publisher/DesktopPublisherBridge.h"
#if defined(__ANDROID__)
#include "publisher/AndroidPublisherBridge.h"
#endif

namespace Game::Publishing {

namespace {
std::unique_ptr<PublisherBridge>& Slot() {
    static std::unique_ptr<PublisherBridge> bridge;
    return bridge;
}
}  // namespace

PublisherBridge& PublisherBridge::Current() {
    auto& slot = Slot();
    if (!slot) slot = CreatePlatformBridge();
    return *slot;
}

// The old bridge passes to the caller, and references to it from Current() end when the caller
// drops it.
std::unique_ptr<PublisherBridge> PublisherBridge::Install(std::unique_ptr<PublisherBridge> bridge) {
    auto old = std::move(Slot());
    Slot() = std::move(bridge);
    return old;
}

std::unique_ptr<PublisherBridge> PublisherBridge::CreatePlatformBridge() {
#if defined(__ANDROID__)
    // When Create returns null, the desktop bridge is used on Android too.
    if (auto android = AndroidPublisherBridge::Create()) return android;
#endif
    return std::make_unique<DesktopPublisherBridge>();
}

}  // namespace Game::Publishing
