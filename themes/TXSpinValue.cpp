// Spin values: formatting, the left-to-right calculator, stepping and bounds.
#include "themes/TXSpinValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classlib/Numbers.h"

namespace mosaro {

namespace {

// Integer values beyond this are refused (they would not round to a 64-bit integer).
constexpr double kIntegerLimit = 9.2e18;

// Folds only ASCII letters, so matching of words and hex digits does not depend on the locale.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A cursor over the typed text for SpinTextToValue. It keeps references to the text and the
// format, so both must outlive it. negative_ records the one leading sign, whether it was taken
// before the prefix or after it.
class Reader {
public:
    Reader(const std::string& text, const TTXSpinFormat& format) : s_(text), f_(format) {}

    void SkipBlanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }
    // Blanks are skipped first, so trailing spaces count as the end, and a Peek after a false
    // AtEnd sees the next non-blank character.
    bool AtEnd() {
        SkipBlanks();
        return i_ >= s_.size();
    }
    char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    void Next() { ++i_; }
    // Takes Word (compared without case) when it comes next.
    bool Take(std::string word) {
        // Blanks are skipped between tokens, so they are not part of a prefix or postfix either.
        const auto first = word.find_first_not_of(" \t");
        word = first == std::string::npos ? std::string() : word.substr(first, word.find_last_not_of(" \t") - first + 1);
        // An empty or all-blank word never matches, so an unset prefix or postfix is simply not
        // looked for. The length test keeps the comparison inside the text.
        if (word.empty() || s_.size() - i_ < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (UpperAscii(s_[i_ + k]) != UpperAscii(word[k])) return false;
        i_ += word.size();
        return true;
    }
    // An operand: [prefix] number [postfix].
    // Sign: the leading sign of the text, which may also stand after the first operand's prefix
    // (the way negative values are written); nil for later operands.
    bool Operand(double& value, bool* sign = nullptr) {
        SkipBlanks();
        if (Take(f_.Prefix)) SkipBlanks();
        // A sign is taken here only if none came before the prefix. With prefix "$", the text
        // "$-5" reads as -5, while in "-$-5" the second '-' reaches Number and the read fails.
        if (sign && !*sign && (Peek() == '+' || Peek() == '-')) {
            negative_ = Peek() == '-';
            *sign = true;
            Next();
            SkipBlanks();
        }
        if (!Number(value)) return false;
        SkipBlanks();
        Take(f_.Postfix);
        return true;
    }

private:
    bool Number(double& value) {
        const std::size_t start = i_;
        // Hex digits build up in a double with no sign and no point; for example, "1F" gives 1 *
        // 16 + 15 = 31. No digits at all fails.
        if (f_.ValueType == svtHex) {
            double v = 0;
            while (std::isxdigit(static_cast<unsigned char>(Peek()))) {
                const char c = UpperAscii(Peek());
                v = v * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
                Next();
            }
            value = v;
            return i_ > start;
        }
        while (std::isdigit(static_cast<unsigned char>(Peek()))) Next();
        // Only the float type reads a point: "3." gives 3, ".5" gives 0.5, and "." alone is
        // refused. For integers, reading "3.5" stops at the point, and '.' then fails as an
        // operator.
        if (f_.ValueType == svtFloat && Peek() == '.') {
            Next();
            while (std::isdigit(static_cast<unsigned char>(Peek()))) Next();
        }
        const std::string digits = s_.substr(start, i_ - start);
        if (digits.empty() || digits == ".") return false;
        double v = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed);
        if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) return false;
        // An out-of-range reading becomes HUGE_VAL, which the finiteness checks in SpinTextToValue
        // then refuse.
        if (r.ec == std::errc::result_out_of_range) v = HUGE_VAL;
        value = v;
        return true;
    }

    const std::string& s_;
    const TTXSpinFormat& f_;
    std::size_t i_ = 0;

public:
    bool negative_ = false;
};

std::string Join(const std::string& text, const TTXSpinFormat& f) {
    std::string out;
    // The separating spaces are added only when the prefix or postfix exists; for example, prefix
    // "$" with SpaceAfterPrefix gives "$ 12".
    if (!f.Prefix.empty()) out = f.Prefix + (f.SpaceAfterPrefix ? " " : "");
    out += text;
    if (!f.Postfix.empty()) out += (f.SpaceBeforePostfix ? " " : "") + f.Postfix;
    return out;
}

}  // namespace

