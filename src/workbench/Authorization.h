#pragma once

// The answer to asking whether the program may show notifications.
enum class Authorization {
    granted,
    // The user or the system said no.
    refused,
    // No answer could be had (no notification service, for one).
    failed,
};
