#pragma once

#include "kit/TypeScale.h"

#include <QString>
#include <QWidget>

// One figure of a report card on one line: its label at the leading edge and its value at
// the trailing edge, both shrinking together (down to kMinimumScale) when the line is
// short; what still does not fit is elided from the label. Assistive technology reads it
// as one element, the label followed by the value.
class SummaryRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSpacing = 6;
    static constexpr double kMinimumScale = 0.8;
    static constexpr double kFontSize = Type::body.size;

    SummaryRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const QString& value() const { return m_value; }
    void setValue(const QString& value);
    // The scale both texts are drawn at in the current width.
    [[nodiscard]] double shownScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] double naturalWidth(double scale) const;
    void changed();

    QString m_label;
    QString m_value;
};
