// How each kind is built when it needs more than its own file: atlases from a picture and an
// XML, fonts with their pages; and sounds kept encoded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/AssetFixtures.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

namespace {

using assets_test::CapturedLog;
using assets_test::pngBytes;
using assets_test::TempFolder;
using assets_test::textBytes;
using platform::AssetKind;
using platform::AssetStore;
using ::testing::HasSubstr;
using namespace std::string_literals;

class KindsLoad : public ::testing::Test {
protected:
    void load() {
        store.loadQueue({});
        store.finishLoading();
    }

    TempFolder folder;
    CapturedLog log;
    std::shared_ptr<platform::FontRegistry> fonts = std::make_shared<platform::FontRegistry>();
    AssetStore store{log.log(), fonts};
};

TEST_F(KindsLoad, FontInAFolderTakesItsQueuedPageAndIsRegisteredUnderItsName) {
    // The descriptor sorts before its page, and the page decodes before the font all the same.
    folder.write("WiGuru_2.fnt", assets_test::fontDescriptor("Some Face", "WiGuru_2.png"));
    folder.write("WiGuru_2.png", pngBytes(8, 8));
    store.enqueueFolder(folder.path());
    load();

    ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    auto font = store.getFont("WiGuru_2");
    ASSERT_TRUE(font);
    EXPECT_EQ(fonts->find("WiGuru_2"), font);
    EXPECT_TRUE(font->glyphTexture(U'A'));
    EXPECT_FALSE(store.getSingleTexture("WiGuru_2")) << "the page belongs to the font now";
}

// The page beside the descriptor is decoded with the pictures, on the store's worker, and is
// treated as they are: here kept only encoded until drawn.
TEST_F(KindsLoad, FontReadsAPageThatWasNotQueuedFromItsFolder) {
    folder.write("fonts/Calibri.png", pngBytes(8, 8));
    store.enqueue(folder.write("fonts/Calibri.fnt", assets_test::fontDescriptor("Calibri", "Calibri.png")));
    store.setDecodedPixels(platform::DecodedPixels::Released);
    load();
    ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_TRUE(fonts->find("Calibri"));
    const platform::Texture* glyph = fonts->find("Calibri")->glyphTexture(U'A');
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->pixels()->width(), 8);
    EXPECT_FALSE(glyph->pixels()->holdsRgba());
}

// With its pages kept decoded for a renderer, a font's shrunk glyphs for small text are made on
// the worker: once the renderer has let the page's pixels go, small text decodes nothing on the
// main thread. Kept only encoded (headless), they are made when first drawn, as before.
TEST_F(KindsLoad, AFontKeptForARendererHasItsShrunkGlyphsMadeAtItsLoad) {
    for (const auto after : {platform::DecodedPixels::Kept, platform::DecodedPixels::Released}) {
        const bool kept = after == platform::DecodedPixels::Kept;
        SCOPED_TRACE(kept ? "kept" : "released");
        const std::string name = kept ? "Kept" : "Released";
        folder.write(name + ".png", pngBytes(8, 8));
        store.enqueue(folder.write(name + ".fnt", assets_test::fontDescriptor(name, name + ".png")));
        store.setDecodedPixels(after);
        load();
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        const auto font = store.getFont(name);
        ASSERT_TRUE(font);
        const platform::TexturePixels& page = *font->glyphTexture(U'A')->pixels();
        page.releaseRgba(); // as a renderer does once it holds the page
        const platform::Texture* small = font->glyphTexture(U'A', 0.2f);
        ASSERT_TRUE(small);
        EXPECT_NE(small, font->glyphTexture(U'A')) << "a shrunk copy";
        EXPECT_EQ(page.holdsRgba(), !kept) << "the page decoded again on this thread for it";
    }
}

// Once a load is complete, each picture and font page it stored is handed on (to a renderer) with
// its atlas or font made, so the regions it holds are known; a picture replaced by a later one of
// its name is not.
TEST_F(KindsLoad, EveryPictureOfAFinishedLoadIsHandedOnOnceWithItsRegionsKnown) {
    folder.write("tiles.png", pngBytes(16, 8));
    folder.write("tiles.xml", R"(<TextureAtlas imagePath="tiles.png"><SubTexture name="a" x="0" y="0" width="4" height="4"/></TextureAtlas>)");
    folder.write("Calibri.fnt", assets_test::fontDescriptor("Calibri", "Calibri.png"));
    folder.write("Calibri.png", pngBytes(8, 8));
    store.enqueueFolder(folder.path());
    store.enqueueBytes("tiles", pngBytes(16, 8), AssetKind::Texture); // replaces the file's picture
    store.enqueueBytes("later", pngBytes(4, 4), AssetKind::Texture); // no atlas or font of its name
    struct Handed {
        const platform::TexturePixels* pixels;
        bool atlasMade;
        bool fontMade;
        bool loadComplete;
    };
    std::vector<Handed> handed;
    bool complete = false;
    store.setPictureLoaded([&](const platform::TexturePixels& pixels) {
        handed.push_back({&pixels, store.getTexture("a") != nullptr, fonts->find("Calibri") != nullptr, complete});
    });
    store.setBudget({.filesPerFrame = 1, .millisPerFrame = 0});
    store.loadQueue([&](double progress) { complete = progress == 1.0; });
    // In load order: Calibri.png, tiles.png, tiles (bytes, replacing it), tiles.xml right after
    // the last picture of its name, later, then the font.
    for (int frame = 0; frame < 4; ++frame) store.advance();
    ASSERT_EQ(handed.size(), 1u) << "the atlas page goes on as soon as its atlas is made";
    EXPECT_TRUE(handed[0].atlasMade);
    store.finishLoading();
    ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    const platform::TexturePixels* page = store.getTexture("a")->pixels().get();
    const platform::TexturePixels* fontPage = fonts->find("Calibri")->glyphTexture(U'A')->pixels().get();
    const platform::TexturePixels* later = store.getTexture("later")->pixels().get();
    ASSERT_EQ(handed.size(), 3u) << "each picture still in the store, once";
    EXPECT_EQ(handed[0].pixels, page);
    EXPECT_EQ(handed[1].pixels, fontPage) << "the page its font took, when the font is made";
    EXPECT_TRUE(handed[1].fontMade);
    EXPECT_FALSE(handed[1].loadComplete);
    EXPECT_EQ(handed[2].pixels, later) << "a picture no region maker names waits for the load's end";
    EXPECT_FALSE(handed[2].loadComplete) << "before the progress handler hears of the end";
}

