// Every asset the game asks for by name is in the baked tree, well formed.
#include "bake/AtlasXml.h"
#include "bake/FontCharset.h"
#include "bake/Image.h"
#include "bake/Ogg.h"
#include "bake/SoundLevels.h"
#include "FntFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace {

const std::string kAssets = std::string(CHAINPAW_BINARY_DIR) + "/assets";

const std::vector<std::string> kColours{"blue", "green", "red", "yellow", "purple"};

// Regions of a group of atlases, checked to lie inside their pages.
std::set<std::string> regionsOf(const std::vector<std::string>& atlases) {
    std::set<std::string> names;
    for (const std::string& atlas : atlases) {
        const std::string xml = kAssets + "/atlases/" + atlas + ".xml";
        EXPECT_TRUE(std::filesystem::exists(xml)) << xml;
        if (!std::filesystem::exists(xml)) continue;
        bake::AtlasPage page = bake::readAtlasXml(xml);
        EXPECT_EQ(page.imagePath, atlas + ".png");
        bake::Image picture = bake::readPng(kAssets + "/atlases/" + page.imagePath);
        for (const bake::Region& r : page.regions) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= picture.width && r.y + r.height <= picture.height)
                << atlas << ": " << r.name;
            EXPECT_TRUE(names.insert(r.name).second) << r.name << " appears in two atlases of one set";
        }
    }
    return names;
}

void expectAll(const std::set<std::string>& have, const std::vector<std::string>& want, const std::string& set) {
    for (const std::string& name : want) EXPECT_TRUE(have.count(name)) << set << " lacks \"" << name << "\"";
}

TEST(BakedAssets, GuiAtlasesHoldEveryGuiPicture) {
    std::vector<std::string> want{
        "starter_open", "starter_current", "starter_close", "level_star", "level_noStar", "steps",
        "button_settings", "background_widget", "button_close", "button_green_l", "button_blue_l",
        "button_green_m", "button_yellow_m", "button_blue_m", "button_yellow_s", "green_but", "arrow", "sun",
        "offer_info", "background_header_1", "map_friend", "portal", "resource_energy", "resource_gameCoins",
        "resource_key", "resource_premCoins", "resource_key_inactive", "resource_premCoins_inactive", "logo",
        "lock", "rocket_inactive", "dynamite_inactive", "magnet_inactive", "rainbow_bomb_inactive",
        "mixer_inactive", "boosters_background", "booster_sun", "background_button", "button_social",
        "button_dayli_bonus", "button_locations", "helper_dog_big", "helper_turtle_big", "helper_items",
        "message_background", "lottery_close", "sand_clock", "win_decor_1", "lose_decor_1", "shop_decor_1",
        "shop_decor_2", "daily_decor_1", "daily_decor_2", "social_decor_1", "social_decor_2", "lottery_decor_1",
        "settings_decor_1", "locations_decor_1", "locations_decor_2", "noFriend", "tick_true", "tick_false",
        "sound_on", "sound_off", "music_on", "music_off"};
    for (const std::string& c : kColours) want.push_back("chip_" + c);
    for (int i = 1; i <= 5; ++i) want.push_back("booster" + std::to_string(i));
    for (const char* helper : {"dog", "raccoon", "turtle"})
        for (const char* size : {"_little", "_power"}) want.push_back(std::string("helper_") + helper + size);
    expectAll(regionsOf({"menu_0", "menu_1"}), want, "GUI set");
}

