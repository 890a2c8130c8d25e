#include "kit/WrappedLabel.h"

#include "kit/FittingText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Read as static text, named by the label's text.
class WrappedLabelAccessible final : public QAccessibleWidget {
public:
    explicit WrappedLabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
};

QAccessibleInterface* wrappedLabelFactory(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<WrappedLabel*>(object))
        return new WrappedLabelAccessible(label);
    return nullptr;
}

// The narrowest a label asks to be: a few syllables, so that a layout cannot squeeze it
// to nothing.
constexpr double kMinimumWidthInEms = 4;

} // namespace

WrappedLabel::WrappedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color)
{
    static const bool installed = [] {
        QAccessible::installFactory(wrappedLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WrappedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    changed();
}

void WrappedLabel::setFont(const QFont& font)
{
    m_font = font;
    changed();
}

void WrappedLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void WrappedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void WrappedLabel::setLineSpacing(double extra)
{
    m_lineSpacing = extra;
    changed();
}

void WrappedLabel::setMaximumLines(int lines)
{
    m_maximumLines = std::max(0, lines);
    changed();
}

void WrappedLabel::setMinimumScale(double scale)
{
    m_minimumScale = std::clamp(scale, 0.1, 1.0);
    changed();
}

QStringList WrappedLabel::linesFor(double width) const
{
    return fit(width).lines;
}

double WrappedLabel::scaleFor(double width) const
{
    return fit(width).scale;
}

int WrappedLabel::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(heightOf(fit(width))));
}

QSize WrappedLabel::sizeHint() const
{
    // As wide as the longest paragraph on one line, then as tall as that needs.
    const QFontMetricsF metrics(m_font);
    double widest = 0;
    for (const QString& paragraph : m_text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    const int width = static_cast<int>(std::ceil(widest));
    return {width, heightForWidth(width)};
}

QSize WrappedLabel::minimumSizeHint() const
{
    // Narrow enough for a few syllables a line; as short as the text at its full width.
    // The height it needs at a given width comes from heightForWidth(): a minimum taken at
    // the narrowest width would make every column holding the label far too tall.
    const QFontMetricsF metrics(m_font);
    const QSize full = sizeHint();
    const int width = std::min(full.width(), static_cast<int>(std::ceil(metrics.height() * kMinimumWidthInEms)));
    return {width, full.height()};
}

void WrappedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const FittingText::Lines lines = fit(width());
    const double height = heightOf(lines);
    double top = 0;
    if (m_alignment & Qt::AlignVCenter)
        top = (this->height() - height) / 2;
    else if (m_alignment & Qt::AlignBottom)
        top = this->height() - height;
    FittingText::paintLines(painter, QRectF(0, top, width(), height), lines, m_color, m_alignment, m_lineSpacing);
}

FittingText::Lines WrappedLabel::fit(double width) const
{
    if (width != m_fitWidth) {
        m_fit = FittingText::fitLines(m_font, m_text, width, m_minimumScale, m_maximumLines);
        m_fitWidth = width;
    }
    return m_fit;
}

double WrappedLabel::heightOf(const FittingText::Lines& lines) const
{
    return FittingText::linesHeight(lines.font, static_cast<int>(lines.lines.size()), m_lineSpacing);
}

void WrappedLabel::changed()
{
    m_fitWidth = -1;
    updateGeometry();
    update();
}
