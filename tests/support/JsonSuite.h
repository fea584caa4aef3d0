#pragma once
// The JSON parser suite in tests/data/json-parser-suite as a table for any JSON reader: one case per file,
// with what a JSON parser must do with it.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct JsonSuiteCase {
    enum class Verdict { Accept, Reject, Either };

    std::string name;
    std::string text;
    Verdict verdict;

    friend void PrintTo(const JsonSuiteCase& c, std::ostream* os) { *os << c.name; }
};

/// Every case, sorted by file name. TESTS_DATA_DIR is set by tests/CMakeLists.txt.
inline std::vector<JsonSuiteCase> JsonSuiteCases() {
    namespace fs = std::filesystem;
    std::vector<JsonSuiteCase> cases;
    for (const auto& entry : fs::directory_iterator(fs::path(TESTS_DATA_DIR) / "json-parser-suite")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto verdict = name[0] == 'y'   ? JsonSuiteCase::Verdict::Accept
                             : name[0] == 'n' ? JsonSuiteCase::Verdict::Reject
                                              : JsonSuiteCase::Verdict::Either;
        cases.push_back({name, text.str(), verdict});
    }
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return cases;
}

/// A test name made of the file name, without its extension: letters and digits kept, '+', '-' and '.'
/// spelt out (the suite has names that differ only there), anything else an underscore.
inline std::string JsonSuiteTestName(const JsonSuiteCase& c) {
    std::string out;
    for (char ch : c.name.substr(0, c.name.size() - 5)) {
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            out += ch;
        } else {
            out += ch == '+' ? "Plus" : ch == '-' ? "Minus" : ch == '.' ? "Dot" : "_";
        }
    }
    return out;
}

}  // namespace testing_support
