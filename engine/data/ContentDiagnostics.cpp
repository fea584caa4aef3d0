/*
 * Turns each data fault into one log line at once and keeps running totals of errors, warnings and
 * failing files. Error and PathError share Count, while Warning leaves the file total alone.
 */
#include "engine/data/ContentDiagnostics.h"

#include "engine/core/Log.h"

namespace engine {

std::string ContentDiagnostics::Line(std::string_view file, std::string_view pointer,
                                     std::string_view message) {
    std::string line(file);
    line += ": ";
    line += pointer.empty() ? std::string_view("/") : pointer;
    line += ": ";
    line += message;
    return line;
}

void ContentDiagnostics::Count(std::string_view file) {
    ++errors_;
    // Only the last failing file is remembered: errors for a, a, b count two files, so the errors
    // of one file need to arrive together.
    if (file != lastErrorFile_) {
        ++filesWithErrors_;
        lastErrorFile_ = std::string(file);
    }
}

void ContentDiagnostics::Error(std::string_view file, std::string_view pointer, std::string_view message) {
    Count(file);
    Log::Error(Line(file, pointer, message));
}

void ContentDiagnostics::PathError(std::string_view path, std::string_view message) {
    Count(path);
    Log::Error(std::string(path) + ": " + std::string(message));
}

void ContentDiagnostics::Warning(std::string_view file, std::string_view pointer, std::string_view message) {
    ++warnings_;
    Log::Warning(Line(file, pointer, message));
}

}  // namespace engine
