#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The phase of a focus timer; persisted as "work", "rest" and "longRest".
enum class FocusMode { work, rest, longRest };

QString rawValue(FocusMode mode);
std::optional<FocusMode> focusModeFromRaw(QStringView raw);

// The name titles use: "집중", "휴식", "긴 휴식".
QString title(FocusMode mode);
