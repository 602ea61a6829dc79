/*
 * Builds the list of named sound effects from short recipes. A recipe creates a silent buffer of
 * fixed length, mixes tones, bells and noise bursts into it at given start times, and sometimes
 * adds saturation or reverb. The final loop runs the recipes in table order with a fresh random
 * generator for each, then filters, levels and fades the result. Times are in seconds and
 * frequencies in hertz, and whatever reaches past the end of a buffer is cut off, so longer notes
 * need a longer buffer.
 */
#include "sfx/Effects.h"

#include <functional>

namespace art {

namespace {

using Band = NoiseBurst::Band;

// Sets only the basic fields; vibrato and frequency modulation keep their defaults until a caller
// changes them on the returned tone. A freqEnd of 0 means a steady pitch.
Tone tone(double start, double length, double freq, double freqEnd, Wave wave, double gain, Envelope env)
{
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = freq;
    t.freqEnd = freqEnd;
    t.wave = wave;
    t.gain = gain;
    t.env = env;
    return t;
}

// The modulation index falls to 0 over the note, so it starts bright and ends as a pure sine, much
// like a struck bell. The envelope has no sustain: after a 2 ms attack it decays over 80% of the
// length.
Tone bell(double start, double length, double freq, double gain, double ratio = 3.01, double index = 2.0)
{
    Tone t = tone(start, length, freq, 0, Wave::Sine, gain, {0.002, length * 0.8, 0.0, length * 0.2});
    t.fmRatio = ratio;
    t.fmIndex = index;
    t.fmIndexEnd = 0;
    return t;
}

// A cutoffEnd of 0 keeps the filter still. A lower resonance value damps the filter less, so the
// burst sounds more pitched.
NoiseBurst noise(double start, double length, double cutoff, double cutoffEnd, Band band, double gain, Envelope env,
                 double resonance = 0.7)
{
    NoiseBurst n;
    n.start = start;
    n.length = length;
    n.cutoff = cutoff;
    n.cutoffEnd = cutoffEnd;
    n.band = band;
    n.gain = gain;
    n.env = env;
    n.resonance = resonance;
    return n;
}

constexpr Envelope kPluck{0.002, 0.1, 0.0, 0.02};

// Recipes that use no randomness still take the generator, so that they fit the table's common
// signature.
SoundBuffer count(Rng&)
{
    SoundBuffer b(0.25, kEffectRate);
    b.add(bell(0, 0.22, 880, 0.5, 2.0, 1.5));
    b.add(tone(0, 0.2, 1760, 0, Wave::Sine, 0.12, {0.002, 0.12, 0, 0.05}));
    return b;
}

SoundBuffer go(Rng& rng)
{
    SoundBuffer b(0.6, kEffectRate);
    for (double f : {659.25, 987.77}) {
        // The factor 1.335 is about five semitones, so both notes slide up by a fourth together
        // and keep their interval.
        b.add(tone(0, 0.5, f, f * 1.335, Wave::Triangle, 0.28, {0.01, 0.2, 0.5, 0.2}));
        b.add(bell(0.0, 0.45, f * 2, 0.1, 2.0, 1.0));
    }
    b.add(noise(0, 0.35, 1500, 6000, Band::Pass, 0.15, {0.05, 0.2, 0, 0.1}), rng);
    return b;
}

SoundBuffer buttonClick(Rng& rng)
{
    SoundBuffer b(0.09, kEffectRate);
    b.add(tone(0, 0.06, 1300, 650, Wave::Sine, 0.55, {0.001, 0.05, 0, 0.01}));
    b.add(noise(0, 0.015, 5000, 0, Band::High, 0.2, {0.0005, 0.012, 0, 0.003}), rng);
    return b;
}

SoundBuffer swish(Rng& rng)
{
    SoundBuffer b(0.24, kEffectRate);
    b.add(noise(0, 0.22, 900, 3800, Band::Pass, 0.6, {0.06, 0.14, 0, 0.02}, 0.35), rng);
    return b;
}

SoundBuffer building(Rng& rng)
{
    SoundBuffer b(0.5, kEffectRate);
    b.add(tone(0, 0.16, 150, 55, Wave::Sine, 0.7, {0.002, 0.14, 0, 0.02}));
    b.add(noise(0, 0.06, 900, 500, Band::Pass, 0.4, {0.001, 0.05, 0, 0.01}, 0.4), rng);
    b.add(noise(0.08, 0.05, 1100, 600, Band::Pass, 0.25, {0.001, 0.04, 0, 0.01}, 0.4), rng);
    const double notes[] = {1567.98, 2093.0, 2637.02};
    // The bells begin at 0.12, 0.18 and 0.24 s, after the low thud has started; the last ends at
    // 0.49 s, just inside the buffer.
    for (int i = 0; i < 3; ++i) b.add(bell(0.12 + i * 0.06, 0.25, notes[i], 0.18));
    return b;
}

SoundBuffer sell(Rng&)
{
    SoundBuffer b(0.5, kEffectRate);
    const double notes[] = {1975.53, 1567.98, 1318.51};
    // The same staggered pattern as in building, but with the notes going down.
    for (int i = 0; i < 3; ++i) b.add(bell(i * 0.07, 0.3, notes[i], 0.35, 3.5, 2.2));
    return b;
}

SoundBuffer addEnemy(Rng&)
{
    SoundBuffer b(0.32, kEffectRate);
    Tone up = tone(0, 0.11, 240, 500, Wave::Triangle, 0.5, {0.005, 0.05, 0.8, 0.01});
    // Starts at 0.1 s, 10 ms before the rising tone ends, and at the 500 Hz where that one
    // arrives. The overlap hides the seam.
    Tone down = tone(0.1, 0.18, 500, 360, Wave::Triangle, 0.5, {0.002, 0.06, 0.5, 0.1});
    down.vibratoRate = 16;
    down.vibratoDepth = 0.8;
    b.add(up);
    b.add(down);
    return b;
}

SoundBuffer takeCarrot(Rng& rng)
{
    SoundBuffer b(0.42, kEffectRate);
    for (int i = 0; i < 3; ++i)
        b.add(noise(i * 0.09, 0.05, 2600, 1400, Band::Pass, 0.5, {0.001, 0.045, 0, 0.005}, 0.5), rng);
    // The two chirps follow the three crunches, which begin at 0, 0.09 and 0.18 s. The second
    // chirp ends at 0.41 s of the 0.42 s available.
    b.add(tone(0.27, 0.07, 900, 1100, Wave::Sine, 0.3, {0.005, 0.05, 0.2, 0.02}));
    b.add(tone(0.34, 0.07, 1000, 1250, Wave::Sine, 0.3, {0.005, 0.05, 0.2, 0.02}));
    return b;
}

SoundBuffer popUp(Rng&)
{
    SoundBuffer b(0.13, kEffectRate);
    b.add(tone(0, 0.11, 480, 920, Wave::Sine, 0.6, {0.002, 0.09, 0, 0.02}));
    b.add(tone(0, 0.08, 960, 1840, Wave::Sine, 0.12, {0.002, 0.06, 0, 0.02}));
    return b;
}

SoundBuffer popDown(Rng&)
{
    SoundBuffer b(0.13, kEffectRate);
    b.add(tone(0, 0.11, 820, 430, Wave::Sine, 0.6, {0.002, 0.09, 0, 0.02}));
    return b;
}

SoundBuffer gold(Rng&)
{
    SoundBuffer b(0.4, kEffectRate);
    b.add(bell(0, 0.3, 1567.98, 0.4, 3.01, 1.8));
    b.add(bell(0.06, 0.32, 2093.0, 0.35, 3.01, 1.8));
    return b;
}

SoundBuffer peaFire(Rng& rng)
{
    SoundBuffer b(0.16, kEffectRate);
    b.add(tone(0, 0.1, 950, 280, Wave::Sine, 0.6, {0.001, 0.09, 0, 0.01}));
    b.add(noise(0, 0.08, 1600, 600, Band::Low, 0.35, {0.001, 0.07, 0, 0.01}), rng);
    return b;
}

SoundBuffer dartFire(Rng& rng)
{
    SoundBuffer b(0.17, kEffectRate);
    b.add(noise(0, 0.14, 5200, 1800, Band::Pass, 0.55, {0.004, 0.12, 0, 0.02}, 0.5), rng);
    b.add(tone(0.01, 0.09, 1800, 1100, Wave::Sine, 0.18, {0.002, 0.07, 0, 0.02}));
    return b;
}

SoundBuffer discFire(Rng& rng)
{
    SoundBuffer b(0.4, kEffectRate);
    // Seven overlapping bursts climb from 900 to 2580 Hz while their gain drops from 0.5 to 0.2.
    // They start 45 ms apart and last 50 ms, so no gap opens between them.
    for (int i = 0; i < 7; ++i)
        b.add(noise(i * 0.045, 0.05, 900 + i * 280, 0, Band::Pass, 0.5 - i * 0.05, {0.01, 0.035, 0, 0.005}, 0.45), rng);
    Tone ring = tone(0, 0.35, 1250, 900, Wave::Sine, 0.12, {0.005, 0.3, 0, 0.05});
    ring.fmRatio = 1.41;
    ring.fmIndex = 1.2;
    b.add(ring);
    return b;
}

SoundBuffer zap(Rng& rng)
{
    SoundBuffer b(0.3, kEffectRate);
    Tone buzz = tone(0, 0.26, 160, 120, Wave::Sine, 0.45, {0.003, 0.2, 0.2, 0.05});
    buzz.fmRatio = 7.1;
    buzz.fmIndex = 7;
    // The index stays above 0 at the end, so the buzz loses some harshness but never becomes a
    // plain sine.
    buzz.fmIndexEnd = 1.5;
    b.add(buzz);
    // Start times and noise samples come from the same generator, so adding a random draw here
    // changes the crackles that follow. The latest possible start, 0.2 s, still leaves room for a
    // 20 ms burst.
    for (int i = 0; i < 6; ++i)
        b.add(noise(rng.uniform(0, 0.2), 0.02, 5000, 0, Band::High, 0.25, {0.001, 0.015, 0, 0.004}), rng);
    return b;
}

SoundBuffer rocket(Rng& rng)
{
    SoundBuffer b(0.45, kEffectRate);
    b.add(noise(0, 0.42, 500, 2600, Band::Low, 0.6, {0.03, 0.35, 0.2, 0.05}), rng);
    b.add(tone(0, 0.35, 200, 720, Wave::Triangle, 0.15, {0.02, 0.3, 0, 0.05}));
    return b;
}

// Depth scales the sweep of the rumble and the boom together: 0.8 turns 1800 to 180 Hz into 1440
// to 144 Hz. The buffer is 50 ms longer than the rumble.
SoundBuffer explosion(Rng& rng, double length, double depth)
{
    SoundBuffer b(length + 0.05, kEffectRate);
    b.add(noise(0, length, 1800 * depth, 180 * depth, Band::Low, 0.9, {0.002, length * 0.9, 0, length * 0.1}), rng);
    b.add(tone(0, length * 0.5, 95 * depth, 38 * depth, Wave::Sine, 0.8, {0.002, length * 0.45, 0, 0.03}));
    b.add(noise(0, 0.05, 3000, 0, Band::Pass, 0.3, {0.001, 0.04, 0, 0.01}), rng);
    // Saturation comes after mixing, so it squashes the overlapping layers as one sound and makes
    // it denser.
    b.saturate(1.6);
    return b;
}

SoundBuffer iceFire(Rng& rng)
{
    SoundBuffer b(0.6, kEffectRate);
    const double notes[] = {2093.0, 2637.02, 3135.96, 3951.07};
    // The ratio 2.76 is not a whole number, so the partials are inharmonic and sound glassy.
    for (int i = 0; i < 4; ++i) b.add(bell(i * 0.03, 0.45, notes[i], 0.14, 2.76, 1.5));
    b.add(noise(0, 0.4, 7000, 3000, Band::High, 0.18, {0.002, 0.38, 0, 0.02}), rng);
    b.add(tone(0, 0.12, 600, 200, Wave::Sine, 0.25, {0.001, 0.1, 0, 0.02}));
    return b;
}

SoundBuffer bowTwang(Rng& rng)
{
    SoundBuffer b(0.25, kEffectRate);
    b.add(tone(0, 0.2, 340, 300, Wave::Triangle, 0.55, {0.001, 0.18, 0, 0.02}));
    b.add(tone(0, 0.12, 680, 600, Wave::Sine, 0.15, kPluck));
    b.add(noise(0.02, 0.07, 2400, 1400, Band::Pass, 0.3, {0.01, 0.05, 0, 0.01}), rng);
    return b;
}

// A poof of dust with a squeak; each variant another pitch and gesture.
SoundBuffer death(Rng& rng, double squeak, double squeakEnd, double poof, bool bloop)
{
    SoundBuffer b(0.36, kEffectRate);
    // The noise band falls to 35% of its starting frequency, while the squeak may fall or rise
    // depending on the two pitches passed in.
    b.add(noise(0, 0.28, poof, poof * 0.35, Band::Pass, 0.45, {0.004, 0.25, 0, 0.03}, 0.6), rng);
    Tone s = tone(0, 0.14, squeak, squeakEnd, Wave::Sine, 0.4, {0.003, 0.1, 0.2, 0.03});
    s.vibratoRate = 22;
    s.vibratoDepth = 0.5;
    b.add(s);
    if (bloop) b.add(tone(0.12, 0.18, 420, 160, Wave::Sine, 0.35, {0.003, 0.15, 0, 0.03}));
    return b;
}

SoundBuffer spriteSelect(Rng&)
{
    SoundBuffer b(0.18, kEffectRate);
    b.add(tone(0, 0.07, 1046.5, 0, Wave::Triangle, 0.4, {0.002, 0.06, 0, 0.01}));
    b.add(tone(0.06, 0.1, 1567.98, 0, Wave::Triangle, 0.4, {0.002, 0.08, 0, 0.02}));
    return b;
}

SoundBuffer newTurret(Rng&)
{
    SoundBuffer b(1.0, kEffectRate);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        b.add(bell(i * 0.08, 0.3, notes[i], 0.25, 2.0, 1.2));
        b.add(tone(i * 0.08, 0.25, notes[i], 0, Wave::Triangle, 0.15, {0.005, 0.2, 0, 0.05}));
    }
    // The four notes return as a chord at 0.32 s, exactly where a fifth note of the run would
    // start.
    for (double f : {523.25, 659.25, 783.99, 1046.5})
        b.add(tone(0.32, 0.62, f, 0, Wave::Triangle, 0.12, {0.02, 0.3, 0.4, 0.25}));
    // Reverb does not lengthen the buffer. The chord ends at 0.94 s, which leaves 60 ms of the 1.0
    // s for the tail alone.
    b.reverb(0.25, 0.035, 0.4);
    return b;
}

SoundBuffer levelUp(Rng& rng)
{
    SoundBuffer b(0.7, kEffectRate);
    const double notes[] = {783.99, 987.77, 1174.66, 1567.98};
    for (int i = 0; i < 4; ++i) b.add(bell(i * 0.06, 0.35, notes[i], 0.28, 2.0, 1.4));
    b.add(noise(0.2, 0.4, 6000, 9000, Band::High, 0.08, {0.05, 0.3, 0, 0.05}), rng);
    b.reverb(0.2, 0.03, 0.4);
    return b;
}

}  // namespace

