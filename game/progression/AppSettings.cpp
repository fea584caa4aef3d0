/*
 * Keeps the settings' saved values and their live effects in step. The getters read through
 * Record; the vibration and sound setters change the running service first and then save through
 * Store, so the switch does not depend on a record.
 */
#include "game/progression/AppSettings.h"

#include "engine/core/Log.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Tolvane {

// Const so that the getters can call it, hence the mutable flag, which is never cleared: one error
// per instance.
SavedData* AppSettings::Record() const {
    if (savedDataController) return &savedDataController->SavedData();
    if (missingLogged_) return nullptr;
    missingLogged_ = true;
    engine::Log::Error("AppSettings has no savedDataController; settings cannot be read or kept", this);
    return nullptr;
}

// `setting` picks the field: Store(&SavedData::audioEnabled, true) changes that one bool before
// the save.
void AppSettings::Store(bool SavedData::*setting, bool value) {
    if (SavedData* record = Record()) {
        record->*setting = value;
        savedDataController->SaveData();
    }
}

void AppSettings::AwakeInstance() {
    Pelk::Toolkit::Vibration::VibrationManager::Enabled = VibrationsEnabled();
    ApplyAudio(AudioEnabled());
}

void AppSettings::ApplyAudio(bool enabled) {
    if (audioManager) audioManager->Setup(enabled, enabled, enabled);
}

bool AppSettings::VibrationsEnabled() const {
    const SavedData* record = Record();
    // The fallback comes from a default-built record, so a default changed in SavedData changes
    // here too.
    return record ? record->vibrationEnabled : SavedData{}.vibrationEnabled;
}

void AppSettings::SetVibrationsEnabled(bool enabled) {
    Pelk::Toolkit::Vibration::VibrationManager::Enabled = enabled;
    Store(&SavedData::vibrationEnabled, enabled);
}

bool AppSettings::AudioEnabled() const {
    const SavedData* record = Record();
    return record ? record->audioEnabled : SavedData{}.audioEnabled;
}

void AppSettings::SetAudioEnabled(bool enabled) {
    ApplyAudio(enabled);
    Store(&SavedData::audioEnabled, enabled);
}

bool AppSettings::JoystickEnabled() const {
    const SavedData* record = Record();
    return record ? record->joystickEnabled : SavedData{}.joystickEnabled;
}

void AppSettings::SetJoystickEnabled(bool enabled) { Store(&SavedData::joystickEnabled, enabled); }

}  // namespace Tolvane
