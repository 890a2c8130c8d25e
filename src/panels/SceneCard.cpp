/*
 * Paints one selectable monitor scene as a card, from a preview made once and texts handed in by
 * the owner. The constructor prepares a normal and a paler still; setContent() then stores the
 * texts and state, updates enabling and accessibility, and asks for a repaint. paintLabel() lays
 * the rows out from top to bottom, and heightForWidth() adds up the same rows, so a change to one
 * layout must be made in the other.
 */
#include "panels/SceneCard.h"

#include "desk/Localized.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "scene/ScreenPreview.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// These three fonts serve both measuring and painting; using another font in one of the two places
// would make the text outgrow its row.
QFont titleFont() { return Fonts::rounded(SceneCard::kTitleSize, Fonts::Weight::heavy); }
QFont requirementFont() { return Fonts::rounded(SceneCard::kLineSize, Fonts::Weight::bold); }
QFont figureFont() { return Fonts::rounded(SceneCard::kLineSize, Fonts::Weight::medium); }

constexpr int kMinimumWidth = 120;

} // namespace

// m_stillLocked is computed from m_still, which works because the header declares m_still first
// and members are initialized in that order. Making both here keeps the per-pixel work out of
// painting.
SceneCard::SceneCard(MonitorScene scene, FrameClock* clock, QWidget* parent)
    : PressButton(clock, parent), m_scene(scene), m_still(ScreenPreview(scene, false).image(0)),
      m_stillLocked(saturated(m_still, kLockedSaturation))
{
    setObjectName(QStringLiteral("screen-") + rawValue(scene));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Default content is neither unlocked nor selected, so a new card is disabled until its owner
    // sets real content.
    setContent({});
}

void SceneCard::setContent(const Content& content)
{
    m_content = content;
    setEnabled(content.unlocked);
    // Uses the spoken requirement, because the shown line may just say that the scene is
    // available, which the accessible value tells already.
    setAccessibleName(title(m_scene) + QStringLiteral(", ") + content.spokenRequirement + QStringLiteral(", ")
                      + content.figure);
    // Selected is tested first, so a card that is both selected and unlocked is announced as in
    // use.
    setAccessibleValue(content.selected ? localized("사용 중") : content.unlocked ? localized("사용 가능") : localized("잠김"));
    setAccessibleSelected(content.selected);
    setCursor(content.unlocked ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

// At width 160 the preview is 140 wide and 140 / kAspect high. Padding, spacing and the title gap
// add 20 + 5 + 3 + 5 + 5 = 38, and the text rows come on top. Rounding up keeps the last line from
// losing a fraction of a pixel.
int SceneCard::heightForWidth(int width) const
{
    const double inner = width - 2 * kPadding;
    const double preview = inner / ScreenPreview::kAspect;
    const double title = QFontMetricsF(titleFont()).height();
    const double requirement = FittingText::linesHeight(requirementFont(), kRequirementLines);
    const double figure = QFontMetricsF(figureFont()).height();
    return static_cast<int>(std::ceil(2 * kPadding + preview + kSpacing + kTitleGap + title + kSpacing + requirement
                                      + kSpacing + figure));
}

QSize SceneCard::sizeHint() const
{
    return {160, heightForWidth(160)};
}

QSize SceneCard::minimumSizeHint() const
{
    return {kMinimumWidth, heightForWidth(kMinimumWidth)};
}

QImage SceneCard::saturated(const QImage& image, double saturation)
{
    // ARGB32 stores colours not multiplied by alpha, so they can be mixed without regard to
    // transparency, and each pixel can be read as one QRgb. The source image is left unchanged,
    // and a null image passes through as null.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = line[x];
            // Rec. 709 luminance, the weights a saturation filter keeps.
            const double grey = 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
            // Moves a channel towards the grey by the saturation. Pure red has a grey of about
            // 54.2; at 0.54 its red becomes 163 and its green and blue 25. The clamp matters for a
            // saturation above 1, which can push a channel out of range.
            const auto mix = [&](int channel) {
                return std::clamp(static_cast<int>(std::lround(grey + saturation * (channel - grey))), 0, 255);
            };
            line[x] = qRgba(mix(qRed(pixel)), mix(qGreen(pixel)), mix(qBlue(pixel)), qAlpha(pixel));
        }
    }
    return out;
}

