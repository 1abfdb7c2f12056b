/*
 * Turns a keyframed animation source into a checked, self-contained zip. bakeTimeline parses the
 * JSON, has checkTimelines validate it and collect the textures in use, rasterizes those into one
 * atlas page and stores the atlas name and scale back in the JSON. writeTimelineZip then packs
 * that result. Checking comes first, so a bad label, key or texture name stops the bake before any
 * SVG is rasterized.
 */
#include "bake/TimelineBundle.h"

#include "bake/BakeError.h"
#include "bake/Svg.h"
#include "bake/ZipWriter.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace bake {
namespace {

using nlohmann::json;

// Both ends of a label are inclusive: with 30 frames, 0 to 29 passes and 0 to 30 throws. Names
// need to be unique within one timeline only, as the set starts empty on each call.
void checkLabels(const json& timeline, int frames) {
    std::set<std::string> names;
    for (const json& label : timeline.at("labels")) {
        const std::string name = label.at("name").get<std::string>();
        int from = label.at("from").get<int>(), to = label.at("to").get<int>();
        if (!names.insert(name).second) throw BakeError("label \"" + name + "\" appears twice");
        if (from < 0 || to < from || to >= frames)
            throw BakeError("label \"" + name + "\" runs outside frames 0 to " + std::to_string(frames - 1));
    }
}

void checkKeys(const json& part, int frames) {
    const std::string name = part.at("name").get<std::string>();
    const json& keys = part.at("keys");
    if (!keys.is_array() || keys.empty()) throw BakeError("part \"" + name + "\" has no keys");
    // Starting at -1 lets the one test below accept frame 0 as the first key and refuse negative
    // frames. Keys at 0, 5, 5 fail on the third, which keeps poseAt from dividing by a zero-length
    // span.
    int previous = -1;
    for (const json& key : keys) {
        int frame = key.at("frame").get<int>();
        if (frame <= previous || frame >= frames)
            throw BakeError("part \"" + name + "\": key frames must rise within 0 to " + std::to_string(frames - 1));
        previous = frame;
        if (key.contains("ease")) {
            // These names have to match the ones eased() in TimelinePose.cpp knows, because it
            // treats any other name as linear without complaint.
            static const std::set<std::string> eases{"linear", "easeIn", "easeOut", "easeInOut", "step"};
            if (!eases.count(key.at("ease").get<std::string>()))
                throw BakeError("part \"" + name + "\": unknown ease \"" + key.at("ease").get<std::string>() + "\"");
        }
    }
}

// The textures the timelines use, each checked to have its SVG part.
std::set<std::string> checkTimelines(const json& doc, const std::filesystem::path& partsDir) {
    // A set, so a texture shared by several parts is rasterized and packed once.
    std::set<std::string> textures;
    std::set<std::string> timelineNames;
    if (!doc.at("frameRate").is_number() || doc.at("frameRate").get<double>() <= 0)
        throw BakeError("frameRate must be a positive number");
    for (const json& timeline : doc.at("timelines")) {
        const std::string name = timeline.at("name").get<std::string>();
        if (!timelineNames.insert(name).second) throw BakeError("timeline \"" + name + "\" appears twice");
        int frames = timeline.at("frames").get<int>();
        if (frames <= 0) throw BakeError("timeline \"" + name + "\" has no frames");
        checkLabels(timeline, frames);
        for (const json& part : timeline.at("parts")) {
            checkKeys(part, frames);
            const std::string texture = part.at("texture").get<std::string>();
            if (!std::filesystem::exists(partsDir / (texture + ".svg")))
                throw BakeError("part \"" + part.at("name").get<std::string>() + "\" uses the texture \"" + texture +
                                "\" but parts/" + texture + ".svg does not exist");
            textures.insert(texture);
        }
    }
    if (timelineNames.empty()) throw BakeError("no timelines");
    return textures;
}

}  // namespace

BakedTimeline bakeTimeline(const std::string& sourcePath, double scale) {
    std::ifstream file(sourcePath);
    if (!file) throw BakeError(sourcePath + ": no such animation source");
    const std::filesystem::path partsDir = std::filesystem::path(sourcePath).parent_path() / "parts";
    try {
        json doc = json::parse(file);
        std::set<std::string> textures = checkTimelines(doc, partsDir);
        std::vector<NamedImage> images;
        for (const std::string& texture : textures)
            images.push_back({texture, rasterizeSvg((partsDir / (texture + ".svg")).string(), scale)});
        BakedTimeline baked;
        baked.atlas = bakeAtlas("atlas", images, 2048);
        // writeTimelineZip and drawPreview read page 0 alone, so parts on a second page would be
        // lost.
        if (baked.atlas.pages.size() != 1) throw BakeError("the parts do not fit on one 2048 page");
        // Matches the entry name writeTimelineZip gives the descriptor.
        doc["atlas"] = "atlas.xml";
        doc["scale"] = scale;
        baked.animationJson = doc.dump(1);
        return baked;
    } catch (const BakeError& e) {
        // The checks above name only the label, part or timeline; the path is put in front here.
        throw BakeError(sourcePath + ": " + e.what());
    } catch (const json::exception& e) {
        throw BakeError(sourcePath + ": bad animation source (" + e.what() + ")");
    }
}

void writeTimelineZip(const BakedTimeline& timeline, const std::string& zipPath) {
    // The page is written to a scratch file beside the zip, zipped, then removed.
    if (auto parent = std::filesystem::path(zipPath).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent);
    const std::string scratch = zipPath + ".atlas.png";
    writePng(timeline.atlas.pages.at(0), scratch, timeline.atlas.pageSizes.at(0));
    const std::string xmlScratch = zipPath + ".atlas.xml";
    writeAtlasXml(timeline.atlas.descriptors.at(0), xmlScratch);
    try {
        ZipWriter zip(zipPath);
        zip.addBytes("animation.json", timeline.animationJson);
        zip.addFile("atlas.png", scratch);
        zip.addFile("atlas.xml", xmlScratch);
        // Closing inside the try means a failed write also removes both scratch files before the
        // error goes on.
        zip.close();
    } catch (...) {
        std::remove(scratch.c_str());
        std::remove(xmlScratch.c_str());
        throw;
    }
    std::remove(scratch.c_str());
    std::remove(xmlScratch.c_str());
}

}  // namespace bake
