#pragma once
// Places rectangles on as few texture pages as possible, each page a power of two on a side.
// Plain logic over sizes: the atlas and font bakers both use it.
#include <vector>

namespace bake {

struct Size {
    int width = 0;
    int height = 0;
};

struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PackResult {
    std::vector<Placement> placements;  // one per input size, same order
    std::vector<Size> pages;
};

struct PackOptions {
    int padding = 2;     // free pixels between two rectangles and between a rectangle and the page edge
    int maxSide = 4096;  // the largest page side any target GPU takes
    int minSide = 64;
};

// Throws BakeError when one rectangle alone does not fit on a page of maxSide.
PackResult packRects(const std::vector<Size>& sizes, const PackOptions& options = {});

}  // namespace bake
