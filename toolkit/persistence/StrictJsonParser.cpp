/*
 * Accepts a JSON text only after three checks in a fixed order: the engine's parser must read it,
 * no object may repeat a key, and a recursive walk over the finished tree must find no fault. The
 * first failure is logged and ends the work, by which time `out` may already have been written.
 */
#include "toolkit/persistence/StrictJsonParser.h"

#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonParser.h"

namespace Pelk::Toolkit {
namespace {

/// The first value nested deeper than kMaxDepth or holding an integer past the signed 64-bit range, as
/// "<pointer>: <message>"; empty when there is none.
std::string FindFault(const nlohmann::json& value, const std::string& pointer, int depth) {
    // Only the unsigned form can pass the limit, as a signed one fits by its type:
    // 9223372036854775807 is accepted, 9223372036854775808 refused.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return (pointer.empty() ? "/" : pointer) + ": number out of range";
    }
    if (!value.is_structured()) return {};
    // Scalars have already returned, so only containers count: the top one is at depth 0, the 64th
    // at 63 passes, and a 65th at 64 is refused.
    if (depth >= StrictJsonParser::kMaxDepth) {
        return fmt::format("{}: nested deeper than {} levels", pointer.empty() ? "/" : pointer,
                           StrictJsonParser::kMaxDepth);
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (std::string f = FindFault(value[i], pointer + '/' + std::to_string(i), depth + 1); !f.empty())
                return f;
        }
        return {};
    }
    for (const auto& [key, item] : value.items()) {
        if (std::string f = FindFault(item, pointer + '/' + engine::PointerToken(key), depth + 1); !f.empty())
            return f;
    }
    return {};
}

}  // namespace

bool StrictJsonParser::Parse(std::string_view text, std::string_view source, nlohmann::json& out) {
    const engine::JsonParser::Result result = engine::JsonParser::Parse(text, out);
    if (!result.ok) {
        engine::Log::Error(fmt::format("{}: /: {}", source, result.error));
        return false;
    }
    // The tree holds one value per key, so a repetition shows only in the parser's result.
    if (!result.duplicateKeys.empty()) {
        engine::Log::Error(fmt::format("{}: {}: repeated key", source, result.duplicateKeys.front()));
        return false;
    }
    if (const std::string fault = FindFault(out, "", 0); !fault.empty()) {
        engine::Log::Error(fmt::format("{}: {}", source, fault));
        return false;
    }
    return true;
}

}  // namespace Pelk::Toolkit
