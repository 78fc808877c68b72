#include "platform/headless/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmora::json {

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

namespace {

// The shortest digits that read back as value (which is finite and not zero): a whole
// number of at most 17 digits and the power of ten it is to be multiplied by.
struct Digits {
    unsigned long long mantissa;
    int exponent;
};

bool readsBack(unsigned long long mantissa, int exponent, double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", mantissa, exponent);
    return std::strtod(text, nullptr) == value;
}

Digits shortestDigits(double value) {
    char text[48];
    for (int precision = 1; precision <= 17; ++precision) {
        // The nearest decimal of this many digits, as d.ddde+XX.
        std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
        char* at = text;
        unsigned long long mantissa = 0;
        for (; *at != 'e'; ++at) {
            if (*at >= '0' && *at <= '9')
                mantissa = mantissa * 10 + static_cast<unsigned>(*at - '0');
        }
        const int exponent = std::atoi(at + 1) - (precision - 1);
        if (readsBack(mantissa, exponent, value)) return {mantissa, exponent};
        // Next to a power of two the doubles below are twice as close as those above: the
        // nearest decimal may miss while the one beside it reads back.
        if (readsBack(mantissa + 1, exponent, value)) return {mantissa + 1, exponent};
        if (mantissa > 1 && readsBack(mantissa - 1, exponent, value))
            return {mantissa - 1, exponent};
    }
    return {0, 0};  // not reached: seventeen digits always read back
}

}  // namespace

// As std::to_chars writes a double with no format asked (which not every standard library
// has): the shortest digits that read back, written plain or with an exponent, whichever is
// shorter, plain on a tie.
std::string number(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const std::string sign = value < 0 ? "-" : "";
    Digits d = shortestDigits(std::fabs(value));
    std::string digits = std::to_string(d.mantissa);
    // A mantissa one past the nearest may have gained a digit (999 + 1).
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++d.exponent;
    }
    const int count = static_cast<int>(digits.size());
    const int power = d.exponent + count - 1;  // of the first digit

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const int shown = power < 0 ? -power : power;
    scientific +=
        std::string(power < 0 ? "e-" : "e+") + (shown < 10 ? "0" : "") + std::to_string(shown);

    std::string plain;
    if (power >= count - 1) {
        // A whole number is written with every digit of its exact value, as to_chars does.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        plain = whole;
    } else if (power >= 0) {
        plain = digits.substr(0, static_cast<std::size_t>(power + 1)) + "." +
                digits.substr(static_cast<std::size_t>(power + 1));
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    }
    return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

std::string value(const FieldValue& v) {
    if (std::holds_alternative<std::nullptr_t>(v)) return "null";
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const long long* i = std::get_if<long long>(&v)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&v)) return number(*d);
    return quote(std::get<std::string>(v));
}

}  // namespace velmora::json
