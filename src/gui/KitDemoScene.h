#pragma once

// The kit demo as a whole program scene: it loads the baked GUI atlases, fonts and the menu
// track from the package files, builds the kit over the application's services and shows
// KitDemo; a platform::ScreenSwitch runs it for `--screen kit`.

#include <memory>
#include <string>

#include "platform/shell/GameHooks.h"

namespace gui {

class KitDemoScene : public platform::GameHooks {
public:
    KitDemoScene();
    ~KitDemoScene() override;

    void onStart(platform::Application& app) override;
    void onBack() override;
    void onActivate() override;
    void onDeactivate() override;
    // Everything built over the application goes while its services still exist.
    void onStop() override;
    std::string currentScreenName() const override;
    platform::Point layoutToStage(platform::Point layout) const override;
    platform::ShotLayout shotLayout() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace gui
