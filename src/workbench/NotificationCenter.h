#pragma once

#include "workbench/Authorization.h"
#include "workbench/NotificationRequest.h"

#include <QStringList>

#include <functional>

// The desktop's notification service, with requests kept pending until they fall due.
// Answers and failures arrive later, on the main thread; nothing here blocks.
class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;

    // Asks whether notifications may be shown; the answer is called exactly once.
    virtual void requestAuthorization(std::function<void(Authorization)> answer) = 0;
    // Adds a pending request, replacing a pending one with the same identifier; failed
    // is called when the request cannot be shown.
    virtual void add(const NotificationRequest& request, std::function<void()> failed) = 0;
    // Drops the pending requests with these identifiers; unknown ones are ignored and
    // notifications already shown stay.
    virtual void remove(const QStringList& identifiers) = 0;
};
