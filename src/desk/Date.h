#pragma once

// A wall-clock instant: seconds, possibly fractional, since 2001-01-01 00:00:00 UTC.
// This is the form dates take in the shelf file and in every rule on focus timers.
struct Date {
    double sinceReference = 0;

    // Seconds between the Unix epoch and the reference date.
    static constexpr double kUnixOffset = 978307200.0;

    static constexpr Date fromUnix(double unixSeconds) { return Date{unixSeconds - kUnixOffset}; }
    constexpr double unixSeconds() const { return sinceReference + kUnixOffset; }

    constexpr Date addingSeconds(double seconds) const { return Date{sinceReference + seconds}; }
    constexpr double secondsSince(Date other) const { return sinceReference - other.sinceReference; }

    // Spelled out rather than <=>: moc cannot parse <compare>, and headers with Q_OBJECT
    // classes include this one.
    constexpr bool operator==(const Date& other) const { return sinceReference == other.sinceReference; }
    constexpr bool operator!=(const Date& other) const { return !(*this == other); }
    constexpr bool operator<(const Date& other) const { return sinceReference < other.sinceReference; }
    constexpr bool operator<=(const Date& other) const { return sinceReference <= other.sinceReference; }
    constexpr bool operator>(const Date& other) const { return sinceReference > other.sinceReference; }
    constexpr bool operator>=(const Date& other) const { return sinceReference >= other.sinceReference; }
};
