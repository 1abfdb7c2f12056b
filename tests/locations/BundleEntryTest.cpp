// Which file of the cache folder and which asset each bundle entry becomes.

#include <gtest/gtest.h>

#include "internetServices/location/BundleEntry.h"

namespace {

using internetServices::BundleRule;
using platform::AssetKind;

// In a row with an empty `assetName` the `kind` is filler: the loop compares kinds just for
// entries that go to the asset set.
struct Case {
    const char* name;
    BundleRule rule;
    const char* cachePath;
    bool isSigned;
    const char* assetName; // "" when the asset set gets nothing
    AssetKind kind;
};

// The name alone decides the rule, the path and the signing. `particles/smoke.pex` loses its
// folder and is kept as `smoke.pex`, while `headers_extra.json` lies at the bundle's root and is
// still kept under `headers/`. Levels, comics and header data are expected as signed; pictures,
// particles and archives are not.
TEST(BundleEntry, EachEntryTakesTheFirstRuleThatFits) {
    const Case cases[] = {
        {"img_0.png", BundleRule::TileAtlas, "img_0.png", false, "img_0", AssetKind::Texture},
        {"img_1.atf", BundleRule::TileAtlas, "img_1.atf", false, "img_1", AssetKind::Texture},
        {"img_1.xml", BundleRule::TileAtlas, "img_1.xml", false, "img_1", AssetKind::Xml},
        {"level_12", BundleRule::Level, "level_12", true, "level_12", AssetKind::Json},
        {"comics", BundleRule::Comics, "comics", true, "comics", AssetKind::Json},
        {"particles/smoke.pex", BundleRule::Particle, "smoke.pex", false, "smoke", AssetKind::Xml},
        {"particles/particlesAtlas.png", BundleRule::Particle, "particlesAtlas.png", false, "particlesAtlas",
         AssetKind::Texture},
        // Whatever the bundle calls its particle atlas, it is kept and loaded as "particlesAtlas".
        {"particles/sheet.xml", BundleRule::Particle, "particlesAtlas.xml", false, "particlesAtlas", AssetKind::Xml},
        {"headers/progress_2.zip", BundleRule::HeaderRaw, "headers/progress_2.zip", false, "", AssetKind::Bytes},
        {"headers/rain.pex", BundleRule::HeaderRaw, "headers/rain.pex", false, "", AssetKind::Bytes},
        {"headers/bg_3.jpg", BundleRule::HeaderPicture, "headers/bg_3.jpg", false, "", AssetKind::Bytes},
        {"headers/rain.png", BundleRule::HeaderPicture, "headers/rain.png", false, "", AssetKind::Bytes},
        {"map_animation.zip", BundleRule::Decorations, "map_animation.zip", false, "map_animation", AssetKind::Bytes},
        {"headers/headers", BundleRule::HeaderData, "headers/headers", true, "", AssetKind::Bytes},
        {"headers_extra.json", BundleRule::HeaderData, "headers/headers_extra.json", true, "", AssetKind::Bytes},
    };
    for (const Case& c : cases) {
        // The checks below print values but not the entry they belong to; the trace adds its name
        // to a failure.
        SCOPED_TRACE(c.name);
        const auto plan = internetServices::classifyBundleEntry(c.name);
        EXPECT_EQ(plan.rule, c.rule);
        EXPECT_EQ(plan.cachePath, c.cachePath);
        EXPECT_EQ(plan.isSigned, c.isSigned);
        // Wrapping the name in `std::string` makes this a comparison of text; two `const char*`
        // would be compared by address.
        EXPECT_EQ(plan.toAssets, std::string(c.assetName) != "");
        EXPECT_EQ(plan.assetName, c.assetName);
        // Entries that stay out of the asset set have no kind worth comparing, so the Bytes of the
        // header rows is not checked.
        if (plan.toAssets) {
            EXPECT_EQ(plan.assetKind, c.kind);
        }
    }
}

TEST(BundleEntry, FoldersAndUnknownEntriesTakeNoRule) {
    // Near misses: a level with an extension, a tile atlas or particle name with an extension no
    // rule takes, a name with the right beginning but no number (`levels`), bare folders and the
    // empty name.
    for (const char* name : {"headers/", "particles/", "readme.txt", "level_3.json", "img_0.txt", "particles/notes.txt",
                             "levels", ""}) {
        EXPECT_EQ(internetServices::classifyBundleEntry(name).rule, BundleRule::None) << name;
    }
}

// The category ends at the first slash or underscore, or is the whole name when there is neither.
// The extension starts after the first dot, not the last, so `a.tar.gz` gives `tar.gz`; without a
// dot it is empty.
TEST(BundleEntry, CategoryAndExtensionFollowTheFirstSeparator) {
    EXPECT_EQ(internetServices::entryCategory("particles/smoke.pex"), "particles");
    EXPECT_EQ(internetServices::entryCategory("level_12"), "level");
    EXPECT_EQ(internetServices::entryCategory("comics"), "comics");
    EXPECT_EQ(internetServices::entryExtension("map_animation.zip"), "zip");
    EXPECT_EQ(internetServices::entryExtension("a.tar.gz"), "tar.gz");
    EXPECT_EQ(internetServices::entryExtension("level_12"), "");
}

TEST(BundleEntry, OnlyNumberedTileAtlasesAreMapPages) {
    for (const char* name : {"img_0", "img_3", "img_12"}) EXPECT_TRUE(internetServices::isMapPageAtlas(name)) << name;
    // What follows `img_` must be digits to the end: `img_` has none, `img_1a` has a letter after
    // them, and `map_0` has the number but the wrong prefix.
    for (const char* name : {"img_comics", "img_", "img", "img_1a", "map_0", "particlesAtlas", "icon_0"})
        EXPECT_FALSE(internetServices::isMapPageAtlas(name)) << name;
}

// Names in a header bundle carry no `headers/` prefix; the classification adds it. The data
// entries `headers` and `set.json` are signed, the pictures, archives and particle files are not,
// and none of them goes to the asset set.
TEST(BundleEntry, HeaderBundleEntriesAreKeptByExtension) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"bg_3.jpg", "headers/bg_3.jpg", false},       {"progress_2.zip", "headers/progress_2.zip", false},
        {"rain.pex", "headers/rain.pex", false},       {"rain.png", "headers/rain.png", false},
        {"headers", "headers/headers", true},          {"set.json", "headers/set.json", true},
    };
    for (const auto& [name, path, isSigned] : cases) {
        const auto plan = internetServices::classifyHeaderEntry(name);
        EXPECT_EQ(plan.cachePath, path) << name;
        EXPECT_EQ(plan.isSigned, isSigned) << name;
        EXPECT_FALSE(plan.toAssets) << name;
    }
    EXPECT_EQ(internetServices::classifyHeaderEntry("sub/").rule, BundleRule::None);
}

} // namespace

