/*
 * Draws one location from its assets and table entry, shows it, and answers taps on its portals
 * and levels. build() fills the current map sprite from the tiles upwards and ends by showing it.
 * `buttons_` and `starGroups_` share one index, the level's place within the location; a tap
 * leaves that index in Location::currentLocalLevel, where the reload after a win picks it up.
 * Conversions, requests and tweens can finish late, so their callbacks first check that this
 * object still exists; the decorations and the friends' answer also check that their map is still
 * the current one.
 */
#include "internetServices/location/WorldMap.h"

#include <algorithm>
#include <cmath>

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/TextLook.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "internetServices/RequestChannel.h"
#include "internetServices/location/FriendsOnMap.h"
#include "internetServices/location/LevelNumbering.h"
#include "internetServices/location/Location.h"
#include "internetServices/location/MapPosition.h"
#include "internetServices/location/MapScroll.h"
#include "internetServices/location/PortalRules.h"
#include "platform/animation/Juggler.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/PexReader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineConverter.h"

namespace internetServices {

namespace {

constexpr std::uint32_t kPortalLabelColor = 0x37549B;
// Shared by the decorations and the whole map, so both take the same time to appear.
constexpr double kFadeSeconds = 1.0;
constexpr double kCoverFadeSeconds = 0.5; // the account merge's cover
constexpr double kTakeAwaySeconds = 0.5;

std::vector<std::string> textList(const nlohmann::json& entry, const char* key) {
    std::vector<std::string> out;
    const auto list = entry.find(key);
    if (list == entry.end() || !list->is_array()) return out;
    // An item that is not text is kept as "" so that later items keep their index. In
    // `levelsCoordinates` the index decides the level: if the second of three items is broken, the
    // third still belongs to the location's third level.
    for (const auto& item : *list) out.push_back(item.is_string() ? item.get<std::string>() : std::string());
    return out;
}

} // namespace

WorldMap::WorldMap(WorldMapWorld world, WorldMapHooks hooks) : world_(world), hooks_(std::move(hooks)) {}

// Pending callbacks hold weak pointers to `alive_`. They expire once the members are released
// after this body, and a late completion then returns before it touches `this`.
WorldMap::~WorldMap() { *alive_ = false; }

// Needs a new, empty Location::map and the location's assets already loaded: the lists are reset
// here, but no old child is taken off the map. Children added later are drawn above earlier ones,
// so the tiles must come first. finishBuild goes last because it puts the map on the stage and
// starts the fades.
void WorldMap::build() {
    buttons_.clear();
    starGroups_.clear();
    emitters_.clear();
    clips_.clear();
    friends_.clear();
    // addPortals writes a slot only when the table gives that side a position, so without this
    // reset a slot could keep the button of the previous location.
    portals_[0] = portals_[1] = nullptr;
    addTiles();
    addPortals();
    loadDecorations();
    loadParticles();
    addLevelButtons();
    finishBuild();
}

// A tile is drawn as a few smaller pieces of its picture: SDL's software renderer (headless runs,
// the scripted driver's screenshots) fails on textured quads of 1024 pixels and more, drawing
// the wrong picture or crashing. Pieces of 540 x 480 look the same on every renderer.
namespace {

std::shared_ptr<platform::Sprite> tilePieces(const std::shared_ptr<platform::Texture>& tile) {
    constexpr int kColumns = 2;
    constexpr int kRows = 4;
    auto pieces = std::make_shared<platform::Sprite>();
    const platform::Rectangle& region = tile->region();
    // The cuts are made in the region's own pixels, while positions on the map are in display
    // units. For a tile 1080 units wide whose region is 540 pixels wide this is 2: a piece is 270
    // pixels wide, and the second column stands at 270 * 2 = 540.
    const float unitsPerPixel = tile->width() / region.width;
    const float pieceWidth = region.width / kColumns;
    const float pieceHeight = region.height / kRows;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const platform::Rectangle part{column * pieceWidth, row * pieceHeight, pieceWidth,
                                           pieceHeight};
            auto piece = std::make_shared<platform::Image>(platform::Texture::fromRegion(tile, part));
            piece->setPosition(column * pieceWidth * unitsPerPixel, row * pieceHeight * unitsPerPixel);
            piece->setScale(unitsPerPixel);
            pieces->addChild(piece);
        }
    }
    return pieces;
}

} // namespace

