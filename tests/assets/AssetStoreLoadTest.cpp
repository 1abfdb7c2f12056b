// Load queues: progress across frames, the frame budget, skipped files, and loads started,
// chained or aborted from inside progress handlers.

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/AssetFixtures.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/FileRoot.h"

#include <nlohmann/json.hpp>
#include <tinyxml2.h>

namespace {

using assets_test::CapturedLog;
using assets_test::TempFolder;
using platform::AssetKind;
using platform::AssetStore;
using platform::DecodedPixels;
using ::testing::HasSubstr;

// Advances until the load completes (or a frame limit is hit) and keeps every progress value.
// Advances frame by frame until the load completes. Under a real-time budget the frames are as
// many as the worker's decodes take on a busy machine, so only the reports count.
std::vector<double> loadAcrossFrames(AssetStore& store) {
    // The handler holds its own share of the vector, so a report that came after this function had
    // returned would still write to live memory.
    auto progress = std::make_shared<std::vector<double>>();
    store.loadQueue([progress](double p) { progress->push_back(p); });
    // The loop ends when isLoading turns false and in no other way, so a load that never finishes
    // shows up as a hanging test, not as a failed expectation.
    while (store.isLoading()) {
        store.advance();
        // Gives the worker thread a chance to run when a frame found its next picture still
        // decoding; without it this loop would spin through empty frames.
        std::this_thread::yield();
    }
    return *progress;
}

// Checks the contract of a progress handler: values above 0, strictly rising, and 1.0 exactly once
// as the last. The comparison with 1.0 is exact, so a final share that was summed up and came to
// 0.9999999 would fail.
void expectOneFinalCompletion(const std::vector<double>& progress) {
    // Guards the back() call below, which is undefined on an empty vector. A failed ASSERT leaves
    // this helper but not the test that called it, so the caller's later checks still run.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], 0.0);
        if (i > 0) {
            EXPECT_GT(progress[i], progress[i - 1]) << "progress went back at report " << i;
        }
    }
}

// The folder of the brief: an atlas, a single texture, JSON, a particle file, a corrupt
// picture and a bytes file.
class MixedFolder : public ::testing::Test {
protected:
    // Writes seven files. Tests of this fixture rely on that number for their frame and report
    // counts, so adding a file here means changing those expectations too.
    void SetUp() override {
        using assets_test::Region;
        folder.write("sheet.png", assets_test::pngBytes(8, 4));
        // The two regions are the right and left halves of the 8x4 sheet, listed with hero_02
        // first. The XML shares the stem "sheet" with its picture.
        folder.write("sheet.xml", assets_test::atlasXml("sheet.png", {{"hero_02", 4, 0, 4, 4}, {"hero_01", 0, 0, 4, 4}}));
        folder.write("coin.png", assets_test::pngBytes(3, 3));
        // The second number does not fit in 32 bits, so it shows whether large integers survive
        // the JSON load intact.
        folder.write("config.json", std::string(R"({"moves": 25, "time": 1798761600123})"));
        folder.write("fireConfig.pex", std::string("<particleEmitterConfig><maxParticles value=\"40\"/></particleEmitterConfig>"));
        // Has a picture's extension but no picture inside, so it is queued like the others and
        // fails only when it is decoded.
        folder.write("broken.png", std::string("this is no picture"));
        folder.write("blob.bin", assets_test::Bytes{0, 1, 2, 250});
    }

    TempFolder folder;
    CapturedLog log;
    // Declared after the log and the folder, hence destroyed before them: the store and its worker
    // are gone by the time the log they write to goes away.
    AssetStore store{log.log()};
};

