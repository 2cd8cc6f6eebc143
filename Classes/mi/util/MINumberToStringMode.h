#pragma once

// How Utils::Num2String (and the number labels) show a 64-bit value.
enum MINumberToStringMode {
    MINumberToStringModeHourMinuteSecond = 0,  // milliseconds as "hh:mm:ss" (hours not wrapped)
    MINumberToStringModeMinuteSecond = 1,      // milliseconds as "mm:ss"
    MINumberToStringModeSecond = 2,            // milliseconds as whole seconds
    MINumberToStringModeNone = 3,              // not a number: no text
    MINumberToStringModeCount = 4,             // "12M", "12K" or "12" by the thresholds
    MINumberToStringModeSignedCount = 5,       // as 4 with "+" for values >= 0
    MINumberToStringModePercent = 6,           // tenths of a percent as "12%"
    MINumberToStringModeSignedPercent = 7,     // as 6 with "+" for values >= 0
    MINumberToStringModePercentOneDecimal = 8, // tenths of a percent as "12.5%"
    MINumberToStringModeSignedPercentOneDecimal = 9
};
