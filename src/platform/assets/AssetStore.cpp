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

AssetStore::AssetStore(Log& log, std::shared_ptr<FontRegistry> fonts) : AssetCatalog(std::move(fonts)), log_(log) {}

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
    Load load{std::exchange(queue_, {}), {}, 0, std::move(onProgress)};
    std::stable_sort(load.assets.begin(), load.assets.end(), [](const QueuedAsset& a, const QueuedAsset& b) {
        return loadStage(a.kind) < loadStage(b.kind);
    });
    startDecoding(load);
    loads_.push_back(std::move(load));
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
        if (picture)
            load.pictures[i].picture = decoder_.decode(std::move(source), decodedPixels_);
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

void AssetStore::loadOne(QueuedAsset& asset, PendingPicture* picture,
                         std::vector<std::weak_ptr<const TexturePixels>>& stored) {
    // The earlier asset of this name goes first, so a file that fails leaves nothing under its
    // name rather than a stale asset posing as the new one (last level's background, say).
    remove(asset.kind, asset.name);
    const std::string from = picture ? picture->from : asset.source.describe();
    try {
        if (picture && picture->picture.valid()) {
            DecodedPicture decoded = picture->picture.get();
            if (!decoded.texture) throw AssetError(decoded.error);
            addTexture(asset.name, decoded.texture);
            stored.push_back(decoded.texture->pixels());
        } else if (picture) {
            const DecodedFont font = picture->font.get();
            loadDecodedFont(*this, asset.name, font);
            for (const auto& [file, page] : font.pages)
                if (page.texture) stored.push_back(page.texture->pixels());
        } else {
            loadInto(*this, asset);
        }
    } catch (const std::exception& error) {
        warnSkipped(asset, from, error.what());
    }
    asset.source = AssetSource::fromBytes({}); // let go of the bytes and the folder as soon as it is done
}

bool AssetStore::loadNext(Load& load, bool wait) {
    PendingPicture& picture = load.pictures[load.next];
    const bool pending = picture.isPending();
    if (pending && !wait && !picture.isReady()) return false;
    loadOne(load.assets[load.next], pending ? &picture : nullptr, load.storedPictures);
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
    // The handler runs last, on a copy: it may enqueue, start another load or purge the store.
    if (load.next < load.assets.size()) {
        if (load.next == before) return; // a picture still decoding: nothing new to report
        ProgressHandler handler = load.onProgress;
        const double progress = static_cast<double>(load.next) / static_cast<double>(load.assets.size());
        if (handler) handler(progress);
        return;
    }
    ProgressHandler handler = std::move(load.onProgress);
    const auto storedPictures = std::move(load.storedPictures);
    loads_.pop_front();
    // Its atlases and fonts are made now, so each picture is known for the regions it holds; one
    // replaced by a later file of its name has gone.
    for (const auto& weak : storedPictures)
        if (const auto pixels = weak.lock(); pixels && pictureLoaded_) pictureLoaded_(*pixels);
    if (handler) handler(1.0);
}

void AssetStore::advance() { step(false); }

void AssetStore::finishLoading() {
    while (!loads_.empty()) step(true);
}

void AssetStore::purge() {
    decoder_.cancelPending();
    queue_.clear();
    loads_.clear();
    AssetCatalog::purge();
}

} // namespace platform
