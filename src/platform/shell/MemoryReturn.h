#pragma once

// Makes freed picture-sized blocks go back to the system at once.
//
// The C library's allocator serves a block above its mapping threshold from a mapping of its own
// and unmaps it when freed; but after the first such block is freed it raises the threshold to
// that block's size, so later blocks of that size (decoded pictures, the display driver's texture
// copies) come from a heap, where a freed one stays resident until the heap's top is free. Pages
// decoded on the worker, uploaded in strips and let go one after another then keep the memory of
// all of them. Fixing the threshold keeps every block of a megabyte or more in its own mapping.
// Call once, at program start.
namespace platform {

void returnLargeBlocksToSystem();

} // namespace platform
