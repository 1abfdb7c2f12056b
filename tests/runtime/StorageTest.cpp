/*
 * Exercises file storage on real temporary folders: which relative paths are refused, how a write
 * replaces content, what a failed or interrupted write leaves behind, which permissions the
 * results carry and where the folders lie by default. Tests on the fixture share one setup, a
 * Storage over a private and a package folder, and reach the disk through its FileRoot. Results
 * are read back through the same FileRoot, or straight from the disk where storage itself must not
 * be the witness. The umask and leftovers tests build their own Storage, because they must prepare
 * the process or the disk before it is constructed.
 */
#include "platform/runtime/Storage.h"
#include "platform/runtime/StoragePath.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::FileRoot;
using platform::Storage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

struct StorageFixture : ::testing::Test {
    TempFolder temp;
    // Declared after temp because its initializer calls temp.path(). Members are also destroyed in
    // reverse order, so the storage goes before the folder it works in.
    Storage storage{{temp.path() / "private", temp.path() / "package"}};
    // A reference obtained from storage, so it has to stay below it in the member order.
    const FileRoot& files = storage.privateFolder();

    // Reads with a plain stream instead of FileRoot, so a check on a file outside the root does
    // not depend on the code under test. A file that cannot be opened gives an empty string, not
    // an error.
    static std::string slurp(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

} // namespace

TEST(StoragePathTest, RefusesPathsThatCouldLeaveTheRoot) {
    struct Case {
        const char* path;
        bool refused;
    };
    // The rule works on whole path components, not on characters: "a.b..c" and "..hidden" pass,
    // while a component that is exactly ".." is refused wherever it stands. That holds even for
    // "map/..", which would only lead back to the root. Doubled and trailing slashes are refused
    // as well.
    const Case cases[] = {
        {"configurators/user", false},
        {"map/location_1/v", false},
        {"a.b..c", false},        // dots inside a name are fine
        {"..hidden", false},
        {"./x", false},
        {"", true},
        {"/etc/passwd", true},
        {"../outside", true},
        {"map/../../outside", true},
        {"map/..", true},
        {"a//b", true},
        {"map/", true},
        {"..", true},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::refusePath(c.path).has_value(), c.refused) << c.path;
    // The length is given explicitly because the view would otherwise end at the zero byte and
    // hold just "a". With length 3 the check sees the zero byte inside the name and must refuse
    // it.
    EXPECT_TRUE(platform::refusePath(std::string_view("a\0b", 3)).has_value());
    EXPECT_FALSE(platform::refusePath("", true).has_value());
}

TEST_F(StorageFixture, RefusedPathsTouchNothingAndSayWhy) {
    const fs::path outside = temp.path() / "outside.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before storage is asked to touch it.
    std::ofstream(outside) << "precious";
    auto write = files.write("../outside.txt", "overwritten");
    EXPECT_FALSE(write);
    EXPECT_THAT(write.error(), HasSubstr("refused path \"../outside.txt\""));
    EXPECT_FALSE(files.remove("../outside.txt"));
    EXPECT_FALSE(files.removeTree(".."));
    EXPECT_FALSE(files.removeTree(""));
    // The file does exist at this location, so the failure cannot be put down to a missing file.
    EXPECT_FALSE(files.readText(outside.string()));
    EXPECT_FALSE(files.exists("../outside.txt"));
    EXPECT_EQ(slurp(outside), "precious");
    // Had removeTree("..") been carried out, the root would have gone together with its parent.
    EXPECT_TRUE(fs::exists(files.root()));
}

TEST_F(StorageFixture, WriteThenReadBackTextAndBytes) {
    ASSERT_TRUE(files.write("map/location_1/v", "3"));
    EXPECT_EQ(*files.readText("map/location_1/v"), "3");
    // The zero byte in the middle and the 255 at the end show that bytes come back by length and
    // unchanged, not cut at a terminator.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0, 255};
    ASSERT_TRUE(files.write("map/icons/icon_1.png", png));
    EXPECT_EQ(*files.readBytes("map/icons/icon_1.png"), png);
    // Nobody made this folder explicitly: write creates the parent folders its path needs.
    EXPECT_TRUE(files.exists("map/icons"));
    EXPECT_TRUE(files.isFolder("map/icons"));
    EXPECT_FALSE(files.isFolder("map/icons/icon_1.png"));
}

TEST_F(StorageFixture, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(files.write("configurators/user", "first version, rather long"));
    // Shorter than the first version on purpose. A write over the old bytes without truncation
    // would leave the tail of "first version, rather long" behind "second".
    ASSERT_TRUE(files.write("configurators/user", "second"));
    EXPECT_EQ(*files.readText("configurators/user"), "second");
    auto names = files.list("configurators");
    ASSERT_TRUE(names);
    EXPECT_THAT(*names, ElementsAre("user"));
}

TEST_F(StorageFixture, DeferredWritesAreWholeAtOnceAndSyncedTogetherByTheirFolder) {
    // Deferred puts off the syncing, not the visibility: the content can be read back below before
    // syncWrites is called.
    ASSERT_TRUE(files.write("map/batch/a", "first", platform::Durability::Deferred));
    ASSERT_TRUE(files.write("map/batch/deep/b", "second", platform::Durability::Deferred));
    EXPECT_EQ(*files.readText("map/batch/deep/b"), "second");
    EXPECT_THAT(*files.list("map/batch"), ElementsAre("a", "deep")); // no temporary left
    // One call on the common folder covers both writes, including the one a level deeper in
    // "deep".
    EXPECT_TRUE(files.syncWrites("map/batch"));
    // A folder that does not exist is reported as a failure that names it, so a caller with a
    // mistyped path does not take its writes for synced.
    const auto missing = files.syncWrites("map/absent");
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.error(), HasSubstr("map/absent"));
    EXPECT_FALSE(files.syncWrites("../outside"));
}

