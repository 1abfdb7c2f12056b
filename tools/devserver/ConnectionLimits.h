#pragma once
// What one client may cost the dev server: a request must arrive whole within a time limit (a
// client that sends slowly or not at all lets its worker go), and a body over the size limit is
// refused from its declared length, before any of it is read.

#include <cstddef>

namespace devserver {

struct ConnectionLimits {
    int workers = 8;                       // requests served at once
    int requestReadMs = 10000;             // from a request's first byte to its last
    int idleMs = 1000;                     // between requests on a kept-alive connection
    std::size_t maxBodyBytes = 4u << 20;   // the game's largest write is a few kilobytes
};

} // namespace devserver
