/*
 * Plays a picture story as a chain of timed steps over a dark layer. start() picks the captions
 * and pages, builds the layer and fades it in. fadeInPage() then brings a page and sets its timer,
 * and step() pushes the older pages back and hands the next one to fadeInPage(), until none is
 * left. The story's tweens run on storyClock_, the page timer on the kit's timers, so close()
 * stops both before it fades the layer on the kit's juggler. finish() then drops the layer,
 * records the story as seen and restores the screen name.
 */
#include "gui/frame/Comics.h"

#include <cmath>
#include <optional>

#include "core/view/SkipFace.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/frame/StoryRules.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"
#include "platform/runtime/Log.h"

namespace gui {

namespace {

constexpr std::uint32_t kCloud = 0xE5D5BC;
constexpr std::uint32_t kBrown = 0x824701;

std::string pageName(int page) { return "comicsPage_" + std::to_string(page); }

// SKIP STORY: its caption's box at the foot of the screen, on the small blue skip button.
constexpr float kSkipX = 200.0f;
constexpr float kSkipY = 1625.0f;

// The caption comes first because the face is built behind it. Its box leaves kSkipX free on both
// sides: a 1000 wide screen gives a box 600 wide.
std::shared_ptr<GUI_Button> skipButton(const KitServices& kit, GUI_Button::Handler onTap) {
    using core::view::SkipFace;
    auto caption = std::make_shared<GUI_Text>(0, 0, kit.realWidth - 2.0f * kSkipX, SkipFace::kBoxHeight,
                                              kit.text("COMICS_SKIP"), int(SkipFace::kFontSize));
    SkipFace::dressCaption(*caption);
    caption->setFontRegistry(kit.stage.fontRegistry()); // measured before the layer is on the stage
    auto face = SkipFace::behind(caption);
    return std::make_shared<GUI_Button>(kSkipX, kSkipY, face, std::move(onTap), caption);
}

} // namespace

Comics::Comics(Parts parts) : parts_(std::move(parts)), storyClock_(std::make_shared<platform::Juggler>()) {
    // Registered for the object's whole life; with no story running, close() returns at once.
    parts_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

Comics::~Comics() {
    // The close operation and the page timer hold `this`, so they must go before the object does.
    parts_.gui.kit.native.removeCloseOperation(kScreen);
    parts_.gui.kit.timers.cancel(pageTimer_);
    parts_.gui.kit.juggler.remove(storyClock_.get());
    if (layer_) layer_->removeFromParent(true);
}

bool Comics::timerPending() const { return pageTimer_ != 0 && parts_.gui.kit.timers.isPending(pageTimer_); }

bool Comics::start() {
    // layer_ doubles as the running flag, so a second start() changes nothing.
    if (layer_) return false;
    const auto texts = parts_.location.storyTexts();
    std::vector<std::string> captions = frame::storyCaptions(texts.get(), parts_.location.language());
    const int count = frame::storyPageCount(captions.size(), [this](int page) {
        return parts_.location.locationTexture(pageName(page)) != nullptr;
    });
    if (count == 0) {
        parts_.gui.kit.log.warn("story: the location has no captions or pages; no story is shown");
        return false;
    }
    // From here captions and pages have the same count, and one index serves both.
    captions.resize(static_cast<std::size_t>(count));

    KitServices& kit = parts_.gui.kit;
    // The name has to be read before the next line overwrites it; finish() puts it back.
    bubble_ = kit.native.curScreen;
    kit.native.curScreen = kScreen;
    // Kept from the start, so finish() marks this part even if the current one changes meanwhile.
    part_ = parts_.location.currentPart();
    closing_ = false;
    shown_ = -1;
    kit.juggler.add(storyClock_);
    buildLayer(captions);

    const auto& first = pages_.front();
    first->setAlpha(0.0f);
    layer_->addChild(first);
    showCaption(0, false);
    layer_->setAlpha(0.0f);
    // Page 0 starts its own fade only when the layer is fully in.
    storyClock_->tween(layer_, frame::kFadeSeconds,
                       {.to = {{platform::TweenProperty::Alpha, 1.0}}, .onComplete = [this] { fadeInPage(0); }});
    return true;
}

// Builds all page holders but attaches none of them: start() adds page 0 and step() each later one
// when its turn comes.
void Comics::buildLayer(const std::vector<std::string>& captions) {
    const KitServices& kit = parts_.gui.kit;
    captions_ = captions;
    layer_ = std::make_shared<platform::Sprite>();

    auto backdrop = std::make_shared<platform::Quad>(kit.realWidth, kit.realHeight, 0x000000);
    backdrop->setAlpha(0.9f);
    // Shared, because the touch handler outlives this function. Empty means that no press has
    // begun here.
    auto start = std::make_shared<std::optional<platform::Point>>();
    // The handler holds a raw pointer: a shared one, kept by the backdrop's own handler, would
    // keep the backdrop alive for good.
    backdrop->addTouchHandler([this, start, raw = backdrop.get()](platform::TouchEvent& event) {
        const platform::Point at = event.location(*raw->parent());
        if (event.phase() == platform::TouchPhase::Began) *start = at;
        if (event.phase() != platform::TouchPhase::Ended || !*start) return;
        const platform::Point from = **start;
        start->reset();
        // A press at (300, 500) released at (306, 495) closes the story; released at (312, 500) it
        // counts as a drag, as 12 is not below the slack of 10.
        if (std::fabs(at.x - from.x) < kTapSlack && std::fabs(at.y - from.y) < kTapSlack) close();
    });
    layer_->addChild(backdrop);

    layer_->addChild(skipButton(kit, [this] { close(); }));

    pages_.clear();
    covers_.clear();
    for (int page = 0; page < static_cast<int>(captions.size()); ++page) {
        auto holder = std::make_shared<platform::Sprite>();
        auto picture = std::make_shared<platform::Image>(parts_.location.locationTexture(pageName(page)));
        holder->addChild(picture);
        // Pivot at the top-right corner: a page pushed back shrinks towards it.
        holder->setPivot(picture->width(), 0.0f);
        // With the pivot on the right edge this centres the page: a picture 600 wide on a 1000
        // wide screen has its right edge at 800 and its left at 200.
        holder->setPosition((kit.realWidth + picture->width()) / 2.0f, kPagesY);
        pages_.push_back(holder);
        // The slot stays null until step() first pushes this page back.
        covers_.push_back(nullptr);
    }

    auto heroTexture = parts_.location.locationTexture("comicsHero");
    auto hero = std::make_shared<platform::Image>(heroTexture);
    hero->setPosition(10.0f, 10.0f);
    hero->setScale(1.05f);
    hero->setTouchable(false);

    cloud_ = std::make_shared<platform::Sprite>();
    cloud_->setPosition(hero->width() - 50.0f, 100.0f);
    cloud_->setTouchable(false);
    // Two round spots form the cloud's tail. x and y are the centre: radius 37 at (65, 175) gives
    // a 74 unit square at (28, 138) with corners of 36.
    for (const auto& [radius, x, y] : {std::tuple{15.0f, 0.0f, 200.0f}, std::tuple{37.0f, 65.0f, 175.0f}}) {
        const int size = static_cast<int>(2.0f * radius);
        cloud_->addChild(std::make_shared<GUI_Quad>(static_cast<int>(x - radius), static_cast<int>(y - radius), size,
                                                    size, static_cast<int>(radius) - 1, 0, kCloud, kCloud, false,
                                                    false));
    }
    // The text box below lies 25 units inside this one on every side.
    cloud_->addChild(std::make_shared<GUI_Quad>(125, 0, 525, 425, 30, 0, kCloud, kCloud, false, false));
    // Captions are sentences in mixed case: the body face reads, the title face's lower case would not.
    captionText_ = std::make_shared<GUI_Text>(150, 25, 475.0f, 375.0f, "", 50, kBrown);
    cloud_->addChild(captionText_);

    layer_->addChild(hero);
    layer_->addChild(cloud_);
    kit.mainStage.addChild(layer_);
}

void Comics::showCaption(std::size_t page, bool fade) {
    const std::string& text = captions_[page];
    // For an empty caption the old words stay in place, so they fade out together with the cloud
    // instead of vanishing first.
    if (!text.empty()) captionText_->setText(text);
    const double alpha = text.empty() ? 0.0 : 1.0;
    if (!fade) {
        cloud_->setAlpha(static_cast<float>(alpha));
        return;
    }
    storyClock_->tween(cloud_, frame::kFadeSeconds, {.to = {{platform::TweenProperty::Alpha, alpha}}});
}

// Expects the page on the layer with alpha 0, as start() and step() leave it.
void Comics::fadeInPage(int page) {
    if (closing_) return;
    storyClock_->tween(pages_[static_cast<std::size_t>(page)], frame::kFadeSeconds,
                       {.to = {{platform::TweenProperty::Alpha, 1.0}}, .onComplete = [this, page] {
                            if (closing_) return;
                            shown_ = page;
                            storyClock_->purge();
                            // The page's time counts from the end of its fade-in. This timer is
                            // not on storyClock_, so purging that clock does not stop it.
                            pageTimer_ = parts_.gui.kit.timers.after(frame::kPageSeconds, [this, page] { step(page); });
                        }});
}

// `page` is the one now on show. Of three pages, page 2 is the last: 2 + 1 reaches the count and
// the story closes.
void Comics::step(int page) {
    parts_.gui.kit.timers.cancel(pageTimer_);
    pageTimer_ = 0;
    if (closing_) return;
    if (page + 1 >= pageCount()) {
        close();
        return;
    }
    for (int k = 0; k <= page; ++k) {
        const auto& holder = pages_[static_cast<std::size_t>(k)];
        auto& cover = covers_[static_cast<std::size_t>(k)];
        // The cover is made once and is a child of the holder, so it shrinks and moves with the
        // picture.
        if (!cover) {
            const auto& picture = holder->getChildAt(0);
            cover = std::make_shared<platform::Quad>(picture->width(), picture->height(), 0x000000);
            cover->setAlpha(0.0f);
            cover->setTouchable(false);
            holder->addChild(cover);
        }
        // The newest page is one step back and each older one a step more: when page 1 gives way,
        // page 1 gets 1 and page 0 gets 2. The targets are worked out from the step count, not
        // added to the last place, so no error builds up.
        const int steps = page + 1 - k;
        const frame::PagePlace place = frame::pushedBack(steps);
        storyClock_->tween(cover, frame::kFadeSeconds, {.to = {{platform::TweenProperty::Alpha, place.cover}}});
        storyClock_->tween(holder, frame::kFadeSeconds,
                           {.to = {{platform::TweenProperty::Scale, place.scale},
                                   {platform::TweenProperty::Y, kPagesY - place.rise}}});
    }
    // The caption changes while the old pages move, one fade before its page starts to come in.
    showCaption(static_cast<std::size_t>(page + 1), true);
    storyClock_->delayCall(
        [this, page] {
            if (closing_) return;
            storyClock_->purge();
            const auto& next = pages_[static_cast<std::size_t>(page + 1)];
            next->setAlpha(0.0f);
            // On top of the pages, under the hero and the cloud.
            layer_->addChildAt(next, layer_->getChildIndex(pages_.front().get()) + page + 1);
            fadeInPage(page + 1);
        },
        frame::kFadeSeconds);
}

void Comics::close() {
    if (!layer_ || closing_) return;
    // Set before anything is stopped, so the callbacks that check it do nothing from here on.
    closing_ = true;
    KitServices& kit = parts_.gui.kit;
    // Nothing of the story may go on during the fade-out.
    kit.timers.cancel(pageTimer_);
    pageTimer_ = 0;
    storyClock_->purge();
    // Runs on the kit's juggler, because the story's own clock has just been emptied.
    kit.juggler.tween(layer_, frame::kFadeSeconds,
                      {.to = {{platform::TweenProperty::Alpha, 0.0}}, .onComplete = [this] { finish(); }});
}

void Comics::finish() {
    KitServices& kit = parts_.gui.kit;
    kit.juggler.remove(storyClock_.get());
    layer_->removeFromParent(true);
    // running() turns false here, which lets start() build a new story.
    layer_.reset();
    pages_.clear();
    covers_.clear();
    cloud_.reset();
    captionText_.reset();
    // The mark has to be in the record before save() is called.
    frame::markStorySeen(parts_.record.userData, part_);
    if (parts_.record.save) parts_.record.save();
    kit.native.curScreen = bubble_;
    closing_ = false;
}

} // namespace gui
