#pragma once

// The locations list (screen "locations"), opened from the map footer: one row a location of
// the locations table with its icon, name, three star marks for 50, 100 and 150 stars won in
// it and a bar of its stars out of 150; the current location's row in blue. The rows are made
// anew at every open and, when taller than the mask, scroll with the current row in view.
// A tap on another location's row closes the window and travels there, when its bundle is
// cached or the connection is up.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/frame/FrameSeams.h"

namespace platform {
class Sprite;
class Texture;
} // namespace platform

namespace gui {

class GUI_Button;
class GUI_Window;
class GuiKit;

// What the list reads of the locations table and the current location, and the road to another.
class LocationsSeam {
public:
    virtual ~LocationsSeam() = default;
    // `name` of each entry of the locations table, in table order.
    virtual std::vector<std::string> names() const = 0;
    virtual int currentPart() const = 0;
    // `hasCacheFolder` of `Location`.
    virtual bool isCached(int part) const = 0;
    // A texture of the location asset set ("icon_<i>"); null when missing.
    virtual std::shared_ptr<platform::Texture> locationTexture(const std::string& name) const = 0;
    // `vector` becomes "up" and `loadLocation(loc)` runs.
    virtual void travel(int part) = 0;
};

class WIN_Locations {
public:
    static constexpr const char* kScreen = "locations";
    static constexpr std::uint32_t kCurrentColor = 0x21B0FF;
    static constexpr std::uint32_t kOtherColor = 0xE4C754;
    static constexpr std::uint32_t kOtherText = 0x824701;

    struct Parts {
        GuiKit& gui;
        FrameRecord record;
        LocationsSeam& location;
    };

    explicit WIN_Locations(Parts parts);
    ~WIN_Locations();
    WIN_Locations(const WIN_Locations&) = delete;
    WIN_Locations& operator=(const WIN_Locations&) = delete;

    void open();
    void close();
    // The travel handler of a row (`loadNewLocation` of `Location`).
    void loadNewLocation(int loc);

    const std::shared_ptr<GUI_Window>& locationsWindow() const { return window_; }
    const std::shared_ptr<platform::Sprite>& rows() const { return rows_; }

private:
    void build();
    std::shared_ptr<GUI_Button> makeRow(int index, const std::string& name, bool current);

    Parts parts_;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> mask_;
    std::shared_ptr<platform::Sprite> rows_;
    bool leaving_ = false;
};

} // namespace gui
