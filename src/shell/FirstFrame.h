#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>

// Runs work that no window needs for its first frame (the tray icon's pictures, say) once
// that frame is out, so start-up shows the window first. It ends itself when it has run.
class FirstFrame final : public QObject {
    Q_OBJECT
public:
    // Runs the work on the event loop's turn after the window has first been painted whole;
    // on the next turn when there is no window, it is not shown, or it goes before painting.
    static void then(QWidget* window, std::function<void()> work);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFrame(QWidget* window, std::function<void()> work);
    void finish();

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    // What the window's widgets have painted of it so far, in its coordinates.
    QRegion m_covered;
    bool m_painted = false;
};
