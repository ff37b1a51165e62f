"""The boss theme: tense, minor, faster still. C minor, 168 beats a minute, 24 bars (34.3 s).

A sixteenth-note bass ostinato with a tritone in it, brass stabs and trembling strings for eight
bars, then a string-and-synth melody, then a darker bridge that climbs a diminished chord to the
dominant and drops back into the ostinato.
"""

import numpy as np

import dsp
import instruments as band
from sequencer import Song

STABS = "Cm Cm Ab G Cm Db Ab G"
BRIDGE = "Fm Cm Ab G Fm Db Bdim G"

TUNE = """
C5:1.5 D5:0.5 Eb5:1 G5:1 | F5:0.5 Eb5:0.5 D5:1 C5:2 | Eb5:1.5 F5:0.5 G5:1 Ab5:1 | G5:2 F5:1 D5:1 |
C6:1.5 B5:0.5 C6:1 G5:1 | Ab5:1.5 G5:0.5 F5:1 Db5:1 | C5:1 Eb5:1 Ab5:1 C6:1 | B5:3 r:1
"""
BRIDGE_TUNE = """
Ab5:1 G5:1 F5:1 C5:1 | Eb5:1.5 D5:0.5 C5:2 | C6:1 Bb5:1 Ab5:1 Eb5:1 | D5:1 F5:1 B5:2 |
C6:1.5 Ab5:0.5 F5:1 C6:1 | Db6:2 C6:1 Ab5:1 | B5:1 D6:1 F6:1 D6:1 | G5:2 B5:1 D6:1
"""
# Root, octave and a tritone jab: the ostinato never settles.
OSTINATO = [0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 12, 0, 7, 0, 6, 0]
STAB_RHYTHM = "X..x..X...x....."

POUND = {
    band.kick: "x...x...x...x.x.",
    band.snare: "....X.......X...",
    band.hat: "xgxgXgxgxgxgXgxg",
}
TOMS = {
    band.kick: "x...x...x...x...",
    band.snare: "....X.......X...",
    band.tom_high: "..x.......x.....",
    band.tom_low: ".......x.....x.x",
    band.hat: "x.x.x.x.x.x.x.x.",
}
ROLL = {
    band.kick: "x...x...x...x...",
    band.snare: "....X...xxxxXXXX",
    band.tom_low: "..............xx",
}
LEVEL = {band.kick: 0.45, band.snare: 0.7, band.hat: 1.1, band.tom_high: 0.5, band.tom_low: 0.5}


PAN = {band.hat: 0.3, band.tom_high: -0.3, band.tom_low: 0.2}


def _beat(song, groove, bar, bars):
    song.drum_loop(groove, ROLL, bar, bars, LEVEL, pan=lambda drum: PAN.get(drum, 0.0),
                   reverb=lambda drum: 0.12, pump=band.kick, duck=(0.4, 0.18))


def _stabs(song, symbols, start):
    # Brass hits on an off-kilter rhythm, the same chord each bar.
    for i, symbol in enumerate(symbols.split()):
        for step, c in enumerate(STAB_RHYTHM):
            if c != ".":
                song.chords(band.brass, symbol, start + 4 * i + step / 4, 0.3, low=55,
                            velocity=1.0 if c == "X" else 0.75, gain=0.22, reverb=0.25)


def song():
    s = Song(bpm=168, bars=24)
    sections = ((STABS, None, POUND), (STABS, TUNE, POUND), (BRIDGE, BRIDGE_TUNE, TOMS))
    for section, (symbols, tune, groove) in enumerate(sections):
        start = s.bar(8 * section)
        s.bassline(band.bass, symbols, start, 4, low=36, offsets=OSTINATO, step=0.25, legato=0.75,
                   gain=0.38)
        # Trembling strings: the chord re-bowed every sixteenth, ducked under the kick.
        s.arpeggio(band.strings, symbols, start, 4, low=60, order=[0, 1, 2, 1] * 4, step=0.25,
                   legato=1.0, pan=0.3, gain=0.14, reverb=0.3, ducked=True)
        if tune is None:
            _stabs(s, symbols, start)
        else:
            s.notes(band.lead, tune, start, legato=0.92, pan=-0.1, gain=0.6, reverb=0.18, echo=0.18)
            s.notes(band.strings, tune, start, legato=0.95, pan=0.15, gain=0.25, reverb=0.3)
            s.chords(band.pad, symbols, start, 4, low=48, gain=0.16, reverb=0.3, ducked=True)
        _beat(s, groove, 8 * section, 8)
        for b in range(0, 8, 4):
            s.drums(band.crash, "X", start + s.bar(b), gain=0.4, pan=-0.3, reverb=0.2)
    rng = np.random.default_rng(168)
    return s.mix(dsp.reverb_ir(2.0, 1.6, rng, damping=5500), dsp.echo_ir(s.seconds(0.5), 0.3, 4))
