#pragma once
// Numbers as text, always in the C locale (a '.' decimal point, no grouping unless asked), so a
// score reads the same on every phone.
#include <string>
#include <string_view>

namespace engine {

struct NumberFormat {
    // The shortest text that reads back as the same double: 12345, 0.1, 2.5, -3, 1e+21.
    static std::string General(double value);
    // Exactly `decimals` digits after the point, rounded half away from zero at the last digit
    // as printf does: Fixed(2.345, 2) == "2.35" only where 2.345 is stored above the half.
    static std::string Fixed(double value, int decimals);
    // Integer digits in groups of three: Grouped(1234567, " ") == "1 234 567".
    static std::string Grouped(long long value, std::string_view separator = " ");
    // Parses a whole string as a number; false (value untouched) when it is not one.
    static bool Parse(std::string_view text, double& value);
};

}  // namespace engine
