/*
 * Checks that Database keeps its nodes in files that outlive the object. The first path segment
 * names the file, so user_lvlInfo/7 is stored in user_lvlInfo.json. Memory and disk have to agree:
 * a broken file stops the start, and a failed write leaves the old value readable.
 */
#include "Database.h"
#include "DevServerFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using devserver::Database;
using devserver::testing::TemporaryFolder;
using nlohmann::json;

namespace {

TEST(Database, ANewDatabaseOnTheSameFolderSeesEveryAcceptedWrite) {
    TemporaryFolder folder;
    {
        // The inner scope ends this database before the next one opens the folder, so the values
        // read below have come through the files.
        Database database(folder.path() / "data");
        database.put({"user_lvlInfo", "7"}, json{{"maxLvl", 3}});
        database.put({"user_personalStats", "7", "lastConnectDate"}, std::int64_t{1798000000123});
        database.put({"freeGold", "555"}, 7);
        database.put({"freeGold", "555"}, json::object()); // deleted again: its file goes too
        database.put({"syns_byFid", "555"}, 7);
    }
    Database reopened(folder.path() / "data");
    EXPECT_EQ(reopened.get({"user_lvlInfo", "7", "maxLvl"}), 3);
    EXPECT_EQ(reopened.get({"user_personalStats", "7", "lastConnectDate"}).get<std::int64_t>(), 1798000000123);
    EXPECT_TRUE(reopened.get({"freeGold"}).is_null());
    EXPECT_EQ(reopened.get({"syns_byFid", "555"}), 7);

    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "freeGold.json"));
    // Accepted writes must leave no temporary file beside the nodes.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "data")) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST(Database, RefusesToStartOverAStoredNodeThatIsNotJson) {
    TemporaryFolder folder;
    std::ofstream(folder.path() / "user_lvlInfo.json") << "{\"7\": {\"maxLvl\": ";
    try {
        Database database(folder.path());
        FAIL() << "started over a broken file";
    } catch (const std::runtime_error& error) {
        // The message has to name the broken file, so that whoever starts the server knows which
        // one to mend.
        EXPECT_NE(std::string(error.what()).find("user_lvlInfo.json: stored node is not JSON"), std::string::npos);
    }
}

TEST(Database, AWriteThatCannotBeStoredIsNotKept) {
    TemporaryFolder folder;
    Database database(folder.path());
    database.put({"freeGold", "1"}, 5);
    // A folder in the node file's place makes the write fail: nothing renames over it.
    std::filesystem::remove(folder.path() / "freeGold.json");
    // The child keeps the folder from being empty, so it cannot be replaced like an empty one.
    std::filesystem::create_directories(folder.path() / "freeGold.json" / "blocker");
    EXPECT_THROW(database.put({"freeGold", "1"}, 9), std::runtime_error);
    // Still 5: the refused 9 must not linger in memory, where it would be served until a restart
    // and then vanish.
    EXPECT_EQ(database.get({"freeGold", "1"}), 5);
}

} // namespace
