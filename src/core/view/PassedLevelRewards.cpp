/*
 * Plays the show of newly won stars as a chain of steps, each started by the end of the one
 * before: the backdrop's fade starts the flights, and the third star's landing starts the
 * lightings. Each lighting brings a star on, sends its key off and pours its coins; a set landing
 * among the last star's coins leads to the stored `win`. The steps that drive the chain carry the
 * run number they were made in, and `clean` raises that number, so steps of an ended run fall
 * through. When the schedule has nothing to show, `win` is called directly and no scene is built.
 */
#include "core/view/PassedLevelRewards.h"

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/TimerGroup.h"

namespace core::view {

namespace {

using platform::TweenProperty;
using T = RewardTiming;

// Two places in the reward layer, with the scale and rotation a star is built with. Only the
// position is animated between the two places.
struct Flight {
    platform::Point from, to;
    float scale, rotation;
};

// The stars' and the holders' places in the reward layer: where each starts and rests.
constexpr Flight kStarFlights[3] = {
    {{-200, 1240}, {283, 367}, 0.8f, -20},
    {{1280, 1280}, {800, 367}, 0.8f, 20},
    {{540, -200}, {540, 250}, 1.0f, 0},
};
constexpr Flight kHolderFlight{{0, 1450}, {280, 800}, 1, 0};
constexpr Flight kBagFlight{{1080, 1450}, {800, 800}, 1, 0};
// The bursts of landing coins appear here, close to the coins' own end points, which spread over x
// 750 to 850 at y 780.
constexpr platform::Point kBagMouth{820, 755};
constexpr float kHeapWindowWidth = 300, kHeapWindowHeight = 160;
// The star pictures are the small ones of the progress bar; the sequence shows them large.
constexpr float kStarFace = 3.5f;
// The bag is drawn for a small icon; here it holds the heap's 300-unit window.
constexpr float kBagScale = 2.0f;

// With the pivot in the middle, a position places the picture's centre, and scaling and turning
// leave that centre where it is.
std::shared_ptr<platform::Image> centred(const BoardContext& context, std::string_view name) {
    auto image = std::make_shared<platform::Image>(context.assets.texture(name));
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    return image;
}

// A Bezier curve: it starts at p0, ends at p2 and is only pulled towards p1. With x values 0, 100
// and 0, t = 0.5 gives 2 * 0.5 * 0.5 * 100 = 50.
platform::Point quadratic(platform::Point p0, platform::Point p1, platform::Point p2, double t) {
    const double u = 1 - t;
    return {float(u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x), float(u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y)};
}

// The same with two pulling points. The four weights add up to 1; at t = 0.5 they are 1/8, 3/8,
// 3/8 and 1/8.
platform::Point cubic(platform::Point p0, platform::Point p1, platform::Point p2, platform::Point p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * t * t * u, d = t * t * t;
    return {float(a * p0.x + b * p1.x + c * p2.x + d * p3.x), float(a * p0.y + b * p1.y + c * p2.y + d * p3.y)};
}

// A real in [low, high] from the visual stream.
double between(platform::Random& random, double high, double low) { return low + random.nextDouble() * (high - low); }

} // namespace

// ---- Star ------------------------------------------------------------------------------------

Star::Star(const BoardContext& context) : context_(context) {
    inactive = centred(context, "level_noStar");
    active = centred(context, "level_star");
    inactive->setVisible(false);
    active->setVisible(false);
    // The enlargement sits on a sprite between the star and its pictures, so `activate` can
    // animate the lit picture from 0 to 1 and the owner can scale the star without either
    // disturbing this factor.
    auto face = std::make_shared<platform::Sprite>();
    face->setScale(kStarFace);
    face->addChild(inactive);
    face->addChild(active);
    addChild(face);
}

// True from the moment `activate` starts, although the lit picture still has scale 0 then.
bool Star::lit() const { return active->visible(); }

void Star::showLit() {
    active->setScale(1);
    active->setVisible(true);
}

void Star::activate() {
    active->setVisible(true);
    active->setScale(0);
    platform::Juggler& clock = context_.boardClock;
    auto image = active;
    // The scale goes 0, 1.5, 1.0, 1.1 and then swings between 1.1 and 0.9. Each tween starts when
    // the one before ends, because two at once would both write the scale. The callbacks hold the
    // picture and the clock, not the star.
    clock.tween(image, T::STAR_GROW, {.to = {{TweenProperty::Scale, 1.5}}, .onComplete = [image, &clock] {
        clock.tween(image, T::STAR_GROW, {.to = {{TweenProperty::Scale, 1.0}}, .onComplete = [image, &clock] {
            clock.tween(image, 1.0, {.to = {{TweenProperty::Scale, 1.1}}, .onComplete = [image, &clock] {
                clock.tween(image, 1.0, {.to = {{TweenProperty::Scale, 0.9}}, .repeatCount = 0, .reverse = true});
            }});
        }});
    }});
}

// ---- PassedLevelRewards --------------------------------------------------------------------

PassedLevelRewards::PassedLevelRewards(const BoardContext& context) : context_(context) {
    backdropLayer_ = std::make_shared<platform::Sprite>();
    starsLayer_ = std::make_shared<platform::Sprite>();
    keysLayer_ = std::make_shared<platform::Sprite>();
    moneyLayer_ = std::make_shared<platform::Sprite>();
    // Layers are drawn in the order they are added, so the backdrop lies behind all the rest and
    // the money in front.
    for (auto& layer : {backdropLayer_, starsLayer_, keysLayer_, moneyLayer_}) addChild(layer);
    bursts_ = std::make_unique<Bursts>(context_, *moneyLayer_);
    setTouchable(false);
}

void PassedLevelRewards::later(double seconds, std::function<void()> step) {
    // The weak pointer dies with this object, so `this` is touched only after the lock succeeds.
    // The step is then dropped if another run has begun or this one is over.
    context_.timers.after(seconds, [run = std::weak_ptr<int>(run_), id = *run_, this, step = std::move(step)] {
        const auto current = run.lock();
        if (current && *current == id && running_) step();
    });
}

std::shared_ptr<Star> PassedLevelRewards::star(int index) const {
    return index == 0 ? starFirst : index == 1 ? starSecond : starThird;
}

void PassedLevelRewards::showRewards(int storedStars, int earnedStars, std::function<void()> win) {
    // This must come first: it ends a show still in progress and raises the run number before the
    // new callbacks copy it.
    clean();
    schedule_ = rewardSchedule(storedStars, earnedStars);
    // With 1 star stored and 3 earned the counter is 2, `showStarFirst` is false and
    // `showStarSecond` is true.
    showStarsCounter = earnedStars - storedStars;
    showStarFirst = storedStars < 1;
    showStarSecond = storedStars < 2;
    if (schedule_.winAtOnce) {
        handedOver_ = true;
        if (win) win();
        return;
    }
    win_ = std::move(win);
    // Set before the first tween is made, since each guarded step tests it.
    running_ = true;
    build();
    // Child 0 is the black quad, which exists only once `build` has run.
    auto backdrop = backdropLayer_->getChildAt(0);
    context_.boardClock.tween(backdrop, T::BACKDROP_FADE,
                              {.to = {{TweenProperty::Alpha, T::BACKDROP_ALPHA}},
                               .onComplete = [this, run = std::weak_ptr<int>(run_), id = *run_] {
                                   // The same guard as in `later`, written out because this step
                                   // hangs on a tween and not on a timer.
                                   if (auto current = run.lock(); current && *current == id && running_) starsComeIn();
                               }});
}

void PassedLevelRewards::build() {
    auto backdrop = std::make_shared<platform::Quad>(1080.0f, 1300.0f, 0x000000);
    backdrop->setY(50);
    backdrop->setAlpha(0);
    backdropLayer_->addChild(backdrop);

    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<Star>(context_);
        const Flight& f = kStarFlights[i];
        s->setPosition(f.from.x, f.from.y);
        s->setScale(f.scale);
        s->setRotation(f.rotation);
        // The grey picture stays visible under the lit one, so a star not earned still shows its
        // place.
        s->inactive->setVisible(true);
        if (schedule_.litFromStart[std::size_t(i)]) s->showLit();
        starsLayer_->addChild(s);
        (i == 0 ? starFirst : i == 1 ? starSecond : starThird) = s;
    }