// A helper's power badge stands beside its face on the start window's slot: it shows what the
// helper does (the dog's balloon, the raccoon's paint, the turtle's shell), not the face again.
// Counted are the badge's pixels in the body colour of the helper's face.
TEST(BakedAssets, EachHelpersPowerBadgeShowsAPictureOfItsOwn) {
    bake::AtlasPage page = bake::readAtlasXml(kAssets + "/atlases/menu_1.xml");
    bake::Image atlas = bake::readPng(kAssets + "/atlases/" + page.imagePath);
    const std::map<std::string, std::uint32_t> faceColour{{"dog", 0xB9733C}, {"raccoon", 0x9AA1AA}, {"turtle", 0x5FBF4A}};
    for (const auto& [helper, colour] : faceColour) {
        const auto badge = std::find_if(page.regions.begin(), page.regions.end(),
                                        [&](const bake::Region& r) { return r.name == "helper_" + helper + "_power"; });
        ASSERT_NE(badge, page.regions.end()) << helper;
        int drawn = 0, face = 0;
        for (int y = badge->y; y < badge->y + badge->height; ++y)
            for (int x = badge->x; x < badge->x + badge->width; ++x) {
                const std::uint8_t* p = atlas.pixel(x, y);
                if (p[3] < 200) continue;
                ++drawn;
                bool near = true;
                for (int c = 0; c < 3; ++c)
                    near = near && std::abs(p[c] - static_cast<int>((colour >> (16 - 8 * c)) & 0xFF)) <= 12;
                if (near) ++face;
            }
        ASSERT_GT(drawn, 0) << helper;
        EXPECT_LT(face * 50, drawn) << helper << ": " << face << " of " << drawn << " pixels in the face's colour";
    }
}

TEST(BakedAssets, LevelAtlasesHoldEveryBoardPicture) {
    std::vector<std::string> want{
        "tile", "tile_second", "blocker", "nailed", "frozen", "spoiled_sound", "bubble", "background",
        "boxes_panel", "background_scores", "background_steps", "gloss", "cloud", "wood", "glass", "blaze", "coin",
        "money", "circle", "star_active", "star_inactive", "task", "frame_line", "river_sound", "river_chain",
        "escalator_sound", "escalator_chain", "boat", "wall_temporary", "wall_eternal", "wall_temporary_cross",
        "wall_eternal_cross", "bridge", "cursor", "grad", "fire", "ice_sound", "shadow", "key_holder",
        "bag_with_coins", "coins_heap"};
    for (const std::string& c : kColours) {
        want.push_back(c + "_balloon");
        want.push_back(c + "_paint");
    }
    expectAll(regionsOf({"items", "animations", "paint"}), want, "level set");
}

// The gloss sweeps over a piece additively, turned and scaled up to three and a half times, and
// its motion is not clipped to the piece: a picture that lights much of its square
// paints a white band over the neighbouring cells. It must stay a soft glint.
TEST(BakedAssets, TheGlossIsASoftGlintNotABandOfLight) {
    bake::AtlasPage page = bake::readAtlasXml(kAssets + "/atlases/items.xml");
    bake::Image atlas = bake::readPng(kAssets + "/atlases/" + page.imagePath);
    auto gloss = std::find_if(page.regions.begin(), page.regions.end(),
                              [](const bake::Region& r) { return r.name == "gloss"; });
    ASSERT_NE(gloss, page.regions.end());
    int lit = 0;
    int strongest = 0;
    for (int y = gloss->y; y < gloss->y + gloss->height; ++y)
        for (int x = gloss->x; x < gloss->x + gloss->width; ++x) {
            const int alpha = atlas.pixel(x, y)[3];
            strongest = std::max(strongest, alpha);
            if (alpha > 25) ++lit;
        }
    EXPECT_LE(strongest, 190) << "no part of the glint is near opaque";
    EXPECT_LT(lit, gloss->width * gloss->height / 8) << "the glint lights under an eighth of its square";
}

TEST(BakedAssets, StartUpPicturesAreSinglePngs) {
    for (const char* name : {"logo", "preloader_gradient", "preloader_mask", "preloader_footprint", "background_menu"}) {
        const std::string path = kAssets + "/textures/" + name + ".png";
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        bake::Image image = bake::readPng(path);
        EXPECT_GT(image.width, 50) << name;
    }
    // The spinner turns its gradient and mask about (160, 160): both are 320 square.
    for (const char* name : {"preloader_gradient", "preloader_mask"}) {
        bake::Image image = bake::readPng(kAssets + "/textures/" + name + ".png");
        EXPECT_EQ(image.width, 320);
        EXPECT_EQ(image.height, 320);
    }
}

