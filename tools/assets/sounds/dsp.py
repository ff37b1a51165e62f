"""Processing: filters, echoes and reverberation, loudness and limiting, fades.

Signals are mono (n,) or stereo (n, 2) float arrays. Functions named loop_* treat the signal as
one period of an endless loop, so nothing they add ever lands outside it or breaks the seam.
"""

import numpy as np

from tone import RATE, lowpass_gain, noise, samples, times

_FRAME = 2048
_HOP = _FRAME // 4


def filtered(x, response):
    """x through a zero-phase filter whose gain response(freqs, seconds) may change over time.

    response gets the bin frequencies (1, bins) and each frame's centre time (frames, 1) and
    returns gains broadcastable to (frames, bins). Short-time processing keeps sweeps smooth.
    """
    if x.ndim == 2:
        return np.stack([filtered(x[:, c], response) for c in range(x.shape[1])], axis=1)
    n = len(x)
    window = 0.5 - 0.5 * np.cos(2 * np.pi * np.arange(_FRAME) / _FRAME)
    padded = np.concatenate([np.zeros(_FRAME), x, np.zeros(_FRAME + _HOP)])
    count = (len(padded) - _FRAME) // _HOP + 1
    frames = np.lib.stride_tricks.sliding_window_view(padded, _FRAME)[::_HOP][:count]
    size = 2 * _FRAME
    spectra = np.fft.rfft(frames * window, n=size)
    freqs = np.fft.rfftfreq(size, 1 / RATE)[None, :]
    centres = ((np.arange(count) * _HOP + _FRAME / 2 - _FRAME) / RATE)[:, None]
    blocks = np.fft.irfft(spectra * response(freqs, centres), n=size)
    # A zero-phase response rings both ways; rolling puts its negative lags ahead of the frame.
    blocks = np.roll(blocks, _FRAME, axis=1)
    out = np.zeros(len(padded) + size)
    for i in range(count):
        out[i * _HOP:i * _HOP + size] += blocks[i]
    # Hann frames at a quarter-frame hop add up to 2.
    return out[2 * _FRAME:2 * _FRAME + n] / 2.0


def lowpassed(x, cutoff, order=2):
    """x through a low-pass whose cutoff in Hz is a number or follows a per-sample curve."""
    if np.isscalar(cutoff):
        return filtered(x, lambda f, s: lowpass_gain(f, cutoff, order))
    t = times(len(cutoff))
    return filtered(x, lambda f, s: lowpass_gain(f, np.interp(s, t, cutoff), order))


def placed(parts, length=None):
    """Mixes mono signals that start at given seconds, [(seconds, signal), ...], into one; length
    (in samples) cuts or pads the result to exactly that."""
    starts = [samples(t) for t, _ in parts]
    end = max(s + len(x) for s, (_, x) in zip(starts, parts))
    out = np.zeros(max(end, length or 0))
    for s, (_, x) in zip(starts, parts):
        out[s:s + len(x)] += x
    return out if length is None else out[:length]


def room(x, rng, seconds=0.8, decay=0.6, wet=0.25, damping=5000.0):
    """A mono sound with a little space around it; the result includes the reverberant tail."""
    ir = reverb_ir(seconds, decay, rng, damping)[:, 0]
    wet_part = convolved(x, ir) * wet
    return np.concatenate([x, np.zeros(len(ir) - 1)]) + wet_part


def convolved(x, ir):
    """Linear convolution; the result is len(x) + len(ir) - 1 long."""
    size = len(x) + len(ir) - 1
    fft = 1 << (size - 1).bit_length()
    spectrum = np.fft.rfft(x, fft, axis=0) * np.fft.rfft(ir, fft, axis=0)
    return np.fft.irfft(spectrum, fft, axis=0)[:size]


def loop_convolved(x, ir):
    """Circular convolution over one loop: a tail running past the end rings into the start."""
    n = len(x)
    if len(ir) > n:
        raise ValueError("impulse response longer than the loop")
    return np.fft.irfft(np.fft.rfft(x, n, axis=0) * np.fft.rfft(ir, n, axis=0), n, axis=0)


def loop_filtered(x, response):
    """x as one period of a loop through a fixed zero-phase filter, response(freqs) -> gains."""
    freqs = np.fft.rfftfreq(len(x), 1 / RATE)
    gains = response(freqs)
    spectrum = np.fft.rfft(x, axis=0) * (gains if x.ndim == 1 else gains[:, None])
    return np.fft.irfft(spectrum, len(x), axis=0)


