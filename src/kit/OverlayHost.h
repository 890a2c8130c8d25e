#pragma once

#include "kit/Alert.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class FrameClock;

// Holds a window's content and shows layers above it: a scrim with one sheet card, and
// alerts above the sheet. While a sheet or an alert is shown, nothing below the top layer
// takes a click or the keyboard focus; the content is not greyed. A click on the scrim
// does nothing. The sheet is a dialog to assistive technology, named by its title.
class OverlayHost final : public QWidget {
    Q_OBJECT
public:
    explicit OverlayHost(QWidget* parent = nullptr);
    ~OverlayHost() override;

    // The host of a widget inside it (or the host itself), or null.
    static OverlayHost* of(const QWidget* widget);

    // The window's content, filling the host; the host takes ownership.
    void setContent(QWidget* content);
    [[nodiscard]] QWidget* content() const { return m_content; }

    // Shows the card as the sheet, centred, at size (clamped to the host), replacing any
    // sheet shown; the host takes ownership.
    void setSheet(QWidget* card, QSize size, const QString& accessibleName);
    void closeSheet();
    [[nodiscard]] QWidget* sheet() const { return m_sheet; }

    // Shows an alert above everything; it deletes itself once a button is pressed.
    Alert* showAlert(AlertSpec spec);
    [[nodiscard]] std::vector<Alert*> alerts() const;
    // The widget that takes input now: the top alert, else the sheet, else the content.
    [[nodiscard]] QWidget* topLayer() const;

    void setFrameClock(FrameClock* frames) { m_frames = frames; }

signals:
    void sheetClosed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void arrange();
    void restack();

    QPointer<QWidget> m_content;
    QWidget* m_scrim = nullptr;
    QPointer<QWidget> m_sheet;
    QSize m_sheetSize;
    std::vector<QPointer<Alert>> m_alerts;
    FrameClock* m_frames = nullptr;
};
