/*
 * Builds whole-file writes, appends and reads without a reason from the virtual steps a backend
 * supplies, so that a failed step comes back to the caller as false or an empty result.
 */
#include "engine/storage/FileSystem.h"

namespace engine {

bool FileSystem::WriteAtomic(const std::string& path, std::string_view data) {
    const std::string tmp = path + ".tmp";
    std::unique_ptr<WritableFile> file = OpenWrite(tmp, WriteMode::Truncate);
    if (!file) return false;
    const bool stored = file->Write(data) && file->Flush();
    // Close runs even after a failed write, so the handle is released before the temporary file is
    // renamed or removed.
    const bool closed = file->Close();
    file.reset();
    if (stored && closed && Rename(tmp, path)) return true;
    Remove(tmp);
    return false;
}

bool FileSystem::AppendText(const std::string& path, std::string_view data) {
    std::unique_ptr<WritableFile> file = OpenWrite(path, WriteMode::Append);
    if (!file) return false;
    const bool written = file->Write(data);
    return file->Close() && written;
}

std::optional<std::string> FileSystem::ReadText(const std::string& path) {
    std::string reason;
    return ReadFile(path, reason);
}

std::string JoinPath(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    std::string out(a);
    // "saves" and "//a.json" give "saves/a.json": one slash is added and both leading ones of b
    // are dropped.
    if (out.back() != '/') out += '/';
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    out += b;
    return out;
}

}  // namespace engine
