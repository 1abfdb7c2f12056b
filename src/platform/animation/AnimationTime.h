#pragma once

namespace platform {

// Frame steps of 1/60 s summed up drift by a few ulps, so a deadline of 0.7 s may be reached
// at 0.6999999999999998 s after 42 frames. Every animation clock here treats a time within
// this margin of a deadline as having reached it: a delay of k/60 s fires on frame k, and a
// delay of 0.14 s (8.4 frames) fires on frame 9.
inline constexpr double kTimeEpsilon = 1e-9;

inline bool timeReached(double now, double deadline) { return now >= deadline - kTimeEpsilon; }

} // namespace platform
