#include "core/view/BundleConversion.h"

#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineError.h"

namespace core::view {

BundleConverter convertAtOnce() {
    return [](const BundleBytes& bytes, const std::string& label, BundleReady ready) {
        std::shared_ptr<platform::TimelineBundle> bundle;
        try {
            bundle = platform::TimelineBundle::fromZip(bytes, label);
        } catch (const platform::TimelineError&) {
            // A bundle that cannot be unpacked leaves its timeline absent.
        }
        ready(std::move(bundle));
    };
}

} // namespace core::view
