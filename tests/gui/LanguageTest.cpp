/*
 * Checks how a device code and a table of texts, built in, stored or downloaded, become the texts
 * that L() gives. Most tests call readData first, which picks the language and loads a table, then
 * hand updateData a newer table and look at the result through L(), language(), version() and
 * languageData(). The changed tables are copies of the built-in one with a few entries altered, so
 * a case differs from a good table only where it means to. The built-in table has its own tests
 * for key order, matching keys in both languages and letter case.
 */
#include "records/Language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using records::Language;
using nlohmann::ordered_json;

// ordered_json keeps the order in which keys were added, so comparing these vectors checks the
// order of the keys as well as their presence.
std::vector<std::string> keysOf(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The built-in table with `v` set and the English PLAY text changed, as a newer download would be.
ordered_json tableWithNewPlay(int version, const std::string& play) {
    // This is a copy, so the changes below leave the built-in table as it was. Assigning to a key
    // that exists keeps its place, so the key order stays the built-in one too.
    ordered_json table = Language::builtInData();
    table["v"] = version;
    table["en"]["PLAY"] = play;
    return table;
}

// Whether UTF-8 text holds a lower-case Latin or Cyrillic letter.
bool hasLowerCaseLetter(const std::string& text) {
    // The walk goes byte by byte, not letter by letter. That works because in UTF-8 an ASCII byte
    // or a lead byte such as D0 cannot occur inside another character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'a' && byte <= 'z') {
            return true;
        }
        // A two-byte letter needs a following byte, so the last byte is tested as ASCII only.
        if (i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // а to п are D0 B0..BF, р to я are D1 80..8F, ё is D1 91.
            if ((byte == 0xD0 && next >= 0xB0 && next <= 0xBF) || (byte == 0xD1 && next <= 0x91)) {
                return true;
            }
        }
    }
    return false;
}