    keyHolder_ = centred(context_, "key_holder");
    keyHolder_->setPosition(kHolderFlight.from.x, kHolderFlight.from.y);
    keysLayer_->addChild(keyHolder_);
    // Keys are made only for stars that will light up. Each waits at scale 0 at its star's resting
    // place; the other slots in `keys` stay null.
    for (const StarLighting& lighting : schedule_.lightings) {
        auto key = centred(context_, "resource_key");
        const platform::Point at = kStarFlights[lighting.star].to;
        key->setPosition(at.x, at.y);
        key->setScale(0);
        keysLayer_->addChild(key);
        keys[std::size_t(lighting.key)] = key;
    }

    // The heap rises inside a window over the bag's upper part, so more of it shows as it rises.
    bagGroup_ = std::make_shared<platform::Sprite>();
    bag_ = centred(context_, "bag_with_coins");
    bag_->setScale(kBagScale);
    heapWindow_ = std::make_shared<platform::Sprite>();
    // The group's origin is the bag's centre. For a picture 100 units high, drawn from -100 to
    // 100, the window's top is at -100 - 40 = -140 and its bottom at 20, so it covers the bag's
    // upper part and a strip above it.
    heapWindow_->setPosition(-kHeapWindowWidth / 2, -bag_->quadHeight() * kBagScale / 2 - kHeapWindowHeight / 4);
    heapWindow_->setClipRect(platform::Rectangle{0, 0, kHeapWindowWidth, kHeapWindowHeight});
    heap_ = std::make_shared<platform::Image>(context_.assets.texture("coins_heap"));
    // The heap starts at y 140 in a window 160 high, so just its top 20 units show before the
    // first rise.
    heap_->setPosition((kHeapWindowWidth - heap_->quadWidth()) / 2, kHeapWindowHeight - 20);
    heapWindow_->addChild(heap_);
    // Added before the bag, so that the bag is drawn over the heap and the coins seem to lie
    // inside it.
    bagGroup_->addChild(heapWindow_);
    bagGroup_->addChild(bag_);
    bagGroup_->setPosition(kBagFlight.from.x, kBagFlight.from.y);
    moneyLayer_->addChild(bagGroup_);
}

