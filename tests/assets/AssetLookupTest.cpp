// Lookups by name and kind: single textures before atlas regions, atlases in the order they
// were added, prefix lists, replacement under a name, removal and purge.

#include <gtest/gtest.h>

#include "assets/AssetFixtures.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

#include <nlohmann/json.hpp>

namespace {

using assets_test::CapturedLog;
using assets_test::pngBytes;
using assets_test::Region;
using assets_test::textBytes;
using platform::AssetKind;
using platform::AssetStore;

// A store filled from bytes: each picture's width tells which asset a lookup found.
class Lookups : public ::testing::Test {
protected:
    // Queues the page and its XML under one name, which is how the store pairs them; nothing can
    // be looked up before load(). Regions must fit a page pageWidth wide and 8 high, or the atlas
    // fails and load() reports the logged line.
    void addAtlas(const std::string& name, int pageWidth, const std::vector<Region>& regions) {
        store.enqueueBytes(name, pngBytes(pageWidth, 8), AssetKind::Texture);
        store.enqueueBytes(name, textBytes(assets_test::atlasXml(name + ".png", regions)), AssetKind::Xml);
    }
    void addTexture(const std::string& name, int width) {
        store.enqueueBytes(name, pngBytes(width, 1), AssetKind::Texture);
    }
    // Runs the queue to its end, then requires a silent log. The log keeps lines from earlier
    // loads too, and a failed ASSERT here leaves only this helper, so the test itself goes on.
    void load() {
        store.loadQueue({});
        store.finishLoading();
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    }
    // Gives -1 for a name that is not found, which no real texture can have as its width.
    float widthOf(const std::string& name) const {
        auto texture = store.getTexture(name);
        return texture ? texture->width() : -1.f;
    }

