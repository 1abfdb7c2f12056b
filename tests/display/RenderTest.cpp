#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "Fixtures.h"
#include "PngLayouts.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Image.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Shapes.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureAtlas.h"

using namespace platform;

namespace {

// True when each channel is within `tolerance` of the expected one.
::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift = 0; shift <= 16; shift += 8) {
        int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "pixel 0x%06X, expected 0x%06X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// A 16 x 8 page: a white square on the left, a red one on the right, written as a PNG file.
std::shared_ptr<TextureAtlas> tinyAtlas(const fixtures::TempDir& dir) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            bool white = x < 8;
            rgba.insert(rgba.end(), {255, static_cast<std::uint8_t>(white ? 255 : 0),
                                     static_cast<std::uint8_t>(white ? 255 : 0), 255});
        }
    writePngFile(dir.file("tiny.png"), 16, 8, rgba);
    const char* xml = R"(<TextureAtlas imagePath="tiny.png">
        <SubTexture name="white" x="0" y="0" width="8" height="8"/>
        <SubTexture name="red" x="8" y="0" width="8" height="8"/>
        <SubTexture name="both" x="0" y="0" width="16" height="8"/>
    </TextureAtlas>)";
    return TextureAtlas::fromXml(Texture::fromPngFile(dir.file(TextureAtlas::imagePathOf(xml))), xml);
}

} // namespace

TEST(Render, HeadlessScreenshotOfASmallScene) {
    fixtures::TempDir dir;
    auto atlas = tinyAtlas(dir);
    auto stage = std::make_shared<Stage>(64, 64, 0x0082DD);

    auto tinted = std::make_shared<Image>(atlas->texture("white"));
    tinted->setColor(0x00FF00);
    tinted->setPosition(4, 4);
    tinted->setWidth(16);
    tinted->setHeight(16);
    stage->addChild(tinted);

    auto glow = std::make_shared<Quad>(16, 16, 0x400000);
    glow->setBlendMode(BlendMode::Add);
    glow->setPosition(30, 4);
    stage->addChild(glow);

    auto clipped = std::make_shared<Sprite>();
    clipped->setPosition(4, 30);
    clipped->setClipRect(Rectangle{0, 0, 10, 10});
    clipped->addChild(std::make_shared<Image>(atlas->texture("red")));
    clipped->getChildAt(0)->setScale(2.5f); // 20 x 20, cut to 10 x 10
    stage->addChild(clipped);

    auto shade = std::make_shared<Quad>(10, 10, 0x808080);
    shade->setBlendMode(BlendMode::Multiply);
    shade->setPosition(50, 4);
    stage->addChild(shade);

    auto veil = std::make_shared<Quad>(10, 10, 0xFFFFFF);
    veil->setAlpha(0.5f);
    veil->setPosition(50, 30);
    stage->addChild(veil);

    auto triangle = std::make_shared<Quad>(20, 20, 0xFFFF00); // masked to its upper-left half
    triangle->setMask({{0, 0}, {20, 0}, {0, 20}});
    triangle->setPosition(30, 40);
    stage->addChild(triangle);

    OffscreenTarget target(64, 64);
    stage->drawFrame(target.painter());

    EXPECT_TRUE(near(target.pixel(1, 1), 0x0082DD));   // background
    EXPECT_TRUE(near(target.pixel(12, 12), 0x00FF00)); // white texture tinted green
    EXPECT_TRUE(near(target.pixel(22, 12), 0x0082DD));
    EXPECT_TRUE(near(target.pixel(38, 12), 0x4082DD)); // added onto the blue
    EXPECT_TRUE(near(target.pixel(8, 34), 0xFF0000));  // inside the clip
    EXPECT_TRUE(near(target.pixel(18, 34), 0x0082DD)); // the image goes on, the clip does not
    EXPECT_TRUE(near(target.pixel(8, 44), 0x0082DD));
    EXPECT_TRUE(near(target.pixel(55, 9), 0x00416F));  // blue times one half
    EXPECT_TRUE(near(target.pixel(55, 35), 0x80C1EE)); // half-transparent white over blue
    EXPECT_TRUE(near(target.pixel(33, 43), 0xFFFF00)); // inside the mask's triangle
    EXPECT_TRUE(near(target.pixel(46, 56), 0x0082DD)); // the quad's masked-off half

    target.savePng(dir.file("shot.png"));
    auto shot = Texture::fromPngFile(dir.file("shot.png"));
    const auto& rgba = shot->pixels()->rgba();
    std::size_t at = (12 * 64 + 12) * 4;
    EXPECT_TRUE(near((rgba[at] << 16) | (rgba[at + 1] << 8) | rgba[at + 2], 0x00FF00));
}

