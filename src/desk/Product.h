#pragma once

#include "desk/Specification.h"

#include <QString>

#include <vector>

// A fictional model's short code and its labelled facts, in order.
struct Product {
    QString model;
    std::vector<Specification> facts;

    bool operator==(const Product&) const = default;
};
