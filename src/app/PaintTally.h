#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

// Counts the frames the studio and the mini desk draw, for the benchmarks in bench/: every
// turn of the event loop in which some widget of a window paints is one frame of that
// window. Twice a second it writes the counts and the wall time of the first studio frame
// with the desk in it to a file. Only made when HEARTHNOOK_PAINT_TALLY names that file.
class PaintTally final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kVariable = "HEARTHNOOK_PAINT_TALLY";

    explicit PaintTally(QString path, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write();

    QString m_path;
    QTimer m_timer;
    int m_studioFrames = 0;
    int m_miniFrames = 0;
    bool m_studioFrame = false;
    bool m_miniFrame = false;
    bool m_deskPainted = false;
    std::optional<double> m_firstStudioFrame;
};
