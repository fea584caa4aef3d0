#pragma once
// File access for saved records: the application's data folder (engine::Application) on its file system.
// Records are written whole as compact JSON in field order (engine::JsonUtility), atomically, and read
// back strictly: a record is only accepted when every byte of it makes sense.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/data/JsonUtility.h"
#include "toolkit/persistence/SerializationCallbacks.h"

namespace Pelk::Toolkit {

class PersitantDataUtils {
public:
    /// The data folder + "/" + `subPath`.
    static std::string GetFullPersitantPath(std::string_view subPath);

    /// Logs "Loading " + the full path, then reads the record at `subPath` into `obj`, which comes in
    /// holding the values to keep for keys that the file leaves out; keys that name no field are logged
    /// as warnings and ignored. False, with the fault logged (file and JSON pointer), when there is no
    /// file or it is unreadable: not a regular file, larger than the file system's read bound (16 MB), not
    /// JSON, a repeated key, a value of the wrong type or out of range, or a record that refuses what was
    /// read (a dictionary's keys and values of different counts, a repeated key). `obj` is then unspecified.
    template <class T>
    static bool LoadData(std::string_view subPath, T& obj) {
        // The stored form of `obj` must mirror its live data, so that a record the file leaves out is
        // rebuilt as it was rather than emptied.
        SerializationCallbacks::BeforeSerialize(obj);
        return LoadImpl(
            subPath, [&obj](engine::FieldVisitor& v) { obj.Fields(v); },
            [&obj](std::string& pointer, std::string& error) {
                return SerializationCallbacks::AfterDeserialize(obj, pointer, error);
            });
    }

    /// Writes `obj` whole and atomically (see engine::FileSystem::WriteAtomic). False when it could not be
    /// written; the caller reports it.
    template <class T>
    static bool SaveData(std::string_view subPath, T& obj) {
        SerializationCallbacks::BeforeSerialize(obj);
        return WriteText(subPath, engine::JsonUtility::ToJson(obj));
    }

    /// True when anything stands at `subPath`, readable or not.
    static bool Exists(std::string_view subPath);

    /// Renames what stands at `subPath` to "<full path>.corrupt-<UTC date>-<time>" (with "-2", "-3"...
    /// when that name is taken), which keeps it byte for byte. The new full path, or nothing when it
    /// could not be moved.
    static std::optional<std::string> KeepAside(std::string_view subPath);

private:
    using VisitFn = std::function<void(engine::FieldVisitor&)>;
    using AfterReadFn = std::function<bool(std::string& pointer, std::string& error)>;
    static bool LoadImpl(std::string_view subPath, const VisitFn& visit, const AfterReadFn& afterRead);
    static bool WriteText(std::string_view subPath, const std::string& text);
};

}  // namespace Pelk::Toolkit
