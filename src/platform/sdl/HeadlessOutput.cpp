/*
 * Adapts an OffscreenTarget to the DisplayOutput interface; present() has nothing to do, because
 * the drawn picture stays in the target until savePng() writes it out.
 */
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/DisplayOutput.h"

namespace platform {

namespace {

class HeadlessOutput : public DisplayOutput {
public:
    explicit HeadlessOutput(WindowSize size) : target_(size.width, size.height) {}

    Painter& painter() override { return target_.painter(); }
    void outputSize(int& width, int& height) const override {
        width = target_.width();
        height = target_.height();
    }
    // The target is created with the window size itself, so one window unit is one pixel.
    Point windowToOutput(Point window) const override { return window; }
    bool showsFrames() const override { return false; }
    void present() override {}
    void savePng(const std::string& path) override { target_.savePng(path); }

private:
    OffscreenTarget target_;
};

} // namespace

std::unique_ptr<DisplayOutput> openHeadlessOutput(WindowSize size) { return std::make_unique<HeadlessOutput>(size); }

} // namespace platform
