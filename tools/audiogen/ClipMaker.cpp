/*
 * Renders sound effects, two short jingles and a music loop as mono float samples. Local helpers
 * build single hits, notes and drums; the clip functions either fill one buffer directly or place
 * such parts at their start times with Synth::Mix, then set the level with Normalize. Each clip
 * has its own Synth, whose noise generator moves on with every draw, so reordering noisy parts
 * changes the result. Effects use kEffectRate and the loop uses kMusicRate, and a written file
 * must carry the same rate to play at the right pitch.
 */
#include "ClipMaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Synth.h"

namespace audiogen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Short ramp so nothing starts with a jump: a click the ear reads as a fault, not as a transient.
double Attack(double t, double seconds) { return t >= seconds ? 1.0 : t / seconds; }

// A struck piece of metal: a noise tick and a few inharmonic partials ringing down.
void MetalHit(Synth& s, std::vector<float>& out, double at, double level, std::initializer_list<double> partials,
              double ring, double bodyHz) {
    // The hit has a fixed length of 120 ms, and whatever would run past the end of `out` is
    // dropped by the mix below.
    const int n = s.Samples(0.12);
    std::vector<float> hit(n);
    Synth::Filter hp;
    int index = 0;
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        hp.Step(s.Noise(), 2500.0, 0.7, s.rate());
        double v = hp.high * std::exp(-t / 0.0015) * 0.8;
        index = 0;
        for (double f : partials) {
            // Higher partials start quieter and die sooner: with ring 0.016 the fourth has an
            // eighth of full level and a decay of 0.016 * 0.55 = 0.0088 s. The factor 1 - 0.15 *
            // index must stay positive, so a list can hold at most seven partials; an eighth would
            // grow instead of fading.
            v += std::sin(kTwoPi * f * t) * std::exp(-t / (ring * (1.0 - 0.15 * index))) * 0.5 / (1.0 + index);
            ++index;
        }
        v += std::sin(kTwoPi * bodyHz * t) * std::exp(-t / 0.018) * 0.6;
        // The last factor is a straight fade over the final 40 ms, 0.5 at t = 0.10, so the hit
        // does not stop on a step.
        hit[i] = static_cast<float>(v * Attack(t, 0.0003) * std::min(1.0, (0.12 - t) / 0.04));
    }
    Synth::Mix(out, s.Samples(at), hit, static_cast<float>(level), false);
}

// A plucked, filtered saw; used for bass and melody lines.
std::vector<float> Pluck(Synth& s, double hz, double seconds, double cutoff, double decay) {
    const int n = s.Samples(seconds);
    std::vector<float> out(n);
    Synth::Filter f;
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        // Wrapping keeps the phase small. It does not disturb the saw, because its harmonics are
        // whole multiples of this phase.
        phase = std::fmod(phase + kTwoPi * hz / s.rate(), kTwoPi);
        const double env = Attack(t, 0.004) * std::exp(-t / decay);
        // The filter closes twice as fast as the volume falls, from the full cutoff towards 35
        // percent of it, so the note starts bright and turns dull. Harmonics stop at 0.4 of the
        // sample rate, under the half where they would alias.
        f.Step(Synth::Saw(phase, hz, s.rate() * 0.4), cutoff * (0.35 + 0.65 * std::exp(-t / (decay * 0.5))), 0.9,
               s.rate());
        out[i] = static_cast<float>(f.low * env);
    }
    // End at silence so the note never stops on a step.
    const int tail = std::min(n, s.Samples(0.01));
    // Runs backwards from the last sample, which i = 0 sets to exactly zero.
    for (int i = 0; i < tail; ++i) out[n - 1 - i] *= static_cast<float>(i) / tail;
    return out;
}