// A cached level that once failed its signature was kept aside as "<name>.rejected-<n>"; later
// starts read the folder again and must not take that copy for a level (nor keep it aside anew).
#include "internetServices/location/CachedLocation.h"
#include "platform/assets/AssetStore.h"
#include "platform/crypto/WebToken.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"
#include "records/Utilities.h"
#include "support/TempFolder.h"

TEST(CachedLocation, KeptAsideCopiesAreNoLevels) {
    TempFolder folder;
    const platform::FileRoot storage(folder.path(), false);
    platform::Log log;
    const std::string key = "Kf8Lp2Qr4St6Uv8Wx0Yz2Ab4Cd6Ef8Gh0Ij2Kl4M";
    records::Utilities files(storage, key, log);
    platform::AssetStore assets(log);
    // Written through `files`, so the level is stored in the form that a later read accepts. The
    // copy below is written raw, as a file that would fail its signature if it were ever read as a
    // level.
    ASSERT_TRUE(files.wrightData(nlohmann::json{{"level", {{"moves", 20}}}}, "map/location_1/level_51"));
    ASSERT_TRUE(storage.write("map/location_1/level_52.rejected-1", "a damaged level"));
    ASSERT_TRUE(storage.write("map/location_1/v", "3"));
    // Three files lie in the folder but one is queued: neither the kept-aside copy nor the version
    // file `v` counts as a level.
    EXPECT_EQ(internetServices::queueCachedLocation(storage, files, assets, log, 1), 1);
    EXPECT_TRUE(assets.getJson("level_51"));
    EXPECT_FALSE(assets.getJson("level_52.rejected-1"));
    // A second suffix would appear if the copy were read as a level, failed its signature and were
    // kept aside again, growing by one suffix at each start.
    EXPECT_FALSE(storage.exists("map/location_1/level_52.rejected-1.rejected-1"));
}
