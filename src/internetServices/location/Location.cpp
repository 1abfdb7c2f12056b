#include "internetServices/location/Location.h"

#include "records/Utilities.h"
#include "records/Configurator.h"
#include "internetServices/RequestChannel.h"
#include "internetServices/location/CachePaths.h"
#include "internetServices/location/CachedLocation.h"
#include "internetServices/location/LevelButtonRules.h"
#include "internetServices/location/LevelNumbering.h"
#include "internetServices/location/LoadDecisions.h"
#include "platform/archive/ArchiveError.h"
#include "platform/archive/ZipReader.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

namespace internetServices {

namespace {

const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

const nlohmann::json& emptyList() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

double numberAt(const nlohmann::json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_number() ? value->get<double>() : 0.0;
}

std::string textAt(const nlohmann::json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? value->get<std::string>() : std::string();
}

nlohmann::json versionFile(double version) { return {{"v", version}}; }

} // namespace

Location::Location(LocationWorld world, LocationHooks hooks)
    : map(std::make_shared<platform::Sprite>()), world_(world), hooks_(std::move(hooks)),
      unpacker_(world.files, world.log) {}

Location::~Location() { *alive_ = false; }

const nlohmann::json& Location::mapData() const { return world_.table.data(); }

const nlohmann::json& Location::locations() const {
    const auto list = mapData().find("data");
    return list != mapData().end() && list->is_array() ? *list : emptyList();
}

const nlohmann::json& Location::entry(int part) const {
    const nlohmann::json& list = locations();
    if (part < 0 || part >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(part)].is_object())
        return emptyObject();
    return list[static_cast<std::size_t>(part)];
}

int Location::locationCount() const { return static_cast<int>(locations().size()); }

bool Location::hasCacheFolder(int part) const { return world_.storage.exists(locationVersionFile(part)); }

bool Location::isOnline() const { return requests_ && requests_->isOnline(); }

double Location::tableVersion() const { return numberAt(entry(currentPart), "v"); }

double Location::cachedVersion(int part) const {
    // Read without writing a default: a version file appears only with a whole cache.
    const auto stored = world_.files.readVerified(locationVersionFile(part));
    return stored ? numberAt(*stored, "v") : 0.0;
}

bool Location::urlAllowed(const std::string& url, const std::string& what) const {
    if (isBucketAddress(url, world_.bucketUrl)) return true;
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
    wanted_ = newLocation;
    auto choose = [this, newLocation] {
        currentPart = newLocation >= 0 ? newLocation : chooseLocation(locations(), recordMaxLvl(world_.userData));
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
    if (hooks_.takeMapAway)
        hooks_.takeMapAway(after);
    else
        after();
}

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

void Location::loadCurrent() {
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
        download(true);
        return;
    }
    takeCache();
}

void Location::takeCache() {
    int damaged = 0;
    world_.assetsLocation.purge();
    requeueIcons();
    queueCachedLocation(world_.storage, world_.files, world_.assetsLocation, world_.log, currentPart, &damaged);
    const bool canRestore = currentPart == 0 ? world_.package.exists(kPackagedBundle) : isOnline();
    if (damaged > 0 && canRestore && !restoring_) {
        // A damaged file would say "cannot be opened" for good: the whole cache is made anew.
        world_.log.warn("location " + std::to_string(currentPart) + ": " + std::to_string(damaged) +
                        " cached files failed their check; the cache is made anew");
        restoring_ = true;
        world_.assetsLocation.purge();
        requeueIcons();
        world_.storage.remove(locationVersionFile(currentPart));
        loadCurrent();
        return;
    }
    restoring_ = false;
    runQueueThenBuild();
}

void Location::loadFromPackage() {
    const auto bytes = world_.package.readBytes(kPackagedBundle);
    if (!bytes) {
        fail("the packaged bundle cannot be read: " + bytes.error());
        return;
    }
    if (placeBundleBytes(std::string(bytes->begin(), bytes->end()), currentPart, tableVersion()))
        takeCache();
    else
        fail("the packaged bundle was refused");
}

void Location::download(bool cacheServes) {
    const std::string url = textAt(entry(currentPart), "linc");
    const int part = currentPart;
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
        if (placeBundleBytes(answer, part, version))
            takeCache();
        else
            fallBack("the downloaded bundle was refused");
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
    updating_ = true;
    auto done = [this, alive = std::weak_ptr<bool>(alive_), part, version](const std::string* answer) {
        if (alive.expired()) return;
        updating_ = false;
        // A load of the same location started meanwhile fetches the bundle itself.
        if (!answer || loading_) return;
        if (placeBundleBytes(*answer, part, version))
            world_.log.info("location " + std::to_string(part) + ": the newer bundle is cached for the next load");
    };
    world_.log.info("location " + std::to_string(part) + ": fetching the newer bundle beside the map");
    requests_->sendRequest(
        url, "GET", "", [done](const std::string& answer) { done(&answer); }, [done] { done(nullptr); });
}

bool Location::placeBundleBytes(const std::string& bytes, int part, double version) {
    try {
        return placeBundle(platform::ZipReader::fromBytes(bytes, "bundle of location " + std::to_string(part)), part,
                           version);
    } catch (const platform::ArchiveError& error) {
        world_.log.warn("location " + std::to_string(part) + ": " + error.what());
        return false;
    }
}

