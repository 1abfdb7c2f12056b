// The store against what the baker really writes: every atlas, font, sound and particle file
// of the baked assets folder loads without a warning under its name. Skipped when the assets
// have not been baked into this build (CHAINPAW_BAKED_ASSETS names another folder).

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "assets/AssetFixtures.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/FontRegistry.h"

namespace {

namespace fs = std::filesystem;

fs::path bakedFolder() {
    if (const char* folder = std::getenv("CHAINPAW_BAKED_ASSETS")) return folder;
    return fs::path(CHAINPAW_BINARY_DIR) / "assets";
}

// The asset names of the files with `extension` in a subfolder of the baked folder.
std::vector<std::string> namesOf(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == extension) names.push_back(it->path().stem().string());
    return names;
}

TEST(BakedAssets, EveryBakedFileLoadsUnderItsName) {
    const fs::path baked = bakedFolder();
    if (!fs::is_directory(baked / "atlases")) GTEST_SKIP() << "no baked assets in " << baked;

    assets_test::CapturedLog log;
    std::shared_ptr<platform::FontRegistry> fonts = std::make_shared<platform::FontRegistry>();
    platform::AssetStore store(log.log(), fonts);
    store.enqueueFolder(baked, true);
    store.loadQueue({});
    store.finishLoading();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    for (const auto& name : namesOf(baked / "atlases", ".xml")) {
        SCOPED_TRACE("atlas " + name);
        EXPECT_TRUE(store.getAtlas(name));
        EXPECT_FALSE(store.getSingleTexture(name));
    }
    for (const auto& name : namesOf(baked / "fonts", ".fnt")) {
        SCOPED_TRACE("font " + name);
        EXPECT_TRUE(fonts->find(name));
    }
    for (const auto& name : namesOf(baked / "sounds", ".ogg")) EXPECT_TRUE(store.getSound(name)) << name;
    for (const auto& name : namesOf(baked / "particles", ".pex")) {
        SCOPED_TRACE("particles " + name);
        ASSERT_TRUE(store.getXml(name));
        EXPECT_EQ(store.getXml(name)->rootName(), "particleEmitterConfig");
    }
}

} // namespace
