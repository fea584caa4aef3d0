#pragma once
// Runs the game's executable (ARCADE_EXE, defined by the test target) as a separate process.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// Exit code and everything the game printed on either stream; a run that does not end in `seconds` is
/// stopped (code 124).
inline std::pair<int, std::string> RunGame(const std::vector<std::string>& args, int seconds = 60) {
    std::string command = "timeout " + std::to_string(seconds) + " '" + std::string(ARCADE_EXE) + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "the game could not be started"};
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out};
}

}  // namespace testing_support
