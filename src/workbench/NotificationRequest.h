#pragma once

#include <QString>

// One notification to show once, after a delay, with the default sound.
struct NotificationRequest {
    // Adding a request with the identifier of a pending one replaces it.
    QString identifier;
    QString title;
    QString body;
    double delaySeconds = 0;
};
