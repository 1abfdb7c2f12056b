/*
 * Builds a simple scene of a background, a title, a row of five pieces and one turning piece, and
 * fits it to the stage. Starting stores the application, builds the display tree once and lays it
 * out; later resizes only repeat the layout. Everything is placed in units where the screen is
 * 1920 high, and a single scale on the root turns these into stage units. Missing assets are
 * logged and their pictures left out or replaced, so the scene still starts.
 */
#include "app/PlaceholderScene.h"

#include <array>

#include "platform/animation/Juggler.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Storage.h"
#include "platform/shell/Application.h"

using namespace platform;

namespace {

// The column everything stands in, as wide as a 9:16 screen's layout width.
constexpr float kColumnWidth = 1080.0f;
// Serves both as the font's file name and as the name it is registered under, which the title then
// asks for.
constexpr const char* kTitleFont = "WiGuru_2";
// Texture names in the atlas, in the order the pieces stand from left to right.
constexpr std::array<const char*, 5> kPieces = {"chip_blue", "chip_green", "chip_red", "chip_yellow", "chip_purple"};

} // namespace

// The order matters: building reads `app_`, and the layout changes objects that building creates.
void PlaceholderScene::onStart(Application& app) {
    app_ = &app;
    build();
    layout(static_cast<int>(app.stage().stageWidth()), static_cast<int>(app.stage().stageHeight()));
}

void PlaceholderScene::build() {
    root_ = std::make_shared<Sprite>();
    background_ = std::make_shared<Quad>(kColumnWidth, kLayoutHeight, kBackgroundColor);
    // Added before the content, so it is drawn behind it.
    root_->addChild(background_);
    content_ = std::make_shared<Sprite>();
    root_->addChild(content_);
    app_->stage().setColor(kBackgroundColor);
    app_->stage().addChild(root_);

    const auto atlas = loadAtlas("menu_0");
    addTitle();
    addPieces(atlas.get());
    addTurningThing(atlas.get());
}

// Returns null both when a file is absent and when the pair cannot be decoded, so callers have one
// case to handle; only the second is logged as a warning.
std::shared_ptr<TextureAtlas> PlaceholderScene::loadAtlas(const std::string& name) const {
    const FileRoot& package = app_->storage().package();
    auto xml = package.readText("atlases/" + name + ".xml");
    auto png = package.readBytes("atlases/" + name + ".png");
    if (!xml || !png) {
        app_->log().info("placeholder: no atlas '" + name + "' in " + package.root().string());
        return nullptr;
    }
    try {
        return TextureAtlas::fromXml(Texture::fromPng(*png), *xml);
    } catch (const std::exception& e) {
        app_->log().warn("placeholder: atlas '" + name + "' cannot be used: " + e.what());
        return nullptr;
    }
}

// Without a usable font the title is skipped and the rest of the scene goes on.
void PlaceholderScene::addTitle() {
    const auto fontFile = app_->storage().package().root() / "fonts" / (std::string(kTitleFont) + ".fnt");
    try {
        app_->stage().fonts().registerFont(kTitleFont, BitmapFont::fromFile(fontFile.string()));
    } catch (const std::exception& e) {
        app_->log().info(std::string("placeholder: no title font: ") + e.what());
        return;
    }
    auto title = std::make_shared<TextField>(kColumnWidth, 140.0f, "Chainpaw", kTitleFont, 110.0f, 0xFFFFFF);
    title->setHAlign(HAlign::Center);
    title->setY(420.0f);
    content_->addChild(title);
}

void PlaceholderScene::addPieces(const TextureAtlas* atlas) {
    if (!atlas) return;
    constexpr float kSpacing = 180.0f;
    // Centres the row on the column: 540 - 180 * 4 / 2 puts the first piece at 180 and the fifth
    // at 900.
    const float firstX = kColumnWidth / 2 - kSpacing * (kPieces.size() - 1) / 2;
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        auto texture = atlas->texture(kPieces[i]);
        // A missing picture leaves a gap, since positions follow the index and not the number of
        // pieces added.
        if (!texture) continue;
        auto piece = std::make_shared<Image>(texture);
        piece->setPivot(texture->width() / 2, texture->height() / 2);
        piece->setPosition(firstX + kSpacing * static_cast<float>(i), 1250.0f);
        content_->addChild(piece);
    }
}

// Falls back to a plain square when the atlas or its picture is missing, so something always
// turns.
void PlaceholderScene::addTurningThing(const TextureAtlas* atlas) {
    std::shared_ptr<DisplayObject> thing;
    if (auto texture = atlas ? atlas->texture("chip_yellow") : nullptr) {
        thing = std::make_shared<Image>(texture);
        thing->setScale(1.6f);
    } else {
        thing = std::make_shared<Quad>(200.0f, 200.0f, 0xF9AC00);
    }
    // The pivot is the middle of the unscaled picture, so it turns on the spot.
    thing->setPivot(thing->width() / thing->scaleX() / 2, thing->height() / thing->scaleY() / 2);
    thing->setPosition(kColumnWidth / 2, 1580.0f);
    content_->addChild(thing);
    // A full turn ends looking as it began, so the repeats join without a jump.
    app_->juggler().tween(thing, 3.0, {.to = {{TweenProperty::Rotation, 360.0}}, .repeatCount = 0});
}

// The height alone sets the scale, and the width only decides how much shows beside the column. A
// 1080 by 2400 stage gives scale 1.25 and a layout width of 864, so the content moves to -108 and
// is cut equally on both sides. A height of zero would make the scale a zero divisor, hence the
// early return.
void PlaceholderScene::layout(int stageWidth, int stageHeight) {
    if (stageHeight <= 0) return;
    scale_ = static_cast<float>(stageHeight) / kLayoutHeight;
    const float layoutWidth = static_cast<float>(stageWidth) / scale_;
    root_->setScale(scale_);
    // Set in layout units because the root's scale applies on top; the height stays at 1920, which
    // always fills the stage.
    background_->setWidth(layoutWidth);
    content_->setX((layoutWidth - kColumnWidth) / 2);
}

void PlaceholderScene::onResize(int width, int height) { layout(width, height); }

void PlaceholderScene::onBack() { app_->quit(); }

// Applies the root's scale but not the content's sideways shift, so points count from the screen's
// left edge, not the column's: at scale 1.25, (540, 960) becomes (675, 1200).
Point PlaceholderScene::layoutToStage(Point layout) const { return {layout.x * scale_, layout.y * scale_}; }
