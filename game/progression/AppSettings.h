#pragma once
// The player's three settings, read from and written to the saved record (each change is saved at once):
// vibration (on for a new record), sound (off for a new record) and the on-screen joystick (hidden for a
// new record). Reached through AppSettings::Instance(). Without a saved-data controller the getters give
// a new record's values and the setters change nothing (logged once).
#include "engine/core/Ref.h"
#include "game/progression/SavedDataController.h"
#include "toolkit/UniqueInstance.h"

namespace Tolvane {

class AppSettings final : public Pelk::Toolkit::UniqueInstance<AppSettings> {
public:
    engine::Ref<SavedDataController> savedDataController;

    template <class V>
    void Fields(V& v) {
        v("savedDataController", savedDataController);
    }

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

    mutable bool missingLogged_ = false;
};

}  // namespace Tolvane
