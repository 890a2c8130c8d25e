#pragma once

#include "workbench/Scheduler.h"

#include <QObject>

// Runs scheduled steps from the main thread's event loop on precise single-shot timers.
class TimerScheduler final : public QObject, public Scheduler {
    Q_OBJECT
public:
    explicit TimerScheduler(QObject* parent = nullptr) : QObject(parent) {}

    void schedule(double seconds, std::function<void()> step) override;
};
