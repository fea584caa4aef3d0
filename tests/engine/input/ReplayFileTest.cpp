/*
 * Checks the replay file format and the input driver that plays a replay back. Sample builds one
 * fixed Replay; the tests encode it, spoil either the encoded bytes or the values before encoding,
 * and look at the decoder's exact message. Spoiling bytes tests the checks on the file as a whole,
 * while spoiling values gives a file with a matching checksum and so tests the checks on its
 * content. A refused file must leave the caller's Replay as it was.
 */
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

// Gives the same value at each call, so a test can compare a decoded replay with a fresh Sample()
// or spoil its own copy.
Replay Sample() {
    Replay r;
    r.seed = 77;
    r.contentHash = 0x1122334455667788ull;
    r.finalStateHash = 0x99aabbccddeeff00ull;
    r.scene = "scenes/Game";
    r.level = 4;
    r.autoStart = true;
    // Three different kinds of entry: one flagged true with contents, one flagged false whose text
    // is a reason, and one flagged true but empty. The round trip has to keep them apart.
    r.data.files = {{"SavedData.json", true, R"({"inventory":{"keys":[],"values":[]}})"},
                    {"PlayerPrefs.json", false, "is a folder"},
                    {"PublisherServices.json", true, ""}};
    for (int i = 0; i < 4; ++i) {
        RecordedFrame f;
        f.dt = 1.f / 60.f;
        // Frame 0 has no touch, frame 1 begins one and frames 2 and 3 move it. The back key falls
        // on frame 2 and the focus loss on frame 3.
        f.input.hasTouch = i > 0;
        f.input.touch = {{100.f + i, 200.5f}, i == 1 ? TouchPhase::Began : TouchPhase::Moved};
        f.input.screenSize = {720.f, 1280.f};
        f.input.appEvents = i == 3   ? engine::InputFrame::APP_FOCUS_LOST
                            : i == 2 ? engine::InputFrame::BACK_RELEASED
                                     : 0;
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
        // Flips the lowest bit, the highest bit and all bits. XOR with a value other than zero
        // changes the byte each time, so no pass tests the good file by mistake.
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ flip);
            Replay out = Sample();
            // Differs from the seed of 77 in the encoded sample, so a decoder that writes its
            // output before it has finished checking is caught.
            out.seed = 5;
            std::string error;
            EXPECT_FALSE(ReplayFile::Decode(bad, out, error)) << "byte " << i;
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(out.seed, 5u) << "a refused file leaves the output alone";
        }
    }
    // Runs from the empty file to one byte short of the whole; the full length is left out because
    // it must be accepted.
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

    // A file of the first format, which held no data files: its header is shorter.
    std::string other = ReplayFile::Encode(Replay{});
    // Byte 4 holds the format number. Neither this edit nor the cut brings the checksum up to
    // date, yet the message speaks of the format, so the format must be judged before the
    // checksum.
    other[4] = 1;
    other.resize(53);
    EXPECT_FALSE(ReplayFile::Decode(other, out, error));
    EXPECT_EQ(error, "recorded in replay format 1; this build reads format 2");

    std::string damaged = ReplayFile::Encode(Sample());
    // A single flipped bit in the middle. The message is about damage whatever that byte stood
    // for, because the checksum is judged before the content.
    damaged[damaged.size() / 2] ^= 0x10;
    EXPECT_FALSE(ReplayFile::Decode(damaged, out, error));
    EXPECT_EQ(error, "checksum mismatch: the file is damaged");

    // A well-formed file whose content makes no sense (written by a faulty tool: the checksum matches).
    Replay odd = Sample();
    // Encode writes the value as it stands and computes a checksum that fits, so only the
    // decoder's own check can refuse it. Frames are counted from 0 in the message.
    odd.frames[2].input.touch.phase = static_cast<TouchPhase>(9);
    EXPECT_FALSE(ReplayFile::Decode(ReplayFile::Encode(odd), out, error));
    EXPECT_EQ(error, "frame 2: touch phase 9 is not a phase");
    odd = Sample();
    odd.frames[0].dt = -1.f;
    EXPECT_FALSE(ReplayFile::Decode(ReplayFile::Encode(odd), out, error));
    EXPECT_EQ(error, "frame 0: frame time -1 is not in [0, 10]");
}

