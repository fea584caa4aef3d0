/*
 * Maps the platform enum to its authored names and passes links to the installed handler, or to
 * the log when none is set.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {

std::span<const EnumName> EnumNames(RuntimePlatform) {
    static constexpr EnumName names[] = {
        {"LinuxPlayer", 0}, {"WindowsPlayer", 1}, {"OSXPlayer", 2}, {"Android", 3}, {"IPhonePlayer", 4}};
    return names;
}

void Application::OpenURL(const std::string& url) {
    if (s_.openUrl) {
        s_.openUrl(url);
    } else {
        Log::Info("OpenURL: " + url);
    }
}

}  // namespace engine