void WorldMap::addTiles() {
    platform::Sprite& map = *world_.location.map;
    for (int k = 0; k < kMapTiles; ++k) {
        auto texture = world_.assetsLocation.getTexture("map_" + std::to_string(k));
        if (!texture) {
            world_.gui.kit.log.warn("world map: the location has no tile map_" + std::to_string(k));
            // The gap stays where the tile is missing, because each tile's height comes from its
            // number and not from the tiles before it: map_2 stands at 2 * 1920 = 3840 with or
            // without map_1.
            continue;
        }
        // A rotated or trimmed region cannot be cut again; it stays one picture.
        const bool whole = texture->rotated() || texture->frame().has_value();
        auto tile = whole ? std::make_shared<platform::Sprite>() : tilePieces(texture);
        if (whole) tile->addChild(std::make_shared<platform::Image>(texture));
        tile->setPosition(0, static_cast<float>(k) * kMapTileHeight);
        tile->setName("map_" + std::to_string(k));
        map.addChild(tile);
    }
}

void WorldMap::addPortals() {
    const gui::KitServices& kit = world_.gui.kit;
    const nlohmann::json& table = world_.location.locations();
    const int part = world_.location.currentPart;
    // The number of the side is both the slot in `portals_` and what the tap handler receives: 0
    // leads to the previous location, 1 to the next.
    for (int side = 0; side < 2; ++side) {
        const PortalSide which = side == 0 ? PortalSide::Previous : PortalSide::Next;
        const auto spot = portalPosition(table, part, which);
        if (!spot) continue;
        const std::string label = portalLabel(table, part, which);
        auto text = label.empty() ? nullptr
                                  : std::make_shared<gui::GUI_Text>(35, 65, 260.0f, 75.0f, label, 50, kPortalLabelColor, true);
        portals_[side] = std::make_shared<gui::GUI_Button>(kit, static_cast<float>(spot->x), static_cast<float>(spot->y),
                                                           "portal", [this, side] { onPortalTap(side); }, text);
        world_.location.map->addChild(portals_[side]);
    }
}

void WorldMap::onPortalTap(int side) {
    Location& location = world_.location;
    // Worked out ahead of tapPortal because the cache has to be asked about the target first; it
    // is the same number that tapPortal puts into `tap.target` when there is somewhere to go.
    const int target = location.currentPart + (side == 0 ? -1 : 1);
    const bool online = location.isOnline();
    const PortalTap tap = tapPortal(side == 0 ? PortalSide::Previous : PortalSide::Next, location.currentPart,
                                    location.locationCount(), location.hasCacheFolder(target), online);
    if (tap.outcome == PortalOutcome::NoNextLocation) {
        world_.gui.messages.show(world_.gui.kit.text("NOLOCATION_ERROR"));
        return;
    }
    // Set after the NoNextLocation return, since that outcome carries an empty `vector`, and
    // before loadLocation, since showMap reads it to choose which end of the new map is on screen.
    location.vector = tap.vector;
    if (tap.outcome == PortalOutcome::NoConnection) {
        world_.gui.messages.show(world_.gui.kit.text("INTERNET_ERROR"));
        return;
    }
    location.loadLocation(tap.target);
}

void WorldMap::loadDecorations() {
    for (auto& clip : clips_) {
        clip->removeFromParent();
        clip->dispose();
    }
    clips_.clear();
    const auto bytes = world_.assetsLocation.getBytes("map_animation");
    if (!bytes || !world_.converter) return;
    // Held weakly, so that a conversion still under way does not keep a replaced map alive.
    auto map = std::weak_ptr<platform::Sprite>(world_.location.map);
    world_.converter->convert(
        *bytes, "map_animation",
        [this, alive = std::weak_ptr<bool>(alive_), map](std::shared_ptr<platform::TimelineBundle> bundle) {
            // A bundle converted for a map that has been replaced since is of no use.
            if (alive.expired() || map.lock() != world_.location.map) return;
            addDecorations(*bundle);
        },
        [this, alive = std::weak_ptr<bool>(alive_)](const std::string& message) {
            if (!alive.expired()) world_.gui.kit.log.warn("world map decorations: " + message);
        });
}

