/*
 * Writes a value's fields as JSON text and reads them back. The fields are reached through the
 * untyped `fn` and its `visit` function, run between BeginRecord and EndRecord in both directions.
 */
#include "engine/assets/JsonUtility.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentDiagnostics.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/JsonFieldWriter.h"
#include "engine/core/Log.h"

namespace engine {

std::string JsonUtility::WriteImpl(void* fn, VisitFn visit) {
    JsonFieldWriter writer;
    writer.BeginRecord();
    visit(fn, writer);
    writer.EndRecord();
    return writer.str();
}

bool JsonUtility::ReadImpl(std::string_view text, std::string_view source, void* fn, VisitFn visit) {
    // The last argument turns exceptions off, so malformed text gives a discarded value instead.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error(std::string(source) + ": malformed JSON");
        return false;
    }
    ContentDiagnostics diagnostics;
    // Without a resolver, any non-empty reference string is reported as an error.
    JsonFieldReader reader(doc, source, "", diagnostics, nullptr);
    if (!reader.BeginRecord()) return false;
    visit(fn, reader);
    reader.EndRecord();
    // True means the text was a JSON object; faults in single fields are logged but do not change
    // the result.
    return true;
}

}  // namespace engine
