/*
 * Holds one global pointer per service, null until something is installed, and each accessor falls
 * back to a built-in object when its pointer is null. The choice is made on every call, so a
 * setter takes effect at the next access, while a reference obtained earlier still points to the
 * previous implementation. Nothing is deleted here; the setters just swap pointers.
 */
#include "engine/services/Services.h"

#include "engine/services/DesktopAndroidBridge.h"

namespace engine {
namespace {

class NullPublisherServices final : public PublisherServices {
public:
    std::optional<std::string> GetCohortName() override { return std::nullopt; }
    std::vector<std::string> GetRunningTestCohorts() override { return {}; }
    void GameStarted(const std::string&) override {}
    void GameFinished(bool, std::int64_t, const std::string&) override {}
    void SetCohortName(const std::optional<std::string>&) override {}
    void SetInterstitialConditions(int, int, int, int, int, int) override {}
};

class NullGameAnalytics final : public GameAnalytics {
public:
    void SetBuild(const std::string&) override {}
    void ProgressionStart(const std::string&) override {}
    void ProgressionComplete(const std::string&, std::int64_t) override {}
    void ProgressionFail(const std::string&, std::int64_t) override {}
    void DesignEvent(const std::string&, float) override {}
};

NullPublisherServices g_nullPublisher;
PublisherServices* g_publisher = nullptr;
DesktopAndroidBridge g_desktopAndroid;
AndroidBridge* g_android = nullptr;
// Starts at 1, so a caller whose stored generation begins at 0 sees a difference on its first
// check.
std::uint64_t g_androidGeneration = 1;
NullGameAnalytics g_nullAnalytics;
GameAnalytics* g_analytics = nullptr;

}  // namespace

PublisherServices& Services::publisher() { return g_publisher ? *g_publisher : g_nullPublisher; }

void Services::SetPublisher(PublisherServices* services) { g_publisher = services; }

AndroidBridge& Services::android() { return g_android ? *g_android : g_desktopAndroid; }

void Services::SetAndroid(AndroidBridge* bridge) {
    g_android = bridge;
    // Counts every call, even one that sets the same bridge again.
    ++g_androidGeneration;
}

std::uint64_t Services::androidGeneration() { return g_androidGeneration; }

GameAnalytics& Services::analytics() { return g_analytics ? *g_analytics : g_nullAnalytics; }

void Services::SetAnalytics(GameAnalytics* analytics) { g_analytics = analytics; }

}  // namespace engine
