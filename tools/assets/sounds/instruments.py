"""The band: synthesised instruments and drums the music recipes play.

An instrument is fn(freq, gate seconds, velocity, rng) -> mono signal that may ring past the
gate; a drum is fn(velocity, rng) -> mono signal.
"""

import numpy as np

import dsp
from tone import (adsr, bandpass_gain, glide, harmonics, highpass_gain, lowpass_gain, noise, perc,
                  samples, saw, sine, square, times, triangle, vibrato)


def _start(rng):
    return rng.uniform(0, 2 * np.pi)


def pad(freq, gate, velocity, rng):
    """Warm string pad: two detuned saws through a soft low-pass, slow swell in and out."""
    n = samples(gate + 0.8)
    env = adsr(n, 0.35, 0.8, 0.8, 0.8)
    voices = sum(saw(freq * 2 ** (c / 1200), n, start=_start(rng)) for c in (-8, 7))
    return 0.5 * velocity * env * dsp.lowpassed(voices, 1400 + 900 * env)


def strings(freq, gate, velocity, rng):
    """Bowed ensemble: brighter than the pad, quicker to speak, with a gentle shared vibrato."""
    n = samples(gate + 0.35)
    env = adsr(n, 0.08, 0.3, 0.85, 0.35)
    out = np.zeros(n)
    for c in (-10, 0, 9):
        f = vibrato(freq * 2 ** (c / 1200), n, 5.2 + c / 20, 9, delay=0.15)
        out += saw(f, n, start=_start(rng))
    return 0.4 * velocity * env * dsp.lowpassed(out, 2600 + 1200 * env)


def pluck(freq, gate, velocity, rng):
    """Harp-like pluck: upper harmonics die away faster than the fundamental."""
    n = samples(min(gate, 0.9) + 0.6)
    t = times(n)
    tone = harmonics(freq, n, lambda k, fk: np.exp(-t * (2.0 + 1.1 * k)) / k**1.3 *
                     lowpass_gain(fk, 5000), limit=24, start=_start(rng))
    return 0.9 * velocity * tone * np.clip(t / 0.002, 0, 1) * _release(n, min(gate, 0.9) + 0.6, 0.1)


def _release(n, length, release):
    t = times(n)
    return np.clip((length - t) / release, 0, 1)


def brass(freq, gate, velocity, rng):
    """Horn: brightness follows loudness, a short blare on the attack, vibrato once it settles."""
    n = samples(gate + 0.25)
    env = adsr(n, 0.05, 0.25, 0.75, 0.25)
    blare = 1 + 0.6 * np.exp(-times(n) / 0.07)
    f = vibrato(freq, n, 5.0, 10, delay=0.3)
    cut = freq * (1.2 + 4.5 * env * blare * velocity)
    tone = harmonics(f, n, lambda k, fk: lowpass_gain(fk, cut, 2) / k, limit=40, start=_start(rng))
    return 0.8 * velocity * env * tone


def lead(freq, gate, velocity, rng):
    """Bright synth lead: detuned saw pair with a square an octave down and a snappy filter."""
    n = samples(gate + 0.15)
    env = adsr(n, 0.01, 0.2, 0.7, 0.15)
    f = vibrato(freq, n, 5.5, 14, delay=0.22)
    cut = 1800 + 3500 * perc(n, 0.005, 0.18)
    tone = saw(f * 2 ** (6 / 1200), n, start=_start(rng)) + saw(f * 2 ** (-6 / 1200), n)
    tone += 0.35 * square(f / 2, n)
    return 0.45 * velocity * env * dsp.lowpassed(tone, cut)


def bass(freq, gate, velocity, rng):
    """Punchy synth bass: a sine sub under a saw whose filter snaps shut."""
    n = samples(gate + 0.06)
    env = adsr(n, 0.004, 0.15, 0.8, 0.06)
    cut = 260 + 1300 * perc(n, 0.002, 0.09) * velocity
    tone = 0.8 * sine(freq, n) + 0.7 * dsp.lowpassed(saw(freq, n, start=_start(rng)), cut)
    return 0.8 * velocity * env * tone


def soft_bass(freq, gate, velocity, rng):
    """Round bass for calm music: triangle-and-sine, no bite."""
    n = samples(gate + 0.12)
    env = adsr(n, 0.012, 0.4, 0.75, 0.12)
    return 0.9 * velocity * env * (0.7 * sine(freq, n) + 0.4 * triangle(freq, n))


def chug(freq, gate, velocity, rng):
    """Palm-muted power chord: root, fifth and octave, overdriven, then darkened."""
    n = samples(gate + 0.04)
    env = adsr(n, 0.003, 0.06, 0.55, 0.04)
    cut = 1400 + 1800 * perc(n, 0.002, 0.05)
    chord = sum(saw(freq * r, n, start=_start(rng)) for r in (1.0, 1.4983, 2.0))
    driven = np.tanh(2.5 * dsp.lowpassed(chord, cut))
    return 0.45 * velocity * env * dsp.filtered(driven, lambda f, s: lowpass_gain(f, 3200, 2) *
                                                highpass_gain(f, 90, 1))


