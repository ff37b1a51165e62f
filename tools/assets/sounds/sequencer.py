"""Notes, chords and drum patterns placed on a beat grid and mixed into a seamless loop."""

import re
import zlib

import numpy as np

import dsp
from tone import RATE, highpass_gain, samples

_NOTE = re.compile(r"([A-G])([#b]?)(-?\d)$")
_PITCH_CLASS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_CHORD = re.compile(
    r"([A-G][#b]?)(maj7|m7b5|m7|madd9|m|7|sus4|sus2|dim7|dim|aug|add9|5)?(?:/([A-G][#b]?))?$")
_QUALITY = {
    None: (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6),
    "dim7": (0, 3, 6, 9), "m7b5": (0, 3, 6, 10), "aug": (0, 4, 8), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14), "5": (0, 7),
}


def _semitone(name):
    """Semitones above C of a note letter with an optional sharp or flat (Cb is -1, B# is 12)."""
    return _PITCH_CLASS[name[0]] + {"": 0, "#": 1, "b": -1}[name[1:]]


def midi(name):
    """MIDI number of a note name such as "C#4" (middle C is C4 = 60) or of a number as text."""
    if name.isdigit():
        return int(name)
    m = _NOTE.match(name)
    if not m:
        raise ValueError(f"bad note {name!r}")
    return 12 * (int(m.group(3)) + 1) + _semitone(m.group(1) + m.group(2))


def hz(note):
    """Frequency of a MIDI number or note name, equal temperament at A4 = 440 Hz."""
    number = midi(note) if isinstance(note, str) else note
    return 440.0 * 2 ** ((number - 69) / 12)


def chord(symbol, low):
    """The chord's tones, each in the octave at or above MIDI number low; its bass pitch class."""
    m = _CHORD.match(symbol)
    if not m:
        raise ValueError(f"bad chord {symbol!r}")
    root = _semitone(m.group(1)) % 12
    tones = []
    for interval in _QUALITY[m.group(2)]:
        pc = (root + interval) % 12
        note = low + (pc - low) % 12 + (12 if interval >= 12 else 0)
        tones.append(note)
    bass = _semitone(m.group(3)) % 12 if m.group(3) else root
    return sorted(tones), bass


def parse_notes(text):
    """"A4:1 r:0.5 C5+E5:0.5:0.8 62:1" -> [(start beat, beats, [MIDI numbers], velocity)].

    r is a rest; "|" may mark bar lines.
    """
    events, at = [], 0.0
    for token in text.split():
        if token == "|":
            continue
        parts = token.split(":")
        if len(parts) not in (2, 3):
            raise ValueError(f"bad note token {token!r}")
        beats = float(parts[1])
        velocity = float(parts[2]) if len(parts) == 3 else 1.0
        if parts[0] != "r":
            events.append((at, beats, [midi(p) for p in parts[0].split("+")], velocity))
        at += beats
    return events


# In a bassline's offsets: keep the previous note sounding through this step.
HOLD = "~"


