#pragma once

#include "workbench/SoundOutput.h"

#include <QString>
#include <QStringList>

#include <utility>

// Writes down every call, in order: "play <cue> <rate>" (the rate to three digits),
// "music on", "music off" and "stop all".
class RecordingSoundOutput : public SoundOutput {
public:
    void play(const QString& cue, float rate) override
    {
        m_calls.append(QStringLiteral("play %1 %2").arg(cue, QString::number(rate, 'g', 3)));
    }
    void setMusic(bool playing) override { m_calls.append(playing ? QStringLiteral("music on") : QStringLiteral("music off")); }
    void stopAll() override { m_calls.append(QStringLiteral("stop all")); }

    // The calls since the last look, which clears them.
    QStringList takeCalls() { return std::exchange(m_calls, {}); }

private:
    QStringList m_calls;
};