// With no time limit the file count alone shapes the frames: 2, 2, 2 and 1 files give the reports
// 2/7, 4/7, 6/7 and 1. The corrupt picture takes its place in that count, so a skipped file does
// not hold the progress below 1.0.
TEST_F(MixedFolder, LoadsEveryKindAcrossFramesAndSkipsTheCorruptFile) {
    store.setBudget({.filesPerFrame = 2, .millisPerFrame = 0});
    store.enqueueFolder(folder.path());
    // The atlas XML and its picture count as two entries, although they end up under one name.
    EXPECT_EQ(store.queuedCount(), 7u);

    const auto progress = loadAcrossFrames(store);

    expectOneFinalCompletion(progress);
    EXPECT_EQ(progress.size(), 4u) << "7 files at 2 a frame take 4 frames";
    EXPECT_FALSE(store.isLoading());

    ASSERT_TRUE(store.getAtlas("sheet"));
    EXPECT_FALSE(store.getSingleTexture("sheet")) << "the picture became the atlas";
    ASSERT_TRUE(store.getXml("sheet")) << "the atlas XML is kept as XML too";
    EXPECT_EQ(store.getXml("sheet")->rootName(), "TextureAtlas");
    // A region is found by its own name through the same getter as a single picture such as coin;
    // its width is that of the region, 4, and not that of the 8 pixel sheet.
    ASSERT_TRUE(store.getTexture("hero_01"));
    EXPECT_EQ(store.getTexture("hero_01")->width(), 4.f);
    ASSERT_TRUE(store.getTexture("coin"));
    EXPECT_EQ(store.getTexture("coin")->width(), 3.f);

    ASSERT_TRUE(store.getJson("config"));
    EXPECT_EQ((*store.getJson("config"))["moves"], 25);
    // Read as 64 bits on purpose: a narrower type would cut the value.
    EXPECT_EQ((*store.getJson("config"))["time"].get<std::int64_t>(), 1798761600123);

    ASSERT_TRUE(store.getXml("fireConfig"));
    EXPECT_EQ(store.getXml("fireConfig")->document().RootElement()->FirstChildElement("maxParticles")->IntAttribute("value"), 40);

    ASSERT_TRUE(store.getBytes("blob"));
    EXPECT_EQ(*store.getBytes("blob"), (assets_test::Bytes{0, 1, 2, 250}));

    EXPECT_FALSE(store.getTexture("broken"));
    ASSERT_EQ(log.lines().size(), 1u) << "the store logs its failures only";
    EXPECT_THAT(log.lines()[0], HasSubstr("broken"));
}

// Seven files make seven reports of 1/7, 2/7 and so on, the corrupt one included. The loop leaves
// out the last report because the helper compares that one with 1.0 exactly.
TEST_F(MixedFolder, OneFilePerFrameReportsEachShare) {
    store.setBudget({.filesPerFrame = 1, .millisPerFrame = 0});
    store.enqueueFolder(folder.path());
    const auto progress = loadAcrossFrames(store);
    ASSERT_EQ(progress.size(), 7u);
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_DOUBLE_EQ(progress[i], double(i + 1) / 7.0);
    expectOneFinalCompletion(progress);
}

// The file limit of 100 is far above the seven queued, so only the time limit can end a frame
// here.
TEST_F(MixedFolder, TimeBudgetEndsAFrameBeforeTheFileCount) {
    // Any file takes longer than a picosecond, so each frame stops after its first file. In
    // real time a frame whose next picture is still decoding loads and reports nothing, so the
    // frames are not counted, only the reports: one a file.
    store.setBudget({.filesPerFrame = 100, .millisPerFrame = 1e-9});
    store.enqueueFolder(folder.path());
    const auto progress = loadAcrossFrames(store);
    EXPECT_EQ(progress.size(), 7u);
    expectOneFinalCompletion(progress);
    EXPECT_TRUE(store.getAtlas("sheet"));
}

// loadQueue merely starts the load: files are read into the catalog by advance or finishLoading,
// and no handler runs before that. An empty queue is the exception, as the next test shows.
TEST_F(MixedFolder, NothingLoadsBeforeTheFirstAdvance) {
    store.enqueueFolder(folder.path());
    int reports = 0;
    store.loadQueue([&](double) { ++reports; });
    EXPECT_TRUE(store.isLoading());
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(store.getJson("config"));
    store.finishLoading();
    EXPECT_EQ(reports, 1) << "finishing in one go reports 1.0 only";
    EXPECT_TRUE(store.getAtlas("sheet"));
}

