#include "platform/assets/AssetStore.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "platform/assets/AssetError.h"
#include "platform/assets/AssetLoading.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

namespace platform {

AssetStore::AssetStore(Log& log, std::shared_ptr<FontRegistry> fonts, std::size_t decodeAheadBytes)
    : AssetCatalog(std::move(fonts)), log_(log), decoder_(decodeAheadBytes) {}

void AssetStore::enqueueAsset(std::string name, AssetKind kind, AssetSource source) {
    queue_.push_back({std::move(name), kind, std::move(source)});
}

void AssetStore::enqueue(const std::filesystem::path& file, const std::string& name) {
    const std::string fileName = file.filename().string();
    enqueueAsset(name.empty() ? assetNameOf(fileName) : name, kindOfFile(fileName), AssetSource::fromFile(file));
}

void AssetStore::enqueue(const FileRoot& root, const std::string& relative, const std::string& name) {
    enqueueAsset(name.empty() ? assetNameOf(relative) : name, kindOfFile(relative),
                 AssetSource::fromRoot(root, relative));
}

void AssetStore::enqueueFolder(const std::filesystem::path& folder, bool recursive) {
    listFolder(FileRoot(folder, true), "", recursive);
}

void AssetStore::enqueueFolder(const FileRoot& root, const std::string& relativeFolder, bool recursive) {
    listFolder(root, relativeFolder, recursive);
}

void AssetStore::listFolder(const FileRoot& root, const std::string& folder, bool recursive) {
    auto names = root.list(folder);
    if (!names) {
        log_.warn("assets: folder skipped: " + names.error());
        return;
    }
    for (const auto& name : *names) {
        const std::string relative = folder.empty() ? name : folder + "/" + name;
        if (!root.isFolder(relative))
            enqueue(root, relative);
        else if (recursive)
            listFolder(root, relative, recursive);
    }
}

void AssetStore::enqueueBytes(const std::string& name, std::vector<std::uint8_t> bytes, AssetKind kind) {
    enqueueAsset(name, kind, AssetSource::fromBytes(std::move(bytes)));
}

void AssetStore::loadQueue(ProgressHandler onProgress) {
    if (queue_.empty()) {
        if (onProgress) onProgress(1.0);
        return;
    }
    Load load;
    load.assets = std::exchange(queue_, {});
    load.onProgress = std::move(onProgress);
    orderForLoading(load.assets);
    for (const QueuedAsset& asset : load.assets)
        if (asset.kind == AssetKind::Xml || asset.kind == AssetKind::Font) ++load.regionMakersLeft[asset.name];
    startDecoding(load);
    loads_.push_back(std::move(load));
}

void AssetStore::orderForLoading(std::vector<QueuedAsset>& assets) {
    std::stable_sort(assets.begin(), assets.end(), [](const QueuedAsset& a, const QueuedAsset& b) {
        return loadStage(a.kind) < loadStage(b.kind);
    });
    // An XML of a picture's name follows the last picture of that name: the page's atlas is made
    // as soon as the page is stored, so the page can go to a renderer (and its decoded pixels
    // with it) without waiting for the rest of the load.
    std::map<std::string, std::size_t> lastPicture;
    for (std::size_t i = 0; i < assets.size(); ++i)
        if (assets[i].kind == AssetKind::Texture) lastPicture[assets[i].name] = i;
    std::vector<bool> follows(assets.size(), false);
    std::map<std::string, std::vector<std::size_t>> xmlOf;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        follows[i] = assets[i].kind == AssetKind::Xml && lastPicture.count(assets[i].name) > 0;
        if (follows[i]) xmlOf[assets[i].name].push_back(i);
    }
    std::vector<QueuedAsset> ordered;
    ordered.reserve(assets.size());
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (follows[i]) continue;
        const bool lastOfName = assets[i].kind == AssetKind::Texture && lastPicture[assets[i].name] == i;
        const std::string name = assets[i].name;
        ordered.push_back(std::move(assets[i]));
        if (!lastOfName) continue;
        for (std::size_t xml : xmlOf[name]) ordered.push_back(std::move(assets[xml]));
    }
    assets = std::move(ordered);
}

