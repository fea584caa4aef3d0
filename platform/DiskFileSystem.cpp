#include "platform/DiskFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

class DiskFile final : public engine::WritableFile {
public:
    explicit DiskFile(std::FILE* file) : file_(file) {}
    ~DiskFile() override {
        if (file_) std::fclose(file_);
    }

    bool Write(std::string_view data) override {
        return file_ && std::fwrite(data.data(), 1, data.size(), file_) == data.size();
    }
    bool Flush() override { return file_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0; }
    bool Close() override {
        if (!file_) return false;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed;
    }

private:
    std::FILE* file_;
};

/// Makes a rename inside `dir` durable; best effort, as some file systems refuse to sync a folder.
void SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> DiskFileSystem::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::uint64_t> DiskFileSystem::RegularFileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

std::unique_ptr<engine::WritableFile> DiskFileSystem::OpenWrite(const std::string& path, engine::WriteMode mode) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), mode == engine::WriteMode::Append ? "ab" : "wb");
    if (!f) return nullptr;
    return std::make_unique<DiskFile>(f);
}

bool DiskFileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool DiskFileSystem::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return false;
    SyncFolder(fs::path(to).parent_path());
    return true;
}

bool DiskFileSystem::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

std::vector<std::string> DiskFileSystem::ListFiles(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path base(dir);
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), base, ec).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace platform
