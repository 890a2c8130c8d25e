/*
 * Turns four surface and text colours into a full widget palette, adding the same accent and
 * placeholder colours to every colour group and then dimming the disabled text. Roles not set here
 * keep what the incoming palette held.
 */
#include "kit/WidgetColors.h"

#include "scene/Palette.h"

namespace {

// Disabled widgets show their text at this opacity.
constexpr double kDisabledTextOpacity = 0.4;

} // namespace

QPalette WidgetColors::applied(QPalette palette) const
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = static_cast<QPalette::ColorGroup>(group);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                               QPalette::ToolTipText})
            palette.setColor(colorGroup, role, text);
        palette.setColor(colorGroup, QPalette::Window, window);
        palette.setColor(colorGroup, QPalette::Base, base);
        palette.setColor(colorGroup, QPalette::AlternateBase, raised);
        palette.setColor(colorGroup, QPalette::Button, raised);
        palette.setColor(colorGroup, QPalette::Highlight, Palette::tangerine);
        palette.setColor(colorGroup, QPalette::HighlightedText, Qt::white);
        palette.setColor(colorGroup, QPalette::PlaceholderText, Palette::taupe);
    }
    // Has to follow the loop, which writes the disabled group too and would put the full text
    // colour back. Tooltip text is not dimmed.
    const QColor disabled = Palette::withOpacity(text, kDisabledTextOpacity);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}
