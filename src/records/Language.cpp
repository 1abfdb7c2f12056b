#include "records/Language.h"

#include <array>
#include <cctype>

namespace records {

using nlohmann::ordered_json;

namespace {

constexpr std::array<const char*, 2> tableLanguages{"en", "ru"};

double numericVersion(const ordered_json& table) {
    const auto v = table.find("v");
    return v != table.end() && v->is_number() ? v->get<double>() : 0.0;
}

// A stored configurator replaces the built-in one only when it is newer; one that carries no
// version at all is taken as it stands.
bool isNewerThanBuiltIn(const ordered_json& stored) {
    const auto v = stored.find("v");
    if (v == stored.end()) {
        return true;
    }
    return v->is_number() && v->get<double>() > numericVersion(Language::builtInData());
}

// The built-in texts of one language, each replaced by the given table's text for its key. Keys the
// given table adds are kept after the built-in ones; a value that is not a text is ignored.
ordered_json textsOverBuiltIn(const ordered_json& builtInTexts, const ordered_json* givenTexts) {
    ordered_json texts = builtInTexts;
    if (givenTexts == nullptr) {
        return texts;
    }
    for (const auto& [key, text] : givenTexts->items()) {
        if (text.is_string()) {
            texts[key] = text;
        }
    }
    return texts;
}

// The given table, member by member over the built-in one, so that every language and key exists.
ordered_json tableOverBuiltIn(const ordered_json& table) {
    const ordered_json& builtIn = Language::builtInData();
    ordered_json merged = builtIn;
    for (const auto& [member, value] : table.items()) {
        if (member != "en" && member != "ru") {
            merged[member] = value;
        }
    }
    for (const char* language : tableLanguages) {
        const auto given = table.find(language);
        merged[language] = textsOverBuiltIn(builtIn[language], given == table.end() ? nullptr : &*given);
    }
    return merged;
}

} // namespace

LanguageTexts::LanguageTexts(const ordered_json& languageTable) {
    for (const auto& [key, text] : languageTable.items()) {
        if (text.is_string()) {
            texts_.emplace(key, text.get<std::string>());
        }
    }
}

std::string LanguageTexts::operator[](std::string_view key) const {
    const auto found = texts_.find(key);
    return found != texts_.end() ? found->second : std::string(key);
}

bool LanguageTexts::contains(std::string_view key) const {
    return texts_.find(key) != texts_.end();
}

std::string Language::chooseLanguage(std::string_view deviceLanguageCode) {
    std::string code;
    for (char letter : deviceLanguageCode.substr(0, 2)) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return code == "ru" ? "ru" : "en";
}

std::string Language::tableProblem(const ordered_json& table) {
    if (!table.is_object()) {
        return std::string("the language table is a JSON ") + table.type_name() + ", not an object";
    }
    for (const char* language : tableLanguages) {
        const auto texts = table.find(language);
        if (texts != table.end() && !texts->is_object()) {
            return std::string("the \"") + language + "\" texts of the language table are a JSON " +
                   texts->type_name() + ", not an object";
        }
    }
    return {};
}

Language::Language() : languageData_(builtInData()) {}

void Language::readData(std::string_view deviceLanguageCode, const std::optional<ordered_json>& storedTable) {
    const bool storedWins = storedTable && tableProblem(*storedTable).empty() && isNewerThanBuiltIn(*storedTable);
    languageData_ = storedWins ? tableOverBuiltIn(*storedTable) : builtInData();
    init(deviceLanguageCode);
}

void Language::init(std::string_view deviceLanguageCode) {
    deviceLanguageCode_ = std::string(deviceLanguageCode);
    language_ = chooseLanguage(deviceLanguageCode);
    texts_ = LanguageTexts(languageData_[language_]);
}

bool Language::updateData(const ordered_json& downloadedTable) {
    if (!tableProblem(downloadedTable).empty()) {
        return false;
    }
    languageData_ = tableOverBuiltIn(downloadedTable);
    // Before start-up no texts are picked yet; start-up will pick them from the new table.
    if (deviceLanguageCode_) {
        init(*deviceLanguageCode_);
    }
    return true;
}

double Language::version() const {
    return numericVersion(languageData_);
}

} // namespace records
