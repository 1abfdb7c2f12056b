/*
 * Simulates a particle file's burst in fixed time steps and draws it at a few moments side by
 * side. The XML is read into plain settings, from which particles are born with random variation,
 * moved step by step and dropped when their life is over. At each moment the living ones are
 * painted into a cell of their own, which is copied into the strip. The random source starts from
 * a fixed state, so the same file and textures give the same picture.
 */
#include "bake/PexPreview.h"

#include "bake/BakeError.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bake {
namespace {

// Side of one square cell in pixels. drawParticle also takes its half as the emitter's position,
// so the cells passed to it must have this size.
constexpr int kCell = 360;
constexpr double kBurst = 0.25;                      // seconds of emission, as the board's bursts run
// Must stay in ascending order: the simulation runs forward through them and never rewinds.
constexpr double kMoments[] = {0.15, 0.4, 0.8};       // seconds after the burst starts
constexpr double kStep = 1.0 / 60;

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

// Values as the file gives them, angles and spins in degrees; born converts them to radians. The
// Var fields are the largest deviation either way from their base value.
struct Settings {
    std::string texture;
    int emitterType = 0, maxParticles = 0, blendDestination = 771;
    double life = 0, lifeVar = 0, speed = 0, speedVar = 0, angle = 0, angleVar = 0;
    double gravityX = 0, gravityY = 0, radial = 0, radialVar = 0, tangential = 0, tangentialVar = 0;
    double posVarX = 0, posVarY = 0, startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    Rgba startColor, startColorVar, endColor, endColorVar;
};

// Finds settings among the root's direct children, ignoring case, so differences in capitals
// between files do not matter. The first match wins, and a missing element or attribute reads as
// 0. It only borrows the root, so the XML document must outlive it.
class Keys {
public:
    explicit Keys(const tinyxml2::XMLElement* root) : root_(root) {}
    double value(const char* key, const char* attribute = "value") const {
        for (const tinyxml2::XMLElement* e = root_->FirstChildElement(); e; e = e->NextSiblingElement())
            if (equalNoCase(e->Name(), key)) return e->DoubleAttribute(attribute, 0.0);
        return 0.0;
    }
    Rgba colour(const char* key) const {
        // A missing colour is all zeros, alpha included, rather than the ones an Rgba starts with.
        // For a variance that means no variation.
        return {value(key, "red"), value(key, "green"), value(key, "blue"), value(key, "alpha")};
    }

private:
    static bool equalNoCase(const char* a, const char* b) {
        for (; *a && *b; ++a, ++b)
            if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
        // Equal only if both ended together, which keeps "speed" from matching "speedVariance".
        return *a == *b;
    }
    const tinyxml2::XMLElement* root_;
};

Settings readSettings(const std::string& path) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        throw BakeError(path + ": cannot read the particle file (" + doc.ErrorStr() + ")");
    const tinyxml2::XMLElement* root = doc.FirstChildElement("particleEmitterConfig");
    if (!root) throw BakeError(path + ": not a particleEmitterConfig");
    Keys k(root);
    Settings s;
    const tinyxml2::XMLElement* texture = root->FirstChildElement("texture");
    s.texture = texture && texture->Attribute("name") ? texture->Attribute("name") : "";
    // Whole numbers are read as decimals and cut, so a file may write 300.00 for 300.
    s.emitterType = static_cast<int>(k.value("emitterType"));
    s.maxParticles = static_cast<int>(k.value("maxParticles"));
    s.blendDestination = static_cast<int>(k.value("blendFuncDestination"));
    s.life = k.value("particleLifeSpan");
    s.lifeVar = k.value("particleLifespanVariance");
    s.speed = k.value("speed");
    s.speedVar = k.value("speedVariance");
    s.angle = k.value("angle");
    s.angleVar = k.value("angleVariance");
    s.gravityX = k.value("gravity", "x");
    s.gravityY = k.value("gravity", "y");
    s.radial = k.value("radialAcceleration");
    s.radialVar = k.value("radialAccelVariance");
    s.tangential = k.value("tangentialAcceleration");
    s.tangentialVar = k.value("tangentialAccelVariance");
    s.posVarX = k.value("sourcePositionVariance", "x");
    s.posVarY = k.value("sourcePositionVariance", "y");
    s.startSize = k.value("startParticleSize");
    s.startSizeVar = k.value("startParticleSizeVariance");
    s.endSize = k.value("finishParticleSize");
    s.endSizeVar = k.value("FinishParticleSizeVariance");
    s.maxRadius = k.value("maxRadius");
    s.maxRadiusVar = k.value("maxRadiusVariance");
    s.minRadius = k.value("minRadius");
    s.rotatePerSecond = k.value("rotatePerSecond");
    s.rotatePerSecondVar = k.value("rotatePerSecondVariance");
    s.startColor = k.colour("startColor");
    s.startColorVar = k.colour("startColorVariance");
    s.endColor = k.colour("finishColor");
    s.endColorVar = k.colour("finishColorVariance");
    // The emission rate is maxParticles divided by life, so neither may be zero or negative.
    if (s.life <= 0 || s.maxParticles <= 0) throw BakeError(path + ": needs a positive lifespan and maxParticles");
    return s;
}

