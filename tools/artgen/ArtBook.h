#pragma once

#include "Iso.h"

#include "desk/Decor.h"
#include "desk/Mood.h"
#include "scene/Anchor.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Renders the art and keeps it until it is written: every image with its name and, for
// decor, case and part art, the anchor that places it in its drawing area.
class ArtBook {
public:
    using Drawing = std::function<void(Iso&)>;
    using Picture = std::function<void(QPainter&, QSizeF)>;

    struct Entry {
        QString name;
        QImage image;
        std::optional<Anchor> anchor;
    };

    // The reference canvases: the scene at 10 : 9 and the tower square.
    static constexpr int kSceneWidth = 1400;
    static constexpr int kSceneHeight = 1260;
    static constexpr int kTowerSide = 960;
    // The longer side of a decor card.
    static constexpr int kCardSide = 256;

    // The scene camera for a canvas of this width, centred.
    static Iso sceneCamera(QPainter& painter, double width, Mood mood);
    // The tower camera: ground units as in the scene, the square centred on the tower.
    static Iso towerCamera(QPainter& painter, double side);

    // The add functions queue their drawing; render() draws everything queued, on every core.
    void addBase(Mood mood, const Drawing& draw);
    // The object in each mood, cropped to itself and anchored in the scene, and its card:
    // the day drawing again at card size, or the given card drawing.
    void addDecor(Decor slot, int variant, const Drawing& draw, const Picture& card = {});
    // Case and part art, cropped and anchored in the tower square.
    void addTower(const QString& name, const Drawing& draw);
    void addPicture(const QString& name, QSize size, const Picture& draw);
    void render();
    // Another name for an image already rendered.
    void addCopy(const QString& name, const QString& of);

    const std::vector<Entry>& entries() const { return m_entries; }
    const Entry* find(const QString& name) const;

    // Writes "<name>.png" and its packed pixels "<name>.pixels" for every entry and
    // "<name>.json" for every anchor.
    [[nodiscard]] bool write(const QString& folder) const;
    // Every image on one sheet, labelled, for a person to look over.
    QImage contactSheet() const;

private:
    using Job = std::function<std::vector<Entry>()>;
    static std::vector<Entry> drawDecor(Decor slot, int variant, const Drawing& draw, const Picture& card);
    static Entry drawPicture(const QString& name, QSize size, const Picture& draw);

    std::vector<Job> m_jobs;
    std::vector<Entry> m_entries;
};