// Two slightly detuned saws per note through a gentle low-pass, slow in and out.
std::vector<float> Pad(Synth& s, std::initializer_list<double> notes, double seconds, double cutoff) {
    const int n = s.Samples(seconds);
    std::vector<float> out(n);
    Synth::Filter f;
    // One running phase per saw, two for each note; `k` below walks them in the same order for
    // every sample.
    std::vector<double> phases(notes.size() * 2, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        double v = 0.0;
        int k = 0;
        for (double note : notes) {
            for (double detune : {-0.06, 0.06}) {
                // The offsets are in semitones. At note 69 the pair sits near 438.5 and 441.5 Hz,
                // which beats about three times a second.
                const double hz = Synth::MidiToHz(note + detune);
                phases[k] = std::fmod(phases[k] + kTwoPi * hz / s.rate(), kTwoPi);
                v += Synth::Saw(phases[k], hz, 3000.0);
                ++k;
            }
        }
        // Rises over 0.25 s and falls over the last 0.35 s; at 2.3 s long the pad is at full level
        // from 0.25 to 1.95 s.
        const double env = std::min({1.0, t / 0.25, (seconds - t) / 0.35});
        f.Step(v, cutoff, 0.7, s.rate());
        // Dividing by the number of notes keeps larger chords from getting louder.
        out[i] = static_cast<float>(f.low * env / static_cast<double>(notes.size()));
    }
    return out;
}

// A sine whose pitch drops from 130 Hz towards 45 Hz. The phase is summed sample by sample so that
// the moving pitch gives a smooth wave.
std::vector<float> Kick(Synth& s) {
    const int n = s.Samples(0.35);
    std::vector<float> out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        const double hz = 45.0 + 85.0 * std::exp(-t / 0.03);
        phase += kTwoPi * hz / s.rate();
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.12) * std::min(1.0, (0.35 - t) / 0.05));
    }
    return out;
}

// Band-passed noise over a 190 Hz tone; the tone dies sooner, which leaves the noise to carry the
// end.
std::vector<float> Snare(Synth& s) {
    const int n = s.Samples(0.25);
    std::vector<float> out(n);
    Synth::Filter bp;
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        bp.Step(s.Noise(), 1900.0, 0.8, s.rate());
        const double tone = std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.04);
        out[i] = static_cast<float>((bp.band * 1.4 * std::exp(-t / 0.07) + tone * 0.6) * Attack(t, 0.001) *
                                    std::min(1.0, (0.25 - t) / 0.03));
    }
    return out;
}

// High-passed noise whose length follows its decay: 0.012 gives 72 ms and 0.04 gives 240 ms. The
// last third fades to silence.
std::vector<float> Hat(Synth& s, double decay) {
    const int n = s.Samples(decay * 6.0);
    std::vector<float> out(n);
    Synth::Filter hp;
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        hp.Step(s.Noise(), 7000.0, 0.7, s.rate());
        out[i] = static_cast<float>(hp.high * std::exp(-t / decay) * Attack(t, 0.001) *
                                    std::min(1.0, (decay * 6.0 - t) / (decay * 2.0)));
    }
    return out;
}

}  // namespace

// The values fill Shot by position, so a change in its field order must be repeated in all three
// presets.
ClipMaker::Shot ClipMaker::PistolShot() {
    return {0.45, 0.9, 0.004, 2500.0, 1.0, 0.022, 5000.0, 900.0, 0.6, 0.035, 180.0, 70.0, 0.18, 0.09, 1400.0, 2.0f};
}

ClipMaker::Shot ClipMaker::RifleShot() {
    return {0.7, 1.2, 0.006, 3200.0, 1.0, 0.035, 8000.0, 1200.0, 0.7, 0.055, 140.0, 55.0, 0.3, 0.17, 1800.0, 2.5f};
}

// Compared with the rifle this has less crack, a lower and longer thump, a longer tail and a
// harder drive.
ClipMaker::Shot ClipMaker::AK47Shot() {
    return {0.9, 0.7, 0.005, 2200.0, 1.1, 0.055, 4000.0, 600.0, 1.2, 0.09, 110.0, 42.0, 0.42, 0.25, 1000.0, 3.2f};
}

