#include "engine/input/Replay.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/input/ReplayInput.h"
#include "engine/storage/MemoryFileSystem.h"

namespace {

using engine::RecordedFrame;
using engine::Replay;
using engine::ReplayFile;
using engine::TouchPhase;

Replay Sample() {
    Replay r;
    r.seed = 77;
    r.contentHash = 0x1122334455667788ull;
    r.finalStateHash = 0x99aabbccddeeff00ull;
    r.scene = "scenes/Game";
    r.level = 4;
    r.autoStart = true;
    for (int i = 0; i < 4; ++i) {
        RecordedFrame f;
        f.dt = 1.f / 60.f;
        f.input.hasTouch = i > 0;
        f.input.touch = {{100.f + i, 200.5f}, i == 1 ? TouchPhase::Began : TouchPhase::Moved};
        f.input.screenSize = {720.f, 1280.f};
        f.input.appEvents = i == 3 ? engine::InputFrame::APP_FOCUS_LOST : 0;
        r.frames.push_back(f);
    }
    return r;
}

TEST(ReplayFile, RoundTripsThroughTheFileSystem) {
    engine::MemoryFileSystem fs;
    std::string error;
    ASSERT_TRUE(ReplayFile::Save(fs, "runs/a.rep", Sample(), error)) << error;
    Replay back;
    ASSERT_TRUE(ReplayFile::Load(fs, "runs/a.rep", back, error)) << error;
    EXPECT_EQ(back, Sample());

    EXPECT_FALSE(ReplayFile::Load(fs, "runs/missing.rep", back, error));
    EXPECT_EQ(error, "runs/missing.rep: cannot be read (does not exist)");
}

TEST(ReplayFile, RefusesEveryChangedByteAndEveryTruncation) {
    const std::string good = ReplayFile::Encode(Sample());
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ flip);
            Replay out = Sample();
            out.seed = 5;
            std::string error;
            EXPECT_FALSE(ReplayFile::Decode(bad, out, error)) << "byte " << i;
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(out.seed, 5u) << "a refused file leaves the output alone";
        }
    }
    for (std::size_t n = 0; n < good.size(); ++n) {
        Replay out;
        std::string error;
        EXPECT_FALSE(ReplayFile::Decode(std::string_view(good).substr(0, n), out, error)) << "length " << n;
    }
}

TEST(ReplayFile, NamesWhatIsWrong) {
    std::string error;
    Replay out;
    EXPECT_FALSE(ReplayFile::Decode("{\"frames\": []}", out, error));
    EXPECT_EQ(error, "not a replay file");

    std::string other = ReplayFile::Encode(Sample());
    other[4] = 2;  // format version 2
    EXPECT_FALSE(ReplayFile::Decode(other, out, error));
    EXPECT_EQ(error, "recorded in replay format 2; this build reads format 1");

    std::string damaged = ReplayFile::Encode(Sample());
    damaged[damaged.size() / 2] ^= 0x10;
    EXPECT_FALSE(ReplayFile::Decode(damaged, out, error));
    EXPECT_EQ(error, "checksum mismatch: the file is damaged");

    // A well-formed file whose content makes no sense (written by a faulty tool: the checksum matches).
    Replay odd = Sample();
    odd.frames[2].input.touch.phase = static_cast<TouchPhase>(9);
    EXPECT_FALSE(ReplayFile::Decode(ReplayFile::Encode(odd), out, error));
    EXPECT_EQ(error, "frame 2: touch phase 9 is not a phase");
    odd = Sample();
    odd.frames[0].dt = -1.f;
    EXPECT_FALSE(ReplayFile::Decode(ReplayFile::Encode(odd), out, error));
    EXPECT_EQ(error, "frame 0: frame time -1 is not in [0, 10]");
}

TEST(ReplayInput, PlaysTheFramesBackThenReportsNoTouch) {
    const Replay r = Sample();
    engine::ReplayInput input(r.frames);
    engine::InputFrame frame;
    for (const RecordedFrame& f : r.frames) {
        input.ReadFrame(frame);
        EXPECT_EQ(frame, f.input);
    }
    EXPECT_TRUE(input.finished());
    input.ReadFrame(frame);
    EXPECT_FALSE(frame.hasTouch);
    EXPECT_EQ(frame.appEvents, 0);
}

}  // namespace
