#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {

void Application::OpenURL(const std::string& url) {
    if (s_.openUrl) {
        s_.openUrl(url);
    } else {
        Log::Info("OpenURL: " + url);
    }
}

}  // namespace engine
