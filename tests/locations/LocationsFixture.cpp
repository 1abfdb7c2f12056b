#include "LocationsFixture.h"

#include "internetServices/location/CachePaths.h"
#include "platform/display/PngCodec.h"

namespace locations_test {

std::string tinyPng() {
    const std::vector<std::uint8_t> rgba(2 * 2 * 4, 200);
    const auto png = platform::encodePng(2, 2, rgba);
    return std::string(png.begin(), png.end());
}

std::string atlasXml(const std::string& imagePath, const std::vector<std::string>& regions) {
    std::string xml = "<TextureAtlas imagePath=\"" + imagePath + "\">";
    for (const auto& region : regions) xml += "<SubTexture name=\"" + region + "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    return xml + "</TextureAtlas>";
}

std::string particleConfig() {
    return "<particleEmitterConfig><texture name=\"smoke\"/><maxParticles value=\"10\"/>"
           "<particleLifeSpan value=\"1\"/><duration value=\"-1\"/></particleEmitterConfig>";
}

std::string sampleBundle(int firstLevel) {
    platform::ZipWriter zip;
    zip.add("img_0.png", tinyPng());
    zip.add("img_0.xml", atlasXml("img_0.png", {"map_0", "map_1"}));
    zip.add("img_1.png", tinyPng());
    zip.add("img_1.xml", atlasXml("img_1.png", {"map_2", "map_3"}));
    for (int level : {firstLevel, firstLevel + 11})
        zip.add("level_" + std::to_string(level), nlohmann::json{{"level", {{"moves", 20 + level}}}}.dump());
    zip.add("comics", R"({"en": ["Once", ""], "ru": ["Однажды", ""]})");
    zip.addFolder("particles");
    zip.add("particles/smoke.pex", particleConfig());
    zip.add("particles/particlesAtlas.png", tinyPng());
    zip.add("particles/particlesAtlas.xml", atlasXml("particlesAtlas.png", {"smoke"}));
    zip.add("map_animation.zip", "decorations");
    zip.addFolder("headers");
    zip.add("headers/headers", R"({"1": {"bgr": {"name": "bg_1"}}})");
    zip.add("headers/bg_1.jpg", "jpeg bytes");
    return zip.toBytes();
}

nlohmann::json locationEntry(int version, const std::string& name, int headersVersion) {
    nlohmann::json buttons = nlohmann::json::array();
    for (int i = 0; i < 50; ++i) buttons.push_back(std::to_string(100 + 10 * i) + "x" + std::to_string(7400 - 140 * i));
    return {{"v", version},
            {"linc", "http://bucket/o/locations%2F" + name + ".zip?alt=media"},
            {"name", name},
            {"icon", "http://bucket/o/icons%2F" + name + ".png?alt=media"},
            {"portalsCoordinates", {"", ""}},
            {"gafs", nlohmann::json::array()},
            {"particles", {"smoke_975x2800"}},
            {"levelsCoordinates", buttons},
            {"headersV", headersVersion},
            {"headers", "http://bucket/o/headers%2F" + name + ".zip?alt=media"}};
}

} // namespace locations_test