class Song:
    """One loop of music: parts placed by beat, mixed through shared reverb and echo."""

    def __init__(self, bpm, bars, beats_per_bar=4, tail=6.0):
        self.beat = 60.0 / bpm
        self.beats_per_bar = beats_per_bar
        exact = bars * beats_per_bar * 60 * RATE / bpm
        if abs(exact - round(exact)) > 1e-9:
            raise ValueError("the loop must be a whole number of samples")
        self.length = int(round(exact))
        size = self.length + samples(tail)
        self._dry = np.zeros((size, 2))
        self._reverb = np.zeros((size, 2))
        self._echo = np.zeros((size, 2))
        self._ducked = np.zeros((size, 2))
        self._duck = np.ones(self.length)
        self._cache = {}

    def seconds(self, beats):
        return beats * self.beat

    def bar(self, index):
        """Start beat of bar index (from 0)."""
        return index * self.beats_per_bar

    def place(self, signal, beat, pan=0.0, gain=1.0, reverb=0.0, echo=0.0, ducked=False):
        """Mixes a mono or stereo signal in at a beat; what rings past the end wraps round."""
        x = dsp.stereo(signal, pan) if signal.ndim == 1 else signal
        start = int(round(self.seconds(beat) * RATE)) % self.length
        room = len(self._dry) - start
        if len(x) > room:
            raise ValueError("a sound longer than the loop's tail")
        span = slice(start, start + len(x))
        (self._ducked if ducked else self._dry)[span] += gain * x
        self._reverb[span] += gain * reverb * x
        self._echo[span] += gain * echo * x

    def voice(self, instrument, key, *args):
        """instrument(*args, rng) rendered once per distinct key; rng is seeded by the key."""
        full = (instrument.__name__, key)
        if full not in self._cache:
            rng = np.random.default_rng(zlib.crc32(repr(full).encode()))
            self._cache[full] = instrument(*args, rng)
        return self._cache[full]

    def notes(self, instrument, text, start, legato=0.95, **mix):
        """Plays a note string (see parse_notes) from beat start; legato scales the lengths."""
        for at, beats, pitches, velocity in parse_notes(text):
            gate = round(self.seconds(beats) * legato, 4)
            for p in pitches:
                sound = self.voice(instrument, (p, gate, velocity), hz(p), gate, velocity)
                self.place(sound, start + at, **mix)

    def chords(self, instrument, symbols, start, beats, low, legato=0.98, velocity=1.0, **mix):
        """Holds each chord of a space-separated list for the given beats, voiced from MIDI low."""
        gate = round(self.seconds(beats) * legato, 4)
        for i, symbol in enumerate(symbols.split()):
            tones, _ = chord(symbol, low)
            for p in tones:
                sound = self.voice(instrument, (p, gate, velocity), hz(p), gate, velocity)
                self.place(sound, start + i * beats, **mix)

    def bassline(self, instrument, symbols, start, beats, low, offsets, step, legato=0.9, **mix):
        """Under each chord (lasting beats), repeats offsets, one per step beats: semitones above
        its bass note voiced from MIDI low up, None for a rest, "~" to hold the note before."""
        def line(symbol):
            _, pc = chord(symbol, low)
            root = low + (pc - low) % 12
            return [o if o is None or o == HOLD else root + o for o in offsets]
        self._figure(instrument, symbols, start, beats, line, step, legato, mix)

    def arpeggio(self, instrument, symbols, start, beats, low, order, step, legato=0.9, **mix):
        """Under each chord, plays its tones (voiced from MIDI low up) in order, one per step beats;
        an index past the last tone climbs an octave."""
        def line(symbol):
            tones, _ = chord(symbol, low)
            return [tones[i % len(tones)] + 12 * (i // len(tones)) for i in order]
        self._figure(instrument, symbols, start, beats, line, step, legato, mix)

    def _figure(self, instrument, symbols, start, beats, line, step, legato, mix):
        count = int(round(beats / step))
        for i, symbol in enumerate(symbols.split()):
            pitches = line(symbol)
            events = []
            for j in range(count):
                p = pitches[j % len(pitches)]
                if p == HOLD and events:
                    events[-1][1] += step
                else:
                    events.append(["r" if p is None or p == HOLD else p, step])
            text = " ".join(f"{p}:{d}" for p, d in events)
            self.notes(instrument, text, start + i * beats, legato, **mix)

    def drums(self, kit, pattern, start, step=0.25, **mix):
        """A drum part: one character per step, "." silent, "x" a hit, "X" accented, "g" a ghost.

        kit maps the part to fn(velocity, rng); a few seeded variants of each hit avoid a robotic
        machine-gun repeat.
        """
        for i, c in enumerate(pattern.replace(" ", "").replace("|", "")):
            if c == ".":
                continue
            velocity = {"x": 0.8, "X": 1.0, "g": 0.4}[c]
            sound = self.voice(kit, (velocity, i % 3), velocity)
            self.place(sound, start + i * step, **mix)

    def drum_loop(self, groove, fill, bar, bars, gain, pan, reverb, pump, duck):
        """Bars of a drum groove with the fill on every eighth bar, each hit of pump ducking.

        groove and fill map a part to its pattern, gain a part to its level; pan and reverb are
        fn(part); duck is the (depth, release) of each pump hit.
        """
        for b in range(bar, bar + bars):
            for drum, steps in (fill if b % 8 == 7 else groove).items():
                self.drums(drum, steps, self.bar(b), gain=gain[drum], pan=pan(drum),
                           reverb=reverb(drum))
                if drum is pump:
                    for i, c in enumerate(steps):
                        if c != ".":
                            self.duck(self.bar(b) + i / 4, *duck)

    def duck(self, beat, depth, release):
        """Dips the ducked parts by depth at a beat and brings them back over release seconds."""
        n = samples(release)
        shape = 1 - depth * (1 - np.sin(np.linspace(0, np.pi / 2, n)))
        index = (int(round(self.seconds(beat) * RATE)) + np.arange(n)) % self.length
        self._duck[index] = np.minimum(self._duck[index], shape)

    def _folded(self, bus):
        """Wraps what rings past the end of the loop back onto its start."""
        out = bus[:self.length].copy()
        for begin in range(self.length, len(bus), self.length):
            chunk = bus[begin:begin + self.length]
            out[:len(chunk)] += chunk
        return out

    def mix(self, reverb_ir, echo_ir, echo_to_reverb=0.3):
        """The finished loop: dry parts, ducked parts, echoes and reverberation, all wrapped."""
        dry = self._folded(self._dry) + self._folded(self._ducked) * self._duck[:, None]
        echoes = dsp.loop_convolved(self._folded(self._echo), echo_ir)
        room = dsp.loop_convolved(self._folded(self._reverb) + echo_to_reverb * echoes, reverb_ir)
        # Below 35 Hz there is only rumble that eats headroom and that no phone can play.
        return dsp.loop_filtered(dry + echoes + room, lambda f: highpass_gain(f, 35, 2))