// A picture turned a quarter lies square on the screen; SDL's software renderer once took it for
// a plain rectangle copy and drew it untransposed and squeezed.
TEST(Render, APictureTurnedAQuarterShowsItsHalvesTurnedToo) {
    fixtures::TempDir dir;
    auto atlas = tinyAtlas(dir);
    auto stage = std::make_shared<Stage>(64, 64, 0x0082DD);
    for (float degrees : {90.0f, 270.0f}) {
        auto turned = std::make_shared<Image>(atlas->texture("both")); // white left half, red right half
        turned->setScale(2.0f);
        turned->setPivot(8, 4);
        turned->setPosition(degrees == 90.0f ? 16 : 48, 32);
        turned->setRotation(degrees);
        stage->addChild(turned);
    }
    OffscreenTarget target(64, 64);
    stage->drawFrame(target.painter());
    // Turned clockwise, the left half is on top; the other way round it is below.
    EXPECT_TRUE(near(target.pixel(16, 22), 0xFFFFFF));
    EXPECT_TRUE(near(target.pixel(16, 42), 0xFF0000));
    EXPECT_TRUE(near(target.pixel(48, 22), 0xFF0000));
    EXPECT_TRUE(near(target.pixel(48, 42), 0xFFFFFF));
    EXPECT_TRUE(near(target.pixel(4, 32), 0x0082DD)); // 8 wide: nothing beside it
    EXPECT_TRUE(near(target.pixel(28, 32), 0x0082DD));
}