void AssetStore::startDecoding(Load& load) {
    load.pictures.resize(load.assets.size());
    for (std::size_t i = 0; i < load.assets.size(); ++i) {
        QueuedAsset& asset = load.assets[i];
        const bool picture = asset.kind == AssetKind::Texture;
        // A font from bytes takes its pages from the catalog only: nothing to decode ahead.
        const bool fontFile = asset.kind == AssetKind::Font && asset.source.isFile();
        if (!picture && !fontFile) continue;
        load.pictures[i].from = asset.source.describe();
        AssetSource source = std::exchange(asset.source, AssetSource::fromBytes({}));
        load.pictures[i].away = loadsAway(asset);
        if (picture)
            load.pictures[i].picture = load.pictures[i].away ? decoder_.readUndecoded(std::move(source))
                                                             : decoder_.decode(std::move(source), decodedPixels_);
        else
            load.pictures[i].font = decoder_.decodeFont(std::move(source), decodedPixels_);
    }
}

bool AssetStore::PendingPicture::isReady() const {
    const auto ready = [](const auto& future) {
        return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    return picture.valid() ? ready(picture) : ready(font);
}

void AssetStore::warnSkipped(const QueuedAsset& asset, const std::string& from, const std::string& reason) {
    log_.warn("assets: " + std::string(kindName(asset.kind)) + " \"" + asset.name + "\" from " + from +
              " skipped: " + reason);
}

void AssetStore::loadOne(Load& load, QueuedAsset& asset, PendingPicture* picture) {
    // The earlier asset of this name goes first, so a file that fails leaves nothing under its
    // name rather than a stale asset posing as the new one (last level's background, say).
    remove(asset.kind, asset.name);
    const std::string from = picture ? picture->from : asset.source.describe();
    try {
        // The decoded results go at the end of this block: their share of the decoder's run-ahead
        // with them, and a font's decoded pages that it took from the catalog instead.
        if (picture && picture->picture.valid()) {
            DecodedPicture decoded = picture->picture.get();
            if (!decoded.texture) throw AssetError(decoded.error);
            addTexture(asset.name, decoded.texture);
            if (picture->away)
                away_[decoded.texture->pixels()->id()] = {decoded.texture->pixels(), {}};
            else
                load.storedPictures.push_back({asset.name, decoded.texture->pixels()});
        } else if (picture) {
            const DecodedFont font = picture->font.get();
            loadDecodedFont(*this, asset.name, font);
            for (const auto& [file, page] : font.pages)
                if (page.texture) load.storedPictures.push_back({asset.name, page.texture->pixels()});
        } else {
            loadInto(*this, asset);
        }
    } catch (const std::exception& error) {
        warnSkipped(asset, from, error.what());
    }
    asset.source = AssetSource::fromBytes({}); // let go of the bytes and the folder as soon as it is done
    if (asset.kind != AssetKind::Xml && asset.kind != AssetKind::Font) return;
    // The last XML or font of this name has made its regions: the pictures of the name are complete.
    if (const auto left = load.regionMakersLeft.find(asset.name); left != load.regionMakersLeft.end() && --left->second == 0)
        handOver(load, &asset.name);
}

void AssetStore::handOver(Load& load, const std::string* name) {
    auto& stored = load.storedPictures;
    const auto marked = std::stable_partition(stored.begin(), stored.end(), [name](const StoredPicture& picture) {
        return name && picture.name != *name;
    });
    for (auto it = marked; it != stored.end(); ++it) handOn_.push_back(std::move(it->pixels));
    stored.erase(marked, stored.end());
}

void AssetStore::handOverMarked() {
    // One replaced by a later file of its name has gone by now.
    for (const auto& weak : std::exchange(handOn_, {}))
        if (const auto pixels = weak.lock(); pixels && pictureLoaded_ && !isAway(*pixels)) pictureLoaded_(*pixels);
}

bool AssetStore::loadNext(Load& load, bool wait) {
    PendingPicture& picture = load.pictures[load.next];
    const bool pending = picture.isPending();
    if (pending && !wait && !picture.isReady()) return false;
    loadOne(load, load.assets[load.next], pending ? &picture : nullptr);
    ++load.next;
    return true;
}

void AssetStore::runBudget(Load& load, bool unlimited) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const int files = std::max(1, budget_.filesPerFrame);
    // A budget of files only is kept to the file, waiting for decodes, so virtual time stays
    // deterministic; a budget in real time never waits.
    const bool wait = unlimited || budget_.millisPerFrame <= 0;
    for (int done = 0; load.next < load.assets.size(); ) {
        if (!loadNext(load, wait)) break;
        if (unlimited) continue;
        if (++done >= files) break;
        const double millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (budget_.millisPerFrame > 0 && millis >= budget_.millisPerFrame) break;
    }
}

