#pragma once
// What the game asks of the phone's Java classes, in the manner of the platform's Java bridge: static
// fields and methods by class name, methods on the objects the bridge hands out. Class, field and method
// names are Android's own ("android.os.VibrationEffect", "getSystemService"). A call that the device
// cannot answer (no such class, method or signature) is logged and answers an empty value.
// Game code reaches the installed bridge through engine::Services; on desktop that is a
// DesktopAndroidBridge, which answers as a device would and records the calls.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A Java object or class handed out by the bridge; id 0 is null.
struct JavaObject {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaObject&) const = default;
};

/// A Java value: nothing (void, null or a failed call), boolean, int, long, string, long[], int[] or an
/// object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string,
                               std::vector<std::int64_t>, std::vector<std::int32_t>, JavaObject>;

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    /// The application's current activity; null when there is none.
    virtual JavaObject CurrentActivity() = 0;
    /// The class named `className`; null when the device has no such class.
    virtual JavaObject FindClass(std::string_view className) = 0;
    virtual JavaValue GetStatic(std::string_view className, std::string_view field) = 0;
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 std::span<const JavaValue> args) = 0;
    virtual JavaValue Call(JavaObject target, std::string_view method, std::span<const JavaValue> args) = 0;
};

}  // namespace engine
