#include "app/PictureKeeper.h"

#include "platform/assets/AssetStore.h"
#include "platform/display/Texture.h"

namespace app {

PictureKeeper::PictureKeeper(platform::AssetStore& assetsGUI, platform::AssetStore& assetsLocation)
    : assetsGUI_(assetsGUI), assetsLocation_(assetsLocation) {}

void PictureKeeper::apply(const WantedPictures& wanted) {
    // In the rule's order: the page the view reaches first is asked for first.
    for (const int k : wanted.mapPageOrder)
        if (k >= 0 && static_cast<std::size_t>(k) < wanted.mapPages.size())
            keep(assetsLocation_, assetsLocation_.getTexture(mapPageName(k)), wanted.mapPages[static_cast<std::size_t>(k)]);
    keep(assetsGUI_, assetsGUI_.getTexture(kMenuBackground), wanted.menuBackground);
    keep(assetsLocation_, assetsLocation_.getTexture(kStoryPage), wanted.story);
}

void PictureKeeper::keep(platform::AssetStore& store, const std::shared_ptr<platform::Texture>& texture, bool wanted) {
    if (!texture) return;
    // Sent away again each frame: a draw of it on the spot (a glide faster than its return) may
    // have put a copy back in the renderer.
    if (wanted)
        store.bringBack(texture->pixels());
    else
        store.sendAway(texture->pixels());
}

} // namespace app