// Runs when the converter delivers the bundle. "car1_366x1592" places the timeline "car1" at (366,
// 1592); an entry that does not parse, or names a timeline the bundle lacks, is logged and skipped
// while the rest go on.
void WorldMap::addDecorations(const platform::TimelineBundle& bundle) {
    const nlohmann::json& entry = world_.location.entry(world_.location.currentPart);
    for (const std::string& text : textList(entry, "gafs")) {
        const auto spot = parseNamedPosition(text);
        if (!spot || !bundle.hasTimeline(spot->name)) {
            world_.gui.kit.log.warn("world map: no decoration for \"" + text + "\"");
            continue;
        }
        auto clip = bundle.createClip(spot->name);
        clip->setPosition(static_cast<float>(spot->position.x), static_cast<float>(spot->position.y));
        // Starts transparent because the clip may join a map that is already on screen; the tween
        // below then brings it in over a second.
        clip->setAlpha(0.0f);
        // The clips can be added after the buttons and so lie above them; untouchable, they let
        // taps through to the levels.
        clip->setTouchable(false);
        // A decoration plays its timeline's first label (the whole loop of a map decoration).
        const platform::Timeline* timeline = bundle.data().timeline(spot->name);
        if (timeline && !timeline->labels.empty()) clip->play(timeline->labels.front().name);
        world_.location.map->addChild(clip);
        world_.frameClock.add(clip);
        world_.frameClock.tween(clip, kFadeSeconds, {.to = {{platform::TweenProperty::Alpha, 1.0}}});
        clips_.push_back(clip);
    }
}

// One slot per table entry: an effect that cannot be made leaves its slot null, so the index in
// `emitters_` still matches the entry in `particles`. The name in the entry picks both the
// effect's XML and its texture.
void WorldMap::loadParticles() {
    const nlohmann::json& entry = world_.location.entry(world_.location.currentPart);
    const std::vector<std::string> effects = textList(entry, "particles");
    emitters_.resize(effects.size());
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (auto& old = emitters_[i]) {
            world_.frameClock.remove(old.get());
            // The emitter is taken off only when it is a child of the current map; one that sits
            // under another parent is left there.
            if (old->parent() == world_.location.map.get()) old->removeFromParent(true);
            old = nullptr;
        }
        const auto spot = parseNamedPosition(effects[i]);
        const auto xml = spot ? world_.assetsLocation.getXml(spot->name) : nullptr;
        if (!xml) {
            world_.gui.kit.log.warn("world map: no particle effect for \"" + effects[i] + "\"");
            continue;
        }
        try {
            // Each emitter gets a generator of its own, seeded by a fresh draw from `effects`, so
            // two entries with the same effect do not share one random sequence.
            auto emitter = std::make_shared<platform::ParticleSystem>(
                platform::parsePex(xml->text(), spot->name), world_.assetsLocation.getTexture(spot->name),
                platform::Random(world_.effects.nextU64()));
            emitter->setPosition(static_cast<float>(spot->position.x), static_cast<float>(spot->position.y));
            world_.location.map->addChild(emitter);
            world_.frameClock.add(emitter);
            emitter->start();
            emitters_[i] = emitter;
        } catch (const platform::PexError& error) {
            world_.gui.kit.log.warn(std::string("world map: ") + error.what());
        }
    }
}

void WorldMap::addLevelButtons() {
    Location& location = world_.location;
    const nlohmann::json& entry = location.entry(location.currentPart);
    // Kept as a member because showFriendMarks later uses it to tell which friends' levels lie on
    // this map.
    firstLevel_ = firstGlobalLevel(location.locations(), location.currentPart);
    const int maxLvl = recordMaxLvl(world_.userData);
    const std::vector<std::string> spots = textList(entry, "levelsCoordinates");
    // All slots exist from the start, and a level without a position keeps a null one. Code that
    // takes a button from here must therefore test it before use.
    buttons_.assign(kLevelsPerLocation, nullptr);
    starGroups_.assign(kLevelsPerLocation, nullptr);
    for (int offset = 0; offset < static_cast<int>(spots.size()); ++offset) {
        const int level = firstLevel_ + offset;
        const int index = localIndex(level);
        const auto spot = parsePosition(spots[static_cast<std::size_t>(offset)]);
        if (!spot) {
            world_.gui.kit.log.warn("world map: level " + std::to_string(level) + " has no position");
            continue;
        }
        buttons_[index] = makeLevelButton(level, index, static_cast<float>(spot->x), static_cast<float>(spot->y), maxLvl);
        location.map->addChild(buttons_[index]);
        // Must follow the assignment above, since drawStars looks the button up in `buttons_` and
        // does nothing when the slot is null.
        if (buttonState(level, maxLvl) == ButtonState::Passed) drawStars(index, level);
    }
}

