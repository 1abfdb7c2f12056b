#pragma once

// The story slideshow (screen "comics"): the pages of the current location's story come in one
// after another, every three seconds, with the story's hero in the top-left corner and a speech
// cloud with a caption in the player's language (English when the language has none). It runs
// over everything else on a clock of its own and ends with SKIP STORY, a tap on the backdrop,
// the back key, or the end of the last page; any end marks the story seen.
//
// Closing is one-way: the first close stops the page timer and the story's tweens at once, so no
// page can come while the layer fades out, and a second close (SKIP, then the back key) does
// nothing. A story without captions or without its first page's picture is not shown at all.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/frame/FrameSeams.h"
#include "platform/runtime/TimerQueue.h"

namespace platform {
class Juggler;
class Quad;
class Sprite;
class Texture;
} // namespace platform

namespace gui {

class GUI_Text;
class GuiKit;

// What the story reads of the current location and the player's language.
class StorySeam {
public:
    virtual ~StorySeam() = default;
    // The story texts "comics" of the location asset set; null when the bundle has none.
    virtual std::shared_ptr<const nlohmann::json> storyTexts() const = 0;
    // A texture of the location asset set ("comicsPage_<n>", "comicsHero"); null when missing.
    virtual std::shared_ptr<platform::Texture> locationTexture(const std::string& name) const = 0;
    virtual std::string language() const = 0;
    virtual int currentPart() const = 0;
};

class Comics {
public:
    static constexpr const char* kScreen = "comics";
    static constexpr float kPagesY = 800.0f;
    static constexpr float kTapSlack = 10.0f;

    struct Parts {
        GuiKit& gui;
        FrameRecord record;
        StorySeam& location;
    };

    explicit Comics(Parts parts);
    ~Comics();
    Comics(const Comics&) = delete;
    Comics& operator=(const Comics&) = delete;

    // Returns whether a story started.
    bool start();
    void close();

    bool running() const { return layer_ != nullptr; }
    bool closing() const { return closing_; }
    // The page shown last, -1 before page 0 has come.
    int shownPage() const { return shown_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::string& bubble() const { return bubble_; }
    const std::shared_ptr<platform::Sprite>& layer() const { return layer_; }
    const std::vector<std::shared_ptr<platform::Sprite>>& pages() const { return pages_; }
    const std::shared_ptr<platform::Sprite>& cloud() const { return cloud_; }
    const std::shared_ptr<GUI_Text>& caption() const { return captionText_; }
    bool timerPending() const;

private:
    void buildLayer(const std::vector<std::string>& captions);
    void showCaption(std::size_t page, bool fade);
    void fadeInPage(int page);
    void step(int page);
    void finish();

    Parts parts_;
    std::shared_ptr<platform::Juggler> storyClock_;
    std::shared_ptr<platform::Sprite> layer_;
    std::vector<std::shared_ptr<platform::Sprite>> pages_;
    std::vector<std::shared_ptr<platform::Quad>> covers_;
    std::vector<std::string> captions_;
    std::shared_ptr<platform::Sprite> cloud_;
    std::shared_ptr<GUI_Text> captionText_;
    std::string bubble_;
    platform::TimerId pageTimer_ = 0;
    int shown_ = -1;
    int part_ = 0;
    bool closing_ = false;
};

} // namespace gui
