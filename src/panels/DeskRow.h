#pragma once

#include "desk/Desk.h"

#include <QImage>
#include <QWidget>

class FrameClock;
class PressButton;

// One desk of the collection: a button with the desk's still thumbnail, its name and its
// summary line that makes the desk current, and, while the shelf holds two or more desks,
// a button that asks to delete it. The current desk's row is outlined in tangerine.
class DeskRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 9;
    static constexpr int kSpacing = 2;
    static constexpr double kRadius = 20;
    static constexpr double kFillOpacity = 0.54;
    static constexpr double kOutline = 2;
    // The still desk's frame; its sky reaches kThumbnailInset beyond it on every side, and
    // the whole picture takes kThumbnail.
    static constexpr QSizeF kThumbnailScene{98, 88.2};
    static constexpr double kThumbnailInset = 5;
    static constexpr QSizeF kThumbnail{kThumbnailScene.width() + 2 * kThumbnailInset,
                                       kThumbnailScene.height() + 2 * kThumbnailInset};
    static constexpr double kThumbnailRadius = 13;
    static constexpr double kLabelSpacing = 13;
    static constexpr double kTextSpacing = 7;
    static constexpr QSize kDeleteSize{40, 48};

    explicit DeskRow(FrameClock* frames, QWidget* parent = nullptr);

    // What the row shows. The thumbnail is drawn by the page, which keeps it per desk.
    void setDesk(const Desk& desk, const QImage& thumbnail, bool current, bool deletable);
    [[nodiscard]] const Desk& desk() const { return m_desk; }
    [[nodiscard]] bool isCurrent() const { return m_current; }
    [[nodiscard]] const QImage& thumbnail() const { return m_thumbnail; }

    [[nodiscard]] PressButton* selectButton() const { return m_select; }
    [[nodiscard]] PressButton* deleteButton() const { return m_delete; }

    // The desk's summary: "빈 책상", or its build state and its placed decor.
    [[nodiscard]] static QString summary(const Desk& desk);

signals:
    void selectClicked(const Desk& desk);
    void deleteClicked(const Desk& desk);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Desk m_desk;
    QImage m_thumbnail;
    bool m_current = false;
    PressButton* m_select = nullptr;
    PressButton* m_delete = nullptr;
};
