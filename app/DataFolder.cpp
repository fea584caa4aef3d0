/*
 * Both ways of opening end in Bind, which points the engine's shared file system, data path,
 * settings and services at one folder; the destructor undoes those bindings.
 */
#include "app/DataFolder.h"

#include "engine/core/Application.h"
#include "engine/services/Services.h"

namespace app {

DataFolder::~DataFolder() {
    // An engaged publisher_ marks that Bind has run; a folder that was never opened leaves the
    // engine's bindings alone.
    if (!publisher_) return;
    // The services were given pointers to this object's members, so they are cleared before those
    // members are destroyed.
    engine::Services::SetPublisher(nullptr);
    engine::Services::SetAnalytics(nullptr);
    engine::PlayerPrefs::Close();
    engine::Application::SetFileSystem(nullptr);
    engine::Application::SetPersistentDataPath("");
}

bool DataFolder::Snapshot(engine::FileSystem& fs, const std::string& dir, engine::DataSnapshot& out,
                          std::string& error) {
    return engine::DataSnapshot::Take(fs, dir, kStartFiles, out, error);
}

void DataFolder::OpenOnDisk(engine::FileSystem& disk, const std::string& dir) { Bind(disk, dir); }

void DataFolder::OpenInMemory(const engine::DataSnapshot& snapshot) {
    // The files are put in place before Bind opens the settings and services on that folder.
    snapshot.Restore(memory_, std::string(kReplayPath));
    Bind(memory_, std::string(kReplayPath));
}

void DataFolder::Bind(engine::FileSystem& fs, const std::string& dir) {
    engine::Application::SetFileSystem(&fs);
    engine::Application::SetPersistentDataPath(dir);
    engine::PlayerPrefs::Open(fs, dir);
    publisher_.emplace(fs, dir);
    engine::Services::SetPublisher(&*publisher_);
    analytics_.emplace(fs, dir);
    engine::Services::SetAnalytics(&*analytics_);
}

}  // namespace app
