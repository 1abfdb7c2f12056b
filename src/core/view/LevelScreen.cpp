/*
 * Turns a level file into a running level under a root sprite, and reads which level a screen name
 * asks for. The overload that takes a number fetches the JSON from the asset location and passes
 * it to the other overload, which loads it, logs its warnings, attaches the level and starts it. A
 * missing or refused file comes back as a null level with an error text.
 */
#include "core/view/LevelScreen.h"

#include "core/board/LevelReader.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Log.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace core::view {

std::optional<int> levelScreenNumber(std::string_view screen) {
    constexpr std::string_view prefix = "level:";
    if (screen.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = screen.substr(prefix.size());
    int n = 0;
    auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The number must fill the rest of the name: "level:12" gives 12, while "level:12a" stops at
    // the "a", "level:" has no digits, "level:0" is below 1 and a value too big for int sets
    // `fault`.
    if (fault != std::errc() || end != digits.data() + digits.size() || n < 1) return std::nullopt;
    return n;
}

std::vector<HeaderFile> headerEntriesOf(const nlohmann::json& file,
                                        const std::function<bool(const std::string&)>& inBundle) {
    if (!file.is_object() || !file.contains("header")) return {};
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name comes
    // back whole.
    const auto entryOf = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
    const nlohmann::json header = resolveLevelHeader(
        file["header"], 0, [&](const std::string& path) { return inBundle(entryOf(path)); }, {});
    std::vector<HeaderFile> entries;
    // `inBundle` also guides the header's resolution above, but the list is filtered again so that
    // no entry names a file the bundle lacks.
    for (const HeaderFile& wanted : headerFilesOf(header, 0))
        if (inBundle(entryOf(wanted.path))) entries.push_back({wanted.assetName, entryOf(wanted.path)});
    return entries;
}

LevelScreen buildLevelScreen(platform::Sprite& root, const LevelServices& services, const nlohmann::json& file,
                             std::string_view levelName, EngineOptions options) {
    LevelLoad load = loadLevel(file, levelName);
    if (!load.ok()) {
        return {nullptr, std::string(levelName) + ": " + (load.problem ? load.problem->message() : "refused")};
    }
    if (services.log != nullptr)
        for (const LevelProblem& warning : load.warnings) services.log->warn("level file: " + warning.message());
    auto level = std::make_shared<Level>(services, *load.level, options);
    root.addChild(level);
    level->start();
    return {level, {}};
}

LevelScreen buildLevelScreen(platform::Sprite& root, const LevelServices& services,
                             const platform::AssetCatalog& location, int n, EngineOptions options) {
    const std::string name = "level_" + std::to_string(n);
    auto file = location.getJson(name);
    if (!file) return {nullptr, name + ": no such level file in the location"};
    return buildLevelScreen(root, services, *file, name, options);
}

} // namespace core::view