void SceneCard::paintLabel(QPainter& painter, const QRectF& bounds)
{
    const bool selected = m_content.selected;
    const bool unlocked = m_content.unlocked;
    painter.fillPath(RoundedShape::rect(bounds, kRadius), selected ? kSelectedFill : kFill);
    const double border = selected ? kSelectedBorder : kBorder;
    painter.setPen(QPen(selected ? Palette::tangerine : Palette::sand, border));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(RoundedShape::insetBorder(bounds, kRadius, border));
    painter.setPen(Qt::NoPen);

    const QRectF inner = bounds.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    double y = inner.top();

    // The still preview.
    const QRectF preview(inner.left(), y, inner.width(), inner.width() / ScreenPreview::kAspect);
    {
        // The clip must not outlast this block, since the title and the lines below lie outside
        // the preview and would be cut away.
        const PainterState state(painter);
        painter.setClipPath(RoundedShape::rect(preview, kPreviewRadius));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(preview, unlocked ? m_still : m_stillLocked);
    }
    if (!unlocked) {
        const QRectF badge(preview.center().x() - kLockBadge / 2, preview.center().y() - kLockBadge / 2, kLockBadge,
                           kLockBadge);
        QColor shade = Qt::black;
        // An opacity of 0.49 becomes an alpha of 125, rounded from 124.95.
        shade.setAlpha(static_cast<int>(std::lround(kLockBadgeOpacity * 255)));
        painter.setBrush(shade);
        painter.drawEllipse(badge);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Palette::cream);
        painter.setFont(Symbols::font(kLockSymbol));
        painter.drawText(badge, Qt::AlignCenter, QString(Symbols::glyph(u"lock.fill")));
    }
    // From here y is the top of the next row; each step has to match a term in heightForWidth().
    y = preview.bottom() + kSpacing + kTitleGap;

    // The title row, with the check mark of the scene on the monitor.
    const QFont title = titleFont();
    const double titleHeight = QFontMetricsF(title).height();
    double titleWidth = inner.width();
    if (selected) {
        const QFont check = Symbols::font(kTitleSize);
        const QString mark(Symbols::glyph(u"checkmark.circle.fill"));
        const double markWidth = QFontMetricsF(check).horizontalAdvance(mark);
        painter.setPen(Palette::tangerine);
        painter.setFont(check);
        painter.drawText(QRectF(inner.right() - markWidth, y, markWidth, titleHeight), Qt::AlignCenter, mark);
        // The title gives up the mark's width and a gap of 2, so a long title shrinks instead of
        // running under the mark: 140 with a mark of 15 leaves 123.
        titleWidth -= markWidth + 2;
    }
    // The leading :: is needed because the local font named title hides the function of that name.
    FittingText::paintLine(painter, QRectF(inner.left(), y, titleWidth, titleHeight), ::title(m_scene), title,
                           Palette::ink, kTitleMinimumScale);
    y += titleHeight + kSpacing;

    // The requirement always keeps the room of two lines.
    const QFont requirement = requirementFont();
    const double requirementHeight = FittingText::linesHeight(requirement, kRequirementLines);
    FittingText::paintLines(painter, QRectF(inner.left(), y, inner.width(), requirementHeight), m_content.requirement,
                            requirement, unlocked ? Palette::rust : Palette::ink, kRequirementMinimumScale,
                            kRequirementLines);
    y += requirementHeight + kSpacing;

    const QFont figure = figureFont();
    FittingText::paintLine(painter, QRectF(inner.left(), y, inner.width(), QFontMetricsF(figure).height()),
                           m_content.figure, figure, Palette::cocoa, kFigureMinimumScale);
}