std::vector<Effect> makeEffects()
{
    // One generator per file; each gets its own seed so changing one leaves the others alone.
    const std::vector<std::pair<std::string, std::function<SoundBuffer(Rng&)>>> table = {
        {"add_enemy", addEnemy},
        {"btn_select", buttonClick},
        {"building", building},
        {"count", count},
        {"dc_fire", dartFire},
        {"death", [](Rng& r) { return death(r, 1200, 700, 1300, false); }},
        {"death_1", [](Rng& r) { return death(r, 1400, 900, 1100, false); }},
        {"death_2", [](Rng& r) { return death(r, 950, 1300, 1500, false); }},
        {"death_3", [](Rng& r) { return death(r, 1100, 800, 900, true); }},
        {"death_4", [](Rng& r) { return death(r, 1600, 1000, 1700, false); }},
        {"death_5", [](Rng& r) { return death(r, 1000, 650, 1200, true); }},
        {"death_6", [](Rng& r) { return death(r, 1300, 1500, 1000, true); }},
        {"dj_fire", discFire},
        {"dt_fire", zap},
        {"get_gold", gold},
        {"go", go},
        {"hj_bomb", [](Rng& r) { return explosion(r, 0.6, 1.0); }},
        {"hj_fire", rocket},
        {"ice_fire", iceFire},
        {"js_fire", bowTwang},
        {"left_right_arrow", swish},
        {"level", levelUp},
        {"new_turret", newTurret},
        {"sell", sell},
        {"sprite_select", spriteSelect},
        {"take_luobo", takeCarrot},
        {"tnt_fire", [](Rng& r) { return explosion(r, 0.8, 0.8); }},
        {"turret_select", popUp},
        {"turret_select_cancel", popDown},
        {"xxp_fire", peaFire},
    };
    std::vector<Effect> effects;
    std::uint32_t seed = 1;
    for (const auto& [name, make] : table) {
        // Seeds follow table position: the first entry gets 1, the second 2. Inserting or
        // reordering entries therefore changes the noise of those that move, even if their recipes
        // stay the same.
        Rng rng(seed++);
        SoundBuffer sound = make(rng);
        // Filtering comes before levelling because it can change the peak that normalize has to
        // measure.
        sound.soften(9000);
        const bool loud = name == "hj_bomb" || name == "tnt_fire";
        // Below full scale: lossy encoding overshoots on bright sounds by a few decibels.
        sound.normalize(loud ? 0.78 : 0.6);
        // At 22050 Hz this ramps 66 samples at each end. It only lowers samples, so the peak limit
        // still holds.
        sound.fadeEdges(0.003);
        effects.push_back({name, std::move(sound)});
    }
    return effects;
}

}  // namespace art
