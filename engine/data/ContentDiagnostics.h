#pragma once
// Collects the faults found while reading data: each is logged at once as one line naming the file and
// the JSON pointer ("content/templates/Enemy.json: /components/2/maxSpeed: expected a number"); faults of a
// path rather than of a document name the path alone ("content/templates/Gun.json: dangling symlink").
#include <string>
#include <string_view>

namespace engine {

class ContentDiagnostics {
public:
    void Error(std::string_view file, std::string_view pointer, std::string_view message);
    void Warning(std::string_view file, std::string_view pointer, std::string_view message);
    /// An error of the path itself, not of a JSON document: "<path>: <message>".
    void PathError(std::string_view path, std::string_view message);

    int errors() const { return errors_; }
    int warnings() const { return warnings_; }
    /// Files with at least one error.
    int filesWithErrors() const { return filesWithErrors_; }

private:
    void Count(std::string_view file);
    static std::string Line(std::string_view file, std::string_view pointer, std::string_view message);
    int errors_ = 0;
    int warnings_ = 0;
    int filesWithErrors_ = 0;
    std::string lastErrorFile_;
};

}  // namespace engine