void AssetStore::step(bool unlimited) {
    if (loads_.empty()) return;
    Load& load = loads_.front();
    const std::size_t before = load.next;
    runBudget(load, unlimited);
    // The handlers run last, the progress handler on a copy: it may enqueue, start another load
    // or purge the store.
    if (load.next < load.assets.size()) {
        handOverMarked();
        if (load.next == before) return; // a picture still decoding: nothing new to report
        ProgressHandler handler = load.onProgress;
        const double progress = static_cast<double>(load.next) / static_cast<double>(load.assets.size());
        if (handler) handler(progress);
        return;
    }
    // Every atlas and font of the load is made now, so each picture left is known for the regions
    // it holds.
    handOver(load, nullptr);
    ProgressHandler handler = std::move(load.onProgress);
    loads_.pop_front();
    handOverMarked();
    if (handler) handler(1.0);
}

void AssetStore::advance() {
    step(false);
    takeReturns(budget_.millisPerFrame <= 0);
}

bool AssetStore::loadsAway(const QueuedAsset& asset) const {
    return asset.kind == AssetKind::Texture && movesPictures() && keptAway_ && keptAway_(asset.name);
}

void AssetStore::sendAway(const std::shared_ptr<const TexturePixels>& pixels) {
    if (!pixels || !movesPictures()) return;
    // Asked again of a picture away: a draw may have uploaded it again since (drawn on the spot).
    AwayPicture& away = away_[pixels->id()];
    away.pixels = pixels;
    away.back = {}; // a decode under way is let go when it ends
    away.asked = 0;
    pictureLeaving_(*pixels);
}

void AssetStore::bringBack(const std::shared_ptr<const TexturePixels>& pixels) {
    if (!pixels || !movesPictures()) return;
    const auto entry = away_.find(pixels->id());
    if (entry == away_.end() || entry->second.asked != 0 || entry->second.broken) return;
    if (pixels->holdsRgba()) {
        // Pixels given as pixels, or decoded again by a draw meanwhile: nothing to decode.
        away_.erase(entry);
        pictureLoaded_(*pixels);
        return;
    }
    entry->second.asked = ++askings_;
}

void AssetStore::startNextReturn() {
    // The last one handed over keeps its decoded pixels until the renderer has them all; the next
    // decode waits for that (a few frames at most), so two pages are never decoded at once.
    if (const auto last = lastReturned_.lock(); last && last->holdsRgba() && ++framesHeld_ <= kFramesForAnUpload)
        return;
    lastReturned_.reset();
    AwayPicture* next = nullptr;
    for (auto& [id, away] : away_) {
        if (away.back.valid()) return; // one at a time
        if (away.asked != 0 && !away.pixels.expired() && (!next || away.asked < next->asked)) next = &away;
    }
    if (next) next->back = decoder_.decodeAgain(next->pixels);
}

void AssetStore::takeReturns(bool wait) {
    startNextReturn();
    for (auto it = away_.begin(); it != away_.end();) {
        AwayPicture& away = it->second;
        const auto pixels = away.pixels.lock();
        if (!pixels) {
            it = away_.erase(it); // gone from the store and from every picture
            continue;
        }
        const bool ready = away.back.valid() &&
                           (wait || away.back.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        if (!ready) {
            ++it;
            continue;
        }
        RedecodedPicture back;
        try {
            back = away.back.get();
        } catch (const std::future_error&) {
            away.asked = 0; // dropped by a purge
            ++it;
            continue;
        }
        if (!back.pixels) {
            log_.warn("assets: a picture could not be decoded again: " + back.error);
            away.broken = true;
            away.asked = 0;
            ++it;
            continue;
        }
        pixels->adoptRgba(std::move(back.pixels));
        it = away_.erase(it);
        lastReturned_ = pixels;
        framesHeld_ = 0;
        pictureLoaded_(*pixels);
    }
}

void AssetStore::finishLoading() {
    while (!loads_.empty()) step(true);
}

void AssetStore::purge() {
    decoder_.cancelPending();
    queue_.clear();
    loads_.clear();
    handOn_.clear();
    // Returns asked for end unheard: a picture that the emptied set no longer holds is asked for
    // again only by whoever still shows it.
    for (auto& [id, away] : away_) {
        away.back = {};
        away.asked = 0;
    }
    AssetCatalog::purge();
}

} // namespace platform
