#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// The cue voices started so far and not yet dropped, oldest first, and the rule that
// lets at most six sound at once: before a new cue, the voices that stopped are dropped
// and, while six would be exceeded, the oldest is stopped and dropped.
template <typename Voice>
class VoiceList {
public:
    static constexpr std::size_t kMaxVoices = 6;

    // Makes room for one more cue and returns the voices dropped (finished, stopped or
    // evicted), for the caller to stop and release.
    std::vector<Voice> makeRoom(const std::function<bool(const Voice&)>& isPlaying)
    {
        std::vector<Voice> dropped;
        std::vector<Voice> kept;
        for (const Voice& voice : m_voices)
            (isPlaying(voice) ? kept : dropped).push_back(voice);
        while (kept.size() >= kMaxVoices) {
            dropped.push_back(kept.front());
            kept.erase(kept.begin());
        }
        m_voices = std::move(kept);
        return dropped;
    }

    void add(const Voice& voice) { m_voices.push_back(voice); }

    // Every voice still listed; voices stopped by switching sound off stay listed until
    // the next cue makes room.
    const std::vector<Voice>& voices() const { return m_voices; }

    // Empties the list and returns what it held.
    std::vector<Voice> takeAll() { return std::exchange(m_voices, {}); }

private:
    std::vector<Voice> m_voices;
};
