#pragma once

#include <QColor>

// The seven colours that the desk, the studio, its panels and the mini desk share, and the
// named colours of the views built on them.
struct Palette {
    static constexpr QColor ink{80, 51, 42};
    static constexpr QColor cocoa{144, 104, 83};
    static constexpr QColor taupe{139, 115, 100};
    static constexpr QColor cream{255, 251, 242};
    static constexpr QColor sand{245, 233, 216};
    static constexpr QColor tangerine{255, 132, 75};
    static constexpr QColor rust{200, 85, 37};

    // Surfaces of the views: cards, tiles, capsules and prompts on the cream sheet.
    static constexpr QColor card{251, 244, 232};
    static constexpr QColor cardSelected{255, 240, 216};
    static constexpr QColor cardBorder{240, 227, 209};
    static constexpr QColor capsule{255, 235, 212};
    static constexpr QColor prompt{255, 240, 219};
    static constexpr QColor highlight{255, 239, 216};
    static constexpr QColor sandEdge{227, 210, 187};
    static constexpr QColor progressAhead{237, 223, 204};
    static constexpr QColor sceneCard{250, 243, 231};
    static constexpr QColor powerCard{255, 239, 217};
    static constexpr QColor noticeBox{250, 241, 228};
    static constexpr QColor compareCard{251, 242, 230};
    static constexpr QColor compareCardHighlighted{255, 234, 204};
    static constexpr QColor dialFace{255, 244, 223};

    // Accents: the rest phase's teal, the moods, the paste drop and the prize glow.
    static constexpr QColor rest{66, 166, 153};
    static constexpr QColor moodDay{249, 162, 39};
    static constexpr QColor moodNight{112, 96, 175};
    static constexpr QColor pasteDrop{135, 129, 204};
    static constexpr QColor prizeGlowInner{255, 250, 221};
    static constexpr QColor prizeGlowOuter{255, 224, 172};

    // The memo's papers and its tape.
    static constexpr QColor notePaperYellow{255, 240, 206};
    static constexpr QColor notePaperGreen{227, 243, 232};
    static constexpr QColor notePaperPink{255, 229, 233};
    static constexpr QColor noteTape{245, 186, 131};

    // The thermal pastes' tints: the top of a drop and its side.
    static constexpr QColor silverPasteTop{211, 214, 255};
    static constexpr QColor silverPasteSide{130, 126, 183};
    static constexpr QColor strawberryPasteTop{255, 175, 188};
    static constexpr QColor strawberryPasteSide{213, 88, 114};
    static constexpr QColor mintPasteTop{141, 227, 211};
    static constexpr QColor mintPasteSide{37, 139, 133};

    // The primary and destructive action buttons: the gradient's top and bottom, and the
    // darker base that shows below the face.
    static constexpr QColor primaryTop{255, 153, 86};
    static constexpr QColor primaryBottom{253, 119, 65};
    static constexpr QColor primaryBase{217, 90, 48};
    static constexpr QColor destructiveTop{246, 104, 92};
    static constexpr QColor destructiveBottom{229, 72, 62};
    static constexpr QColor destructiveBase{181, 48, 40};

    // Shadows and shades of the controls.
    static constexpr QColor chipShadow{154, 83, 43};
    static constexpr QColor knobShadow{80, 51, 42, 40};
    static constexpr QColor pillShadow{80, 51, 42, 30};
    static constexpr QColor pressShade{0, 0, 0, 14};

    // Qt's own widgets in the studio window at night: warm dark surfaces.
    static constexpr QColor nightSurface{58, 44, 40};
    static constexpr QColor nightBase{46, 35, 32};
    static constexpr QColor nightRaised{74, 57, 51};

    // The colour at an opacity between 0 and 1, whatever its own alpha was.
    static QColor withOpacity(QColor color, double opacity)
    {
        color.setAlphaF(static_cast<float>(opacity));
        return color;
    }

    // An opaque sRGB colour from components between 0 and 1.
    static QColor color(double red, double green, double blue)
    {
        return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue));
    }
};