TEST_F(KindsLoad, FontWithoutItsPageOrWithGlyphsOffThePageIsSkipped) {
    store.enqueue(folder.write("Lonely.fnt", assets_test::fontDescriptor("Lonely", "Lonely.png")));
    store.enqueueBytes("Small", textBytes(assets_test::fontDescriptor("Small", "small.png")), AssetKind::Font);
    store.enqueueBytes("small", pngBytes(2, 2), AssetKind::Texture); // glyph 'A' is 4 x 4
    load();
    EXPECT_FALSE(store.getFont("Lonely"));
    EXPECT_FALSE(store.getFont("Small"));
    EXPECT_TRUE(store.getSingleTexture("small")) << "a page is only taken by a font that loads";
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_THAT(log.lines()[0], HasSubstr("Lonely"));
    EXPECT_THAT(log.lines()[1], HasSubstr("\"Small\""));
}

TEST_F(KindsLoad, EmbeddedAtlasPairsByImagePathWhenNamesDiffer) {
    store.enqueueBytes("menu_0_Xml",
                       textBytes(assets_test::atlasXml("menu_0.png", {{"button_settings", 0, 0, 3, 2}})),
                       AssetKind::Xml);
    store.enqueueBytes("menu_0", pngBytes(4, 4), AssetKind::Texture);
    load();
    ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_TRUE(store.getAtlas("menu_0"));
    EXPECT_FALSE(store.getAtlas("menu_0_Xml"));
    EXPECT_TRUE(store.getXml("menu_0_Xml"));
    EXPECT_EQ(store.getTexture("button_settings")->width(), 3.f);
}

TEST_F(KindsLoad, AtlasXmlThatCannotBecomeAnAtlasStaysXml) {
    store.enqueueBytes("orphan", textBytes(assets_test::atlasXml("gone.png", {{"a", 0, 0, 1, 1}})), AssetKind::Xml);
    store.enqueueBytes("tiny", pngBytes(2, 2), AssetKind::Texture);
    store.enqueueBytes("tiny", textBytes(assets_test::atlasXml("tiny.png", {{"big", 0, 0, 9, 9}})), AssetKind::Xml);
    load();

    EXPECT_TRUE(store.getXml("orphan"));
    EXPECT_TRUE(store.getXml("tiny"));
    EXPECT_FALSE(store.getAtlas("orphan"));
    EXPECT_FALSE(store.getAtlas("tiny"));
    EXPECT_TRUE(store.getSingleTexture("tiny")) << "a picture stays single when its atlas fails";
    ASSERT_EQ(log.lines().size(), 2u);
    // The XML of the picture's name loads right after the picture, the other after every picture.
    EXPECT_THAT(log.lines()[0], HasSubstr("big"));
    EXPECT_THAT(log.lines()[1], HasSubstr("no picture named \"orphan\" or \"gone\""));
}

TEST_F(KindsLoad, SoundsAreKeptEncodedWhenTheirSignatureIsKnown) {
    struct Case {
        const char* name;
        assets_test::Bytes bytes;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"wav", assets_test::wavBytes(), true},
        {"ogg", textBytes("OggS\0\2rest"s), true},
        {"tagged_mp3", textBytes("ID3\4\0rest"s), true},
        {"bare_mp3", {0xFF, 0xFB, 0x90, 0x64}, true},
        {"riff_not_wave", textBytes("RIFF\0\0\0\0AVI LIST"s), false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) store.enqueueBytes(c.name, c.bytes, AssetKind::Sound);
    load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = store.getSound(c.name);
        ASSERT_EQ(bool(sound), c.kept);
        if (sound) {
            EXPECT_EQ(sound->bytes, c.bytes);
        }
    }
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(KindsLoad, WavFileLoadsAsSound) {
    store.enqueue(folder.write("chain_sound.wav", assets_test::wavBytes()));
    load();
    ASSERT_TRUE(store.getSound("chain_sound"));
    EXPECT_EQ(store.getSound("chain_sound")->format, platform::SoundFormat::Wav);
}

} // namespace