def bell(freq, gate, velocity, rng):
    """Glassy FM bell for sparkle on top."""
    n = samples(1.4)
    t = times(n)
    index = 2.2 * np.exp(-t / 0.25)
    tone = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * 3.5 * t))
    return 0.35 * velocity * tone * perc(n, 0.002, 0.45) * _release(n, 1.4, 0.2)


def arp(freq, gate, velocity, rng):
    """Short square arpeggio blip for the driving tracks."""
    n = samples(gate + 0.05)
    env = adsr(n, 0.002, 0.08, 0.35, 0.05)
    tone = square(freq, n, start=_start(rng))
    return 0.35 * velocity * env * dsp.lowpassed(tone, 900 + 3000 * perc(n, 0.001, 0.06))


# Drums.

def kick(velocity, rng):
    n = samples(0.45)
    body = sine(glide(155, 47, n, tau=0.035), n) * perc(n, 0.001, 0.16)
    click = dsp.filtered(noise(n, rng), lambda f, s: bandpass_gain(f, 3500, 1.2))
    click *= perc(n, 0.0005, 0.004)
    return velocity * np.tanh(1.6 * (body + 0.5 * click)) * _release(n, 0.45, 0.05)


def soft_kick(velocity, rng):
    n = samples(0.5)
    body = sine(glide(110, 45, n, tau=0.05), n) * perc(n, 0.004, 0.2)
    return 0.9 * velocity * body * _release(n, 0.5, 0.05)


def snare(velocity, rng):
    n = samples(0.35)
    tone = sine(glide(240, 180, n, tau=0.03), n) * perc(n, 0.001, 0.06)
    hiss = dsp.filtered(noise(n, rng),
                        lambda f, s: bandpass_gain(f, 4200, 0.6) * highpass_gain(f, 900, 2))
    body = 0.6 * tone + 0.8 * hiss * perc(n, 0.001, 0.09 + 0.04 * velocity)
    return velocity * body * _release(n, 0.35, 0.05)


def clap(velocity, rng):
    n = samples(0.4)
    t = times(n)
    # Three quick slaps, then the room.
    env = sum(np.where(t >= d, np.exp(-(t - d) / 0.008), 0) for d in (0.0, 0.011, 0.022))
    env += 0.6 * np.where(t >= 0.03, np.exp(-(t - 0.03) / 0.12), 0)
    hiss = dsp.filtered(noise(n, rng), lambda f, s: bandpass_gain(f, 1600, 1.5))
    return 0.9 * velocity * hiss * env * _release(n, 0.4, 0.05)


def _metal(n, rng, bright):
    """The metallic clang of cymbals: inharmonic square partials plus noise, high-passed."""
    ratios = (1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523)
    tone = sum(np.sign(sine(317 * r, n, start=_start(rng))) for r in ratios) / 6
    mixed = 0.6 * tone + 0.6 * noise(n, rng)
    return dsp.filtered(mixed, lambda f, s: highpass_gain(f, bright, 3) * lowpass_gain(f, 14000, 1))


def hat(velocity, rng):
    n = samples(0.09)
    return 0.55 * velocity * _metal(n, rng, 7000) * perc(n, 0.0005, 0.022) * _release(n, 0.09, 0.02)


def open_hat(velocity, rng):
    n = samples(0.5)
    return 0.45 * velocity * _metal(n, rng, 6500) * perc(n, 0.001, 0.16) * _release(n, 0.5, 0.1)


def shaker(velocity, rng):
    n = samples(0.1)
    hiss = dsp.filtered(noise(n, rng), lambda f, s: bandpass_gain(f, 7000, 1.0))
    return 0.35 * velocity * hiss * perc(n, 0.012, 0.025) * _release(n, 0.1, 0.02)


def crash(velocity, rng):
    n = samples(2.6)
    return 0.5 * velocity * _metal(n, rng, 4000) * perc(n, 0.001, 0.7) * _release(n, 2.6, 0.4)


def _tom(freq, velocity, rng, decay):
    n = samples(decay * 3.2)
    body = sine(glide(freq * 1.6, freq, n, tau=0.04), n) * perc(n, 0.001, decay)
    skin = dsp.filtered(noise(n, rng), lambda f, s: bandpass_gain(f, freq * 4, 1.0))
    skin *= perc(n, 0.001, 0.02)
    return velocity * (body + 0.25 * skin) * _release(n, decay * 3.2, 0.05)


def tom_low(velocity, rng):
    return _tom(82, velocity, rng, 0.22)


def tom_high(velocity, rng):
    return _tom(130, velocity, rng, 0.18)


def timpani(velocity, rng):
    return 1.1 * _tom(73, velocity, rng, 0.5)
