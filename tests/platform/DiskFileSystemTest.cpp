/*
 * Runs the disk file system against real files in a temporary folder: refused reads, recursive
 * listing, atomic writes and appends. Each test starts with an empty folder that is removed
 * afterwards, and sets up its entries with the standard library, so a fault in the class under
 * test cannot hide in the preparation. Refusals are checked by their exact reason text, which
 * makes those texts part of the contract.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/DiskFileSystem.h"

namespace {

namespace fs = std::filesystem;

class DiskFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Removing the folder first clears what an aborted run with the same id may have left.
        root = fs::temp_directory_path() / ("disk-fs-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string At(const std::string& rel) const { return (root / rel).string(); }
    void Write(const std::string& rel, const std::string& text) const {
        fs::create_directories((root / rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before the test goes on.
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    fs::path root;
    platform::DiskFileSystem disk;
};

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and get the path as
    // their argument.
    void (*make)(const fs::path& at);
    const char* reason;
};

class DiskReadTest : public DiskFileSystemTest, public ::testing::WithParamInterface<ReadCase> {};

// What stands in the place of a data file that is not a readable regular file of a sane size is refused
// at once, with a reason: nothing blocks and nothing grows without end.
TEST_P(DiskReadTest, RefusesWithAReason) {
    const fs::path at = root / "PlayerPrefs.json";
    GetParam().make(at);
    std::string reason;
    EXPECT_FALSE(disk.ReadFile(at.string(), reason).has_value());
    EXPECT_EQ(reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DiskReadTest,
    ::testing::Values(
        ReadCase{"Missing", [](const fs::path&) {}, "does not exist"},
        ReadCase{"Folder", [](const fs::path& at) { fs::create_directory(at); }, "is a folder"},
        ReadCase{"Fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
                 "is not a regular file"},
        ReadCase{"EndlessDevice", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
                 "is not a regular file"},
        ReadCase{"DanglingSymlink", [](const fs::path& at) { fs::create_symlink(at.string() + ".gone", at); },
                 "does not exist"},
        ReadCase{"SymlinkLoop", [](const fs::path& at) { fs::create_symlink(at, at); }, "symlink loop"},
        ReadCase{"LargerThan16MB",
                 [](const fs::path& at) {
                     std::ofstream(at, std::ios::binary);
                     // Growing an empty file sets its size without writing the contents, and one
                     // byte over the limit is the smallest size that has to be refused.
                     fs::resize_file(at, engine::FileSystem::kMaxFileSize + 1);
                 },
                 "is larger than 16 MB"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Files of the /proc kind report a size of 0 and still have contents.
TEST_F(DiskFileSystemTest, ReadsFilesThatReportNoSize) {
    // Needs a system with /proc. A reader that trusted the reported size would return an empty
    // text here.
    const auto text = disk.ReadText("/proc/self/status");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("Name:"), std::string::npos);
}

// Listing follows symlinks and reports what it cannot take, each with its full path.
TEST_F(DiskFileSystemTest, ListingReportsLinksItCannotFollow) {
    Write("a.json", "{}");
    Write("sub/b.json", "{}");
    fs::create_symlink(root / "sub", root / "linked");
    fs::create_symlink(root / "gone.json", root / "dangling.json");
    // This link leads back to the root and is reached on two ways, through "sub" and through
    // "linked", so it is reported twice.
    fs::create_symlink(root, root / "sub" / "up");
    fs::create_symlink(root / "self", root / "self");
    ASSERT_EQ(::mkfifo(At("pipe.json").c_str(), 0600), 0);
    std::vector<engine::FileProblem> problems;
    const auto files = disk.ListFiles(root.string(), problems);
    // "b.json" appears under both paths because a link to a folder is listed like a folder. The
    // order is compared too.
    EXPECT_EQ(files, (std::vector<std::string>{"a.json", "linked/b.json", "sub/b.json"}));
    // Keyed by path, so the order of the reports does not matter, and a missing report reads as an
    // empty reason and fails.
    std::map<std::string, std::string> reasons;
    for (const auto& p : problems) reasons[p.path] = p.reason;
    EXPECT_EQ(reasons[At("dangling.json")], "dangling symlink");
    EXPECT_EQ(reasons[At("self")], "symlink loop");
    // The message holds the resolved path, which differs from `root` if the temporary folder
    // itself lies behind a symlink.
    EXPECT_EQ(reasons[At("sub/up")], "symlink loop (leads back to " + fs::canonical(root).string() + ")");
    EXPECT_EQ(reasons[At("linked/up")], "symlink loop (leads back to " + fs::canonical(root).string() + ")");
    EXPECT_EQ(reasons[At("pipe.json")], "is not a regular file");
    // The map would merge two reports for one path, so the count is checked on the list itself.
    EXPECT_EQ(problems.size(), 5u);
}

TEST_F(DiskFileSystemTest, ListingNamesAFolderThatIsNotThere) {
    Write("file.json", "{}");
    for (const auto& [dir, reason] : std::map<std::string, std::string>{
             {At("missing"), "does not exist"}, {At("file.json"), "is a file, not a folder"}}) {
        std::vector<engine::FileProblem> problems;
        EXPECT_TRUE(disk.ListFiles(dir, problems).empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].path, dir);
        EXPECT_EQ(problems[0].reason, reason);
    }
}

// Root reads every folder whatever its permissions, so this case runs for other users only.
TEST_F(DiskFileSystemTest, ListingReportsAnUnreadableFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, which reads folders without read permission";
    Write("locked/c.json", "{}");
    Write("open.json", "{}");
    fs::permissions(root / "locked", fs::perms::none);
    std::vector<engine::FileProblem> problems;
    const auto files = disk.ListFiles(root.string(), problems);
    // Restored before the checks: an ASSERT may leave the test early, and TearDown could not empty
    // a folder without permissions.
    fs::permissions(root / "locked", fs::perms::owner_all);
    EXPECT_EQ(files, (std::vector<std::string>{"open.json"}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, At("locked"));
    EXPECT_EQ(problems[0].reason, "cannot be read (Permission denied)");
}

TEST_F(DiskFileSystemTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    // The folder "sub" does not exist yet, so the first write also has to create it.
    const std::string path = At("sub/record.json");
    ASSERT_TRUE(disk.WriteAtomic(path, "first, longer content"));
    // The second text is shorter on purpose: written over the first without truncation, it would
    // leave "second longer content".
    ASSERT_TRUE(disk.WriteAtomic(path, "second"));
    EXPECT_EQ(disk.ReadText(path), "second");
    std::vector<engine::FileProblem> problems;
    EXPECT_EQ(disk.ListFiles(root.string(), problems), std::vector<std::string>{"sub/record.json"});

    // The first append creates the file, the second adds to its end.
    ASSERT_TRUE(disk.AppendText(At("events.jsonl"), "a\n"));
    ASSERT_TRUE(disk.AppendText(At("events.jsonl"), "b\n"));
    EXPECT_EQ(disk.ReadText(At("events.jsonl")), "a\nb\n");
}

TEST_F(DiskFileSystemTest, AFailedRenameRemovesTheTemporaryFile) {
    // A non-empty folder cannot be replaced by a file, whoever runs the test.
    Write("record.json/inside", "kept");
    EXPECT_FALSE(disk.WriteAtomic(At("record.json"), "new"));
    std::vector<engine::FileProblem> problems;
    // The listing shows both results at once: the old folder is intact and no temporary file lies
    // beside it.
    EXPECT_EQ(disk.ListFiles(root.string(), problems), std::vector<std::string>{"record.json/inside"});
}

}  // namespace
