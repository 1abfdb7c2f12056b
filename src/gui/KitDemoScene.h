#pragma once

// The kit demo as a whole program scene: it loads the baked GUI atlases, fonts and the menu
// track from the package files, builds the kit over the application's services and shows
// KitDemo. `KitDemoSwitch` runs it for `--screen kit` and hands every other launch to the
// program's own scene.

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

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

class KitDemoSwitch : public platform::GameHooks {
public:
    explicit KitDemoSwitch(platform::GameHooks& otherwise) : otherwise_(otherwise) {}

    void onStart(platform::Application& app) override;
    void onResize(int width, int height) override { active().onResize(width, height); }
    void onBack() override { active().onBack(); }
    void onActivate() override { active().onActivate(); }
    void onDeactivate() override { active().onDeactivate(); }
    void onStop() override { active().onStop(); }
    std::string currentScreenName() const override { return active().currentScreenName(); }
    platform::Point layoutToStage(platform::Point layout) const override { return active().layoutToStage(layout); }

private:
    platform::GameHooks& active() const { return useKit_ ? static_cast<platform::GameHooks&>(kit_) : otherwise_; }

    platform::GameHooks& otherwise_;
    mutable KitDemoScene kit_;
    bool useKit_ = false;
};

} // namespace gui
