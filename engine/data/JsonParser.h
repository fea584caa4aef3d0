#pragma once
// Turns JSON text into a document for every reader of data (content, stored settings, saved records).
// Parsing never throws: malformed text (a NUL byte anywhere included), numbers beyond the range of a
// double ("1e400") and nesting past kMaxDepth give false with one plain reason that says where
// ("malformed JSON at line 3, column 7").
// A key repeated in one object keeps its last value and is listed, so that readers can warn about it.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonParser {
public:
    /// Deepest nesting of arrays and objects accepted. Content object trees stop at 64 levels, which
    /// take about 130 levels of JSON; anything deeper is refused before it is built.
    static constexpr int kMaxDepth = 256;

    struct Result {
        bool ok = false;
        /// Why the text was refused, when it was.
        std::string error;
        /// JSON pointers of the keys that repeat an earlier key of the same object.
        std::vector<std::string> duplicateKeys;
    };

    /// Parses the whole of `text` into `out` (left null when the text is refused).
    static Result Parse(std::string_view text, nlohmann::json& out);
};

}  // namespace engine
