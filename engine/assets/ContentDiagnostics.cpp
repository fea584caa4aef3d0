/*
 * Counts content errors and warnings and logs each as one line, such as "defs/A: /speed: expected
 * a number".
 */
#include "engine/assets/ContentDiagnostics.h"

#include "engine/core/Log.h"

namespace engine {

std::string ContentDiagnostics::Line(std::string_view file, std::string_view pointer, std::string_view message) {
    std::string line(file);
    line += ": ";
    line += pointer.empty() ? std::string_view("/") : pointer;
    line += ": ";
    line += message;
    return line;
}

void ContentDiagnostics::Error(std::string_view file, std::string_view pointer, std::string_view message) {
    ++errors_;
    // Compares with the last failing file only: errors for A, A, B count two files. A file's
    // errors must arrive together for it to count once.
    if (file != lastErrorFile_) {
        ++filesWithErrors_;
        lastErrorFile_ = std::string(file);
    }
    Log::Error(Line(file, pointer, message));
}

void ContentDiagnostics::Warning(std::string_view file, std::string_view pointer, std::string_view message) {
    ++warnings_;
    Log::Warning(Line(file, pointer, message));
}

}  // namespace engine
