"""The battle theme: driving and fast. A minor, 144 beats a minute, 24 bars (exactly 40 s).

Eight bars of riff, eight of the main tune, eight of a climbing bridge that turns on E major
back into the riff. Chugging power chords, pumping eighth-note bass and a rock beat under a
bright synth lead with echoes.
"""

import numpy as np

import dsp
import instruments as band
from sequencer import Song

RIFF = "Am F C G Am F G E"
BRIDGE = "Dm Am F E Dm Am Bb E"

LEAD_RIFF = """
A4:0.75 A4:0.75 C5:0.5 E5:0.5 D5:0.5 C5:0.5 B4:0.5 | C5:1 A4:1 r:2 |
G4:0.75 G4:0.75 C5:0.5 E5:0.5 D5:0.5 C5:0.5 D5:0.5 | D5:1 B4:1 r:2 |
A4:0.75 A4:0.75 C5:0.5 E5:0.5 D5:0.5 C5:0.5 B4:0.5 | C5:1 A4:1 r:1 F5:1 |
E5:0.5 D5:0.5 B4:0.5 D5:0.5 G5:1 F5:1 | E5:2 G#4:1 B4:1
"""
LEAD_TUNE = """
E5:1 A5:1 G5:0.5 E5:0.5 D5:0.5 E5:0.5 | C5:1.5 D5:0.5 E5:1 C5:1 |
G5:1 E5:0.5 G5:0.5 C6:1.5 B5:0.5 | B5:1 A5:0.5 G5:0.5 D5:2 |
E5:1 A5:1 B5:0.5 C6:0.5 B5:0.5 A5:0.5 | A5:1.5 G5:0.5 F5:1 A5:1 |
G5:1 D5:0.5 G5:0.5 B5:1 D6:1 | B5:2 G#5:1 E5:1
"""
LEAD_BRIDGE = """
F5:1.5 E5:0.5 D5:1 A5:1 | E5:3 C5:1 | F5:1.5 G5:0.5 A5:1 C6:1 | B5:3 G#5:1 |
D6:1.5 C6:0.5 A5:1 F5:1 | E5:1.5 A5:0.5 C6:2 | D6:1.5 C6:0.5 Bb5:1 F5:1 | B5:2 G#5:1 E5:1
"""

ROCK = {
    band.kick: "x.....x.x.......",
    band.snare: "....X.......X...",
    band.hat: "x.x.x.x.x.x.x.x.",
}
DRIVE = {
    band.kick: "x...x...x...x...",
    band.clap: "....x.......x...",
    band.hat: "xgxgxgxgxgxgxgxg",
    band.open_hat: "..x...x...x...x.",
}
FILL = {
    band.kick: "x.....x.x.......",
    band.snare: "....X...xgxxXxXX",
    band.hat: "x.x.x.x.........",
}
LEVEL = {band.kick: 0.5, band.snare: 0.7, band.clap: 1.4, band.hat: 1.2, band.open_hat: 0.7}


def _beat(song, groove, bar, bars):
    """Seven bars of a groove and a fill on the eighth, kicks pumping the pads."""
    song.drum_loop(groove, FILL, bar, bars, LEVEL,
                   pan=lambda drum: 0.25 if drum is band.hat else 0.0,
                   reverb=lambda drum: 0.15 if drum in (band.snare, band.clap) else 0.03,
                   pump=band.kick, duck=(0.45, 0.22))


def song():
    s = Song(bpm=144, bars=24)
    chugs = [0, None, 0, 0, None, 0, 0, None]
    for section, (symbols, lead, groove) in enumerate(
            ((RIFF, LEAD_RIFF, ROCK), (RIFF, LEAD_TUNE, ROCK), (BRIDGE, LEAD_BRIDGE, DRIVE))):
        start = s.bar(8 * section)
        s.bassline(band.bass, symbols, start, 4, low=33, offsets=[0, 0, 12, 0, 0, 0, 12, 0],
                   step=0.5, legato=0.8, gain=0.35)
        s.bassline(band.chug, symbols, start, 4, low=40, offsets=chugs, step=0.5, legato=0.6,
                   pan=-0.3, gain=0.6, reverb=0.05)
        s.arpeggio(band.arp, symbols, start, 4, low=69, order=[0, 1, 2, 3, 2, 1, 2, 3] * 2,
                   step=0.25, legato=0.7, pan=0.45, gain=0.45 if section != 1 else 0.28, echo=0.2)
        s.notes(band.lead, lead, start, legato=0.9, gain=0.6, reverb=0.15, echo=0.22)
        if section:
            s.chords(band.strings, symbols, start, 4, low=55, gain=0.16, reverb=0.3, ducked=True)
        _beat(s, groove, 8 * section, 8)
        s.drums(band.crash, "X", start, gain=0.45, pan=-0.3, reverb=0.2)
    rng = np.random.default_rng(144)
    return s.mix(dsp.reverb_ir(1.8, 1.4, rng, damping=6000), dsp.echo_ir(s.seconds(0.75), 0.3, 4))
