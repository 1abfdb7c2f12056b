#pragma once

// The base of every node of the display tree: placement (position, pivot, scale, rotation in
// degrees), alpha, visibility, touchability, name, blend mode, an optional polygon mask, bounds
// and conversion between spaces, and per-object handlers (touch, added to / removed from the
// stage, enter frame).
//
// Ownership: objects live in std::shared_ptr (create them with std::make_shared); a parent holds
// its children. dispose() frees what the object owns and drops every handler it registered.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/TweenTarget.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Geometry.h"
#include "platform/display/HandlerList.h"
#include "platform/display/Touch.h"

namespace platform {

class Painter;
class Sprite;
class Stage;

// A hard-edged shadow: the object's silhouette in one colour, drawn first, shifted by an offset
// in the parent's space. (No blur.) With an `outline` width the silhouette is also drawn that far
// around the shifted place in eight directions, which rings the object (white text on a light
// ground) with the shadow's colour.
struct DropShadow {
    float offsetX = 4.0f;
    float offsetY = 4.0f;
    std::uint32_t color = 0x000000;
    float alpha = 0.5f;
    float outline = 0.0f;
};

class DisplayObject : public TweenTarget, public std::enable_shared_from_this<DisplayObject> {
public:
    using TouchHandler = std::function<void(TouchEvent&)>;
    using StageHandler = std::function<void()>;
    using EnterFrameHandler = std::function<void(double seconds)>;

    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Placement in the parent's space. The pivot is the local point that sits at (x, y) and
    // about which the object scales and turns.
    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float value) { x_ = value; }
    void setY(float value) { y_ = value; }
    void setPosition(float newX, float newY) { x_ = newX; y_ = newY; }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float value) { pivotX_ = value; }
    void setPivotY(float value) { pivotY_ = value; }
    void setPivot(float px, float py) { pivotX_ = px; pivotY_ = py; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float value) { scaleX_ = value; }
    void setScaleY(float value) { scaleY_ = value; }
    void setScale(float value) { scaleX_ = scaleY_ = value; }
    // Degrees, clockwise on screen (y grows downwards).
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    // 0..1; values outside are clamped.
    float alpha() const { return alpha_; }
    void setAlpha(float value);
    bool visible() const { return visible_; }
    void setVisible(bool value) { visible_ = value; }
    // A non-touchable object (and, for a container, its whole subtree) is never a touch target.
    bool touchable() const { return touchable_; }
    void setTouchable(bool value) { touchable_ = value; }
    const std::string& name() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    // A polygon in this object's space outside which nothing of it draws or takes touches.
    // Fewer than three points: no mask.
    void setMask(std::vector<Point> polygon);
    const std::vector<Point>& mask() const { return mask_; }
    bool hasMask() const { return mask_.size() >= 3; }

    void setDropShadow(std::optional<DropShadow> shadow) { dropShadow_ = shadow; }
    const std::optional<DropShadow>& dropShadow() const { return dropShadow_; }

    // Tint colour 0xRRGGBB of objects that have one (quads, images, text); others ignore it.
    virtual std::uint32_t color() const { return 0xFFFFFF; }
    virtual void setColor(std::uint32_t) {}

    // Local space to the parent's space.
    Matrix transformationMatrix() const;
    // Local space to `targetSpace`'s space; null means the root (stage) space.
    Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
    // The axis-aligned bounds of this object in `targetSpace` (null: root space).
    Rectangle bounds(const DisplayObject* targetSpace) const;
    // The bounds of this object's content with `toTarget` applied to its local space.
    virtual Rectangle boundsIn(const Matrix& toTarget) const = 0;
    // Width and height of the bounds in the parent's space. Setting them scales the object.
    float width() const;
    float height() const;
    void setWidth(float value);
    void setHeight(float value);
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    Sprite* parent() const { return parent_; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The topmost ancestor (this object when it has no parent).
    const DisplayObject* root() const;
    void removeFromParent(bool disposeIt = false);
    // Frees owned resources and drops every registered handler; safe to call twice.
    virtual void dispose();
    bool disposed() const { return disposed_; }

    // Touch handlers run for touches on this object and on its descendants (bubbling).
    HandlerId addTouchHandler(TouchHandler handler);
    void removeTouchHandler(HandlerId id);
    void removeTouchHandlers() { touch_.clear(); }
    HandlerId addAddedToStageHandler(StageHandler handler);
    void removeAddedToStageHandler(HandlerId id);
    HandlerId addRemovedFromStageHandler(StageHandler handler);
    void removeRemovedFromStageHandler(HandlerId id);
    // Run by the stage once a frame with the frame's seconds, while this object is on it.
    HandlerId addEnterFrameHandler(EnterFrameHandler handler);
    void removeEnterFrameHandler(HandlerId id);
    void removeEnterFrameHandlers() { enterFrame_.clear(); }
    bool hasEnterFrameHandlers() const { return !enterFrame_.empty(); }
    bool hasTouchHandlers() const { return !touch_.empty(); }

    // TweenTarget: X, Y, Scale (reads scaleX, writes both), ScaleX, ScaleY, Rotation (degrees),
    // Alpha, Color.
    double tweenGet(TweenProperty property) const override;
    void tweenSet(TweenProperty property, double value) override;

    // Draws the object's own content in its local space (the caller has set the transform).
    virtual void render(Painter& painter) = 0;
    // Sets up the painter for this object (transform, alpha, blend mode, mask), renders it (after
    // its drop shadow, if any) and restores the painter. Skips invisible and fully transparent
    // objects.
    void renderWithState(Painter& painter);
    // The topmost touchable object under a point given in this object's space, or null.
    virtual std::shared_ptr<DisplayObject> hitTest(Point local);

    // Called by the tree machinery; not for game code.
    void dispatchTouch(TouchEvent& event);
    virtual void collectEnterFrame(std::vector<std::shared_ptr<DisplayObject>>& out);
    void runEnterFrame(double seconds) { enterFrame_.invoke(seconds); }
    virtual Stage* asStage() { return nullptr; }

protected:
    // One drawing of the object, shifted in the parent's space and faded by alphaFactor.
    void renderPass(Painter& painter, const Matrix& shift, float alphaFactor);
    // True when the local point lies inside the mask (or there is none).
    bool insideMask(Point local) const;
    // Tells this object (and, in containers, the subtree) that it joined or left a stage.
    virtual void notifyStage(bool added);

private:
    friend class Sprite;

    float x_ = 0.0f, y_ = 0.0f;
    float pivotX_ = 0.0f, pivotY_ = 0.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    float alpha_ = 1.0f;
    bool visible_ = true;
    bool touchable_ = true;
    bool disposed_ = false;
    BlendMode blendMode_ = BlendMode::Auto;
    std::string name_;
    std::vector<Point> mask_;
    std::optional<DropShadow> dropShadow_;
    Sprite* parent_ = nullptr;

    HandlerList<TouchEvent&> touch_;
    HandlerList<> addedToStage_;
    HandlerList<> removedFromStage_;
    HandlerList<double> enterFrame_;
};

} // namespace platform
