/*
 * Unpacks a zipped animation by following names: the description names the atlas XML, and the XML
 * names its picture. The result keeps the description and atlas under shared ownership and hands
 * the description on to each clip, so clips do not depend on the bundle staying undisposed.
 * Failures derived from std::exception leave fromZip() as TimelineError.
 */
#include "platform/timeline/TimelineBundle.h"

#include "platform/archive/ArchiveError.h"
#include "platform/archive/ZipReader.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineError.h"

namespace platform {

namespace {

constexpr const char* kDescription = "animation.json";

// Checks for the entry first, so an absent one is reported with the bundle's label and the entry's
// name.
std::string entry(const ZipReader& zip, const std::string& name, const std::string& label) {
    if (!zip.contains(name)) throw TimelineError(label + ": the bundle has no " + name);
    return zip.read(name);
}

// The atlas picture sits beside its XML in the bundle.
std::string besideOf(const std::string& xmlName, const std::string& picture) {
    // With the XML at "art/parts.xml" and picture "parts.png" the result is "art/parts.png";
    // without a slash the picture name is used as it is.
    const auto slash = xmlName.rfind('/');
    return slash == std::string::npos ? picture : xmlName.substr(0, slash + 1) + picture;
}

} // namespace

std::shared_ptr<TimelineBundle> TimelineBundle::fromZip(std::span<const std::uint8_t> bytes, const std::string& label) {
    try {
        const ZipReader zip = ZipReader::fromBytes(std::string(bytes.begin(), bytes.end()), label);
        auto data = std::make_shared<AnimationData>(parseAnimation(entry(zip, kDescription, label), label));
        const std::string xml = entry(zip, data->atlas, label);
        const std::string pictureName = besideOf(data->atlas, TextureAtlas::imagePathOf(xml));
        const std::string png = entry(zip, pictureName, label);
        // A view into `png`, not a copy, so the string must stay alive while the picture is
        // decoded.
        const auto* first = reinterpret_cast<const std::uint8_t*>(png.data());
        auto atlas = TextureAtlas::fromXml(Texture::fromPng({first, png.size()}), xml);
        return std::make_shared<TimelineBundle>(std::move(data), std::move(atlas));
    } catch (const TimelineError&) {
        // Passed on unchanged, as the handler below would put a label in front again.
        throw;
    } catch (const std::exception& e) {
        // Archive, atlas and picture faults carry their own reason.
        throw TimelineError(label + ": " + e.what());
    }
}

TimelineBundle::TimelineBundle(std::shared_ptr<const AnimationData> data, std::shared_ptr<TextureAtlas> atlas)
    : data_(std::move(data)), atlas_(std::move(atlas)) {}

std::vector<std::string> TimelineBundle::timelineNames() const {
    std::vector<std::string> names;
    // A disposed bundle gives an empty list.
    if (data_)
        for (const auto& timeline : data_->timelines) names.push_back(timeline.name);
    return names;
}

bool TimelineBundle::hasTimeline(std::string_view name) const { return data_ && data_->timeline(name); }

std::shared_ptr<TimelineClip> TimelineBundle::createClip(std::string_view timelineName) const {
    if (!data_) return nullptr;
    const Timeline* timeline = data_->timeline(timelineName);
    if (!timeline) return nullptr;
    std::vector<std::shared_ptr<Texture>> pictures;
    // A null is pushed for a picture that cannot be had, because the clip matches pictures to
    // parts by index.
    for (const auto& part : timeline->parts) pictures.push_back(atlas_ ? atlas_->texture(part.texture) : nullptr);
    // The clip refers to the timeline inside the description, so it is given shared ownership of
    // the description along with it.
    return std::make_shared<TimelineClip>(data_, *timeline, std::move(pictures));
}

// data() dereferences the description and must not be called after this; the name queries and
// createClip() test for it and give empty, false or null.
void TimelineBundle::dispose() {
    data_.reset();
    atlas_.reset();
}

} // namespace platform
