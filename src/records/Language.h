#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace records {

// The texts of one language, looked up by upper-case key ("PLAY").
// An unknown key gives the key itself, so a missing text shows up on screen instead of failing.
class LanguageTexts {
public:
    LanguageTexts() = default;
    explicit LanguageTexts(const nlohmann::ordered_json& languageTable);

    std::string operator[](std::string_view key) const;
    bool contains(std::string_view key) const;
    bool empty() const { return texts_.empty(); }
    std::size_t size() const { return texts_.size(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// The language table, the configurator "language": an English and a Russian table of the same keys,
// and the texts of the device's language picked from it. The device language and the stored or
// downloaded tables come in as arguments, so the whole rule runs without a platform.
//
// A table read from storage or downloaded is taken member by member over the built-in one: a language
// or a key it lacks (or holds as something other than a text) keeps its built-in text, so every screen
// finds every key. A table that is not an object, or whose "en" or "ru" is not an object, is refused.
class Language {
public:
    // File, storage object and version node name of the table.
    static constexpr std::string_view configuratorName = "language";

    // The built-in table, version 0: "v", "shortName", "fullName", then "en" and "ru" with the same
    // keys in the same order.
    static const nlohmann::ordered_json& builtInData();

    // "ru" for a Russian device, "en" for any other. The code is taken by its first two letters in
    // lower case, so "ru", "RU" and "ru_RU" all choose Russian.
    static std::string chooseLanguage(std::string_view deviceLanguageCode);

    // Why `table` cannot serve as the language table, or "" when it can.
    static std::string tableProblem(const nlohmann::ordered_json& table);

    // Before start-up the table is the built-in one and no texts are picked (`L` is empty).
    Language();

    // Start-up: `storedTable` (the signed copy, when there is one) replaces the built-in table only when
    // its `v` is greater than the built-in `v` and the table is usable; then the texts are picked.
    void readData(std::string_view deviceLanguageCode,
                  const std::optional<nlohmann::ordered_json>& storedTable = std::nullopt);

    // Picks the device's language and sets `L` from the current table.
    void init(std::string_view deviceLanguageCode);

    // A newer table downloaded by the version check: it replaces the current one and the texts are
    // picked again for the same device language, so `L` gives the new texts at once. A refused table
    // leaves everything as it was and returns false (`tableProblem` tells why).
    bool updateData(const nlohmann::ordered_json& downloadedTable);

    // The whole current table, with the built-in texts filled in where the table lacked them.
    const nlohmann::ordered_json& languageData() const { return languageData_; }
    // "en" or "ru".
    const std::string& language() const { return language_; }
    // The current language's texts.
    const LanguageTexts& L() const { return texts_; }
    // The `v` of the current table, for the version check against the backend.
    double version() const;

private:
    nlohmann::ordered_json languageData_;
    std::string language_ = "en";
    std::optional<std::string> deviceLanguageCode_; // set by init
    LanguageTexts texts_;
};

} // namespace records