def reverb_ir(seconds, decay, rng, damping=6000.0, predelay=0.012):
    """A stereo room: decorrelated noise falling 60 dB in decay seconds, darker as it fades."""
    n = samples(seconds)
    t = times(n)
    body = np.stack([noise(n, rng), noise(n, rng)], axis=1)
    onset = np.clip((t - predelay) / 0.004, 0.0, 1.0)
    body *= (onset * 10 ** (-3 * t / decay))[:, None]
    body = filtered(body, lambda f, s: lowpass_gain(f, damping / (1 + 4 * np.maximum(s, 0) / decay),
                                                    1))
    return body / np.sqrt(np.sum(body**2) / 2)


def echo_ir(delay, feedback, repeats, spread=0.3):
    """Ping-pong echoes: each repeat delay seconds after the last, feedback times as loud, on
    alternating sides."""
    ir = np.zeros((samples(delay * repeats) + 1, 2))
    for r in range(1, repeats + 1):
        side = r % 2
        gain = feedback ** (r - 1)
        ir[samples(delay * r), side] += gain * (1 - spread / 2)
        ir[samples(delay * r), 1 - side] += gain * spread / 2
    return ir


def stereo(x, pan=0.0):
    """A mono signal placed between left (-1) and right (+1) at constant power."""
    angle = (pan + 1) * np.pi / 4
    return np.stack([x * np.cos(angle), x * np.sin(angle)], axis=1) * np.sqrt(2)


def _frame_levels(x, frame):
    power = x**2 if x.ndim == 1 else np.mean(x**2, axis=1)
    count = max(len(power) // frame, 1)
    return np.sqrt(np.mean(power[:count * frame].reshape(count, -1), axis=1) + 1e-20)


def active_level(x):
    """Loudness in dBFS: RMS over the 10 ms frames within 30 dB of the loudest (the active part)."""
    levels = _frame_levels(x, samples(0.01))
    active = levels[levels >= levels.max() * 10 ** (-30 / 20)]
    return 20 * np.log10(np.sqrt(np.mean(active**2)))


def peak(x):
    return float(np.max(np.abs(x))) if len(x) else 0.0


def _running_min(values, half, wrap):
    width = 2 * half + 1
    padded = np.concatenate([values[-half:], values, values[:half]]) if wrap else \
        np.pad(values, half, mode="edge")
    return np.lib.stride_tricks.sliding_window_view(padded, width).min(axis=1)


def _running_mean(values, half, wrap):
    padded = np.concatenate([values[-half:], values, values[:half]]) if wrap else \
        np.pad(values, half, mode="edge")
    sums = np.concatenate([[0.0], np.cumsum(padded)])
    return (sums[2 * half + 1:] - sums[:-2 * half - 1]) / (2 * half + 1)


def limited(x, ceiling, window=0.008, wrap=False):
    """x with its peaks held at ceiling by a smooth look-ahead gain, never above a sample's need."""
    level = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    need = np.minimum(1.0, ceiling / np.maximum(level, 1e-12))
    half = max(samples(window) // 2, 1)
    # Each gain is an average of minima over windows that all cover the sample, so it is at or
    # below what that sample needs.
    gain = _running_mean(_running_min(need, 2 * half, wrap), half, wrap)
    gain = np.minimum(gain, need)
    return x * (gain if x.ndim == 1 else gain[:, None])


def normalised(x, level_db, ceiling_db, wrap=False):
    """x at the given active loudness with peaks no higher than the ceiling."""
    ceiling = 10 ** (ceiling_db / 20)
    out = x
    for _ in range(4):
        out = out * 10 ** ((level_db - active_level(out)) / 20)
        out = limited(out, ceiling, wrap=wrap)
        if abs(active_level(out) - level_db) < 0.1:
            break
    return out


def faded(x, fade_in=0.002, fade_out=0.015):
    """Raised-cosine fades so a sound starts and ends at silence, without a click."""
    out = x.copy()
    for length, sl in ((samples(fade_in), slice(None)), (samples(fade_out), slice(None, None, -1))):
        length = min(length, len(out))
        ramp = 0.5 - 0.5 * np.cos(np.pi * np.arange(length) / max(length, 1))
        view = out[sl]
        view[:length] *= ramp if out.ndim == 1 else ramp[:, None]
    return out


def trimmed(x, floor_db=-60.0):
    """x without the near-silent end of its tail."""
    levels = _frame_levels(x, samples(0.005))
    loud = np.nonzero(levels >= levels.max() * 10 ** (floor_db / 20))[0]
    end = (loud[-1] + 1) * samples(0.005) if len(loud) else len(x)
    return x[:min(end, len(x))]
