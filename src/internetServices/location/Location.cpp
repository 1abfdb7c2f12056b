/*
 * Loads one location at a time and hands its assets to the hook that builds the map. A load takes
 * the old map away, picks the location, fills the cache folder from the package or a download when
 * needed, queues the cached files and ends in `build` or `fail`. `loading_` spans that whole path,
 * while `updating_` covers a newer bundle fetched beside a standing map. Bundles and headers are
 * stored by background jobs counted in `unpacking_`, and a new load waits for them. Callbacks that
 * arrive later check `alive_` before touching the object.
 */
#include "internetServices/location/Location.h"

#include "records/Utilities.h"
#include "records/Configurator.h"
#include "internetServices/RequestChannel.h"
#include "internetServices/location/CachePaths.h"
#include "internetServices/location/CachedLocation.h"
#include "internetServices/location/LevelButtonRules.h"
#include "internetServices/location/LevelNumbering.h"
#include "internetServices/location/LoadDecisions.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/BackgroundWork.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

namespace internetServices {

namespace {

// Callers get a reference, so the fallback has to be a static object that outlives the call.
const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

const nlohmann::json& emptyList() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

// A missing key or a value that is not a number reads as 0, so a version written as text counts as
// 0 as well.
double numberAt(const nlohmann::json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_number() ? value->get<double>() : 0.0;
}

std::string textAt(const nlohmann::json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// The nested braces make an object with the one key "v", not a list.
nlohmann::json versionFile(double version) { return {{"v", version}}; }

} // namespace

// The map starts as a sprite without children, which lets the first load skip taking an old map
// away.
Location::Location(LocationWorld world, LocationHooks hooks)
    : map(std::make_shared<platform::Sprite>()), world_(world), hooks_(std::move(hooks)) {}

Location::~Location() { *alive_ = false; }

const nlohmann::json& Location::mapData() const { return world_.table.data(); }

const nlohmann::json& Location::locations() const {
    const auto list = mapData().find("data");
    return list != mapData().end() && list->is_array() ? *list : emptyList();
}

// A bad index or a malformed entry gives an empty object, so callers can look up keys without
// checking first. The reference otherwise points into the table's own data, so callbacks that run
// later should capture the values they need instead.
const nlohmann::json& Location::entry(int part) const {
    const nlohmann::json& list = locations();
    if (part < 0 || part >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(part)].is_object())
        return emptyObject();
    return list[static_cast<std::size_t>(part)];
}

int Location::locationCount() const { return static_cast<int>(locations().size()); }

// Looks for the version file, not the folder, because that file is written last; a folder without
// it does not count as a cache.
bool Location::hasCacheFolder(int part) const { return world_.storage.exists(locationVersionFile(part)); }

// Without a request channel this reports offline. The paths that send requests pass this check
// first, which is what lets them use `requests_` without testing it again.
bool Location::isOnline() const { return requests_ && requests_->isOnline(); }

double Location::tableVersion() const { return numberAt(entry(currentPart), "v"); }

double Location::cachedVersion(int part) const {
    // Read without writing a default: a version file appears only with a whole cache.
    const auto stored = world_.files.readVerified(locationVersionFile(part));
    // An unverified or absent version file counts as 0, so any positive table version is newer.
    return stored ? numberAt(*stored, "v") : 0.0;
}

bool Location::urlAllowed(const std::string& url, const std::string& what) const {
    if (isBucketAddress(url, world_.bucketUrl)) return true;
    // The address is logged only up to its "?", which keeps the query out of the log.
    world_.log.warn("location " + std::to_string(currentPart) + ": " + what + " address refused, it is not in the "
                    "storage bucket: " + url.substr(0, url.find('?')));
    return false;
}

void Location::loadLocation(int newLocation) {
    if (loading_) {
        world_.log.info("location " + std::to_string(newLocation) + ": another location is still loading");
        return;
    }
    loading_ = true;
    // Keeps the request as it was made, so a later retry of a negative number chooses from the
    // record again.
    wanted_ = newLocation;
    auto choose = [this, newLocation] {
        currentPart = newLocation >= 0 ? newLocation : chooseLocation(locations(), recordMaxLvl(world_.userData));
        // An empty table makes `chooseLocation` return -1, which ends here as a failure instead of
        // reaching `entry`.
        if (currentPart < 0 || currentPart >= locationCount()) {
            fail("the locations table has no location " + std::to_string(currentPart));
            return;
        }
        loadCurrent();
    };
    if (map->numChildren() == 0) {
        choose();
        return;
    }
    auto after = [this, alive = std::weak_ptr<bool>(alive_), choose] {
        if (alive.expired()) return;
        replaceMap();
        choose();
    };
    // The load goes on only when the hook calls `after`; until then `loading_` stays set and other
    // loads are turned away.
    if (hooks_.takeMapAway)
        hooks_.takeMapAway(after);
    else
        after();
}

// Meant to be called repeatedly: it does nothing during a load, starts one when no map stands,
// moves to another location when the record's choice has changed, and otherwise only looks for a
// newer bundle.
void Location::ensureLoaded(bool mapOutOfSight) {
    if (loading_) return;
    if (!hasMap_) {
        loadLocation(wanted_);
        return;
    }
    // A map built on the record's choice from a table that has since been replaced (the stored
    // one served while the bucket's could not be had) moves to the location the new table gives.
    if (mapOutOfSight && wanted_ < 0 &&
        chooseLocation(locations(), recordMaxLvl(world_.userData)) != currentPart) {
        loadLocation(-1);
        return;
    }
    if (isOnline() && !updating_ && tableVersion() > cachedVersion(currentPart)) updateInBackground();
}

void Location::replaceMap() {
    hasMap_ = false;
    world_.assetsLocation.purge();
    requeueIcons();
    map->removeTouchHandlers();
    map->removeEnterFrameHandlers();
    map->removeFromParent();
    map->dispose();
    // A fresh sprite replaces the disposed one, so anyone who kept the old pointer has to take
    // `map` again.
    map = std::make_shared<platform::Sprite>();
}

void Location::requeueIcons() {
    // The icons live in the location asset set, which a location change empties; the locations
    // list must still find them, so the stored ones go back in with the next location's queue.
    for (int part = 0; part < locationCount(); ++part) {
        if (world_.storage.exists(iconFile(part)))
            world_.assetsLocation.enqueue(world_.storage, iconFile(part), iconName(part));
    }
}

// Each load passes through here to find its source, and so does a repair after the version file is
// removed. When jobs are pending, the empty job posted below calls this again, and the count is
// tested anew.
void Location::loadCurrent() {
    if (unpacking_ > 0) {
        // A bundle being put in place (a newer one beside the map, the header bundle) may be
        // replacing the very folder this load reads: the load goes on after it.
        world_.unpacks.post([] { return true; }, [this, alive = std::weak_ptr<bool>(alive_)](bool) {
            if (!alive.expired()) loadCurrent();
        });
        return;
    }
    switch (chooseBundleSource(hasCacheFolder(currentPart), currentPart, isOnline())) {
    case BundleSource::Cache: loadFromCache(); return;
    case BundleSource::Package: loadFromPackage(); return;
    case BundleSource::Download: download(false); return;
    case BundleSource::Nothing: break;
    }
    fail("offline and not cached, no map this time");
}

void Location::loadFromCache() {
    if (isCachedBundleStale(isOnline(), tableVersion(), cachedVersion(currentPart))) {
        // The argument says that the old cache can still serve if the download fails.
        download(true);
        return;
    }
    takeCache();
}

// Fills the asset set from the cache folder, then either builds the map or starts a repair. It
// expects the folder to be complete, so it is called after a cache check or a successful placing.
void Location::takeCache() {
    int damaged = 0;
    // The purge comes before the icons are queued, since the other order would drop them again.
    world_.assetsLocation.purge();
    requeueIcons();
    queueCachedLocation(world_.storage, world_.files, world_.assetsLocation, world_.log, currentPart, &damaged);
    // Location 0 can be made anew from the package even offline; other locations need a download.
    const bool canRestore = currentPart == 0 ? world_.package.exists(kPackagedBundle) : isOnline();
    if (damaged > 0 && canRestore && !restoring_) {
        // A damaged file would say "cannot be opened" for good: the whole cache is made anew.
        world_.log.warn("location " + std::to_string(currentPart) + ": " + std::to_string(damaged) +
                        " cached files failed their check; the cache is made anew");
        // Allows one repair per load: if the new cache also has damaged files, they are taken as
        // they are and the load ends instead of looping.
        restoring_ = true;
        world_.assetsLocation.purge();
        requeueIcons();
        // Without its version file the folder no longer counts as a cache, so `loadCurrent` goes
        // on to the package or a download.
        world_.storage.remove(locationVersionFile(currentPart));
        loadCurrent();
        return;
    }
    restoring_ = false;
    runQueueThenBuild();
}

void Location::loadFromPackage() {
    const int part = currentPart;
    placeInBackground(part,
                      [cache = cacheFiles(), part, version = tableVersion()] {
                          return placePackagedBundle(cache, part, version);
                      },
                      [this](const PlacedBundle& placed) {
                          if (placed.placed)
                              takeCache();
                          else if (placed.unreadable)
                              fail("the packaged bundle cannot be read: " + placed.refusal);
                          else
                              fail("the packaged bundle was refused");
                      });
}

// Fetches the bundle as part of a load, so each way out has to reach `takeCache` or `fail`, or
// `loading_` would stay set. `cacheServes` decides which of the two follows a failure.
void Location::download(bool cacheServes) {
    const std::string url = textAt(entry(currentPart), "linc");
    const int part = currentPart;
    // Read together with the address, so the version stored with the bundle belongs to the one
    // requested even if the table changes during the download.
    const double version = tableVersion();
    auto fallBack = [this, cacheServes](const std::string& why) {
        if (!cacheServes) {
            fail(why + "; tried again at the next online report");
            return;
        }
        world_.log.warn("location " + std::to_string(currentPart) + ": " + why +
                        "; the cached bundle serves, the newer one is tried again at the next online report");
        takeCache();
    };
    if (!urlAllowed(url, "bundle")) {
        fallBack("the bundle address was refused");
        return;
    }
    auto onBundle = [this, alive = std::weak_ptr<bool>(alive_), part, version, fallBack](const std::string& answer) {
        if (alive.expired() || part != currentPart) return;
        placeInBackground(part,
                          [cache = cacheFiles(), bytes = answer, part,
                           version]() mutable { return placeBundleBytes(cache, std::move(bytes), part, version); },
                          [this, fallBack](const PlacedBundle& placed) {
                              if (placed.placed)
                                  takeCache();
                              else
                                  fallBack("the downloaded bundle was refused");
                          });
    };
    auto onError = [this, alive = std::weak_ptr<bool>(alive_), part, fallBack] {
        if (alive.expired() || part != currentPart) return;
        fallBack("the bundle download failed");
    };
    world_.log.info("location " + std::to_string(part) + ": downloading its bundle");
    requests_->sendRequest(url, "GET", "", onBundle, onError);
}

void Location::updateInBackground() {
    const int part = currentPart;
    const double version = tableVersion();
    const std::string url = textAt(entry(part), "linc");
    if (!urlAllowed(url, "bundle")) return;
    // Set only after the address is accepted, because a refusal returns without a callback that
    // could clear it.
    updating_ = true;
    // One function serves both outcomes: a null answer means the request failed.
    auto done = [this, alive = std::weak_ptr<bool>(alive_), part, version](const std::string* answer) {
        if (alive.expired()) return;
        // A load of the same location started meanwhile fetches the bundle itself.
        if (!answer || loading_) {
            updating_ = false;
            return;
        }
        // Still updating until the bundle is in place, so no second fetch starts beside it.
        placeInBackground(part,
                          [cache = cacheFiles(), bytes = *answer, part,
                           version]() mutable { return placeBundleBytes(cache, std::move(bytes), part, version); },
                          [this, part](const PlacedBundle& placed) {
                              updating_ = false;
                              if (placed.placed)
                                  world_.log.info("location " + std::to_string(part) +
                                                  ": the newer bundle is cached for the next load");
                          });
    };
    world_.log.info("location " + std::to_string(part) + ": fetching the newer bundle beside the map");
    requests_->sendRequest(
        url, "GET", "", [done](const std::string& answer) { done(&answer); }, [done] { done(nullptr); });
}

CacheFiles Location::cacheFiles() const { return {world_.storage, world_.package, world_.files, world_.log}; }

// Runs `place` as a background job and `then` when it reports back. The jobs capture values and
// the `CacheFiles` but not `this`, because only the completion checks that the object still
// exists.
void Location::placeInBackground(int part, std::function<PlacedBundle()> place,
                                 std::function<void(const PlacedBundle& placed)> then) {
    // Counted before posting, so a load started right afterwards already sees the pending job.
    ++unpacking_;
    world_.unpacks.post(std::move(place), [this, alive = std::weak_ptr<bool>(alive_), part,
                                           then = std::move(then)](const PlacedBundle& placed) {
        if (alive.expired()) return;
        // Lowered before `then` runs, because `then` may lead back to `loadCurrent`, which would
        // otherwise wait for the job that has just finished.
        --unpacking_;
        lastUnpack_ = placed.unpack;
        if (!placed.placed && !placed.unreadable)
            world_.log.warn("location " + std::to_string(part) + ": " + placed.refusal);
        then(placed);
    });
}

// Headers share the counter with bundles because their folder lies inside the location's folder,
// which placing a bundle may replace.
void Location::storeHeadersInBackground(std::function<StoredHeaders()> store) {
    ++unpacking_;
    world_.unpacks.post(std::move(store), [this, alive = std::weak_ptr<bool>(alive_)](const StoredHeaders& stored) {
        if (alive.expired()) return;
        --unpacking_;
        if (!stored.info.empty()) world_.log.info(stored.info);
        if (!stored.warning.empty()) world_.log.warn(stored.warning);
    });
}

void Location::runQueueThenBuild() {
    world_.assetsLocation.loadQueue([this, alive = std::weak_ptr<bool>(alive_)](double progress) {
        // Progress below 1.0 is ignored; the map is built once the queue reports that it is
        // complete.
        if (alive.expired() || progress < 1.0) return;
        build();
    });
}

void Location::build() {
    // Both flags are settled before the hook runs, so a load requested from inside it is not
    // turned away.
    loading_ = false;
    hasMap_ = true;
    if (hooks_.buildMap) hooks_.buildMap();
}

void Location::fail(const std::string& why) {
    // No map is built: at start the logo and spinner stay; later the map layer stays empty. The
    // start-up's step asks again at the next connectivity report.
    loading_ = false;
    // Cleared so that the next load may try a repair again.
    restoring_ = false;
    world_.log.warn("location " + std::to_string(currentPart) + ": " + why);
}

// Brings the header bundle of the current location up to date, apart from the map load and without
// touching `loading_`. A stored version 2 against a listed 3 leads to a fetch, while equal
// versions lead to none.
void Location::loadHeaders() {
    const int part = currentPart;
    const nlohmann::json& current = entry(part);
    const double listed = numberAt(current, "headersV");
    const bool hasVersion = world_.storage.exists(headersVersionFile(part));
    const double stored =
        hasVersion ? numberAt(world_.files.readData(versionFile(listed), headersVersionFile(part)), "v") : 0.0;
    if (shouldReadPackagedHeaders(isOnline(), hasVersion, part)) {
        storeHeadersInBackground(
            [cache = cacheFiles(), part, listed] { return storePackagedHeaders(cache, part, listed); });
        return;
    }
    if (!shouldFetchHeaders(isOnline(), hasVersion, stored, listed)) return;
    const std::string url = textAt(current, "headers");
    if (!urlAllowed(url, "header bundle")) return;
    // The location and its listed version are captured, so a late answer is still stored under the
    // location it was requested for.
    auto onBundle = [this, alive = std::weak_ptr<bool>(alive_), part, listed](const std::string& answer) {
        if (alive.expired()) return;
        storeHeadersInBackground([cache = cacheFiles(), bytes = answer, part, listed]() mutable {
            return storeHeaderBytes(cache, std::move(bytes), part, listed);
        });
    };
    requests_->sendRequest(url, "GET", "", onBundle);
}

void Location::loadIcons() {
    for (int part = 0; part < locationCount(); ++part) {
        if (world_.storage.exists(iconFile(part)))
            world_.assetsLocation.enqueue(world_.storage, iconFile(part), iconName(part));
        else if (isOnline())
            fetchIcon(part, textAt(entry(part), "icon"));
    }
    // Starts the stored icons at once; icons still being fetched run the queue themselves when
    // they arrive. The callback is empty because nothing here waits for the end.
    world_.assetsLocation.loadQueue([](double) {});
}

void Location::fetchIcon(int part, const std::string& url) {
    if (!urlAllowed(url, "icon")) return;
    auto onIcon = [this, alive = std::weak_ptr<bool>(alive_), part](const std::string& answer) {
        if (alive.expired()) return;
        std::vector<std::uint8_t> png(answer.begin(), answer.end());
        // The file is written before the bytes are moved into the asset set, since the move gives
        // them away. The stored file also lets `requeueIcons` find the icon after a purge.
        world_.files.wrightImage(png, iconFile(part));
        world_.assetsLocation.enqueueBytes(iconName(part), std::move(png), platform::AssetKind::Texture);
        world_.assetsLocation.loadQueue([](double) {});
    };
    requests_->sendRequest(url, "GET", "", onIcon);
}

} // namespace internetServices
