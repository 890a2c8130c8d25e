#pragma once

#include <QImage>
#include <QMenu>
#include <QWidget>

class DesktopController;
class MiniTimerButton;
class PlainTextButton;
class QFrame;

// The mini desk's bottom bar: a cream capsule holding the desk's timer (or a button that
// puts a timer on the desk), a button that hides the bar, one back to the studio and the
// mini desk's options menu. The widget is larger than the capsule by its shadow's margin.
class MiniDeskBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeight = 38;
    static constexpr double kPadding = 5;
    static constexpr int kSpacing = 1;
    static constexpr double kBottomPadding = 7;
    static constexpr double kSymbolSize = 15;
    static constexpr double kMinimumTextScale = 0.75;
    static constexpr double kFillOpacity = 0.97;
    static constexpr double kBorderOpacity = 0.85;
    static constexpr double kShadowOpacity = 0.2;
    static constexpr double kShadowRadius = 3;
    static constexpr double kShadowDrop = 2;
    // Room around the capsule for its shadow.
    static constexpr int kShadowMargin = 10;

    MiniDeskBar(DesktopController& desktop, QWidget* parent = nullptr);

    // Reads the current desk's timer and brings the items up to date.
    void refresh();
    // Shrinks the texts (to no less than kMinimumTextScale) until the capsule fits.
    void fitWidth(double available);

    // The capsule, in the widget's coordinates.
    QRectF capsule() const;
    QMenu& optionsMenu() { return m_options; }

signals:
    // The bar's preferred size changed.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setTextScale(double scale);
    const QImage& background();

    DesktopController& m_desktop;
    MiniTimerButton* m_timer = nullptr;
    PlainTextButton* m_placeTimer = nullptr;
    QMenu m_options;
    double m_textScale = 1;
    double m_available = 0;
    QImage m_background;
    QPoint m_backgroundOrigin;
};
