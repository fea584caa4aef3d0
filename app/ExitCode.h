#pragma once
// The game's exit codes, listed in --help and the README.
namespace app {

enum ExitCode : int {
    /// The run ended normally, or --help was asked for.
    kExitOk = 0,
    /// A run-time failure: no display for a windowed run, a data folder that cannot be used.
    kExitRunFailure = 1,
    /// The content is invalid or missing, or a replay file cannot be played (damaged, another format, other
    /// content): the game refuses to start and the log lists every fault.
    kExitInvalidContent = 2,
    /// The command line is wrong: an unknown option, a bad value, an option the chosen mode does not use.
    kExitUsage = 64,
};

}  // namespace app
