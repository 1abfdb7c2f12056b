#pragma once

// `Location`: the locations table in force, the current location and its world map container,
// and the loading of a location bundle (from the cache folder, the package or the storage
// bucket) into the cache folder and the location asset set; also the header bundle of the
// current location and the icons of the locations list.
//
// The game root owns one Location. Everything runs on the main thread through completions:
// the map's take-away animation, the download, the unpacking, the asset queue. A bundle (location
// or headers) is unpacked into the cache on the unpacking worker (`LocationWorld::unpacks`, see
// BundlePlacement), whose completion goes on here; while one is under way a load waits for it, so
// the cache folder is never read while it is being replaced. The world map itself is built by
// the `buildMap` hook once the location's assets are in the set (WorldMap does that).
//
// Only one location loads at a time: a loadLocation asked for while one is under way is
// refused with a log line (the portals and the list are not tappable under the spinner anyway).

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "internetServices/location/BundlePlacement.h"

namespace records {
class Configurator;
class Utilities;
} // namespace records
namespace platform {
class AssetStore;
class BackgroundWork;
class FileRoot;
class Log;
class Sprite;
class ZipReader;
} // namespace platform

namespace internetServices {

class RequestChannel;

// What Location works on; all must outlive it.
struct LocationWorld {
    const platform::FileRoot& storage; // the private storage folder
    const platform::FileRoot& package; // the package files, holding the bundle of location 0
    const records::Utilities& files;
    platform::AssetStore& assetsLocation;
    platform::Log& log;
    records::Configurator& table;          // the "locations" configurator: `mapData`
    const nlohmann::json& userData;    // the player record: `lvlInfo.maxLvl` picks the location
    std::string bucketUrl;             // the storage bucket's base: every download must lie under it
    // Unpacks the bundles off the main thread; its jobs use `storage`, `package`, `files` and
    // `log`, so it must be destroyed before them (it waits for the job under way).
    platform::BackgroundWork& unpacks;
};

struct LocationHooks {
    // Slides the resource bar and the map footer away, fades the shown map out and starts the
    // spinner's fade-in; calls `after` then. Unset: `after` runs at once.
    std::function<void(std::function<void()> after)> takeMapAway;
    // Builds the world map of `currentPart` into `map` (the location's assets are loaded).
    std::function<void()> buildMap;
};

class Location {
public:
    Location(LocationWorld world, LocationHooks hooks);
    ~Location();
    Location(const Location&) = delete;
    Location& operator=(const Location&) = delete;

    // The request function and the connectivity flag (Server); until set, the game is offline.
    void setRequests(RequestChannel* requests) { requests_ = requests; }
    void setHooks(LocationHooks hooks) { hooks_ = std::move(hooks); }

    // `mapData`, and its list of location entries.
    const nlohmann::json& mapData() const;
    const nlohmann::json& locations() const;
    // The entry of location `part`; an empty object when there is none.
    const nlohmann::json& entry(int part) const;
    int locationCount() const;

    int currentPart = 0;
    int currentLocalLevel = 0;
    std::string vector = "up";
    // The current world map; replaced by a new, empty one at each location change.
    std::shared_ptr<platform::Sprite> map;

    // Loads location `newLocation` (-1: the one holding the player's last passed level) and
    // builds its map. Offline with nothing cached beyond location 0, nothing is built.
    void loadLocation(int newLocation = -1);
    // The start-up's step, run at every connectivity report: with no map built in this run (a
    // first start, or a load that failed) and none loading, the location asked for last is
    // loaded; with a map shown and the connection up, a newer bundle of the current location
    // than its cache is fetched and put in place for the next load. With `mapOutOfSight` (no
    // one looks at the map or plays a level from it), a map built on the record's choice moves to
    // the location that the table in force chooses, when that is another one.
    void ensureLoaded(bool mapOutOfSight = false);
    // Fetches the current location's header bundle when the table lists a newer one (online);
    // offline on a first start, location 0 takes the one in the package.
    void loadHeaders();
    // Queues every location's cached icon into the asset set, fetching missing ones online.
    void loadIcons();

    // The location has a cache folder with its version file (a folder without one is not a cache).
    bool hasCacheFolder(int part) const;
    bool isOnline() const;
    bool isLoading() const { return loading_; }
    // A map of this run stands (built and not taken away since).
    bool hasMap() const { return hasMap_; }
    // What the last unpacking stored and refused.
    const UnpackReport& lastUnpack() const { return lastUnpack_; }

private:
    void replaceMap();
    void requeueIcons();
    void loadCurrent();
    void loadFromCache();
    void loadFromPackage();
    // Fetches the current location's bundle; `cacheServes`: a cached older copy stands, used
    // when the download fails or is broken.
    void download(bool cacheServes);
    void updateInBackground();
    CacheFiles cacheFiles() const;
    // Runs `place` (a bundle of location `part`) on the unpacking worker, then `then` with what
    // it did; a refusal is logged first. Nothing runs when the Location is gone by then.
    void placeInBackground(int part, std::function<PlacedBundle()> place,
                           std::function<void(const PlacedBundle& placed)> then);
    // Stores a header bundle on the unpacking worker.
    void storeHeadersInBackground(std::function<StoredHeaders()> store);
    double cachedVersion(int part) const;
    void takeCache();
    bool urlAllowed(const std::string& url, const std::string& what) const;
    void runQueueThenBuild();
    void build();
    void fail(const std::string& why);
    double tableVersion() const;
    void fetchIcon(int part, const std::string& url);

    LocationWorld world_;
    LocationHooks hooks_;
    RequestChannel* requests_ = nullptr;
    UnpackReport lastUnpack_;
    int unpacking_ = 0; // jobs on the unpacking worker whose completion has not run
    bool loading_ = false;
    bool hasMap_ = false;
    bool updating_ = false;
    bool restoring_ = false; // a damaged cache is being restored once
    int wanted_ = -1;        // the location the last loadLocation asked for
    // Cleared at destruction, so a late completion finds the Location gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace internetServices