void PassedLevelRewards::starsComeIn() {
    platform::Juggler& clock = context_.boardClock;
    for (int i = 0; i < 3; ++i) {
        const Flight& f = kStarFlights[i];
        platform::TweenSpec spec{.to = {{TweenProperty::X, f.to.x}, {TweenProperty::Y, f.to.y}},
                                 .transition = "easeOutBack"};
        // The three stars fly for the same time, so one of them is enough to report that all have
        // landed. The holder and the bag have their own flight time, which nothing waits for.
        if (i == 2) {
            spec.onComplete = [this, run = std::weak_ptr<int>(run_), id = *run_] {
                if (auto current = run.lock(); current && *current == id && running_) switchOn();
            };
        }
        clock.tween(star(i), T::STAR_FLIGHT, spec);
    }
    clock.tween(keyHolder_, T::HOLDER_FLIGHT,
                {.to = {{TweenProperty::X, kHolderFlight.to.x}, {TweenProperty::Y, kHolderFlight.to.y}},
                 .transition = "easeOutBack"});
    clock.tween(bagGroup_, T::HOLDER_FLIGHT,
                {.to = {{TweenProperty::X, kBagFlight.to.x}, {TweenProperty::Y, kBagFlight.to.y}},
                 .transition = "easeOutBack"});
}

