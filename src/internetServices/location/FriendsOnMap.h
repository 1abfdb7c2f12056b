#pragma once

// Friends' frames on the map from the "/lvl" answer: a JSON list of {`lvl`, `img`}, one frame per
// reached level (the first friend listed for it after sorting by level, highest first).

#include <string>
#include <string_view>
#include <vector>

namespace internetServices {

struct FriendMark {
    int lvl = 0;       // the friend's reached level, a global number
    std::string img;   // the address of the friend's photo
    bool operator==(const FriendMark&) const = default;
};

// Parses and picks the marks; an answer that is not a JSON list gives none, and entries without
// a numeric `lvl` (a number or its text) are left out.
std::vector<FriendMark> pickFriendMarks(std::string_view answer);

struct FramePlacement {
    float x = 0;
    float y = 0;
};

// A frame's top-left corner: its horizontal centre over the button's centre, its top 1.45 frame
// heights above it.
FramePlacement friendFramePlacement(float buttonCentreX, float buttonCentreY, float frameWidth, float frameHeight);

// The photo inside the frame: a square of 80% of the frame's width, 10% in from left and top.
struct PhotoBox {
    float x = 0;
    float y = 0;
    float size = 0;
};
PhotoBox friendPhotoBox(float frameWidth);

} // namespace internetServices
