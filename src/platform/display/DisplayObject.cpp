/*
 * Works out where a display object lies, draws it, and passes touches and stage events to its
 * handlers. Placement is stored as separate numbers, and transformationMatrix rebuilds a matrix
 * from them on request, so a change takes effect with nothing to refresh. Bounds, size and point
 * conversion rest on that matrix, chained through the parent links. Drawing enters at
 * renderWithState, which runs renderPass for the shadow and then for the object, and renderPass
 * calls the subclass's render. Touches go the other way: hitTest finds the object, and
 * dispatchTouch carries the event from it up to the root.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>

#include "platform/display/Painter.h"
#include "platform/display/PolygonClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

void DisplayObject::setAlpha(float value) { alpha_ = std::clamp(value, 0.0f, 1.0f); }

void DisplayObject::setMask(std::vector<Point> polygon) { mask_ = std::move(polygon); }

// Local points are moved so the pivot is at the origin, then scaled, turned and placed; another
// order would scale or turn about the wrong point. With pivot (10, 0), scale 2 and position (100,
// 50), the local point (10, 0) lands on (100, 50) and (15, 0) on (110, 50).
Matrix DisplayObject::transformationMatrix() const {
    Matrix m = Matrix::translation(-pivotX_, -pivotY_);
    if (scaleX_ != 1.0f || scaleY_ != 1.0f) m = m.then(Matrix::scaling(scaleX_, scaleY_));
    if (rotation_ != 0.0f) m = m.then(Matrix::rotationDegrees(rotation_));
    return m.then(Matrix::translation(x_, y_));
}

// Stops early when the target is an ancestor, before the ancestor's own matrix is applied, since
// the result is wanted in its local space. With a null target the root's own matrix is included
// too.
Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    // Up to the root, then (when a target is given) down into the target's space.
    Matrix toRoot;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == targetSpace) return toRoot;
        toRoot = toRoot.then(o->transformationMatrix());
    }
    if (!targetSpace) return toRoot;
    // The target is no ancestor (a sibling, say), so the way leads up to the root and back down
    // through the inverse of the target's own path.
    Matrix targetToRoot = targetSpace->transformationMatrixTo(nullptr);
    return toRoot.then(targetToRoot.inverted());
}

Rectangle DisplayObject::bounds(const DisplayObject* targetSpace) const {
    return boundsIn(transformationMatrixTo(targetSpace));
}

float DisplayObject::width() const { return boundsIn(transformationMatrix()).width; }

float DisplayObject::height() const { return boundsIn(transformationMatrix()).height; }

// Divides the present scale out of the width and sets the scale that gives the wanted one.
// Unrotated, a width of 200 at scale 2 means 100 unscaled, so setting 50 gives scale 0.5. A
// mirrored object stays mirrored: at scale -2 the unscaled width is -100 and the new scale -0.5.
// When the measured width is zero the scale is left alone.
void DisplayObject::setWidth(float value) {
    float unscaled = boundsIn(transformationMatrix()).width / (scaleX_ == 0.0f ? 1.0f : scaleX_);
    if (unscaled != 0.0f) scaleX_ = value / unscaled;
}

void DisplayObject::setHeight(float value) {
    float unscaled = boundsIn(transformationMatrix()).height / (scaleY_ == 0.0f ? 1.0f : scaleY_);
    if (unscaled != 0.0f) scaleY_ = value / unscaled;
}

Point DisplayObject::localToGlobal(Point local) const { return transformationMatrixTo(nullptr).transform(local); }

Point DisplayObject::globalToLocal(Point global) const {
    return transformationMatrixTo(nullptr).inverted().transform(global);
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// The cast is needed because asStage is not const. The base asStage returns null, which is the
// answer for a tree whose root is no stage.
Stage* DisplayObject::stage() const { return const_cast<DisplayObject*>(root())->asStage(); }

// An object without a parent is still disposed when asked, so callers need not check whether it is
// attached.
void DisplayObject::removeFromParent(bool disposeIt) {
    if (parent_) parent_->removeChild(this, disposeIt);
    else if (disposeIt) dispose();
}

// Leaves the parent link alone, so disposing an object directly does not detach it;
// removeFromParent(true) asks for both.
void DisplayObject::dispose() {
    disposed_ = true;
    touch_.clear();
    addedToStage_.clear();
    removedFromStage_.clear();
    enterFrame_.clear();
    mask_.clear();
}

HandlerId DisplayObject::addTouchHandler(TouchHandler handler) { return touch_.add(std::move(handler)); }
void DisplayObject::removeTouchHandler(HandlerId id) { touch_.remove(id); }
HandlerId DisplayObject::addAddedToStageHandler(StageHandler handler) { return addedToStage_.add(std::move(handler)); }
void DisplayObject::removeAddedToStageHandler(HandlerId id) { addedToStage_.remove(id); }
HandlerId DisplayObject::addRemovedFromStageHandler(StageHandler handler) {
    return removedFromStage_.add(std::move(handler));
}
void DisplayObject::removeRemovedFromStageHandler(HandlerId id) { removedFromStage_.remove(id); }
HandlerId DisplayObject::addEnterFrameHandler(EnterFrameHandler handler) { return enterFrame_.add(std::move(handler)); }
void DisplayObject::removeEnterFrameHandler(HandlerId id) { enterFrame_.remove(id); }

double DisplayObject::tweenGet(TweenProperty property) const {
    switch (property) {
    case TweenProperty::X: return x_;
    case TweenProperty::Y: return y_;
    case TweenProperty::Scale:
    case TweenProperty::ScaleX: return scaleX_;
    case TweenProperty::ScaleY: return scaleY_;
    case TweenProperty::Rotation: return rotation_;
    case TweenProperty::Alpha: return alpha_;
    case TweenProperty::Color: return static_cast<double>(color());
    }
    return 0.0;
}

// Alpha goes through setAlpha, so an easing that overshoots stays within 0..1; position, scale and
// rotation take the overshoot as it is.
void DisplayObject::tweenSet(TweenProperty property, double value) {
    auto f = static_cast<float>(value);
    switch (property) {
    case TweenProperty::X: x_ = f; break;
    case TweenProperty::Y: y_ = f; break;
    case TweenProperty::Scale: scaleX_ = scaleY_ = f; break;
    case TweenProperty::ScaleX: scaleX_ = f; break;
    case TweenProperty::ScaleY: scaleY_ = f; break;
    case TweenProperty::Rotation: rotation_ = f; break;
    case TweenProperty::Alpha: setAlpha(f); break;
    case TweenProperty::Color: {
        // Clamped before the cast, because converting a negative or too large double to an
        // unsigned integer is undefined. Adding 0.5 rounds to the nearest: 254.6 becomes 255.
        double clamped = std::clamp(value, 0.0, static_cast<double>(0xFFFFFF));
        setColor(static_cast<std::uint32_t>(clamped + 0.5));
        break;
    }
    }
}

// Draws from back to front: the shadow's ring, the shadow itself, then the object. With an outline
// the content is rendered ten times, eight for the ring and one for each of the others, which
// counts for large subtrees.
void DisplayObject::renderWithState(Painter& painter) {
    if (!visible_ || alpha_ <= 0.0f || scaleX_ == 0.0f || scaleY_ == 0.0f) return;
    if (dropShadow_) {
        // This outer state holds the colour override across the shadow passes; it must be popped
        // before the last pass or the object itself would come out in the shadow's colour.
        painter.pushState();
        painter.setColorOverride(dropShadow_->color & 0xFFFFFF);
        const float alpha = std::clamp(dropShadow_->alpha, 0.0f, 1.0f);
        const float ring = std::max(dropShadow_->outline, 0.0f);
        if (ring > 0.0f) {
            // The diagonal steps are shortened so the ring is about as wide all round.
            const float d = ring * 0.7071f;
            const float steps[8][2] = {{ring, 0}, {-ring, 0}, {0, ring}, {0, -ring}, {d, d}, {d, -d}, {-d, d}, {-d, -d}};
            for (const auto& step : steps)
                renderPass(painter,
                           Matrix::translation(dropShadow_->offsetX + step[0], dropShadow_->offsetY + step[1]),
                           alpha);
        }
        renderPass(painter, Matrix::translation(dropShadow_->offsetX, dropShadow_->offsetY), alpha);
        painter.popState();
    }
    renderPass(painter, Matrix{}, 1.0f);
}

void DisplayObject::renderPass(Painter& painter, const Matrix& shift, float alphaFactor) {
    painter.pushState();
    // The shift comes after the object's own matrix, so it is measured in the parent's space: a
    // shadow keeps its direction when the object turns. The transform must be set before the mask,
    // whose points are in local space.
    painter.concatTransform(transformationMatrix().then(shift));
    painter.multiplyAlpha(alpha_ * alphaFactor);
    painter.setBlendMode(blendMode_);
    bool masked = hasMask();
    if (masked) painter.pushMask(mask_);
    render(painter);
    if (masked) painter.popMask();
    painter.popState();
}

bool DisplayObject::insideMask(Point local) const { return !hasMask() || pointInPolygon(local, mask_); }

// Alpha is not looked at, so a fully transparent object can still be hit; hide it or make it
// untouchable to prevent that. The object must be owned by a shared_ptr, or shared_from_this
// throws.
std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    if (!insideMask(local)) return nullptr;
    if (!boundsIn({}).contains(local)) return nullptr;
    return shared_from_this();
}

void DisplayObject::dispatchTouch(TouchEvent& event) {
    // Keep every object of the chain alive while handlers run: one may remove another.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    // The route is fixed before the first handler runs, so moving objects to another parent in a
    // handler does not change who hears this event.
    for (DisplayObject* o = this; o; o = o->parent_) chain.push_back(o->shared_from_this());
    for (auto& object : chain) {
        event.setCurrentTarget(object.get());
        object->touch_.invoke(event);
        // Looked at after the object's handler list has been invoked; stopping here keeps the
        // event from the ancestors further up.
        if (event.propagationStopped()) break;
    }
    event.setCurrentTarget(nullptr);
}

// Gives out shared pointers, so an object in the list survives even if another one's handler
// removes it from the tree.
void DisplayObject::collectEnterFrame(std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!enterFrame_.empty()) out.push_back(shared_from_this());
}

void DisplayObject::notifyStage(bool added) {
    if (added) addedToStage_.invoke();
    else removedFromStage_.invoke();
}

} // namespace platform
