"""Turning rendered signals into the game's OGG and MP3 files."""

import io
import os
import subprocess
import wave

import numpy as np

from tone import RATE

# A fixed stream serial keeps OGG output byte-for-byte reproducible.
_OGG_SERIAL = "20240601"


def pcm16(x, rng):
    """16-bit samples with triangular dither, so that quiet tails fade out instead of stepping."""
    dither = (rng.uniform(-0.5, 0.5, x.shape) + rng.uniform(-0.5, 0.5, x.shape)) / 32768
    return np.clip(np.round((x + dither) * 32767), -32768, 32767).astype("<i2")


def wav_bytes(x, rng):
    channels = 1 if x.ndim == 1 else x.shape[1]
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm16(x, rng).tobytes())
    return buffer.getvalue()


def _command(path):
    # Both settings are transparent for these sounds at a size that suits a phone.
    if path.endswith(".ogg"):
        return ["oggenc", "--quiet", "--quality", "5", "--serial", _OGG_SERIAL,
                "--output", path + ".part", "-"]
    if path.endswith(".mp3"):
        return ["lame", "--silent", "-V", "2", "-", path + ".part"]
    raise ValueError(f"no encoder for {path}")


def write_encoded(path, x, rng):
    """Encodes x into path by its extension; the file appears only once it is complete."""
    subprocess.run(_command(path), input=wav_bytes(x, rng), check=True)
    os.replace(path + ".part", path)