TEST(BakedAssets, FontsCarryLatinCyrillicAndDigits) {
    for (const char* name : {"WiGuru_2", "WiGuru_2_Stroke", "Calibri"}) {
        const std::string fnt = kAssets + "/fonts/" + name + ".fnt";
        ASSERT_TRUE(std::filesystem::exists(fnt)) << fnt;
        auto lines = baketest::parseFnt(baketest::readText(fnt));
        ASSERT_NE(baketest::firstLine(lines, "info"), nullptr);
        EXPECT_EQ(baketest::firstLine(lines, "info")->values.at("face"), name);
        for (const auto& l : lines) {
            if (l.tag == "page") {
                EXPECT_TRUE(std::filesystem::exists(kAssets + "/fonts/" + l.values.at("file"))) << name;
            }
        }
        std::set<int> ids;
        for (const auto& l : lines)
            if (l.tag == "char") ids.insert(l.number("id"));
        for (char32_t cp : bake::requiredCodePoints())
            EXPECT_TRUE(ids.count(static_cast<int>(cp))) << name << " lacks U+" << std::hex << static_cast<int>(cp);
    }
}

// One glyph of a baked font: its place on the page and its metrics.
struct BakedGlyph {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, xadvance = 0;
};

// The columns (or rows) of a glyph's picture that carry its white fill (the dark rim of a stroked font
// left out).
std::vector<bool> fillLines(const bake::Image& page, const BakedGlyph& g, bool rows = false) {
    std::vector<bool> filled(static_cast<std::size_t>(rows ? g.height : g.width), false);
    for (int col = 0; col < g.width; ++col)
        for (int row = 0; row < g.height; ++row) {
            const std::uint8_t* p = page.pixel(g.x + col, g.y + row);
            if (p[3] > 128 && p[0] > 200 && p[1] > 200 && p[2] > 200) filled[static_cast<std::size_t>(rows ? row : col)] = true;
        }
    return filled;
}

std::vector<bool> fillColumns(const bake::Image& page, const BakedGlyph& g) { return fillLines(page, g); }

