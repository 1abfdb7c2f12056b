/*
 * Checks a tree that takes JSON values at paths of string keys and answers them again as JSON.
 * Each test builds its own tree, writes with put and reads back with get, so no state passes
 * between tests. The cases fix how writes at different depths combine, when nodes vanish, and when
 * numbered children come back as a list.
 */
#include "NodeTree.h"

#include <gtest/gtest.h>

using devserver::NodeTree;
using nlohmann::json;

namespace {

TEST(NodeTree, AbsentNodesReadAsNull) {
    NodeTree tree;
    EXPECT_TRUE(tree.get({"user_lvlInfo", "12345"}).is_null());
    // With a leaf at v, a path running three keys past it must read as null, neither failing nor
    // answering the leaf.
    tree.put({"v"}, "3_c");
    EXPECT_TRUE(tree.get({"v", "below", "a", "leaf"}).is_null());
}

TEST(NodeTree, InnerNodesAnswerTheirSubtree) {
    NodeTree tree;
    // The object is written in one call, yet the two later puts reach inside it: lvl_2 joins
    // lvl_1, and maxLvl goes from 2 to 3.
    tree.put({"user_lvlInfo", "7"}, json{{"maxLvl", 2}, {"lvl_1", {{"score", 1200}, {"stars", 2}, {"replaysToWin", 1}}}});
    tree.put({"user_lvlInfo", "7", "lvl_2"}, json{{"score", 0}, {"stars", 0}, {"replaysToWin", 0}});
    tree.put({"user_lvlInfo", "7", "maxLvl"}, 3);

    EXPECT_EQ(tree.get({"user_lvlInfo", "7", "maxLvl"}), 3);
    EXPECT_EQ(tree.get({"user_lvlInfo", "7", "lvl_1", "score"}), 1200);
    EXPECT_EQ(tree.get({"user_lvlInfo"}),
              (json{{"7",
                     {{"maxLvl", 3},
                      {"lvl_1", {{"score", 1200}, {"stars", 2}, {"replaysToWin", 1}}},
                      {"lvl_2", {{"score", 0}, {"stars", 0}, {"replaysToWin", 0}}}}}}));
}

TEST(NodeTree, PutReplacesTheNodeWhole) {
    NodeTree tree;
    tree.put({"user_payInfo", "7", "resources"}, json{{"premCoins", 10}, {"gameCoins", 1000}, {"keys", 5}});
    tree.put({"user_payInfo", "7", "resources"}, json{{"premCoins", 12}});
    EXPECT_EQ(tree.get({"user_payInfo", "7", "resources"}), (json{{"premCoins", 12}}));
    // A child written below a leaf turns the leaf into a parent.
    tree.put({"user_payInfo", "7", "resources", "premCoins", "x"}, 1);
    EXPECT_EQ(tree.get({"user_payInfo", "7", "resources", "premCoins"}), (json{{"x", 1}}));
}

TEST(NodeTree, EmptyValuesDeleteAndPruneEmptiedParents) {
    // Four forms of nothing. The last has keys, but every child in it is itself empty, so
    // emptiness has to be judged from the bottom up.
    for (const json& nothing : {json::object(), json(), json::array(), json{{"a", nullptr}, {"b", json::object()}}}) {
        NodeTree tree;
        tree.put({"freeGold", "555"}, 7);
        tree.put({"freeGold", "666"}, 3);
        tree.put({"freeGold", "555"}, nothing);
        EXPECT_TRUE(tree.get({"freeGold", "555"}).is_null()) << nothing.dump();
        EXPECT_EQ(tree.get({"freeGold"}), (json{{"666", 3}})) << nothing.dump();

        tree.put({"freeGold", "666"}, nothing);
        // With 555 already gone, deleting 666 leaves freeGold childless, so the parent must go
        // too, even from topNames.
        EXPECT_TRUE(tree.get({"freeGold"}).is_null()) << nothing.dump();
        EXPECT_TRUE(tree.topNames().empty()) << nothing.dump();
    }
    NodeTree tree;
    tree.put({"a", "b"}, nullptr); // deleting the absent is no error
    EXPECT_TRUE(tree.get({"a"}).is_null());
}

TEST(NodeTree, ListsAreStoredByIndexAndAnsweredAsLists) {
    NodeTree tree;
    tree.put({"invitationsReward", "100"}, json{{"0", 201}, {"1", 202}});
    EXPECT_EQ(tree.get({"invitationsReward", "100"}).dump(), "[201,202]");
    EXPECT_EQ(tree.get({"invitationsReward", "100", "1"}), 202);

    tree.put({"user_personalStats", "7", "boosters"}, json::array({3, 3, 2, 3, 1}));
    // The string key "2" works on what top returns, so the stored form is an object keyed by
    // index; get turns it into a list.
    EXPECT_EQ(tree.top("user_personalStats")["7"]["boosters"]["2"], 2);
    EXPECT_EQ(tree.get({"user_personalStats", "7", "boosters"}), json::array({3, 3, 2, 3, 1}));

    // Mostly filled indexes answer as a list with gaps; sparse ones stay an object.
    tree.put({"g"}, json{{"0", 1}, {"2", 3}});
    EXPECT_EQ(tree.get({"g"}).dump(), "[1,null,3]");
    // Two values over indexes 0 to 9 are too sparse for a list, while two over 0 to 2 were enough
    // above.
    tree.put({"s"}, json{{"0", 1}, {"9", 3}});
    EXPECT_TRUE(tree.get({"s"}).is_object());
    // "01" is not the plain spelling of an index, and a list would lose the leading zero.
    tree.put({"z"}, json{{"01", 1}});
    EXPECT_TRUE(tree.get({"z"}).is_object());
}

TEST(NodeTree, KeepsSixtyFourBitTimesExact) {
    NodeTree tree;
    tree.put({"user_personalStats", "7", "lastConnectDate"}, std::int64_t{1798000000123});
    // This key is all digits, yet it must stay an object key: as an index it would call for a list
    // of over a trillion entries.
    tree.put({"user_payInfo", "7", "1798000000124"}, json{{"type", "lottery"}, {"keys", 1}});
    EXPECT_EQ(tree.get({"user_personalStats", "7", "lastConnectDate"}).get<std::int64_t>(), 1798000000123);
    EXPECT_EQ(tree.get({"user_payInfo", "7"}).dump(), R"({"1798000000124":{"keys":1,"type":"lottery"}})");
}

} // namespace