// The level and its index are fixed in the tap handler, but the picture chosen here is only the
// state at build time: onLevelTap reads the record again, and setButtonPicture changes the face
// after a win.
std::shared_ptr<gui::GUI_Button> WorldMap::makeLevelButton(int level, int index, float x, float y, int maxLvl) {
    const gui::KitServices& kit = world_.gui.kit;
    auto label = std::make_shared<gui::GUI_Text>(25, 5, 140.0f, 90.0f, std::to_string(level),
                                                 static_cast<int>(kButtonLabelSize), 0xFFFFFF, true);
    gui::TextLook::outline(*label); // white on gold, grey and green faces alike
    auto button = std::make_shared<gui::GUI_Button>(kit, x, y, buttonPicture(buttonState(level, maxLvl)),
                                                    [this, level, index] { onLevelTap(level, index); }, label);
    const auto face = kit.texture(buttonPicture(buttonState(level, maxLvl)));
    const float width = face ? face->width() : 0.0f;
    const float height = face ? face->height() : 0.0f;
    // Makes the table's position the centre of the button, whatever the size of its picture: a
    // face 151 wide gets a pivot of 75. Without a texture the pivot stays at the corner.
    button->setPivot(std::floor(width / 2.0f), std::floor(height / 2.0f));
    return button;
}

// Can be run again for the same level: the earlier group is removed first, so a better result
// replaces the stars instead of piling new ones on top.
void WorldMap::drawStars(int index, int level) {
    auto& button = buttons_[static_cast<std::size_t>(index)];
    if (!button) return;
    auto& group = starGroups_[static_cast<std::size_t>(index)];
    if (group) {
        group->removeFromParent(true);
        group = nullptr;
    }
    // Measured on the Passed picture and not on the button, because levelWinReload draws the stars
    // before it changes the button's face. The button's own size serves only when that texture is
    // missing.
    const auto face = world_.gui.kit.texture(buttonPicture(ButtonState::Passed));
    auto stars = std::make_shared<platform::Sprite>();
    for (const StarSpot& spot : starLayout(recordStars(world_.userData, level))) {
        auto star = std::make_shared<gui::GUI_Image>(world_.gui.kit, spot.x, spot.y, "level_star");
        // Brings the star to kStarWidth whatever the size of its picture; the lower bound of 1
        // avoids a division by zero when the picture has no width.
        star->setScale(kStarWidth / std::max(1.0f, star->width()));
        stars->addChild(star);
    }
    // The group is placed by its full width, so this has to wait until the last star has been
    // added.
    const StarSpot origin =
        starGroupOrigin(face ? face->width() : button->width(), face ? face->height() : button->height(), stars->width());
    stars->setPosition(origin.x, origin.y);
    stars->setTouchable(false);
    button->addChild(stars);
    group = stars;
}

// Swaps the texture of the button's first child, its face, in place, so the label, the stars and
// the tap handler stay as they are. When the first child is not an Image, nothing changes.
void WorldMap::setButtonPicture(int index, ButtonState state) {
    const auto& button = buttons_[static_cast<std::size_t>(index)];
    if (!button || button->numChildren() == 0) return;
    if (auto face = std::dynamic_pointer_cast<platform::Image>(button->getChildAt(0)))
        face->setTexture(world_.gui.kit.texture(buttonPicture(state)));
}

void WorldMap::onLevelTap(int level, int index) {
    MapLevelEntry* entry = hooks_.levels;
    // Without a level entry the tap is judged as having 1 energy and no unlimited play; the two
    // window cases then only store the index and stop.
    const int energy = entry ? entry->energy() : 1;
    const bool unlimited = entry && entry->energyUnlimited();
    switch (tapLevel(level, recordMaxLvl(world_.userData), unlimited, energy)) {
    case LevelTap::Closed: world_.gui.messages.show(world_.gui.kit.text("CLOSEDLEVEL_ERROR")); return;
    case LevelTap::EnergyWindow:
        // Stored before a window opens, because levelWinReload takes it as the place of the level
        // being played. A tap on a closed level returns earlier and leaves the last index alone.
        world_.location.currentLocalLevel = index;
        if (!entry) return;
        entry->setCurLvl(level);
        entry->openEnergyWindow("preWin");
        return;
    case LevelTap::StartWindow:
        world_.location.currentLocalLevel = index;
        if (!entry) return;
        entry->setCurLvl(level);
        entry->openStartWindow();
        return;
    }
}

