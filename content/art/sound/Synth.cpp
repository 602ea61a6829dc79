/*
 * Synthesises sound by adding tones and filtered noise to a mono float buffer and then processing
 * the buffer in place. Both kinds of source share one envelope function, and tones also use the
 * oscillator. Samples may exceed the range -1 to 1 while mixing, so levelling belongs after the
 * sources and effects. The buffer's length is fixed when it is constructed, and later sound is cut
 * at its end.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double kTau = 6.283185307179586;

// Gives the gain at time t: a rise to 1, a fall to the sustain level, then a release that ends at
// length. With sustain 0.5, release 0.2 and length 0.5, the release starts at 0.3 s and the gain
// at 0.4 s is 0.25, provided the decay is over by then.
double envelopeAt(const Envelope& e, double t, double length)
{
    const double releaseStart = std::max(0.0, length - e.release);
    double level;
    if (t < e.attack)
        level = t / std::max(e.attack, 1e-6);
    else if (t < e.attack + e.decay)
        level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / std::max(e.decay, 1e-6);
    else
        level = e.sustain;
    if (t >= releaseStart) {
        // Release from whatever level the envelope had reached.
        const double from = envelopeAt({e.attack, e.decay, e.sustain, 0}, releaseStart, length + 1);
        level = std::min(level, from * (1.0 - (t - releaseStart) / std::max(e.release, 1e-6)));
    }
    return std::clamp(level, 0.0, 1.0);
}

// Phase counts in turns, not radians. The triangle needs it within 0 to 1: it gives -1 at 0, 0 at
// 0.25 and 1 at 0.5.
double oscillator(Wave wave, double phase)
{
    switch (wave) {
    case Wave::Sine: return std::sin(kTau * phase);
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    }
    return 0;
}

}  // namespace

// Note 69 is 440 Hz, and 12 steps double it, so 81 gives 880 Hz.
double noteFrequency(double midi)
{
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

SoundBuffer::SoundBuffer(double seconds, int rate)
    : m_rate(rate), m_samples(static_cast<std::size_t>(std::max(0.0, seconds) * rate), 0.0f)
{
}

void SoundBuffer::add(const Tone& tone)
{
    // A negative start is moved to 0, so the tone is played late, not trimmed.
    const std::size_t first = static_cast<std::size_t>(std::max(0.0, tone.start) * m_rate);
    const std::size_t count = static_cast<std::size_t>(tone.length * m_rate);
    const double glide = tone.glide > 0 ? tone.glide : tone.length;
    double phase = 0, modPhase = 0;
    for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const double t = double(i) / m_rate;
        double f = tone.freq;
        // The glide is even in pitch, not in hertz: from 240 to 500 Hz the halfway point is about
        // 346 Hz. After the glide time the pitch stays at freqEnd.
        if (tone.freqEnd > 0) f = tone.freq * std::pow(tone.freqEnd / tone.freq, std::min(1.0, t / glide));
        if (tone.vibratoDepth > 0) f *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(kTau * tone.vibratoRate * t));
        double p = phase;
        if (tone.fmRatio > 0) {
            const double index = tone.fmIndex + (tone.fmIndexEnd - tone.fmIndex) * (t / tone.length);
            // Adding 10 turns keeps the value positive before fmod, which holds for an index up to
            // about 62.
            p = std::fmod(phase + index * std::sin(kTau * modPhase) / kTau + 10.0, 1.0);
            modPhase = std::fmod(modPhase + f * tone.fmRatio / m_rate, 1.0);
        }
        const double v = oscillator(tone.wave, p);
        m_samples[first + i] += static_cast<float>(v * tone.gain * envelopeAt(tone.env, t, tone.length));
        // Phase is accumulated step by step, so a changing frequency bends the wave without jumps
        // that would click.
        phase = std::fmod(phase + f / m_rate, 1.0);
    }
}

void SoundBuffer::add(const NoiseBurst& noise, Rng& rng)
{
    const std::size_t first = static_cast<std::size_t>(std::max(0.0, noise.start) * m_rate);
    const std::size_t count = static_cast<std::size_t>(noise.length * m_rate);
    // A state-variable filter swept from cutoff to cutoffEnd.
    double low = 0, band = 0;
    for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const double t = double(i) / m_rate;
        double fc = noise.cutoff;
        if (noise.cutoffEnd > 0) fc = noise.cutoff * std::pow(noise.cutoffEnd / noise.cutoff, t / noise.length);
        // This filter turns unstable when its coefficient grows too large, so the cutoff is capped
        // at 22% of the sample rate, or 4851 Hz at 22050.
        fc = std::min(fc, m_rate * 0.22);
        const double f = 2.0 * std::sin(3.141592653589793 * fc / m_rate);
        const double in = rng.signedUnit();
        low += f * band;
        const double high = in - low - noise.resonance * band;
        band += f * high;
        double out = band;
        if (noise.band == NoiseBurst::Band::Low)
            out = low;
        else if (noise.band == NoiseBurst::Band::High)
            out = high;
        m_samples[first + i] += static_cast<float>(out * noise.gain * envelopeAt(noise.env, t, noise.length));
    }
}

void SoundBuffer::normalize(double peak)
{
    float loudest = 0;
    for (float s : m_samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale by; this avoids dividing by zero.
    if (loudest <= 0) return;
    const float scale = static_cast<float>(peak / loudest);
    for (float& s : m_samples) s *= scale;
}

void SoundBuffer::fadeEdges(double seconds)
{
    // Limiting the ramp to half the buffer keeps the two fades from overlapping.
    const std::size_t n = std::min(m_samples.size() / 2, static_cast<std::size_t>(seconds * m_rate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        m_samples[i] *= g;
        m_samples[m_samples.size() - 1 - i] *= g;
    }
}

void SoundBuffer::soften(double cutoff)
{
    // One-pole low-pass coefficient: 9000 Hz at 22050 gives about 0.92, a mild softening.
    const double a = 1.0 - std::exp(-kTau * cutoff / m_rate);
    double y = 0;
    for (float& s : m_samples) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void SoundBuffer::reverb(double wet, double roomSeconds, double damping)
{
    // Four parallel damped combs (mutually prime lengths), then one all-pass for diffusion.
    const double lengths[4] = {1.0, 1.13, 1.27, 1.41};
    std::vector<float> tail(m_samples.size(), 0.0f);
    for (double ratio : lengths) {
        const std::size_t delay = std::max<std::size_t>(1, static_cast<std::size_t>(roomSeconds * ratio * m_rate));
        std::vector<float> line(delay, 0.0f);
        std::size_t pos = 0;
        double filtered = 0;
        for (std::size_t i = 0; i < m_samples.size(); ++i) {
            const float out = line[pos];
            filtered = out * (1.0 - damping) + filtered * damping;
            // The feedback of 0.78 must stay below 1 for the echoes to die away. The old value is
            // read before this write, which makes the delay exactly one trip round the line.
            line[pos] = static_cast<float>(m_samples[i] + filtered * 0.78);
            pos = (pos + 1) % delay;
            tail[i] += out * 0.25f;
        }
    }
    const std::size_t apDelay = std::max<std::size_t>(1, static_cast<std::size_t>(0.005 * m_rate));
    std::vector<float> line(apDelay, 0.0f);
    std::size_t pos = 0;
    for (float& s : tail) {
        const float delayed = line[pos];
        const float in = s;
        s = delayed - 0.5f * in;
        line[pos] = in + 0.5f * delayed;
        pos = (pos + 1) % apDelay;
    }
    for (std::size_t i = 0; i < m_samples.size(); ++i)
        m_samples[i] = static_cast<float>(m_samples[i] * (1.0 - wet * 0.3) + tail[i] * wet);
}

// Dividing by tanh(drive) keeps full scale at full scale while quieter samples are raised: with
// drive 1.6, 0.5 becomes about 0.72. Drive must not be 0, which would divide by zero.
void SoundBuffer::saturate(double drive)
{
    const double norm = std::tanh(drive);
    for (float& s : m_samples) s = static_cast<float>(std::tanh(s * drive) / norm);
}

}  // namespace art
