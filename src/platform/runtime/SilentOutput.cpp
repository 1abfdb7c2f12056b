#include "platform/runtime/AudioOutput.h"

namespace platform {
namespace {

// Hands out handles so the game's sound logic runs the same with or without
// a device; the bytes are not decoded.
class SilentOutput final : public AudioOutput {
public:
    bool isSilent() const override { return true; }
    int loadEffect(const uint8_t*, std::size_t, std::string&) override { return ++lastHandle_; }
    int loadMusic(const uint8_t*, std::size_t, std::string&) override { return ++lastHandle_; }
    void freeEffect(int) override {}
    void freeMusic(int) override {}
    void playEffect(int, double) override {}
    void setEffectsVolume(double) override {}
    void playMusic(int) override {}
    void setMusicVolume(double) override {}
    void stopMusic() override {}

private:
    int lastHandle_ = 0;
};

} // namespace

std::unique_ptr<AudioOutput> makeSilentOutput() { return std::make_unique<SilentOutput>(); }

} // namespace platform