// With nothing to load, the handler runs inside the loadQueue call itself, with 1.0. Whatever a
// handler uses must therefore be set up before loadQueue is called, not after it.
TEST(AssetStoreLoad, EmptyQueueCompletesAtOnce) {
    CapturedLog log;
    AssetStore store(log.log());
    std::vector<double> progress;
    store.loadQueue([&](double p) { progress.push_back(p); });
    EXPECT_EQ(progress, std::vector<double>{1.0});
    EXPECT_FALSE(store.isLoading());
}

TEST(AssetStoreLoad, UnreadableFilesAreSkippedAndTheQueueCompletes) {
    TempFolder folder;
    CapturedLog log;
    AssetStore store(log.log());
    folder.write("good.json", std::string("[1, 2]"));
    // The three broken files share the stem "bad" but differ in kind, so each getter below has to
    // come back empty for its own kind.
    folder.write("bad.json", std::string("{ not json"));
    folder.write("bad.pex", std::string("<unclosed>"));
    folder.write("bad.wav", std::string("no sound here"));
    platform::FileRoot root(folder.path(), true);
    store.enqueue(folder.path() / "missing.png");
    // The path climbs out of the root. Queueing it must neither throw nor stop the queue; it costs
    // one log line that names the file.
    store.enqueue(root, "../outside.png");
    store.enqueueFolder(folder.path());

    const auto progress = loadAcrossFrames(store);

    expectOneFinalCompletion(progress);
    EXPECT_TRUE(store.getJson("good"));
    EXPECT_FALSE(store.getJson("bad"));
    EXPECT_FALSE(store.getXml("bad"));
    EXPECT_FALSE(store.getSound("bad"));
    // One line for each failure: the missing picture, the path outside the root, and the broken
    // JSON, particle and sound files. The good JSON file adds none.
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_THAT(log.lines(), ::testing::Contains(HasSubstr("missing.png")));
    EXPECT_THAT(log.lines(), ::testing::Contains(HasSubstr("outside.png")));
    EXPECT_THAT(log.lines(), ::testing::Contains(HasSubstr("malformed JSON")));
}

TEST(AssetStoreLoad, FailedReloadLeavesNothingUnderItsName) {
    // A level's header picture that cannot be read must not leave the last level's in place.
    CapturedLog log;
    // The test keeps a share of the registry handed to the store, so it can see that a font also
    // leaves the registry and not just the store's own catalog.
    std::shared_ptr<platform::FontRegistry> fonts = std::make_shared<platform::FontRegistry>();
    AssetStore store(log.log(), fonts);
    store.enqueueBytes("h_background", assets_test::pngBytes(2, 2), AssetKind::Texture);
    store.enqueueBytes("h_pex", assets_test::textBytes("<particleEmitterConfig/>"), AssetKind::Xml);
    // The picture is queued ahead of the descriptor that refers to it, under the same name, so it
    // is there when the font is built.
    store.enqueueBytes("Title", assets_test::pngBytes(8, 8), AssetKind::Texture);
    store.enqueueBytes("Title", assets_test::textBytes(assets_test::fontDescriptor("Title", "Title.png")),
                       AssetKind::Font);
    store.loadQueue({});
    store.finishLoading();
    ASSERT_TRUE(store.getTexture("h_background"));
    ASSERT_TRUE(fonts->find("Title"));

    // Each of the three names is queued again with content that fails in its own way: no picture,
    // an element never closed, and no font descriptor. That makes the three log lines expected at
    // the end.
    store.enqueueBytes("h_background", assets_test::textBytes("truncated"), AssetKind::Texture);
    store.enqueueBytes("h_pex", assets_test::textBytes("<particleEmitterConfig>"), AssetKind::Xml);
    store.enqueueBytes("Title", assets_test::textBytes("not a font"), AssetKind::Font);
    store.loadQueue({});
    store.finishLoading();
    EXPECT_FALSE(store.getTexture("h_background"));
    EXPECT_FALSE(store.getXml("h_pex"));
    EXPECT_FALSE(store.getFont("Title"));
    EXPECT_FALSE(fonts->find("Title"));
    EXPECT_EQ(log.lines().size(), 3u);
}

