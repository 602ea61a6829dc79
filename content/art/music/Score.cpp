/*
 * Renders notes into mono sample buffers and mixes them into one stereo pair. A caller takes a
 * silent buffer from track(), lets the instrument functions add tones and noise to it, then passes
 * it to place(), which sums it into the shared left and right channels. After the last place(),
 * wrapTail() folds the ringing end back for a looping piece, and finish() scales the result. That
 * order matters: a track placed after wrapTail() loses its tail, and folding after finish() could
 * lift samples above the requested peak.
 */
#include "music/Score.h"

#include <algorithm>
#include <cmath>

namespace art {

Score::Score(double tempo, double beats, double tailSeconds) : m_tempo(tempo), m_loopSeconds(beats * 60.0 / tempo)
{
    // Both channels cover the loop plus the tail, so late notes have room to ring. At tempo 120,
    // 64 beats last 32 s; with a 2 s tail that gives 34 * 44100 = 1499400 samples per channel.
    const std::size_t n = static_cast<std::size_t>((m_loopSeconds + tailSeconds) * kMusicRate);
    m_left.assign(n, 0.0f);
    m_right.assign(n, 0.0f);
}

SoundBuffer Score::track() const
{
    // The length comes from the current channel size, so before wrapTail() it includes the tail.
    return SoundBuffer(double(m_left.size()) / kMusicRate, kMusicRate);
}

void Score::place(const SoundBuffer& track, double pan, double gain)
{
    // Constant-power pan.
    const double angle = (pan + 1.0) * 0.25 * 3.141592653589793;
    // The squares of the two factors add up to gain squared, which keeps the power even across the
    // pan range. Pan -1 gives angle 0 and left only; pan 0 gives about 0.707 * gain on both sides.
    const float l = static_cast<float>(std::cos(angle) * gain), r = static_cast<float>(std::sin(angle) * gain);
    const auto& s = track.samples();
    // The double bound lets a track differ in length from the mix: surplus samples are dropped,
    // and a shorter one leaves the rest untouched.
    for (std::size_t i = 0; i < s.size() && i < m_left.size(); ++i) {
        m_left[i] += s[i] * l;
        m_right[i] += s[i] * r;
    }
}

void Score::wrapTail()
{
    const std::size_t loop = static_cast<std::size_t>(m_loopSeconds * kMusicRate);
    for (std::vector<float>* channel : {&m_left, &m_right}) {
        // The fold adds instead of overwriting, because the opening notes already sound there.
        // With a loop of 1000 samples, sample 1200 is added to sample 200.
        for (std::size_t i = loop; i < channel->size(); ++i) (*channel)[i - loop] += (*channel)[i];
        channel->resize(loop);
    }
}

void Score::finish(double peak)
{
    float loudest = 0;
    for (const std::vector<float>* channel : {&m_left, &m_right})
        for (float s : *channel) loudest = std::max(loudest, std::abs(s));
    // A silent mix is left as it is; scaling it would divide by zero.
    if (loudest <= 0) return;
    // One factor serves both channels, so the panning survives. A loudest sample of 1.8 and a peak
    // of 0.9 halve everything.
    const float scale = static_cast<float>(peak / loudest);
    for (std::vector<float>* channel : {&m_left, &m_right})
        for (float& s : *channel) s *= scale;
}

void bassNote(SoundBuffer& track, const Score& score, const Note& n)
{
    Tone t;
    t.start = score.seconds(n.beat);
    t.length = score.seconds(n.beats) * 0.95;
    t.freq = noteFrequency(n.midi);
    t.wave = Wave::Triangle;
    t.gain = 0.55 * n.velocity;
    t.env = {0.004, 0.25, 0.45, 0.06};
    track.add(t);
    // The same tone is reused an octave lower as a sine, keeping start, length and envelope, so
    // both layers move together.
    t.wave = Wave::Sine;
    t.gain = 0.35 * n.velocity;
    t.freq /= 2;
    track.add(t);
}

void pluckNote(SoundBuffer& track, const Score& score, const Note& n)
{
    Tone t;
    t.start = score.seconds(n.beat);
    // The extra 0.25 s is in seconds, not beats, so the ring does not change with tempo. On a
    // final note it reaches into the tail.
    t.length = score.seconds(n.beats) + 0.25;
    t.freq = noteFrequency(n.midi);
    t.wave = Wave::Sine;
    t.gain = 0.3 * n.velocity;
    t.env = {0.002, 0.3, 0.0, 0.05};
    t.fmRatio = 3.0;
    t.fmIndex = 1.6;
    t.fmIndexEnd = 0.1;
    track.add(t);
}

void padNote(SoundBuffer& track, const Score& score, const Note& n)
{
    // Two copies, 0.06 semitones below and above the pitch, drift against each other and make the
    // pad sound wider than one tone would.
    for (double detune : {-0.06, 0.06}) {
        Tone t;
        t.start = score.seconds(n.beat);
        t.length = score.seconds(n.beats) + 0.3;
        t.freq = noteFrequency(n.midi + detune);
        t.wave = Wave::Triangle;
        t.gain = 0.1 * n.velocity;
        t.env = {0.35, 0.4, 0.75, 0.5};
        t.vibratoRate = 0.4;
        t.vibratoDepth = 0.05;
        track.add(t);
    }
}

void leadNote(SoundBuffer& track, const Score& score, const Note& n)
{
    Tone t;
    t.start = score.seconds(n.beat);
    t.length = score.seconds(n.beats) * 0.92 + 0.05;
    t.freq = noteFrequency(n.midi);
    t.wave = Wave::Triangle;
    t.gain = 0.32 * n.velocity;
    t.env = {0.015, 0.12, 0.7, 0.08};
    t.vibratoRate = 5.5;
    // Notes shorter than one beat stay straight; longer ones get vibrato.
    t.vibratoDepth = n.beats >= 1 ? 0.12 : 0.0;
    track.add(t);
    t.wave = Wave::Sine;
    t.freq *= 2;
    t.gain = 0.08 * n.velocity;
    track.add(t);
}

void bellNote(SoundBuffer& track, const Score& score, const Note& n)
{
    Tone t;
    t.start = score.seconds(n.beat);
    // Short notes still ring for at least 0.6 s. At tempo 120 a quarter beat gives 0.125 + 0.4 =
    // 0.525 s and is raised to 0.6.
    t.length = std::max(0.6, score.seconds(n.beats) + 0.4);
    t.freq = noteFrequency(n.midi);
    t.wave = Wave::Sine;
    t.gain = 0.22 * n.velocity;
    // The two long envelope times are shares of the length, 85 and 15 percent, so they stretch
    // with the note.
    t.env = {0.002, t.length * 0.85, 0.0, t.length * 0.15};
    t.fmRatio = 3.5;
    t.fmIndex = 2.2;
    t.fmIndexEnd = 0.2;
    track.add(t);
}

void kick(SoundBuffer& track, const Score& score, double beat, double velocity)
{
    Tone t;
    t.start = score.seconds(beat);
    t.length = 0.18;
    // The pitch drops from 130 to 45 Hz. Drum times are fixed in seconds, so tempo moves the hits
    // but does not stretch them.
    t.freq = 130;
    t.freqEnd = 45;
    t.glide = 0.08;
    t.gain = 0.8 * velocity;
    t.env = {0.001, 0.16, 0.0, 0.02};
    track.add(t);
}

void snare(SoundBuffer& track, const Score& score, double beat, double velocity, Rng& rng)
{
    NoiseBurst n;
    n.start = score.seconds(beat);
    n.length = 0.16;
    n.cutoff = 2200;
    n.cutoffEnd = 1400;
    n.resonance = 0.9;
    n.gain = 0.45 * velocity;
    n.env = {0.001, 0.14, 0.0, 0.02};
    track.add(n, rng);
    Tone body;
    // The pitched body starts with the noise burst, so the two are heard as one hit.
    body.start = n.start;
    body.length = 0.08;
    body.freq = 220;
    body.freqEnd = 160;
    body.gain = 0.25 * velocity;
    body.env = {0.001, 0.07, 0, 0.01};
    track.add(body);
}

void hat(SoundBuffer& track, const Score& score, double beat, double velocity, Rng& rng)
{
    NoiseBurst n;
    n.start = score.seconds(beat);
    n.length = 0.045;
    n.cutoff = 9000;
    n.band = NoiseBurst::Band::High;
    n.gain = 0.22 * velocity;
    n.env = {0.0005, 0.04, 0.0, 0.005};
    track.add(n, rng);
}

}  // namespace art