void PassedLevelRewards::switchOn() {
    // All lightings are queued in this one pass and kept apart by their delays. The counter
    // therefore falls as they are queued, not as the stars light up.
    for (std::size_t i = 0; i < schedule_.lightings.size(); ++i) {
        const StarLighting& lighting = schedule_.lightings[i];
        const bool last = i + 1 == schedule_.lightings.size();
        --showStarsCounter;
        // `lighting` is captured by value, because the step runs long after this loop.
        later(lighting.delay, [this, lighting] {
            star(lighting.star)->activate();
            const platform::Point at = kStarFlights[lighting.star].to;
            if (auto burst = bursts_->burst("starsWinConfig", "star_active", at.x, at.y, T::STAR_BURST, 0, 0))
                moneyLayer_->setChildIndex(burst.get(), 0);
            flyKey(lighting);
        });
        // The coins of one star share these two values, and each star has its own pair: landings
        // are counted per star, and the heap rises once per star.
        auto landed = std::make_shared<int>(0);
        auto heapRisen = std::make_shared<bool>(false);
        // These timers leave out the lighting's delay, because `makeCoin` adds it to the flight.
        // Coin k thus starts about COIN_INTERVAL * k + delay after this call, plus its random
        // extra.
        for (int coin = 0; coin < T::COINS_PER_STAR; ++coin)
            later(T::COIN_INTERVAL * coin,
                  [this, lighting, last, landed, heapRisen] { makeCoin(lighting, last, landed, heapRisen); });
    }
}

void PassedLevelRewards::flyKey(const StarLighting& lighting) {
    auto key = keys[std::size_t(lighting.key)];
    if (!key) return;
    const platform::Point p0 = kStarFlights[lighting.star].to;
    // The two middle points pull each key through the centre of the column, whichever star it
    // leaves from.
    const platform::Point p1{540, 400}, p2{540, 500};
    const platform::Point p3{lighting.landing.x, lighting.landing.y};
    platform::Juggler& clock = context_.boardClock;
    auto flight = std::make_shared<platform::Tween>(nullptr, T::KEY_FLIGHT, "easeInOut");
    // The tween has no target object; it runs t from 0 to 1 and the function places the key. The
    // scale goes from 0.5 to 1.5 along the way, so the key appears at half size when the flight
    // begins.
    flight->animate(
        [key, p0, p1, p2, p3](double t) {
            const platform::Point at = cubic(p0, p1, p2, p3, t);
            key->setPosition(at.x, at.y);
            key->setScale(float(0.5 + t));
        },
        0.0, 1.0);
    flight->setOnComplete([this, key, &clock] {
        bursts_->burst("starsWinConfig", "gloss", key->x(), key->y(), T::STAR_BURST, 0, 0);
        // Moved to the front of its layer on landing, so the holder and the other keys don't cover
        // it.
        keysLayer_->setChildIndex(key.get(), keysLayer_->numChildren() - 1);
        // A key that lands at scale 1.5 swells to 2.0 and returns to 1.5. The second target is
        // worked out when the first tween has ended.
        clock.tween(key, 0.5, {.to = {{TweenProperty::Scale, key->scaleX() + 0.5}}, .onComplete = [key, &clock] {
            clock.tween(key, 0.5, {.to = {{TweenProperty::Scale, key->scaleX() - 0.5}}});
        }});
    });
    clock.add(flight);
    clock.tween(key, T::KEY_TURN, {.to = {{TweenProperty::Rotation, lighting.landing.rotation}}});
}

