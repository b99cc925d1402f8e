// shortestFloat.cpp: the digits come from printf's correctly rounded exponent form at
// one more digit at a time, until the text reads back as the same float.
#include "shortestFloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct decimal {
    std::string digits; // without the point, the first not 0
    int exponent;       // of the first digit
};

bool readsBack(long long mantissa, int power, float value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%llde%d", mantissa, power);
    return std::strtof(text, nullptr) == value;
}

decimal fromMantissa(long long mantissa, int power)
{
    decimal out{std::to_string(mantissa), 0};
    out.exponent = power + static_cast<int>(out.digits.size()) - 1;
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

// At each length, the correctly rounded digits first, then their neighbours: next to a
// power of two the float's interval is narrower below than above, and a neighbour may
// read back where the nearest does not.
decimal shortestDigits(float value)
{
    char text[32];
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        long long mantissa = 0;
        const char *c = text;
        for (; *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9') mantissa = mantissa * 10 + (*c - '0');
        int power = std::atoi(c + 1) - precision;
        for (long long step : {0LL, 1LL, -1LL})
            if (readsBack(mantissa + step, power, value)) return fromMantissa(mantissa + step, power);
    }
    return fromMantissa(0, 0); // not reached: nine digits always read back
}

std::string fixedForm(const decimal &d)
{
    int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (n <= d.exponent + 1) return d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

std::string exponentForm(const decimal &d)
{
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + power;
}

} // namespace

std::string shortestFloat(float value)
{
    if (std::isnan(value)) return "nan";
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    decimal d = shortestDigits(std::fabs(value));
    std::string fixed = fixedForm(d), exponent = exponentForm(d);
    if (exponent.size() < fixed.size()) return sign + exponent;
    // A whole number written out in full is written exactly, as to_chars does.
    if (d.exponent + 1 > static_cast<int>(d.digits.size())) {
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        return sign + whole;
    }
    return sign + fixed;
}
