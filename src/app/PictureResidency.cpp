#include "app/PictureResidency.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "gui/DragScroll.h"

namespace app {

namespace {

// Overlapping with some area: pages that only touch the band's edge are not near.
bool overlaps(const platform::Rectangle& a, const platform::Rectangle& b) {
    return a.top() < b.bottom() && b.top() < a.bottom() && a.left() < b.right() && b.left() < a.right();
}

// The view widened up and down (the map scrolls only so).
platform::Rectangle widened(const platform::Rectangle& view, float up, float down) {
    return {view.x, view.top() - up, view.width, view.height + up + down};
}

// Up or down the map from the view's middle to the page; 0 when the page holds the middle.
float distanceFromView(const platform::Rectangle& page, const platform::Rectangle& view) {
    const float middle = view.top() + view.height / 2.0f;
    return std::max({0.0f, page.top() - middle, middle - page.bottom()});
}

std::vector<int> nearestFirst(const ResidencyScene& scene) {
    std::vector<int> order(scene.mapPages.size());
    std::iota(order.begin(), order.end(), 0);
    const auto ahead = [&scene](const platform::Rectangle& page) {
        const bool below = page.top() + page.height / 2.0f > scene.view.top() + scene.view.height / 2.0f;
        return scene.viewMotion != 0.0f && below == (scene.viewMotion > 0.0f);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& pageA = scene.mapPages[static_cast<std::size_t>(a)];
        const auto& pageB = scene.mapPages[static_cast<std::size_t>(b)];
        const float distanceA = distanceFromView(pageA, scene.view);
        const float distanceB = distanceFromView(pageB, scene.view);
        if (distanceA != distanceB) return distanceA < distanceB;
        return ahead(pageA) && !ahead(pageB);
    });
    return order;
}

} // namespace

WantedPictures wantedPictures(const ResidencyScene& scene) {
    WantedPictures wanted;
    wanted.menuBackground = scene.menuShown;
    wanted.story = scene.storyShown;
    const bool levelHidesMap = !scene.mapOnScreen && scene.level == LevelPhase::Playing;
    const float screen = scene.view.height;
    const float reach = gui::DragScroll::glideReach(scene.viewMotion);
    const bool down = scene.viewMotion > 0.0f;
    const platform::Rectangle band = widened(scene.view, screen + (down ? 0.0f : reach), screen + (down ? reach : 0.0f));
    // What the next frame's move may bring onto the screen: twice this one's, and a small margin.
    const float nextMove = 2.0f * std::abs(scene.viewMotion) + screen / 32.0f;
    const platform::Rectangle reached = widened(scene.view, nextMove, nextMove);
    for (std::size_t k = 0; k < scene.mapPages.size(); ++k) {
        const platform::Rectangle& page = scene.mapPages[k];
        const bool pageWanted = !levelHidesMap && overlaps(page, band);
        const bool ready = k >= scene.mapPagesReady.size() || scene.mapPagesReady[k];
        wanted.mapPages.push_back(pageWanted);
        wanted.mapTiles.push_back(pageWanted && (ready || overlaps(page, reached)));
    }
    wanted.mapPageOrder = nearestFirst(scene);
    return wanted;
}

float MapMotion::moved(const std::optional<platform::Rectangle>& view) {
    if (!view) {
        lastTop_.reset();
        return 0.0f;
    }
    const float moved = lastTop_ ? view->top() - *lastTop_ : 0.0f;
    lastTop_ = view->top();
    return std::abs(moved) >= view->height ? 0.0f : moved;
}

} // namespace app