void PassedLevelRewards::makeCoin(const StarLighting& lighting, bool last, std::shared_ptr<int> landed,
                                  std::shared_ptr<bool> heapRisen) {
    platform::Random& random = context_.effects;
    auto coin = centred(context_, "money");
    const platform::Point p0 = kStarFlights[lighting.star].to;
    coin->setPosition(p0.x, p0.y);
    coin->setScale(0.6f);
    // The coin sits on its star unseen until its delay is over; the start callback fades it in.
    coin->setAlpha(0);
    moneyLayer_->addChild(coin);
    // `between` takes the upper bound first, so this is a delay from 0 to COIN_EXTRA_MAX.
    const double extra = between(random, T::COIN_EXTRA_MAX, 0);
    // The pulling point lies at x 1050 to 1550 and y -150 to 150, so the coins swing up to the
    // right before they drop into the bag, each on a path of its own.
    const platform::Point p1{float(1300 + between(random, 250, -250)), float(between(random, 150, -150))};
    const platform::Point p2{float(800 + between(random, 50, -50)), 780};
    platform::Juggler& clock = context_.boardClock;
    const double delay = lighting.delay + extra;
    auto flight = std::make_shared<platform::Tween>(nullptr, T::COIN_FLIGHT);
    flight->setDelay(delay);
    flight->animate(
        [coin, p0, p1, p2](double t) {
            const platform::Point at = quadratic(p0, p1, p2, t);
            coin->setPosition(at.x, at.y);
        },
        0.0, 1.0);
    flight->setOnStart([this, coin, heapRisen, &clock] {
        clock.tween(coin, T::COIN_FADE, {.to = {{TweenProperty::Alpha, 1.0}}});
        // Only the first coin of a star to take off lifts the heap.
        if (*heapRisen || !heap_) return;
        *heapRisen = true;
        // The target is reckoned from the heap's present height, so the next star's lift adds to
        // this one.
        clock.tween(heap_, T::HEAP_RISE_TIME, {.to = {{TweenProperty::Y, heap_->y() - T::HEAP_RISE}}});
    });
    flight->setOnComplete([this, coin, last, landed, run = std::weak_ptr<int>(run_), id = *run_] {
        // Done before the guard, so the coin leaves the screen even if its run is over.
        coin->removeFromParent(true);
        const auto current = run.lock();
        if (!current || *current != id || !running_) return;
        // The count includes this coin: the first landing passes 1.
        coinLanded(last, ++*landed);
    });
    clock.add(flight);
}

void PassedLevelRewards::coinLanded(bool last, int landings) {
    platform::Juggler& clock = context_.boardClock;
    if (bagGroup_) {
        auto bag = bagGroup_;
        clock.tween(bag, T::BAG_PULSE, {.to = {{TweenProperty::Scale, 1.2}}, .onComplete = [bag, &clock] {
            clock.tween(bag, T::BAG_PULSE, {.to = {{TweenProperty::Scale, 1.0}}});
        }});
    }
    bursts_->burst("coinsConfig", "money", kBagMouth.x, kBagMouth.y, 0.3, 0, 0);
    // An exact match, so the hand-over is queued once, by one landing among the last star's coins.
    // Landings before and after it only pulse the bag and add a burst.
    if (!last || landings != T::HANDOVER_LANDING) return;
    later(T::WIN_DELAY, [this] {
        handedOver_ = true;
        running_ = false;
        // `win_` is moved out and the state is settled before the call, so `win` may itself call
        // `clean`, which resets `win_`, without destroying the function being run.
        if (auto win = std::move(win_)) win();
    });
}

void PassedLevelRewards::clean() {
    // Callbacks compare their copy with this number: one made in run 1 finds 2 and does nothing.
    // The counter object itself stays, as their weak pointers refer to it.
    ++*run_;
    running_ = false;
    win_ = nullptr;
    // Only the contents go. The four layers stay attached and `build` fills them again; the member
    // pointers are cleared below so that the old scene isn't used by mistake.
    for (auto& layer : {backdropLayer_, starsLayer_, keysLayer_, moneyLayer_}) layer->removeChildren(true);
    starFirst = starSecond = starThird = nullptr;
    keys = {};
    keyHolder_ = bag_ = heap_ = nullptr;
    bagGroup_ = heapWindow_ = nullptr;
}

} // namespace core::view