// Updates the standing map after a win without building it again. It relies on `currentLocalLevel`
// still holding the index of the tap that started the level. The plan's two other indices are
// optional, and a missing one leaves that button's picture unchanged.
void WorldMap::levelWinReload(int curLvl) {
    const int index = world_.location.currentLocalLevel;
    const int count = static_cast<int>(textList(world_.location.entry(world_.location.currentPart), "levelsCoordinates").size());
    const WinReload plan = planWinReload(curLvl, recordMaxLvl(world_.userData), index, count);
    drawStars(plan.starsIndex, curLvl);
    if (plan.openIndex) setButtonPicture(*plan.openIndex, ButtonState::Passed);
    if (plan.currentIndex) setButtonPicture(*plan.currentIndex, ButtonState::Current);
}

// Only the pointer is kept, so the channel must outlive its use here; while it is null,
// showLvlFriends sends nothing.
void WorldMap::setFriendsEndpoint(RequestChannel* requests, std::string lvlUrl) {
    requests_ = requests;
    lvlUrl_ = std::move(lvlUrl);
}

void WorldMap::showLvlFriends(int min, int max) {
    // Friends are an extra on the map: when the platform, the login or the connection does not
    // allow them, the method leaves without a message.
    const MapFriends* friends = hooks_.friends;
    if (!friends || !friends->isAndroid() || !friends->isSocialLoggedIn() || !requests_ || !requests_->isOnline())
        return;
    const nlohmann::json body = {{"id", friends->socialId()},
                                 {"token", friends->socialToken()},
                                 {"minLvl", min},
                                 {"maxLvl", max}};
    // The answer belongs to the map it was asked for; a map rebuilt meanwhile takes none.
    auto map = std::weak_ptr<platform::Sprite>(world_.location.map);
    requests_->sendRequest(lvlUrl_, "POST", body.dump(),
                           [this, alive = std::weak_ptr<bool>(alive_), map](const std::string& answer) {
                               if (!alive.expired() && map.lock() == world_.location.map) showFriendMarks(answer);
                           });
}

void WorldMap::showFriendMarks(const std::string& answer) {
    const gui::KitServices& kit = world_.gui.kit;
    // Each answer tells the whole picture: the frames of an earlier one go first.
    for (const auto& old : friends_) old->removeFromParent(true);
    friends_.clear();
    for (const FriendMark& mark : pickFriendMarks(answer)) {
        // Keeps the index into `buttons_` in range and drops friends from other locations: the
        // level firstLevel_ + kLevelsPerLocation is already the next location's first.
        if (mark.lvl < firstLevel_ || mark.lvl >= firstLevel_ + kLevelsPerLocation) continue;
        const auto& button = buttons_[static_cast<std::size_t>(localIndex(mark.lvl))];
        if (!button) continue;
        auto picture = std::make_shared<gui::GUI_Image>(kit, 0.0f, 0.0f, "map_friend");
        auto frame = std::make_shared<platform::Sprite>();
        frame->addChild(picture);
        const float width = picture->width();
        // A face stands in the frame's window until the photo comes, or when it does not.
        auto face = std::make_shared<gui::GUI_Image>(kit, 0.1f * width, 0.1f * width, "noFriend");
        // For a frame 100 wide the face stands 10 in and is scaled to 80, so a picture 160 wide
        // gets 0.5. A face without width is left unscaled to avoid dividing by zero.
        if (face->width() > 0.0f) face->setScale(0.8f * width / face->width());
        frame->addChild(face);
        const FramePlacement at = friendFramePlacement(button->x(), button->y(), width, picture->height());
        frame->setPosition(at.x, at.y);
        frame->setTouchable(false);
        frame->setName(mark.img);
        // The frame is a child of the map and not of the button, which is why its place is worked
        // out from the button's x and y.
        world_.location.map->addChild(frame);
        friends_.push_back(frame);
        // The photo fills the frame's window: 80% of its width, square corners, 10% in from its edges.
        if (!mark.img.empty() && hooks_.friends)
            hooks_.friends->getUserPhoto(frame, mark.img, 0.8f * width, 0.0f, 0.1f * width, 0.1f * width);
    }
}

void WorldMap::showMap() {
    const auto& map = world_.location.map;
    const float height = static_cast<float>(kMapTiles) * kMapTileHeight;
    // Four tiles of 1920 make 7680, whatever tiles were found, so a missing one does not shift the
    // map.
    map->setY(mapShowY(world_.location.vector, height));
    // The tiles give the map its width: buttons and effects near the edges may reach past them.
    map->setX(mapShowX(world_.gui.kit.realWidth, mapWidth()));
    // At index 0 the map lies beneath everything else on the stage.
    world_.mapStage.addChildAt(map, 0);
    world_.gui.utilities.scroll(map, gui::ScrollBand{0.0f, kMapTileHeight});
}

