/*
 * Packs a Replay into one byte string, unpacks it again, and moves that string through a
 * FileSystem. Encode appends each field through Writer and closes with a checksum; Decode walks
 * the same order through Reader, so a field added on one side needs its twin on the other and in
 * the size constants. Reader tests no bounds: its callers compare sizes beforehand. Decode fills a
 * Replay of its own and hands it over last.
 */
#include "engine/input/Replay.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "TVRP";
// 23 bytes: the frame time, three single bytes and four floats. Decode divides by it to test the
// frame count, so it must equal what Encode writes and ReadFrame reads for one frame.
constexpr std::size_t kFrameBytes = 4 + 1 + 1 + 1 + 4 * 4;
// Time of one frame, seconds; a recording holds what World::Tick was given.
constexpr float kMaxFrameTime = 10.f;

// The loop takes the bytes as unsigned: a signed char of 0x80 or more would spread its sign over
// the high bits and change the hash.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Shifting the bytes out lowest first gives the same file on any host: 0x01020304 becomes 04 03 02
// 01.
class Writer {
public:
    std::string bytes;

    void U8(std::uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
};

// Runs over a view it does not own, so that view must outlive it. The reads advance at_ without
// testing the end; remaining() is there for callers to ask first.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - at_; }
    std::uint8_t U8() { return static_cast<std::uint8_t>(bytes_[at_++]); }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        // The cast comes before the shift, as a plain byte would widen to a signed int and its top
        // bit would land in the sign.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    std::string_view Bytes(std::size_t n) {
        const std::string_view s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Bytes before the first frame for a scene name of `sceneLength` bytes and no data files.
constexpr std::size_t HeaderBytes(std::size_t sceneLength) {
    // 49 for an empty name, in the order Encode writes; the last two fours are the data file count
    // and the frame count.
    return 4 + 4 + 4 + 8 + 8 + 8 + 1 + 4 + sceneLength + 4 + 4;
}
// What follows the data files at least: the frame count and the checksum.
constexpr std::size_t kAfterData = 4 + 8;

std::size_t DataBytes(const DataSnapshot& data) {
    std::size_t n = 4;
    for (const DataFile& file : data.files) n += 4 + file.name.size() + 1 + 4 + file.bytes.size();
    return n;
}

bool ReadData(Reader& r, DataSnapshot& out, std::string& error) {
    // Keeps the frame count and the checksum out of a data file's reach, so Decode can still read
    // both after the loop.
    const auto fits = [&](std::size_t n) { return r.remaining() >= n + kAfterData; };
    const std::uint32_t count = r.U32();
    // Tested before the resize, so a wild count costs no memory.
    if (count > DataSnapshot::kMaxFiles) {
        error = fmt::format("{} data files are more than {}", count, DataSnapshot::kMaxFiles);
        return false;
    }
    out.files.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        DataFile& file = out.files[i];
        const auto fault = [&](const std::string& what) {
            error = fmt::format("data file {}: {}", i, what);
            return false;
        };
        if (!fits(4)) return fault("does not fit the file");
        const std::uint32_t nameLength = r.U32();
        // The 1 + 4 covers the readable flag and the byte count too, so the two reads after the
        // name need no test of their own.
        if (nameLength > DataSnapshot::kMaxName || !fits(std::size_t{nameLength} + 1 + 4)) {
            return fault(fmt::format("name length {} does not fit the file", nameLength));
        }
        file.name = std::string(r.Bytes(nameLength));
        const std::uint8_t readable = r.U8();
        const std::uint32_t size = r.U32();
        if (readable > 1) return fault(fmt::format("readable flag {} is neither 0 nor 1", readable));
        if (size > DataSnapshot::kMaxBytes || !fits(size)) {
            return fault(fmt::format("byte count {} does not fit the file", size));
        }
        file.readable = readable == 1;
        file.bytes = std::string(r.Bytes(size));
    }
    return out.Check(error);
}

// Reads the whole frame first, then judges it; Decode has already matched the frame count to the
// bytes left. The raw flag and phase bytes stay in locals until they pass.
bool ReadFrame(Reader& r, std::size_t index, RecordedFrame& out, std::string& error) {
    out.dt = r.F32();
    const std::uint8_t hasTouch = r.U8();
    const std::uint8_t phase = r.U8();
    const std::uint8_t events = r.U8();
    out.input.touch.position.x = r.F32();
    out.input.touch.position.y = r.F32();
    out.input.screenSize.x = r.F32();
    out.input.screenSize.y = r.F32();
    const auto fault = [&](const std::string& what) {
        error = fmt::format("frame {}: {}", index, what);
        return false;
    };
    // Written as a negated range because NaN fails every comparison and so is refused as well; 0
    // and 10 themselves pass.
    if (!(out.dt >= 0.f && out.dt <= kMaxFrameTime))
        return fault(fmt::format("frame time {} is not in [0, {}]", out.dt, kMaxFrameTime));
    if (hasTouch > 1) return fault(fmt::format("touch flag {} is neither 0 nor 1", hasTouch));
    if (phase >= kTouchPhaseCount) return fault(fmt::format("touch phase {} is not a phase", phase));
    if (events & ~InputFrame::kAllEvents)
        return fault(fmt::format("application notices {} are not notices", events));
    const Vector2& p = out.input.touch.position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fault("touch position is not a number");
    const Vector2& s = out.input.screenSize;
    // Infinity passes the >= tests, hence isfinite.
    if (!(s.x >= 1.f && s.y >= 1.f && std::isfinite(s.x) && std::isfinite(s.y))) {
        return fault("screen size is not at least one pixel");
    }
    out.input.hasTouch = hasTouch == 1;
    out.input.touch.phase = static_cast<TouchPhase>(phase);
    out.input.appEvents = events;
    return true;
}

}  // namespace