// A decoded picture lets go of its pixels once a renderer has them and is decoded again for the
// next renderer; pixels given as pixels have nothing to decode from and stay.
TEST(Render, OneTextureDrawsInSeveralRenderersAndAfterOneIsGone) {
    const auto magenta = fixtures::solidPixels(2, 2, 0xFF00FF);
    fixtures::TempDir dir;
    writePngFile(dir.file("magenta.png"), 2, 2, magenta);
    struct Case {
        const char* made;
        std::shared_ptr<Texture> texture;
        bool heldAfterUpload;
    } cases[] = {
        {"from pixels", Texture::fromPixels(2, 2, magenta), true},
        {"from PNG", Texture::fromPngFile(dir.file("magenta.png")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        auto stage = std::make_shared<Stage>(8, 8, 0x000000);
        auto image = std::make_shared<Image>(c.texture);
        image->setScale(4);
        stage->addChild(image);
        EXPECT_TRUE(c.texture->pixels()->holdsRgba());
        {
            OffscreenTarget first(8, 8);
            stage->drawFrame(first.painter());
            EXPECT_TRUE(near(first.pixel(3, 3), 0xFF00FF));
            EXPECT_EQ(c.texture->pixels()->holdsRgba(), c.heldAfterUpload);
        }
        OffscreenTarget second(8, 8);
        stage->drawFrame(second.painter());
        EXPECT_TRUE(near(second.pixel(3, 3), 0xFF00FF));
        EXPECT_TRUE(near(second.pixel(7, 7), 0xFF00FF));
    }
}

// A page that holds pictures only in its top-left part is uploaded as that part and a filter
// margin, and draws exactly as the whole page would; drawing beyond that part uploads the rest.
TEST(Render, MostlyEmptyPageIsUploadedAsTheUsedPartAndDrawsTheSame) {
    // 64 x 32: white at 0,0 16x16 and red at 16,0 8x8 (the regions), one grey pixel at 30,20 in no
    // region, every other byte zero.
    std::vector<std::uint8_t> rgba(64 * 32 * 4, 0);
    auto paint = [&rgba](int x, int y, std::uint32_t rgb) {
        const std::size_t at = (static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4;
        rgba[at] = static_cast<std::uint8_t>(rgb >> 16);
        rgba[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
        rgba[at + 2] = static_cast<std::uint8_t>(rgb);
        rgba[at + 3] = 255;
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            if (x < 16 || y < 8) paint(x, y, x < 16 ? 0xFFFFFF : 0xFF0000);
    paint(30, 20, 0x808080);
    fixtures::TempDir dir;
    writePngFile(dir.file("page.png"), 64, 32, rgba);
    const char* xml = R"(<TextureAtlas imagePath="page.png">
        <SubTexture name="white" x="0" y="0" width="16" height="16"/>
        <SubTexture name="red" x="16" y="0" width="8" height="8"/>
    </TextureAtlas>)";
    auto atlas = TextureAtlas::fromXml(Texture::fromPngFile(dir.file("page.png")), xml);
    auto regions = std::make_shared<Stage>(96, 64, 0x000000);
    for (const auto& [name, x] : {std::pair{"white", 0.0f}, std::pair{"red", 64.0f}}) {
        auto image = std::make_shared<Image>(atlas->texture(name));
        image->setX(x);
        image->setScale(4);
        regions->addChild(image);
    }
    auto wholePage = std::make_shared<Stage>(96, 64, 0x000000);
    wholePage->addChild(std::make_shared<Image>(atlas->page()));

    OffscreenTarget trimmed(96, 64);
    trimmed.painter().prepare(*atlas->page()->pixels());
    EXPECT_EQ(trimmed.painter().uploadedPixelCount(), 0u) << "handed over, uploaded when a frame starts";
    std::make_shared<Stage>(96, 64, 0x000000)->drawFrame(trimmed.painter());
    EXPECT_EQ(trimmed.painter().uploadedPixelCount(), std::size_t{(31 + 2) * (21 + 2)}); // up to the grey pixel
    EXPECT_FALSE(atlas->page()->pixels()->holdsRgba());
    regions->drawFrame(trimmed.painter());
    EXPECT_EQ(trimmed.painter().uploadedPixelCount(), std::size_t{(31 + 2) * (21 + 2)});
    OffscreenTarget whole(96, 64);
    wholePage->drawFrame(whole.painter());
    regions->drawFrame(whole.painter());
    EXPECT_EQ(whole.painter().uploadedPixelCount(), std::size_t{64 * 32});
    EXPECT_EQ(trimmed.readPixels(), whole.readPixels());
    EXPECT_TRUE(near(trimmed.pixel(32, 32), 0xFFFFFF));
    EXPECT_TRUE(near(trimmed.pixel(80, 16), 0xFF0000));

    wholePage->drawFrame(trimmed.painter());
    EXPECT_EQ(trimmed.painter().uploadedPixelCount(), std::size_t{64 * 32});
    wholePage->drawFrame(whole.painter());
    EXPECT_EQ(trimmed.readPixels(), whole.readPixels()) << "the grey pixel outside every region shows";
    const auto shown = trimmed.readPixels();
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::uint8_t{0x80}), shown.end());
}

// The baker writes a page only as far as anything on it reaches (plus the filter margin) and names
// the whole page in the file; a page baked before that, or cached from an older bundle, has the
// whole power-of-two size. Both draw the very same pixels: atlas regions (large ones that the
// software renderer cuts into pieces, a rotated one, a trimmed one with its frame) and a bitmap
// font's glyphs, whose descriptor names the whole page in scaleW and scaleH.
TEST(Render, CroppedPageDrawsAsTheWholePage) {
    constexpr int kWholeW = 2048, kWholeH = 1024, kUsedW = 1500, kUsedH = 900;
    constexpr int kCroppedW = kUsedW + 2, kCroppedH = kUsedH + 2;
    // Blocks of their own colour with a gradient inside, so a piece sampled a pixel off shows.
    auto pagePixels = [](int width, int height, int usedW, int usedH, int pageW, int pageH) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
        for (int y = 0; y < usedH; ++y)
            for (int x = 0; x < usedW; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = static_cast<std::uint8_t>((x / 50) * 37 + x % 50);
                p[1] = static_cast<std::uint8_t>((y / 30) * 53 + y % 30);
                p[2] = static_cast<std::uint8_t>((x + y) * 3);
                p[3] = static_cast<std::uint8_t>(x % 97 == 0 ? 0 : 255);
            }
        std::vector<std::uint8_t> png = encodePng(width, height, rgba);
        if (pageW == width && pageH == height) return png;
        // The virtual page after the header chunk, as the baker writes it.
        std::vector<std::uint8_t> chunk;
        std::vector<std::uint8_t> data;
        fixtures::png_detail::put32(data, static_cast<std::uint32_t>(pageW));
        fixtures::png_detail::put32(data, static_cast<std::uint32_t>(pageH));
        data.push_back(0);
        fixtures::png_detail::chunk(chunk, "vpAg", data);
        png.insert(png.begin() + 33, chunk.begin(), chunk.end());
        return png;
    };
    const char* xml = R"(<TextureAtlas imagePath="page.png">
        <SubTexture name="all" x="0" y="0" width="1500" height="900"/>
        <SubTexture name="turned" x="0" y="0" width="300" height="200" rotated="true"/>
        <SubTexture name="trimmed" x="300" y="100" width="200" height="200" frameX="-10" frameY="-20"
                    frameWidth="240" frameHeight="260"/>
    </TextureAtlas>)";
    std::string font = fixtures::monoFontDescriptor();
    ASSERT_NE(font.find("scaleW=256 scaleH=64"), std::string::npos);

    // The font's glyphs reach 248 x 56 of its 256 x 64 page.
    auto draw = [&](int pageW, int pageH, int fontW, int fontH) {
        auto atlas =
            TextureAtlas::fromXml(Texture::fromPng(pagePixels(pageW, pageH, kUsedW, kUsedH, kWholeW, kWholeH)), xml);
        auto glyphs = Texture::fromPng(pagePixels(fontW, fontH, 248, 56, 256, 64));
        auto stage = std::make_shared<Stage>(1600, 1000, 0x203040);
        stage->fonts().registerFont("Mono", BitmapFont::load(font, [&](const std::string&) { return glyphs; }));
        auto add = [&](const char* name, float x, float y, float scale, float rotation) {
            auto image = std::make_shared<Image>(atlas->texture(name));
            image->setX(x);
            image->setY(y);
            image->setScale(scale);
            image->setRotation(rotation);
            stage->addChild(image);
        };
        add("all", 20, 10, 1.0f, 0);
        add("turned", 300, 200, 2.3f, 0);
        add("trimmed", 900, 300, 0.7f, 30);
        add("all", 1100, 600, 0.31f, -12);
        auto text = std::make_shared<TextField>(900, 200, "Hello World Привет", "Mono", 37, 0xFFFFFF);
        text->setY(760);
        stage->addChild(text);
        OffscreenTarget target(1600, 1000);
        stage->drawFrame(target.painter());
        return target.readPixels();
    };
    // How many pixels differ, and where the first and last of them are.
    auto differences = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int count = 0, first = -1, last = -1;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); i += 4)
            if (!std::equal(a.begin() + static_cast<std::ptrdiff_t>(i), a.begin() + static_cast<std::ptrdiff_t>(i + 4),
                            b.begin() + static_cast<std::ptrdiff_t>(i))) {
                ++count;
                last = static_cast<int>(i / 4);
                if (first < 0) first = last;
            }
        return std::to_string(count) + " pixels differ, from " + std::to_string(first % 1600) + "," +
               std::to_string(first / 1600) + " to " + std::to_string(last % 1600) + "," + std::to_string(last / 1600);
    };
    const auto whole = draw(kWholeW, kWholeH, 256, 64);
    EXPECT_EQ(differences(draw(kCroppedW, kCroppedH, 250, 58), whole), "0 pixels differ, from -1,0 to -1,0");
    EXPECT_EQ(differences(draw(kWholeW, kCroppedH, 256, 58), whole), "0 pixels differ, from -1,0 to -1,0")
        << "cropped in height only";
}

