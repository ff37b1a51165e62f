"""Sound sources and envelopes: the raw material every effect and instrument is made of.

All signals are float64 numpy arrays at RATE samples per second, nominally within -1..1.
"""

import numpy as np

RATE = 44100


def samples(seconds):
    """Length of a span of time in whole samples."""
    return max(0, int(round(seconds * RATE)))


def times(n):
    """Seconds since the start for each of n samples."""
    return np.arange(n) / RATE


def _per_sample(value, n):
    return np.broadcast_to(np.asarray(value, dtype=float), (n,))


def phase(freq, n, start=0.0):
    """Running phase in radians for a constant or per-sample frequency in Hz."""
    f = _per_sample(freq, n)
    return start + 2 * np.pi * (np.cumsum(f) - f) / RATE


def glide(f0, f1, n, tau=None):
    """A pitch moving from f0 to f1: geometric over the whole length, or settling towards f1 with
    time constant tau."""
    t = times(n)
    if tau is None:
        span = max(n - 1, 1) / RATE
        return f0 * (f1 / f0) ** (t / span)
    return f1 + (f0 - f1) * np.exp(-t / tau)


def vibrato(freq, n, rate, cents, delay=0.0):
    """A frequency wobbling by +-cents at rate Hz, fading in after delay seconds so that attacks
    stay clean."""
    t = times(n)
    depth = np.clip((t - delay) / 0.25, 0.0, 1.0) * cents
    return _per_sample(freq, n) * 2.0 ** (depth * np.sin(2 * np.pi * rate * t) / 1200)


def sine(freq, n, start=0.0):
    return np.sin(phase(freq, n, start))


def harmonics(freq, n, weight, limit=80, start=0.0):
    """Band-limited additive tone: harmonic k gets weight(k, k * freq), a number or an array.

    Harmonics fade out as they near the Nyquist frequency, so gliding tones never alias.
    """
    f = _per_sample(freq, n)
    out = np.zeros(n)
    if n == 0:
        return out
    base = phase(f, n, start)
    top = min(limit, int(0.46 * RATE / max(float(np.min(f)), 1.0)))
    # sin(k x) by the Chebyshev recurrence: far cheaper than a sine per harmonic.
    twice_cos = 2 * np.cos(base)
    below, current = np.zeros(n), np.sin(base)
    near_nyquist = 0.42 * RATE
    highest = float(np.max(f))
    for k in range(1, top + 1):
        w = weight(k, k * f)
        if np.max(np.abs(w)) > 5e-4:
            if k * highest > near_nyquist:
                w = w * np.clip((0.46 * RATE - k * f) / (0.04 * RATE), 0.0, 1.0)
            out += w * current
        below, current = current, twice_cos * current - below
    return out


def _table_tone(freq, n, weight, start):
    """A periodic tone read from one stored cycle holding every harmonic below Nyquist.

    Cheap enough for every note of a song; harmonics(...) is the way for wide glides.
    """
    f = _per_sample(freq, n)
    if n == 0:
        return np.zeros(0)
    top = max(1, int(0.45 * RATE / max(float(np.max(f)), 1.0)))
    size = 4096
    x = 2 * np.pi * np.arange(size) / size
    table = np.zeros(size + 1)
    for k in range(1, top + 1):
        w = weight(k)
        if w:
            table[:size] += w * np.sin(k * x)
    table[size] = table[0]
    position = ((start / (2 * np.pi) + (np.cumsum(f) - f) / RATE) % 1.0) * size
    index = position.astype(int)
    frac = position - index
    return table[index] * (1 - frac) + table[index + 1] * frac


def saw(freq, n, start=0.0):
    return 0.6 * _table_tone(freq, n, lambda k: 1.0 / k, start)


def square(freq, n, start=0.0):
    return 0.75 * _table_tone(freq, n, lambda k: 1.0 / k if k % 2 else 0.0, start)


def triangle(freq, n, start=0.0):
    return 0.8 * _table_tone(freq, n, lambda k: (-1) ** (k // 2) / k**2 if k % 2 else 0.0, start)


def fm(freq, n, ratio, index, start=0.0):
    """Two-operator FM: a sine carrier at freq modulated by a sine at ratio * freq, depth index."""
    carrier = phase(freq, n, start)
    modulator = phase(_per_sample(freq, n) * ratio, n)
    return np.sin(carrier + _per_sample(index, n) * np.sin(modulator))


def noise(n, rng):
    return rng.uniform(-1.0, 1.0, n)


def lowpass_gain(f, cutoff, order=2):
    """Magnitude of a Butterworth-like low-pass at frequency f."""
    r = (np.asarray(f) / cutoff) ** 2
    return 1.0 / np.sqrt(1.0 + (r * r if order == 2 else r**order))


def highpass_gain(f, cutoff, order=2):
    f = np.maximum(np.asarray(f, dtype=float), 1e-6)
    return 1.0 / np.sqrt(1.0 + (cutoff / f) ** (2 * order))


def bandpass_gain(f, centre, q):
    f = np.maximum(np.asarray(f, dtype=float), 1e-6)
    return 1.0 / np.sqrt(1.0 + q * q * (f / centre - centre / f) ** 2)


def curve(n, points):
    """Piecewise-linear envelope through (seconds, level) points, held after the last one."""
    ts, levels = zip(*points)
    return np.interp(times(n), ts, levels)


def perc(n, attack, decay):
    """Percussive envelope: a linear rise over attack seconds, then an exponential fall with time
    constant decay."""
    t = times(n)
    rise = np.clip(t / max(attack, 1e-6), 0.0, 1.0)
    return rise * np.exp(-np.maximum(t - attack, 0.0) / decay)


def adsr(n, attack, decay, sustain, release):
    """Held-note envelope; the release takes the last release seconds of the n samples."""
    t = times(n)
    length = n / RATE
    gate_end = max(length - release, attack)
    level = np.where(t < attack, t / max(attack, 1e-6),
                     sustain + (1 - sustain) * np.exp(-(t - attack) / max(decay, 1e-6)))
    end_level = np.interp(gate_end, t, level) if n else 0.0
    tail = np.clip(1 - (t - gate_end) / max(release, 1e-6), 0.0, 1.0) ** 2 * end_level
    return np.where(t < gate_end, level, tail)
