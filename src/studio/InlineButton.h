#pragma once

#include "kit/PressButton.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>
#include <vector>

// A small drawer button whose label is one row of symbols and texts, each in its own font
// and colour, optionally on a filled capsule. When it is given less width than the row
// needs, every piece shrinks together down to the minimum scale; the label fills the
// button's height, while the capsule keeps the row's own height plus its padding.
class InlineButton final : public PressButton {
    Q_OBJECT
public:
    struct Piece {
        QString text;
        QFont font;
        QColor color;
        // A symbol name (kit/Symbols.h) drawn in the font's size instead of text.
        bool symbol = false;
    };
    struct Look {
        double spacing = 5;
        double horizontalPadding = 0;
        double verticalPadding = 0;
        std::optional<QColor> fill = std::nullopt;
        double minimumScale = 1;
        double minimumHeight = 0;
        Qt::Alignment alignment = Qt::AlignCenter;
    };

    InlineButton(std::vector<Piece> pieces, const Look& look, FrameClock* frames, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<Piece>& pieces() const { return m_pieces; }
    void setPieces(std::vector<Piece> pieces);
    // The texts of the pieces run together, what the button reads as.
    [[nodiscard]] QString shownText() const;
    // The scale the row is drawn at in the current width.
    [[nodiscard]] double shownScale() const;
    // The capsule's (or the row's) rectangle in the current size.
    [[nodiscard]] QRectF faceRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override;

private:
    [[nodiscard]] double rowWidth(double scale) const;
    [[nodiscard]] double rowHeight(double scale) const;
    [[nodiscard]] static QFont scaled(const Piece& piece, double scale);

    std::vector<Piece> m_pieces;
    Look m_look;
};
