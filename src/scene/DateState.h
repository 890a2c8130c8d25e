#pragma once

#include "desk/Date.h"

#include <optional>

// A date that a drawing keeps between frames, such as when the fans' boost began. It is
// the distant past until set, so an elapsed-time test against a fresh state is long over.
class DateState {
public:
    // 0001-01-01 00:00:00 UTC, before any event the desk can record.
    static constexpr Date kDistantPast{-63'114'076'800.0};

    DateState() = default;
    explicit DateState(Date value) : m_value(value) {}

    [[nodiscard]] Date value() const { return m_value; }
    void setValue(Date value) { m_value = value; }

private:
    Date m_value = kDistantPast;
};

// A new state that starts from another state's current date, or from the distant past
// when there is none.
[[nodiscard]] inline DateState dateState(const std::optional<DateState>& from = std::nullopt)
{
    return from ? DateState(from->value()) : DateState();
}
