#pragma once
// Appends records to a text file, one JSON object per line, so that a run's events can be read back by
// tests and by hand. A failed append is logged as an error once, until an append succeeds again; the
// event itself is dropped.
#include <string>
#include <string_view>

namespace engine {
class FileSystem;
}

namespace sdk {

class JsonLinesLog {
public:
    JsonLinesLog(engine::FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}

    /// Appends `json` (one compact JSON object, without a line break) and a line break.
    void Append(std::string_view json);

private:
    engine::FileSystem& fs_;
    std::string path_;
    bool failing_ = false;
};

}  // namespace sdk
