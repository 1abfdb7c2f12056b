#include "app/PictureResidency.h"

namespace app {

namespace {

// Overlapping with some area: pages that only touch the band's edge are not near.
bool overlaps(const platform::Rectangle& a, const platform::Rectangle& b) {
    return a.top() < b.bottom() && b.top() < a.bottom() && a.left() < b.right() && b.left() < a.right();
}

} // namespace

WantedPictures wantedPictures(const ResidencyScene& scene) {
    WantedPictures wanted;
    wanted.menuBackground = scene.menuShown;
    wanted.story = scene.storyShown;
    const bool levelHidesMap = !scene.mapOnScreen && scene.level == LevelPhase::Playing;
    // Only the height widens: the map scrolls up and down.
    const platform::Rectangle band{scene.view.x, scene.view.y - scene.view.height, scene.view.width,
                                   scene.view.height * 3.0f};
    for (const platform::Rectangle& page : scene.mapPages)
        wanted.mapPages.push_back(!levelHidesMap && overlaps(page, band));
    return wanted;
}

} // namespace app
