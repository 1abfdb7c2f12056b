/*
 * Builds an animation bundle as zip bytes, so a test needs no file on disk. The JSON names the
 * atlas XML and the XML names the picture, and bundleBytes packs each under that same name, so a
 * rename must be made in both places. The frames and positions that clip tests expect are worked
 * out from the JSON's numbers.
 */
#pragma once

// A small bundle made in memory: a "box" timeline of two parts at 2 pixels a layout unit, with a
// "shake" label that plays once and a "spin" label that loops.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive/ZipWriter.h"
#include "platform/display/PngCodec.h"

namespace timeline_test {

// Label ranges include both ends: "shake" covers frames 0 to 3, which is four frames or 0.4 s at
// 10 a second.
inline const char* kDescription = R"({
  "frameRate": 10, "scale": 2, "atlas": "atlas.xml",
  "timelines": [{
    "name": "box", "width": 100, "height": 100, "frames": 10,
    "labels": [{"name": "shake", "from": 0, "to": 3}, {"name": "spin", "from": 4, "to": 9, "loop": true}],
    "parts": [
      {"name": "base", "texture": "box_base", "pivot": [10, 5],
       "keys": [{"frame": 0, "x": 50, "y": 90}, {"frame": 2, "x": 60, "ease": "easeIn"}, {"frame": 6, "x": 40}]},
      {"name": "lid", "texture": "box_lid", "pivot": [10, 10],
       "keys": [{"frame": 0, "x": 50, "y": 40, "alpha": 0.5, "ease": "step"}, {"frame": 4, "rotation": 90, "alpha": 1}]}
    ]}]})";

// The two regions stack to fill the 40 x 60 picture: 20 rows, then 40.
inline const char* kAtlas = R"(<TextureAtlas imagePath="atlas.png">
  <SubTexture name="box_base" x="0" y="0" width="40" height="20"/>
  <SubTexture name="box_lid" x="0" y="20" width="40" height="40"/>
</TextureAtlas>)";

// Four bytes of 255 a pixel make an opaque white picture.
inline std::string png(int width, int height) {
    const auto bytes = platform::encodePng(width, height, std::vector<std::uint8_t>(width * height * 4, 255));
    return std::string(bytes.begin(), bytes.end());
}

// Without the atlas, both its XML and its picture are left out.
inline std::vector<std::uint8_t> bundleBytes(const std::string& description = kDescription, bool withAtlas = true) {
    platform::ZipWriter zip;
    zip.add("animation.json", description);
    if (withAtlas) {
        zip.add("atlas.xml", kAtlas);
        zip.add("atlas.png", png(40, 60));
    }
    const std::string bytes = zip.toBytes();
    return {bytes.begin(), bytes.end()};
}

} // namespace timeline_test
