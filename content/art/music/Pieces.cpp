/*
 * Renders three pieces of music from note data. A piece takes mono tracks from its Score, has the
 * instruments add notes to them in beats, applies reverb to some, then places each track in the
 * stereo mix with a pan and gain. The reverb has to come before placing, because placing mixes in
 * the track as it stands. A shared helper then finishes the mix and moves both channels out into
 * the result.
 */
#include "music/Pieces.h"

namespace art {

namespace {

// Chords as MIDI notes: root for the bass, then three chord tones for the pluck and the pad.
struct Chord {
    int root;
    // Listed from low to high, because the arpeggio picks tones by index as low, middle and high.
    int tones[3];
};
// The voicings all lie between 57 and 67, so voices move little from chord to chord: C to G goes
// 60 to 59, 64 to 62, and 67 stays.
constexpr Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}};

// One chord per bar, indexed by the bar number, so the length has to match kBars. The two closing
// bars of G lead back to the C that opens the loop.
const Chord kProgression[16] = {C, G, Am, F, C, G, F, G, Am, F, C, G, Am, F, G, G};

// The melody, bar by bar: (beat within the bar, length, MIDI note).
struct MelodyNote {
    // Bars and beats both count from 0.
    int bar;
    double beat, beats;
    int midi;
};
// Each bar's lengths add up to its four beats, except bar 15, which stops after three and leaves a
// beat of rest before the loop restarts.
const MelodyNote kMelody[] = {
    {0, 0, 1, 76},   {0, 1, 1, 79},     {0, 2, 0.5, 81}, {0, 2.5, 0.5, 79}, {0, 3, 1, 76},     {1, 0, 2, 74},
    {1, 2, 0.5, 71}, {1, 2.5, 0.5, 74}, {1, 3, 1, 79},   {2, 0, 1, 72},     {2, 1, 1, 76},     {2, 2, 1, 81},
    {2, 3, 0.5, 79}, {2, 3.5, 0.5, 76}, {3, 0, 1.5, 77}, {3, 1.5, 0.5, 76}, {3, 2, 2, 72},     {4, 0, 1, 76},
    {4, 1, 1, 79},   {4, 2, 1, 84},     {4, 3, 0.5, 83}, {4, 3.5, 0.5, 81}, {5, 0, 2, 79},     {5, 2, 1, 74},
    {5, 3, 1, 79},   {6, 0, 1, 81},     {6, 1, 1, 79},   {6, 2, 1, 77},     {6, 3, 1, 76},     {7, 0, 2, 74},
    {7, 2, 0.5, 67}, {7, 2.5, 0.5, 71}, {7, 3, 1, 74},   {8, 0, 1.5, 81},   {8, 1.5, 0.5, 79}, {8, 2, 1, 76},
    {8, 3, 1, 72},   {9, 0, 1, 77},     {9, 1, 1, 81},   {9, 2, 2, 84},     {10, 0, 1.5, 79},  {10, 1.5, 0.5, 76},
    {10, 2, 1, 79},  {10, 3, 1, 84},    {11, 0, 2, 83},  {11, 2, 1, 81},    {11, 3, 1, 79},    {12, 0, 1, 76},
    {12, 1, 1, 81},  {12, 2, 1, 83},    {12, 3, 1, 84},  {13, 0, 2, 81},    {13, 2, 1, 77},    {13, 3, 1, 81},
    {14, 0, 1, 79},  {14, 1, 1, 83},    {14, 2, 1, 86},  {14, 3, 1, 83},    {15, 0, 3, 79},
};

Piece render(const std::string& name, Score& score)
{
    // This must run before the moves below, which take the channels out of the score; the caller's
    // score is spent afterwards.
    score.finish(0.82);
    return {name, std::move(score.left()), std::move(score.right())};
}

}  // namespace

Piece backgroundMusic()
{
    constexpr int kBars = 16;
    // 64 beats at 120 per minute make 32 s; the extra 3 s give late notes and reverb room to ring
    // until wrapTail folds them back.
    Score score(120, kBars * 4, 3.0);
    // The snare and the hats share this generator by reference, so the order of their calls
    // affects the sound.
    Rng rng(2024);
    SoundBuffer bass = score.track();
    SoundBuffer pluck = score.track();
    SoundBuffer pad = score.track();
    SoundBuffer lead = score.track();
    SoundBuffer bells = score.track();
    SoundBuffer drums = score.track();
    SoundBuffer hats = score.track();
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kProgression[bar];
        const double b = bar * 4.0;
        // Bass: root on 1 and 3, a fifth on the "and" of 2, the octave leading into the next bar.
        bassNote(bass, score, {b, 1.4, double(c.root + 12)});
        // Offsets are semitones above the table's root: for C, 36, the bar plays 48, 55, 48 and
        // 60.
        bassNote(bass, score, {b + 1.5, 0.5, double(c.root + 19), 0.7});
        bassNote(bass, score, {b + 2, 1.4, double(c.root + 12)});
        bassNote(bass, score, {b + 3.5, 0.5, double(c.root + 24), 0.7});
        // Plucked chord arpeggio in eighths: low, middle, high, middle, ...
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        // For C this gives 72, 76, 79, 76 and again, an octave above the pad's tones, with the
        // off-beats softer.
        for (int i = 0; i < 8; ++i)
            pluckNote(pluck, score, {b + i * 0.5, 0.5, double(c.tones[pattern[i]] + 12), i % 2 ? 0.6 : 0.85});
        for (int tone : c.tones) padNote(pad, score, {b, 4, double(tone), 1.0});
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths (softer off-beats).
        kick(drums, score, b, 1.0);
        kick(drums, score, b + 2, 0.85);
        // Bars 3, 7, 11 and 15 get an extra kick that pushes into the next group of four.
        if (bar % 4 == 3) kick(drums, score, b + 3.5, 0.6);
        snare(drums, score, b + 1, 0.8, rng);
        snare(drums, score, b + 3, 0.8, rng);
        for (int i = 0; i < 8; ++i) hat(hats, score, b + i * 0.5, i % 2 ? 0.55 : 0.9, rng);
    }
    for (const MelodyNote& m : kMelody) {
        // The entry {8, 1.5, 0.5, 79} starts at beat 33.5 and, being in bar 8, also sounds as bell
        // note 91.
        const double start = m.bar * 4.0 + m.beat;
        leadNote(lead, score, {start, m.beats, double(m.midi)});
        // In the second half bells double the melody an octave up, quietly.
        if (m.bar >= 8) bellNote(bells, score, {start, m.beats, double(m.midi + 12), 0.45});
    }
    lead.reverb(0.35, 0.045, 0.45);
    pluck.reverb(0.25, 0.04, 0.5);
    bells.reverb(0.4, 0.05, 0.5);
    score.place(bass, 0.0, 0.9);
    score.place(pluck, -0.35, 0.55);
    score.place(pad, 0.3, 0.7);
    score.place(lead, 0.1, 0.8);
    score.place(bells, -0.2, 0.5);
    score.place(drums, 0.0, 0.6);
    score.place(hats, 0.3, 0.35);
    // Runs after the last track is placed, since a track added later would keep its ringing end
    // outside the loop.
    score.wrapTail();
    return render("bg", score);
}

