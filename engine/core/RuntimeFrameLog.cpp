/*
 * Each added frame leaves its total in memory for the percentiles and the maximum, and goes out as
 * a CSV row while a file is open. A failed write is only remembered as frames come in; Close,
 * which the destructor also calls, reports it.
 */
#include "engine/core/RuntimeFrameLog.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

RuntimeFrameLog::~RuntimeFrameLog() {
    Close();
}

bool RuntimeFrameLog::OpenCsv(const std::string& path) {
    Close();
    csv_ = std::fopen(path.c_str(), "w");
    if (!csv_) {
        Log::Error("Frame times: cannot write '", path, "': ", std::strerror(errno));
        return false;
    }
    path_ = path;
    writeFailed_ = std::fputs("frame,update_us,fixed_us,late_us,interface_us,render_us,total_us\n", csv_) < 0;
    return !writeFailed_;
}

bool RuntimeFrameLog::Close() {
    if (!csv_) return !writeFailed_;
    // Flushing first brings out errors of rows still buffered; fclose is a statement of its own so
    // that the handle is released even when the flush failed.
    const bool flushed = std::fflush(csv_) == 0 && !std::ferror(csv_);
    const bool closed = std::fclose(csv_) == 0;
    csv_ = nullptr;
    if (!flushed || !closed || writeFailed_) {
        // A file cut short must not pass for a whole one.
        Log::Error("Frame times: writing '", path_, "' failed");
        writeFailed_ = true;
        return false;
    }
    return true;
}

void RuntimeFrameLog::Add(const RuntimeFrameTimes& f) {
    totals_.push_back(static_cast<float>(f.total));
    sortedValid_ = false;
    if (!csv_) return;
    // The row number counts all frames so far, so a file opened after 100 frames begins at 101.
    if (std::fprintf(csv_, "%llu,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f\n",
                     static_cast<unsigned long long>(totals_.size()), f.update, f.fixed, f.late, f.interface,
                     f.render, f.total) < 0)
        writeFailed_ = true;
}

double RuntimeFrameLog::TotalPercentile(double percent) const {
    if (totals_.empty()) return 0.0;
    if (!sortedValid_) {
        sorted_ = totals_;
        std::sort(sorted_.begin(), sorted_.end());
        sortedValid_ = true;
    }
    // Nearest rank: the smallest total that at least percent of the frames do not exceed.
    const double p = std::clamp(percent, 0.0, 100.0);
    // With 10 frames, 95 percent gives ceil(9.5) = 10, so index 9; 0 percent gives rank 0, read as
    // the first.
    const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted_.size())));
    return sorted_[rank == 0 ? 0 : rank - 1];
}

double RuntimeFrameLog::maxTotal() const {
    return totals_.empty() ? 0.0 : *std::max_element(totals_.begin(), totals_.end());
}

}  // namespace engine
