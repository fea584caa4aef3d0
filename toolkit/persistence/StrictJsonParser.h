#pragma once
// Parses JSON that the program wrote itself and must trust (the saved record) with the engine's parser,
// and refuses what a lenient reader would quietly resolve: besides malformed text, a key repeated within
// one object (the lenient reader keeps the last one), nesting deeper than kMaxDepth, and integers beyond
// the signed 64-bit range. Each fault is logged as "<source>: <JSON pointer>: <message>".
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Pelk::Toolkit {

class StrictJsonParser {
public:
    static constexpr int kMaxDepth = 64;

    /// False, with the first fault logged and `out` unspecified, when the text is refused.
    static bool Parse(std::string_view text, std::string_view source, nlohmann::json& out);
};

}  // namespace Pelk::Toolkit
