#pragma once

// A shipped level as a whole program scene, for `chainpaw --screen level:N`: it loads the baked
// board pictures, fonts and particle settings from the package files, reads level N from the
// packaged first location and plays it on the application's clocks. A platform::ScreenSwitch
// runs it for a "level:N" screen.

#include "platform/shell/GameHooks.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace core::view {

class LevelDemoScene : public platform::GameHooks {
public:
    using Texts = std::function<std::string(std::string_view)>;

    explicit LevelDemoScene(Texts texts = {});
    ~LevelDemoScene() override;

    void onStart(platform::Application& app) override;
    void onBack() override;
    void onStop() override;
    std::string currentScreenName() const override;
    platform::Point layoutToStage(platform::Point layout) const override;
    platform::ShotLayout shotLayout() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    Texts texts_;
};

} // namespace core::view
