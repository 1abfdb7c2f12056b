/*
 * Turns particle emitter XML into a ParticleConfig and throws PexError at the first thing it
 * cannot use. loadPexFile reads the whole file into memory and hands it to parsePex, which parses
 * it, checks the root element and indexes the root's direct children in a PexKeys. readConfig then
 * pulls each setting out of that index, with a fallback for absent elements. The index holds only
 * pointers and views, so the XML document and the source name must outlive it.
 */
#include "platform/particles/PexReader.h"

#include <tinyxml2.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>

namespace platform {
namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    // tolower is undefined for negative values other than EOF, and char may be signed, so each
    // byte passes through unsigned char first.
    for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The emitter's settings by lower-cased element name, each with its attributes.
class PexKeys {
public:
    PexKeys(const tinyxml2::XMLElement& root, std::string_view source) : source_(source) {
        // emplace keeps the entry already there, so of children whose names match apart from case,
        // the first in document order wins. Deeper elements are not indexed.
        for (const tinyxml2::XMLElement* e = root.FirstChildElement(); e; e = e->NextSiblingElement())
            elements_.emplace(lowered(e->Name()), e);
    }

    // The attribute of the first key present among `names` (aliases), or `fallback`.
    double number(std::initializer_list<std::string_view> names, const char* attribute, double fallback) const {
        for (std::string_view name : names) {
            const auto found = elements_.find(lowered(name));
            if (found == elements_.end()) continue;
            double value = 0.0;
            // The fallback covers an absent element only: a key that is present must carry a
            // readable number, or the whole read fails.
            if (found->second->QueryDoubleAttribute(attribute, &value) != tinyxml2::XML_SUCCESS)
                fail(name, std::string("has no numeric \"") + attribute + "\" attribute");
            // A NaN let through here would also pass the range test in wholeNumber, since both
            // comparisons there are false for NaN.
            if (!std::isfinite(value)) fail(name, std::string("has a non-finite \"") + attribute + "\"");
            return value;
        }
        return fallback;
    }

    float value(std::initializer_list<std::string_view> names, float fallback = 0.0f) const {
        return float(number(names, "value", fallback));
    }

    // The current x and y serve as the fallbacks, so an absent element leaves them unchanged; a
    // present one must have both attributes.
    void point(std::string_view name, float& x, float& y) const {
        x = float(number({name}, "x", x));
        y = float(number({name}, "y", y));
    }

    // An absent element gives 0 in all four channels, alpha included, whatever defaults
    // ParticleColor has; a present one must name all four.
    ParticleColor color(std::string_view name) const {
        ParticleColor c;
        c.red = float(number({name}, "red", 0.0));
        c.green = float(number({name}, "green", 0.0));
        c.blue = float(number({name}, "blue", 0.0));
        c.alpha = float(number({name}, "alpha", 0.0));
        return c;
    }

    // Unlike number, this does not throw on missing input: an absent element and an absent
    // attribute both give an empty string.
    std::string text(std::string_view name, const char* attribute) const {
        const auto found = elements_.find(lowered(name));
        if (found == elements_.end()) return {};
        const char* value = found->second->Attribute(attribute);
        return value ? value : "";
    }

    [[noreturn]] void fail(std::string_view key, const std::string& problem) const {
        throw PexError(std::string(source_) + ": <" + std::string(key) + "> " + problem);
    }

private:
    std::string_view source_;
    std::map<std::string, const tinyxml2::XMLElement*> elements_;
};

int wholeNumber(const PexKeys& keys, std::string_view name, int fallback, int lowest, int highest) {
    const double value = keys.number({name}, "value", fallback);
    // The range is tested before rounding, so the conversion to int cannot overflow, and 1.2 is
    // refused where the highest is 1 instead of becoming 1. Fractions inside the range round to
    // nearest, halves away from zero: 2.5 gives 3.
    if (value < lowest || value > highest)
        keys.fail(name, "must lie between " + std::to_string(lowest) + " and " + std::to_string(highest));
    return int(std::lround(value));
}

ParticleConfig readConfig(const PexKeys& keys) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    ParticleConfig c;
    c.emitterType = EmitterType(wholeNumber(keys, "emitterType", 0, 0, 1));
    c.maxParticles = wholeNumber(keys, "maxParticles", 0, 0, kIntMax);
    c.duration = keys.number({"duration"}, "value", -1.0);
    c.textureName = keys.text("texture", "name");

