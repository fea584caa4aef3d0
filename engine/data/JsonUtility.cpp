/*
 * Runs a record's field visitor over a JsonFieldWriter or a JsonFieldReader, opening and closing
 * the top-level record around it. The callable arrives as a void pointer, and `visit` casts it
 * back to its real type.
 */
#include "engine/data/JsonUtility.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/ContentDiagnostics.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/data/JsonParser.h"

namespace engine {

std::string JsonUtility::WriteImpl(void* fn, VisitFn visit) {
    JsonFieldWriter writer;
    writer.BeginRecord();
    visit(fn, writer);
    writer.EndRecord();
    return writer.str();
}

bool JsonUtility::ReadImpl(std::string_view text, std::string_view source, void* fn, VisitFn visit) {
    nlohmann::json doc;
    const JsonParser::Result parsed = JsonParser::Parse(text, doc);
    ContentDiagnostics diagnostics;
    for (const std::string& pointer : parsed.duplicateKeys) {
        diagnostics.Warning(source, pointer, "duplicate key; the last value is used");
    }
    if (!parsed.ok) {
        Log::Error(std::string(source) + ": " + parsed.error);
        return false;
    }
    // With no resolver, a reference other than null or an empty path is an error. Faults in single
    // fields are logged, yet the result is still true.
    JsonFieldReader reader(doc, source, "", diagnostics, nullptr);
    if (!reader.BeginRecord()) return false;
    visit(fn, reader);
    reader.EndRecord();
    return true;
}

}  // namespace engine
