/*
 * Plays a looping demonstration on a mock board above the real one until the player ends it. The
 * constructor builds the overlay, start() hooks the private clock into the board's clock, and
 * startScript fills the mock board and enters the scene's loop. Each scene chains tweens on clock_
 * and calls loop() again from its last callback. Taps are judged by steps_, which leads to the
 * second screen or to the end, where removeTutorial fades the overlay and clean() empties it and
 * starts play. The lists pieces and piecesPositions and the children of links_ share one index.
 */
#include "core/view/Tutorial_Manager.h"

#include "core/view/SkipFace.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Shapes.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/TimerGroup.h"

#include <string>

namespace core::view {

namespace {

using platform::TweenProperty;
constexpr float CELL = core::MOCK_CELL;
constexpr float HALF = CELL / 2;
constexpr platform::Point kBoardOrigin{0, 870};
constexpr platform::Point kDog{820, 280};
constexpr float kDogWidth = 230;
constexpr platform::Point kBubble{240, 70};
constexpr float kBubbleWidth = 600, kBubbleHeight = 450;
// Skip's tap box within the bubble group; its caption and button stand in the middle of it.
constexpr platform::Point kSkip{180, 1580};
constexpr float kSkipWidth = 360, kSkipHeight = 90;
constexpr double kFade = 0.3;
constexpr double kGlide = 0.35, kGlideStep = 0.3;
constexpr const char* kColours[] = {"blue", "green", "red", "yellow", "purple"};
// Child indices inside a demo piece. replace_pieces adds the parts in this order and partOf looks
// them up by it, so the two must change together.
enum Part { GLOW = 0, FLASH = 1, ITEM = 2 };

std::shared_ptr<platform::Image> centred(const BoardContext& context, std::string_view name, float x, float y) {
    auto image = std::make_shared<platform::Image>(context.assets.texture(name));
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setPosition(x, y);
    return image;
}

// A rounded panel of the UI's colours: the brown-orange border around the cream face.
std::shared_ptr<platform::Sprite> panel(float width, float height, float radius) {
    auto group = std::make_shared<platform::Sprite>();
    auto border = std::make_shared<platform::Quad>(width, height, 0xB86B25);
    border->setMask(platform::roundedRectangle(width, height, radius));
    // The face is inset by 8 on each side, and its radius shrinks by the same 8 to keep the border
    // even round the corners: a 600 by 450 panel with radius 40 gets a 584 by 434 face with radius
    // 32.
    auto face = std::make_shared<platform::Quad>(width - 16, height - 16, 0xFFF6E0);
    face->setMask(platform::roundedRectangle(width - 16, height - 16, radius - 8));
    face->setPosition(8, 8);
    group->addChild(border);
    group->addChild(face);
    return group;
}

bool inside(platform::Point p, float x, float y, float w, float h) {
    return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h;
}

} // namespace

// context_ takes a reference to *clock_, so clock_ must be declared before it in the class.
// Without a script for the level no frame is built and the layers stay null; start() handles that
// case before it touches them.
Tutorial_Manager::Tutorial_Manager(const BoardContext& context, int curLvl, Hooks hooks)
    : parent_(context), clock_(std::make_shared<platform::Juggler>()),
      context_{context.assets, *clock_, context.frameClock, context.timers, context.effects, context.sound, context.texts},
      hooks_(std::move(hooks)), level_(curLvl), steps_(curLvl) {
    if (core::tutorialScript(curLvl)) buildFrame();
}

// A clock left on the board's clock could still run callbacks that captured this. After detach()
// the destructor leaves the board's clock alone.
Tutorial_Manager::~Tutorial_Manager() {
    if (!detached_) parent_.boardClock.remove(clock_.get());
}

// Stops the demo without calling any hook. Calling it twice does no harm, as the second call
// returns at once.
void Tutorial_Manager::detach() {
    if (detached_) return;
    detached_ = true;
    clock_->purge();
    parent_.boardClock.remove(clock_.get());
}

void Tutorial_Manager::start() {
    const auto script = core::tutorialScript(level_);
    // A level without a script counts as finished straight away, so play starts here instead of in
    // clean().
    if (!script) {
        cleared_ = true;
        if (hooks_.startPlay) hooks_.startPlay();
        return;
    }
    parent_.boardClock.add(clock_);
    startScript(*script);
    setAlpha(0);
    // The fade runs on the board's clock, so purging clock_ for the second screen cannot leave the
    // overlay half transparent. shared_from_this() needs the manager to be owned by a shared_ptr
    // already, which is why this is not done in the constructor.
    parent_.boardClock.tween(shared_from_this(), kFade, {.to = {{TweenProperty::Alpha, 1.0}}});
}

void Tutorial_Manager::buildFrame() {
    dark_ = std::make_shared<platform::Quad>(1440.0f, 1920.0f, 0x000000);
    dark_->setX(-180);
    dark_->setAlpha(0.7f);
    addChild(dark_);

    board_ = std::make_shared<platform::Sprite>();
    board_->setPosition(kBoardOrigin.x, kBoardOrigin.y);
    links_ = std::make_shared<platform::Sprite>();
    piecesLayer_ = std::make_shared<platform::Sprite>();
    blockersLayer_ = std::make_shared<platform::Sprite>();
    boostersLayer_ = std::make_shared<platform::Sprite>();
    particles_ = std::make_shared<platform::Sprite>();
    // The order is the drawing order: links lie under the pieces, and particles cover pieces,
    // blockers and boosters. The cursor joins board_ later and so stands above them all.
    for (auto& layer : {links_, piecesLayer_, blockersLayer_, boostersLayer_, particles_}) board_->addChild(layer);
    addChild(board_);
    // bursts_ is built on this particular layer, so a reset empties particles_ and does not
    // replace it.
    bursts_ = std::make_unique<Bursts>(context_, *particles_);

    auto dog = std::make_shared<platform::Image>(context_.assets.texture("helper_dog_big"));
    dog->setPosition(kDog.x, kDog.y);
    // The dog stands clear of the screen's right edge.
    if (dog->quadWidth() > kDogWidth) dog->setScale(kDogWidth / dog->quadWidth());
    addChild(dog);

    bubbleGroup_ = std::make_shared<platform::Sprite>();
    bubbleGroup_->setPosition(kBubble.x, kBubble.y);
    bubbleGroup_->addChild(panel(kBubbleWidth, kBubbleHeight, 40));
    bubble_tf = std::make_shared<platform::TextField>(550.0f, 320.0f, "", "Calibri", 48.0f, 0x333333);
    bubble_tf->setPosition(25, 25);
    bubble_tf->setWordWrap(true);
    bubble_tf->setAutoScale(true);
    bubble_tf->setHAlign(platform::HAlign::Center);
    bubble_tf->setVAlign(platform::VAlign::Center);
    bubble_tf->setTouchable(false);
    bubbleGroup_->addChild(bubble_tf);
    // "Next" is a word in mixed case ("Далее"): the body face reads, the title face's lower case would not.
    next_tf = std::make_shared<platform::TextField>(180.0f, 70.0f, context_.text("NEXT"), "Calibri", 48.0f, 0x37549B);
    next_tf->setPosition(210, 350);
    next_tf->setBold(true);
    next_tf->setHAlign(platform::HAlign::Center);
    next_tf->setAutoScale(true);
    next_tf->setTouchable(false);
    bubbleGroup_->addChild(next_tf);
    skip_tf = std::make_shared<platform::TextField>(kSkipWidth, SkipFace::kBoxHeight, context_.text("SKIP"),
                                                    SkipFace::kFont, SkipFace::kFontSize);
    // Half the difference in height centres the caption on the tap box; a caption box 60 high
    // would move down by 15.
    skip_tf->setPosition(kSkip.x, kSkip.y + (kSkipHeight - SkipFace::kBoxHeight) / 2);
    SkipFace::dressCaption(*skip_tf);
    skip_tf->setHAlign(platform::HAlign::Center);
    skip_tf->setAutoScale(true);
    // Added before the caption so that it is drawn beneath it.
    bubbleGroup_->addChild(SkipFace::behind(skip_tf));
    bubbleGroup_->addChild(skip_tf);
    addChild(bubbleGroup_);

    cursor = std::make_shared<platform::Image>(context_.assets.texture("cursor"));
    cursor->setVisible(false);
    cursor->setTouchable(false);
    board_->addChild(cursor);

    // The overlay takes every touch; only the bubble and Skip answer, on a touch that ends there.
    addTouchHandler([this](platform::TouchEvent& event) {
        // Stopped before the checks below, so the board gets no touch during the fade-out either.
        event.stopPropagation();
        if (event.phase() != platform::TouchPhase::Ended || removing_ || cleared_) return;
        // Measured within bubbleGroup_, the space kSkip is given in. The group stands at (240,
        // 70), so Skip's box begins at (420, 1650) in the overlay.
        const platform::Point at = event.location(*bubbleGroup_);
        if (inside(at, kSkip.x, kSkip.y, kSkipWidth, kSkipHeight)) skipTutorial();
        else if (inside(at, 0, 0, kBubbleWidth, kBubbleHeight)) bubbleTap();
    });
}

platform::Point Tutorial_Manager::cellCorner(int id) const {
    // Ids run row by row from the top left. With 7 columns, id 9 would be column 2 of row 1, at (2
    // * CELL, CELL).
    return {CELL * float(id % core::MOCK_COLS), CELL * float(id / core::MOCK_COLS)};
}

// Holds one pending step at a time: a new call cancels the step before it. The timer belongs to
// context_.timers and not to clock_, so purging clock_ does not stop it, and whoever purges must
// also cancel the timeout.
void Tutorial_Manager::later(double seconds, std::function<void()> step) {
    if (hasTimeout_) context_.timers.cancel(timeout);
    hasTimeout_ = true;
    // The step remembers the pass it was set in. secondScreen and clean() raise the number, so a
    // step set in pass 4 that comes due in pass 5 is dropped.
    timeout = context_.timers.after(seconds, [this, pass = std::weak_ptr<int>(pass_), id = *pass_, step = std::move(step)] {
        hasTimeout_ = false;
        if (auto current = pass.lock(); current && *current == id && showing()) step();
    });
}

// ---- Builders ----------------------------------------------------------------------------------

void Tutorial_Manager::addPieces() {
    platform::Random& random = context_.effects;
    // Pieces are added in id order to an empty layer, which makes the child index equal to the
    // cell id. replace_pieces depends on that.
    for (int id = 0; id < core::MOCK_ROWS * core::MOCK_COLS; ++id) {
        // A draw of 0.73 gives int(3.65) = 3, "yellow". The cap at 4 keeps the index in range even
        // for a draw of 1.
        const char* colour = kColours[std::min(4, int(random.nextDouble() * 5))];
        auto image = centred(context_, std::string("chip_") + colour, 0, 0);
        const platform::Point at = cellCorner(id);
        if (image->quadWidth() > 0) image->setScale(CELL * 0.8f / image->quadWidth());
        image->setPosition(at.x + HALF, at.y + HALF);
        piecesLayer_->addChild(image);
    }
}

void Tutorial_Manager::replace_pieces(const std::vector<core::DemoPieceSpec>& specs) {
    for (const core::DemoPieceSpec& spec : specs) {
        auto piece = std::make_shared<platform::Sprite>();
        const platform::Point at = cellCorner(spec.id);
        // The sprite stands on the cell's corner and its parts are shifted by HALF, so
        // piecesPositions and the targets of piece tweens are corner coordinates, not centres.
        piece->setPosition(at.x, at.y);
        auto glow = centred(context_, "sun", HALF, HALF);
        glow->setBlendMode(platform::BlendMode::Add);
        glow->setVisible(false);
        auto flash = centred(context_, "fire", HALF, HALF);
        flash->setBlendMode(platform::BlendMode::Add);
        flash->setWidth(200);
        flash->setHeight(200);
        flash->setVisible(false);
        const std::string picture = spec.balloon ? std::string(spec.type) + "_balloon" : "chip_" + std::string(spec.type);
        auto item = centred(context_, picture, HALF, HALF);
        if (item->quadWidth() > 0) item->setScale(CELL * 0.8f / item->quadWidth());
        for (auto& part : {glow, flash, item}) piece->addChild(part);
        // The demo piece takes the plain piece's place at the same index of the layer.
        if (spec.id < piecesLayer_->numChildren()) {
            auto old = piecesLayer_->getChildAt(spec.id);
            // The new piece goes in first, which pushes the old one to spec.id + 1, and then the
            // old one leaves. The children after it end up at the index they had, so the next spec
            // still finds its cell.
            piecesLayer_->addChildAt(piece, spec.id);
            old->removeFromParent(true);
        } else {
            piecesLayer_->addChild(piece);
        }
        // The link sits on the cell's left edge, halfway down, where it joins the piece to its
        // left neighbour. Each demo piece gets one, even if it is never shown, so that link and
        // piece keep the same index.
        auto link = centred(context_, "link", at.x, at.y + HALF);
        link->setRotation(270);
        link->setVisible(false);
        links_->addChild(link);
        pieces.push_back(piece);
        piecesPositions.push_back(at);
    }
}

void Tutorial_Manager::addBlockers(const std::vector<core::DemoBlockerSpec>& specs) {
    for (const core::DemoBlockerSpec& spec : specs) {
        auto image = std::make_shared<platform::Image>(context_.assets.texture(spec.type));
        if (image->quadWidth() > 0) image->setScale(CELL / image->quadWidth());
        image->setPosition(CELL * float(spec.col), CELL * float(spec.row));
        blockersLayer_->addChild(image);
        blockers.push_back(image);
    }
    // The counter is made only when the first blocker is of this type. boxLoop uses it without a
    // test, so a wooden box script has to begin with one.
    if (!specs.empty() && specs.front().type == "blocker") {
        blocker_counter_tf = std::make_shared<platform::TextField>(100.0f, 60.0f, "3", "WiGuru_2", 48.0f, 0xFFFFFF);
        blocker_counter_tf->setPosition(CELL * float(specs.front().col) + 17.5f, CELL * float(specs.front().row) + 45);
        blockersLayer_->addChild(blocker_counter_tf);
    }
}

void Tutorial_Manager::addBooster(int row, int col, std::string_view kind) {
    booster = std::make_shared<platform::Sprite>();
    auto image = centred(context_, kind, 0, 0);
    if (image->quadWidth() > 0) image->setScale(CELL / image->quadWidth());
    // The picture is centred on the sprite's origin and the sprite on the cell's centre, so
    // scaling and turning the booster keep it in place.
    booster->addChild(image);
    booster->setPosition(CELL * float(col) + HALF, CELL * float(row) + HALF);
    booster->setVisible(false);
    boostersLayer_->addChild(booster);
}

// ---- Common demo steps ---------------------------------------------------------------------

std::shared_ptr<platform::Image> Tutorial_Manager::partOf(int piece, int part) const {
    // An index outside the list gives null, which lets pop() be asked for a piece the script does
    // not have.
    if (piece < 0 || std::size_t(piece) >= pieces.size()) return nullptr;
    return std::static_pointer_cast<platform::Image>(pieces[std::size_t(piece)]->getChildAt(part));
}

// Swaps the item for a flash that brightens to 0.7 over 0.3 seconds and then vanishes. An unknown
// piece returns early without calling flashEnded, so a step that must follow has to hang on a
// piece that exists. The item stays hidden until the scene shows it again.
void Tutorial_Manager::pop(int piece, std::function<void()> flashEnded) {
    auto flash = partOf(piece, FLASH);
    if (!flash) return;
    partOf(piece, GLOW)->setVisible(false);
    partOf(piece, ITEM)->setVisible(false);
    flash->setVisible(true);
    flash->setAlpha(0);
    const platform::Point at = piecesPositions[std::size_t(piece)];
    bursts_->burst("sparkleConfig", "gloss", at.x, at.y, 0.25, 75, 75);
    clock_->tween(flash, kFade, {.to = {{TweenProperty::Alpha, 0.7}}, .onComplete = [flash, flashEnded] {
        flash->setVisible(false);
        if (flashEnded) flashEnded();
    }});
}

void Tutorial_Manager::chainDemo(int first, int count, std::function<void()> done) {
    const platform::Point start = piecesPositions[std::size_t(first)];
    cursor->setVisible(true);
    cursor->setAlpha(1);
    // Starts one unit left of the first piece, so the first glide all but rests there while that
    // piece lights up.
    cursor->setPosition(start.x - 1, start.y);
    for (int k = first; k < first + count; ++k) {
        // Brings back the items that pop() hid in the round before.
        partOf(k, ITEM)->setVisible(true);
        partOf(k, ITEM)->setAlpha(1);
    }
    for (int k = 0; k < count; ++k) {
        const int piece = first + k;
        const platform::Point to = piecesPositions[std::size_t(piece)];
        const bool last = k + 1 == count;
        clock_->tween(cursor, kGlide,
                      {.to = {{TweenProperty::X, to.x}, {TweenProperty::Y, to.y}},
                       .delay = kGlideStep * k,
                       .onStart = [this, piece, k] {
                           auto glow = partOf(piece, GLOW);
                           glow->setVisible(true);
                           glow->setAlpha(0);
                           clock_->tween(glow, kFade, {.to = {{TweenProperty::Alpha, 1.0}}});
                           // The first piece shows no link, since its link would point to a
                           // neighbour outside the chain.
                           if (k == 0 || piece >= links_->numChildren()) return;
                           auto link = links_->getChildAt(piece);
                           link->setVisible(true);
                           link->setAlpha(0);
                           clock_->tween(link, kFade, {.to = {{TweenProperty::Alpha, 1.0}}});
                       },
                       .onComplete = [this, last, first, count, done] {
                           // Every glide carries this callback, but only the last one clears the
                           // links and cursor and passes control on.
                           if (!last) return;
                           for (int i = first; i < first + count && i < links_->numChildren(); ++i)
                               links_->getChildAt(i)->setVisible(false);
                           cursor->setVisible(false);
                           if (done) done();
                       }});
    }
}

// ---- Scripts -------------------------------------------------------------------------------

void Tutorial_Manager::startScript(const core::TutorialScript& script) {
    scene_ = script.scene;
    bubble_tf->setText(context_.text(script.text));
    // The plain pieces must be in the layer first, because replace_pieces swaps them by index.
    addPieces();
    replace_pieces(script.pieces);
    addBlockers(script.blockers);
    if (script.booster) addBooster(script.booster->row, script.booster->col, script.booster->kind);
    if (scene_ == core::TutorialScene::Magnet && booster) {
        booster->setRotation(90);
        bursts_->burst("boosterConfig", "cloud", 472.5f, 337.5f, 0.3, 0, 0);
    }
    if (scene_ == core::TutorialScene::Dynamite && blocker_counter_tf) blocker_counter_tf->setVisible(false);
    if (scene_ == core::TutorialScene::Mixer)
        for (std::size_t i = 0; i < pieces.size(); ++i) partOf(int(i), ITEM)->setBlendMode(platform::BlendMode::Add);
    loop();
}

void Tutorial_Manager::loop() {
    // Rounds restart from callbacks, so this check is what ends the cycle once the tutorial no
    // longer shows. scene_ is read afresh each round.
    if (!showing()) return;
    switch (scene_) {
    case core::TutorialScene::Swipe: swipeLoop(); break;
    case core::TutorialScene::Balloons: balloonLoop(); break;
    case core::TutorialScene::Magnet: magnetLoop(); break;
    case core::TutorialScene::GlassBall: glassLoop(); break;
    case core::TutorialScene::WoodenBox: boxLoop(); break;
    case core::TutorialScene::Dynamite: dynamiteLoop(); break;
    case core::TutorialScene::Mixer: mixerLoop(); break;
    }
}

void Tutorial_Manager::swipeLoop() {
    chainDemo(0, 4, [this] {
        // The four flashes start together and last equally long, so the fourth alone can carry the
        // restart.
        for (int i = 0; i < 3; ++i) pop(i);
        pop(3, [this] { loop(); });
    });
}

void Tutorial_Manager::secondScreen() {
    // Screen one stops wherever it stood; its pieces, links and lists go together.
    clock_->purge();
    // Marks timed steps of the first screen as outdated; the purge above reaches only what runs on
    // clock_.
    ++*pass_;
    if (hasTimeout_) context_.timers.cancel(timeout);
    hasTimeout_ = false;
    // Old links must go with the old pieces: if four stayed, the link of new piece 0 would be
    // child 4 and chainDemo would show the wrong ones.
    links_->removeChildren(true);
    piecesLayer_->removeChildren(true);
    particles_->removeChildren(true);
    pieces.clear();
    piecesPositions.clear();
    // The purge dropped the glide callback that would have hidden the cursor.
    cursor->setVisible(false);
    const core::TutorialScript script = core::balloonScreen();
    scene_ = script.scene;
    bubble_tf->setText(context_.text(script.text));
    addPieces();
    replace_pieces(script.pieces);
    partOf(0, ITEM)->setRotation(45);
    loop();
}

void Tutorial_Manager::balloonLoop() {
    chainDemo(0, 3, [this] {
        // Piece 0 is the balloon. It loses only its glow, while the other two pop and the end of
        // the last flash sends it off.
        partOf(0, GLOW)->setVisible(false);
        pop(1);
        pop(2, [this] { balloonPath(); });
    });
}

void Tutorial_Manager::balloonPath() {
    auto balloon = pieces[0];
    if (!balloonRaised_) {
        // Done once, as the new order lasts through later rounds. From here on, child indices in
        // the layer no longer match cell ids, so replace_pieces must have finished.
        balloonRaised_ = true;
        piecesLayer_->addChild(balloon); // re-adding moves it above every mock piece
    }
    // Six legs start 0.3 seconds apart, the last at 1.5 and ending at 1.85. Leg j pops piece j +
    // 2, which covers pieces 2 to 7, and piece 8 pops on arrival, so the script needs nine pieces
    // for the round to repeat.
    for (int j = 0; j < 6; ++j) {
        const bool last = j == 5;
        clock_->tween(balloon, kGlide,
                      {.to = {{TweenProperty::X, core::BALLOON_PATH[j][0]}, {TweenProperty::Y, core::BALLOON_PATH[j][1]}},
                       .delay = kGlideStep * j,
                       .onStart = [this, j] { pop(j + 2); },
                       .onComplete = [this, j, last, balloon] {
                           if (j == 1) partOf(0, ITEM)->setRotation(135);
                           if (!last) return;
                           partOf(0, ITEM)->setVisible(false);
                           bursts_->burst("boosterConfig", "cloud", balloon->x() + HALF, balloon->y() + HALF, 0.28, 0, 0);
                           pop(8, [this, balloon] {
                               // The balloon's own position has changed by now, so its home comes
                               // from piecesPositions. Items and flashes are reset for the next
                               // round along with it.
                               balloon->setPosition(piecesPositions[0].x, piecesPositions[0].y);
                               partOf(0, ITEM)->setRotation(45);
                               for (std::size_t i = 0; i < pieces.size(); ++i) {
                                   partOf(int(i), ITEM)->setVisible(true);
                                   partOf(int(i), FLASH)->setVisible(false);
                               }
                               ++tutorialRepeatCounter;
                               loop();
                           });
                       }});
    }
}

void Tutorial_Manager::magnetLoop() {
    auto piece = partOf(0, ITEM);
    auto magnet = booster;
    piece->setVisible(true);
    piece->setAlpha(1);
    magnet->setVisible(true);
    const platform::Point m{magnet->x(), magnet->y()};
    clock_->tween(magnet, 0.5, {.to = {{TweenProperty::Scale, 1.5}}, .onComplete = [this, magnet, m] {
        clock_->tween(magnet, 0.5, {.to = {{TweenProperty::Scale, 1.0}}, .onComplete = [this, magnet, m] {
            bursts_->burst("magnetCircleConfig", "blaze", m.x, m.y, 1.0, 0, 0);
            // The scale is already 1.0 here, so this tween changes nothing on screen and serves as
            // a pause of half a second.
            clock_->tween(magnet, 0.5, {.to = {{TweenProperty::Scale, 1.0}}, .transition = "easeOutInElastic",
                                        .onComplete = [this, m] {
                // A burst may come back null, so the pull to the right is set up only when there
                // is one.
                if (auto pull = bursts_->burst("magnetConfig", "blaze", m.x, m.y, 0.5, 0, 0)) {
                    pull->config().gravityX = 500;
                    pull->config().gravityY = 0;
                    pull->setBlendMode(platform::BlendMode::Add);
                }
                later(0.5, [this] {
                    const platform::Point at = piecesPositions[0];
                    bursts_->burst("magnetCircleConfig", "blaze", at.x + HALF, at.y + HALF, 0.3, 0, 0);
                    auto item = partOf(0, ITEM);
                    clock_->tween(item, kFade, {.to = {{TweenProperty::Alpha, 0.0}}, .onComplete = [this, at] {
                        bursts_->burst("sparkleConfig", "gloss", at.x, at.y, 0.25, 75, 75);
                    }});
                    auto flash = partOf(0, FLASH);
                    flash->setAlpha(0);
                    // At 1.2 seconds this outlasts the item's fade of 0.3, so the item has gone
                    // before loop() restores it.
                    clock_->tween(flash, 1.2, {.to = {{TweenProperty::Alpha, 0.7}}, .onComplete = [this, flash] {
                        flash->setVisible(false);
                        loop();
                    }});
                });
            }});
        }});
    }});
}

void Tutorial_Manager::glassLoop() {
    // front() needs at least one blocker in the script.
    auto ball = blockers.front();
    ball->setVisible(true);
    ball->setAlpha(1);
    chainDemo(0, 3, [this, ball] {
        for (int i = 0; i < 3; ++i) pop(i);
        bursts_->burst("glassConfig", "glass", ball->x() + HALF, ball->y() + HALF, 0.3, 0, 0);
        clock_->tween(ball, kFade, {.to = {{TweenProperty::Alpha, 0.0}}, .onComplete = [this] {
            // This delay sits on clock_, so a purge drops it, unlike a step set with later(). The
            // next round starts 0.3 + 0.5 = 0.8 seconds after the chain ends.
            clock_->delayCall([this] { loop(); }, 0.5);
        }});
    });
}

void Tutorial_Manager::boxLoop() {
    auto box = blockers.front();
    box->setVisible(true);
    box->setAlpha(1);
    chainDemo(0, 3, [this, box] {
        for (int i = 0; i < 3; ++i) pop(i);
        // A false answer means the box still stands: the counter is refreshed and the chain plays
        // again. A true one goes on to break the box.
        if (!box_.chain()) {
            blocker_counter_tf->setText(std::to_string(box_.counter));
            blocker_counter_tf->setVisible(box_.shown);
            loop();
            return;
        }
        bursts_->burst("woodConfig", "wood", box->x() + HALF, box->y() + HALF, 0.3, 0, 0);
        clock_->tween(box, kFade, {.to = {{TweenProperty::Alpha, 0.0}}, .onComplete = [this] {
            clock_->delayCall([this] {
                // The count is reset only after the box has faded, just before loop() makes it
                // visible again.
                box_.reset();
                blocker_counter_tf->setText(std::to_string(box_.counter));
                blocker_counter_tf->setVisible(true);
                loop();
            }, 0.5);
        }});
    });
}

void Tutorial_Manager::dynamiteLoop() {
    // This scene uses three blockers, six pieces and a booster by fixed index, so its script must
    // supply them all.
    for (int i = 0; i < 3; ++i) {
        blockers[std::size_t(i)]->setVisible(true);
        blockers[std::size_t(i)]->setAlpha(0);
        clock_->tween(blockers[std::size_t(i)], kFade, {.to = {{TweenProperty::Alpha, 1.0}}});
    }
    for (int i = 0; i < 6; ++i) {
        auto item = partOf(i, ITEM);
        item->setVisible(true);
        item->setAlpha(0);
        platform::TweenSpec spec{.to = {{TweenProperty::Alpha, 1.0}}};
        // All six fades take the same time, so only the last carries the next stage; otherwise it
        // would start six times.
        if (i == 5) spec.onComplete = [this] {
            auto dynamite = booster;
            bursts_->burst("boosterConfig", "cloud", dynamite->x(), dynamite->y(), 0.3, 0, 0);
            dynamite->setVisible(true);
            dynamite->setAlpha(0);
            dynamite->setScale(1);
            // Two tweens run side by side on the dynamite, one for alpha and one for scale. Both
            // take 0.5 seconds, and the scale tween leads on.
            clock_->tween(dynamite, 0.5, {.to = {{TweenProperty::Alpha, 1.0}}});
            clock_->tween(dynamite, 0.5, {.to = {{TweenProperty::Scale, 1.5}}, .onComplete = [this, dynamite] {
                clock_->tween(dynamite, 0.5, {.to = {{TweenProperty::Scale, 1.0}}, .transition = "easeOut",
                                              .onComplete = [this, dynamite] {
                    bursts_->burst("dynamiteConfig", "cloud", dynamite->x(), dynamite->y(), 1.0, 0, 0);
                    dynamite->setVisible(false);
                    for (int p = 0; p < 5; ++p) pop(p);
                    // The flash takes 0.3 seconds and the pause 1.0, which also leaves the boxes
                    // time for their 0.3 second fade. A whole round lasts 0.3 + 0.5 + 0.5 + 0.3 +
                    // 1.0 = 2.6 seconds.
                    pop(5, [this] { later(1.0, [this] { loop(); }); });
                    for (int b = 0; b < 3; ++b) {
                        auto box = blockers[std::size_t(b)];
                        bursts_->burst("woodConfig", "wood", box->x() + HALF, box->y() + HALF, 0.3, 0, 0);
                        clock_->tween(box, kFade, {.to = {{TweenProperty::Alpha, 0.0}}});
                    }
                }});
            }});
        };
        clock_->tween(item, kFade, spec);
    }
}

void Tutorial_Manager::mixerLoop() {
    const int n = int(pieces.size());
    // Three stages follow one another: glows rise for 0.3 seconds, pieces glide for 1.0, glows
    // fade for 0.3. In each, only the last tween carries the callback. With no pieces nothing is
    // started and the scene stands still.
    for (int i = 0; i < n; ++i) {
        auto glow = partOf(i, GLOW);
        glow->setVisible(true);
        glow->setAlpha(0);
        platform::TweenSpec spec{.to = {{TweenProperty::Alpha, 1.0}}};
        if (i + 1 == n) spec.onComplete = [this, n] {
            platform::Random& random = context_.effects;
            const std::vector<int> deal = core::mixerDeal(n, [&random] { return random.nextDouble(); });
            for (int k = 0; k < n; ++k) {
                // deal[k] is the index of the home that piece k moves to: a deal of {2, 0, 1}
                // sends piece 0 to the home of piece 2. piecesPositions itself is not changed, so
                // every round deals out the same set of places.
                const platform::Point to = piecesPositions[std::size_t(deal[std::size_t(k)])];
                platform::TweenSpec glide{.to = {{TweenProperty::X, to.x}, {TweenProperty::Y, to.y}},
                                          .transition = "easeInOutBack"};
                if (k + 1 == n) glide.onComplete = [this, n] {
                    for (int g = 0; g < n; ++g) {
                        platform::TweenSpec out{.to = {{TweenProperty::Alpha, 0.0}}};
                        if (g + 1 == n) out.onComplete = [this] { loop(); };
                        clock_->tween(partOf(g, GLOW), kFade, out);
                    }
                };
                clock_->tween(pieces[std::size_t(k)], 1.0, glide);
            }
        };
        clock_->tween(glow, kFade, spec);
    }
}

// ---- Bubble, Skip and the end ----------------------------------------------------------------

void Tutorial_Manager::bubbleTap() {
    // The decision rests with steps_; this only carries it out, and None leaves the demo running.
    switch (steps_.bubble()) {
    case core::TutorialSteps::Action::SecondScreen: secondScreen(); break;
    case core::TutorialSteps::Action::End: removeTutorial(); break;
    case core::TutorialSteps::Action::None: break;
    }
}

void Tutorial_Manager::skipTutorial() {
    if (steps_.skip() == core::TutorialSteps::Action::End) removeTutorial();
}

void Tutorial_Manager::removeTutorial() {
    // A second tap during the fade must not start another one.
    if (removing_ || cleared_) return;
    removing_ = true;
    // clean() calls this hook again after the fade, so it has to bear two calls.
    if (hooks_.itemsVisibility) hooks_.itemsVisibility();
    // A tap within the first 0.3 seconds finds the fade-in still running, and the two tweens would
    // pull alpha in opposite directions.
    parent_.boardClock.removeTweens(this);
    parent_.boardClock.tween(shared_from_this(), kFade, {.to = {{TweenProperty::Alpha, 0.0}}, .onComplete = [this] {
        // Only the overlay's own clock is emptied: the board's tweens started meanwhile go on.
        clock_->purge();
        clean();
    }});
}

void Tutorial_Manager::clean() {
    if (cleared_) return;
    // Set before the hooks run, so a hook that leads back here returns at once.
    cleared_ = true;
    ++*pass_;
    if (hasTimeout_) context_.timers.cancel(timeout);
    hasTimeout_ = false;
    clock_->purge();
    parent_.boardClock.remove(clock_.get());
    if (hooks_.itemsVisibility) hooks_.itemsVisibility();
    if (hooks_.startPlay) hooks_.startPlay();
    removeTouchHandlers();
    // The layers are also held as members, so removing the overlay's children alone would keep
    // their contents alive. They are null when buildFrame never ran.
    for (auto& layer : {links_, piecesLayer_, blockersLayer_, boostersLayer_, particles_})
        if (layer) layer->removeChildren(true);
    pieces.clear();
    piecesPositions.clear();
    blockers.clear();
    booster = nullptr;
    tutorialRepeatCounter = 0;
    removeChildren(true);
}

} // namespace core::view
