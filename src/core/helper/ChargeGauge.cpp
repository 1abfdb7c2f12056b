#include "core/helper/ChargeGauge.h"

#include <algorithm>
#include <array>

namespace core {

int ChargeGauge::chargeRate(int activation, int countdown, int delta) {
    const long long a = std::max(activation, 1);
    // 64-bit, so a countdown far below zero cannot overflow before the clamp.
    const long long rate = (a - countdown + delta) * 100 / a;
    return int(std::clamp(rate, 0LL, 100LL));
}

std::vector<int> ChargeGauge::sweepSteps(int from, int to) {
    from = std::clamp(from, 0, 100);
    to = std::clamp(to, 0, 100);
    std::vector<int> steps;
    const int step = to > from ? 1 : -1;
    for (int p = from; p != to;) {
        p += step;
        steps.push_back(p);
    }
    return steps;
}

double ChargeGauge::fillingRotation(int p) { return -3.6 * std::clamp(p, 0, 100); }

std::vector<GaugePoint> ChargeGauge::maskPolygon(int p) {
    p = std::clamp(p, 0, 100);
    static constexpr std::array<GaugePoint, 4> corners{{{RADIUS, 0}, {0, RADIUS}, {-RADIUS, 0}, {0, -RADIUS}}};
    // The quarter the moving point is in: 0 to 25 the first, over 25 to 50 the second, ...
    const int quarter = p <= 25 ? 0 : (p - 1) / 25;
    const double along = 4.0 * (p - 25 * quarter); // units from the quarter's starting corner
    const GaugePoint from = corners[std::size_t(quarter)];
    const GaugePoint to = corners[std::size_t((quarter + 1) % 4)];
    const double t = along / RADIUS;
    std::vector<GaugePoint> polygon{{0, 0}};
    for (int i = 0; i <= quarter; ++i) polygon.push_back(corners[std::size_t(i)]);
    polygon.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    return polygon;
}

} // namespace core