TEST_F(StorageFixture, FailedWriteKeepsTheOldContent) {
    ASSERT_TRUE(files.write("configurators/user", "old record"));
    // A file-size limit makes the write itself fail part-way, as a full disk would.
    platform::StorageStatus status = platform::StorageStatus::success();
    {
        // The limit lives just for this block, so the checks below run after it has gone out of
        // scope. The record of 64 * 1024 bytes is 64 times the limit, so the write gets started
        // but cannot finish.
        const FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.set());
        status = files.write("configurators/user", std::string(64 * 1024, 'x'));
    }

    EXPECT_FALSE(status);
    EXPECT_THAT(status.error(), HasSubstr("configurators/user"));
    // The old record survives because new content goes to a temporary file first and takes the
    // real name only once it is complete.
    EXPECT_EQ(*files.readText("configurators/user"), "old record");
    EXPECT_THAT(*files.list("configurators"), ElementsAre("user")); // temporary removed
}

// Whatever the umask, what the game stores is the user's alone: files 0600, folders 0700.
TEST(StoragePrivacyTest, FilesAndFoldersArePrivateWhateverTheUmask) {
    TempFolder temp;
    // A umask of 0 takes no permission bits away, so what lands on disk is exactly what storage
    // asked for. The umask belongs to the whole process, hence the saved value that is put back at
    // the end.
    const mode_t saved = ::umask(0);
    {
        // Built after the umask is cleared, so the folders it creates itself are put to the same
        // test.
        Storage storage{{temp.path() / "private", temp.path() / "package"}};
        const FileRoot& files = storage.privateFolder();
        ASSERT_TRUE(files.write("map/location_2/level_51", "{}"));
        ASSERT_TRUE(files.write("configurators/user", "record"));
        ASSERT_TRUE(files.makeFolders("facebook/photos"));
        // Masking with perms::all keeps the nine read, write and execute bits and drops
        // set-group-ID and similar bits, which a folder may inherit from its parent on some
        // systems.
        const auto mode = [&](const char* relative) {
            return fs::status(temp.path() / "private" / relative).permissions() & fs::perms::all;
        };
        const fs::perms file = fs::perms::owner_read | fs::perms::owner_write;
        EXPECT_EQ(mode("map/location_2/level_51"), file);
        EXPECT_EQ(mode("configurators/user"), file);
        // Covers the folders in between too: "map" was created only as a step towards
        // "map/location_2/level_51" and must be as private as the last one.
        for (const char* folder : {"", "map", "map/location_2", "configurators", "facebook", "facebook/photos"}) {
            EXPECT_EQ(mode(folder), fs::perms::owner_all) << "'" << folder << "'";
        }
    }
    ::umask(saved);
}

// A write cut short leaves its temporary file behind; the next start removes every one, and no
// listing ever shows one as data.
TEST(StorageLeftoversTest, TemporariesOfInterruptedWritesAreRemovedAtStartAndNeverListed) {
    TempFolder temp;
    const fs::path root = temp.path() / "private";
    fs::create_directories(root / "map" / "location_1");
    for (int n = 0; n < 63; ++n) {
        // For n = 5 the name is ".level_5.tmp-4242-5": a leading dot, the name of the real file,
        // then ".tmp-" and two numbers.
        std::ofstream(root / "map" / "location_1" / (".level_" + std::to_string(n) + ".tmp-4242-" + std::to_string(n)))
            << "half a level";
    }
    std::ofstream(root / "map" / "location_1" / "level_51") << "{}";
    // A leftover directly in the root, so that the cleaning is checked at the top as well as two
    // folders down.
    std::ofstream(root / ".user.tmp-1-0") << "half";
    {
        // Construction does the cleaning, which is why the leftovers had to be on disk before this
        // line.
        Storage storage{{root, temp.path() / "package"}};
        EXPECT_THAT(*storage.privateFolder().list("map/location_1"), ElementsAre("level_51"));
        EXPECT_FALSE(fs::exists(root / ".user.tmp-1-0"));
        // One that appears while running (a write of another thread under way) is not listed.
        std::ofstream(root / "map" / "location_1" / ".level_52.tmp-99-1") << "{";
        // The new temporary file is hidden from the listing but not deleted, since it may belong
        // to a write that is still going on.
        EXPECT_THAT(*storage.privateFolder().list("map/location_1"), ElementsAre("level_51"));
    }
    int left = 0;
    // Walks the disk itself, because list would hide a temporary file that had survived. Of the 64
    // leftovers none remains, so the count is level_51 plus .level_52.tmp-99-1.
    for (const auto& entry : fs::recursive_directory_iterator(root)) left += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(left, 2) << "the level and the one written after the start";
}