// Adds four layers, crack, blast, thump and room, each with its own decay. Crack and blast filter
// the same noise sample while the room draws a second one, so every pass takes two draws. A seed
// of zero would make the noise a constant -1, so it must not be used.
std::vector<float> ClipMaker::Gunshot(const Shot& p, unsigned seed) {
    Synth s(kEffectRate, seed);
    const int n = s.Samples(p.duration);
    std::vector<float> out(n);
    Synth::Filter crackHp, body, tail;
    double thumpPhase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        const double noise = s.Noise();
        crackHp.Step(noise, p.crackCutoff, 0.7, s.rate());
        const double crack = crackHp.high * std::exp(-t / p.crackDecay) * p.crackLevel;

        // The muzzle blast darkens as it dies away.
        const double cutoff = p.bodyCutoffEnd + (p.bodyCutoffStart - p.bodyCutoffEnd) * std::exp(-t / (p.bodyDecay * 1.5));
        body.Step(noise, cutoff, 0.8, s.rate());
        const double blast = body.low * std::exp(-t / p.bodyDecay) * p.bodyLevel;

        // The pitch falls within a few hundredths of a second: for the rifle from 140 Hz to about
        // 86 Hz at 20 ms, then on towards 55 Hz.
        const double hz = p.thumpHzEnd + (p.thumpHzStart - p.thumpHzEnd) * std::exp(-t / 0.02);
        thumpPhase += kTwoPi * hz / s.rate();
        const double thump = std::sin(thumpPhase) * Attack(t, 0.001) * std::exp(-t / p.thumpDecay) * p.thumpLevel;

        // Room: a darker, slower wash that swells in a few milliseconds behind the blast.
        tail.Step(s.Noise(), p.tailCutoff * (0.4 + 0.6 * std::exp(-t / p.tailDecay)), 0.7, s.rate());
        const double room = tail.low * Attack(t, 0.012) * std::exp(-t / p.tailDecay) * p.tailLevel;

        out[i] = static_cast<float>((crack + blast + thump + room) * Attack(t, 0.0002));
    }
    // The peak is brought to 1 first so that `drive` bends every shot by a known amount. With
    // drive 2.5 the clipped peak is about 0.39, which is why the level is set again before the
    // fade.
    Synth::Normalize(out, 1.0f);
    Synth::SoftClip(out, p.drive);
    Synth::Normalize(out, 0.92f);
    Synth::FadeOut(out, s.Samples(0.03));
    return out;
}

std::vector<float> ClipMaker::Reload() {
    Synth s(kEffectRate, 0xC11C4u);
    std::vector<float> out(s.Samples(0.85));
    // Magazine released, slid out, new one seated, bolt pulled and let go.
    MetalHit(s, out, 0.04, 0.5, {1850.0, 2930.0, 4410.0}, 0.010, 420.0);
    {
        const int n = s.Samples(0.09);
        std::vector<float> scrape(n);
        Synth::Filter bp;
        for (int i = 0; i < n; ++i) {
            const double t = s.Seconds(i);
            // The band slides down from 3000 Hz to about 2190 Hz during the 90 ms scrape, under a
            // half sine that is silent at both ends.
            bp.Step(s.Noise(), 3000.0 - 9000.0 * t, 2.0, s.rate());
            scrape[i] = static_cast<float>(bp.band * std::sin(std::numbers::pi * t / 0.09));
        }
        Synth::Mix(out, s.Samples(0.10), scrape, 0.25f, false);
    }
    MetalHit(s, out, 0.36, 1.0, {930.0, 1710.0, 2620.0, 3900.0}, 0.016, 160.0);
    MetalHit(s, out, 0.57, 0.6, {3100.0, 4730.0}, 0.008, 600.0);
    // The last hit ends at 0.78 s, before the closing fade begins at 0.82 s, so its ring is not
    // cut.
    MetalHit(s, out, 0.66, 1.1, {1310.0, 2240.0, 3530.0, 5120.0}, 0.020, 210.0);
    Synth::Normalize(out, 0.9f);
    Synth::FadeOut(out, s.Samples(0.03));
    return out;
}

std::vector<float> ClipMaker::Step() {
    Synth s(kEffectRate, 0x57E9u);
    const int n = s.Samples(0.22);
    std::vector<float> out(n);
    Synth::Filter low, grit;
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        const double thump = std::sin(kTwoPi * (50.0 + 25.0 * std::exp(-t / 0.02)) * t) * Attack(t, 0.004) *
                             std::exp(-t / 0.045) * 0.8;
        low.Step(s.Noise(), 350.0, 0.7, s.rate());
        const double body = low.low * Attack(t, 0.003) * std::exp(-t / 0.035) * 2.0;
        // Stepped from the first sample even while the scuff is muted, so the filter is already
        // running at 8 ms and the noise draws stay in the same order.
        grit.Step(s.Noise(), 2500.0, 1.5, s.rate());
        const double scuff = t < 0.008 ? 0.0 : grit.band * std::exp(-(t - 0.008) / 0.015) * 0.25;
        out[i] = static_cast<float>(thump + body + scuff);
    }
    Synth::Normalize(out, 0.65f);
    Synth::FadeOut(out, s.Samples(0.04));
    return out;
}

