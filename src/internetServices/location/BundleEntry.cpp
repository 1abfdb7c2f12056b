/*
 * Maps an archive entry's name to a plan that says where it is cached and what the asset set gets;
 * nothing is read or written here, so the result depends on the name alone. classifyBundleEntry
 * runs an ordered chain of tests over the name's category and extension, while classifyHeaderEntry
 * makes a single split into raw or signed. Both start a plan with raw() and then add an asset
 * through withAsset() or set isSigned. A default plan, with rule None, means that no rule took the
 * entry.
 */
#include "internetServices/location/BundleEntry.h"

#include <algorithm>

namespace internetServices {

namespace {

using platform::AssetKind;

constexpr std::string_view kHeadersFolder = "headers/";

bool isFolderEntry(std::string_view name) { return name.empty() || name.back() == '/'; }

std::string baseName(std::string_view name) {
    const auto slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string beforeFirstDot(std::string_view name) { return std::string(name.substr(0, name.find('.'))); }

// A header entry's place in the cache: under "headers/", whether or not the archive already put
// it in a folder of that name.
std::string inHeaders(std::string_view name) {
    // A flat name such as "headers_1.jpg" also has the category "headers" and becomes
    // "headers/headers_1.jpg", while "headers/1.jpg" stays as it is.
    if (name.starts_with(kHeadersFolder)) return std::string(name);
    return std::string(kHeadersFolder) + std::string(name);
}

bool isPictureOrDescriptor(std::string_view extension) {
    return extension == "png" || extension == "atf" || extension == "xml";
}

// Pictures load as textures, descriptors as XML; the store pairs them into an atlas by name.
AssetKind atlasPartKind(std::string_view extension) { return extension == "xml" ? AssetKind::Xml : AssetKind::Texture; }

BundleEntryPlan raw(BundleRule rule, std::string path) { return {rule, std::move(path), false, false, {}, AssetKind::Bytes}; }

BundleEntryPlan withAsset(BundleEntryPlan plan, std::string name, AssetKind kind) {
    plan.toAssets = true;
    plan.assetName = std::move(name);
    plan.assetKind = kind;
    return plan;
}

} // namespace

std::string entryCategory(std::string_view name) {
    // The slash is tried first, so "particles/fire_2.pex" gives "particles" and not
    // "particles/fire"; a name with neither separator is its own category, because substr with
    // npos takes everything.
    const auto slash = name.find('/');
    if (slash != std::string_view::npos) return std::string(name.substr(0, slash));
    return std::string(name.substr(0, name.find('_')));
}

std::string entryExtension(std::string_view name) {
    // The first dot counts, so "a.b.zip" gives "b.zip", which is not "zip" and fits no zip rule.
    const auto dot = name.find('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

BundleEntryPlan classifyBundleEntry(std::string_view name) {
    if (isFolderEntry(name)) return {};
    const std::string category = entryCategory(name);
    const std::string extension = entryExtension(name);
    const std::string fileName(name);

    if (category == "img" && isPictureOrDescriptor(extension))
        return withAsset(raw(BundleRule::TileAtlas, fileName), beforeFirstDot(name), atlasPartKind(extension));
    if (category == "level" && extension.empty()) {
        BundleEntryPlan plan = withAsset(raw(BundleRule::Level, fileName), fileName, AssetKind::Json);
        plan.isSigned = true;
        return plan;
    }
    if (name == "comics") {
        BundleEntryPlan plan = withAsset(raw(BundleRule::Comics, fileName), fileName, AssetKind::Json);
        plan.isSigned = true;
        return plan;
    }
    // The prefix test keeps out flat names like "particles_1.pex", which share the category. An
    // extension not handled here falls through to the later rules, so "particles/x.zip" is still
    // taken as decorations.
    if (category == "particles" && name.starts_with("particles/")) {
        const std::string file = baseName(name);
        if (extension == "pex") return withAsset(raw(BundleRule::Particle, file), beforeFirstDot(file), AssetKind::Xml);
        // Kept under the atlas name, so a load from the cache registers it as the unpacking does.
        if (isPictureOrDescriptor(extension))
            return withAsset(raw(BundleRule::Particle, std::string(kParticlesAtlas) + "." + extension),
                             std::string(kParticlesAtlas), atlasPartKind(extension));
    }
    if (category == "headers" && (extension == "zip" || extension == "pex")) return raw(BundleRule::HeaderRaw, inHeaders(name));
    if (category == "headers" && (extension == "jpg" || extension == "png"))
        return raw(BundleRule::HeaderPicture, inHeaders(name));
    // Must stay below the header rules: tested earlier, it would take "headers/x.zip" and hand its
    // bytes to the asset set.
    if (extension == "zip") return withAsset(raw(BundleRule::Decorations, fileName), beforeFirstDot(name), AssetKind::Bytes);
    if (category == "headers") {
        BundleEntryPlan plan = raw(BundleRule::HeaderData, inHeaders(name));
        plan.isSigned = true;
        return plan;
    }
    return {};
}

bool isMapPageAtlas(std::string_view assetName) {
    constexpr std::string_view kPrefix = "img_";
    // all_of is true for an empty range, so a bare "img_" has to be turned down here.
    if (!assetName.starts_with(kPrefix) || assetName.size() == kPrefix.size()) return false;
    const std::string_view number = assetName.substr(kPrefix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

BundleEntryPlan classifyHeaderEntry(std::string_view name) {
    if (isFolderEntry(name)) return {};
    const std::string extension = entryExtension(name);
    const bool isRaw = extension == "zip" || extension == "pex" || extension == "jpg" || extension == "png";
    BundleEntryPlan plan = raw(isRaw ? BundleRule::HeaderRaw : BundleRule::HeaderData, inHeaders(name));
    plan.isSigned = !isRaw;
    return plan;
}

} // namespace internetServices