bool Location::placeBundle(const platform::ZipReader& zip, int part, double version) {
    const std::string unpacking = unpackingFolder(part);
    world_.storage.removeTree(unpacking);
    lastUnpack_ = unpacker_.storeBundle(zip, unpacking);
    std::string problem;
    if (!lastUnpack_.problems.empty())
        problem = std::to_string(lastUnpack_.problems.size()) + " entries were refused or broken";
    else if (lastUnpack_.stored == 0)
        problem = "it holds nothing of a location";
    else if (!world_.files.wrightData(versionFile(version), unpacking + "/v"))
        problem = "its version file could not be written";
    if (problem.empty()) {
        keepFetchedHeaders(part, unpacking);
        if (const auto moved = world_.storage.replaceFolder(unpacking, locationFolder(part)); !moved)
            problem = moved.error();
    }
    if (problem.empty()) return true;
    world_.storage.removeTree(unpacking);
    world_.log.warn("location " + std::to_string(part) + ": bundle refused, " + problem + "; the cache is unchanged");
    return false;
}

void Location::keepFetchedHeaders(int part, const std::string& unpacking) {
    // The header bundle is fetched on its own into "headers/" with its version file; a newer
    // location bundle must not take those away, or the unchanged header bundle is fetched again.
    // Header files the new bundle brings itself take the place of the old ones. The version file
    // goes last, and only when every other file was kept, so a loss still fetches the bundle.
    const std::string old = headersFolder(part);
    const auto names = world_.storage.list(old);
    if (!names) return;
    auto keep = [&](const std::string& name) {
        const std::string from = old + "/" + name;
        const std::string to = unpacking + "/headers/" + name;
        if (!world_.storage.exists(from) || world_.storage.isFolder(from) || world_.storage.exists(to)) return true;
        const auto bytes = world_.storage.readBytes(from);
        return bytes && world_.storage.write(to, *bytes);
    };
    bool whole = true;
    for (const std::string& name : *names)
        if (name != "v") whole = keep(name) && whole;
    if (whole && keep("v")) return;
    world_.log.warn("location " + std::to_string(part) + ": the stored header files could not all be kept; the "
                    "header bundle is fetched again");
}

void Location::runQueueThenBuild() {
    world_.assetsLocation.loadQueue([this, alive = std::weak_ptr<bool>(alive_)](double progress) {
        if (alive.expired() || progress < 1.0) return;
        build();
    });
}

void Location::build() {
    loading_ = false;
    hasMap_ = true;
    if (hooks_.buildMap) hooks_.buildMap();
}

void Location::fail(const std::string& why) {
    // No map is built: at start the logo and spinner stay; later the map layer stays empty. The
    // start-up's step asks again at the next connectivity report.
    loading_ = false;
    restoring_ = false;
    world_.log.warn("location " + std::to_string(currentPart) + ": " + why);
}

void Location::loadHeaders() {
    const int part = currentPart;
    const nlohmann::json& current = entry(part);
    const double listed = numberAt(current, "headersV");
    const bool hasVersion = world_.storage.exists(headersVersionFile(part));
    const double stored =
        hasVersion ? numberAt(world_.files.readData(versionFile(listed), headersVersionFile(part)), "v") : 0.0;
    if (shouldReadPackagedHeaders(isOnline(), hasVersion, part)) {
        readPackagedHeaders(part, listed);
        return;
    }
    if (!shouldFetchHeaders(isOnline(), hasVersion, stored, listed)) return;
    const std::string url = textAt(current, "headers");
    if (!urlAllowed(url, "header bundle")) return;
    auto onBundle = [this, alive = std::weak_ptr<bool>(alive_), part, listed](const std::string& answer) {
        if (!alive.expired()) storeHeaders(part, listed, answer);
    };
    requests_->sendRequest(url, "GET", "", onBundle);
}

void Location::storeHeaders(int part, double headersVersion, const std::string& bytes) {
    try {
        const auto zip = platform::ZipReader::fromBytes(bytes, "header bundle of location " + std::to_string(part));
        unpacker_.unpackHeaders(zip, locationFolder(part));
        // Written only after the files, so a cut-short run tries again next time.
        world_.files.wrightData(versionFile(headersVersion), headersVersionFile(part));
    } catch (const platform::ArchiveError& error) {
        world_.log.warn(error.what());
    }
}

void Location::readPackagedHeaders(int part, double headersVersion) {
    const auto bytes = world_.package.readBytes(kPackagedHeaders);
    if (!bytes) {
        world_.log.info("location " + std::to_string(part) + ": no packaged header bundle: " + bytes.error());
        return;
    }
    // Stored with the table's version like a download, so a newer bundle online replaces it.
    storeHeaders(part, headersVersion, std::string(bytes->begin(), bytes->end()));
}

void Location::loadIcons() {
    for (int part = 0; part < locationCount(); ++part) {
        if (world_.storage.exists(iconFile(part)))
            world_.assetsLocation.enqueue(world_.storage, iconFile(part), iconName(part));
        else if (isOnline())
            fetchIcon(part, textAt(entry(part), "icon"));
    }
    world_.assetsLocation.loadQueue([](double) {});
}

void Location::fetchIcon(int part, const std::string& url) {
    if (!urlAllowed(url, "icon")) return;
    auto onIcon = [this, alive = std::weak_ptr<bool>(alive_), part](const std::string& answer) {
        if (alive.expired()) return;
        std::vector<std::uint8_t> png(answer.begin(), answer.end());
        world_.files.wrightImage(png, iconFile(part));
        world_.assetsLocation.enqueueBytes(iconName(part), std::move(png), platform::AssetKind::Texture);
        world_.assetsLocation.loadQueue([](double) {});
    };
    requests_->sendRequest(url, "GET", "", onIcon);
}

} // namespace internetServices
