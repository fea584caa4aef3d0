/*
 * Keeps the enabled keywords in one process-wide list, searched linearly, where presence means
 * enabled. The list has no lock, so calls from several threads need outside synchronisation.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string>& Enabled() {
    static std::vector<std::string> keywords;
    return keywords;
}

}  // namespace

void Shader::EnableKeyword(std::string_view keyword) {
    // The check keeps entries unique, so enabling twice still needs one disable.
    if (!IsKeywordEnabled(keyword)) Enabled().emplace_back(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    auto& keywords = Enabled();
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto& keywords = Enabled();
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

}  // namespace engine