    keys.point("sourcePositionVariance", c.sourcePositionVarianceX, c.sourcePositionVarianceY);
    c.lifespan = keys.value({"particleLifeSpan", "particleLifespan"});
    c.lifespanVariance = keys.value({"particleLifespanVariance"});
    c.startSize = keys.value({"startParticleSize"});
    c.startSizeVariance = keys.value({"startParticleSizeVariance"});
    c.finishSize = keys.value({"finishParticleSize"});
    c.finishSizeVariance = keys.value({"finishParticleSizeVariance"});
    c.rotationStart = keys.value({"rotationStart"});
    c.rotationStartVariance = keys.value({"rotationStartVariance"});
    c.rotationEnd = keys.value({"rotationEnd"});
    c.rotationEndVariance = keys.value({"rotationEndVariance"});
    c.startColor = keys.color("startColor");
    c.startColorVariance = keys.color("startColorVariance");
    c.finishColor = keys.color("finishColor");
    c.finishColorVariance = keys.color("finishColorVariance");

    c.speed = keys.value({"speed"});
    c.speedVariance = keys.value({"speedVariance"});
    c.angle = keys.value({"angle"});
    c.angleVariance = keys.value({"angleVariance"});
    keys.point("gravity", c.gravityX, c.gravityY);
    c.radialAcceleration = keys.value({"radialAcceleration"});
    // Two spellings of one setting: the shorter is looked up first and wins if a file has both.
    c.radialAccelerationVariance = keys.value({"radialAccelVariance", "radialAccelerationVariance"});
    c.tangentialAcceleration = keys.value({"tangentialAcceleration"});
    c.tangentialAccelerationVariance = keys.value({"tangentialAccelVariance", "tangentialAccelerationVariance"});

    c.maxRadius = keys.value({"maxRadius"});
    c.maxRadiusVariance = keys.value({"maxRadiusVariance"});
    c.minRadius = keys.value({"minRadius"});
    c.minRadiusVariance = keys.value({"minRadiusVariance"});
    c.rotatePerSecond = keys.value({"rotatePerSecond"});
    c.rotatePerSecondVariance = keys.value({"rotatePerSecondVariance"});

    c.blendFuncSource = wholeNumber(keys, "blendFuncSource", 1, 0, 0xFFFF);
    c.blendFuncDestination = wholeNumber(keys, "blendFuncDestination", 771, 0, 0xFFFF);
    return c;
}

} // namespace

ParticleConfig parsePex(std::string_view xml, std::string_view sourceName) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        throw PexError(std::string(sourceName) + ": not valid XML (" + document.ErrorStr() + ")");
    const tinyxml2::XMLElement* root = document.RootElement();
    // XML can parse and still have no root element, as when it holds only a comment, so root is
    // tested before its name is read.
    if (!root || lowered(root->Name()) != "particleemitterconfig")
        throw PexError(std::string(sourceName) + ": the root element is not <particleEmitterConfig>");
    return readConfig(PexKeys(*root, sourceName));
}

ParticleConfig loadPexFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PexError(path + ": cannot open the file");
    std::ostringstream content;
    // An empty file leaves content empty, and parsePex then rejects it as not valid XML.
    content << file.rdbuf();
    if (file.bad()) throw PexError(path + ": cannot read the file");
    return parsePex(content.str(), path);
}

} // namespace platform