// The choice rests on the start of the code, in either case: "RU" and "ru_RU" give Russian, while
// "fr-ru" gives English because ru comes later. A code that is empty, too short or of another
// language gives English.
TEST(LanguageChoice, DeviceCodesToLanguage) {
    const struct {
        const char* device;
        const char* language;
    } cases[] = {
        {"ru", "ru"},    {"en", "en"},    {"de", "en"},    {"uk", "en"}, {"", "en"},
        {"r", "en"},     {"RU", "ru"},    {"Ru", "ru"},    {"ru_RU", "ru"}, {"ru-RU", "ru"},
        {"en_US", "en"}, {"de_DE", "en"}, {"fr-ru", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(Language::chooseLanguage(c.device), c.language);
        // A fresh object for each code, so that a language left from the previous case cannot hide
        // a wrong choice in readData.
        Language language;
        language.readData(c.device);
        EXPECT_EQ(language.language(), c.language);
    }
}

TEST(LanguageLookup, TextsOfTheDeviceLanguage) {
    Language english;
    english.readData("en");
    // This text equals its key, so it would also come out if the key were missing. The texts below
    // differ from their keys and show that the table was really read.
    EXPECT_EQ(english.L()["PLAY"], "PLAY");
    EXPECT_EQ(english.L()["INTERNET_ERROR"], "NO INTERNET CONNECTION");
    EXPECT_EQ(english.L()["WIN"], "YOU WIN!");
    EXPECT_EQ(english.L()["WIN_MESSAGE"], "Play on to the end, or finish now\nand collect your bonus");
    EXPECT_EQ(english.L()["SOCIAL_SENDINVITEMESSEGE"], "Let's play together");
    EXPECT_EQ(english.L()["SYNS_QUESTION"], "WE FOUND YOUR PROGRESS FROM ANOTHER DEVICE. LOAD IT IN PLACE OF THIS ONE? (LEVEL");

    Language russian;
    russian.readData("ru");
    EXPECT_EQ(russian.L()["SYNS_QUESTION"], "НАЙДЕН ВАШ ПРОГРЕСС С ДРУГОГО УСТРОЙСТВА. ЗАГРУЗИТЬ ЕГО ВМЕСТО ЭТОГО? (УРОВЕНЬ");
    EXPECT_EQ(russian.L()["WIN"], "ПОБЕДА!");
    EXPECT_NE(russian.L()["PLAY"], "PLAY");
}

// Keys are matched with their case: "play" does not find PLAY and comes back as it was asked for.
TEST(LanguageLookup, UnknownKeyGivesTheKeyItself) {
    Language language;
    language.readData("en");
    EXPECT_FALSE(language.L().contains("NO_SUCH_TEXT"));
    EXPECT_EQ(language.L()["NO_SUCH_TEXT"], "NO_SUCH_TEXT");
    EXPECT_EQ(language.L()["play"], "play");
}

// Without readData no language is picked, so L() is empty and PLAY is only the key coming back,
// although languageData() already holds the whole built-in table.
TEST(LanguageLookup, NoTextsBeforeStartUp) {
    Language language;
    EXPECT_TRUE(language.L().empty());
    EXPECT_EQ(language.L()["PLAY"], "PLAY");
    EXPECT_EQ(language.languageData(), Language::builtInData());
}

TEST(LanguageBuiltInTable, EveryKeyInBothLanguagesInOneOrder) {
    // The reference is const, so operator[] cannot add a missing key as null, as it would on a
    // table open to change.
    const ordered_json& table = Language::builtInData();
    EXPECT_EQ(keysOf(table), (std::vector<std::string>{"v", "shortName", "fullName", "en", "ru"}));
    EXPECT_EQ(table["v"], 0);
    EXPECT_EQ(table["shortName"], ordered_json({"en", "ru"}));
    EXPECT_EQ(table["fullName"], ordered_json({"English", "Русский"}));

    const std::vector<std::string> keys = keysOf(table["en"]);
    EXPECT_EQ(keys.size(), 120u);
    // The set drops repeats, so equal sizes mean that no key occurs twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    // Equal vectors mean the same keys in the same order, which lets the loop below use the
    // English keys for both languages.
    EXPECT_EQ(keysOf(table["ru"]), keys);
    EXPECT_EQ(keys.front(), "PLAY");
    EXPECT_EQ(keys.back(), "OLD_VERSION");
    for (const char* language : {"en", "ru"}) {
        for (const std::string& key : keys) {
            SCOPED_TRACE(std::string(language) + " " + key);
            const ordered_json& text = table[language][key];
            // An ASSERT, because get<std::string>() on the next line throws for a value that is
            // not a string.
            ASSERT_TRUE(text.is_string());
            EXPECT_FALSE(text.get<std::string>().empty());
        }
    }
}

TEST(LanguageBuiltInTable, UpperCaseExceptTheSentenceCaseTexts) {
    const std::set<std::string> sentenceCase = {
        "SOCIAL_INVITATION", "SOCIAL_ENERGY", "SOCIAL_HELP", "SOCIAL_SENDENERGYMESSEGE",
        "SOCIAL_SENDINVITEMESSEGE", "TUTORIAL_SWIPE", "TUTORIAL_BALLOONS", "TUTORIAL_MAGNET",
        "TUTORIAL_MIXER", "TUTORIAL_GLASS_BALL", "TUTORIAL_WOODEN_BOX", "TUTORIAL_DYNAMITE",
        "NEXT", "SKIP", "SHARE_1", "SHARE_2", "SHARE_3", "WIN_MESSAGE",
        "SANDBOX_COMMUNITY_TEXT", "SANDBOX_STORE_TEXT", "ENERGY_HOURS",
    };
    const ordered_json& table = Language::builtInData();
    for (const char* language : {"en", "ru"}) {
        for (const auto& [key, text] : table[language].items()) {
            SCOPED_TRACE(std::string(language) + " " + key);
            // The comparison works both ways: a listed text without a lower-case letter fails just
            // as an unlisted text with one does. A new sentence-case text must therefore be added
            // to the set above, and it must be so in both languages.
            EXPECT_EQ(hasLowerCaseLetter(text.get<std::string>()), sentenceCase.count(key) == 1);
        }
    }
}

TEST(LanguageBuiltInTable, RussianFormWhereItDiffersFromEnglish) {
    const ordered_json& ru = Language::builtInData()["ru"];
    EXPECT_EQ(ru["WIN_MESSAGE"].get<std::string>().find('\n'), std::string::npos);
    const std::string turtle = ru["TURTLE_DESCRIPTION"];
    // The first comma stands right before the first line break. If both were missing, npos would
    // be compared with npos - 1 and the check would still fail.
    EXPECT_EQ(turtle.find(','), turtle.find('\n') - 1);
    EXPECT_NE(ru["FACEBOOK_ERROR"].get<std::string>().find("FACEBOOK"), std::string::npos);
    EXPECT_NE(ru["SETTINGS_CALL1"].get<std::string>().find("FACEBOOK"), std::string::npos);
}

TEST(LanguageStoredTable, UsedOnlyWhenNewerThanBuiltIn) {
    Language language;
    // The stored version equals the built-in 0, and a tie goes to the built-in table; version 1
    // below is the first that wins.
    language.readData("en", tableWithNewPlay(0, "STORED PLAY"));
    EXPECT_EQ(language.L()["PLAY"], "PLAY");
    EXPECT_EQ(language.version(), 0);

    language.readData("en", tableWithNewPlay(1, "STORED PLAY"));
    EXPECT_EQ(language.L()["PLAY"], "STORED PLAY");
    EXPECT_EQ(language.version(), 1);

    // Reading again without a stored table goes back to the built-in one, so nothing of version 1
    // lingers.
    language.readData("en", std::nullopt);
    EXPECT_EQ(language.L()["PLAY"], "PLAY");
}

TEST(LanguageStoredTable, UnusableStoredTableGivesTheBuiltInOne) {
    Language language;
    // An array has neither a version nor languages. The table is dropped without an exception, and
    // the language is still picked from the device code.
    language.readData("ru", ordered_json::array({1, 2}));
    EXPECT_EQ(language.languageData(), Language::builtInData());
    EXPECT_EQ(language.L()["WIN"], "ПОБЕДА!");
}

TEST(LanguageDownload, NewerTableReplacesTextsAtOnce) {
    Language language;
    language.readData("en");
    // A copy of the text taken before the update: it keeps the old words, so whatever was built
    // from it has to be built again to show the new ones.
    const std::string builtWithOldTable = language.L()["PLAY"];

    ASSERT_TRUE(language.updateData(tableWithNewPlay(1, "PLAY NOW")));
    EXPECT_EQ(language.L()["PLAY"], "PLAY NOW");
    EXPECT_EQ(language.version(), 1);
    EXPECT_EQ(language.language(), "en");
    EXPECT_EQ(builtWithOldTable, "PLAY");
}

TEST(LanguageDownload, PicksTheSameLanguageAgain) {
    Language language;
    language.readData("ru");
    ordered_json table = Language::builtInData();
    table["v"] = 3;
    // Only the Russian text is changed, so finding it shows that updateData used the language
    // readData had picked, without being told it again.
    table["ru"]["NO_MOVES"] = "ХОДОВ БОЛЬШЕ НЕТ";
    ASSERT_TRUE(language.updateData(table));
    EXPECT_EQ(language.language(), "ru");
    EXPECT_EQ(language.L()["NO_MOVES"], "ХОДОВ БОЛЬШЕ НЕТ");
}

TEST(LanguageDownload, MissingKeyFallsBackToBuiltInText) {
    Language language;
    language.readData("en");
    ordered_json table = tableWithNewPlay(1, "PLAY NOW");
    // Three departures in one table: a key taken out, a value that is not a string, and a key the
    // built-in table does not have.
    table["en"].erase("LOGIN");
    table["en"]["LOGOUT"] = 42;
    table["en"]["EXTRA_TEXT"] = "EXTRA";
    ASSERT_TRUE(language.updateData(table));

    // LOGIN and LOGOUT have texts equal to their keys, so these two checks alone cannot tell a
    // filled-in text from a returned key. The key order below shows that LOGIN was put back.
    EXPECT_EQ(language.L()["LOGIN"], "LOGIN");
    EXPECT_EQ(language.L()["LOGOUT"], "LOGOUT");
    EXPECT_EQ(language.L()["PLAY"], "PLAY NOW");
    EXPECT_EQ(language.L()["EXTRA_TEXT"], "EXTRA");

    // The filled-in table keeps the built-in order, with the added key after it.
    std::vector<std::string> expected = keysOf(Language::builtInData()["en"]);
    expected.push_back("EXTRA_TEXT");
    EXPECT_EQ(keysOf(language.languageData()["en"]), expected);
}

// A language that is absent is filled in, whereas one that is present but not an object makes the
// whole table refused, as the next test shows.
TEST(LanguageDownload, MissingLanguageFallsBackToBuiltInTexts) {
    ordered_json table = tableWithNewPlay(1, "PLAY NOW");
    table.erase("ru");

    Language russian;
    russian.readData("ru");
    ASSERT_TRUE(russian.updateData(table));
    EXPECT_EQ(russian.languageData()["ru"], Language::builtInData()["ru"]);
    EXPECT_EQ(russian.L()["WIN"], "ПОБЕДА!");

    Language english;
    english.readData("en");
    ASSERT_TRUE(english.updateData(table));
    EXPECT_EQ(english.L()["PLAY"], "PLAY NOW");
}

TEST(LanguageDownload, TableOfWrongShapeIsRefused) {
    ordered_json englishNotObject = tableWithNewPlay(1, "PLAY NOW");
    englishNotObject["en"] = ordered_json::array({"PLAY"});
    ordered_json russianNotObject = tableWithNewPlay(1, "PLAY NOW");
    russianNotObject["ru"] = "ИГРАТЬ";

    const ordered_json refused[] = {
        ordered_json::array(), ordered_json("language"), ordered_json(nullptr), ordered_json(7),
        englishNotObject,      russianNotObject,
    };
    for (const ordered_json& table : refused) {
        SCOPED_TRACE(table.dump());
        Language language;
        // The stored text differs from the built-in one, so a refusal that fell back to the
        // built-in table would be noticed.
        language.readData("en", tableWithNewPlay(1, "STORED PLAY"));
        // A copy, not a reference, so that it still holds the old table if updateData changes the
        // one inside.
        const ordered_json before = language.languageData();

        EXPECT_FALSE(Language::tableProblem(table).empty());
        EXPECT_FALSE(language.updateData(table));
        EXPECT_EQ(language.languageData(), before);
        EXPECT_EQ(language.L()["PLAY"], "STORED PLAY");
    }
    EXPECT_EQ(Language::tableProblem(Language::builtInData()), "");
}

TEST(LanguageDownload, BeforeStartUpOnlyTheTableChanges) {
    Language language;
    ASSERT_TRUE(language.updateData(tableWithNewPlay(1, "PLAY NOW")));
    EXPECT_TRUE(language.L().empty());
    // init picks the language and keeps the table already held, unlike readData without a stored
    // table, which returns to the built-in one.
    language.init("en");
    EXPECT_EQ(language.L()["PLAY"], "PLAY NOW");
}

} // namespace