// One way to spoil the sample's data files and the exact message it must cause. The spoil
// functions capture nothing, which lets them be plain function pointers.
struct DataCase {
    const char* name;
    void (*spoil)(engine::DataSnapshot& data);
    const char* error;
    // Makes gtest print the case by its name instead of dumping the bytes of the struct.
    friend void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }
};

class ReplayDataFiles : public ::testing::TestWithParam<DataCase> {};

// Data files that a faulty tool wrote with a matching checksum: a replay would put them in its folder in
// memory, so their names and sizes are checked as a recording makes them.
TEST_P(ReplayDataFiles, AreRefusedWhenTheyMakeNoSense) {
    Replay odd = Sample();
    // The damage is done before encoding, so the checksum is computed over the spoiled data and
    // matches it.
    GetParam().spoil(odd.data);
    Replay out = Sample();
    out.seed = 5;
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(ReplayFile::Encode(odd), out, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(out.seed, 5u);
}

// The number in each message is the index of the entry at fault; for a name used twice it is the
// later one, here 2. The case names become test names through the last lambda, so they must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReplayDataFiles,
    ::testing::Values(DataCase{"PathOutOfTheFolder",
                               [](engine::DataSnapshot& d) { d.files[1].name = "../PlayerPrefs.json"; },
                               "data file 1: \"../PlayerPrefs.json\" is not a file name"},
                      DataCase{"PathIntoAFolder", [](engine::DataSnapshot& d) { d.files[0].name = "a/b"; },
                               "data file 0: \"a/b\" is not a file name"},
                      DataCase{"ParentFolder", [](engine::DataSnapshot& d) { d.files[0].name = ".."; },
                               "data file 0: \"..\" is not a file name"},
                      DataCase{"EmptyName", [](engine::DataSnapshot& d) { d.files[2].name.clear(); },
                               "data file 2: \"\" is not a file name"},
                      DataCase{"NameTooLong",
                               [](engine::DataSnapshot& d) { d.files[0].name.assign(256, 'a'); },
                               "data file 0: name length 256 does not fit the file"},
                      DataCase{"TwiceTheSameFile",
                               [](engine::DataSnapshot& d) { d.files[2].name = "SavedData.json"; },
                               "data file 2: \"SavedData.json\" is there twice"},
                      DataCase{"TooManyFiles",
                               [](engine::DataSnapshot& d) {
                                   // The sample already has 3 files, so 14 more make 17, one over
                                   // the limit.
                                   for (int i = 0; i < 14; ++i)
                                       d.files.push_back({"f" + std::to_string(i), true, ""});
                               },
                               "17 data files are more than 16"},
                      DataCase{"TooManyBytes",
                               [](engine::DataSnapshot& d) {
                                   // Neither file is over the limit alone; the sum is what counts.
                                   // 716800 + 409600 bytes, plus the 11 characters of "is a
                                   // folder" in file 1, make 1126411, so the reason text counts
                                   // too.
                                   d.files[0].bytes.assign(700 * 1024, 'x');
                                   d.files[2].bytes.assign(400 * 1024, 'y');
                               },
                               "data files take 1126411 bytes, more than 1048576"}),
    [](const ::testing::TestParamInfo<DataCase>& p) { return std::string(p.param.name); });

TEST(ReplayInput, PlaysTheFramesBackThenReportsNoTouch) {
    const Replay r = Sample();
    engine::ReplayInput input(r.frames);
    engine::InputFrame frame;
    for (const RecordedFrame& f : r.frames) {
        input.ReadFrame(frame);
        EXPECT_EQ(frame, f.input);
    }
    // True as soon as the last frame has been read, without a further read past the end.
    EXPECT_TRUE(input.finished());
    // The frame still holds the last recorded touch and focus loss, so this read has to overwrite
    // both and not just return.
    input.ReadFrame(frame);
    EXPECT_FALSE(frame.hasTouch);
    EXPECT_EQ(frame.appEvents, 0);
}

}  // namespace
