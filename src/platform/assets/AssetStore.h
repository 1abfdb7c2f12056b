#pragma once

// The named-asset store: a catalog (see AssetCatalog) filled from load queues.
//
//   AssetStore store(log, stage.fontRegistry());
//   store.enqueueFolder(storage.package(), "atlases");
//   store.loadQueue([](double progress) { if (progress == 1.0) start(); });
//   ... each frame: store.advance();
//
// Enqueued files and bytes wait until loadQueue takes them all as one load. The load runs
// across frames: each advance() loads a few files (LoadBudget) and then reports the share
// loaded, below 1 (an advance that loaded nothing reports nothing); the advance that loads the
// last one reports 1.0, exactly once. Pictures
// load before XML and fonts, so an atlas XML finds its picture and a font its pages whatever
// the enqueue order; within a kind, the enqueue order holds, so a later file of the same name
// replaces an earlier one. An XML of the same name as a picture of its load loads right after
// the last picture of that name (its atlas is then complete at once), the other XML after
// every picture.
//
// Pictures, and the pages of fonts from files, are read and decoded on a worker thread
// (PictureDecoder) from the moment loadQueue takes them; advance() stores them, in queue order, on the calling thread, so the catalog, the
// log and the progress handlers are touched on the main thread only. Under a budget with a
// time limit, a picture still decoding ends the frame's share (no frame waits for a decode);
// under a budget of a file count only (virtual time), advance() waits for it, so the same
// files load at the same frame however busy the machine is.
//
// A file that cannot be read or decoded is skipped with one warning in the log and the load
// still completes; an earlier asset of its name and kind is gone all the same, so a lookup of
// that name finds nothing. The store writes nothing else to the log.
//
// Kinds by extension: .png .jpg .jpeg texture; .xml .pex XML (a TextureAtlas XML also makes
// an atlas of the picture of its own name, else of the one its imagePath names); .fnt bitmap
// font, registered under its name; .wav .ogg .mp3 sound; .json JSON; anything else bytes. The
// name is the file name without folder and extension.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <future>
#include <string>
#include <vector>

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/AssetKind.h"
#include "platform/assets/PictureDecoder.h"
#include "platform/assets/QueuedAsset.h"

namespace platform {

class FileRoot;
class Log;

// How much one advance() may load: files until `filesPerFrame` are done or `millisPerFrame`
// have passed, whichever comes first, and at least one unless that one is a picture still
// decoding. A `millisPerFrame` of 0 or less leaves only the file count, which is then always
// met: advance() waits for a picture's decode.
struct LoadBudget {
    int filesPerFrame = 4;
    double millisPerFrame = 8.0;
};

class AssetStore : public AssetCatalog {
public:
    // 0 < progress < 1 while loading, then 1.0 once when the load is complete.
    using ProgressHandler = std::function<void(double progress)>;

    // Failures go to `log`, which must outlive the store; fonts are registered with `fonts`
    // when given. The decoder runs ahead of the stored pictures by up to `decodeAheadBytes` of
    // kept pixels (PictureDecoder).
    explicit AssetStore(Log& log, std::shared_ptr<FontRegistry> fonts = nullptr,
                        std::size_t decodeAheadBytes = PictureDecoder::kDefaultAheadBytes);

    // A file by path, stored under `name` or, when empty, under its file name without extension.
    // The kind comes from the file's extension either way.
    void enqueue(const std::filesystem::path& file, const std::string& name = {});
    // A file under a storage root by relative path ("map/location_0/headers/bg_3.jpg").
    void enqueue(const FileRoot& root, const std::string& relative, const std::string& name = {});
    // Every file in a folder, in name order; subfolders too when `recursive`. A folder that
    // cannot be listed is skipped with a warning.
    void enqueueFolder(const std::filesystem::path& folder, bool recursive = false);
    void enqueueFolder(const FileRoot& root, const std::string& relativeFolder, bool recursive = false);
    // Bytes in memory (an embedded asset) under `name`, loaded as `kind`. A font from bytes
    // takes its pages from the store's textures only.
    void enqueueBytes(const std::string& name, std::vector<std::uint8_t> bytes, AssetKind kind);
    // How many assets wait for the next loadQueue.
    std::size_t queuedCount() const { return queue_.size(); }

    // Starts loading everything enqueued so far. An empty queue reports 1.0 at once. While an
    // earlier load still runs, this one waits behind it and runs next.
    void loadQueue(ProgressHandler onProgress);
    // Moves the running load on by one frame's budget; call once a frame.
    void advance();
    // Runs every started load to its end now (headless tools, tests).
    void finishLoading();
    bool isLoading() const { return !loads_.empty(); }

    void setBudget(LoadBudget budget) { budget_ = budget; }
    const LoadBudget& budget() const { return budget_; }
    // What becomes of a picture's pixels once decoded: Kept until a renderer uploads them (the
    // renderer then lets them go), or Released at once, kept as PNG bytes and decoded again when
    // a renderer needs them (output drawn only when saved, where most pictures are never drawn).
    // Applies to loads started afterwards.
    void setDecodedPixels(DecodedPixels after) { decodedPixels_ = after; }
    // Called on the thread of advance() with each picture and font page a load stored, once its
    // regions are made, to hand it to a renderer before it is first drawn (Painter::prepare): a
    // font's pages when the font is stored; a picture of the same name as an atlas XML or a font
    // of its load when the last of those is stored; any other picture (which an XML may still
    // take by its imagePath, or a font as a page) when the load is complete, before its progress
    // handler, if it is still in the store. Each once, in that order.
    using PictureHandler = std::function<void(const TexturePixels& pixels)>;
    void setPictureLoaded(PictureHandler handler) { pictureLoaded_ = std::move(handler); }

