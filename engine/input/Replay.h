#pragma once
// A recorded run: what it needs to start the same way (seed, content, scene, the data folder's files it
// reads at start), the frame time and input of every frame, and the state hash it ended with, so that
// playing it back can check that it ends the same.
//
// File format (all numbers little-endian, floats as IEEE-754 single precision):
//   "TVRP", u32 format version, u32 seed, u64 content hash, u64 final state hash, i64 level index,
//   u8 auto start (0 or 1), u32 scene name length (at most kMaxSceneName), scene name bytes,
//   u32 data file count (at most DataSnapshot::kMaxFiles), then per data file: u32 name length, name
//   bytes, u8 readable (0 or 1), u32 byte count, its bytes (or the reason it cannot be read),
//   u32 frame count, then per frame: f32 dt, u8 has touch (0 or 1), u8 touch phase, u8 application
//   notices, f32 touch x, f32 touch y, f32 screen width, f32 screen height,
//   u64 checksum: FNV-1a 64 of every byte before it.
// Any changed byte changes the checksum, so a damaged file is refused, never half read. A file is read
// whole and, like every data file, at most FileSystem::kMaxFileSize bytes: with the data files' bound
// (DataSnapshot::kMaxBytes), still about three hours at 60 frames per second.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/storage/DataSnapshot.h"

namespace engine {

class FileSystem;

struct Replay {
    static constexpr std::uint32_t kFormatVersion = 2;
    static constexpr std::size_t kMaxSceneName = 1024;

    std::uint32_t seed = 0;
    std::uint64_t contentHash = 0;
    /// What the run started with: its scene, its level and whether that level started without a touch.
    std::string scene;
    std::int64_t level = 0;
    bool autoStart = false;
    /// The data folder's files that the run reads at start, as they were before it began.
    DataSnapshot data;
    std::vector<RecordedFrame> frames;
    std::uint64_t finalStateHash = 0;

    friend bool operator==(const Replay&, const Replay&) = default;
};

class ReplayFile {
public:
    /// The file's bytes.
    static std::string Encode(const Replay& replay);
    /// Reads the file's bytes into `out`. On any fault returns false with `error` naming what is wrong
    /// ("checksum mismatch: the file is damaged", "frame 12: touch phase 9 is not a phase",
    /// "data file 0: \"../x\" is not a file name") and leaves `out` unchanged.
    static bool Decode(std::string_view bytes, Replay& out, std::string& error);

    /// Writes the file at once (atomically). False with `error` ("<path>: cannot be written").
    static bool Save(FileSystem& fs, const std::string& path, const Replay& replay, std::string& error);
    /// False with `error` starting with the path ("<path>: cannot be read (does not exist)",
    /// "<path>: <decode fault>").
    static bool Load(FileSystem& fs, const std::string& path, Replay& out, std::string& error);
};

}  // namespace engine
