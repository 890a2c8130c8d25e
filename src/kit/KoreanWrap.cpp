#include "kit/KoreanWrap.h"

namespace KoreanWrap {

QStringList lines(const QString& text, const QFontMetricsF&, double)
{
    return text.split(QLatin1Char('\n'));
}

} // namespace KoreanWrap