    // The order matters: store is built from log and fonts, and being declared last it is
    // destroyed first, while both still exist.
    CapturedLog log;
    std::shared_ptr<platform::FontRegistry> fonts = std::make_shared<platform::FontRegistry>();
    AssetStore store{log.log(), fonts};
};

// Each name has a different width wherever it appears: "coin" is 7 as a single texture and 2 as a
// region, "star" is 3 in "items" and 5 in "paint".
TEST_F(Lookups, SingleTextureWinsOverAtlasRegionAndFirstAtlasOverLater) {
    addAtlas("items", 16, {{"coin", 0, 0, 2, 2}, {"star", 2, 0, 3, 3}});
    addAtlas("paint", 16, {{"star", 0, 0, 5, 5}, {"cloud", 5, 0, 6, 6}});
    addTexture("coin", 7);
    load();

    EXPECT_EQ(widthOf("coin"), 7.f) << "the single texture, not the region of the same name";
    EXPECT_EQ(widthOf("star"), 3.f) << "the first atlas added";
    EXPECT_EQ(widthOf("cloud"), 6.f);
    EXPECT_EQ(widthOf("nothing"), -1.f);

    // Removing the single texture must uncover the region, so loading it cannot have discarded the
    // atlas entry.
    store.removeTexture("coin");
    EXPECT_EQ(widthOf("coin"), 2.f) << "the region shows once the single texture is gone";
}

TEST_F(Lookups, ReplacedAtlasKeepsItsPlaceInTheLookupOrder) {
    addAtlas("items", 16, {{"star", 0, 0, 3, 3}});
    addAtlas("paint", 16, {{"star", 0, 0, 5, 5}});
    load();
    // Had the new "items" gone to the end of the order, "paint" would come first and "star" would
    // be 5 wide instead of 4.
    addAtlas("items", 16, {{"star", 0, 0, 4, 4}});
    load();
    EXPECT_EQ(store.atlasNames(), (std::vector<std::string>{"items", "paint"}));
    EXPECT_EQ(widthOf("star"), 4.f);

    store.removeAtlas("items");
    EXPECT_EQ(widthOf("star"), 5.f);
}

// The regions are queued out of order and spread over two atlases, so a sorted result cannot come
// from insertion order. "runner" lacks the underscore and must stay out of the "run_" list.
TEST_F(Lookups, PrefixListIsSortedAcrossSingleTexturesAndAtlases) {
    addAtlas("anim", 32, {{"run_03", 0, 0, 3, 1}, {"run_01", 3, 0, 1, 1}, {"jump_01", 4, 0, 1, 1}});
    addAtlas("more", 32, {{"run_02", 0, 0, 2, 1}, {"run_03", 2, 0, 9, 1}});
    addTexture("run_04", 4);
    addTexture("runner", 8);
    load();

    EXPECT_EQ(store.getTextureNames("run_"), (std::vector<std::string>{"run_01", "run_02", "run_03", "run_04"}));
    std::vector<float> widths;
    for (const auto& texture : store.getTextures("run_")) widths.push_back(texture->width());
    // "run_03" is 3 wide in "anim" and 9 in "more"; the 3 shows that the first atlas wins and that
    // the name is listed once.
    EXPECT_EQ(widths, (std::vector<float>{1, 2, 3, 4})) << "a name in two atlases resolves as getTexture does";
    EXPECT_TRUE(store.getTextures("walk_").empty());
    // With no prefix all names count: four "run_" names, "jump_01" and "runner". The pages "anim"
    // and "more" belong to their atlases and are not listed.
    EXPECT_EQ(store.getTextureNames().size(), 6u);
}

// The picture and the JSON share the name "logo" throughout, and neither may displace the other.
TEST_F(Lookups, LaterLoadUnderTheSameNameReplacesPerKind) {
    addTexture("logo", 2);
    store.enqueueBytes("logo", textBytes(R"({"v": 1})"), AssetKind::Json);
    load();
    addTexture("logo", 5);
    store.enqueueBytes("logo", textBytes(R"({"v": 2})"), AssetKind::Json);
    store.enqueueBytes("logo", textBytes(R"({"v": 3})"), AssetKind::Json); // later in the same queue wins
    load();
    EXPECT_EQ(widthOf("logo"), 5.f);
    EXPECT_EQ((*store.getJson("logo"))["v"], 3);
}

TEST_F(Lookups, PurgeEmptiesEveryKindAndUnregistersOnlyItsOwnFonts) {
    // Something of every kind is loaded first, the XML coming with the atlas; otherwise the empty
    // lists after the purge would prove nothing.
    addAtlas("items", 16, {{"coin", 0, 0, 2, 2}});
    addTexture("logo", 2);
    store.enqueueBytes("page", pngBytes(8, 8), AssetKind::Texture);
    store.enqueueBytes("Calibri", textBytes(assets_test::fontDescriptor("Calibri", "page.png")), AssetKind::Font);
    // "Title" is the font and "title" its page, two names that differ only in case. The page is
    // queued after the font that needs it.
    store.enqueueBytes("Title", textBytes(assets_test::fontDescriptor("Title", "title.png")), AssetKind::Font);
    store.enqueueBytes("title", pngBytes(8, 8), AssetKind::Texture);
    store.enqueueBytes("data", textBytes("{}"), AssetKind::Json);
    store.enqueueBytes("sound", assets_test::wavBytes(), AssetKind::Sound);
    store.enqueueBytes("blob", {1}, AssetKind::Bytes);
    load();
    ASSERT_TRUE(fonts->find("Calibri"));
    ASSERT_TRUE(fonts->find("Title"));

    // Another store registers its own "Title"; purging this one must leave that one registered.
    AssetStore other(log.log(), fonts);
    // Loaded after the first store and before its purge, so the shared registry's "Title" now
    // points at this store's font.
    other.enqueueBytes("title", pngBytes(8, 8), AssetKind::Texture);
    other.enqueueBytes("Title", textBytes(assets_test::fontDescriptor("Title", "title.png")), AssetKind::Font);
    other.loadQueue({});
    other.finishLoading();

    store.purge();
    EXPECT_EQ(store.getTextureNames(), std::vector<std::string>{});
    EXPECT_TRUE(store.atlasNames().empty());
    EXPECT_TRUE(store.fontNames().empty());
    EXPECT_TRUE(store.xmlNames().empty());
    EXPECT_TRUE(store.jsonNames().empty());
    EXPECT_TRUE(store.soundNames().empty());
    EXPECT_TRUE(store.bytesNames().empty());
    // "Calibri" was still the purged store's own and goes; "Title" stays because the registered
    // font is no longer the one that store loaded.
    EXPECT_FALSE(fonts->find("Calibri"));
    EXPECT_EQ(fonts->find("Title"), other.getFont("Title"));
}

TEST_F(Lookups, DestroyedStoreTakesItsFontsOutOfTheRegistry) {
    {
        // Lives only to the end of this block, so its destructor has run before the last check,
        // while the registry lives on in the fixture.
        AssetStore level(log.log(), fonts);
        level.enqueueBytes("Stroke", pngBytes(8, 8), AssetKind::Texture);
        level.enqueueBytes("Stroke", textBytes(assets_test::fontDescriptor("Stroke", "Stroke.png")), AssetKind::Font);
        level.loadQueue({});
        level.finishLoading();
        ASSERT_TRUE(fonts->find("Stroke"));
    }
    EXPECT_FALSE(fonts->find("Stroke"));
}

TEST_F(Lookups, RemovingOneNameLeavesTheOtherKindsOfThatName) {
    addAtlas("menu_0", 16, {{"button", 0, 0, 2, 2}});
    store.enqueueBytes("menu_0", textBytes("[]"), AssetKind::Json);
    store.enqueueBytes("Calibri", textBytes(assets_test::fontDescriptor("Calibri", "Calibri.png")), AssetKind::Font);
    store.enqueueBytes("Calibri", pngBytes(8, 8), AssetKind::Texture);
    load();
    // The atlas was built from this XML, yet it must outlive it: by then it no longer needs the
    // document.
    store.removeXml("menu_0");
    EXPECT_TRUE(store.getAtlas("menu_0"));
    EXPECT_TRUE(store.getJson("menu_0"));
    // Must clear both places, the store's own list and the shared registry.
    store.removeFont("Calibri");
    EXPECT_FALSE(store.getFont("Calibri"));
    EXPECT_FALSE(fonts->find("Calibri"));
    store.removeFont("Calibri"); // a second time does nothing
}

} // namespace
