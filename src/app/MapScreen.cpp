/*
 * Shows the map layer in place of the level layer and brings the bars in through a callback, after
 * a fade or after the darkening lifts. The music is started on the darkening path, and closing
 * just calls the quit callback.
 */
#include "app/MapScreen.h"

#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/Sound_Manager.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Sprite.h"

namespace app {

MapScreen::MapScreen(MapScreenParts parts) : parts_(std::move(parts)) {
    parts_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

MapScreen::~MapScreen() { parts_.gui.kit.native.removeCloseOperation(kScreen); }

void MapScreen::open() {
    gui::GuiKit& gui = parts_.gui;
    gui.kit.native.curScreen = kScreen;
    parts_.mapStage.setVisible(true);
    parts_.levelStage.setVisible(false);
    platform::Sprite* map = parts_.map ? parts_.map() : nullptr;
    // An alpha of exactly 0 selects the fade; a missing map takes the darkening path.
    if (map != nullptr && map->alpha() == 0.0f) {
        // Rebuilt while a level was in front: the map fades in, without the darkening.
        gui.kit.juggler.tween(map->shared_from_this(), kFadeInSeconds,
                              {.to = {{platform::TweenProperty::Alpha, 1.0}}, .onComplete = parts_.slideBarsIn});
        return;
    }
    gui.animations.getDark(false, [this] {
        parts_.sound.handle_music(kScreen);
        // The callbacks are optional, so each is tested before its call.
        if (parts_.slideBarsIn) parts_.slideBarsIn();
    });
}

void MapScreen::close() {
    if (parts_.quit) parts_.quit();
}

} // namespace app
