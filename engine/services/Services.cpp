#include "engine/services/Services.h"

#include "engine/services/DesktopAndroidBridge.h"

namespace engine {
namespace {

class NullPublisherServices final : public PublisherServices {
public:
    std::optional<std::string> GetCohortName() override { return std::nullopt; }
    std::vector<std::string> GetRunningTestCohorts() override { return {}; }
};

NullPublisherServices g_nullPublisher;
PublisherServices* g_publisher = nullptr;
DesktopAndroidBridge g_desktopAndroid;
AndroidBridge* g_android = nullptr;
std::uint64_t g_androidGeneration = 1;

}  // namespace

PublisherServices& Services::publisher() {
    return g_publisher ? *g_publisher : g_nullPublisher;
}

void Services::SetPublisher(PublisherServices* services) {
    g_publisher = services;
}

AndroidBridge& Services::android() {
    return g_android ? *g_android : g_desktopAndroid;
}

void Services::SetAndroid(AndroidBridge* bridge) {
    g_android = bridge;
    ++g_androidGeneration;
}

std::uint64_t Services::androidGeneration() {
    return g_androidGeneration;
}

}  // namespace engine
