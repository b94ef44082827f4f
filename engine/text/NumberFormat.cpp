/*
 * Converts between numbers and text with std::to_chars and std::from_chars, which ignore the
 * process locale. Fixed falls back on General for values it cannot write itself.
 */
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string NumberFormat::General(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so r.ptr marks the end.
    return std::string(buf, r.ptr);
}

std::string NumberFormat::Fixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return General(value);
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // Very large values with many decimals can overflow the buffer; General's short form is
    // returned instead.
    if (r.ec != std::errc()) return General(value);
    return std::string(buf, r.ptr);
}

std::string NumberFormat::Grouped(long long value, std::string_view separator) {
    // -(value + 1) + 1 avoids negating the smallest long long.
    unsigned long long magnitude = value < 0 ? static_cast<unsigned long long>(-(value + 1)) + 1ULL
                                             : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    // 1234567 has 7 digits, so lead is 1 and separators go before indexes 1 and 4.
    int lead = static_cast<int>(digits.size()) % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (static_cast<int>(i) - lead) % 3 == 0) out.append(separator);
        out.push_back(digits[i]);
    }
    return value < 0 ? "-" + out : out;
}

bool NumberFormat::Parse(std::string_view text, double& value) {
    // from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check rejects "12abc", where from_chars stops after 12.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return false;
    value = v;
    return true;
}

}  // namespace engine
