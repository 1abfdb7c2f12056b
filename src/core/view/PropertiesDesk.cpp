/*
 * Builds a column of number inputs over a translucent panel, each bound to one property of a
 * display object. Asking for a property picks a setter by name, and the input's confirm handler
 * keeps that setter with a weak reference to the object. Confirmed text is parsed first and
 * applied only if it gives a number and the object still lives. Cleaning up unhooks the inputs
 * before it empties the desk.
 */
#include "core/view/PropertiesDesk.h"

#include "core/level/DeskNumbers.h"
#include "platform/display/Quad.h"
#include "platform/display/TextInput.h"

#include <functional>
#include <numbers>

namespace core::view {

namespace {

using Setter = std::function<void(platform::DisplayObject&, double)>;

// The display tree keeps rotation in degrees; a value typed for a radian property comes back.
Setter setterOf(const std::string& property, bool radians) {
    if (property == "x") return [](platform::DisplayObject& o, double v) { o.setX(float(v)); };
    if (property == "y") return [](platform::DisplayObject& o, double v) { o.setY(float(v)); };
    if (property == "scale") return [](platform::DisplayObject& o, double v) { o.setScale(float(v)); };
    if (property == "scaleX") return [](platform::DisplayObject& o, double v) { o.setScaleX(float(v)); };
    if (property == "scaleY") return [](platform::DisplayObject& o, double v) { o.setScaleY(float(v)); };
    if (property == "alpha") return [](platform::DisplayObject& o, double v) { o.setAlpha(float(v)); };
    if (property == "rotation") {
        // A value that arrives in radians is scaled back for the display tree: pi / 2 becomes 90,
        // while a value in degrees passes through unchanged.
        const double toDegrees = radians ? 180.0 / std::numbers::pi : 1.0;
        return [toDegrees](platform::DisplayObject& o, double v) { o.setRotation(float(v * toDegrees)); };
    }
    // An empty setter tells the caller that the property is unknown.
    return nullptr;
}

} // namespace

PropertiesDesk::PropertiesDesk() {
    auto panel = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0xFFFFFF);
    panel->setAlpha(0.7f);
    addChild(panel);
}

void PropertiesDesk::changePropertyInObject(const std::shared_ptr<platform::DisplayObject>& object,
                                            const std::string& property, const std::string& name, bool useDegtoRad) {
    Setter set = setterOf(property, useDegtoRad);
    if (!set || !object) return;
    auto input = std::make_shared<platform::TextInput>(INPUT_WIDTH, INPUT_HEIGHT, name + "." + property,
                                                       platform::TextInputLook{"Calibri", 45.0f, 0xCC0000, 60.0f, 0x000000});
    // The counter is the row number: rows start at y 24, 138, 252 and so on.
    input->setPosition(INPUT_X, INPUT_Y + INPUT_STEP * float(propertiesCounter));
    // The desk must not keep a torn-down object alive.
    input->onConfirm = [target = std::weak_ptr<platform::DisplayObject>(object), set, useDegtoRad](const std::string& text) {
        const auto value = core::deskNumber(text, useDegtoRad);
        if (auto live = target.lock(); live && value) set(*live, *value);
    };
    addChild(input);
    inputs.push_back(input);
    ++propertiesCounter;
}

void PropertiesDesk::clean() {
    for (const auto& input : inputs) {
        // Handlers go first, so an input still held elsewhere no longer reaches its object.
        input->onConfirm = nullptr;
        input->removeTouchHandlers();
    }
    inputs.clear();
    propertiesCounter = 0;
    removeChildren(true);
    // Leaving the parent comes last, as the parent may hold the last reference to the desk.
    removeFromParent();
}

} // namespace core::view
