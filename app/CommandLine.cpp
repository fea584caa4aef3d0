/*
 * Turns the program's arguments into Options, or into a text and an exit code to stop with. One
 * table describes the options, and the lookup, the check against the run mode and the help text
 * all read it. Parse lets each option's entry convert its own value and write it into Options. An
 * option may also change the mode, so whether the options fit together is checked only after the
 * last argument has been read. The helpers above Parse check values and word the messages.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "app/ExitCode.h"
#include "game/level/LevelGenerator.h"

namespace app {
namespace {

// The modes that take their setup from the command line. Replay is left out on purpose, so an
// entry that also works with a replay has to add kReplay itself.
constexpr OptionSpec::Modes kAllModes =
    ModeBit(RunMode::Window) | ModeBit(RunMode::Headless) | ModeBit(RunMode::PrintLevel);
/// A replay takes its seed, scene and frames from the recording: only these options go with it.
constexpr OptionSpec::Modes kReplay = ModeBit(RunMode::Replay);
// The modes in which the game is played live. Options marked with this alone are refused by Parse
// for --print-level and --replay.
constexpr OptionSpec::Modes kRuns = ModeBit(RunMode::Window) | ModeBit(RunMode::Headless);

/// The text as given, cut short when long, for error lines.
std::string Quoted(std::string_view text) {
    // Text of exactly 40 characters is shown whole; one of 41 shows its first 40 followed by the
    // dots.
    constexpr std::size_t kShown = 40;
    return fmt::format("\"{}{}\"", text.substr(0, kShown), text.size() > kShown ? "..." : "");
}

// Reads a decimal number that must fill the whole text and lie within min and max, both included.
// `out` is written only on success, `error` only on failure.
bool Whole(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it can't use, so "12x" gives 12 with `end` at the x
    // and is refused by `end != last`. A number too big for 64 bits comes back through `ec`, and
    // leading blanks or a plus sign are not accepted either.
    if (text.empty() || ec != std::errc() || end != last || value < min || value > max) {
        error = fmt::format("expected a whole number from {} to {}, not {}", min, max, Quoted(text));
        return false;
    }
    out = value;
    return true;
}

// `what` completes the sentence "expected ..."; Parse later puts the option's name in front of it.
bool NotEmpty(std::string_view text, std::string_view what, std::string& error) {
    if (!text.empty()) return true;
    error = fmt::format("expected {}", what);
    return false;
}

// Each entry holds the name, the placeholder of the value, the help text, the modes it works in
// and the function that applies it. An empty placeholder means the option takes no value. An apply
// function that returns false must have filled `error`. The order here is the order in the help.
const OptionSpec kTable[] = {
    {"--headless", "",
     "Run without a window at a fixed 1/60 s per frame and print one line of statistics at exit",
     kAllModes | kReplay,
     [](std::string_view, Options& o, std::string&) {
         // Only the default mode gives way, so --replay or --print-level keeps its mode whether it
         // comes before or after --headless. The flag below still records the request, which Parse
         // needs for a replay.
         if (o.mode == RunMode::Window) o.mode = RunMode::Headless;
         o.headless = true;
         return true;
     }},
    {"--print-level", "",
     "Build one level of the game scene, print its sections in play order, whether it is a boss level and "
     "the "
     "number of weapon boxes, then exit",
     kAllModes,
     [](std::string_view, Options& o, std::string&) {
         // Set whatever the mode was. Together with --replay the later of the two wins, and the
         // mode check in Parse then refuses the other one.
         o.mode = RunMode::PrintLevel;
         return true;
     }},
    {"--frames", "N",
     "Frames to run at a fixed 1/60 s each, then print one line of statistics (default 600 headless; a "
     "window without it runs until it is closed); the level starts at once",
     ModeBit(RunMode::Window) | ModeBit(RunMode::Headless),
     [](std::string_view v, Options& o, std::string& error) {
         std::int64_t n = 0;
         // The upper limit is that of int, so the cast below can't change the number.
         if (!Whole(v, 0, std::numeric_limits<int>::max(), n, error)) return false;
         o.frames = static_cast<int>(n);
         // Zero is a valid count, so the number alone can't tell whether the option was given.
         o.framesGiven = true;
         return true;
     }},
    {"--window", "WxH",
     "Window size in pixels, each from 90 to 8192 (default 720x1280, or what the display fits)",
     ModeBit(RunMode::Window),
     [](std::string_view v, Options& o, std::string& error) {
         // The text is split at the first x: "720x1280" gives "720" and "1280". With "720x1280x2"
         // the second part is "1280x2", which Whole refuses.
         const auto x = v.find_first_of("xX");
         std::int64_t w = 0, h = 0;
         std::string ignored;
         // The test for a missing x has to come first, since the || then skips the substr calls
         // that count from it. The messages from Whole are dropped in favour of one that describes
         // the whole WxH form.
         if (x == std::string_view::npos || !Whole(v.substr(0, x), 90, 8192, w, ignored) ||
             !Whole(v.substr(x + 1), 90, 8192, h, ignored)) {
             error = fmt::format("expected WIDTHxHEIGHT, each from 90 to 8192 (like 720x1280), not {}",
                                 Quoted(v));
             return false;
         }
         o.windowWidth = static_cast<int>(w);
         o.windowHeight = static_cast<int>(h);
         return true;
     }},
    {"--screenshot", "FILE", "With --frames N: write frame N as a PNG file; with --replay, its last frame",
     ModeBit(RunMode::Window) | kReplay,
     [](std::string_view v, Options& o, std::string& error) {
         o.screenshot = v;
         return NotEmpty(v, "a file path", error);
     }},
    {"--seed", "N", "Seed of the engine's random source (default: drawn afresh for each launch)", kAllModes,
     [](std::string_view v, Options& o, std::string& error) {
         std::int64_t n = 0;
         // The range is that of the 32-bit seed, 0 to 4294967295, so no two accepted numbers end
         // up as the same seed.
         if (!Whole(v, 0, std::numeric_limits<std::uint32_t>::max(), n, error)) return false;
         o.seed = static_cast<std::uint32_t>(n);
         o.seedGiven = true;
         return true;
     }},
    {"--threads", "N",
     "Threads that step the crowd of enemies, 1 to 8 (default: the machine's cores, at most 4); the run's "
     "outcome is the same for every count",
     kRuns | kReplay,
     [](std::string_view v, Options& o, std::string& error) {
         std::int64_t n = 0;
         if (!Whole(v, 1, 8, n, error)) return false;
         o.threads = static_cast<int>(n);
         return true;
     }},
    {"--level", "N",
     "Zero-based level index to print (default 0), or with --autoplay the level to start at, from a fresh "
     "saved record in a data folder in memory (the player's data folder is not used); play otherwise "
     "continues at the saved player level",
     ModeBit(RunMode::PrintLevel) | kRuns,
     [](std::string_view v, Options& o, std::string& error) {
         // Level 0 can be asked for explicitly, so Parse relies on this flag rather than on the
         // number to refuse --level in a run without --autoplay.
         o.levelGiven = true;
         return Whole(v, 0, Tolvane::LevelGenerator::kMaxLevelIdx, o.level, error);
     }},
    {"--autoplay", "",
     "A bot plays: it steers the character with touches, releases the wave when charged and walks into the "
     "end zone; one line per level played and a summary; the level starts at once",
     kRuns,
     [](std::string_view, Options& o, std::string&) {
         o.autoplay = true;
         return true;
     }},
    {"--levels", "N", "With --autoplay: stop once N levels were played, won or lost (default: no limit)",
     kRuns,
     [](std::string_view v, Options& o, std::string& error) {
         std::int64_t n = 0;
         // The smallest count accepted is 1, which lets Parse take a value above zero as the sign
         // that --levels was given.
         if (!Whole(v, 1, std::numeric_limits<int>::max(), n, error)) return false;
         o.levels = static_cast<int>(n);
         return true;
     }},
    {"--policy", "NAME",
     "With --autoplay: how the bot plays, planning (the default: it reads the crowd and plans its way) or "
     "naive (as a newcomer: it runs round a wide circle and releases the wave whenever the gauge is full)",
     kRuns,
     [](std::string_view v, Options& o, std::string& error) {
         // Naming the default policy leaves the same value as leaving the option out; the flag
         // keeps the two apart for the check in Parse.
         o.policyGiven = true;
         if (v == "planning") {
             o.policy = AutoplayPolicy::Planning;
         } else if (v == "naive") {
             o.policy = AutoplayPolicy::Naive;
         } else {
             error = fmt::format("expected planning or naive, not {}", Quoted(v));
             return false;
         }
         return true;
     }},
    {"--scene", "PATH", "Scene to load, as a content path (default scenes/Game; the demo is scenes/Demo)",
     kAllModes,
     [](std::string_view v, Options& o, std::string& error) {
         o.scene = v;
         return NotEmpty(v, "a content path such as scenes/Demo", error);
     }},
    {"--content", "DIR", "Content folder (default: content/ in the working folder or beside the game)",
     kAllModes | kReplay,
     [](std::string_view v, Options& o, std::string& error) {
         o.contentDir = v;
         return NotEmpty(v, "a folder path", error);
     }},
    {"--data-dir", "DIR",
     "Folder for saved progress and settings, created if missing (default: the user's data "
     "folder); a replay plays in a folder in memory that holds what the recorded run's folder held",
     kAllModes,
     [](std::string_view v, Options& o, std::string&) {
         o.dataDir = v;
         // Read by Parse, which refuses a data folder next to --level in a run.
         o.dataDirGiven = true;
         return true;
     }},
    {"--record", "FILE",
     "Write the run's input, frame by frame, with the seed, the scene, the content's fingerprint and the "
     "data folder's files as the run found them, to FILE when the run ends",
     kRuns,
     [](std::string_view v, Options& o, std::string& error) {
         o.recordPath = v;
         return NotEmpty(v, "a file path", error);
     }},
    {"--replay", "FILE",
     "Play back a run recorded with --record, with its seed, scene and frame times, and say whether it ends "
     "in the recorded state",
     kReplay,
     [](std::string_view v, Options& o, std::string& error) {
         o.mode = RunMode::Replay;
         o.replayPath = v;
         return NotEmpty(v, "a file path", error);
     }},
};

// Words the mode the run ended up in, to follow "does nothing" in an error line. ModesText words
// the modes an option would work in instead, hence the different phrases for headless.
std::string_view CurrentModeText(RunMode mode) {
    switch (mode) {
        case RunMode::Window: return "in a windowed run";
        case RunMode::Headless: return "in a headless run";
        case RunMode::PrintLevel: return "with --print-level";
        case RunMode::Replay: return "with --replay";
    }
    // Reached only by a value that is none of the modes above.
    return {};
}

std::string ModesText(OptionSpec::Modes modes) {
    // One phrase per bit set, in a fixed order: kRuns becomes "in a windowed run or with
    // --headless".
    std::vector<std::string_view> parts;
    if (modes & ModeBit(RunMode::Window)) parts.push_back("in a windowed run");
    if (modes & ModeBit(RunMode::Headless)) parts.push_back("with --headless");
    if (modes & ModeBit(RunMode::PrintLevel)) parts.push_back("with --print-level");
    if (modes & ModeBit(RunMode::Replay)) parts.push_back("with --replay");
    return fmt::format("{}", fmt::join(parts, " or "));
}

/// `text` in lines of at most kHelpWidth columns, the ones after the first indented by `indent`.
std::string Wrap(const std::string& text, std::size_t indent) {
    // The indent counts for the first line too, because Help has already filled those columns with
    // the option's name. With an indent of 20 that leaves 80 characters of text per line.
    constexpr std::size_t kHelpWidth = 100;
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::string word =
            text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        start = space == std::string::npos ? text.size() : space + 1;
        // The 1 is the space before the word. The test for an empty line lets a word that is too
        // long by itself stand on its own line, uncut, without a blank line before it.
        if (!line.empty() && indent + line.size() + 1 + word.size() > kHelpWidth) {
            out += line + "\n" + std::string(indent, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

// Every refusal in Parse goes through here, so they share the exit code and the hint about --help.
CommandLine::Result Usage(const std::string& text) {
    return {false, kExitUsage, "error: " + text + "\nRun with --help to see the options.\n"};
}

}  // namespace

// The span points at the table itself, which lives as long as the program.
std::span<const OptionSpec> CommandLine::Table() { return kTable; }

// `args` must not include the program's name, since the first element is already read as an
// option. Values go straight into `options`, so after a usage error it still holds what the
// earlier arguments wrote.
CommandLine::Result CommandLine::Parse(std::span<const char* const> args, Options& options) {
    std::vector<const OptionSpec*> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help ends the parsing at once and counts as a normal end. Arguments are read from left
        // to right, so a mistake before --help is reported instead.
        if (arg == "-h" || arg == "--help") return {false, kExitOk, Help()};
        // Only the first equals sign splits, so a value may contain more of them: "--record=a=b"
        // gives the value "a=b". Without one, `eq` is npos and the name is the whole argument.
        const auto eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const auto option = std::find_if(std::begin(kTable), std::end(kTable),
                                         [&](const OptionSpec& s) { return s.name == name; });
        if (option == std::end(kTable)) {
            // The rfind call tests for a leading dash. A misspelt option is shown without its
            // "=value" part, a stray word in full.
            return Usage(arg.rfind("-", 0) == 0 ? fmt::format("unknown option {}", Quoted(name))
                                                : fmt::format("unexpected argument {}", Quoted(arg)));
        }
        // Table entries are compared by address, so "--seed 1 --seed=2" counts as a repeat
        // although the two are written differently.
        if (std::find(given.begin(), given.end(), &*option) != given.end()) {
            return Usage(fmt::format("{} is given more than once", option->name));
        }
        given.push_back(&*option);
        std::string_view value;
        if (option->value.empty()) {
            if (eq != std::string_view::npos) return Usage(fmt::format("{} takes no value", option->name));
        } else if (eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it starts with and moves the loop past it. With
            // "--frames -5" the -5 therefore reaches Whole, which refuses it for its range.
            value = args[++i];
        } else {
            return Usage(fmt::format("{}: expected a value ({})", option->name, option->value));
        }
        std::string error;
        if (!option->apply(value, options, error)) return Usage(fmt::format("{}: {}", option->name, error));
    }
    const RunMode mode = options.mode;
    // The mode is final only now, as --replay may come last. For "--frames 600 --replay run" the
    // mode is Replay, which the entry of --frames lacks, so the order of the arguments makes no
    // difference to the answer.
    for (const OptionSpec* option : given) {
        if ((option->modes & ModeBit(mode)) == 0) {
            return Usage(fmt::format("{} does nothing {}; it is used {}", option->name, CurrentModeText(mode),
                                     ModesText(option->modes)));
        }
    }
    const bool run = mode == RunMode::Window || mode == RunMode::Headless;
    // The mode check lets --level through in a run because --autoplay uses it there, so the link
    // between the two options needs its own test. The same holds for --levels and --policy below.
    if (run && !options.autoplay && options.levelGiven) {
        return Usage(
            fmt::format("--level does nothing {} without --autoplay; it is used with --print-level or "
                        "--autoplay (play continues at the saved player level)",
                        CurrentModeText(mode)));
    }
    if (run && !options.autoplay && options.levels > 0) return Usage("--levels needs --autoplay");
    if (run && !options.autoplay && options.policyGiven) return Usage("--policy needs --autoplay");
    // A run with --level that gets this far also has --autoplay, since the check above has turned
    // away the others.
    if (run && options.levelGiven && options.dataDirGiven) {
        return Usage(
            "--data-dir does nothing with --autoplay --level: the run plays in a data folder in memory");
    }
    // A plain headless run with --screenshot has already failed the mode check. A replay keeps its
    // own mode even with --headless, so here the flag has to be tested.
    if (!options.screenshot.empty() && options.mode == RunMode::Replay && options.headless) {
        return Usage("--screenshot needs a window: drop --headless");
    }
    // In a window the frame count also picks the frame to write; a replay writes its last frame
    // and needs no count.
    if (!options.screenshot.empty() && options.mode == RunMode::Window && !options.framesGiven) {
        return Usage("--screenshot needs --frames N, the frame to write");
    }
    return {};
}

std::string CommandLine::Help() {
    std::string text =
        "Usage: arcade [options]\n"
        "Tolvane, a 3D arcade shooter. Without --headless or --print-level the game opens a window.\n\n"
        "Options:\n";
    // Built from the table, so a new entry shows up here without further work.
    for (const OptionSpec& option : kTable) {
        const std::string head =
            option.value.empty() ? std::string(option.name) : fmt::format("{} {}", option.name, option.value);
        // The note is left out for options that work in all three modes of kAllModes and for those
        // of a replay alone. --frames gets " (used in a windowed run or with --headless)".
        const std::string only = (option.modes & kAllModes) == kAllModes || option.modes == kReplay
                                     ? ""
                                     : fmt::format(" (used {})", ModesText(option.modes));
        // Two blanks, a name column of 17 and one more blank make the 20 columns passed to Wrap.
        // The longest head, "--screenshot FILE", fills the 17 exactly; a longer one would push its
        // first line out of step, so both numbers have to change together.
        text += fmt::format("  {:<17} {}\n", head, Wrap(std::string(option.help) + only, 20));
    }
    // Listed by hand because Parse answers these two before it looks in the table.
    text += fmt::format("  {:<17} {}\n", "-h, --help", "Print this help and exit");
    text += fmt::format(
        "\nExit codes:\n"
        "  {:<3} the run ended normally (or the help was printed)\n"
        "  {:<3} run-time failure: no display for a windowed run, a data folder that cannot be used\n"
        "  {:<3} invalid or missing content, or a replay that cannot be played; the log lists every fault\n"
        "  {:<3} usage error: an unknown option, a bad value, an option the chosen mode does not use\n",
        static_cast<int>(kExitOk), static_cast<int>(kExitRunFailure), static_cast<int>(kExitInvalidContent),
        static_cast<int>(kExitUsage));
    return text;
}

}  // namespace app
