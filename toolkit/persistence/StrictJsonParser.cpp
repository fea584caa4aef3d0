#include "toolkit/persistence/StrictJsonParser.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/core/Log.h"

namespace Pelk::Toolkit {
namespace {

/// Where the parser stands, for the pointer of a fault.
class PointerTracker {
public:
    void Open(bool array) { frames_.push_back({array, 0, {}, {}}); }
    void Close() {
        frames_.pop_back();
        Advance();
    }
    /// A key of the innermost object; false when the object already had it.
    bool Key(const std::string& key) {
        Frame& f = frames_.back();
        f.key = key;
        return f.keys.insert(key).second;
    }
    /// A value of the innermost array or object is complete.
    void Advance() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::size_t depth() const { return frames_.size(); }
    std::string Pointer() const {
        std::string out;
        for (const Frame& f : frames_)
            out += '/' + (f.array ? std::to_string(f.index) : engine::PointerToken(f.key));
        return out.empty() ? "/" : out;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };
    std::vector<Frame> frames_;
};

}  // namespace

bool StrictJsonParser::Parse(std::string_view text, std::string_view source, nlohmann::json& out) {
    using Event = nlohmann::json::parse_event_t;
    PointerTracker where;
    std::string fault;
    auto refuse = [&](const std::string& message) {
        if (fault.empty()) fault = where.Pointer() + ": " + message;
    };
    const nlohmann::json::parser_callback_t check = [&](int, Event event, nlohmann::json& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (where.depth() >= static_cast<std::size_t>(kMaxDepth))
                    refuse(fmt::format("nested deeper than {} levels", kMaxDepth));
                where.Open(event == Event::array_start);
                break;
            case Event::object_end:
            case Event::array_end:
                where.Close();
                break;
            case Event::key:
                if (!where.Key(parsed.get<std::string>())) refuse("repeated key");
                break;
            case Event::value:
                if (parsed.is_number_unsigned() &&
                    parsed.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    refuse("number out of range");
                where.Advance();
                break;
        }
        return true;
    };
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), check);
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error(fmt::format("{}: /: malformed JSON (at byte {})", source, e.byte));
        return false;
    } catch (const nlohmann::json::out_of_range&) {
        // A number too large for any numeric type (1e400).
        engine::Log::Error(fmt::format("{}: /: number out of range", source));
        return false;
    } catch (const nlohmann::json::exception&) {
        engine::Log::Error(fmt::format("{}: /: malformed JSON", source));
        return false;
    }
    if (!fault.empty()) {
        engine::Log::Error(fmt::format("{}: {}", source, fault));
        return false;
    }
    return true;
}

}  // namespace Pelk::Toolkit
