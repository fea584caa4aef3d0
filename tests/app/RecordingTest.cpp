/*
 * Checks the content hash and the recording file that carries one, both against a file system in
 * memory. The hash is compared only with an earlier hash of the same folder, so no literal value
 * is fixed here. The recording makes a full trip: scripted input drives a world for three ticks,
 * the recorder saves them, and the file is loaded under the same content hash and then under
 * another.
 */
#include <gtest/gtest.h>

#include "app/ContentHash.h"
#include "app/Recording.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"

namespace {

TEST(ContentHash, ChangesWithAnyByteOrNameAndOnlyThen) {
    engine::MemoryFileSystem fs;
    fs.files["content/a.json"] = "{}";
    fs.files["content/defs/b.json"] = "[1]";
    fs.files["elsewhere/c.json"] = "x";
    const std::uint64_t base = app::HashContent(fs, "content");
    fs.files["elsewhere/c.json"] = "y";
    EXPECT_EQ(app::HashContent(fs, "content"), base) << "files outside the folder do not count";
    fs.files["content/defs/b.json"] = "[2]";
    EXPECT_NE(app::HashContent(fs, "content"), base);
    // Undo the edit first, so that the new name is the one difference from the base state.
    fs.files["content/defs/b.json"] = "[1]";
    fs.files.erase("content/a.json");
    fs.files["content/a2.json"] = "{}";
    EXPECT_NE(app::HashContent(fs, "content"), base) << "a renamed file";
    fs.files.erase("content/a2.json");
    fs.files["content/a.json"] = "{}";
    EXPECT_EQ(app::HashContent(fs, "content"), base);
}

TEST(Recording, KeepsEveryFrameAndRefusesOtherContent) {
    engine::MemoryFileSystem fs;
    engine::Replay loaded;
    {
        engine::World world;
        // The finger goes down in frame 1 only; frames count from 0, so frame 0 must show no touch
        // and frame 1 a touch that began.
        engine::ScriptedInput finger([](std::int64_t frame, engine::ScriptedInput& i) {
            if (frame == 1) i.PointerDown({10.f, 20.f});
        });
        world.GetSystem<engine::InputSystem>().SetDriver(&finger);
        app::Recording recording;
        engine::Replay start;
        start.seed = 9;
        start.contentHash = 0xabcull;
        start.scene = "scenes/Game";
        start.level = 2;
        recording.Begin(world, start);
        for (int i = 0; i < 3; ++i) world.Tick(0.025f);
        std::string error;
        ASSERT_TRUE(recording.Save(world, fs, "run.rep", error)) << error;
        ASSERT_TRUE(app::LoadReplay(fs, "run.rep", 0xabcull, loaded, error)) << error;
        EXPECT_EQ(loaded, recording.replay());
    }
    ASSERT_EQ(loaded.frames.size(), 3u);
    EXPECT_EQ(loaded.seed, 9u);
    EXPECT_EQ(loaded.scene, "scenes/Game");
    EXPECT_EQ(loaded.level, 2);
    EXPECT_FLOAT_EQ(loaded.frames[2].dt, 0.025f);
    EXPECT_FALSE(loaded.frames[0].input.hasTouch);
    EXPECT_EQ(loaded.frames[1].input.touch.phase, engine::TouchPhase::Began);

    std::string error;
    // 0xabd is one off the recorded 0xabc, and the message pads both to 16 hex digits.
    EXPECT_FALSE(app::LoadReplay(fs, "run.rep", 0xabdull, loaded, error));
    EXPECT_EQ(
        error,
        "run.rep: recorded with other content (content 0000000000000abc, this content 0000000000000abd)");
}

}  // namespace
