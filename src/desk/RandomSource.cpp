#include "desk/RandomSource.h"

#include <QtGlobal>

std::uint64_t RandomSource::uniform(std::uint64_t bound)
{
    Q_ASSERT(bound > 0);
    if (bound == 0)
        return 0;
    // 2^64 mod bound: the samples below it are the surplus that a plain modulo would map
    // onto the lowest indexes once more than the others.
    const std::uint64_t surplus = (0 - bound) % bound;
    std::uint64_t sample = next64();
    while (sample < surplus)
        sample = next64();
    return sample % bound;
}
