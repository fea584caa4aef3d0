/*
 * Loads, writes and sets aside files named by a path below the persistent data folder. A load
 * passes through stages that can each end it with false: finding the file, reading it, parsing it,
 * visiting its fields and the caller's own check. The visit comes before the last checks, so after
 * a false result the caller's fields may already have changed.
 */
#include "toolkit/persistence/PersitantDataUtils.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/ContentDiagnostics.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/storage/FileSystem.h"
#include "toolkit/persistence/StrictJsonParser.h"

namespace Pelk::Toolkit {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The stamp is 8 digits, a hyphen and 6 digits: 15 characters and a terminator, well within
    // the buffer.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

std::string PersitantDataUtils::GetFullPersitantPath(std::string_view subPath) {
    return engine::JoinPath(engine::Application::persistentDataPath(), subPath);
}

bool PersitantDataUtils::LoadImpl(std::string_view subPath, const VisitFn& visit,
                                  const AfterReadFn& afterRead) {
    const std::string path = GetFullPersitantPath(subPath);
    engine::Log::Info("Loading " + path);
    engine::FileSystem* fs = engine::Application::fileSystem();
    // A file that does not exist gives false without an error being logged, unlike one that exists
    // but cannot be read.
    if (!fs || !fs->Exists(path)) return false;

    std::string reason;
    const std::optional<std::string> text = fs->ReadFile(path, reason);
    if (!text) {
        engine::Log::Error(path + ": /: cannot be read: " + reason);
        return false;
    }
    nlohmann::json doc;
    if (!StrictJsonParser::Parse(*text, path, doc)) return false;

    engine::ContentDiagnostics diagnostics;
    engine::JsonFieldReader reader(doc, path, "", diagnostics, nullptr);
    if (!reader.BeginRecord()) return false;
    visit(reader);
    reader.EndRecord();
    // The errors counted over the whole visit are tested before afterRead, so the caller's check
    // only runs on a record whose fields were read without errors.
    if (diagnostics.errors() > 0) return false;

    std::string pointer, error;
    if (!afterRead(pointer, error)) {
        // An empty pointer stands for the whole document and is shown as a slash.
        engine::Log::Error(fmt::format("{}: {}: {}", path, pointer.empty() ? "/" : pointer, error));
        return false;
    }
    return true;
}

bool PersitantDataUtils::WriteText(std::string_view subPath, const std::string& text) {
    engine::FileSystem* fs = engine::Application::fileSystem();
    return fs && fs->WriteAtomic(GetFullPersitantPath(subPath), text);
}

bool PersitantDataUtils::Exists(std::string_view subPath) {
    engine::FileSystem* fs = engine::Application::fileSystem();
    return fs && fs->Exists(GetFullPersitantPath(subPath));
}

std::optional<std::string> PersitantDataUtils::KeepAside(std::string_view subPath) {
    engine::FileSystem* fs = engine::Application::fileSystem();
    if (!fs) return std::nullopt;
    const std::string path = GetFullPersitantPath(subPath);
    // The stamp only resolves to a second, so two files set aside within the same second would
    // share this name; the loop below then tries the suffixes -2 to -100.
    const std::string base = path + ".corrupt-" + UtcStamp();
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = n == 1 ? base : fmt::format("{}-{}", base, n);
        if (fs->Exists(aside)) continue;
        if (fs->Rename(path, aside)) return aside;
        // A failed rename ends the search, since only a name already taken is a reason to try the
        // next one.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Pelk::Toolkit
