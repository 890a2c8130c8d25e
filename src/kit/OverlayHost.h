#pragma once

#include "kit/Alert.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class FrameClock;
class OverlaySheetFrame;

// Holds a window's content and shows layers above it: one sheet card, and alerts above the
// sheet. While a sheet or an alert is shown, a clear scrim under the top layer takes every
// click meant for what lies below (a click on it does nothing), and the keyboard focus
// stays inside the top layer: Tab cycles through its controls, and focus that would land
// below is sent back. The content is neither greyed nor disabled. Closing a layer gives
// the focus back to where it was before. The sheet is a dialog to assistive technology,
// named by its title; an alert is an alert message named by its own title.
class OverlayHost final : public QWidget {
    Q_OBJECT
public:
    explicit OverlayHost(QWidget* parent = nullptr);
    ~OverlayHost() override;

    // The host of a widget inside it (or the host itself), or null.
    static OverlayHost* of(const QWidget* widget);

    // The window's content, filling the host; the host takes ownership and deletes any
    // content it held.
    void setContent(QWidget* content);
    [[nodiscard]] QWidget* content() const { return m_content; }

    // Shows the card as the sheet, centred at size (clamped to the host), replacing any
    // sheet shown; the host takes ownership. accessibleName is the sheet's title.
    void setSheet(QWidget* card, QSize size, const QString& accessibleName);
    // Hides the sheet and deletes its card soon after; does nothing without a sheet.
    void closeSheet();
    [[nodiscard]] QWidget* sheet() const { return m_sheet; }
    [[nodiscard]] QSize sheetSize() const { return m_sheetSize; }
    // Changes the shown sheet's size (the window was resized, say).
    void setSheetSize(QSize size);
    // The widget around the sheet's card that assistive technology reads as the dialog.
    [[nodiscard]] QWidget* sheetFrame() const;

    // Shows an alert above everything; it deletes itself once a button is pressed. Its
    // buttons sink on the host's frame clock.
    Alert* showAlert(AlertSpec spec);
    // The alerts still shown, the newest last.
    [[nodiscard]] std::vector<Alert*> alerts() const;
    // The layer that takes input now: the newest alert, else the sheet's frame, else the
    // content.
    [[nodiscard]] QWidget* topLayer() const;
    // True when the widget lies in a layer under the top one, so input must not reach it.
    [[nodiscard]] bool isCovered(const QWidget* widget) const;

    void setFrameClock(FrameClock* frames) { m_frames = frames; }

    // Moves the keyboard focus to the next (or previous) control inside layer, wrapping
    // around; false when the layer has none.
    static bool moveFocusWithin(QWidget* layer, bool next);

signals:
    void sheetClosed();
    // A layer was shown or went away.
    void layersChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void restack();
    void alertFinished(Alert* alert);
    void guardFocus(QWidget* now);
    // Gives the focus to the layer: its remembered widget, else the layer itself.
    void focusLayer(QWidget* layer, QWidget* remembered);

    QPointer<QWidget> m_content;
    QWidget* m_scrim = nullptr;
    QPointer<OverlaySheetFrame> m_frame;
    QPointer<QWidget> m_sheet;
    QSize m_sheetSize;
    struct ShownAlert {
        QPointer<Alert> alert;
        // The focus before the alert came, given back when it goes.
        QPointer<QWidget> previousFocus;
    };
    std::vector<ShownAlert> m_alerts;
    QPointer<QWidget> m_focusBeforeSheet;
    FrameClock* m_frames = nullptr;
};
