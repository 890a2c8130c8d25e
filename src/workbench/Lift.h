#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

// The card being dragged out of the drawer.
struct Lift {
    // The card's index among the drawer's cards.
    int option = 0;
    // The art name of the card's image.
    QString name;
    // Where the card is drawn: under the pointer, or on the target once snapped.
    QPointF point;
    bool overTarget = false;
    bool snapped = false;
    QSizeF dimensions;
};
