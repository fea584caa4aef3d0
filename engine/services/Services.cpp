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
}

}  // namespace engine
