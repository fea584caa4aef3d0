#pragma once
// Keeps one saved record of type T (a record with a parameterless constructor and a field list) for the
// whole run: read from the file `dataPath` of the data folder on first use, written back whole after every
// change (SaveData), never on exit.
//
// Saving never loses progress:
// - Every write is atomic (a temporary file, flushed, renamed over the old one), so a crash or a full disk
//   at any moment leaves either the old or the new whole record. A failed write is logged (once, until a
//   write succeeds again); the record stays in memory and the next save tries again.
// - A file that cannot be read (see PersitantDataUtils::LoadData) is never overwritten: play goes on with
//   a fresh record, and the first save moves the damaged file aside, byte for byte, under a name that the
//   log line gives, before it writes the fresh record. When it cannot be moved, nothing is written.
// - Keys that the file leaves out keep the initial values; keys it has in excess are logged and ignored.
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "toolkit/persistence/PersitantDataUtils.h"

namespace Pelk::Toolkit {

template <class T>
class SavedDataController : public engine::Behaviour {
public:
    /// Raised before every write. A listener must not save.
    engine::Event<> onStoredPlayerDataUpdated;
    /// The record's file, relative to the data folder.
    std::string dataPath;

    SavedDataController() = default;
    /// A copy keeps the authored settings and loads its own record.
    SavedDataController(const SavedDataController& other)
        : engine::Behaviour(other), dataPath(other.dataPath) {}

    template <class V>
    void Fields(V& v) {
        v("dataPath", dataPath);
    }

    /// The record; the first call loads it.
    T& SavedData() {
        if (!savedData) LoadData();
        return *savedData;
    }
    /// Replaces the record in memory only.
    void SetSavedData(T data) { savedData = std::make_unique<T>(std::move(data)); }

    /// Reads the file; when there is none or it cannot be read, a fresh record (GetInitialData) takes its
    /// place and is saved at once. Without a `dataPath` the record lives in memory only (logged).
    T& LoadData() {
        if (dataPath.empty()) {
            engine::Log::Error("SavedDataController has no dataPath; progress is kept in memory only", this);
            savedData = std::make_unique<T>(GetInitialData());
            return *savedData;
        }
        T record = GetInitialData();
        if (PersitantDataUtils::LoadData(dataPath, record)) {
            savedData = std::make_unique<T>(std::move(record));
            return *savedData;
        }
        damagedFileInPlace_ = PersitantDataUtils::Exists(dataPath);
        savedData = std::make_unique<T>(GetInitialData());
        SaveData();
        return *savedData;
    }

    /// A new record, given to FillInitialData.
    T GetInitialData() {
        T data;
        FillInitialData(data);
        return data;
    }
    /// Called on every new record, and on the record a file is read into (so the file's missing keys keep
    /// these values). Adds nothing by default.
    virtual void FillInitialData(T& /*initialData*/) {}

    void SaveData() {
        try {
            onStoredPlayerDataUpdated.Invoke();
        } catch (const std::exception& e) {
            engine::Log::Error(Path() + ": a listener of the save failed (" + e.what() + "); saving anyway",
                               this);
        }
        T& data = SavedData();
        if (dataPath.empty()) return;
        if (damagedFileInPlace_) {
            const std::optional<std::string> aside = PersitantDataUtils::KeepAside(dataPath);
            if (!aside) {
                ReportSaveFailure(
                    "the unreadable saved record cannot be moved aside, so it is left untouched "
                    "and nothing is written; progress is kept in memory");
                return;
            }
            damagedFileInPlace_ = false;
            engine::Log::Error(
                Path() + ": unreadable saved record kept aside as " + *aside + "; a fresh record replaces it",
                this);
        }
        if (!PersitantDataUtils::SaveData(dataPath, data)) {
            ReportSaveFailure(
                "the saved record could not be written; progress is kept in memory and the next "
                "save tries again");
            return;
        }
        if (saveFailing_) engine::Log::Info(Path() + ": the saved record is written again", this);
        saveFailing_ = false;
    }

    /// Replaces the record with a new initial one and saves it.
    void ResetData() {
        savedData = std::make_unique<T>(GetInitialData());
        SaveData();
    }

private:
    std::string Path() const { return PersitantDataUtils::GetFullPersitantPath(dataPath); }
    void ReportSaveFailure(const std::string& what) {
        if (!saveFailing_) engine::Log::Error(Path() + ": " + what, this);
        saveFailing_ = true;
    }

    std::unique_ptr<T> savedData;
    /// An unreadable file still stands at the record's path and must be moved aside before a write.
    bool damagedFileInPlace_ = false;
    bool saveFailing_ = false;
};

}  // namespace Pelk::Toolkit
