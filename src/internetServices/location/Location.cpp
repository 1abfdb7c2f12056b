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
      unpacker_(world.files, world.assetsLocation, world.log) {}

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

bool Location::hasCacheFolder(int part) const { return world_.storage.isFolder(locationFolder(part)); }

bool Location::isOnline() const { return requests_ && requests_->isOnline(); }

double Location::tableVersion() const { return numberAt(entry(currentPart), "v"); }

void Location::loadLocation(int newLocation) {
    if (loading_) {
        world_.log.info("location " + std::to_string(newLocation) + ": another location is still loading");
        return;
    }
    loading_ = true;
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

void Location::replaceMap() {
    world_.assetsLocation.purge();
    map->removeTouchHandlers();
    map->removeEnterFrameHandlers();
    map->removeFromParent();
    map->dispose();
    map = std::make_shared<platform::Sprite>();
}

void Location::loadCurrent() {
    switch (chooseBundleSource(hasCacheFolder(currentPart), currentPart, isOnline())) {
    case BundleSource::Cache: loadFromCache(); return;
    case BundleSource::Package: loadFromPackage(); return;
    case BundleSource::Download: download(); return;
    case BundleSource::Nothing: break;
    }
    fail("offline and not cached, no map this time");
}

void Location::loadFromCache() {
    // A folder without a version file counts as current (an unpacking that was cut short).
    const double cached =
        numberAt(world_.files.readData(versionFile(tableVersion()), locationVersionFile(currentPart)), "v");
    if (isCachedBundleStale(isOnline(), tableVersion(), cached)) {
        download();
        return;
    }
    queueCachedLocation(world_.storage, world_.files, world_.assetsLocation, world_.log, currentPart);
    runQueueThenBuild();
}

void Location::loadFromPackage() {
    const auto bytes = world_.package.readBytes(kPackagedBundle);
    if (!bytes) {
        fail("the packaged bundle cannot be read: " + bytes.error());
        return;
    }
    try {
        unpack(platform::ZipReader::fromBytes(std::string(bytes->begin(), bytes->end()), kPackagedBundle));
    } catch (const platform::ArchiveError& error) {
        fail(error.what());
    }
}

void Location::download() {
    const std::string url = textAt(entry(currentPart), "linc");
    const int part = currentPart;
    auto onBundle = [this, alive = std::weak_ptr<bool>(alive_), part](const std::string& answer) {
        if (alive.expired() || part != currentPart) return;
        try {
            unpack(platform::ZipReader::fromBytes(answer, "bundle of location " + std::to_string(part)));
        } catch (const platform::ArchiveError& error) {
            fail(error.what());
        }
    };
    auto onError = [this, alive = std::weak_ptr<bool>(alive_), part] {
        if (alive.expired() || part != currentPart) return;
        fail("the bundle download failed");
    };
    world_.log.info("location " + std::to_string(part) + ": downloading its bundle");
    requests_->sendRequest(url, "GET", "", onBundle, onError);
}

void Location::unpack(const platform::ZipReader& zip) {
    lastUnpack_ = unpacker_.unpackBundle(zip, locationFolder(currentPart));
    world_.files.wrightData(versionFile(tableVersion()), locationVersionFile(currentPart));
    runQueueThenBuild();
}

void Location::runQueueThenBuild() {
    world_.assetsLocation.loadQueue([this, alive = std::weak_ptr<bool>(alive_)](double progress) {
        if (alive.expired() || progress < 1.0) return;
        build();
    });
}

void Location::build() {
    loading_ = false;
    if (hooks_.buildMap) hooks_.buildMap();
}

void Location::fail(const std::string& why) {
    // No map is built: at start the logo and spinner stay; later the map layer stays empty.
    loading_ = false;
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
    auto onBundle = [this, alive = std::weak_ptr<bool>(alive_), part, listed](const std::string& answer) {
        if (!alive.expired()) storeHeaders(part, listed, answer);
    };
    requests_->sendRequest(textAt(current, "headers"), "GET", "", onBundle);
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