// A picture handed over ahead is uploaded in strips of rows over frame starts; drawn when all are
// done, or drawn first (the rest then goes at once), it shows the same pixels as one upload.
TEST(Render, PictureUploadedInStripsDrawsAsOneUpload) {
    constexpr int kWidth = 16, kHeight = 40;
    std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            rgba[at] = static_cast<std::uint8_t>(40 + y * 5); // a colour of its own each row
            rgba[at + 1] = static_cast<std::uint8_t>(x * 15);
            rgba[at + 2] = 200;
            rgba[at + 3] = 255;
        }
    fixtures::TempDir dir;
    writePngFile(dir.file("rows.png"), kWidth, kHeight, rgba);
    auto drawing = [&](const std::shared_ptr<Texture>& texture) {
        auto stage = std::make_shared<Stage>(kWidth, kHeight, 0x000000);
        stage->addChild(std::make_shared<Image>(texture));
        return stage;
    };
    OffscreenTarget oneUpload(kWidth, kHeight);
    drawing(Texture::fromPngFile(dir.file("rows.png")))->drawFrame(oneUpload.painter());
    const auto expected = oneUpload.readPixels();
    auto emptyFrame = std::make_shared<Stage>(kWidth, kHeight, 0x000000);

    for (const int framesBeforeDraw : {6, 1, 0}) {
        SCOPED_TRACE(framesBeforeDraw);
        const auto texture = Texture::fromPngFile(dir.file("rows.png"));
        const auto stage = drawing(texture);
        OffscreenTarget strips(kWidth, kHeight);
        strips.painter().setPreparedPixelsPerFrame(kWidth * 8); // eight rows a frame
        strips.painter().prepare(*texture->pixels());
        for (int frame = 0; frame < framesBeforeDraw; ++frame) {
            emptyFrame->drawFrame(strips.painter());
            EXPECT_EQ(texture->pixels()->holdsRgba(), frame < 4) << "the fifth frame copies the last of the 40 rows";
        }
        stage->drawFrame(strips.painter());
        EXPECT_FALSE(texture->pixels()->holdsRgba());
        EXPECT_EQ(strips.readPixels(), expected);
        emptyFrame->drawFrame(strips.painter()); // the handed-over picture's turn comes when it is whole
        stage->drawFrame(strips.painter());
        EXPECT_EQ(strips.readPixels(), expected);
    }
}

