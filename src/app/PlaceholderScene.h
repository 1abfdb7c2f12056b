#pragma once

// The scene the program shows until the real start-up is in place: the blue background over the
// layout space, the five pieces and a title from the baked assets when they are there, and a
// piece that turns on the frame clock. It also answers the scripted driver's questions.

#include <memory>
#include <string>

#include "platform/shell/GameHooks.h"

namespace platform {
class DisplayObject;
class Sprite;
class TextureAtlas;
} // namespace platform

class PlaceholderScene : public platform::GameHooks {
public:
    static constexpr float kLayoutHeight = 1920.0f;
    static constexpr std::uint32_t kBackgroundColor = 0x0082DD;

    void onStart(platform::Application& app) override;
    void onResize(int width, int height) override;
    void onBack() override;
    std::string currentScreenName() const override { return "placeholder"; }
    platform::Point layoutToStage(platform::Point layout) const override;

private:
    void build();
    void addPieces(const platform::TextureAtlas* atlas);
    void addTitle();
    void addTurningThing(const platform::TextureAtlas* atlas);
    void layout(int stageWidth, int stageHeight);
    std::shared_ptr<platform::TextureAtlas> loadAtlas(const std::string& name) const;

    platform::Application* app_ = nullptr;
    std::shared_ptr<platform::Sprite> root_;
    std::shared_ptr<platform::DisplayObject> background_;
    std::shared_ptr<platform::Sprite> content_; // centred in the layout width
    float scale_ = 1.0f;
};
