#pragma once
// RuntimeFrameLog: collects the frame times of a run (RuntimeFrameTimes, from Runtime::Step)
// for the run's report and, when given a file, one CSV row per frame:
//
//   frame,update_us,fixed_us,late_us,interface_us,render_us,total_us
//   1,812.4,95.0,40.2,310.7,0.0,1290.3
//
// Rows go out as frames end (buffered), so a long windowed run costs no memory beyond one float
// per frame for the percentiles. Attach with Runtime::SetFrameLog; the runtime adds every frame.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/RuntimeFrameTimes.h"

namespace engine {

class RuntimeFrameLog {
public:
    RuntimeFrameLog() = default;
    ~RuntimeFrameLog();
    RuntimeFrameLog(const RuntimeFrameLog&) = delete;
    RuntimeFrameLog& operator=(const RuntimeFrameLog&) = delete;

    // Starts the CSV file (header written now); false, with the reason logged, when it cannot be
    // created. Frames added before still count for the percentiles, not for the file.
    bool OpenCsv(const std::string& path);
    // Flushes and closes the file; false when a write failed on the way (disk full, ...).
    bool Close();

    void Add(const RuntimeFrameTimes& frame);

    uint64_t frames() const { return static_cast<uint64_t>(totals_.size()); }
    // The nearest-rank percentile (0 to 100) of the frames' totals, microseconds; 0 without frames.
    double TotalPercentile(double percent) const;
    double maxTotal() const;

private:
    std::vector<float> totals_;
    mutable std::vector<float> sorted_;
    mutable bool sortedValid_ = true;
    std::FILE* csv_ = nullptr;
    std::string path_;
    bool writeFailed_ = false;
};

}  // namespace engine