TEST_F(StorageFixture, ListRemoveAndRemoveTree) {
    ASSERT_TRUE(files.write("map/location_2/level_51", "{}"));
    ASSERT_TRUE(files.write("map/location_2/headers/v", "1"));
    ASSERT_TRUE(files.write("map/location_3/level_101", "{}"));
    ASSERT_TRUE(files.makeFolders("facebook"));
    // "map" was created before "facebook", so this order is by name and not by creation. Callers
    // can rely on it, and files and folders come mixed in one list.
    EXPECT_THAT(*files.list(""), ElementsAre("facebook", "map"));
    EXPECT_THAT(*files.list("map/location_2"), ElementsAre("headers", "level_51"));

    EXPECT_TRUE(files.remove("map/location_3/level_101"));
    EXPECT_TRUE(files.remove("map/location_3/level_101")); // already gone: still fine
    EXPECT_FALSE(files.exists("map/location_3/level_101"));
    EXPECT_TRUE(files.removeTree("map/location_2"));
    // location_3 is still listed although its single file was removed: remove does not clear away
    // a folder that has become empty.
    EXPECT_THAT(*files.list("map"), ElementsAre("location_3"));
    // A missing folder gives an error instead of an empty list, so the two cases can be told
    // apart.
    EXPECT_FALSE(files.list("no/such/folder"));
}

TEST_F(StorageFixture, MissingFileIsAnErrorNamingIt) {
    auto text = files.readText("configurators/none");
    EXPECT_FALSE(text);
    EXPECT_THAT(text.error(), HasSubstr("configurators/none"));
    EXPECT_FALSE(files.readBytes("map"));
}

TEST_F(StorageFixture, PackageFolderIsReadOnly) {
    // The fixture has already built its Storage by now, so the package content is looked up at the
    // time of the read, not at construction.
    fs::create_directories(temp.path() / "package");
    std::ofstream(temp.path() / "package" / "location_0") << "bundle";
    const FileRoot& package = storage.package();
    EXPECT_EQ(*package.readText("location_0"), "bundle");
    // The path itself is valid here. The refusal comes from the kind of root, and the error says
    // so.
    auto write = package.write("location_0", "changed");
    EXPECT_FALSE(write);
    EXPECT_THAT(write.error(), HasSubstr("read-only"));
    EXPECT_FALSE(package.remove("location_0"));
    EXPECT_FALSE(package.removeTree("location_0"));
    EXPECT_FALSE(package.makeFolders("x"));
    EXPECT_EQ(*package.readText("location_0"), "bundle");
}

TEST(StorageLocationTest, DefaultPrivateFolderFollowsXdgThenHome) {
    // The first argument wins when it is an absolute path, and the application's folder name is
    // appended to it.
    EXPECT_EQ(Storage::defaultPrivateFolder("/data", "/home/ann"), fs::path("/data/chainpaw"));
    EXPECT_EQ(Storage::defaultPrivateFolder("", "/home/ann"), fs::path("/home/ann/.local/share/chainpaw"));
    EXPECT_EQ(Storage::defaultPrivateFolder(nullptr, "/home/ann"), fs::path("/home/ann/.local/share/chainpaw"));
    // A relative value is ignored, not resolved against the working directory, so the folder does
    // not depend on where the game was started.
    EXPECT_EQ(Storage::defaultPrivateFolder("relative", "/home/ann"), fs::path("/home/ann/.local/share/chainpaw"));
    // With neither value there is no folder to name, and the caller gets nullopt instead of a
    // guess.
    EXPECT_EQ(Storage::defaultPrivateFolder(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(Storage::locate("/tmp/given", "/opt/assets").privateFolder, fs::path("/tmp/given"));
    EXPECT_EQ(Storage::locate("/tmp/given", "/opt/assets").packageFolder, fs::path("/opt/assets"));
    EXPECT_EQ(Storage::locate("/tmp/given", "").packageFolder.filename(), "assets");
}
