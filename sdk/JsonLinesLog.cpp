/*
 * Writes records as lines of a file, remembering between calls only whether the last append
 * failed.
 */
#include "sdk/JsonLinesLog.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

namespace sdk {

void JsonLinesLog::Append(std::string_view json) {
    std::string line(json);
    // Joined first, so record and line break go out in one append.
    line += '\n';
    if (fs_.AppendText(path_, line)) {
        failing_ = false;
        return;
    }
    if (!failing_)
        engine::Log::Error(path_ + ": event could not be recorded; events are dropped until it can");
    failing_ = true;
}

}  // namespace sdk