class Spread {
public:
    double operator()() {  // -1 .. 1
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits give 0 to 16777215, scaled to -1 up to just under 1. The first call
        // yields about -0.522.
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_ = 7;
};

struct Particle {
    double x, y, vx, vy, radial, tangential, age, life, startSize, endSize;
    double rotation, radius, radiusDelta, spin;
    Rgba start, end;
};

Rgba varied(const Rgba& base, const Rgba& var, Spread& spread) {
    // Braces evaluate from left to right, so the four draws always go to red, green, blue and
    // alpha in that order. Plain function arguments would not promise this.
    return {base.r + var.r * spread(), base.g + var.g * spread(), base.b + var.b * spread(),
            base.a + var.a * spread()};
}

Particle born(const Settings& s, Spread& spread) {
    Particle p{};
    // Each spread call advances the shared sequence, so adding or reordering calls in this
    // function changes the whole preview. The floor of 0.05 seconds keeps the divisions by life
    // valid even when the variance cancels the lifespan.
    p.life = std::max(0.05, s.life + s.lifeVar * spread());
    p.x = s.posVarX * spread();
    p.y = s.posVarY * spread();
    double angle = (s.angle + s.angleVar * spread()) * 3.14159265358979 / 180;
    double speed = s.speed + s.speedVar * spread();
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.radial = s.radial + s.radialVar * spread();
    p.tangential = s.tangential + s.tangentialVar * spread();
    p.startSize = std::max(0.0, s.startSize + s.startSizeVar * spread());
    p.endSize = std::max(0.0, s.endSize + s.endSizeVar * spread());
    p.rotation = angle;
    p.radius = s.maxRadius + s.maxRadiusVar * spread();
    // Makes the radius reach minRadius just as life ends: from 100 to 0 over 2 seconds is -50 a
    // second.
    p.radiusDelta = (s.minRadius - p.radius) / p.life;
    p.spin = (s.rotatePerSecond + s.rotatePerSecondVar * spread()) * 3.14159265358979 / 180;
    p.start = varied(s.startColor, s.startColorVar, spread);
    p.end = varied(s.endColor, s.endColorVar, spread);
    return p;
}

void advance(const Settings& s, Particle& p, double dt) {
    p.age += dt;
    // Type 1 circles the emitter: the position is recomputed from rotation and radius, so
    // velocity, gravity and the birth position play no part.
    if (s.emitterType == 1) {
        p.rotation += p.spin * dt;
        p.radius += p.radiusDelta * dt;
        p.x = -std::cos(p.rotation) * p.radius;
        p.y = -std::sin(p.rotation) * p.radius;
        return;
    }
    double length = std::hypot(p.x, p.y);
    // Unit vector from the emitter to the particle, left at zero when the particle sits on the
    // emitter and has no direction.
    double rx = length > 0 ? p.x / length : 0, ry = length > 0 ? p.y / length : 0;
    // Radial pull acts along (rx, ry), tangential along (-ry, rx). At (3, 4) the unit vector is
    // (0.6, 0.8), so radial 10 adds 6 and 8, tangential 10 adds -8 and 6, each times dt.
    p.vx += (s.gravityX + rx * p.radial - ry * p.tangential) * dt;
    p.vy += (s.gravityY + ry * p.radial + rx * p.tangential) * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
}

void drawParticle(Image& cell, const Image& texture, const Particle& p, bool additive) {
    double t = std::clamp(p.age / p.life, 0.0, 1.0);
    double size = p.startSize + (p.endSize - p.startSize) * t;
    if (size < 1) return;
    Rgba c{p.start.r + (p.end.r - p.start.r) * t, p.start.g + (p.end.g - p.start.g) * t,
           p.start.b + (p.end.b - p.start.b) * t, p.start.a + (p.end.a - p.start.a) * t};
    int w = std::max(1, static_cast<int>(size));
    // Size is the width, and the height follows the texture's shape: size 40 with a 50 x 25
    // texture gives 40 x 20.
    int h = std::max(1, static_cast<int>(size * texture.height / std::max(1, texture.width)));
    Image sprite = texture.scaledTo(w, h);
    // Centres the sprite on the particle. Rows count downwards, so a positive gravityY pulls
    // particles down the picture.
    int left = static_cast<int>(kCell / 2 + p.x - w / 2.0), top = static_cast<int>(kCell / 2 + p.y - h / 2.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= cell.width || ty >= cell.height) continue;
            const std::uint8_t* src = sprite.pixel(x, y);
            std::uint8_t* dst = cell.pixel(tx, ty);
            // Variance can push a colour outside 0..1, so it is clamped here, after the blend from
            // start to end.
            double a = src[3] / 255.0 * std::clamp(c.a, 0.0, 1.0);
            double rgb[3] = {src[0] * std::clamp(c.r, 0.0, 1.0), src[1] * std::clamp(c.g, 0.0, 1.0),
                             src[2] * std::clamp(c.b, 0.0, 1.0)};
            for (int k = 0; k < 3; ++k) {
                // With 200 below, colour 100 and a 0.5, additive gives 250 and normal blending
                // 150. The target's alpha is left as it is, as the cell was filled opaque.
                double value = additive ? dst[k] + rgb[k] * a : dst[k] * (1 - a) + rgb[k] * a;
                dst[k] = static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
            }
        }
}

}  // namespace