// A frame start's uploads stop at its pixel budget or once its time is spent, the time read
// after each piece of SdlPainter::kPreparedPixelsAPiece pixels and after the texture is made;
// each frame makes the texture or copies a piece at least. A clock that moves a millisecond at
// each reading stands for 1 ms a piece and 1 ms for the texture.
TEST(Render, AFrameStartUploadsUntilItsPixelsOrItsTimeAreSpent) {
    constexpr int kWidth = 1024;
    constexpr std::size_t kPiece = SdlPainter::kPreparedPixelsAPiece;
    constexpr int kHeight = static_cast<int>(4 * kPiece / kWidth); // four pieces
    struct Case {
        const char* what;
        double millis;
        std::size_t pixels;
        int frames; // frame starts until the picture is whole
    };
    const Case cases[] = {
        {"two milliseconds: the texture and a piece, then two pieces a frame", 2.0, 4 * kPiece, 3},
        {"time enough: the pixel budget", 100.0, 4 * kPiece, 1},
        {"time enough, two pieces' pixels", 100.0, 2 * kPiece, 2},
        {"no time: the texture alone, then a piece a frame", 0.0, 4 * kPiece, 5},
    };
    const auto png = encodePng(kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4, 0x7F));
    auto emptyFrame = std::make_shared<Stage>(8, 8, 0x000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pixels = TexturePixels::decode(png);
        OffscreenTarget target(8, 8);
        double now = 0.0;
        target.painter().setPreparedTimePerFrame(c.millis, [&now] { return now += 0.001; });
        target.painter().setPreparedPixelsPerFrame(c.pixels);
        target.painter().prepare(*pixels);
        for (int frame = 1; frame <= c.frames; ++frame) {
            EXPECT_TRUE(pixels->holdsRgba()) << frame;
            emptyFrame->drawFrame(target.painter());
        }
        EXPECT_FALSE(pixels->holdsRgba()) << "whole, and its decoded pixels let go";
        EXPECT_TRUE(target.painter().holdsUpload(*pixels));
    }
}

// The work of a frame before its drawing is the time from the last frame's end to its start:
// 10 ms of it (a level built) leaves the uploads to the next frame; after two such frames in a
// row the third uploads even after a long step of its own, so uploads never stop for good.
TEST(Render, AFrameWhoseOwnWorkRanLongLeavesItsUploadsToTheNext) {
    const auto png = encodePng(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 0x7F));
    OffscreenTarget target(8, 8);
    double now = 0.0;
    target.painter().setPreparedTimePerFrame(100.0, [&now] { return now += 0.001; });
    auto emptyFrame = std::make_shared<Stage>(8, 8, 0x000000);
    struct Frame {
        const char* what;
        bool handsOver; // a new picture is handed over before the frame
        double stepSeconds;
        bool uploaded; // the last picture handed over is in the renderer after the frame
    };
    const Frame frames[] = {
        {"a short step", true, 0.0, true},
        {"a long step", true, 0.010, false},
        {"a second long step", false, 0.010, false},
        {"a third long step, after two that left their uploads", false, 0.010, true},
        {"a long step after a frame that uploaded", true, 0.010, false},
        {"a short step", false, 0.0, true},
    };
    std::vector<std::shared_ptr<TexturePixels>> handed;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        if (frame.handsOver) {
            handed.push_back(TexturePixels::decode(png));
            target.painter().prepare(*handed.back());
        }
        now += frame.stepSeconds;
        emptyFrame->drawFrame(target.painter());
        EXPECT_EQ(target.painter().holdsUpload(*handed.back()), frame.uploaded);
    }
}

// A picture the screen stops showing leaves the renderer with its decoded pixels. Drawn again
// before it is brought back, it is uploaded on the spot; brought back as the store does (pixels
// decoded apart, given back, handed over), it is uploaded over frame starts. Either way it draws
// the pixels it drew before, and nothing of it is kept decoded once it is uploaded.
TEST(Render, AnEvictedPictureDrawsTheSameAfterComingBack) {
    constexpr int kWidth = 12, kHeight = 20;
    std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
        const auto pixel = static_cast<std::uint8_t>(at / 4);
        rgba[at] = static_cast<std::uint8_t>(pixel * 7);
        rgba[at + 1] = static_cast<std::uint8_t>(255 - pixel);
        rgba[at + 2] = static_cast<std::uint8_t>(pixel * 3);
        rgba[at + 3] = 255;
    }
    fixtures::TempDir dir;
    writePngFile(dir.file("page.png"), kWidth, kHeight, rgba);
    const auto texture = Texture::fromPngFile(dir.file("page.png"));
    const TexturePixels& pixels = *texture->pixels();
    auto stage = std::make_shared<Stage>(kWidth, kHeight, 0x000000);
    stage->addChild(std::make_shared<Image>(texture));
    auto emptyFrame = std::make_shared<Stage>(kWidth, kHeight, 0x000000);
    OffscreenTarget target(kWidth, kHeight);
    target.painter().setPreparedPixelsPerFrame(kWidth * 8);
    stage->drawFrame(target.painter());
    const auto expected = target.readPixels();

    for (const bool broughtBack : {false, true}) {
        SCOPED_TRACE(broughtBack ? "brought back" : "drawn on the spot");
        target.painter().evict(pixels);
        EXPECT_FALSE(target.painter().holdsUpload(pixels));
        EXPECT_FALSE(pixels.holdsRgba());
        emptyFrame->drawFrame(target.painter());
        if (broughtBack) {
            pixels.adoptRgba(pixels.decodeAgain());
            target.painter().prepare(pixels);
            for (int frame = 0; frame < 3; ++frame) emptyFrame->drawFrame(target.painter());
            EXPECT_TRUE(target.painter().holdsUpload(pixels));
            EXPECT_FALSE(pixels.holdsRgba()) << "let go once its strips are in";
        }
        stage->drawFrame(target.painter());
        EXPECT_FALSE(pixels.holdsRgba());
        EXPECT_EQ(target.readPixels(), expected);
    }
    // Evicted while its strips are still going in: none of it stays, and it still draws right.
    pixels.adoptRgba(pixels.decodeAgain());
    target.painter().evict(pixels);
    target.painter().prepare(pixels);
    emptyFrame->drawFrame(target.painter());
    target.painter().evict(pixels);
    emptyFrame->drawFrame(target.painter());
    EXPECT_FALSE(target.painter().holdsUpload(pixels));
    EXPECT_FALSE(pixels.holdsRgba());
    stage->drawFrame(target.painter());
    EXPECT_EQ(target.readPixels(), expected);
}

