/*
 * Drives the Android vibrator through the Java bridge. Calls pass through Bridge(), which renews
 * the vibrator object and drops cached answers when the bridge generation changes. The API level
 * then picks the route: from 26 on a VibrationEffect is built and handed to vibrate, below that
 * vibrate takes the plain durations. Level, default amplitude and capabilities are asked once per
 * generation and kept.
 */
#include "toolkit/vibration/AndroidVibrationManager.h"

#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace Pelk::Toolkit::Vibration {
namespace {

constexpr const char* kVibrationEffect = "android.os.VibrationEffect";
// First Android level with VibrationEffect.
constexpr std::int32_t kEffectsLevel = 26;

// A value of any other kind becomes an empty object, which tests false.
engine::JavaObject AsObject(const engine::JavaValue& v) {
    const auto* o = std::get_if<engine::JavaObject>(&v);
    return o ? *o : engine::JavaObject{};
}

bool AsBool(const engine::JavaValue& v) {
    const auto* b = std::get_if<bool>(&v);
    return b && *b;
}

std::vector<std::int64_t> Longs(std::span<const std::int64_t> values) {
    return {values.begin(), values.end()};
}

}  // namespace

engine::AndroidBridge& AndroidVibrationManager::Bridge() {
    engine::AndroidBridge& bridge = engine::Services::android();
    // Java objects and cached answers belong to the bridge that gave them, so they are all
    // replaced together. Methods must call Bridge() before touching vibrator or a cached value, or
    // they could use one from an earlier generation.
    if (engine::Services::androidGeneration() != s_generation) {
        s_generation = engine::Services::androidGeneration();
        vibrationEffectClass = {};
        defaultAmplitude.reset();
        _hasVibrator.reset();
        _hasAmplitudeControl.reset();
        _sdkInt.reset();
        currentActivity = bridge.CurrentActivity();
        const engine::JavaValue service[] = {std::string("vibrator")};
        vibrator = AsObject(bridge.Call(currentActivity, "getSystemService", service));
    }
    return bridge;
}

std::int32_t AndroidVibrationManager::getSDKInt() {
    engine::AndroidBridge& bridge = Bridge();
    if (!_sdkInt) {
        const engine::JavaValue v = bridge.GetStatic("android.os.Build$VERSION", "SDK_INT");
        const auto* level = std::get_if<std::int32_t>(&v);
        // An answer that is not an integer is kept as -1, which is below 26 and so selects the
        // older calls without asking again.
        _sdkInt = level ? *level : -1;
    }
    return *_sdkInt;
}

engine::JavaObject AndroidVibrationManager::GetVibrationEffectClass() {
    engine::AndroidBridge& bridge = Bridge();
    // An empty result is not remembered as an answer, so a failed look-up is tried again on the
    // next call.
    if (!vibrationEffectClass) vibrationEffectClass = bridge.FindClass(kVibrationEffect);
    return vibrationEffectClass;
}

std::int32_t AndroidVibrationManager::GetDefaultAmplitude() {
    engine::AndroidBridge& bridge = Bridge();
    if (!defaultAmplitude) {
        const engine::JavaValue v = bridge.GetStatic(kVibrationEffect, "DEFAULT_AMPLITUDE");
        const auto* amplitude = std::get_if<std::int32_t>(&v);
        defaultAmplitude = amplitude ? *amplitude : -1;
    }
    return *defaultAmplitude;
}

void AndroidVibrationManager::CreateOneShot(std::int64_t milliseconds) {
    CreateOneShot(milliseconds, GetDefaultAmplitude());
}

void AndroidVibrationManager::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    // The older call has no strength argument, so amplitude is dropped here.
    if (getSDKInt() < kEffectsLevel) {
        OldVibrate(milliseconds);
        return;
    }
    // The 64-bit and 32-bit types match the Java signature createOneShot(long, int).
    const engine::JavaValue args[] = {milliseconds, amplitude};
    CreateVibrationEffect("createOneShot", args);
}

// Timings alternate off and on, starting with off: {0, 100, 50, 100} buzzes at once for 100 ms,
// pauses 50 and buzzes 100. repeat is the index to loop from, or -1 to play once.
void AndroidVibrationManager::CreateWaveform(std::span<const std::int64_t> timings, std::int32_t repeat) {
    if (getSDKInt() < kEffectsLevel) {
        OldVibrate(timings, repeat);
        return;
    }
    const engine::JavaValue args[] = {Longs(timings), repeat};
    CreateVibrationEffect("createWaveform", args);
}

void AndroidVibrationManager::CreateWaveform(std::span<const std::int64_t> timings,
                                             std::span<const std::int32_t> amplitudes, std::int32_t repeat) {
    if (getSDKInt() < kEffectsLevel) {
        OldVibrate(timings, repeat);
        return;
    }
    // Android requires as many amplitudes as timings.
    const engine::JavaValue args[] = {
        Longs(timings), std::vector<std::int32_t>(amplitudes.begin(), amplitudes.end()), repeat};
    CreateVibrationEffect("createWaveform", args);
}

void AndroidVibrationManager::CreateVibrationEffect(std::string_view function,
                                                    std::span<const engine::JavaValue> args) {
    engine::AndroidBridge& bridge = Bridge();
    if (!GetVibrationEffectClass()) return;
    // The effect made by the static factory method is passed on as the single argument of vibrate.
    const engine::JavaValue effect[] = {bridge.CallStatic(kVibrationEffect, function, args)};
    bridge.Call(vibrator, "vibrate", effect);
}

void AndroidVibrationManager::OldVibrate(std::int64_t milliseconds) {
    engine::AndroidBridge& bridge = Bridge();
    const engine::JavaValue args[] = {milliseconds};
    bridge.Call(vibrator, "vibrate", args);
}

void AndroidVibrationManager::OldVibrate(std::span<const std::int64_t> pattern, std::int32_t repeat) {
    engine::AndroidBridge& bridge = Bridge();
    const engine::JavaValue args[] = {Longs(pattern), repeat};
    bridge.Call(vibrator, "vibrate", args);
}

bool AndroidVibrationManager::HasVibrator() {
    engine::AndroidBridge& bridge = Bridge();
    if (!_hasVibrator) _hasVibrator = AsBool(bridge.Call(vibrator, "hasVibrator", {}));
    return *_hasVibrator;
}

bool AndroidVibrationManager::HasAmplituideControl() {
    // hasAmplitudeControl arrived with level 26, so older devices answer false without a Java
    // call.
    if (getSDKInt() < kEffectsLevel) return false;
    engine::AndroidBridge& bridge = Bridge();
    if (!_hasAmplitudeControl)
        _hasAmplitudeControl = AsBool(bridge.Call(vibrator, "hasAmplitudeControl", {}));
    return *_hasAmplitudeControl;
}

// Also the way to end a waveform that repeats.
void AndroidVibrationManager::Cancel() { Bridge().Call(vibrator, "cancel", {}); }

}  // namespace Pelk::Toolkit::Vibration