Image drawPexPreview(const std::string& pexPath, const std::map<std::string, Image>& textures) {
    const Settings s = readSettings(pexPath);
    auto texture = textures.find(s.texture);
    if (texture == textures.end()) throw BakeError(pexPath + ": no picture \"" + s.texture + "\" to draw it with");

    Image strip(kCell * static_cast<int>(std::size(kMoments)), kCell);
    strip.fill(0x0082DD);
    std::vector<Particle> alive;
    Spread spread;
    // A rate that would keep maxParticles alive in a steady state: 100 particles living 0.5
    // seconds make 200 a second.
    const double rate = s.maxParticles / s.life;
    double owed = 0, now = 0;
    for (std::size_t shot = 0; shot < std::size(kMoments); ++shot) {
        for (; now < kMoments[shot]; now += kStep) {
            // Fractions of a particle carry over in owed. At 200 a second a step owes 3.33: three
            // are born and 0.33 waits. Births blocked by the maxParticles limit stay owed too.
            if (now < kBurst)
                for (owed += rate * kStep; owed >= 1 && static_cast<int>(alive.size()) < s.maxParticles; owed -= 1)
                    alive.push_back(born(s, spread));
            for (Particle& p : alive) advance(s, p, kStep);
            // Runs after the move and before drawing, so expired particles are never painted and
            // their places are free for the next step's births. The order of the survivors is
            // kept, so older ones are painted first.
            alive.erase(std::remove_if(alive.begin(), alive.end(), [](const Particle& p) { return p.age >= p.life; }),
                        alive.end());
        }
        // A separate cell clips particles at its border; drawn straight into the strip they could
        // spill into the neighbouring moment.
        Image cell(kCell, kCell);
        cell.fill(0x0082DD);
        for (const Particle& p : alive) drawParticle(cell, texture->second, p, s.blendDestination == 1);
        strip.copyFrom(cell, static_cast<int>(shot) * kCell, 0);
    }
    return strip;
}

}  // namespace bake