    // A picture the screen does not show may leave the renderer and come back. That needs the
    // renderer's hand-over above and its letting go here; without both (headless runs, loads
    // alone) sendAway and bringBack do nothing.
    void setPictureLeaving(PictureHandler handler) { pictureLeaving_ = std::move(handler); }
    // The renderer lets go of the picture's copy and its decoded pixels go; a bring-back of it
    // under way is dropped. Asked again of a picture away, the renderer lets go again of a copy
    // a draw has made since.
    void sendAway(const std::shared_ptr<const TexturePixels>& pixels);
    // A picture away is decoded again from its bytes on the worker; a later advance() gives it its
    // pixels and hands it to the renderer (setPictureLoaded), which uploads it over the next
    // frames. Pictures asked for come back one at a time in the order asked, each decode after
    // the renderer has taken the one before (or kFramesForAnUpload frames later), so no two are
    // held decoded at once. Under a budget of a file count only, advance() waits for the decode,
    // as loads do. Nothing for a picture that is not away or is already asked for.
    void bringBack(const std::shared_ptr<const TexturePixels>& pixels);
    bool isAway(const TexturePixels& pixels) const { return away_.count(pixels.id()) > 0; }
    static constexpr int kFramesForAnUpload = 30;
    // Pictures whose asset name `keepAway` takes load away from the renderer: not decoded, only
    // their size read from the header (TexturePixels::undecoded), and not handed over until
    // bringBack asks for them. For loads started afterwards, with the renderer's handlers set.
    void setKeptAwayAtLoad(std::function<bool(const std::string& name)> keepAway) { keptAway_ = std::move(keepAway); }

    // Also drops what is enqueued and aborts running loads: their handlers are not called again.
    void purge() override;

private:
    // A picture or a font handed to the decoder, and where it came from for the log.
    struct PendingPicture {
        std::future<DecodedPicture> picture;
        std::future<DecodedFont> font;
        std::string from;
        bool away = false; // loads away from the renderer (setKeptAwayAtLoad), decided when queued
        bool isPending() const { return picture.valid() || font.valid(); }
        bool isReady() const;
    };
    // A picture stored and not yet handed on, under its asset name.
    struct StoredPicture {
        std::string name;
        std::weak_ptr<const TexturePixels> pixels;
    };
    struct Load {
        std::vector<QueuedAsset> assets;      // in load order
        std::vector<PendingPicture> pictures; // by the same index; no future for other kinds
        std::size_t next = 0;
        ProgressHandler onProgress;
        std::vector<StoredPicture> storedPictures;
        // XML and fonts still to load, by name: a picture of such a name waits for them.
        std::map<std::string, int> regionMakersLeft;
    };

    void enqueueAsset(std::string name, AssetKind kind, AssetSource source);
    void listFolder(const FileRoot& root, const std::string& folder, bool recursive);
    static void orderForLoading(std::vector<QueuedAsset>& assets);
    void startDecoding(Load& load);
    // Loads the next asset of `load`; false, loading nothing, when it is a picture still
    // decoding and `wait` is false.
    bool loadNext(Load& load, bool wait);
    // Stores one asset and hands on what it completed; a picture that waits is added to the
    // load's stored pictures.
    void loadOne(Load& load, QueuedAsset& asset, PendingPicture* picture);
    // Marks the stored pictures of `name` (all of them when `name` is none) to be handed on at
    // the end of the step.
    void handOver(Load& load, const std::string* name);
    // Calls the picture handler for what was marked, still in the store.
    void handOverMarked();
    // Loads as much of `load` as the budget allows.
    void runBudget(Load& load, bool unlimited);
    void step(bool unlimited);
    void warnSkipped(const QueuedAsset& asset, const std::string& from, const std::string& reason);
    bool movesPictures() const { return pictureLoaded_ && pictureLeaving_; }
    bool loadsAway(const QueuedAsset& asset) const;
    // Gives the pictures whose decode has ended their pixels and hands them to the renderer.
    void takeReturns(bool wait);
    void startNextReturn();

    Log& log_;
    LoadBudget budget_;
    DecodedPixels decodedPixels_ = DecodedPixels::Kept;
    PictureHandler pictureLoaded_;
    PictureHandler pictureLeaving_;
    std::function<bool(const std::string& name)> keptAway_;
    // Pictures not in the renderer, by pixels id; a decode under way for those coming back.
    struct AwayPicture {
        std::weak_ptr<const TexturePixels> pixels;
        std::future<RedecodedPicture> back;
        std::uint64_t asked = 0; // its place among the returns asked for; 0: not asked
        bool broken = false;     // its bytes no longer decode: not asked for again
    };
    std::map<std::uint64_t, AwayPicture> away_;
    std::uint64_t askings_ = 0;
    std::weak_ptr<const TexturePixels> lastReturned_;
    int framesHeld_ = 0;
    std::vector<QueuedAsset> queue_;
    std::deque<Load> loads_;
    std::vector<std::weak_ptr<const TexturePixels>> handOn_;
    PictureDecoder decoder_;
};

} // namespace platform