// Tiles are found by the names addTiles gave them. One that was not built is passed over, and
// tiles beyond the end of `shown` keep their visibility.
void WorldMap::showTiles(const std::vector<bool>& shown) {
    const auto& map = world_.location.map;
    if (!map) return;
    for (std::size_t k = 0; k < shown.size(); ++k)
        if (const auto tile = map->getChildByName("map_" + std::to_string(k))) tile->setVisible(shown[k]);
}

// Runs in sequence: the bars slide away, the map fades, the spinner starts to appear, and only
// then does `after` run. Without `screens` the fade starts at once. If this object is destroyed on
// the way, `after` is not called.
void WorldMap::takeMapAway(std::function<void()> after) {
    auto fade = [this, alive = std::weak_ptr<bool>(alive_), after = std::move(after)] {
        if (alive.expired()) return;
        world_.frameClock.tween(world_.location.map, kTakeAwaySeconds,
                                {.to = {{platform::TweenProperty::Alpha, 0.0}}, .onComplete = [this, alive, after] {
                                     if (alive.expired()) return;
                                     if (hooks_.screens) hooks_.screens->fadeInSpinner();
                                     if (after) after();
                                 }});
    };
    if (hooks_.screens)
        hooks_.screens->slideBarsAway(fade);
    else
        fade();
}

// Falls back on the map's own width, which may include objects reaching past the tiles, only when
// the first tile is missing.
float WorldMap::mapWidth() const {
    const auto tile = world_.assetsLocation.getTexture("map_0");
    return tile ? tile->width() : world_.location.map->width();
}

void WorldMap::finishBuild() {
    MapScreens* screens = hooks_.screens;
    // On the first build, or with no screens to work with, the map is shown at full opacity
    // without fades or bars.
    if (!screens || screens->isFirstTime()) {
        if (screens) screens->onFirstBuild();
        showMap();
        return;
    }
    const auto& map = world_.location.map;
    // Made transparent before showMap puts it on the stage, so it is not seen at full strength
    // before the fade.
    map->setAlpha(0.0f);
    screens->fadeOutSpinner();
    showMap();
    std::shared_ptr<platform::DisplayObject> cover = screens->mergeCover();
    if (cover) removeMergeCover(cover);
    const std::string& screen = world_.gui.kit.native.curScreen;
    if (screen == "level") return; // the map screen fades it in later
    // With a cover the fade goes on even under "menu", because removing the cover moves the player
    // to the map screen.
    if (screen == "menu" && !cover) {
        // Rebuilt under the main menu: the map screen shows it, with its bars, when it opens.
        map->setAlpha(1.0f);
        return;
    }
    world_.frameClock.tween(map, kFadeSeconds,
                            {.to = {{platform::TweenProperty::Alpha, 1.0}}, .onComplete = [this, alive = std::weak_ptr<bool>(alive_)] {
                                 if (!alive.expired()) hooks_.screens->slideBarsIn();
                             }});
}

// The cover fades in half the time of the map beneath it, so the map is still brightening when
// this ends. The callback holds the cover itself, which keeps it alive until it is taken off its
// parent.
void WorldMap::removeMergeCover(const std::shared_ptr<platform::DisplayObject>& cover) {
    world_.frameClock.tween(
        cover, kCoverFadeSeconds,
        {.to = {{platform::TweenProperty::Alpha, 0.0}}, .onComplete = [this, alive = std::weak_ptr<bool>(alive_), cover] {
             if (alive.expired()) return;
             // A reference, so the assignment below changes the current screen for the whole
             // interface. A player who has entered a level during the fade stays there, and the
             // story is not started.
             std::string& screen = world_.gui.kit.native.curScreen;
             if (screen != "level") screen = "map";
             cover->removeFromParent();
             if (hooks_.screens) hooks_.screens->mergeCoverRemoved();
             const int first = firstGlobalLevel(world_.location.locations(), world_.location.currentPart);
             // The range includes both ends, hence the - 1: it covers exactly the levels of this
             // location.
             showLvlFriends(first, first + kLevelsPerLocation - 1);
             if (screen == "map" && hooks_.screens && !hooks_.screens->storySeen()) hooks_.screens->startStory();
         }});
}

} // namespace internetServices
