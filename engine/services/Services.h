#pragma once
// Process-wide access to the vendor services installed by the application (see app/main.cpp). Until one
// is installed, or after it is removed, calls reach a null implementation that answers neutrally (no
// cohort, no running tests) and drops every notice and event. The Android bridge defaults to the desktop
// stand-in, which answers as a device would.
#include <cstdint>

#include "engine/services/AndroidBridge.h"
#include "engine/services/GameAnalytics.h"
#include "engine/services/PublisherServices.h"

namespace engine {

class Services {
public:
    /// The installed publisher services, or the null implementation.
    static PublisherServices& publisher();
    /// Installs `services` (not owned; it must outlive its use); null restores the null implementation.
    static void SetPublisher(PublisherServices* services);

    /// The installed Android bridge, or the process's DesktopAndroidBridge.
    static AndroidBridge& android();
    /// Installs `bridge` (not owned; it must outlive its use); null restores the desktop stand-in.
    static void SetAndroid(AndroidBridge* bridge);
    /// Changes with every SetAndroid, so that callers holding objects of a bridge know to ask again.
    static std::uint64_t androidGeneration();

    /// The installed game analytics, or the null implementation.
    static GameAnalytics& analytics();
    /// Installs `analytics` (not owned; it must outlive its use); null restores the null implementation.
    static void SetAnalytics(GameAnalytics* analytics);
};

}  // namespace engine
