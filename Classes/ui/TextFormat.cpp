/*
 * Walks the format once, copying plain characters and replacing each conversion with the next
 * value of the list. The flags and width are read ahead with a second index, and the scan moves
 * past them only when the conversion is complete and a value is left.
 */
#include "ui/TextFormat.h"

#include <cstddef>

std::string TextFormat::withNumbers(const std::string& format, std::initializer_list<int> values)
{
    std::string out;
    out.reserve(format.size() + 16);
    const int* next = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool zeroPad = false;
        bool leftAlign = false;
        while (j < format.size() && (format[j] == '0' || format[j] == '-')) {
            (format[j] == '0' ? zeroPad : leftAlign) = true;
            ++j;
        }
        std::size_t width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            // The check before each digit stops a long run from overflowing: 63 followed by 9
            // gives 639, the largest width possible.
            if (width < 64) width = width * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
        }
        const bool integer = j < format.size() && (format[j] == 'd' || format[j] == 'i' || format[j] == 'u');
        if (!integer || next == values.end()) {
            // Only the percent sign is written; the rest follows as plain text, so "%5x" stays
            // "%5x".
            out += c;
            continue;
        }
        std::string digits = std::to_string(*next++);
        if (digits.size() < width) {
            const std::size_t pad = width - digits.size();
            if (leftAlign) {
                digits.append(pad, ' ');
            } else if (zeroPad) {
                // Zeros go after a minus sign: -5 under "%04d" becomes "-005".
                digits.insert(digits[0] == '-' ? 1 : 0, pad, '0');
            } else {
                digits.insert(0, pad, ' ');
            }
        }
        out += digits;
        i = j;
    }
    return out;
}
