#pragma once

#include "desk/Product.h"

#include <QString>

#include <optional>

// One catalogue entry: a hardware model or a decor variant.
struct Item {
    QString name;
    QString spec;
    std::optional<QString> secondary;
    std::optional<QString> note;
    std::optional<Product> product;

    // spec, then " · " and the secondary line when there is one.
    QString detail() const;

    bool operator==(const Item&) const = default;
};
