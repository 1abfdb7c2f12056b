/*
 * Samples wall time, thread processor time and resident memory, and turns recorded frames into
 * text lines and back. Writing and reading share one order of six space-separated fields, so both
 * must change together.
 */
#include "platform/shell/FrameLog.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace platform {

std::int64_t FrameLog::systemMicros() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

std::int64_t FrameLog::threadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Widened before multiplying, so a 32-bit tv_sec cannot overflow; 1 s and 2,500 ns give
    // 1,000,002.
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

std::int64_t FrameLog::residentKiB() {
    // The second field of statm is the resident size in pages.
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // Pages times KiB per page: 250 pages of 4096 bytes give 1000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool FrameLog::write(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    for (const Frame& frame : frames_)
        out << frame.startMicros << ' ' << frame.tookMicros << ' ' << frame.cpuMicros << ' ' << frame.residentKiB << ' '
            << (frame.shown ? 1 : 0) << ' ' << (frame.screen.empty() ? "-" : frame.screen) << '\n';
    // Flushed first, so that a failure to write buffered lines still shows in the result.
    out.flush();
    return static_cast<bool>(out);
}

std::vector<FrameLog::Frame> FrameLog::read(const std::string& path) {
    std::vector<Frame> frames;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Frame frame{};
        int shown = 0;
        // An empty name needs its "-": without a sixth field the extraction fails and the frame is
        // dropped.
        if (fields >> frame.startMicros >> frame.tookMicros >> frame.cpuMicros >> frame.residentKiB >> shown >> frame.screen) {
            frame.shown = shown != 0;
            if (frame.screen == "-") frame.screen.clear();
            frames.push_back(std::move(frame));
        }
    }
    return frames;
}

} // namespace platform