// The widest run of empty columns between a glyph's first and last filled ones (the gap between the
// bowl and the bar of "Ы").
int innerGap(const std::vector<bool>& filled) {
    const auto first = std::find(filled.begin(), filled.end(), true);
    const auto last = std::find(filled.rbegin(), filled.rend(), true).base();
    int widest = 0, run = 0;
    for (auto it = first; it < last; ++it) {
        run = *it ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

int firstFilled(const std::vector<bool>& filled) {
    return static_cast<int>(std::find(filled.begin(), filled.end(), true) - filled.begin());
}

int lastFilled(const std::vector<bool>& filled) {
    return static_cast<int>(filled.rend() - std::find(filled.rbegin(), filled.rend(), true)) - 1;
}

// In the title fonts "Ь!" stays two marks: the gap from the soft sign to the exclamation mark's bar is
// clearly wider than the gap inside "Ы", so "ЗАКОНЧИЛИСЬ!" never reads as "ЗАКОНЧИЛИСЫ".
TEST(BakedAssets, TitleFontsKeepAnExclamationMarkApartFromTheLetterBeforeIt) {
    for (const char* name : {"WiGuru_2", "WiGuru_2_Stroke"}) {
        auto lines = baketest::parseFnt(baketest::readText(kAssets + "/fonts/" + name + ".fnt"));
        ASSERT_NE(baketest::firstLine(lines, "page"), nullptr) << name;
        const bake::Image page = bake::readPng(kAssets + "/fonts/" + baketest::firstLine(lines, "page")->values.at("file"));
        std::map<int, BakedGlyph> glyphs;
        int kerning = 0;
        for (const auto& l : lines) {
            if (l.tag == "char")
                glyphs[l.number("id")] = {l.number("x"), l.number("y"), l.number("width"), l.number("height"),
                                          l.number("xoffset"), l.number("xadvance")};
            if (l.tag == "kerning" && l.number("first") == 0x42C && l.number("second") == '!') kerning = l.number("amount");
        }
        ASSERT_TRUE(glyphs.count(0x42C) && glyphs.count(0x42B) && glyphs.count('!')) << name;
        const BakedGlyph& softSign = glyphs[0x42C];
        const BakedGlyph& mark = glyphs['!'];
        const int softSignEnd = softSign.xoffset + lastFilled(fillColumns(page, softSign)) + 1;
        const int markStart = softSign.xadvance + kerning + mark.xoffset + firstFilled(fillColumns(page, mark));
        const int yeryGap = innerGap(fillColumns(page, glyphs[0x42B]));
        EXPECT_GT(yeryGap, 0) << name;
        EXPECT_GE(markStart - softSignEnd, 2 * yeryGap) << name << ": the gap in \"Ь!\" against the one inside \"Ы\"";
    }
}

// The body font sets "!" as close to the letter before it as letters stand to each other ("collected!"
// must not read as "collected !"): only the emboldened title fonts need the mark set apart.
TEST(BakedAssets, TheBodyFontSetsAnExclamationMarkLikeALetter) {
    auto lines = baketest::parseFnt(baketest::readText(kAssets + "/fonts/Calibri.fnt"));
    ASSERT_NE(baketest::firstLine(lines, "page"), nullptr);
    const bake::Image page = bake::readPng(kAssets + "/fonts/" + baketest::firstLine(lines, "page")->values.at("file"));
    std::map<int, BakedGlyph> glyphs;
    for (const auto& l : lines)
        if (l.tag == "char")
            glyphs[l.number("id")] = {l.number("x"), l.number("y"), l.number("width"), l.number("height"),
                                      l.number("xoffset"), l.number("xadvance")};
    const auto gap = [&](int left, int right) {
        const BakedGlyph& a = glyphs.at(left);
        const BakedGlyph& b = glyphs.at(right);
        return a.xadvance + b.xoffset + firstFilled(fillColumns(page, b)) - (a.xoffset + lastFilled(fillColumns(page, a)) + 1);
    };
    for (int letter : {'d', 'l', 'n'}) EXPECT_LE(gap(letter, '!'), gap(letter, 'l') + 2) << static_cast<char>(letter);
}

// The bar and the dot of "!" and "?" in the title fonts stay two marks, a tenth of the font's size
// apart: at the smallest title size (20) on a half-size screen the gap is still a pixel, so the
// mark never reads as a plain bar ("ЗАКОНЧИЛИСЬ!" as "ЗАКОНЧИЛИСЫ").
TEST(BakedAssets, TitleFontsKeepTheBarAndTheDotOfAMarkApart) {
    for (const char* name : {"WiGuru_2", "WiGuru_2_Stroke"}) {
        auto lines = baketest::parseFnt(baketest::readText(kAssets + "/fonts/" + name + ".fnt"));
        ASSERT_NE(baketest::firstLine(lines, "page"), nullptr) << name;
        ASSERT_NE(baketest::firstLine(lines, "info"), nullptr) << name;
        const bake::Image page = bake::readPng(kAssets + "/fonts/" + baketest::firstLine(lines, "page")->values.at("file"));
        const int size = baketest::firstLine(lines, "info")->number("size");
        for (const auto& l : lines) {
            if (l.tag != "char" || (l.number("id") != '!' && l.number("id") != '?')) continue;
            const BakedGlyph mark{l.number("x"), l.number("y"), l.number("width"), l.number("height"), 0, 0};
            EXPECT_GE(innerGap(fillLines(page, mark, true)), size / 10)
                << name << ": empty rows between the parts of '" << static_cast<char>(l.number("id")) << "'";
        }
    }
}

struct SoundCheck {
    std::string name;
    bool music;
};

std::vector<SoundCheck> sounds() {
    std::vector<SoundCheck> all;
    for (const char* fx : {"chain_sound", "jumping_box_sound", "glass_ball_sound", "wooden_box_sound", "ice_sound",
                           "dynamite_sound", "magnet_sparks_sound", "magnet_blast_sound", "rainbow_bomb_sound",
                           "mixer_sound", "balloon_moving_sound", "balloon_pop_sound", "balloon_hit_sound",
                           "dog_sound", "raccoon_sound", "turtle_sound", "lose_sound", "winner_fanfares_sound",
                           "wooden_wall_sound", "rocket_moving_sound"})
        all.push_back({fx, false});
    for (const char* music : {"music_in_main_screen", "music_in_level_1", "music_win"}) all.push_back({music, true});
    return all;
}

// Every sound is Ogg Vorbis, loud enough to hear at the game's volume and never clipped; effects end in
// silence; the music loops last a minute or more and join end to start without a click.
TEST(BakedAssets, SoundsAreOggVorbisAtAFriendlyLevel) {
    for (const SoundCheck& s : sounds()) {
        SCOPED_TRACE(s.name);
        const std::string path = kAssets + "/sounds/" + s.name + ".ogg";
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_FALSE(std::filesystem::exists(kAssets + "/sounds/" + s.name + ".wav")) << "raw WAV shipped";
        const bake::DecodedSound sound = bake::readOgg(path);
        EXPECT_EQ(sound.sampleRate, 44100);
        EXPECT_EQ(sound.channels, 1);
        ASSERT_GT(sound.samples.size(), 2u);
        const bake::SoundLevels levels = bake::measureLevels(sound.samples, sound.sampleRate);
        EXPECT_GT(levels.peakDb, -11.0) << "too quiet";
        EXPECT_LT(levels.peakDb, -0.5) << "comes near clipping";
        const auto& v = sound.samples;
        if (s.music) {
            EXPECT_GE(levels.seconds, 60.0);
            EXPECT_LE(levels.seconds, 180.0);
            EXPECT_LT(std::abs(v.front()), 0.01f) << "starts with a click";
            EXPECT_LT(std::abs(v.back()), 0.01f) << "ends with a click";
            EXPECT_LT(std::abs(v.back() - v.front()), 0.01f) << "the loop jumps at its seam";
        } else {
            EXPECT_GT(levels.seconds, 0.1);
            EXPECT_LT(levels.seconds, 4.0);
            EXPECT_LT(std::abs(v.back()), 0.01f) << "is cut off";
        }
    }
}

// The game plays effects and music at one volume: no sound may stand out from the rest.
TEST(BakedAssets, NoSoundIsMuchLouderOrQuieterThanTheRest) {
    std::vector<bake::NamedLevels> all;
    for (const SoundCheck& s : sounds()) {
        const bake::DecodedSound sound = bake::readOgg(kAssets + "/sounds/" + s.name + ".ogg");
        all.push_back({s.name, bake::measureLevels(sound.samples, sound.sampleRate)});
    }
    for (const std::string& problem : bake::levelProblems(all, 6, 12, -1)) ADD_FAILURE() << problem;
}

std::vector<std::string> particleNames() {
    std::vector<std::string> names{"paintConfig", "coinConfig", "coinSecondConfig", "fireConfig", "glassConfig",
                                   "woodConfig", "wallConfig", "sparkleConfig", "particleSpoiledConfig",
                                   "rocketConfig", "boosterConfig", "dynamiteConfig", "magnetConfig",
                                   "magnetCircleConfig", "helperConfig", "starsConfig", "starsWinConfig",
                                   "coinsConfig"};
    for (const std::string& c : kColours) names.push_back(c + "RainbowConfig");
    return names;
}

TEST(BakedAssets, ParticleFilesCarryEveryKeyAndATextureOfTheLevelSet) {
    const std::set<std::string> level = regionsOf({"items", "animations", "paint"});
    const std::vector<std::string> keys{
        "texture", "sourcePositionVariance", "speed", "speedVariance", "particleLifeSpan", "angle",
        "angleVariance", "gravity", "radialAcceleration", "tangentialAcceleration", "startColor",
        "startColorVariance", "finishColor", "finishColorVariance", "maxParticles", "startParticleSize",
        "finishParticleSize", "duration", "emitterType", "blendFuncSource", "blendFuncDestination"};
    for (const std::string& name : particleNames()) {
        const std::string path = kAssets + "/particles/" + name + ".pex";
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS) << path;
        const tinyxml2::XMLElement* root = doc.FirstChildElement("particleEmitterConfig");
        ASSERT_NE(root, nullptr) << path;
        for (const std::string& key : keys) EXPECT_NE(root->FirstChildElement(key.c_str()), nullptr) << name << ": " << key;
        const char* texture = root->FirstChildElement("texture")->Attribute("name");
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(level.count(texture)) << name << " names the texture \"" << texture << "\" that no level atlas has";
        int maxParticles = 0;
        root->FirstChildElement("maxParticles")->QueryIntAttribute("value", &maxParticles);
        EXPECT_GT(maxParticles, 0) << name;
    }
}

TEST(BakedAssets, ContactSheetIsDrawn) {
    EXPECT_TRUE(std::filesystem::exists(kAssets + "/contact_sheet.png"));
}

}  // namespace
