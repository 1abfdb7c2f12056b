/*
 * Checks the reader that turns particle XML into a config, from a file and from text. Good input
 * is compared field by field, including values derived from several keys such as the blend mode
 * and the emission rate. Bad input must throw a PexError whose message names both the source and
 * the offending part, so that a broken asset can be found from the message alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/particles/PexReader.h"

using platform::EmitterType;
using platform::ParticleBlend;
using platform::parsePex;
using platform::PexError;

namespace {

// Built from the source folder, so the tests find the file whatever directory they are run from.
const std::string kFixture = std::string(CHAINPAW_SOURCE_DIR) + "/tests/particles/fixtures/sparks.pex";

// Each expected number mirrors the fixture, so a change to that file has to be made here as well.
TEST(PexReader, ReadsEveryKeyOfTheFixture) {
    const platform::ParticleConfig c = platform::loadPexFile(kFixture);
    EXPECT_EQ(c.textureName, "gloss.png");
    EXPECT_EQ(c.emitterType, EmitterType::Gravity);
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_EQ(c.duration, -1.0);
    EXPECT_FLOAT_EQ(c.sourcePositionVarianceX, 10.0f);
    EXPECT_FLOAT_EQ(c.sourcePositionVarianceY, 4.0f);
    EXPECT_FLOAT_EQ(c.speed, 120.0f);
    EXPECT_FLOAT_EQ(c.speedVariance, 20.0f);
    EXPECT_FLOAT_EQ(c.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.1f);
    EXPECT_FLOAT_EQ(c.angle, 270.0f);
    EXPECT_FLOAT_EQ(c.angleVariance, 30.0f);
    EXPECT_FLOAT_EQ(c.gravityY, 300.0f);
    EXPECT_FLOAT_EQ(c.radialAcceleration, 5.0f);
    EXPECT_FLOAT_EQ(c.radialAccelerationVariance, 1.0f);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration, -7.0f);
    EXPECT_FLOAT_EQ(c.tangentialAccelerationVariance, 2.0f);
    EXPECT_FLOAT_EQ(c.startColor.green, 0.8f);
    EXPECT_FLOAT_EQ(c.startColorVariance.blue, 0.1f);
    EXPECT_FLOAT_EQ(c.finishColor.red, 1.0f);
    EXPECT_FLOAT_EQ(c.finishColor.alpha, 0.0f);
    EXPECT_FLOAT_EQ(c.startSize, 32.0f);
    EXPECT_FLOAT_EQ(c.finishSizeVariance, 2.0f);  // spelt "FinishParticleSizeVariance" in the file
    EXPECT_FLOAT_EQ(c.maxRadius, 100.0f);
    EXPECT_FLOAT_EQ(c.rotationStartVariance, 90.0f);
    EXPECT_FLOAT_EQ(c.rotationEnd, 180.0f);
    EXPECT_EQ(c.blendFuncSource, 770);
    EXPECT_EQ(c.blendFuncDestination, 1);
    // Derived from the two factors above, not read from a key of its own.
    EXPECT_EQ(c.blend(), ParticleBlend::Add);
    // maxParticles / lifespan = 50 / 0.5 s.
    EXPECT_DOUBLE_EQ(c.emissionRate(), 100.0);
}

TEST(PexReader, MissingKeysKeepDefaultsAndRadialTypeIsRead) {
    const auto c = parsePex(R"(<particleEmitterConfig>
        <emitterType value="1"/><maxParticles value="20.00"/><rotatePerSecond value="45"/>
        <minRadiusVariance value="3"/><blendFuncSource value="770"/><blendFuncDestination value="771"/>
        <unknownKey value="whatever"/></particleEmitterConfig>)");
    EXPECT_EQ(c.emitterType, EmitterType::Radial);
    // Written as "20.00" in the text: a whole number with decimals is accepted for an integer
    // field.
    EXPECT_EQ(c.maxParticles, 20);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 45.0f);
    EXPECT_FLOAT_EQ(c.minRadiusVariance, 3.0f);
    EXPECT_EQ(c.blend(), ParticleBlend::Normal);
    // The key is absent, so the default stands; the unknown key in the text is skipped without an
    // error.
    EXPECT_EQ(c.speed, 0.0f);
    EXPECT_EQ(c.textureName, "");
    // Returns 0 where 20 / 0 would otherwise give an infinite rate.
    EXPECT_EQ(c.emissionRate(), 0.0);  // no lifespan: nothing worth emitting
}

TEST(PexReader, MalformedFilesGiveAClearError) {
    struct Case {
        const char* xml;
        // Text that the message must contain, usually the element or attribute at fault.
        const char* mention;
    };
    // The rows go from broken XML and a wrong root to bad values. An element that is present must
    // be complete: gravity needs both x and y, a colour all four channels. Text that parses as a
    // number can still be refused, as with nan, an emitter type of 2, a negative count, or 1e30,
    // which no int can hold.
    const Case cases[] = {
        {"", "not valid XML"},
        {"<particleEmitterConfig><speed value=\"1\">", "not valid XML"},
        {"<emitter><speed value=\"1\"/></emitter>", "<particleEmitterConfig>"},
        {"<particleEmitterConfig><speed value=\"fast\"/></particleEmitterConfig>", "<speed>"},
        {"<particleEmitterConfig><speed/></particleEmitterConfig>", "\"value\""},
        {"<particleEmitterConfig><gravity x=\"1\"/></particleEmitterConfig>", "\"y\""},
        {"<particleEmitterConfig><startColor red=\"1\" green=\"1\" blue=\"1\"/></particleEmitterConfig>", "\"alpha\""},
        {"<particleEmitterConfig><angle value=\"nan\"/></particleEmitterConfig>", "non-finite"},
        {"<particleEmitterConfig><emitterType value=\"2\"/></particleEmitterConfig>", "<emitterType>"},
        {"<particleEmitterConfig><maxParticles value=\"-5\"/></particleEmitterConfig>", "<maxParticles>"},
        {"<particleEmitterConfig><maxParticles value=\"1e30\"/></particleEmitterConfig>", "<maxParticles>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            // The second argument is only a name for the source; no such file is opened, but the
            // message has to carry it.
            parsePex(c.xml, "smoke.pex");
            // Non-fatal, so the remaining rows still run when one is wrongly accepted. An
            // exception of another type is not caught below and fails the test.
            ADD_FAILURE() << "expected an error";
        } catch (const PexError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("smoke.pex"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mention), std::string::npos) << message;
        }
    }
}

TEST(PexReader, MissingFileGivesAClearError) {
    try {
        platform::loadPexFile("/nonexistent/smoke.pex");
        FAIL() << "expected an error";
    } catch (const PexError& error) {
        // The full path is expected, not just the file name.
        EXPECT_NE(std::string(error.what()).find("/nonexistent/smoke.pex"), std::string::npos);
    }
}

} // namespace