std::vector<float> ClipMaker::UiBlip() {
    Synth s(kEffectRate);
    const int n = s.Samples(0.12);
    std::vector<float> out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        // The pitch rises from 900 Hz towards 1400 Hz.
        const double hz = 1400.0 - 500.0 * std::exp(-t / 0.008);
        phase = std::fmod(phase + kTwoPi * hz / s.rate(), kTwoPi);
        const double tone = std::sin(phase) + 0.25 * std::sin(3.0 * phase) + 0.1 * std::sin(5.0 * phase);
        out[i] = static_cast<float>(tone * Attack(t, 0.002) * std::exp(-t / 0.03));
    }
    Synth::Normalize(out, 0.55f);
    Synth::FadeOut(out, s.Samples(0.02));
    return out;
}

std::vector<float> ClipMaker::LoseStinger() {
    Synth s(kEffectRate);
    const double total = 2.6;
    std::vector<float> out(s.Samples(total));
    // G, E flat, C falling, then C minor low and long, sagging in pitch.
    const double steps[] = {67.0, 63.0, 60.0};
    // The notes start at 0, 0.28 and 0.56 s but last 0.5 s, so each overlaps the next, and the
    // chord takes the following slot at 0.84 s.
    for (int k = 0; k < 3; ++k) {
        auto note = Pluck(s, Synth::MidiToHz(steps[k]), 0.5, 2200.0, 0.22);
        Synth::Mix(out, s.Samples(0.28 * k), note, 0.8f, false);
    }
    const double start = 0.84;
    const double length = total - start;
    const int n = s.Samples(length);
    std::vector<float> chord(n);
    Synth::Filter f;
    const double notes[] = {36.0, 48.0, 51.0, 55.0};
    double phases[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i) {
        const double t = s.Seconds(i);
        // The chord ends 3.5 percent flat, about 0.6 of a semitone. The vibrato below grows in
        // over the first half second.
        const double sag = 1.0 - 0.035 * (t / length);
        const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.5);
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double hz = Synth::MidiToHz(notes[k]) * sag * vibrato;
            phases[k] = std::fmod(phases[k] + kTwoPi * hz / s.rate(), kTwoPi);
            // The lowest note is weighted up against the other three.
            v += Synth::Saw(phases[k], hz, 4000.0) * (k == 0 ? 1.2 : 0.7);
        }
        f.Step(v, 300.0 + 1600.0 * std::exp(-t / 0.4), 0.8, s.rate());
        chord[i] = static_cast<float>(f.low * Attack(t, 0.01) * std::exp(-t / 0.9));
    }
    Synth::Mix(out, s.Samples(start), chord, 0.6f, false);
    Synth::Normalize(out, 0.85f);
    // The chord still has about 14 percent of its envelope left at the end, so this long fade is
    // what brings it to silence.
    Synth::FadeOut(out, s.Samples(0.3));
    return out;
}

std::vector<float> ClipMaker::WinStinger() {
    Synth s(kEffectRate);
    const double total = 1.9;
    std::vector<float> out(s.Samples(total));
    // C E G C climbing, then the major chord rings out.
    const double steps[] = {72.0, 76.0, 79.0, 84.0};
    for (int k = 0; k < 4; ++k) {
        // A later start means a shorter note, so all four end together at 1.9 s.
        const int n = s.Samples(total - 0.11 * k);
        std::vector<float> note(n);
        const double hz = Synth::MidiToHz(steps[k]);
        double phase = 0.0;
        for (int i = 0; i < n; ++i) {
            const double t = s.Seconds(i);
            phase = std::fmod(phase + kTwoPi * hz / s.rate(), kTwoPi);
            const double tone = 0.6 * Synth::Square(phase, hz, 8000.0) + 0.4 * std::sin(phase);
            // Each note rings on under the next, so the arpeggio builds into the chord.
            const double env = Attack(t, 0.003) * (0.35 + 0.65 * std::exp(-t / 0.08)) * std::exp(-t / 0.7);
            note[i] = static_cast<float>(tone * env);
        }
        Synth::Mix(out, s.Samples(0.11 * k), note, k == 3 ? 0.5f : 0.35f, false);
    }
    // The bass C enters at 0.33 s together with the top note and is over by 1.73 s.
    auto bass = Pluck(s, Synth::MidiToHz(48.0), 1.4, 1200.0, 0.5);
    Synth::Mix(out, s.Samples(0.33), bass, 0.5f, false);
    Synth::Normalize(out, 0.85f);
    Synth::FadeOut(out, s.Samples(0.3));
    return out;
}