// The folder is looked at when it is queued, so the warning is there without any loadQueue, and
// the queue stays empty.
TEST(AssetStoreLoad, MissingFolderIsSkippedWithAWarning) {
    CapturedLog log;
    AssetStore store(log.log());
    store.enqueueFolder("/nonexistent/chainpaw/assets");
    EXPECT_EQ(store.queuedCount(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("/nonexistent/chainpaw/assets"));
}

TEST(AssetStoreLoad, SubfoldersLoadOnlyWhenRecursive) {
    TempFolder folder;
    CapturedLog log;
    folder.write("top.json", std::string("1"));
    folder.write("deeper/inner.json", std::string("2"));
    folder.write("deeper/down/deepest.json", std::string("3"));

    AssetStore flat(log.log());
    flat.enqueueFolder(folder.path());
    flat.loadQueue({});
    flat.finishLoading();
    // A name is the file's stem without its folder. Files of the same stem and kind in different
    // subfolders would therefore compete for one name.
    EXPECT_EQ(flat.jsonNames(), std::vector<std::string>{"top"});

    AssetStore deep(log.log());
    platform::FileRoot root(folder.path(), true);
    deep.enqueueFolder(root, "", true);
    deep.loadQueue({});
    deep.finishLoading();
    // The expected order is alphabetical, not the order in which the folders are walked.
    EXPECT_EQ(deep.jsonNames(), (std::vector<std::string>{"deepest", "inner", "top"}));
    EXPECT_TRUE(log.lines().empty());
}

// The given name replaces the stem altogether, so bg_3 finds nothing. The kind still follows the
// extension of the path: the .jpg becomes a texture and the .zip is kept as plain bytes.
TEST(AssetStoreLoad, ExplicitNameOverridesTheFileName) {
    TempFolder folder;
    CapturedLog log;
    AssetStore store(log.log());
    platform::FileRoot root(folder.path(), true);
    folder.write("map/location_0/headers/bg_3.jpg", assets_test::jpgBytes(6, 2));
    folder.write("map/location_0/headers/progress_1.zip", std::string("PK"));
    store.enqueue(root, "map/location_0/headers/bg_3.jpg", "h_background");
    store.enqueue(root, "map/location_0/headers/progress_1.zip", "h_progress");
    store.loadQueue({});
    store.finishLoading();
    ASSERT_TRUE(store.getTexture("h_background"));
    EXPECT_EQ(store.getTexture("h_background")->width(), 6.f);
    EXPECT_FALSE(store.getTexture("bg_3"));
    EXPECT_TRUE(store.getBytes("h_progress"));
}

// Each loadQueue call takes what is queued at that moment as a load of its own, with its own
// handler and its own shares. The second load has one file and so reports 1.0 straight away, not
// 3/3 of a joined queue.
TEST(AssetStoreLoad, LoadStartedDuringALoadRunsAfterIt) {
    CapturedLog log;
    AssetStore store(log.log());
    store.setBudget({.filesPerFrame = 1, .millisPerFrame = 0});
    std::vector<std::string> events;
    store.enqueueBytes("first_a", assets_test::textBytes("1"), AssetKind::Json);
    store.enqueueBytes("first_b", assets_test::textBytes("2"), AssetKind::Json);
    store.loadQueue([&](double p) { events.push_back("first " + std::to_string(p)); });
    store.enqueueBytes("second", assets_test::textBytes("3"), AssetKind::Json);
    store.loadQueue([&](double p) {
        events.push_back("second " + std::to_string(p));
        // Checked inside the handler, since only there does it prove that the first load was
        // stored before the second one reported.
        EXPECT_TRUE(store.getJson("first_b"));
    });
    // The frame limit turns a load that never ends into a failed expectation instead of a hang.
    for (int frame = 0; frame < 10 && store.isLoading(); ++frame) store.advance();
    EXPECT_EQ(events, (std::vector<std::string>{"first 0.500000", "first 1.000000", "second 1.000000"}));
}

// The outer completion adds 1 and the inner one 10, so 11 means that each came exactly once; a
// repeated or missing completion would give another sum.
TEST(AssetStoreLoad, CompletionHandlerMayStartTheNextLoad) {
    CapturedLog log;
    AssetStore store(log.log());
    int completions = 0;
    store.enqueueBytes("one", assets_test::textBytes("1"), AssetKind::Json);
    store.loadQueue([&](double p) {
        if (p < 1.0) return;
        ++completions;
        store.enqueueBytes("two", assets_test::textBytes("2"), AssetKind::Json);
        store.loadQueue([&](double q) { completions += q == 1.0 ? 10 : 0; });
    });
    for (int frame = 0; frame < 10 && store.isLoading(); ++frame) store.advance();
    EXPECT_EQ(completions, 11);
    EXPECT_TRUE(store.getJson("two"));
}

// The purge runs inside the handler of the very load it aborts, so the store must cope with that
// load vanishing during its own report. Only the report of 1/3 gets out.
TEST(AssetStoreLoad, PurgeAbortsRunningLoadsAndDropsTheQueue) {
    CapturedLog log;
    AssetStore store(log.log());
    store.setBudget({.filesPerFrame = 1, .millisPerFrame = 0});
    std::vector<double> progress;
    for (const char* name : {"a", "b", "c"}) store.enqueueBytes(name, assets_test::textBytes("0"), AssetKind::Json);
    store.loadQueue([&](double p) {
        progress.push_back(p);
        store.purge(); // a location change while the old location still loads
    });
    // Queued but never handed to loadQueue, so it shows that a purge also empties the queue that
    // no load has taken yet.
    store.enqueueBytes("waiting", assets_test::textBytes("0"), AssetKind::Json);
    // Ten frames are more than the three files need at one a frame, so anything that had survived
    // the purge would have loaded by now.
    for (int frame = 0; frame < 10; ++frame) store.advance();
    EXPECT_EQ(progress.size(), 1u);
    EXPECT_FALSE(store.isLoading());
    EXPECT_EQ(store.queuedCount(), 0u);
    // The first file was already stored when its report came, so an empty list means that the
    // purge drops finished assets too.
    EXPECT_TRUE(store.jsonNames().empty());
}

// Pictures are decoded on the store's worker thread; whatever it has done ahead, they reach the
// catalog in queue order at the frames the file count says, and a later one of a name wins.
TEST(AssetStoreLoad, PicturesDecodedAheadLandInQueueOrderAtTheirFrames) {
    // Both modes must give the same order, reports and pixels; they differ only in whether the
    // decoded pixels stay in memory.
    for (DecodedPixels after : {DecodedPixels::Kept, DecodedPixels::Released}) {
        SCOPED_TRACE(after == DecodedPixels::Kept ? "kept" : "released");
        CapturedLog log;
        AssetStore store(log.log());
        // Without a time limit advance waits for the worker, which is what lets the test tie each
        // picture to a certain frame.
        store.setBudget({.filesPerFrame = 1, .millisPerFrame = 0});
        store.setDecodedPixels(after);
        store.enqueueBytes("hero", assets_test::pngBytes(2, 2), AssetKind::Texture);
        store.enqueueBytes("broken", assets_test::textBytes("no picture"), AssetKind::Texture);
        store.enqueueBytes("hero", assets_test::pngBytes(5, 3, 0x00FF00FF), AssetKind::Texture);
        std::vector<double> progress;
        store.loadQueue([&](double p) { progress.push_back(p); });

        store.advance();
        ASSERT_TRUE(store.getTexture("hero"));
        EXPECT_EQ(store.getTexture("hero")->width(), 2.f) << "the first frame stores the first picture only";
        store.advance();
        EXPECT_FALSE(store.getTexture("broken"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr("\"broken\" from bytes in memory skipped"));
        store.advance();
        // The broken picture uses up the second frame and still moves the progress on to 2/3.
        EXPECT_EQ(progress, (std::vector<double>{1.0 / 3.0, 2.0 / 3.0, 1.0}));

        // A plain reference that owns nothing: it stays good because the store goes on holding the
        // texture until the end of this block.
        const auto& pixels = *store.getTexture("hero")->pixels();
        EXPECT_EQ(pixels.width(), 5);
        EXPECT_EQ(pixels.holdsRgba(), after == DecodedPixels::Kept);
        // In the released mode this call is what decodes the kept bytes again, so holdsRgba has to
        // be checked before it.
        const auto rgba = pixels.rgba();
        ASSERT_EQ(rgba.size(), 5u * 3u * 4u) << "released pixels are decoded again in full";
        // The colour 0x00FF00FF comes back as red 0, green 255, blue 0, alpha 255: the highest
        // byte is red and the lowest alpha.
        EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<std::uint8_t>{0, 255, 0, 255}));
    }
}