// A picture kept undecoded whose bytes turn out broken when it is first drawn draws nothing,
// and the frame goes on.
TEST(Render, AnUndecodedPictureWhoseBytesDoNotDecodeDrawsNothing) {
    fixtures::TempDir dir;
    writePngFile(dir.file("page.png"), 8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
    std::ifstream in(dir.file("page.png"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto whole = Texture::fromPixels(TexturePixels::undecoded(bytes));
    bytes.resize(40); // the header and nothing of the pixels
    const auto broken = Texture::fromPixels(TexturePixels::undecoded(bytes));
    EXPECT_EQ(broken->width(), 8.0f);
    auto stage = std::make_shared<Stage>(16, 8, 0x000000);
    stage->addChild(std::make_shared<Image>(broken));
    auto right = std::make_shared<Image>(whole);
    right->setX(8);
    stage->addChild(right);
    OffscreenTarget target(16, 8);
    for (int frame = 0; frame < 2; ++frame) {
        stage->drawFrame(target.painter());
        EXPECT_TRUE(near(target.pixel(3, 3), 0x000000));
        EXPECT_TRUE(near(target.pixel(12, 3), 0xFFFFFF)) << "decoded when first drawn";
    }
}

TEST(Render, EmptyClipHidesEverythingAndNestedClipsIntersect) {
    auto stage = std::make_shared<Stage>(32, 32, 0x000000);
    auto outer = std::make_shared<Sprite>();
    outer->setClipRect(Rectangle{0, 0, 16, 32});
    auto inner = std::make_shared<Sprite>();
    inner->setClipRect(Rectangle{8, 0, 24, 16});
    inner->addChild(std::make_shared<Quad>(32, 32, 0xFFFFFF));
    outer->addChild(inner);
    stage->addChild(outer);
    auto hidden = std::make_shared<Sprite>();
    hidden->setClipRect(Rectangle{0, 20, 0, 0});
    hidden->addChild(std::make_shared<Quad>(32, 32, 0xFF0000));
    stage->addChild(hidden);

    OffscreenTarget target(32, 32);
    stage->drawFrame(target.painter());
    EXPECT_TRUE(near(target.pixel(12, 8), 0xFFFFFF));  // inside both
    EXPECT_TRUE(near(target.pixel(4, 8), 0x000000));   // outside the inner clip
    EXPECT_TRUE(near(target.pixel(20, 8), 0x000000));  // outside the outer clip
    EXPECT_TRUE(near(target.pixel(12, 24), 0x000000)); // below the inner clip; no red anywhere
}

TEST(Render, PainterStateIsRestoredAfterUnbalancedUse) {
    fixtures::RecordingPainter painter;
    painter.beginFrame(0);
    painter.popState(); // more pops than pushes must not empty the stack
    painter.popClipRect();
    painter.popMask();
    painter.multiplyAlpha(0.5f);
    Vertex corners[4];
    painter.drawQuad(nullptr, corners);
    ASSERT_EQ(painter.submissions.size(), 1u);
    EXPECT_FLOAT_EQ(painter.submissions[0].vertices[0].alpha, 0.5f);
    painter.beginFrame(0); // a new frame starts from a clean state
    painter.drawQuad(nullptr, corners);
    EXPECT_FLOAT_EQ(painter.submissions[0].vertices[0].alpha, 1.0f);
}

TEST(Render, UploadsOfTexturesNobodyHoldsAreFreedAtTheNextFrame) {
    OffscreenTarget target(8, 8);
    auto stage = std::make_shared<Stage>(8, 8);
    auto image = std::make_shared<Image>(Texture::fromPixels(2, 2, fixtures::solidPixels(2, 2, 0xFFFFFF)));
    stage->addChild(image);
    SdlPainter& painter = target.painter();
    stage->drawFrame(painter);
    EXPECT_EQ(painter.uploadedTextureCount(), 1);
    EXPECT_EQ(painter.drawCallCount(), 1);
    image->setTexture(Texture::fromPixels(2, 2, fixtures::solidPixels(2, 2, 0x000000)));
    stage->drawFrame(painter); // the first texture is gone; the second is uploaded
    EXPECT_EQ(painter.uploadedTextureCount(), 1);
    image->removeFromParent(true);
    stage->drawFrame(painter);
    EXPECT_EQ(painter.uploadedTextureCount(), 0);
}

TEST(Render, TextDrawsItsGlyphsInItsColour) {
    auto stage = std::make_shared<Stage>(64, 32, 0x000000);
    stage->fonts().registerFont("Mono", BitmapFont::load(fixtures::monoFontDescriptor(), [](const std::string&) {
                                    return fixtures::monoFontPage(); // solid white: each glyph is a white block
                                }));
    auto text = std::make_shared<TextField>(64, 32, "AB", "Mono", 20, 0xFF0000);
    text->setHAlign(HAlign::Left);
    text->setVAlign(VAlign::Top);
    stage->addChild(text);
    OffscreenTarget target(64, 32);
    stage->drawFrame(target.painter());
    EXPECT_TRUE(near(target.pixel(5, 10), 0xFF0000));  // inside "A" (1..9 x 2..18)
    EXPECT_TRUE(near(target.pixel(15, 10), 0xFF0000)); // inside "B"
    EXPECT_TRUE(near(target.pixel(10, 10), 0x000000)); // the gap between them
    EXPECT_TRUE(near(target.pixel(5, 25), 0x000000));  // below the line
}

namespace {

// A font baked at 48 with one glyph, "I": 48 x 48 of upright bars two texels wide every eight.
std::shared_ptr<BitmapFont> barsFont() {
    const std::string descriptor =
        "info face=\"Bars\" size=48\n"
        "common lineHeight=48 base=40 scaleW=128 scaleH=48 pages=1\n"
        "page id=0 file=\"bars.png\"\n"
        "chars count=1\n"
        "char id=73 x=0 y=0 width=48 height=48 xoffset=0 yoffset=0 xadvance=48 page=0\n";
    std::vector<std::uint8_t> rgba(128 * 48 * 4, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; x += 8) std::fill_n(&rgba[(static_cast<std::size_t>(y) * 128 + x) * 4], 2 * 4, 255);
    return BitmapFont::load(descriptor, [&](const std::string&) { return Texture::fromPixels(128, 48, rgba); });
}

// The text drawn white on black, left and top in a box of its own, scaled by `scale` on the stage.
std::unique_ptr<OffscreenTarget> drawBars(const std::string& text, float size, float scale = 1.0f) {
    auto stage = std::make_shared<Stage>(64, 64, 0x000000);
    stage->fonts().registerFont("Bars", barsFont());
    auto group = std::make_shared<Sprite>();
    group->setScale(scale);
    auto field = std::make_shared<TextField>(200, 200, text, "Bars", size, 0xFFFFFF);
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    group->addChild(field);
    stage->addChild(group);
    auto target = std::make_unique<OffscreenTarget>(64, 64);
    stage->drawFrame(target->painter());
    return target;
}

int redOf(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }

} // namespace

// Letters far smaller than their baked size are drawn from glyphs shrunk by averaging, so thin
// strokes neither vanish nor stand out whole between empty columns; at their baked size they
// are drawn texel for texel.
TEST(Render, SmallTextIsDrawnSmoothAndLargeTextSharp) {
    struct Case {
        const char* what;
        float size, scale;
    };
    // A sixth of the baked size, reached by the font size or by the group's scale.
    for (const Case& c : {Case{"size 8", 8.0f, 1.0f}, Case{"size 16 in a group at 0.5", 16.0f, 0.5f}}) {
        const auto target = drawBars("I", c.size, c.scale);
        // "I" covers 0..8 x 0..8; a quarter of its texels are white.
        for (int y = 1; y < 7; ++y)
            for (int x = 1; x < 7; ++x)
                EXPECT_NEAR(redOf(target->pixel(x, y)), 64, 40) << c.what << " at " << x << "," << y;
    }
    // At the baked size every column is a bar's or a gap's, none blended.
    const auto large = drawBars("I", 48.0f);
    int bars = 0, gaps = 0;
    for (int x = 0; x < 48; ++x) {
        const int red = redOf(large->pixel(x, 20));
        bars += red == 255;
        gaps += red == 0;
    }
    EXPECT_EQ(bars, 12);
    EXPECT_EQ(gaps, 36);
}

TEST(Render, BatchesKeepDrawingOrder) {
    fixtures::TempDir dir;
    auto atlas = tinyAtlas(dir);
    auto stage = std::make_shared<Stage>(32, 8, 0x000000);
    auto place = [&](std::shared_ptr<DisplayObject> object, float x) {
        object->setX(x);
        stage->addChild(std::move(object));
    };
    place(std::make_shared<Image>(atlas->texture("white")), 0);
    place(std::make_shared<Image>(atlas->texture("red")), 8);
    place(std::make_shared<Quad>(12, 8, 0x0000FF), 4); // over the first two, under the next
    auto last = std::make_shared<Image>(atlas->texture("white"));
    last->setColor(0x00FF00);
    place(last, 12);

    OffscreenTarget target(32, 8);
    stage->drawFrame(target.painter());
    EXPECT_EQ(target.painter().drawCallCount(), 3); // two images, the quad, the last image
    EXPECT_TRUE(near(target.pixel(2, 4), 0xFFFFFF));
    EXPECT_TRUE(near(target.pixel(6, 4), 0x0000FF));
    EXPECT_TRUE(near(target.pixel(10, 4), 0x0000FF));
    EXPECT_TRUE(near(target.pixel(14, 4), 0x00FF00));
    EXPECT_TRUE(near(target.pixel(24, 4), 0x000000));
}

TEST(Render, DropShadowDrawsTheSilhouetteUnderTheObject) {
    fixtures::TempDir dir;
    auto atlas = tinyAtlas(dir);
    auto stage = std::make_shared<Stage>(32, 32, 0xFFFFFF);
    auto group = std::make_shared<Sprite>(); // a shadow on a container shadows all of it
    auto image = std::make_shared<Image>(atlas->texture("red"));
    image->setScale(2);
    group->addChild(image);
    group->setPosition(4, 4);
    group->setDropShadow(DropShadow{8, 8, 0x000000, 1.0f});
    stage->addChild(group);
    OffscreenTarget target(32, 32);
    stage->drawFrame(target.painter());
    EXPECT_TRUE(near(target.pixel(8, 8), 0xFF0000));   // the image itself
    EXPECT_TRUE(near(target.pixel(24, 24), 0x000000)); // only the shadow reaches here
    EXPECT_TRUE(near(target.pixel(28, 8), 0xFFFFFF));
    EXPECT_TRUE(near(target.pixel(16, 16), 0xFF0000)); // the image covers its own shadow
}

TEST(Render, AnOutlinedShadowRingsTheObjectOnEverySide) {
    fixtures::TempDir dir;
    auto atlas = tinyAtlas(dir);
    auto stage = std::make_shared<Stage>(32, 32, 0xFFFFFF);
    auto image = std::make_shared<Image>(atlas->texture("red"));
    image->setScale(2); // 16 x 16 at (8, 8)
    image->setPosition(8, 8);
    image->setDropShadow(DropShadow{0, 0, 0x000000, 1.0f, 3.0f});
    stage->addChild(image);
    OffscreenTarget target(32, 32);
    stage->drawFrame(target.painter());
    EXPECT_TRUE(near(target.pixel(16, 16), 0xFF0000));
    for (auto [x, y] : {std::pair{6, 16}, std::pair{25, 16}, std::pair{16, 6}, std::pair{16, 25}})
        EXPECT_TRUE(near(target.pixel(x, y), 0x000000)) << x << "," << y;
    for (auto [x, y] : {std::pair{3, 16}, std::pair{28, 16}, std::pair{16, 3}, std::pair{16, 28}})
        EXPECT_TRUE(near(target.pixel(x, y), 0xFFFFFF)) << x << "," << y;
}

// A half-transparent shape drawn as several triangles covers each pixel once: a rasterizer that
// blended the pixels along a shared edge twice would show a darker seam across a rounded panel in
// headless shots, which a window's GPU renderer never shows.
TEST(Render, AHalfTransparentShapeBlendsEveryPixelOnce) {
    auto stage = std::make_shared<Stage>(96, 96, 0xFFFFFF);
    auto rounded = std::make_shared<Quad>(121, 81, 0x000000); // drawn at half size, off the pixel grid
    rounded->setMask(roundedRectangle(121, 81, 24.3f));
    rounded->setPosition(4.3f, 4.6f);
    rounded->setScale(0.5f);
    rounded->setAlpha(0.5f);
    stage->addChild(rounded);
    auto turned = std::make_shared<Quad>(30, 30, 0x000000);
    turned->setPosition(60.3f, 50.6f);
    turned->setRotation(30.0f);
    turned->setAlpha(0.5f);
    stage->addChild(turned);
    OffscreenTarget target(96, 96);
    stage->drawFrame(target.painter());
    const std::uint32_t half = target.pixel(34, 24);
    EXPECT_TRUE(near(half, 0x808080));
    for (int y = 8; y < 40; ++y)
        for (int x = 18; x < 54; ++x) ASSERT_EQ(target.pixel(x, y), half) << x << "," << y;
    // The turned square: the pixels well inside it (a disc about its middle).
    const float cx = 60.3f + 15 * std::cos(0.5236f) - 15 * std::sin(0.5236f);
    const float cy = 50.6f + 15 * std::sin(0.5236f) + 15 * std::cos(0.5236f);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) < 12) {
                ASSERT_EQ(target.pixel(x, y), half) << x << "," << y;
            }
        }
}
