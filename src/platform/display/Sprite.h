#pragma once

// The display container: children drawn in order (the last on top), an optional rectangular
// clip and (from DisplayObject) an optional polygon mask.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class Sprite : public DisplayObject {
public:
    Sprite() = default;
    ~Sprite() override;

    // Adds on top. A child of another container moves here; a child of this one moves to the top.
    // Adding an object into itself or its own subtree throws std::invalid_argument.
    void addChild(std::shared_ptr<DisplayObject> child);
    // 0 <= index <= numChildren, else std::out_of_range.
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removing an object that is not a child does nothing.
    void removeChild(const DisplayObject* child, bool disposeIt = false);
    void removeChild(const std::shared_ptr<DisplayObject>& child, bool disposeIt = false) {
        removeChild(child.get(), disposeIt);
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool disposeIt = false);
    void removeChildren(bool disposeIt = false);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // std::out_of_range for a bad index.
    const std::shared_ptr<DisplayObject>& getChildAt(int index) const;
    // -1 when `child` is not a child of this container.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to 0 <= index < numChildren (std::out_of_range / std::invalid_argument).
    void setChildIndex(const DisplayObject* child, int index);
    // The first child with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view childName) const;
    // True for this container and every object below it.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // A rectangle in this container's space outside which its children neither draw nor take
    // touches. Under rotation it clips to its axis-aligned bounds on screen.
    void setClipRect(std::optional<Rectangle> rect) { clipRect_ = rect; }
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }

    // Disposes and drops every child as well.
    void dispose() override;

    // The children's bounds, cut to the clip rectangle when there is one.
    Rectangle boundsIn(const Matrix& toTarget) const override;
    void render(Painter& painter) override;
    std::shared_ptr<DisplayObject> hitTest(Point local) override;
    void collectEnterFrame(std::vector<std::shared_ptr<DisplayObject>>& out) override;

protected:
    void notifyStage(bool added) override;

private:
    void detach(int index, bool disposeIt);
    std::vector<std::shared_ptr<DisplayObject>> children_;
    std::optional<Rectangle> clipRect_;
};

} // namespace platform