std::vector<float> ClipMaker::MusicLoop() {
    Synth s(kMusicRate, 0xB0551u);
    const double beat = 0.5;  // 120 bpm
    const int bars = 8;
    // Eight bars of 2 s make 16 s, or 352800 samples. This length is the loop point at which
    // wrapped parts come round.
    std::vector<float> out(s.Samples(beat * 4 * bars));
    // A minor: Am F C G | Am F G E, the E major pulling back to the top.
    struct Chord {
        double root;
        std::initializer_list<double> tones;
    };
    // Roots and tones are MIDI notes. The tones all lie between 55 and 65, so the pad moves in
    // small steps from chord to chord.
    const Chord chords[bars] = {
        {45.0, {57.0, 60.0, 64.0}}, {41.0, {57.0, 60.0, 65.0}}, {48.0, {55.0, 60.0, 64.0}}, {43.0, {55.0, 59.0, 62.0}},
        {45.0, {57.0, 60.0, 64.0}}, {41.0, {57.0, 60.0, 65.0}}, {43.0, {55.0, 59.0, 62.0}}, {40.0, {56.0, 59.0, 64.0}},
    };
    // Drums are rendered once and reused, so repeated hits are identical. The snare and hats are
    // what draw noise here, and their order fixes the bytes.
    const auto kick = Kick(s);
    const auto snare = Snare(s);
    const auto closedHat = Hat(s, 0.012);
    const auto openHat = Hat(s, 0.04);
    // Every part is mixed with wrap, so tails past the last bar sound under the first.
    for (int bar = 0; bar < bars; ++bar) {
        const double barStart = bar * 4 * beat;
        const Chord& c = chords[bar];
        // The pad lasts 2.3 s in a 2 s bar, so it fades out under the next chord; in the last bar
        // the extra 0.3 s lands at the start of the loop.
        Synth::Mix(out, s.Samples(barStart), Pad(s, c.tones, 4 * beat + 0.3, 1100.0), 0.28f, true);
        // Bass in eighths: root, with the octave on the last off-beats.
        for (int e = 0; e < 8; ++e) {
            const double note = (e == 5 || e == 7) ? c.root + 12.0 : c.root;
            Synth::Mix(out, s.Samples(barStart + e * beat / 2), Pluck(s, Synth::MidiToHz(note), 0.24, 700.0, 0.12),
                       0.5f, true);
        }
        for (int b = 0; b < 4; ++b) {
            const double at = barStart + b * beat;
            if (b == 0 || b == 2) Synth::Mix(out, s.Samples(at), kick, 0.9f, true);
            if (b == 1 || b == 3) Synth::Mix(out, s.Samples(at), snare, 0.45f, true);
            Synth::Mix(out, s.Samples(at), closedHat, 0.12f, true);
            Synth::Mix(out, s.Samples(at + beat / 2), b == 3 ? openHat : closedHat, 0.18f, true);
        }
        // An extra, softer kick on the last off-beat of the fourth and eighth bars leads into the
        // next four.
        if (bar % 4 == 3) Synth::Mix(out, s.Samples(barStart + 3.5 * beat), kick, 0.6f, true);
        // Second half: a quiet sixteenth arpeggio over the chords.
        if (bar >= 4) {
            for (int k = 0; k < 16; ++k) {
                // Cycles through the three tones, the first eight steps an octave up and the last
                // eight as written. Over A minor, k = 4 gives 60 + 12 = 72 and k = 10 gives 60.
                // Each chord needs at least three tones.
                const double note = *(c.tones.begin() + (k % 3)) + 12.0 * (k / 8 % 2 == 0 ? 1 : 0);
                Synth::Mix(out, s.Samples(barStart + k * beat / 4),
                           Pluck(s, Synth::MidiToHz(note), 0.2, 2500.0, 0.07), 0.16f, true);
            }
        }
    }
    // These steps treat each sample alone, so the seam stays intact. There is no fade out, since
    // it would leave a gap at each repeat.
    Synth::Normalize(out, 1.0f);
    Synth::SoftClip(out, 1.3f);
    Synth::Normalize(out, 0.75f);
    return out;
}

}  // namespace audiogen
