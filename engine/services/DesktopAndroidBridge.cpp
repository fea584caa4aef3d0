/*
 * Answers the game's Java calls from a small set of pretend objects. Each bridge call records
 * itself first, then is matched by class or target kind, method name and exact argument types;
 * what finds no match ends in a warning and an empty value. Callers hold only ids, which resolve
 * through objects_: effects are new on each call, the others are made once and found again by
 * Singleton. The record has to come before Make, which copies the newest call.
 */
#include "engine/services/DesktopAndroidBridge.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kBuildVersion = "android.os.Build$VERSION";
constexpr std::string_view kVibrationEffect = "android.os.VibrationEffect";
constexpr std::string_view kSettingsSystem = "android.provider.Settings$System";
// First Android level with VibrationEffect and amplitude control.
constexpr std::int32_t kEffectsLevel = 26;

// The size check keeps args[i++] in range, and the fold runs left to right, so each type meets its
// own argument. Nothing is converted: an int32 where int64 is listed fails the match.
template <class... T>
bool Signature(std::span<const JavaValue> args) {
    if (args.size() != sizeof...(T)) return false;
    std::size_t i = 0;
    return (std::holds_alternative<T>(args[i++]) && ...);
}

}  // namespace

JavaObject DesktopAndroidBridge::Make(Kind kind, std::string description) {
    const JavaObject o{nextId_++};
    // Needs a Record earlier in the same call, since calls.back() must be the call that makes this
    // object. The copy outlives that entry's removal from calls.
    objects_[o.id] = {kind, std::move(description), calls.back()};
    if (kind == Kind::Effect) {
        effectIds_.push_back(o.id);
        // The 65th effect erases the first: its id then resolves to nothing, so EffectCreation
        // answers null and vibrate refuses it.
        if (effectIds_.size() > kMaxEffects) {
            objects_.erase(effectIds_.front());
            effectIds_.pop_front();
        }
    }
    return o;
}

// Classes share one kind, so the description tells them apart. The object keeps the creation of
// the first call that asked for it.
JavaObject DesktopAndroidBridge::Singleton(Kind kind, const char* description) {
    for (const auto& [id, made] : objects_) {
        if (made.kind == kind && made.description == description) return JavaObject{id};
    }
    return Make(kind, description);
}

// False for a value that is no object, for null (ids start at 1, so 0 is not in the map) and for
// an erased effect.
bool DesktopAndroidBridge::IsA(const JavaValue& value, Kind kind) const {
    const auto* o = std::get_if<JavaObject>(&value);
    if (!o) return false;
    const auto it = objects_.find(o->id);
    return it != objects_.end() && it->second.kind == kind;
}

// The pointer reaches into the map entry, so it holds only until that effect is erased.
const DesktopAndroidBridge::RecordedCall* DesktopAndroidBridge::EffectCreation(JavaObject effect) const {
    const auto it = objects_.find(effect.id);
    if (it == objects_.end() || it->second.kind != Kind::Effect) return nullptr;
    return &it->second.creation;
}

void DesktopAndroidBridge::Record(std::string target, std::string_view member,
                                  std::span<const JavaValue> args) {
    calls.push_back(
        {std::move(target), std::string(member), std::vector<JavaValue>(args.begin(), args.end())});
    if (calls.size() > kMaxRecordedCalls) calls.pop_front();
}

// The empty value equals what a successful void call such as cancel returns; only the log tells
// them apart.
JavaValue DesktopAndroidBridge::Missing(std::string_view target, std::string_view member) {
    Log::Warning(fmt::format("Android bridge: {} has no {} with these arguments", target, member));
    return {};
}

JavaObject DesktopAndroidBridge::CurrentActivity() {
    Record("player", "currentActivity", {});
    return Singleton(Kind::Activity, "activity");
}

JavaObject DesktopAndroidBridge::FindClass(std::string_view className) {
    Record(std::string(className), "class", {});
    const bool known = className == kBuildVersion || className == kSettingsSystem ||
                       (className == kVibrationEffect && sdkInt >= kEffectsLevel);
    if (!known) {
        Log::Warning(fmt::format("Android bridge: no class {}", className));
        return {};
    }
    const std::string description = "class " + std::string(className);
    return Singleton(Kind::Class, description.c_str());
}

JavaValue DesktopAndroidBridge::GetStatic(std::string_view className, std::string_view field) {
    Record(std::string(className), field, {});
    if (className == kBuildVersion && field == "SDK_INT") return sdkInt;
    if (className == kVibrationEffect && field == "DEFAULT_AMPLITUDE" && sdkInt >= kEffectsLevel)
        return std::int32_t{-1};
    return Missing(className, field);
}

JavaValue DesktopAndroidBridge::CallStatic(std::string_view className, std::string_view method,
                                           std::span<const JavaValue> args) {
    Record(std::string(className), method, args);
    if (className == kVibrationEffect && sdkInt >= kEffectsLevel) {
        const bool oneShot = method == "createOneShot" && Signature<std::int64_t, std::int32_t>(args);
        const bool waveform =
            method == "createWaveform" &&
            (Signature<std::vector<std::int64_t>, std::int32_t>(args) ||
             Signature<std::vector<std::int64_t>, std::vector<std::int32_t>, std::int32_t>(args));
        // effects_ counts apart from ids: after the activity (id 1) and the vibrator (id 2), the
        // first effect has id 3 but is described as "effect 1".
        if (oneShot || waveform) return Make(Kind::Effect, fmt::format("effect {}", ++effects_));
    }
    if (className == kSettingsSystem && method == "getInt" && args.size() == 2 &&
        IsA(args[0], Kind::ContentResolver)) {
        const auto* name = std::get_if<std::string>(&args[1]);
        if (name && *name == "accelerometer_rotation") return accelerometerRotation;
    }
    return Missing(className, method);
}

JavaValue DesktopAndroidBridge::Call(JavaObject target, std::string_view method,
                                     std::span<const JavaValue> args) {
    const auto it = objects_.find(target.id);
    // A null or erased target is still recorded, under the name "null", before it is refused.
    const std::string description = it == objects_.end() ? std::string("null") : it->second.description;
    Record(description, method, args);
    if (it == objects_.end()) return Missing(description, method);
    const bool effects = sdkInt >= kEffectsLevel;
    switch (it->second.kind) {
        case Kind::Activity:
            if (method == "getSystemService" && Signature<std::string>(args) &&
                std::get<std::string>(args[0]) == "vibrator") {
                return Singleton(Kind::Vibrator, "vibrator");
            }
            if (method == "getContentResolver" && args.empty())
                return Singleton(Kind::ContentResolver, "contentResolver");
            break;
        case Kind::Vibrator:
            // The two long forms match at every level; the effect form needs level 26 and an
            // effect still in objects_.
            if (method == "vibrate" &&
                ((effects && args.size() == 1 && IsA(args[0], Kind::Effect)) ||
                 Signature<std::int64_t>(args) || Signature<std::vector<std::int64_t>, std::int32_t>(args))) {
                return {};
            }
            if (method == "hasVibrator" && args.empty()) return hasVibrator;
            if (method == "hasAmplitudeControl" && args.empty() && effects) return hasAmplitudeControl;
            if (method == "cancel" && args.empty()) return {};
            break;
        case Kind::ContentResolver:
        case Kind::Class:
        case Kind::Effect: break;
    }
    return Missing(description, method);
}

}  // namespace engine
