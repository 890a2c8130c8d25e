#pragma once

#include "desk/GameResolution.h"
#include "desk/Hardware.h"
#include "desk/Part.h"

#include <QString>

#include <cstdint>
#include <optional>

struct Desk;

// The estimated performance of a finished build: power, the speeds the board really
// delivers, room for the card and the cooler, and frame rates. Computed afresh from the
// catalogue wherever it is needed; never stored.
struct BuildReport {
    std::int64_t load;            // estimated draw of the whole build, W
    std::int64_t power;           // the supply's rating, W
    std::int64_t memoryRate;      // the rate the kit runs at on this board, MT/s
    std::int64_t ratedRate;       // the kit's own rate, MT/s
    std::int64_t memoryGB;
    std::int64_t driveGeneration; // the PCIe generation the drive runs at on this board
    std::int64_t ratedGeneration; // the drive's own generation
    std::int64_t read;            // sequential read after the slot's cap, MB/s
    std::int64_t write;           // sequential write after the slot's cap, MB/s
    std::int64_t cardSpace;       // case clearance minus card length, mm
    std::int64_t coolerMargin;    // cooling capacity minus processor power, W
    QString storage;
    QString cpuName;
    QString gpuName;
    QString boardName;
    Hardware::Processor processor;
    Hardware::Graphics graphics;

    // The figure a part swap changes most tellingly, for the current and the swapped build.
    struct SwapMetric {
        QString label;
        std::int64_t current;
        std::int64_t candidate;
        QString unit;
    };

    // The report of a desk with all eight parts installed, or nothing for any other desk.
    static std::optional<BuildReport> evaluate(const Desk& desk);

    // Estimated frames per second: the lower of the card's and the processor's rate.
    std::int64_t fps(GameResolution resolution) const;
    // The frame rate the graphics card alone allows at a resolution.
    double graphicsFPS(GameResolution resolution) const;
    // The frame rate the processor and memory allow, the same at every resolution.
    double processorFPS() const;

    // The dual-channel memory bandwidth at the running rate ("83.2 GB/s").
    QString bandwidthText() const;
    // Whether the board holds the memory or the drive back, in one or two sentences.
    QString speedNotes() const;
    // The sentence naming the part that limits the frame rate at a resolution.
    QString bottleneckText(GameResolution resolution) const;

    // How swapping a part's model would change the desk's most telling figure; nothing
    // when the model is already installed, or either build is incomplete or refused.
    static std::optional<SwapMetric> swapMetric(const Desk& desk, Part part, std::int64_t option);
};