Piece winJingle()
{
    // Without a tail, everything has to die away within the 8 beats, about 3.4 s; the longest
    // note, the pad, ends at beat 5.5.
    Score score(140, 8, 0.0);
    Rng rng(77);
    SoundBuffer lead = score.track();
    SoundBuffer chords = score.track();
    SoundBuffer drums = score.track();
    const int run[] = {72, 76, 79, 84};
    // The run climbs a C major chord in quarter beats, plucked an octave lower, and ends just
    // before the lead enters on beat 1.
    for (int i = 0; i < 4; ++i) {
        bellNote(lead, score, {i * 0.25, 0.25, double(run[i])});
        pluckNote(chords, score, {i * 0.25, 0.25, double(run[i] - 12)});
    }
    leadNote(lead, score, {1.0, 0.5, 79});
    leadNote(lead, score, {1.5, 0.5, 81});
    leadNote(lead, score, {2.0, 2.5, 84});
    bellNote(lead, score, {2.0, 2.0, 96, 0.5});
    for (int tone : {60, 64, 67, 72}) padNote(chords, score, {2.0, 3.5, double(tone), 1.4});
    bassNote(chords, score, {2.0, 2.5, 48});
    kick(drums, score, 2.0, 1.0);
    snare(drums, score, 1.0, 0.6, rng);
    snare(drums, score, 1.5, 0.7, rng);
    // Velocity falls from 0.7 to 0.2 over the six hits; more than seven would bring it to zero or
    // below.
    for (int i = 0; i < 6; ++i) hat(drums, score, 2.0 + i * 0.25, 0.7 - i * 0.1, rng);
    lead.reverb(0.35, 0.045, 0.4);
    score.place(lead, 0.1, 0.9);
    score.place(chords, -0.2, 0.7);
    score.place(drums, 0.0, 0.6);
    return render("win", score);
}

Piece loseJingle()
{
    Score score(90, 6, 0.0);
    Rng rng(13);
    SoundBuffer lead = score.track();
    SoundBuffer chords = score.track();
    // A drooping "wah, wah, wah, waaah": each note slides down a semitone.
    const int steps[] = {67, 66, 65};
    // Tones are built directly because a Note holds one pitch and cannot slide. Starts lie 0.9
    // beats apart and lengths are 0.8, which leaves a short gap.
    for (int i = 0; i < 3; ++i) {
        Tone t;
        // A Tone is timed in seconds, so beats are converted: 0.9 beats at 90 per minute is 0.6 s.
        t.start = score.seconds(i * 0.9);
        t.length = score.seconds(0.8);
        t.freq = noteFrequency(steps[i]);
        // Each slide ends on the pitch where the next note starts: 67 to 66, 66 to 65, 65 to 64,
        // and the last note begins at 64.
        t.freqEnd = noteFrequency(steps[i] - 1);
        t.wave = Wave::Triangle;
        t.gain = 0.4;
        t.env = {0.02, 0.2, 0.6, 0.1};
        lead.add(t);
    }
    Tone last;
    // Starts where a fourth step of 0.9 beats would fall, and ends at beat 5.7 of 6.
    last.start = score.seconds(2.7);
    last.length = score.seconds(3.0);
    last.freq = noteFrequency(64);
    last.freqEnd = noteFrequency(62.6);
    last.wave = Wave::Triangle;
    last.gain = 0.4;
    last.env = {0.02, 0.4, 0.6, 0.8};
    last.vibratoRate = 5;
    last.vibratoDepth = 0.35;
    lead.add(last);
    for (int tone : {52, 55, 60}) padNote(chords, score, {2.7, 3.0, double(tone), 1.0});
    bassNote(chords, score, {2.7, 2.5, 36});
    lead.reverb(0.3, 0.045, 0.4);
    score.place(lead, 0.0, 0.9);
    score.place(chords, 0.0, 0.7);
    return render("lose", score);
}

}  // namespace art