// The worker decodes ahead of the taker only while the kept pixels of results not yet let go stay
// under its bound, so a queue of big pages is not all decoded at once; results still come in
// order, each released share lets the next one start, and released pixels (kept as bytes) do
// not count.
TEST(PictureDecoderAhead, WaitsForTheTakerBeyondItsBoundAndKeepsOrder) {
    // The bound is 256 bytes, exactly the first picture. The next two need 288 and 320 bytes, more
    // than the bound by themselves, yet must still decode once nothing is held; otherwise an
    // oversized picture would block the queue for ever.
    constexpr std::size_t kOnePicture = 8 * 8 * 4;
    platform::PictureDecoder decoder(kOnePicture);
    std::vector<std::future<platform::DecodedPicture>> futures;
    for (int width = 8; width <= 10; ++width)
        futures.push_back(decoder.decode(platform::AssetSource::fromBytes(assets_test::pngBytes(width, 8)),
                                         DecodedPixels::Kept));
    // Taking the result out of the future does not free its share; that lasts as long as the
    // DecodedPicture is held.
    platform::DecodedPicture first = futures[0].get();
    ASSERT_TRUE(first.texture);
    EXPECT_EQ(first.texture->width(), 8.f);
    EXPECT_EQ(decoder.bytesAhead(), kOnePicture);
    // A slow machine cannot make this check fail, since it expects that nothing arrives within the
    // 50 milliseconds.
    EXPECT_EQ(futures[1].wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the next picture waits while the first is held";
    // Dropping the result is what lets the worker go on. Waiting for the second future without
    // this line would never return.
    first = {};
    platform::DecodedPicture second = futures[1].get();
    ASSERT_TRUE(second.texture);
    EXPECT_EQ(second.texture->width(), 9.f);
    second = {};
    // The result is a temporary that dies at the end of this statement, so its share is already
    // given back when the count is read below.
    EXPECT_EQ(futures[2].get().texture->width(), 10.f);
    EXPECT_EQ(decoder.bytesAhead(), 0u) << "every share let go";

    auto released = decoder.decode(platform::AssetSource::fromBytes(assets_test::pngBytes(8, 8)), DecodedPixels::Released);
    auto next = decoder.decode(platform::AssetSource::fromBytes(assets_test::pngBytes(8, 8)), DecodedPixels::Released);
    // Kept alive across the next get on purpose: a result that still counted against the bound
    // would leave that call waiting.
    const platform::DecodedPicture held = released.get();
    EXPECT_TRUE(next.get().texture) << "pixels let go at decode hold nothing back";
    EXPECT_EQ(decoder.bytesAhead(), 0u);
}

// A store whose decoder may run one picture ahead loads a queue of many in order under either
// budget, and is purged or torn down while its worker waits for the taker.
TEST(AssetStoreLoad, BoundedDecodingLandsEveryPictureInOrder) {
    for (const double millis : {0.0, 8.0}) {
        SCOPED_TRACE(millis == 0 ? "file count" : "real time");
        CapturedLog log;
        // The bound is 1024 bytes and the largest picture, 16 by 15, takes 960, so each one fits
        // under it alone.
        AssetStore store(log.log(), nullptr, 16 * 16 * 4);
        store.setBudget({.filesPerFrame = 2, .millisPerFrame = millis});
        // Twelve pictures share one name and differ in height, from 4 to 15, so the height read
        // back tells which of them landed last.
        for (int i = 0; i < 12; ++i)
            store.enqueueBytes("p", assets_test::pngBytes(16, 4 + i), AssetKind::Texture);
        std::vector<float> heights;
        store.loadQueue({});
        while (store.isLoading()) {
            store.advance();
            // The texture can still be missing in the first frames in real time. Only changes are
            // noted, and at two files a frame some heights are never seen: without a time limit
            // the list is 5, 7, 9, 11, 13, 15. Hence the check for rising order and not for every
            // height.
            if (const auto texture = store.getTexture("p");
                texture && (heights.empty() || heights.back() != texture->height()))
                heights.push_back(texture->height());
            std::this_thread::yield();
        }
        ASSERT_FALSE(heights.empty());
        EXPECT_EQ(heights.back(), 15.f) << "the last of the name wins";
        EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
        EXPECT_TRUE(log.lines().empty());
    }
    CapturedLog log;
    // A bound of one byte is below any picture, so the worker can go on only when nothing is held
    // ahead.
    AssetStore store(log.log(), nullptr, 1);
    store.setBudget({.filesPerFrame = 1, .millisPerFrame = 0});
    for (int i = 0; i < 6; ++i) store.enqueueBytes("q" + std::to_string(i), assets_test::pngBytes(8, 8), AssetKind::Texture);
    store.loadQueue({});
    store.advance();
    // Five of the six pictures are not yet taken here. The purge must free the worker from waiting
    // for them, or the next load would never finish.
    store.purge();
    for (int i = 0; i < 3; ++i) store.enqueueBytes("r" + std::to_string(i), assets_test::pngBytes(8, 8), AssetKind::Texture);
    store.loadQueue({});
    store.finishLoading();
    EXPECT_TRUE(store.getTexture("r2"));
    for (int i = 0; i < 6; ++i) store.enqueueBytes("s" + std::to_string(i), assets_test::pngBytes(8, 8), AssetKind::Texture);
    store.loadQueue({});
    // One picture is taken and the rest are left, so the destructor that runs next has to wake the
    // worker before it can join it.
    store.advance(); // torn down with the worker waiting for the taker
}

// A location change or the end of the run while pictures still decode: nothing more is stored
// or reported, nothing waits for ever, and the store loads again afterwards.
TEST(AssetStoreLoad, PurgeOrTearDownWhilePicturesDecode) {
    CapturedLog log;
    // The log and the counter stand outside the inner block so that they outlive the doomed store,
    // and the counter is shared by both stores.
    int reports = 0;
    {
        AssetStore doomed(log.log());
        for (int i = 0; i < 20; ++i)
            doomed.enqueueBytes("p" + std::to_string(i), assets_test::pngBytes(64, 64), AssetKind::Texture);
        // This store is never advanced, so its handler must not run at all, not even from the
        // destructor.
        doomed.loadQueue([&](double) { ++reports; });
    } // torn down with the worker still busy
    AssetStore store(log.log());
    store.setBudget({.filesPerFrame = 1, .millisPerFrame = 0});
    for (int i = 0; i < 20; ++i)
        store.enqueueBytes("p" + std::to_string(i), assets_test::pngBytes(64, 64), AssetKind::Texture);
    store.loadQueue([&](double) { ++reports; });
    store.advance();
    store.purge();
    store.advance();
    // The single report is the 1/20 of the one frame before the purge. A report from the doomed
    // store, or from the advance after the purge, would raise the count.
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(store.isLoading());
    // p0 had been stored and was dropped by the purge, while p19 was never reached; both must be
    // gone.
    EXPECT_FALSE(store.getTexture("p0"));
    EXPECT_FALSE(store.getTexture("p19"));

    store.enqueueBytes("after", assets_test::pngBytes(3, 3), AssetKind::Texture);
    store.loadQueue({});
    store.finishLoading();
    EXPECT_TRUE(store.getTexture("after"));
    // Decodes cut short by a purge or a teardown are not failures, so they leave no line in the
    // log.
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
