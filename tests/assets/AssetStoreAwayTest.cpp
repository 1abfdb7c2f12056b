// Pictures that leave the renderer while the screen does not show them and come back decoded on
// the store's worker: what the renderer is told, when the pixels are there, and the races with
// a purge, a second send-away and the store's end.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "assets/AssetFixtures.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/Texture.h"

namespace {

using assets_test::CapturedLog;
using platform::AssetKind;
using platform::AssetStore;
using platform::TexturePixels;

// What a renderer was told, with whether each picture handed over had its pixels at that moment
// (a renderer given one without would decode it on the main thread).
struct RendererLog {
    std::vector<const TexturePixels*> handed;
    std::vector<bool> handedWithPixels;
    std::vector<const TexturePixels*> evicted;

    void attach(AssetStore& store) {
        store.setPictureLoaded([this](const TexturePixels& pixels) {
            handed.push_back(&pixels);
            handedWithPixels.push_back(pixels.holdsRgba());
        });
        store.setPictureLeaving([this](const TexturePixels& pixels) {
            evicted.push_back(&pixels);
            pixels.releaseRgba(); // as a renderer does
        });
    }
};

std::vector<std::uint8_t> copyOf(const TexturePixels& pixels) {
    const auto rgba = pixels.rgba();
    return {rgba.begin(), rgba.end()};
}

class AssetStoreAway : public ::testing::Test {
protected:
    void SetUp() override {
        store.setBudget({.filesPerFrame = 4, .millisPerFrame = 0}); // advance waits for the worker
        renderer.attach(store);
    }
    std::shared_ptr<const TexturePixels> load(const std::string& name, int width, int height) {
        store.enqueueBytes(name, assets_test::pngBytes(width, height, 0x80402010u + static_cast<std::uint32_t>(width)),
                           AssetKind::Texture);
        store.loadQueue({});
        store.finishLoading();
        return store.getTexture(name)->pixels();
    }

