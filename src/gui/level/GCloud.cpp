/*
 * Fetches the scores for a level and shows them as a strip that fades into the window that asked.
 * getFriendsByScore() starts a request, whose reply goes to show() as friends' entries or, when
 * there are none to use, through showBots(). Replies may come late, so they carry the generation
 * and level they were asked with, and show() compares both with the present state before it
 * touches the screen. buildStrip() only makes the display tree; show() places it and keeps it.
 */
#include "gui/level/GCloud.h"

#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/TextLook.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/MyQuad.h"
#include "gui/NativeFunctions.h"
#include "platform/animation/Juggler.h"

namespace gui {

namespace {
constexpr std::uint32_t kStripBlue = 0x1DB0E3;
// ScoreStrip.cpp keeps its own whole-number copies of this width, the step and the face size for
// centring, so a change here must be made there as well.
constexpr float kStripWidth = 880.0f;
constexpr float kEntryStep = 170.0f;
constexpr float kFaceSize = 160.0f;
constexpr float kPlaceRadius = 25.0f;
constexpr float kPhotoRadius = 10.0f;
constexpr double kFadeSeconds = 0.5;
} // namespace

GCloud::GCloud(GuiKit& gui, GCloudSeams& seams) : gui_(gui), seams_(seams) {}

void GCloud::getFriendsByScore(const std::string& screen, float y) {
    window = screen;
    coordinateY = y;
    const int generation = ++generation_;
    const int lvl = seams_.curLvl();
    // The weak pointer is tested before `this` is used, since the reply can come after the object
    // is gone. Generation and level are copied, so they still tell what was asked.
    auto answer = [this, alive = std::weak_ptr<bool>(alive_), generation, lvl](const std::string& text) {
        if (alive.expired()) return;
        auto entries = level::friendEntries(text);
        if (entries.empty()) return showBots(generation, lvl);
        show(generation, lvl, level::buildStrip(std::move(entries), level::StripSource::Friends));
    };
    auto failed = [this, alive = std::weak_ptr<bool>(alive_), generation, lvl] {
        if (!alive.expired()) showBots(generation, lvl);
    };
    if (seams_.requestScores(lvl, answer, failed)) return;
    showBots(generation, lvl);
}

void GCloud::showBots(int generation, int lvl) {
    const auto faces = level::buildStrip(level::botEntries(seams_.bots(lvl), seams_.player(lvl)), level::StripSource::Bots);
    show(generation, lvl, faces);
}

void GCloud::show(int generation, int lvl, std::vector<level::StripFace> faces) {
    // A strip for an older request, another level or a window no longer in front is dropped.
    if (generation != generation_) return;
    if (gui_.kit.native.curScreen != window) return;
    if (seams_.curLvl() != lvl) return;
    const auto target = seams_.windowOf(window);
    if (!target) return;
    // The old strip stays until a new one has passed the tests above, so a dropped reply leaves
    // the display as it was.
    if (strip_) strip_->removeFromParent(true);
    faces_ = std::move(faces);
    strip_ = buildStrip(faces_);
    strip_->setPosition(10.0f, coordinateY);
    strip_->setAlpha(0.0f);
    target->addChild(strip_);
    gui_.kit.juggler.tween(strip_, kFadeSeconds, {.to = {{platform::TweenProperty::Alpha, 1.0}}});
}

std::shared_ptr<platform::Sprite> GCloud::buildStrip(const std::vector<level::StripFace>& faces) const {
    const KitServices& kit = gui_.kit;
    auto strip = std::make_shared<platform::Sprite>();
    strip->addChild(std::make_shared<MyQuad>(kStripWidth, kStripHeight, 0.0f, kStripBlue));
    // The entries' left edge in window units, less the strip's own 10 from the window's edge.
    const float left = static_cast<float>(level::stripEntriesLeft(faces.size())) - 10.0f;
    for (size_t i = 0; i < faces.size(); ++i) {
        const level::StripFace& entry = faces[i];
        auto group = std::make_shared<platform::Sprite>();
        // With five entries `left` is 20, so the groups stand at 20, 190, 360, 530 and 700, and
        // the last face ends at 860, 20 short of the strip's right edge.
        group->setPosition(left + kEntryStep * static_cast<float>(i), 5.0f);
        auto face = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, entry.face);
        // A picture with no width keeps its scale, which avoids a division by zero; one 320 wide
        // gets 0.5.
        if (face->width() > 0.0f) face->setScale(kFaceSize / face->width());
        group->addChild(face);
        // The photo goes over the face and under the place badge, whenever it arrives.
        if (!entry.img.empty()) {
            auto photo = std::make_shared<platform::Sprite>();
            group->addChild(photo);
            seams_.getUserPhoto(photo, entry.img, kFaceSize, kPhotoRadius, 0.0f, 0.0f);
        }
        auto badge = std::make_shared<MyQuad>(2 * kPlaceRadius, 2 * kPlaceRadius, kPlaceRadius, kStripBlue);
        badge->setPosition(-10.0f, kFaceSize - 2 * kPlaceRadius - 20.0f);
        group->addChild(badge);
        group->addChild(std::make_shared<GUI_Text>(-10, static_cast<int>(kFaceSize - 2 * kPlaceRadius - 20.0f),
                                                   2 * kPlaceRadius, 2 * kPlaceRadius, std::to_string(entry.place), 50,
                                                   0xFFFFFF, true));
        // The score box starts at 155 and is 50 high; with the group's 5 from the top it ends at
        // 210, the strip's height.
        auto score = std::make_shared<GUI_Text>(0, static_cast<int>(kFaceSize) - 5, kFaceSize, 50.0f,
                                                std::to_string(entry.score), 40, 0xFFFFFF);
        TextLook::outline(*score, 0x1D5F80); // white on the strip's light blue
        group->addChild(score);
        strip->addChild(group);
    }
    return strip;
}

} // namespace gui
