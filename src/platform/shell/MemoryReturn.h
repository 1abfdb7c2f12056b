#pragma once

// Makes freed picture-sized blocks go back to the system at once.
//
// The C library's allocator serves a block above its mapping threshold from a mapping of its own
// and unmaps it when freed; but after the first such block is freed it raises the threshold to
// that block's size, so later blocks of that size (decoded pictures, the display driver's
// texture copies) come from the heap, where a freed one in the middle stays resident. A game
// that decodes, uploads and lets go of many-megabyte pictures then keeps the peak of all of them.
// Fixing the threshold keeps every large block in its own mapping. Call once, at program start.
namespace platform {

void returnLargeBlocksToSystem();

} // namespace platform
