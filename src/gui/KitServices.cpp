#include "gui/KitServices.h"

#include "records/Language.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Log.h"

namespace gui {

std::shared_ptr<platform::Texture> KitServices::texture(std::string_view name) const {
    auto found = assets.getTexture(name);
    if (!found) log.warn("gui: no picture '" + std::string(name) + "' in the GUI asset set");
    return found;
}

std::string KitServices::text(std::string_view key) const { return texts[key]; }

LockHold KitServices::holdTouch() const {
    stage.lock();
    // The stage may go before a hold that a tween still keeps; the weak pointer covers that.
    std::weak_ptr<platform::DisplayObject> weak = stage.weak_from_this();
    if (weak.expired()) {
        // A stage not held by a shared pointer lives as long as its owner, who outlives the kit.
        platform::Stage* raw = &stage;
        return std::make_shared<LockToken>([raw] { raw->unlock(); });
    }
    return std::make_shared<LockToken>([weak] {
        if (auto object = weak.lock()) {
            if (auto* locked = object->asStage()) locked->unlock();
        }
    });
}

} // namespace gui
