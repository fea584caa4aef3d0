#pragma once
// Process-wide application facts that the platform sets up and the game reads: the persistent data
// folder, the file system behind it, the platform, version, target frame rate, quit requests and opening
// links.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace engine {

class FileSystem;

/// The kind of device the game runs on.
enum class RuntimePlatform : std::uint8_t { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
std::span<const EnumName> EnumNames(RuntimePlatform);

namespace detail {
struct ApplicationState {
    std::string dataPath;
    FileSystem* fileSystem = nullptr;
    std::string version = "0.1.0";
    int targetFrameRate = 60;
    bool quitRequested = false;
    std::function<void(const std::string&)> openUrl;
    RuntimePlatform platform =
#if defined(__ANDROID__)
        RuntimePlatform::Android;
#elif defined(__APPLE__)
        RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
        RuntimePlatform::WindowsPlayer;
#else
        RuntimePlatform::LinuxPlayer;
#endif
};
}  // namespace detail

class Application {
public:
    static const std::string& persistentDataPath() { return s_.dataPath; }
    static void SetPersistentDataPath(std::string path) { s_.dataPath = std::move(path); }
    /// File system for the data folder (and content); null until the platform sets one.
    static FileSystem* fileSystem() { return s_.fileSystem; }
    static void SetFileSystem(FileSystem* fs) { s_.fileSystem = fs; }

    /// The device kind this build runs on (tests may pretend another).
    static RuntimePlatform platform() { return s_.platform; }
    static void SetPlatform(RuntimePlatform platform) { s_.platform = platform; }

    static const std::string& version() { return s_.version; }
    static void SetVersion(std::string v) { s_.version = std::move(v); }
    static int targetFrameRate() { return s_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

    /// Asks the frame loop to stop after the current frame.
    static void Quit() { s_.quitRequested = true; }
    static bool quitRequested() { return s_.quitRequested; }

    /// Opens a link in the system's browser through the platform's handler (logged when there is none).
    static void OpenURL(const std::string& url);
    static void SetOpenURLHandler(std::function<void(const std::string&)> handler) {
        s_.openUrl = std::move(handler);
    }

private:
    using State = detail::ApplicationState;
    static inline State s_{};
};

}  // namespace engine
