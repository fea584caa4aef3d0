#pragma once
// A MemoryFileSystem that fails one chosen step of file writing, as a full disk, a read-only folder or a
// crash would: opening for writing, writing (half the data is stored, as on a full disk), flushing,
// closing, or renaming. `failAt` is checked at every call, so a step keeps failing until it is reset.
#include <memory>
#include <optional>
#include <ostream>

#include "engine/storage/MemoryFileSystem.h"

namespace testing_support {

enum class FileStep { Open, Write, Flush, Close, Rename };

inline std::ostream& operator<<(std::ostream& os, FileStep step) {
    const char* names[] = {"Open", "Write", "Flush", "Close", "Rename"};
    return os << names[static_cast<int>(step)];
}

class FaultyFileSystem final : public engine::FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path, std::string& reason) override {
        return memory.ReadFile(path, reason);
    }
    std::unique_ptr<engine::WritableFile> OpenWrite(const std::string& path,
                                                    engine::WriteMode mode) override {
        if (failAt == FileStep::Open) return nullptr;
        return std::make_unique<File>(*this, memory.OpenWrite(path, mode));
    }
    bool Exists(const std::string& path) override { return memory.Exists(path); }
    bool Rename(const std::string& from, const std::string& to) override {
        return failAt != FileStep::Rename && memory.Rename(from, to);
    }
    bool Remove(const std::string& path) override { return memory.Remove(path); }
    std::vector<std::string> ListFiles(const std::string& dir,
                                       std::vector<engine::FileProblem>& problems) override {
        return memory.ListFiles(dir, problems);
    }

    engine::MemoryFileSystem memory;
    std::optional<FileStep> failAt;

private:
    class File final : public engine::WritableFile {
    public:
        File(FaultyFileSystem& owner, std::unique_ptr<engine::WritableFile> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        bool Write(std::string_view data) override {
            if (owner_.failAt != FileStep::Write) return inner_->Write(data);
            inner_->Write(data.substr(0, data.size() / 2));
            return false;
        }
        bool Flush() override { return owner_.failAt != FileStep::Flush && inner_->Flush(); }
        bool Close() override { return owner_.failAt != FileStep::Close && inner_->Close(); }

    private:
        FaultyFileSystem& owner_;
        std::unique_ptr<engine::WritableFile> inner_;
    };
};

}  // namespace testing_support
