/*
 * Runs the daily streak from the claims in the player record and shows it as a board of one week,
 * a countdown and the three-week strip. init turns the record and the clock into currentDay,
 * isReady and lastTime, and redraw paints from these three. A tap leads through a zero-delay timer
 * to claim, which saves the claim, grants the reward, then runs init and redraw again. While the
 * window is open, readyOut and dayOver move the same state forward by timer. The other methods
 * rely on build having run, which open sees to.
 */
#include "gui/meta/WIN_DailyBonus.h"

#include <algorithm>

#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/WindowUtilities.h"
#include "gui/meta/DailyRules.h"
#include "gui/meta/NearTap.h"
#include "gui/meta/RewardGrant.h"
#include "gui/meta/ShopRules.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "records/Configurator.h"

namespace gui {

namespace {

constexpr float kBoardY = 400.0f;
constexpr float kStripY = 1010.0f;
constexpr float kTileWidth = 200.0f;
constexpr float kTileHeight = 170.0f;
constexpr float kTileX[] = {95.0f, 350.0f, 605.0f};
constexpr float kSecondRowY = 390.0f;

// The pictures of a kind on a step not yet claimable, and on the step to claim.
std::string inactivePicture(const std::string& kind) {
    // Boosters need this table because their inactive pictures don't follow the rule used below,
    // the active name plus "_inactive".
    static const std::pair<const char*, const char*> boosters[] = {{"boost1", "rocket_inactive"},
                                                                   {"boost2", "dynamite_inactive"},
                                                                   {"boost3", "magnet_inactive"},
                                                                   {"boost4", "rainbow_bomb_inactive"},
                                                                   {"boost5", "mixer_inactive"}};
    for (const auto& [name, picture] : boosters) {
        if (kind == name) return picture;
    }
    if (kind == "secret") return "lottery_close_inactive";
    const std::string active = RewardGrant::picture(kind);
    return active.empty() ? "resource_premCoins_inactive" : active + "_inactive";
}

std::string activePicture(const std::string& kind) {
    if (kind == "secret") return "lottery_close";
    const std::string active = RewardGrant::picture(kind);
    return active.empty() ? "resource_premCoins" : active;
}

// This is the wanted scale and so an upper limit: tile takes a smaller one when the picture would
// not fit.
float pictureScale(const std::string& kind) {
    if (kind == "secret") return 0.5f;
    return kind.starts_with("boost") ? 1.3f : 1.0f;
}

} // namespace

WIN_DailyBonus::WIN_DailyBonus(MetaContext& context, const records::Configurator& table, const RewardGrant& grant)
    : context_(context), table_(table), grant_(grant), timers_(context.gui.kit.timers), strip_(context) {}

WIN_DailyBonus::~WIN_DailyBonus() {
    stopTimers();
    if (window_) context_.gui.kit.native.removeCloseOperation(kScreen);
}

void WIN_DailyBonus::readData() {
    codes_ = daily::withLevelReplacements(daily::tableCodes(table_.data()), context_.record.maxLvl());
    // The version is kept with the codes so that code() can tell when the table has been replaced
    // since.
    codesVersion_ = table_.version();
}

std::string WIN_DailyBonus::code(int step) const {
    // A table downloaded during the run is used as it came, without the replacements.
    const std::vector<std::string> fresh =
        table_.version() != codesVersion_ ? daily::tableCodes(table_.data()) : std::vector<std::string>{};
    const std::vector<std::string>& codes = table_.version() != codesVersion_ ? fresh : codes_;
    // A step outside the table gives an empty code; the tile then falls back to the gold picture,
    // and claim logs an error in place of a grant.
    return step >= 0 && static_cast<std::size_t>(step) < codes.size() ? codes[static_cast<std::size_t>(step)] : "";
}

void WIN_DailyBonus::init() {
    if (codes_.empty()) readData();
    daily::Claims claims = daily::readClaims(context_.record.userData);
    const std::int64_t now = context_.now();
    // Corrected claims are saved before the day is worked out from them, so the record and the
    // shown state agree.
    if (daily::clampToClock(claims, now)) saveClaims(claims);
    const daily::DayState state = daily::dayState(claims, now);
    currentDay = state.currentDay;
    isReady = state.isReady;
    lastTime = state.lastTime;
    if (state.clearClaims) saveClaims({});
}

void WIN_DailyBonus::saveClaims(const std::vector<std::int64_t>& claims) {
    daily::writeClaims(context_.record.userData, claims);
    context_.record.save();
}

void WIN_DailyBonus::open() {
    // The state is recomputed on every open, since time has passed while the window was closed;
    // the window itself is built once and reused.
    init();
    if (!window_) build();
    redraw();
    window_->open();
}

void WIN_DailyBonus::close() {
    stopTimers();
    if (window_) window_->close("map", true);
}

void WIN_DailyBonus::build() {
    window_ = std::make_shared<GUI_Window>(context_.gui, 900, 1600, context_.text("DAILY_HEADER"), "down", kScreen);
    window_->addSun(0.0f, 150.0f, 900.0f, 700.0f, 450.0f, 420.0f);
    window_->addImg(-70.0f, 20.0f, "daily_decor_1", 0.6f);
    window_->addImg(760.0f, 30.0f, "daily_decor_2", 0.6f);
    window_->addChild(std::make_shared<GUI_Quad>(40, static_cast<int>(kBoardY) - 20, 820, 600, 30, 8, 0xFFF1C4,
                                                 0xE8C77A, true, false));
    window_->addText(60, 165, 780.0f, 90.0f, context_.text("DAILY_CALL1"), 55, true);
    window_->addImg(230.0f, 255.0f, "sand_clock", 0.55f);
    window_->addText(330, 262, 360.0f, 50.0f, context_.text("DAILY_TIMELEFT"), 40, true);
    countdown_ = window_->addText(330, 305, 360.0f, 60.0f, "", 60, true, kCountdownColor);
    board_ = std::make_shared<platform::Sprite>();
    board_->setY(kBoardY);
    window_->addChild(board_);
    strip_.build(*window_, kStripY);
    context_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

void WIN_DailyBonus::redraw() {
    strip_.draw(currentDay, isReady, [this] {
        // claim ends in a redraw that replaces the prize sprite, so it waits until the tap on that
        // sprite has finished. The prize is looked up when the timer fires.
        timers_.after(0.0, [this] {
            if (strip_.prize()) claim(*strip_.prize());
        });
    });
    drawBoard();
}

void WIN_DailyBonus::drawBoard() {
    board_->removeChildren(true);
    claimable_.reset();
    // currentDay counts the steps already claimed. Day 9 gives first = 7: steps 7 to 12 become
    // tiles and step 13 the bunch of keys. Day 21 stays on the third week, whose steps are then
    // all claimed.
    const int first = currentDay < 7 ? 0 : currentDay < 14 ? 7 : 14;
    for (int step = first; step < first + 6; ++step) board_->addChild(tile(step));
    board_->addChild(keysBunch(first + 6));
    // Both timers stop before a countdown starts again, so repeated redraws don't pile them up.
    stopTimers();
    if (isReady && currentDay < daily::kPrizeStep) {
        countdown_->setText(context_.text("DAILY_READY"));
        return;
    }
    if (!isReady) startCountdown();
    else countdown_->setText(context_.text("DAILY_READY"));
}

std::shared_ptr<platform::Sprite> WIN_DailyBonus::tile(int step) {
    const int place = step % 7;
    auto item = std::make_shared<platform::Sprite>();
    // Three tiles to a row: step 11 has place 4, so it stands in the middle column of the second
    // row.
    item->setPosition(kTileX[place % 3], place < 3 ? 0.0f : kSecondRowY);
    const bool claimed = currentDay >= step + 1;
    const std::uint32_t color = claimed ? kClaimedTile : kOpenTile;
    item->addChild(std::make_shared<GUI_Quad>(0, 0, static_cast<int>(kTileWidth), static_cast<int>(kTileHeight), 24, 6,
                                              color, 0xFFFFFF, true, false));
    if (claimed) {
        // The number is the day within the week: step 7 shows 1 and step 12 shows 6. The seventh
        // day is drawn by keysBunch, so the remainder is never 0 here.
        item->addChild(std::make_shared<GUI_Text>(0, 0, kTileWidth, kTileHeight, std::to_string((step + 1) % 7), 100,
                                                  0xFFFFFF, true));
        return item;
    }
    // The kind is the part before the first underscore: "boost1_3" gives "boost1". A code without
    // an underscore is taken whole.
    const std::string kind = code(step).substr(0, code(step).find('_'));
    const bool open = isReady && step == currentDay;
    auto picture = std::make_shared<GUI_Image>(context_.gui.kit, 0.0f, 0.0f,
                                               open ? activePicture(kind) : inactivePicture(kind));
    // The kind's scale, kept inside the tile.
    const float fit = std::min((kTileWidth - 30.0f) / std::max(picture->width(), 1.0f),
                               (kTileHeight - 30.0f) / std::max(picture->height(), 1.0f));
    const float scale = std::min(pictureScale(kind), fit);
    // With the pivot in the middle, scaling keeps the picture centred in the tile.
    picture->setPivot(picture->width() / 2.0f, picture->height() / 2.0f);
    picture->setScale(scale);
    picture->setPosition(kTileWidth / 2.0f, kTileHeight / 2.0f);
    item->addChild(picture);
    if (open) makeClaimable(item, picture, place == 5 ? 0.0025f : 0.005f);
    return item;
}

std::shared_ptr<platform::Sprite> WIN_DailyBonus::keysBunch(int step) {
    auto bunch = std::make_shared<platform::Sprite>();
    bunch->setPosition(450.0f, 280.0f);
    const bool open = isReady && step == currentDay;
    // The area that takes the bunch's tap, under its pictures.
    auto area = std::make_shared<platform::Quad>(560.0f, 150.0f, 0xFFFFFF);
    area->setPosition(-280.0f, -100.0f);
    area->setAlpha(0.0f);
    bunch->addChild(area);
    bunch->addChild(context_.gui.utilities.createOfferInfo(-330.0f, -95.0f, context_.text("DAILY_KEYSOFFER")));
    // The bunch of the third week stays on the board after its own claim, so at the prize step its
    // keys keep the active picture. In the earlier weeks the claim moves the board to the next
    // week.
    const char* key = open || currentDay == daily::kPrizeStep ? "resource_key" : "resource_key_inactive";
    for (int i = 0; i < 3; ++i) {
        auto picture = std::make_shared<GUI_Image>(context_.gui.kit, -30.0f + 90.0f * static_cast<float>(i),
                                                   i == 1 ? -70.0f : -50.0f, key);
        bunch->addChild(picture);
    }
    if (open) makeClaimable(bunch, bunch, 0.005f);
    return bunch;
}

void WIN_DailyBonus::makeClaimable(const std::shared_ptr<platform::DisplayObject>& item,
                                   const std::shared_ptr<platform::DisplayObject>& picture, float pulse) {
    claimable_ = item;
    platform::DisplayObject* raw = picture.get();
    // The claim redraws the board, which drops this item with its tap: it runs after the tap.
    onNearTap(*item, [this, raw] { timers_.after(0.0, [this, raw] { claim(*raw); }); });
    WindowUtilities::makeActive(*picture, pulse);
}

void WIN_DailyBonus::claim(platform::DisplayObject& item) {
    // Taps are handled one timer step late, so a second one may already be waiting when the first
    // claim runs; it is dropped here once init has cleared isReady.
    if (!isReady) return;
    timers_.cancel(readyTimer_);
    const std::int64_t now = context_.now();
    daily::Claims claims = daily::readClaims(context_.record.userData);
    // What is stored is the time the next step opens, one delay after now, and not the moment of
    // the claim.
    claims.push_back(now + daily::delay);
    // The claim is on record before the reward is granted, so a step that has paid out is already
    // marked as claimed.
    saveClaims(claims);
    // This has to be read before init below, which moves currentDay on to the next step.
    const std::string claimed = code(currentDay);
    const auto reward = shop::parseCode(claimed);
    const platform::Point at = WindowUtilities::absCoord(item);
    // The start point is moved up and left by half the item's size: at x = 400 with a width of 200
    // the fly-up starts from 300.
    const platform::Point from{at.x - item.width() / 2.0f, at.y - item.height() / 2.0f};
    if (reward && reward->kind == "secret") {
        if (secretDraw) secretDraw(item);
    } else if (reward) {
        grant_.grant(reward->kind, reward->amount, from);
    } else {
        // The claim is already saved, so a step with an unreadable code still counts as taken and
        // the streak goes on.
        context_.logError("daily rewards: step " + std::to_string(currentDay) + " has no reward code");
    }
    init();
    redraw();
}

void WIN_DailyBonus::startCountdown() {
    auto tick = [this] { countdown_->setText(daily::countdownText(lastTime - context_.now())); };
    // The first text is written at once; the repeating timer would leave the field stale for a
    // second.
    tick();
    countdownTimer_ = timers_.every(1.0, tick);
    // lastTime is in milliseconds and the queue takes seconds: 90500 ms left become 90.5. A time
    // already past is raised to 0, so readyOut runs at the next chance.
    readyTimer_ = timers_.after(static_cast<double>(std::max<std::int64_t>(lastTime - context_.now(), 0)) / 1000.0,
                                [this] { readyOut(); });
}

void WIN_DailyBonus::readyOut() {
    timers_.cancel(countdownTimer_);
    isReady = true;
    if (currentDay == 0) saveClaims({});
    redraw();
    // This must follow redraw, because drawBoard cancels readyTimer_ on its way. From here the
    // player has one delay to claim before dayOver.
    readyTimer_ = timers_.after(static_cast<double>(daily::delay) / 1000.0, [this] { dayOver(); });
}

void WIN_DailyBonus::dayOver() {
    // The day for claiming passed with the window open: the streak restarts.
    currentDay = 0;
    isReady = true;
    saveClaims({});
    // With isReady set, the redraw arms no timer: step 0 stays open for as long as the window
    // does.
    redraw();
}

void WIN_DailyBonus::stopTimers() {
    // The ids may be 0 or already spent here, since the first redraw and the destructor call this
    // whatever the state.
    timers_.cancel(countdownTimer_);
    timers_.cancel(readyTimer_);
}

bool WIN_DailyBonus::timersRunning() const {
    return timers_.isPending(countdownTimer_) || timers_.isPending(readyTimer_);
}

std::string WIN_DailyBonus::countdownText() const { return countdown_ ? countdown_->text() : std::string(); }

} // namespace gui
