#pragma once

// The friends' scores strip of the level start and won windows: the entries come from the web
// endpoint's answer through `GCloudSeams::requestScores`, or from the level file's bots with the
// player, and the strip is added to the window that asked only while that window, on the same
// level, is still the foremost screen. A strip asked for again replaces any answer still coming.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/level/ScoreStrip.h"
#include "platform/display/Sprite.h"

namespace gui {

class GUI_Window;
class GuiKit;

// What the strip reads of the level, the player record and the social account.
class GCloudSeams {
public:
    virtual ~GCloudSeams() = default;
    virtual int curLvl() const = 0;
    // The `bots` scores of level `curLvl`'s file; empty when the file has none.
    virtual std::vector<double> bots(int curLvl) const = 0;
    virtual level::StripPlayer player(int curLvl) const = 0;
    // The online source: returns false when it cannot ask (offline, logged out), else asks and
    // later calls `answer` with the endpoint's text or `failed`.
    virtual bool requestScores(int curLvl, std::function<void(const std::string&)> answer,
                               std::function<void()> failed) = 0;
    // The social account's photo loader: the photo at `linc` as a square of `size` units with
    // corner radius `radius` at (x, y) in `container`; nothing is added when it fails.
    virtual void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                              float radius, float x, float y) = 0;
    // The window of screen "preWin" or "winWin" that the strip goes into; none when it is gone.
    virtual std::shared_ptr<GUI_Window> windowOf(const std::string& screen) = 0;
};

class GCloud {
public:
    static constexpr float kStartWindowY = 1025.0f;
    static constexpr float kWonWindowY = 885.0f;
    static constexpr float kStripHeight = 210.0f;

    // `seams` must outlive the strip.
    GCloud(GuiKit& gui, GCloudSeams& seams);

    // The screen that asked and where its strip goes.
    std::string window;
    float coordinateY = 0.0f;

    void getFriendsByScore(const std::string& screen, float y);

    // The last strip added to a window, and its entries.
    const std::shared_ptr<platform::Sprite>& strip() const { return strip_; }
    const std::vector<level::StripFace>& faces() const { return faces_; }

private:
    void showBots(int generation, int lvl);
    void show(int generation, int lvl, std::vector<level::StripFace> faces);
    std::shared_ptr<platform::Sprite> buildStrip(const std::vector<level::StripFace>& faces) const;

    GuiKit& gui_;
    GCloudSeams& seams_;
    // Rises at every request, so an answer to an older one is dropped.
    int generation_ = 0;
    std::shared_ptr<platform::Sprite> strip_;
    std::vector<level::StripFace> faces_;
    // Answers that come after this object is gone change nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace gui
