#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <set>

class QWindow;

// Which of the program's windows the X server reports as fully covered by others. Without
// a compositing manager the server tells each window whether it can be seen at all; a
// compositor draws every window off screen, so the server never reports one as covered
// and this answers false. Off X11 nothing is watched.
class ObscuredWindows final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit ObscuredWindows(QObject* parent = nullptr);
    ~ObscuredWindows() override;

    // Asks the server to report the window's visibility; harmless to call again.
    void watch(QWindow& window);
    // Stops following a window whose native window is about to go; a window made later
    // under the same id starts afresh.
    void forget(QWindow& window);
    // Whether the window was last reported fully covered.
    [[nodiscard]] bool isObscured(const QWindow* window) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed();

private:
    std::set<unsigned> m_watched;
    std::set<unsigned> m_obscured;
};
