/*
 * Spreads rectangles over texture pages, filling one page after another until none are left. For
 * each page it tries sizes from small to large and keeps the first that takes everything still
 * waiting; if none does, the largest is kept with whatever fitted and the rest go on to the next
 * page. Rectangles are known by their index in the input throughout, which is how placements end
 * up in input order.
 */
#include "bake/Packer.h"

#include "bake/BakeError.h"

#include <stb_rect_pack.h>

#include <numeric>
#include <string>

namespace bake {
namespace {

// Tries to place the listed rectangles on one page; returns the indices placed.
std::vector<int> packPage(const std::vector<Size>& sizes, const std::vector<int>& todo, Size page, int padding,
                          std::vector<Placement>& out, int pageIndex) {
    // Each rectangle is grown by the padding on its right and bottom, and everything is shifted by
    // the padding when read back. With padding 2 on a page 64 wide, 62 are usable: two rectangles
    // 29 wide land at x 2 and 33, leaving 2 free pixels before, between and after them.
    int usableW = page.width - padding;
    int usableH = page.height - padding;
    // One node per usable column lets stb place at exact widths instead of rounding them up. The
    // context points into this vector, which must outlive the packing.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(usableW));
    stbrp_context context;
    stbrp_init_target(&context, usableW, usableH, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);

    std::vector<stbrp_rect> rects;
    for (int index : todo) {
        stbrp_rect r{};
        r.id = index;
        r.w = sizes[index].width + padding;
        r.h = sizes[index].height + padding;
        rects.push_back(r);
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

    std::vector<int> placed;
    for (const stbrp_rect& r : rects) {
        if (!r.was_packed) continue;
        out[r.id] = Placement{pageIndex, r.x + padding, r.y + padding};
        placed.push_back(r.id);
    }
    return placed;
}

// Page sizes from small to large, growing width and height in turn: 64x64, 128x64, 128x128, ...
std::vector<Size> candidatePages(int minSide, int maxSide) {
    // minSide must be positive, or the doubling never ends, and at most maxSide, as the caller
    // needs at least one page. The last page is maxSide square when maxSide is minSide doubled
    // some number of times.
    std::vector<Size> pages;
    for (int w = minSide, h = minSide; w <= maxSide && h <= maxSide;) {
        pages.push_back({w, h});
        if (w == h) w *= 2; else h *= 2;
    }
    return pages;
}

}  // namespace

PackResult packRects(const std::vector<Size>& sizes, const PackOptions& options) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Size& s = sizes[i];
        if (s.width <= 0 || s.height <= 0)
            throw BakeError("picture " + std::to_string(i) + " has no area");
        // Padding counts on both sides: with padding 2 and maxSide 4096, 4092 passes and 4093
        // throws. A rectangle that passes fits an empty page of maxSide square, so each such page
        // takes at least one and the loop below ends.
        if (s.width + 2 * options.padding > options.maxSide || s.height + 2 * options.padding > options.maxSide)
            throw BakeError("picture " + std::to_string(i) + " (" + std::to_string(s.width) + " x " +
                            std::to_string(s.height) + ") does not fit on a page of " +
                            std::to_string(options.maxSide));
    }

    PackResult result;
    result.placements.resize(sizes.size());
    std::vector<int> todo(sizes.size());
    std::iota(todo.begin(), todo.end(), 0);
    const std::vector<Size> candidates = candidatePages(options.minSide, options.maxSide);

    while (!todo.empty()) {
        int pageIndex = static_cast<int>(result.pages.size());
        // The smallest page that takes everything left; failing that, the largest page takes what it can.
        std::vector<int> placed;
        Size chosen = candidates.back();
        for (const Size& page : candidates) {
            // Packing writes into a copy, so a size that is rejected leaves no placements behind.
            std::vector<Placement> trial = result.placements;
            placed = packPage(sizes, todo, page, options.padding, trial, pageIndex);
            if (placed.size() == todo.size()) {
                result.placements = std::move(trial);
                chosen = page;
                break;
            }
            // Reached on the last candidate when something was left over; the partial result is
            // kept, and placed still lists what fitted.
            if (&page == &candidates.back()) result.placements = std::move(trial);
        }
        result.pages.push_back(chosen);
        std::vector<bool> done(sizes.size(), false);
        for (int index : placed) done[index] = true;
        std::vector<int> rest;
        for (int index : todo)
            if (!done[index]) rest.push_back(index);
        todo = std::move(rest);
    }
    return result;
}

}  // namespace bake
