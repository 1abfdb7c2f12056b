/*
 * A container that keeps an ordered list of shared children and passes rendering, bounds, hit
 * tests, enter-frame collection and stage notices down to them. Each child points back to its
 * container through a raw parent_, which must be set and cleared together with its place in the
 * list. List order is drawing order, so hit tests run from the end. Single removals and
 * removeChildren go through detach, while dispose empties the list itself. Stage notices can run
 * handlers that change the list, so code around them holds copies and looks positions up again.
 */
#include "platform/display/Sprite.h"

#include <stdexcept>
#include <string>

#include "platform/display/Painter.h"

namespace platform {

namespace {

// `limit` itself is allowed: inserting passes the child count, lookups pass one less. In an empty
// container a lookup has limit -1, so every index throws.
void checkIndex(int index, int limit, const char* what) {
    if (index < 0 || index > limit)
        throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) + " outside 0.." +
                                std::to_string(limit));
}

} // namespace

// Children may have other owners and outlive the container, so their raw back pointer must be
// cleared.
Sprite::~Sprite() {
    for (auto& child : children_) child->parent_ = nullptr;
}

void Sprite::addChild(std::shared_ptr<DisplayObject> child) {
    // Adding a child that is already here moves it to the top, without stage notices.
    if (child && child->parent_ == this) {
        setChildIndex(child.get(), numChildren() - 1);
        return;
    }
    addChildAt(std::move(child), numChildren());
}

void Sprite::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChild: null child");
    if (child.get() == this) throw std::invalid_argument("addChild: an object cannot contain itself");
    // A cycle in the tree would make rendering and the other recursive walks endless.
    if (auto* container = dynamic_cast<Sprite*>(child.get()); container && container->contains(this))
        throw std::invalid_argument("addChild: an object cannot be added into its own subtree");
    if (child->parent_ == this) {
        // A move within the list adds no slot, so with three children an index of 3 becomes 2, the
        // last place.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    // Checked before the child leaves its old parent, so a bad index changes nothing.
    checkIndex(index, numChildren(), "addChildAt");
    if (child->parent_) child->removeFromParent();
    child->parent_ = this;
    children_.insert(children_.begin() + index, child);
    // Comes last, so that handlers find the child already in place.
    if (stage()) child->notifyStage(true);
}

void Sprite::detach(int index, bool disposeIt) {
    // This copy keeps the child alive after it is erased from the list.
    std::shared_ptr<DisplayObject> child = children_[static_cast<std::size_t>(index)];
    bool wasOnStage = stage() != nullptr;
    // Sent while the child is still attached, so handlers can still see its parent.
    if (wasOnStage) child->notifyStage(false);
    // A removed-from-stage handler may itself have moved the child; only detach it if still here.
    int now = getChildIndex(child.get());
    if (now >= 0) {
        children_.erase(children_.begin() + now);
        child->parent_ = nullptr;
    }
    if (disposeIt) child->dispose();
}

void Sprite::removeChild(const DisplayObject* child, bool disposeIt) {
    int index = getChildIndex(child);
    // An object that is not a child is silently ignored.
    if (index >= 0) detach(index, disposeIt);
}

std::shared_ptr<DisplayObject> Sprite::removeChildAt(int index, bool disposeIt) {
    checkIndex(index, numChildren() - 1, "removeChildAt");
    std::shared_ptr<DisplayObject> child = children_[static_cast<std::size_t>(index)];
    detach(index, disposeIt);
    return child;
}

// Takes the last child each time and tests the list anew, since handlers run by detach may change
// it.
void Sprite::removeChildren(bool disposeIt) {
    while (!children_.empty()) detach(numChildren() - 1, disposeIt);
}

const std::shared_ptr<DisplayObject>& Sprite::getChildAt(int index) const {
    checkIndex(index, numChildren() - 1, "getChildAt");
    return children_[static_cast<std::size_t>(index)];
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Sprite::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) throw std::invalid_argument("setChildIndex: not a child of this container");
    checkIndex(index, numChildren() - 1, "setChildIndex");
    auto moving = children_[static_cast<std::size_t>(from)];
    // `index` is the position after the removal: moving A to 2 in [A, B, C] gives [B, C, A].
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(moving));
}

// Looks only at direct children; the first match in list order wins, and no match gives null.
std::shared_ptr<DisplayObject> Sprite::getChildByName(std::string_view childName) const {
    for (const auto& child : children_)
        if (child->name() == childName) return child;
    return nullptr;
}

// Walks up from the object through its parents, so the container contains itself, and null gives
// false.
bool Sprite::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

// Disposes the children first, then this object. They are released without a stage notice from
// here, and parent_ is cleared because others may still hold them.
void Sprite::dispose() {
    for (auto& child : children_) {
        child->dispose();
        child->parent_ = nullptr;
    }
    children_.clear();
    DisplayObject::dispose();
}

Rectangle Sprite::boundsIn(const Matrix& toTarget) const {
    Rectangle result;
    bool any = false;
    for (const auto& child : children_) {
        Rectangle r = child->boundsIn(child->transformationMatrix().then(toTarget));
        // The first child's bounds are taken as they are, so the default rectangle never enters
        // the union.
        result = any ? result.united(r) : r;
        any = true;
    }
    // Without children the bounds are an empty rectangle at this container's origin in the target
    // space.
    if (!any) {
        Point origin = toTarget.transform({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    if (clipRect_) { // nothing shows outside the clip, so nothing of the content counts there
        const Rectangle& c = *clipRect_;
        Point corners[4] = {toTarget.transform({c.left(), c.top()}), toTarget.transform({c.right(), c.top()}),
                            toTarget.transform({c.left(), c.bottom()}), toTarget.transform({c.right(), c.bottom()})};
        result = result.intersection(Rectangle::bounding(corners, 4));
    }
    return result;
}

void Sprite::render(Painter& painter) {
    if (clipRect_) {
        // Returns before the clip is pushed, so push and pop stay paired.
        if (clipRect_->isEmpty()) return;
        painter.pushClipRect(*clipRect_);
    }
    // By index, holding each child: a child's render must not invalidate the loop.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        std::shared_ptr<DisplayObject> child = children_[i];
        child->renderWithState(painter);
    }
    if (clipRect_) painter.popClipRect();
}

// Takes a point in this container's space and asks the children from the topmost down. The
// container never returns itself, so a point between its children hits nothing here.
std::shared_ptr<DisplayObject> Sprite::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    if (!insideMask(local)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        const auto& child = children_[static_cast<std::size_t>(i)];
        Matrix m = child->transformationMatrix();
        if (m.determinant() == 0.0f) continue; // collapsed to a line or a point: nothing to touch
        // The child's matrix maps its space into this one, so the inverse brings the point into
        // the child's space.
        Point childLocal = m.inverted().transform(local);
        if (auto hit = child->hitTest(childLocal)) return hit;
    }
    return nullptr;
}

// Adds this object's own entry before those of its children.
void Sprite::collectEnterFrame(std::vector<std::shared_ptr<DisplayObject>>& out) {
    DisplayObject::collectEnterFrame(out);
    for (auto& child : children_) child->collectEnterFrame(out);
}

void Sprite::notifyStage(bool added) {
    DisplayObject::notifyStage(added);
    // Handlers may add or remove children during the loop, so it runs over a copy; the parent
    // check skips children that have left in the meantime.
    auto snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->notifyStage(added);
}

} // namespace platform
