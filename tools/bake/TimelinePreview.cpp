/*
 * Draws sample frames of a baked bundle into one picture. drawPreview cuts each texture back out
 * of the atlas page, sizes the strip, then asks poseAt for every part's pose at each sampled frame
 * and has drawPart paint it. It reads the baked JSON, so the scale matches the one the atlas was
 * rasterized with.
 */
#include "bake/TimelinePreview.h"

#include "bake/TimelinePose.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace bake {
namespace {

// Draws a picture with its pivot at the pose's position, scaled and turned, by inverse mapping.
void drawPart(Image& target, int originX, const Image& picture, double pivotX, double pivotY, const PartPose& pose,
              double scale) {
    const double radians = pose.rotation * 3.14159265358979 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const double sx = pose.scaleX / scale, sy = pose.scaleY / scale;  // picture pixels to layout units
    // Width plus height exceeds the diagonal, so this box holds the picture at any rotation while
    // the pivot lies inside it.
    const double reach = (picture.width + picture.height) * std::max(std::abs(sx), std::abs(sy));
    const int x0 = static_cast<int>(pose.x - reach), x1 = static_cast<int>(pose.x + reach);
    const int y0 = static_cast<int>(pose.y - reach), y1 = static_cast<int>(pose.y + reach);
    Image pixel(1, 1);
    for (int y = std::max(0, y0); y < std::min(target.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(target.width - originX, x1); ++x) {
            double dx = x + 0.5 - pose.x, dy = y + 0.5 - pose.y;
            // Undoes the rotation, then the scaling, then moves from the pivot to the picture's
            // corner. At scale 2 with pivotX 50, scaleX 1 and no rotation, dx = 10 gives 10 / 0.5
            // + 100 = 120.
            double u = (c * dx + s * dy) / sx + pivotX * scale;
            double v = (-s * dx + c * dy) / sy + pivotY * scale;
            // Floor, not truncation: -0.3 must become -1 and be skipped, not repeat column 0.
            int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            if (iu < 0 || iv < 0 || iu >= picture.width || iv >= picture.height) continue;
            std::copy_n(picture.pixel(iu, iv), 4, pixel.pixel(0, 0));
            pixel.pixel(0, 0)[3] = static_cast<std::uint8_t>(pixel.pixel(0, 0)[3] * std::clamp(pose.alpha, 0.0, 1.0));
            target.blendFrom(pixel, originX + x, y);
        }
}

}  // namespace

Image drawPreview(const BakedTimeline& timeline, int step) {
    const nlohmann::json doc = nlohmann::json::parse(timeline.animationJson);
    const double scale = doc.value("scale", 1.0);
    std::map<std::string, Image> pictures;
    for (const Region& r : timeline.atlas.descriptors.at(0).regions)
        pictures[r.name] = timeline.atlas.pages.at(0).crop(r.x, r.y, r.width, r.height);

    int width = 0, height = 0;
    for (const auto& t : doc.at("timelines")) {
        // Rounds up: 10 frames at step 4 need 3 columns, for frames 0, 4 and 8.
        int frames = (t.at("frames").get<int>() + step - 1) / step;
        width = std::max(width, frames * t.at("width").get<int>());
        height += t.at("height").get<int>();
    }
    Image strip(std::max(1, width), std::max(1, height));
    strip.fill(0x0082DD);
    int top = 0;
    for (const auto& t : doc.at("timelines")) {
        const int w = t.at("width").get<int>(), h = t.at("height").get<int>();
        // Each timeline gets its own row image, so a part reaching above or below it is clipped
        // and cannot spill into a neighbouring timeline.
        Image row(width, h);
        row.fill(0x0082DD);
        for (int frame = 0, column = 0; frame < t.at("frames").get<int>(); frame += step, ++column)
            for (const auto& part : t.at("parts")) {
                const auto& pivot = part.at("pivot");
                drawPart(row, column * w, pictures.at(part.at("texture").get<std::string>()), pivot[0].get<double>(),
                         pivot[1].get<double>(), poseAt(part.at("keys"), frame), scale);
            }
        strip.copyFrom(row, 0, top);
        top += h;
    }
    return strip;
}

}  // namespace bake
