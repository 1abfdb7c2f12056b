#pragma once

// The arithmetic of a helper's pie gauge, apart from its display: how full a colour's gauge is
// after a charge, the percentages a sweep passes through, and the mask polygon that shows the
// filling over the charged share.

#include <vector>

namespace core {

struct GaugePoint {
    double x = 0;
    double y = 0;
    bool operator==(const GaugePoint&) const = default;
};

struct ChargeGauge {
    static constexpr double RADIUS = 100;
    // One percentage point of a sweep is drawn every 10 ms, so a full charge turns in 1 s.
    static constexpr double STEP_SECONDS = 0.01;

    // The charge in percent of the activation after `delta` more pieces, from the countdown
    // `countdown` before them: whole percent, held within 0 to 100. An activation below 1
    // counts as 1, so no level file can make it divide by zero.
    static int chargeRate(int activation, int countdown, int delta);

    // The percentages a sweep draws on its way from `from` to `to`, one point a step, up or
    // down; `from` itself is not drawn again. Both ends are held within 0 to 100.
    static std::vector<int> sweepSteps(int from, int to);

    // The filling's turn at percentage p, in degrees (-3.6 a point, as the sweep goes round).
    static double fillingRotation(int p);

    // The mask for percentage p in the filling's own coordinates (y down, origin at the
    // centre): the origin, the corners of the diamond of radius 100 the sweep has passed
    // (right, bottom, left, top) and the moving point on the diamond's edge.
    static std::vector<GaugePoint> maskPolygon(int p);
};

} // namespace core
