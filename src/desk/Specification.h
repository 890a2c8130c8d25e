#pragma once

#include <QString>

// One labelled fact of a model's spec sheet.
struct Specification {
    QString label;
    QString value;

    bool operator==(const Specification&) const = default;
};
