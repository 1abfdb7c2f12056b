/*
 * Writes small particle files, has the baker draw them as a strip of moments, and judges the
 * result by counting red pixels. Files that cannot be drawn must raise a BakeError that names
 * their path.
 */
#include "bake/BakeError.h"
#include "bake/PexPreview.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// Start and finish colour are the same red, so the tint does not depend on a particle's age.
std::string pex(const std::string& texture, int blendDestination) {
    return "<particleEmitterConfig><texture name=\"" + texture + "\"/><maxParticles value=\"40\"/>"
           "<particleLifeSpan value=\"1\"/><speed value=\"100\"/><angle value=\"90\"/><startParticleSize value=\"30\"/>"
           "<finishParticleSize value=\"20\"/><startColor red=\"1\" green=\"0\" blue=\"0\" alpha=\"1\"/>"
           "<finishColor red=\"1\" green=\"0\" blue=\"0\" alpha=\"1\"/><blendFuncSource value=\"770\"/>"
           "<blendFuncDestination value=\"" + std::to_string(blendDestination) + "\"/></particleEmitterConfig>";
}

// Particles fall (angle 90 is down) and carry their colour: red dots below the middle of each moment's cell.
TEST(PexPreview, DrawsTheBurstMovingAndTintedAsTheFileSays) {
    baketest::TempDir dir;
    bake::Image white(16, 16);
    // On a white picture the tint shows as itself, so pure red dots can come only from the file's
    // colours.
    white.fill(0xFFFFFF);
    bake::Image strip = bake::drawPexPreview(dir.write("fall.pex", pex("dot", 771)), {{"dot", white}});
    // Three square cells side by side; the size must hold before pixels are addressed below.
    ASSERT_EQ(strip.height, 360);
    ASSERT_EQ(strip.width, 3 * 360);
    int redBelow = 0, redAbove = 0;
    for (int y = 0; y < strip.height; ++y)
        for (int x = 2 * 360; x < 3 * 360; ++x) {  // the last moment
            const std::uint8_t* p = strip.pixel(x, y);
            // The cell's middle is row 180. Counting as above up to row 200 means the burst must
            // have cleared its starting point by the last moment.
            if (p[0] > 200 && p[1] < 60 && p[2] < 60) (y > 200 ? redBelow : redAbove)++;
        }
    EXPECT_GT(redBelow, 100);
    EXPECT_EQ(redAbove, 0);
}

TEST(PexPreview, AFileNamingAnUnknownPictureOrBrokenIsAnError) {
    baketest::TempDir dir;
    bake::Image white(4, 4);
    // In turn: a texture name not among the pictures, XML cut short, and well-formed XML without
    // any settings.
    for (const std::string& path : {dir.write("unknown.pex", pex("nothing", 1)), dir.write("broken.pex", "<particle"),
                                    dir.write("empty.pex", "<particleEmitterConfig/>")}) {
        try {
            bake::drawPexPreview(path, {{"dot", white}});
            ADD_FAILURE() << path << " was accepted";
        } catch (const bake::BakeError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