    CapturedLog log;
    AssetStore store{log.log()};
    RendererLog renderer;
};

TEST_F(AssetStoreAway, APictureSentAwayComesBackDecodedOffTheMainThreadWithTheSamePixels) {
    const auto page = load("page", 12, 9);
    ASSERT_EQ(renderer.handed.size(), 1u);
    const auto before = copyOf(*page);
    renderer.handed.clear();
    renderer.handedWithPixels.clear();

    store.sendAway(page);
    EXPECT_EQ(renderer.evicted, std::vector<const TexturePixels*>{page.get()});
    EXPECT_TRUE(store.isAway(*page));
    EXPECT_FALSE(page->holdsRgba());
    store.sendAway(page); // a copy a draw made since goes too
    EXPECT_EQ(renderer.evicted.size(), 2u);

    store.bringBack(page);
    EXPECT_FALSE(page->holdsRgba()) << "asking decodes nothing on the calling thread";
    store.bringBack(page); // asked twice: one decode, one hand-over
    store.advance();
    ASSERT_EQ(renderer.handed, std::vector<const TexturePixels*>{page.get()});
    EXPECT_EQ(renderer.handedWithPixels, std::vector<bool>{true});
    EXPECT_FALSE(store.isAway(*page));
    EXPECT_EQ(copyOf(*page), before);

    store.bringBack(page); // not away: nothing
    store.advance();
    EXPECT_EQ(renderer.handed.size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AssetStoreAway, UnderARealTimeBudgetTheReturnLandsAtALaterFrameWithoutWaiting) {
    store.setBudget({.filesPerFrame = 4, .millisPerFrame = 8});
    const auto page = load("page", 64, 64);
    renderer.handed.clear();
    store.sendAway(page);
    store.bringBack(page);
    while (store.isAway(*page)) {
        store.advance();
        std::this_thread::yield();
    }
    EXPECT_EQ(renderer.handed, std::vector<const TexturePixels*>{page.get()});
    EXPECT_TRUE(page->holdsRgba());
}

// Pictures asked for come back in the order asked, one at a time: the next is decoded only once
// the renderer has taken the one before (its pixels let go), or after a bounded wait for a
// renderer that never does, so two are never held decoded at once.
TEST_F(AssetStoreAway, ReturnsComeOneAtATimeOnceTheRendererHasTheOneBefore) {
    const auto first = load("first", 16, 16);
    const auto second = load("second", 16, 16);
    const auto third = load("third", 16, 16);
    for (const auto& page : {first, second, third}) store.sendAway(page);
    renderer.handed.clear();
    store.bringBack(second);
    store.bringBack(first);
    store.advance();
    EXPECT_EQ(renderer.handed, std::vector<const TexturePixels*>{second.get()});
    store.advance();
    store.advance();
    EXPECT_EQ(renderer.handed.size(), 1u) << "waits while the one before is held decoded";
    EXPECT_FALSE(first->holdsRgba());
    second->releaseRgba(); // uploaded whole
    store.advance();
    EXPECT_EQ(renderer.handed, (std::vector<const TexturePixels*>{second.get(), first.get()}));

    store.bringBack(third); // the renderer never takes `first`
    for (int frame = 0; frame < AssetStore::kFramesForAnUpload; ++frame) store.advance();
    EXPECT_EQ(renderer.handed.size(), 2u);
    store.advance();
    EXPECT_EQ(renderer.handed.back(), third.get());
}

// Pages far from the first view load undecoded, their size read from the header, and are not
// handed over; one whose header does not read is skipped as any broken picture, one whose body
// does not decode is found out when it is brought back.
TEST_F(AssetStoreAway, PicturesNamedToStayAwayLoadUndecodedAndAreNotHandedOver) {
    auto truncated = assets_test::pngBytes(9, 9, 0x12345678u);
    truncated.resize(40); // the header and nothing of the pixels
    store.setKeptAwayAtLoad([](const std::string& name) { return name.starts_with("far"); });
    store.enqueueBytes("near", assets_test::pngBytes(6, 5), AssetKind::Texture);
    store.enqueueBytes("far", assets_test::pngBytes(7, 3), AssetKind::Texture);
    store.enqueueBytes("farNoHeader", assets_test::textBytes("no picture"), AssetKind::Texture);
    store.enqueueBytes("farTruncated", truncated, AssetKind::Texture);
    store.loadQueue({});
    store.finishLoading();
    const auto near = store.getTexture("near")->pixels();
    const auto far = store.getTexture("far")->pixels();
    EXPECT_EQ(renderer.handed, std::vector<const TexturePixels*>{near.get()});
    EXPECT_TRUE(store.isAway(*far));
    EXPECT_FALSE(far->holdsRgba());
    EXPECT_EQ(far->width(), 7);
    EXPECT_EQ(far->height(), 3);
    EXPECT_EQ(far->usedHeight(), 0) << "not decoded: only regions made of it count as used";
    EXPECT_FALSE(store.getTexture("farNoHeader"));
    EXPECT_EQ(log.lines().size(), 1u);

    store.bringBack(far);
    store.advance();
    EXPECT_EQ(renderer.handed.back(), far.get());
    EXPECT_TRUE(far->holdsRgba());

    far->releaseRgba(); // uploaded whole
    const auto broken = store.getTexture("farTruncated")->pixels();
    store.bringBack(broken);
    store.advance();
    store.bringBack(broken); // not asked for again
    store.advance();
    EXPECT_TRUE(store.isAway(*broken));
    EXPECT_EQ(renderer.handed.back(), far.get());
    EXPECT_EQ(log.lines().size(), 2u);
}

// A return asked for and then overtaken: sent away again, the store purged, the picture gone,
// or the store torn down. Nothing is handed over late and nothing waits for ever.
TEST_F(AssetStoreAway, AReturnOvertakenIsNeverHandedOverLate) {
    const auto page = load("page", 32, 32);
    renderer.handed.clear();

    store.sendAway(page);
    store.bringBack(page);
    store.sendAway(page);
    store.advance();
    EXPECT_TRUE(renderer.handed.empty());
    EXPECT_TRUE(store.isAway(*page));
    EXPECT_FALSE(page->holdsRgba());

    store.bringBack(page);
    store.purge(); // a location change
    store.advance();
    EXPECT_TRUE(renderer.handed.empty());
    EXPECT_TRUE(store.isAway(*page)) << "still shown by the old map until it goes; asked again, it comes back";
    store.bringBack(page);
    store.advance();
    EXPECT_EQ(renderer.handed, std::vector<const TexturePixels*>{page.get()});

    auto gone = load("gone", 16, 16);
    renderer.handed.clear();
    store.sendAway(gone);
    store.bringBack(gone);
    const TexturePixels* goneAt = gone.get();
    store.purge();
    gone.reset();
    store.advance();
    EXPECT_TRUE(renderer.handed.empty()) << goneAt;

    {
        CapturedLog otherLog;
        AssetStore doomed(otherLog.log());
        RendererLog other;
        other.attach(doomed);
        doomed.enqueueBytes("p", assets_test::pngBytes(256, 256), AssetKind::Texture);
        doomed.loadQueue({});
        doomed.finishLoading();
        const auto pixels = doomed.getTexture("p")->pixels();
        doomed.sendAway(pixels);
        doomed.bringBack(pixels);
    } // torn down with the decode under way
    EXPECT_TRUE(log.lines().empty());
}

// Headless, or a store with no renderer behind it: pictures stay as they are.
TEST(AssetStoreAwayHeadless, WithoutARendererNothingLeavesOrStaysAway) {
    CapturedLog log;
    AssetStore store(log.log());
    store.setPictureLoaded([](const TexturePixels&) {});
    store.setKeptAwayAtLoad([](const std::string&) { return true; });
    store.enqueueBytes("page", assets_test::pngBytes(5, 5), AssetKind::Texture);
    store.loadQueue({});
    store.finishLoading();
    const auto page = store.getTexture("page")->pixels();
    EXPECT_TRUE(page->holdsRgba());
    store.sendAway(page);
    EXPECT_FALSE(store.isAway(*page));
    EXPECT_TRUE(page->holdsRgba());
}

} // namespace
