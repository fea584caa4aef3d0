#pragma once
// The cases of a public JSON parser test suite, kept beside the repository in
// ../shared/testdata/json-parser-suite/: "y_*" must be accepted, "n_*" refused, "i_*" may go either way.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct JsonCase {
    std::string name;  // file name
    std::string text;
    char verdict;  // 'y', 'n' or 'i'

    friend void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }
};

inline std::filesystem::path JsonSuiteDir() {
    return std::filesystem::path(REPO_DIR) / ".." / "shared" / "testdata" / "json-parser-suite";
}

/// Every case, sorted by name; empty when the folder is missing.
inline std::vector<JsonCase> JsonSuiteCases() {
    std::vector<JsonCase> cases;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(JsonSuiteDir(), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        cases.push_back({name, text.str(), name[0]});
    }
    std::sort(cases.begin(), cases.end(),
              [](const JsonCase& a, const JsonCase& b) { return a.name < b.name; });
    return cases;
}

/// Why a test that needs the suite is skipped.
inline std::string JsonSuiteMissing() {
    return "no JSON parser suite at " + JsonSuiteDir().string() + " (CI copies shared/ beside the clone)";
}

/// A test name made of the file name, without its extension: letters and digits kept, '+', '-' and '.'
/// spelt out (the suite has names that differ only there), anything else an underscore.
inline std::string JsonSuiteTestName(const JsonCase& c) {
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
