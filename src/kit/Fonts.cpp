#include "kit/Fonts.h"

#include <algorithm>

namespace Fonts {

QFont rounded(double size, Weight weight)
{
    QFont font(QStringLiteral("NanumSquareRound"));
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

} // namespace Fonts
