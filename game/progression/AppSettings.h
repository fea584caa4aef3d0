#pragma once
// The player's three settings, read from and written to the saved record (each change is saved at once):
// vibration (on for a new record), sound (off for a new record) and the on-screen joystick (hidden for a
// new record). Reached through AppSettings::Instance(). Without a saved-data controller the getters give
// a new record's values and the setters switch vibration and sound for the run only (logged once).
//
// The settings act at once: when the instance is created the vibration service's switch
// (VibrationManager::Enabled) is set from the record and the audio manager, when one is set, is set up
// with the sound setting for its whole mix, effects and music alike; flipping a setting does the same.
// Sound is switched with AudioManager::Setup rather than with the effects and music groups alone, because
// a record that starts with sound off also switches the whole mix off, and only Setup switches it on again.
#include "engine/core/Ref.h"
#include "game/progression/SavedDataController.h"
#include "toolkit/UniqueInstance.h"
#include "toolkit/audio/AudioManager.h"

namespace Tolvane {

class AppSettings final : public Pelk::Toolkit::UniqueInstance<AppSettings> {
public:
    engine::Ref<SavedDataController> savedDataController;
    engine::Ref<Pelk::Toolkit::AudioManager> audioManager;

    template <class V>
    void Fields(V& v) {
        v("savedDataController", savedDataController);
        v("audioManager", audioManager);
    }

    void AwakeInstance() override;

    bool VibrationsEnabled() const;
    void SetVibrationsEnabled(bool enabled);
    bool AudioEnabled() const;
    void SetAudioEnabled(bool enabled);
    /// Read by the input controller (the joystick follows the finger when false) and the in-game screen
    /// (shows the joystick when true).
    bool JoystickEnabled() const;
    void SetJoystickEnabled(bool enabled);

private:
    /// The record, or null (logged) without a saved-data controller.
    SavedData* Record() const;
    void Store(bool SavedData::*setting, bool value);
    void ApplyAudio(bool enabled);

    mutable bool missingLogged_ = false;
};

}  // namespace Tolvane
