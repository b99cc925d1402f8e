// sounds.cpp - sound effects built from oscillators, filtered noise and
// envelopes. Every sound starts from silence and ends in a short fade so
// it never clicks however often the game retriggers it; noise comes from
// a fixed-seed generator so each build writes identical files.
#include "sounds.h"

#include "pixels.h"
#include "raylib.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assets {
namespace {

constexpr float kRate = 44100.0f;
constexpr float kTwoPi = 6.28318531f;

Samples Silence(float seconds) { return Samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f); }

float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

// Quick rise, exponential fall: the shape of a struck or fired sound.
float Strike(float t, float attack, float decay)
{
    if (t < attack) return std::sin(0.5f * 3.14159265f * t / attack);
    return std::exp(-(t - attack) / decay);
}

// Pitch that glides exponentially from `from` to `to` Hz over `span` s,
// the way falling "pew" and "boom" sounds do.
float Glide(float t, float from, float to, float span) { return from * std::pow(to / from, std::min(t / span, 1.0f)); }

// One-pole low-pass coefficient for a cutoff in Hz.
float LowPass(float cutoff) { return 1.0f - std::exp(-kTwoPi * cutoff / kRate); }

float Noise(Rng &rng) { return rng.Unit() * 2.0f - 1.0f; }

// Fades the ends to exact silence so no sound starts or stops with a step.
void FadeEnds(Samples &s, float fadeIn, float fadeOut)
{
    const size_t in = static_cast<size_t>(fadeIn * kRate), out = static_cast<size_t>(fadeOut * kRate);
    for (size_t i = 0; i < s.size(); i++) {
        float gain = 1.0f;
        if (i < in) gain *= static_cast<float>(i) / static_cast<float>(in);
        const size_t left = s.size() - 1 - i;
        if (left < out) gain *= static_cast<float>(left) / static_cast<float>(out);
        s[i] *= gain;
    }
}

} // namespace

Samples ShootSound()
{
    // A mellow falling sine with a little of its octave: bright enough to
    // hear, soft enough to fire fifteen times a second.
    Samples s = Silence(0.070f);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); i++) {
        const float t = TimeOf(i);
        phase += kTwoPi * Glide(t, 1500.0f, 520.0f, 0.060f) / kRate;
        const float tone = std::sin(phase) + 0.25f * std::sin(2.0f * phase) + 0.08f * std::sin(3.0f * phase);
        s[i] = tone * Strike(t, 0.002f, 0.018f);
    }
    FadeEnds(s, 0.001f, 0.008f);
    return s;
}

Samples GrazeSound()
{
    // A tick of high noise, then a cluster of high partials trembling
    // against each other, which the ear hears as a shimmer.
    Samples s = Silence(0.080f);
    Rng rng(0x67A2E001u);
    float smooth = 0.0f;
    const float partials[] = {2637.0f, 3520.0f, 4699.0f, 5588.0f};
    for (size_t i = 0; i < s.size(); i++) {
        const float t = TimeOf(i);
        const float n = Noise(rng);
        smooth += LowPass(2500.0f) * (n - smooth);
        const float tick = (n - smooth) * Strike(t, 0.0005f, 0.003f);
        float ring = 0.0f;
        for (int k = 0; k < 4; k++) ring += std::sin(kTwoPi * partials[k] * t + static_cast<float>(k)) / (1.0f + k);
        const float tremble = 0.75f + 0.25f * std::sin(kTwoPi * 70.0f * t);
        s[i] = 0.5f * tick + 0.45f * ring * tremble * Strike(t, 0.002f, 0.022f);
    }
    FadeEnds(s, 0.0005f, 0.008f);
    return s;
}

Samples SelectSound()
{
    // A fifth up, A5 then E6, each a soft square wave made from its
    // first odd harmonics so it sounds clear without buzzing.
    Samples s = Silence(0.150f);
    struct Note {
        float start, length, pitch;
    };
    const Note notes[] = {{0.0f, 0.065f, 880.0f}, {0.058f, 0.092f, 1318.5f}};
    for (const Note &note : notes) {
        for (size_t i = 0; i < s.size(); i++) {
            const float t = TimeOf(i) - note.start;
            if (t < 0.0f || t > note.length) continue;
            const float p = kTwoPi * note.pitch * t;
            const float tone = std::sin(p) + std::sin(3.0f * p) / 6.0f + std::sin(5.0f * p) / 15.0f;
            // Each note fades to nothing by its own end, so the hand-over
            // between the two is seamless.
            const float release = std::min(1.0f, (note.length - t) / 0.012f);
            s[i] += tone * Strike(t, 0.005f, 0.09f) * release;
        }
    }
    FadeEnds(s, 0.001f, 0.006f);
    return s;
}

Samples DeadSound()
{
    // Noise whose low-pass closes from bright to dull, over a falling
    // boom, with a few crackles on top: a blast dying away.
    Samples s = Silence(0.700f);
    Rng rng(0xDEAD0BADu);
    float rumble = 0.0f, body = 0.0f, phase = 0.0f, crackle = 0.0f;
    for (size_t i = 0; i < s.size(); i++) {
        const float t = TimeOf(i);
        rumble += LowPass(Glide(t, 5000.0f, 180.0f, 0.6f)) * (Noise(rng) - rumble);
        body += LowPass(300.0f) * (rumble - body);
        phase += kTwoPi * Glide(t, 210.0f, 32.0f, 0.55f) / kRate;
        if (rng.Unit() < 0.0018f * std::exp(-t / 0.25f)) crackle = Noise(rng);
        crackle *= 0.985f;
        const float blast = 0.9f * rumble + 1.2f * body + 0.7f * std::sin(phase) + 0.5f * crackle;
        s[i] = blast * Strike(t, 0.004f, 0.22f);
    }
    FadeEnds(s, 0.002f, 0.040f);
    return s;
}

Samples DamageSound()
{
    // A short thump for the pop and coarse, held noise for the crunch;
    // the hold grows longer as it decays, so the grit gets lower.
    Samples s = Silence(0.200f);
    Rng rng(0xC0FFEE42u);
    float phase = 0.0f, held = 0.0f, grit = 0.0f;
    for (size_t i = 0; i < s.size(); i++) {
        const float t = TimeOf(i);
        phase += kTwoPi * Glide(t, 440.0f, 70.0f, 0.09f) / kRate;
        const size_t hold = 2 + static_cast<size_t>(t * 60.0f);
        if (i % hold == 0) held = Noise(rng);
        grit += LowPass(3500.0f) * (held - grit);
        const float pop = std::sin(phase) * Strike(t, 0.001f, 0.045f);
        const float crunch = grit * Strike(t, 0.001f, 0.055f);
        s[i] = 0.9f * pop + 0.7f * crunch;
    }
    FadeEnds(s, 0.001f, 0.015f);
    return s;
}

bool ExportSound(const Samples &samples, const char *fileName)
{
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    const float gain = peak > 0.0f ? 0.7079f / peak : 0.0f; // -3 dBFS

    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); i++) {
        pcm[i] = static_cast<int16_t>(std::lround(samples[i] * gain * 32767.0f));
    }
    Wave wave = {};
    wave.frameCount = static_cast<unsigned int>(pcm.size());
    wave.sampleRate = 44100;
    wave.sampleSize = 16;
    wave.channels = 1;
    wave.data = pcm.data();
    return ExportWave(wave, fileName);
}

} // namespace assets
