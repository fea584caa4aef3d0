#include "engine/data/JsonParser.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFieldReader.h"

namespace engine {
namespace {

using nlohmann::json;

// nlohmann's exception id for a number that does not fit a double.
constexpr int kNumberOverflowId = 406;

std::string LineColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// Builds the document from parser events, like nlohmann's own DOM builder, and also tracks the open
// containers so that nesting is bounded and repeated keys can be named by their pointer.
class DomBuilder final : public nlohmann::json_sax<json> {
public:
    DomBuilder(json& root, std::string_view text, JsonParser::Result& result)
        : root_(root), text_(text), result_(result) {}

    bool null() override { return Add(nullptr) != nullptr; }
    bool boolean(bool v) override { return Add(v) != nullptr; }
    bool number_integer(number_integer_t v) override { return Add(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Add(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Add(v) != nullptr; }
    bool string(string_t& v) override { return Add(std::move(v)) != nullptr; }
    bool binary(binary_t& v) override { return Add(json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        Frame& f = open_.back();
        if (f.node->contains(k)) result_.duplicateKeys.push_back(OpenPointer() + "/" + PointerToken(k));
        f.key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        if (ex.id == kNumberOverflowId) {
            const std::size_t start = position >= lastToken.size() ? position - lastToken.size() : 0;
            result_.error = fmt::format("number out of range at {}", LineColumn(text_, start));
        } else {
            result_.error = "malformed JSON at " + LineColumn(text_, position == 0 ? 0 : position - 1);
        }
        return false;
    }

private:
    struct Frame {
        json* node;
        std::string key;  // key of the member being read, for objects
    };

    json* Add(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& f = open_.back();
        if (f.node->is_array()) {
            f.node->push_back(std::move(value));
            return &f.node->back();
        }
        json& slot = (*f.node)[f.key];
        slot = std::move(value);
        return &slot;
    }

    bool Open(json container) {
        if (open_.size() >= static_cast<std::size_t>(JsonParser::kMaxDepth)) {
            result_.error =
                fmt::format("arrays and objects nested deeper than {} levels", JsonParser::kMaxDepth);
            return false;
        }
        // Elements of the parent never move while this container is open: it is the last one added.
        open_.push_back({Add(std::move(container)), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    /// Pointer of the innermost open container.
    std::string OpenPointer() const {
        std::string pointer;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            const Frame& f = open_[i];
            pointer += "/";
            pointer += f.node->is_array() ? std::to_string(f.node->size() - 1) : PointerToken(f.key);
        }
        return pointer;
    }

    json& root_;
    std::string_view text_;
    JsonParser::Result& result_;
    std::vector<Frame> open_;
};

}  // namespace

JsonParser::Result JsonParser::Parse(std::string_view text, json& out) {
    Result result;
    out = nullptr;
    // nlohmann's lexer takes a NUL byte for the end of the input and would drop what follows it; JSON
    // text never holds one, not even inside a string.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        result.error = "malformed JSON at " + LineColumn(text, nul) + " (a NUL byte)";
        return result;
    }
    DomBuilder builder(out, text, result);
    try {
        result.ok = json::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        // The parser reports faults through the builder; this only catches running out of memory.
        result.error = std::string("cannot be parsed: ") + e.what();
        result.ok = false;
    }
    if (!result.ok) {
        if (result.error.empty()) result.error = "malformed JSON";
        out = nullptr;
    }
    return result;
}

}  // namespace engine
