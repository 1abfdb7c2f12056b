#pragma once

// A record of every frame's real timing, for start-up measurements (--frame-log FILE): one line
// a frame, "<start> <took> <cpu> <resident> <shown> <screen>": the frame's start in microseconds
// since 1970 (the system clock, so a measuring program can set it against the moment it launched
// the game), the microseconds the frame's work took (pacing sleep excluded), the main thread's
// processor microseconds in it (steadier than the wall time on a busy machine), the process's
// resident memory in KiB at the frame's end (where a peak comes from), 1 when the frame was shown
// in a window, and the foremost screen's name after it ("-" for none). Lines are written when the
// run ends.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class FrameLog {
public:
    struct Frame {
        std::int64_t startMicros;
        std::int64_t tookMicros;
        std::int64_t cpuMicros;
        std::int64_t residentKiB;
        bool shown;
        std::string screen;
    };

    static std::int64_t systemMicros();
    // Processor time the calling thread has used.
    static std::int64_t threadCpuMicros();
    // The process's resident memory now, in KiB; 0 where the system does not tell.
    static std::int64_t residentKiB();

    void add(Frame frame) { frames_.push_back(std::move(frame)); }
    const std::vector<Frame>& frames() const { return frames_; }
    // Writes the lines; false when the file cannot be written.
    bool write(const std::string& path) const;
    // Reads a file that write() made; frames of lines it cannot read are left out.
    static std::vector<Frame> read(const std::string& path);

private:
    std::vector<Frame> frames_;
};

} // namespace platform
