/*
 * Builds fonts of the app's face from a pixel size and one of six weights, which fold onto three,
 * and measures the widest digit.
 */
#include "kit/Fonts.h"

#include <QFontMetricsF>

#include <algorithm>

namespace Fonts {

QFont rounded(double size, Weight weight)
{
    QFont font(QStringLiteral("NanumSquareRound"));
    // QFont takes only pixel sizes above zero, so a size such as 0.4, which rounds to 0, becomes
    // 1.
    font.setPixelSize(std::max(1, qRound(size)));
    // The face has Light, Regular, Bold and ExtraBold.
    switch (weight) {
    case Weight::regular:
    case Weight::medium: font.setWeight(QFont::Normal); break;
    case Weight::semibold:
    case Weight::bold: font.setWeight(QFont::Bold); break;
    case Weight::heavy:
    case Weight::black: font.setWeight(QFont::ExtraBold); break;
    }
    return font;
}

double widestDigit(const QFontMetricsF& metrics)
{
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

} // namespace Fonts
