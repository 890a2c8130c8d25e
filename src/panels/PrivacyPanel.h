#pragma once

#include "panels/ViewServices.h"

#include <QWidget>

// The privacy text, in five headed sections. Assistive technology reads each section's
// heading as a heading, so a screen reader can move from one section to the next.
class PrivacyPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSectionSpacing = 18;
    static constexpr int kHeadingSpacing = 6;
    static constexpr double kLineSpacing = 4;
    static constexpr int kSectionCount = 5;

    explicit PrivacyPanel(const ViewServices& services, QWidget* parent = nullptr);

private:
    ViewServices m_services;
};
