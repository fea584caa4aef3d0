#include "engine/services/Services.h"

namespace engine {
namespace {

class NullPublisherServices final : public PublisherServices {
public:
    std::optional<std::string> GetCohortName() override { return std::nullopt; }
    std::vector<std::string> GetRunningTestCohorts() override { return {}; }
};

NullPublisherServices g_nullPublisher;
PublisherServices* g_publisher = nullptr;

}  // namespace

PublisherServices& Services::publisher() {
    return g_publisher ? *g_publisher : g_nullPublisher;
}

void Services::SetPublisher(PublisherServices* services) {
    g_publisher = services;
}

}  // namespace engine
