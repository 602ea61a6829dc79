#pragma once
// A small stereo arranger: instruments render notes into their own mono buffers, which are then
// panned into a stereo pair. Times are in beats of a fixed tempo.
#include "sound/Synth.h"

#include <vector>

namespace art {

constexpr int kMusicRate = 44100;

struct Note {
    double beat;   // start, in beats
    double beats;  // length, in beats
    double midi;   // pitch
    double velocity = 1.0;
};

class Score {
public:
    Score(double tempo, double beats, double tailSeconds);

    double secondsPerBeat() const { return 60.0 / m_tempo; }
    double seconds(double beat) const { return beat * secondsPerBeat(); }

    // A new, silent instrument track as long as the piece; notes are added through the
    // instrument helpers below, then the track is placed into the mix.
    SoundBuffer track() const;
    // Mixes a track into the stereo pair at `pan` (-1 left .. 1 right) and `gain`.
    void place(const SoundBuffer& track, double pan, double gain);

    // Folds what rings past the end back onto the start, so the piece loops without a seam.
    void wrapTail();
    void finish(double peak);

    std::vector<float>& left() { return m_left; }
    std::vector<float>& right() { return m_right; }

private:
    double m_tempo;
    double m_loopSeconds;
    std::vector<float> m_left, m_right;
};

// Instruments: each adds one note to a track.
void bassNote(SoundBuffer& track, const Score& score, const Note& n);
void pluckNote(SoundBuffer& track, const Score& score, const Note& n);
void padNote(SoundBuffer& track, const Score& score, const Note& n);
void leadNote(SoundBuffer& track, const Score& score, const Note& n);
void bellNote(SoundBuffer& track, const Score& score, const Note& n);
void kick(SoundBuffer& track, const Score& score, double beat, double velocity);
void snare(SoundBuffer& track, const Score& score, double beat, double velocity, Rng& rng);
void hat(SoundBuffer& track, const Score& score, double beat, double velocity, Rng& rng);

}  // namespace art
