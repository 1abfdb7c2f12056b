#include "app/PictureKeeper.h"

#include "platform/assets/AssetStore.h"
#include "platform/display/Texture.h"

namespace app {

PictureKeeper::PictureKeeper(platform::AssetStore& assetsGUI, platform::AssetStore& assetsLocation)
    : assetsGUI_(assetsGUI), assetsLocation_(assetsLocation) {}

void PictureKeeper::apply(const WantedPictures& wanted) {
    for (std::size_t k = 0; k < wanted.mapPages.size(); ++k)
        keep(assetsLocation_, assetsLocation_.getTexture(mapPageName(static_cast<int>(k))), wanted.mapPages[k]);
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
