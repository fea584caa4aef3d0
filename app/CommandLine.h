#pragma once
// The game's command line: one table of options (CommandLine::Options()), each with the value it takes,
// its help and the run modes it does something in. Parsing applies the table's rules in order:
//   - "--name value" and "--name=value"; a flag takes no value; "-h" and "--help" print the help;
//   - an option given twice, an unknown option, a stray argument or a bad value is a usage error;
//   - an option the chosen mode does not use is refused with a line saying so, never silently ignored.
// Numbers are whole decimal numbers within their option's bounds; errors quote what was given.
// --autoplay works in a window and headless; --levels, --policy and, in those runs, --level need it.
// A new option is one more row: its name, value, help, modes and the function that stores its value.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/autoplay/AutoplayPolicy.h"

namespace app {

/// What a run does: a window (the default), a headless run (--headless), printing one level
/// (--print-level, with or without --headless), or playing a recorded run back (--replay FILE, with or
/// without --headless). The game scene is the default scene of every mode but a replay, which plays the
/// recorded one.
enum class RunMode { Window, Headless, PrintLevel, Replay };

struct Options {
    RunMode mode = RunMode::Window;
    int frames = 600;
    /// --frames was given: a windowed run then stops after that many frames too.
    bool framesGiven = false;
    /// 0: the window's default size.
    int windowWidth = 0;
    int windowHeight = 0;
    /// PNG file for the last frame of a windowed run with --frames.
    std::string screenshot;
    std::uint32_t seed = 1;
    /// Threads of the crowd solver; 0: the machine's cores, at most 4. Results do not depend on it.
    int threads = 0;
    /// --seed was given: the run repeats; otherwise each launch draws its own seed.
    bool seedGiven = false;
    /// Content path of the scene; empty for the mode's default.
    std::string scene;
    /// Zero-based level index: the one --print-level prints, or the one --autoplay starts at.
    std::int64_t level = 0;
    /// --level was given.
    bool levelGiven = false;
    /// --autoplay: a bot plays the game through the input layer.
    bool autoplay = false;
    /// --levels N: an autoplay run ends once N levels were played (won or lost); 0 when not given.
    int levels = 0;
    /// --policy: how the autoplay bot plays.
    AutoplayPolicy policy = AutoplayPolicy::Planning;
    bool policyGiven = false;
    /// Empty: the platform's data folder.
    std::string dataDir;
    bool dataDirGiven = false;
    /// Empty: found next to the working folder or the executable.
    std::string contentDir;
    /// --headless was given (a replay can play in a window or without one).
    bool headless = false;
    /// --record FILE: where to write the run's recording; empty for none.
    std::string recordPath;
    /// --replay FILE.
    std::string replayPath;
};

/// One row of the option table.
struct OptionSpec {
    /// Set of RunMode values, one bit each.
    using Modes = unsigned;

    std::string_view name;
    /// Placeholder of the value in the help ("N", "DIR"); empty for a flag.
    std::string_view value;
    std::string_view help;
    Modes modes;
    /// Stores `value` (empty for a flag) into `options`; false with `error` set when it is not valid.
    bool (*apply)(std::string_view value, Options& options, std::string& error);
};

constexpr OptionSpec::Modes ModeBit(RunMode mode) { return 1u << static_cast<unsigned>(mode); }

class CommandLine {
public:
    /// Run with the options, or print `text` (the help on stdout, an error on stderr) and exit.
    struct Result {
        bool run = true;
        int exitCode = 0;
        std::string text;
    };

    /// Parses the arguments after the program name.
    static Result Parse(std::span<const char* const> args, Options& options);
    static std::span<const OptionSpec> Table();
    /// Usage, the options with the modes they apply to, and the exit codes.
    static std::string Help();
};

}  // namespace app