std::string ReplayFile::Encode(const Replay& replay) {
    Writer w;
    w.bytes.reserve(HeaderBytes(replay.scene.size()) + DataBytes(replay.data) +
                    replay.frames.size() * kFrameBytes + 8);
    w.bytes.append(kMagic);
    w.U32(Replay::kFormatVersion);
    w.U32(replay.seed);
    w.U64(replay.contentHash);
    w.U64(replay.finalStateHash);
    w.U64(static_cast<std::uint64_t>(replay.level));
    w.U8(replay.autoStart ? 1 : 0);
    w.U32(static_cast<std::uint32_t>(replay.scene.size()));
    w.bytes.append(replay.scene);
    w.U32(static_cast<std::uint32_t>(replay.data.files.size()));
    for (const DataFile& file : replay.data.files) {
        w.U32(static_cast<std::uint32_t>(file.name.size()));
        w.bytes.append(file.name);
        w.U8(file.readable ? 1 : 0);
        w.U32(static_cast<std::uint32_t>(file.bytes.size()));
        w.bytes.append(file.bytes);
    }
    w.U32(static_cast<std::uint32_t>(replay.frames.size()));
    for (const RecordedFrame& f : replay.frames) {
        w.F32(f.dt);
        w.U8(f.input.hasTouch ? 1 : 0);
        w.U8(static_cast<std::uint8_t>(f.input.touch.phase));
        w.U8(f.input.appEvents);
        w.F32(f.input.touch.position.x);
        w.F32(f.input.touch.position.y);
        w.F32(f.input.screenSize.x);
        w.F32(f.input.screenSize.y);
    }
    // The hash is taken before U64 appends to the same string, so it covers everything up to
    // itself, magic included.
    w.U64(Fnv1a(w.bytes));
    // The string is a member, not a local, so without the move the return would copy it.
    return std::move(w.bytes);
}

// Goes from coarse to fine: magic, version, least size, checksum, then the fields, with each
// length tested before it is used.
bool ReplayFile::Decode(std::string_view bytes, Replay& out, std::string& error) {
    if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a replay file";
        return false;
    }
    Reader r(bytes);
    r.Bytes(kMagic.size());
    // Checked before the size: files of other formats have other headers.
    const std::uint32_t version = r.U32();
    if (version != Replay::kFormatVersion) {
        error = fmt::format("recorded in replay format {}; this build reads format {}", version,
                            Replay::kFormatVersion);
        return false;
    }
    // At least 49 + 8 = 57 bytes, which keeps the subtractions below and the reads up to the scene
    // name length in range.
    if (bytes.size() < HeaderBytes(0) + 8) {
        error = "the file is cut short";
        return false;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader tail(bytes.substr(bytes.size() - 8));
    if (tail.U64() != Fnv1a(body)) {
        error = "checksum mismatch: the file is damaged";
        return false;
    }
    Replay replay;
    replay.seed = r.U32();
    replay.contentHash = r.U64();
    replay.finalStateHash = r.U64();
    replay.level = static_cast<std::int64_t>(r.U64());
    const std::uint8_t autoStart = r.U8();
    if (replay.level < 0 || autoStart > 1) {
        error = fmt::format("level {} or start flag {} is not valid", replay.level, autoStart);
        return false;
    }
    replay.autoStart = autoStart == 1;
    const std::uint32_t sceneLength = r.U32();
    if (sceneLength > Replay::kMaxSceneName || r.remaining() < std::size_t{sceneLength} + 4 + kAfterData) {
        error = fmt::format("scene name length {} does not fit the file", sceneLength);
        return false;
    }
    replay.scene = std::string(r.Bytes(sceneLength));
    if (!ReadData(r, replay.data, error)) return false;
    const std::uint32_t frameCount = r.U32();
    // Three frames leave 3 * 23 + 8 = 77 bytes here: 69 / 23 is 3 with no rest. The subtraction
    // cannot wrap, because ReadData left at least 12 bytes and the count took 4.
    if ((r.remaining() - 8) / kFrameBytes != frameCount || (r.remaining() - 8) % kFrameBytes != 0) {
        error = fmt::format("frame count {} does not match the file's size", frameCount);
        return false;
    }
    replay.frames.resize(frameCount);
    for (std::size_t i = 0; i < frameCount; ++i) {
        if (!ReadFrame(r, i, replay.frames[i], error)) return false;
    }
    out = std::move(replay);
    return true;
}

bool ReplayFile::Save(FileSystem& fs, const std::string& path, const Replay& replay, std::string& error) {
    if (fs.WriteAtomic(path, Encode(replay))) return true;
    error = path + ": cannot be written";
    return false;
}

bool ReplayFile::Load(FileSystem& fs, const std::string& path, Replay& out, std::string& error) {
    std::string reason;
    const std::optional<std::string> bytes = fs.ReadFile(path, reason);
    if (!bytes) {
        error = path + ": cannot be read (" + reason + ")";
        return false;
    }
    if (Decode(*bytes, out, error)) return true;
    error = path + ": " + error;
    return false;
}

}  // namespace engine