std::string SpinValueToText(double value, const TTXSpinFormat& format) {
    char buf[400];
    switch (format.ValueType) {
        case svtInteger:
            std::snprintf(buf, sizeof(buf), "%lld", static_cast<long long>(Round(value)));
            break;
        case svtHex: {
            const int64_t r = Round(value);
            // The magnitude is taken in unsigned arithmetic, so even the most negative value
            // negates without overflow; for example, -255 prints as "-FF".
            const uint64_t magnitude = r < 0 ? 0 - static_cast<uint64_t>(r) : static_cast<uint64_t>(r);
            std::snprintf(buf, sizeof(buf), "%s%llX", r < 0 ? "-" : "", static_cast<unsigned long long>(magnitude));
            break;
        }
        case svtFloat: {
            double v = std::isfinite(value) ? value : 0.0;
            // Fifteen significant digits: rounded to them first, and no digits written beyond
            // them (zeros fill the places that are left).
            char sig[40];
            // %.14e gives 15 significant digits and the exponent. For 1234.5678 with 2 decimals,
            // the exponent 3 allows 11 places, so "1234.57" is printed. For 1e15, the allowance 14
            // - 15 clamps to 0, so the digits get ".00" appended.
            std::snprintf(sig, sizeof(sig), "%.14e", v);
            v = std::strtod(sig, nullptr);
            const char* e = std::strchr(sig, 'e');
            const int exponent = e ? std::atoi(e + 1) : 0;
            const int places = std::clamp(format.Decimals, 0, 18);
            const int shown = std::clamp(14 - exponent, 0, places);
            std::snprintf(buf, sizeof(buf), "%.*f", shown, v);
            if (shown < places) {
                std::string padded = buf;
                if (shown == 0) padded += '.';
                padded.append(static_cast<std::size_t>(places - shown), '0');
                std::snprintf(buf, sizeof(buf), "%s", padded.c_str());
            }
            // No "-0.00".
            if (buf[0] == '-' && std::strtod(buf, nullptr) == 0.0) std::snprintf(buf, sizeof(buf), "%.*f", places, 0.0);
            break;
        }
    }
    return Join(buf, format);
}

bool SpinTextToValue(const std::string& text, const TTXSpinFormat& format, double& value) {
    Reader r(text, format);
    if (r.AtEnd()) return false;
    bool sign = false;
    // A sign before the prefix sets sign, so Operand refuses a second one after it.
    if (r.Peek() == '+' || r.Peek() == '-') {
        r.negative_ = r.Peek() == '-';
        sign = true;
        r.Next();
    }
    double result = 0;
    if (!r.Operand(result, &sign)) return false;
    // The sign negates only the first operand, and operators then apply strictly left to right:
    // "-2+3" is 1, and "12+3*2" is 30.
    if (r.negative_) result = -result;
    while (!r.AtEnd()) {
        const char op = r.Peek();
        if (op != '+' && op != '-' && op != '*' && op != '/') return false;
        r.Next();
        double operand = 0;
        if (!r.Operand(operand)) return false;
        switch (op) {
            case '+':
                result += operand;
                break;
            case '-':
                result -= operand;
                break;
            case '*':
                result *= operand;
                break;
            default:
                // Division by zero is refused before dividing.
                if (operand == 0) return false;
                result /= operand;
                break;
        }
        if (!std::isfinite(result)) return false;
    }
    // This check covers a text with a single operand, such as a literal read as HUGE_VAL.
    if (!std::isfinite(result)) return false;
    // Integer and hex results must stay below kIntegerLimit in magnitude, so the later rounding
    // fits in 64 bits.
    if (format.ValueType != svtFloat && std::fabs(result) >= kIntegerLimit) return false;
    value = result;
    return true;
}

// With increment 5, stepping up from 12 gives floor(2.4) * 5 + 5 = 15 and stepping down gives
// ceil(2.4) * 5 - 5 = 10. A value that is already a multiple, such as 10, moves to 15 or 5.
// Without snap, with an increment of 0 or less, or with a non-finite value, the step is a plain
// add.
double SpinStep(double value, double increment, bool snap, int direction) {
    const double step = direction > 0 ? increment : -increment;
    if (!snap || increment <= 0 || !std::isfinite(value)) return value + step;
    double q = value / increment;
    // A value that is a multiple but for the last bits counts as one.
    if (std::fabs(q - std::nearbyint(q)) < 1e-9) q = std::nearbyint(q);
    const double base = direction > 0 ? std::floor(q) : std::ceil(q);
    return base * increment + step;
}

double SpinClamp(double value, double lo, double hi) {
    // With inverted bounds the value is returned unchanged, which also keeps std::clamp's
    // precondition lo <= hi.
    if (hi < lo) return value;
    return std::clamp(value, lo, hi);
}

}  // namespace mosaro
