#include "game/progression/AppSettings.h"

#include "engine/core/Log.h"

namespace Tolvane {

SavedData* AppSettings::Record() const {
    if (savedDataController) return &savedDataController->SavedData();
    if (missingLogged_) return nullptr;
    missingLogged_ = true;
    engine::Log::Error("AppSettings has no savedDataController; settings cannot be read or kept", this);
    return nullptr;
}

void AppSettings::Store(bool SavedData::*setting, bool value) {
    if (SavedData* record = Record()) {
        record->*setting = value;
        savedDataController->SaveData();
    }
}

bool AppSettings::VibrationsEnabled() const {
    const SavedData* record = Record();
    return record ? record->vibrationEnabled : SavedData{}.vibrationEnabled;
}

void AppSettings::SetVibrationsEnabled(bool enabled) { Store(&SavedData::vibrationEnabled, enabled); }

bool AppSettings::AudioEnabled() const {
    const SavedData* record = Record();
    return record ? record->audioEnabled : SavedData{}.audioEnabled;
}

void AppSettings::SetAudioEnabled(bool enabled) { Store(&SavedData::audioEnabled, enabled); }

bool AppSettings::JoystickEnabled() const {
    const SavedData* record = Record();
    return record ? record->joystickEnabled : SavedData{}.joystickEnabled;
}

void AppSettings::SetJoystickEnabled(bool enabled) { Store(&SavedData::joystickEnabled, enabled); }

}  // namespace Tolvane
