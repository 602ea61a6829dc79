#pragma once
// Small synthesis kit for the sound effects and the music: tones with envelopes, glides, FM
// and vibrato, filtered noise bursts, and a few whole-buffer effects. Everything adds into
// float buffers at a given rate; nothing is random except through a seeded Rng.
#include "common/Rng.h"

#include <vector>

namespace art {

enum class Wave { Sine, Triangle };

struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.1;     // seconds from full level to the sustain level
    double sustain = 0.0;   // level held until the release
    double release = 0.05;  // seconds to silence at the end of the tone
};

struct Tone {
    double start = 0;     // seconds
    double length = 0.2;  // seconds, release included
    double freq = 440;    // Hz at the start
    double freqEnd = 0;   // Hz at the end of the glide; 0: no glide
    double glide = 0;     // glide time in seconds; 0: the whole length
    Wave wave = Wave::Sine;
    Envelope env;
    double gain = 0.3;
    double fmRatio = 0;  // modulator frequency / carrier frequency; 0: no FM
    double fmIndex = 0;  // modulation index at the start, decaying to fmIndexEnd
    double fmIndexEnd = 0;
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // semitones
};

struct NoiseBurst {
    double start = 0;
    double length = 0.2;
    Envelope env;
    double gain = 0.3;
    double cutoff = 4000;    // band centre (Hz) at the start
    double cutoffEnd = 0;    // at the end; 0: fixed
    double resonance = 0.7;  // 0.1 sharp .. 1.4 wide
    enum class Band { Low, High, Pass } band = Band::Pass;
};

class SoundBuffer {
public:
    SoundBuffer(double seconds, int rate);

    int rate() const { return m_rate; }
    std::vector<float>& samples() { return m_samples; }
    const std::vector<float>& samples() const { return m_samples; }

    void add(const Tone& tone);
    void add(const NoiseBurst& noise, Rng& rng);

    // Scales so the loudest sample reaches `peak`; silence stays silence.
    void normalize(double peak);
    // Short fades at both ends so no file starts or stops with a click.
    void fadeEdges(double seconds);
    // A gentle one-pole low-pass over the whole buffer, to take the edge off.
    void soften(double cutoff);
    // A small room: damped feedback delays of about `roomSeconds` mixed in at `wet`.
    void reverb(double wet, double roomSeconds, double damping);
    // tanh saturation with the given drive; keeps peaks below 1.
    void saturate(double drive);

private:
    int m_rate;
    std::vector<float> m_samples;
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteFrequency(double midi);

}  // namespace art
