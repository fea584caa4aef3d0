#include "platform/DiskFileSystem.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class DiskFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("disk-fs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    platform::DiskFileSystem disk;
};

TEST_F(DiskFileSystemTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = Path("sub/record.json");
    ASSERT_TRUE(disk.WriteAtomic(path, "first, longer content"));
    ASSERT_TRUE(disk.WriteAtomic(path, "second"));
    EXPECT_EQ(disk.ReadText(path), "second");
    EXPECT_EQ(disk.ListFiles(dir.string()), std::vector<std::string>{"sub/record.json"});

    ASSERT_TRUE(disk.AppendText(Path("events.jsonl"), "a\n"));
    ASSERT_TRUE(disk.AppendText(Path("events.jsonl"), "b\n"));
    EXPECT_EQ(disk.ReadText(Path("events.jsonl")), "a\nb\n");
}

TEST_F(DiskFileSystemTest, OnlyRegularFilesHaveASize) {
    ASSERT_TRUE(disk.WriteAtomic(Path("file"), "12345"));
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);

    EXPECT_EQ(disk.RegularFileSize(Path("file")), 5u);
    EXPECT_EQ(disk.RegularFileSize(Path("folder")), std::nullopt);
    EXPECT_EQ(disk.RegularFileSize(Path("pipe")), std::nullopt);
    EXPECT_EQ(disk.RegularFileSize(Path("missing")), std::nullopt);
}

TEST_F(DiskFileSystemTest, AFailedRenameRemovesTheTemporaryFile) {
    // A non-empty folder cannot be replaced by a file, whoever runs the test.
    fs::create_directories(dir / "record.json");
    ASSERT_TRUE(disk.WriteAtomic(Path("record.json/inside"), "kept"));
    EXPECT_FALSE(disk.WriteAtomic(Path("record.json"), "new"));
    EXPECT_EQ(disk.ListFiles(dir.string()), std::vector<std::string>{"record.json/inside"});
}

}  // namespace
