"""The menu theme: heroic and calm. D major, 96 beats a minute, 16 bars (exactly 40 s).

A horn melody over strings and a harp, a round bass, a light half-time beat. The last bar's
dominant chord leads back into the first, so the loop never seems to start over.
"""

import numpy as np

import dsp
import instruments as band
from sequencer import HOLD, Song

BARS_A = "D A/C# Bm G D A G A"
BARS_B = "Bm G D A G D/F# Em A"

MELODY_A = """
A4:1 D5:1.5 E5:0.5 F#5:1 | E5:3 r:1 | D5:1 F#5:1.5 E5:0.5 D5:1 | B4:3 A4:1 |
A4:1 D5:1.5 E5:0.5 F#5:1 | A5:2 G5:1 F#5:1 | G5:1.5 F#5:0.5 E5:1 D5:1 | E5:4
"""
MELODY_B = """
F#5:1.5 E5:0.5 D5:1 F#5:1 | G5:2 D5:2 | A5:1.5 G5:0.5 F#5:1 A5:1 | E5:3 C#5:1 |
D5:1 E5:1 G5:1 B5:1 | A5:2 F#5:2 | G5:1.5 F#5:0.5 E5:1 D5:1 | E5:3 r:1
"""
# Strings hold a line under the second half's melody, so the tune lifts without getting busier.
COUNTER_B = """
D4:4 | B3:4 | A3:4 | C#4:4 | B3:4 | A3:4 | G3:2 B3:2 | C#4:4
"""

# (drum, eight bars of sixteenths, gain, pan, reverb send)
DRUMS = [
    (band.soft_kick, "x.......x.x....." * 7 + "x.......x.......", 0.8, 0.0, 0.08),
    (band.snare, "........x......." * 8, 0.8, 0.0, 0.3),
    (band.shaker, "x.g.x.g.x.g.x.g." * 8, 1.5, 0.2, 0.08),
]
TIMPANI_FILL = "........g.g.xxXX"


def song():
    s = Song(bpm=96, bars=16)
    for half, (symbols, melody) in enumerate(((BARS_A, MELODY_A), (BARS_B, MELODY_B))):
        start = s.bar(8 * half)
        s.chords(band.pad, symbols, start, 4, low=54, gain=0.22, reverb=0.45)
        # Harp: up through the chord and its octave, then back, in eighths.
        s.arpeggio(band.pluck, symbols, start, 4, low=62, order=[0, 1, 2, 3, 2, 1, 2, 1], step=0.5,
                   legato=1.6, pan=0.35, gain=0.28, reverb=0.3, echo=0.25)
        s.bassline(band.soft_bass, symbols, start, 4, low=38,
                   offsets=[0, HOLD, HOLD, 0, 7, HOLD, HOLD, 0], step=0.5, legato=0.92, gain=0.4,
                   reverb=0.05)
        s.notes(band.brass, melody, start, legato=0.92, pan=-0.1, gain=0.42, reverb=0.35, echo=0.12)
        for drum, pattern, gain, pan, reverb in DRUMS:
            s.drums(drum, pattern, start, gain=gain, pan=pan, reverb=reverb)
        s.drums(band.timpani, TIMPANI_FILL, s.bar(8 * half + 7), gain=0.45, pan=-0.2, reverb=0.3)
        s.drums(band.crash, "X", start, gain=0.4, pan=0.3, reverb=0.3)
    s.notes(band.strings, COUNTER_B, s.bar(8), gain=0.3, pan=0.25, reverb=0.4)
    rng = np.random.default_rng(96)
    return s.mix(dsp.reverb_ir(2.8, 2.3, rng, damping=5000), dsp.echo_ir(s.seconds(0.75), 0.35, 4))
