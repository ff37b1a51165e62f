"""Recipes for the game's sound effects: one function per file, named after it.

Each takes a seeded random generator and returns a mono signal at any level; the pipeline brings
it to the loudness in sounds.txt, limits its peaks and fades its ends.
"""

import numpy as np

import dsp
import instruments
from sequencer import hz
from tone import (bandpass_gain, curve, fm, glide, harmonics, highpass_gain, lowpass_gain, noise,
                  perc, samples, saw, sine, square, times)


# Building blocks.

def _band(x, centre, q):
    return dsp.filtered(x, lambda f, s: bandpass_gain(f, centre, q))


def _highpassed(x, cutoff, order=2):
    return dsp.filtered(x, lambda f, s: highpass_gain(f, cutoff, order))


def _crackle(n, rng, rate, decay, centre=3000.0):
    """Debris: sparse sharp ticks, thick at first and thinning out."""
    chance = rate / 44100 * np.exp(-times(n) / decay)
    ticks = (rng.random(n) < chance) * rng.uniform(-1, 1, n)
    # Band-limited so that the ticks crackle rather than click.
    return 8 * dsp.filtered(ticks,
                            lambda f, s: bandpass_gain(f, centre, 1.5) * lowpass_gain(f, 6000))


def _blast(rng, seconds, thump, thump_decay, roar_decay, bright, crackle):
    """One explosion: a falling low thump, a roar of noise that darkens as it dies, and debris.

    thump is the (start, end) pitch of the thump in Hz; bright the (start, end) cut-off of the roar.
    """
    n = samples(seconds)
    body = sine(glide(thump[0], thump[1], n, tau=thump_decay / 2), n) * perc(n, 0.002, thump_decay)
    cut = glide(bright[0], bright[1], n, tau=roar_decay)
    roar = dsp.lowpassed(noise(n, rng), cut) * perc(n, 0.003, roar_decay)
    # The mid-range crunch is what a phone speaker can actually play of a blast.
    crunch = _band(noise(n, rng), 800, 0.9) * perc(n, 0.002, roar_decay * 0.7)
    debris = _crackle(n, rng, crackle, roar_decay * 1.5, centre=2500)
    # A touch of saturation glues the layers into one hit; the fizz it adds above the roar's own
    # brightness is filtered away again.
    hit = dsp.lowpassed(np.tanh(1.6 * (0.6 * body + 0.8 * roar + 1.2 * crunch)), cut * 1.3 + 300)
    return hit + 0.15 * debris


def _tone_burst(freq, seconds, timbre="square", bright=4000.0, attack=0.004, release=0.02):
    """A clean beep for alarms and signs, square or sine, rounded at both ends."""
    n = samples(seconds)
    t = times(n)
    source = square(freq, n) if timbre == "square" else sine(freq, n)
    env = np.minimum(np.clip(t / attack, 0, 1), np.clip((seconds - t) / release, 0, 1))
    return dsp.lowpassed(source, bright) * env


def _chime(freq, seconds, rng, ratio=3.5, index=1.6, decay=0.35):
    """A bright struck chime: an FM bell whose shimmer fades faster than its ring."""
    n = samples(seconds)
    t = times(n)
    tone = fm(freq, n, ratio, index * np.exp(-t / (decay * 0.4)), start=rng.uniform(0, 6.28))
    tone += 0.3 * sine(2 * freq, n) * np.exp(-t / (decay * 0.5))
    # A few milliseconds of attack: struck, but without a click.
    return tone * perc(n, 0.003, decay)


def _whoosh(rng, seconds, centre, rise, decay):
    """Air torn by something fast: band-passed noise whose centre glides, rising then fading."""
    n = samples(seconds)
    sweep = glide(centre[0], centre[1], n)
    t = times(n)

    def band(f, s):
        return bandpass_gain(f, np.interp(s, t, sweep), 2.5) ** 2 * lowpass_gain(f, 9000)
    return 2 * dsp.filtered(noise(n, rng), band) * perc(n, rise, decay)


# Hero fire and impacts.

def bullet(rng):
    # Five times a second for a whole battle: a soft, round tick with no hiss to wear the ear.
    n = samples(0.085)
    body = sine(glide(900, 380, n, tau=0.02), n) * perc(n, 0.002, 0.025)
    air = _band(noise(n, rng), 2200, 1.4) * perc(n, 0.001, 0.01)
    return dsp.lowpassed(body + 0.18 * air, 4500)


def enemyBoom(rng):
    return _blast(rng, 0.5, thump=(190, 55), thump_decay=0.08, roar_decay=0.09,
                  bright=(9000, 900), crackle=900)


def enemyBoom2(rng):
    blast = _blast(rng, 1.2, thump=(130, 38), thump_decay=0.22, roar_decay=0.28,
                   bright=(6500, 320), crackle=1400)
    return dsp.room(blast, rng, seconds=0.9, decay=0.7, wet=0.25)


def boss_boom(rng):
    # A chain of blasts, each smaller, over a long rumble that rolls in and out.
    n = samples(2.85)
    chain = [(at, size * _blast(rng, 1.4, thump=(120 - 15 * i, 34), thump_decay=0.3,
                                roar_decay=0.35, bright=(6000 - 900 * i, 280), crackle=1500))
             for i, (at, size) in enumerate([(0.0, 1.0), (0.3, 0.75), (0.68, 0.62), (1.1, 0.5)])]
    t = times(n)
    roll = 1 + 0.45 * np.sin(2 * np.pi * 2.6 * t + 1.3 * np.sin(2 * np.pi * 0.7 * t))
    rumble = 3.2 * dsp.lowpassed(noise(n, rng), 170, order=3) * roll
    rumble *= curve(n, [(0, 0), (0.05, 1), (1.4, 0.7), (2.85, 0)])
    mixed = dsp.placed(chain + [(0, 0.5 * rumble)], n)
    return dsp.room(mixed, rng, seconds=1.0, decay=1.1, wet=0.3, damping=3000)[:n]


def herodead(rng):
    # The hero's plane bursts and its engine whines down to nothing.
    n = samples(1.9)
    blast = _blast(rng, 1.5, thump=(140, 40), thump_decay=0.2, roar_decay=0.3,
                   bright=(7000, 400), crackle=1200)
    whine = harmonics(glide(1300, 70, n), n, lambda k, fk: lowpass_gain(fk, 2500, 2) / k, limit=30)
    whine *= curve(n, [(0, 0), (0.04, 0.5), (0.5, 0.35), (1.9, 0)])
    return dsp.room(dsp.placed([(0, blast), (0, 0.5 * whine)], n), rng, 0.8, 0.7, 0.2)[:n]


# Warnings.

def break_(rng):
    # Low health (break.ogg; break is a Python keyword): a fast two-tone beep, high then low, four
    # times over: unmistakable, not piercing.
    return dsp.placed([(i * 0.15, _tone_burst(988 if i % 2 == 0 else 740, 0.11, bright=2500))
                       for i in range(8)])


def tip(rng):
    # Six of these start together, so it is built clean; the list gives its level for all six.
    return dsp.placed([(i * 0.11, _tone_burst(1320 + 90 * i, 0.075, bright=5000, release=0.012))
                       for i in range(3)])


def boss_tip2(rng):
    # A wailing siren, twice up and down, over a throbbing low drone.
    n = samples(2.8)
    t = times(n)
    pitch = 440 + 380 * (1 - np.cos(2 * np.pi * t / 1.4)) / 2
    siren = harmonics(pitch, n, lambda k, fk: lowpass_gain(fk, 2200, 2) / k, limit=40)
    drone = (sine(55, n) + 0.5 * saw(55, n)) * (0.6 + 0.4 * np.sin(2 * np.pi * 4 * t))
    drone = dsp.lowpassed(drone, 400)
    swell = curve(n, [(0, 0), (0.15, 1), (2.45, 1), (2.8, 0)])
    return (0.7 * siren + 0.5 * drone) * swell


# Boss and skills.

def boss_tip(rng):
    # Victory: a rising brass call resolving onto a held major chord with a sparkle on top.
    parts = [(at, instruments.brass(hz(note), 0.11, 1.0, rng))
             for at, note in ((0.0, "G4"), (0.11, "C5"), (0.22, "E5"))]
    parts += [(0.33, instruments.brass(hz(note), 0.95, 1.0, rng))
              for note in ("C4", "C5", "E5", "G5")]
    parts += [(0.33 + 0.06 * i, 0.25 * _chime(hz(note), 1.1, rng))
              for i, note in enumerate(("C6", "E6", "G6"))]
    return dsp.room(dsp.placed(parts), rng, 0.9, 0.8, 0.25)


def rocket(rng):
    # Ignition thump, then the hiss of a missile tearing away over its low roar.
    n = samples(0.95)
    ignite = sine(glide(160, 60, n, tau=0.03), n) * perc(n, 0.002, 0.05)
    hiss = _whoosh(rng, 0.95, (700, 2600), 0.06, 0.28)
    roar = dsp.lowpassed(noise(n, rng), 450) * perc(n, 0.02, 0.3)
    return ignite + 1.5 * hiss + 0.65 * roar


def skillboom(rng):
    # The bomb: a short inward rush, then the largest blast in the game with a glittering tail.
    rush_n = samples(0.28)
    rush = _whoosh(rng, 0.28, (300, 3000), 0.27, 0.05) * np.linspace(0.2, 1, rush_n)
    rush += 0.3 * sine(glide(200, 900, rush_n), rush_n) * np.linspace(0, 1, rush_n)
    blast = _blast(rng, 2.0, thump=(110, 28), thump_decay=0.45, roar_decay=0.5,
                   bright=(8000, 260), crackle=2000)
    n = samples(2.0)
    glitter = sum(_chime(hz(note), 2.0, rng, ratio=2.76, index=1.0, decay=0.6)
                  for note in ("E6", "B6", "F#7"))
    glitter *= np.clip((times(n) - 0.15) / 0.2, 0, 1)
    mixed = dsp.placed([(0, rush), (0.27, blast), (0.27, 0.05 * glitter)])
    return dsp.room(mixed, rng, 0.9, 1.0, 0.25, damping=3500)[:samples(2.7)]


def skillplane(rng):
    # The lightning skill's rocket pods: ten quick launches over an electric crackle.
    launches = []
    for i in range(10):
        n = samples(0.45)
        pop = sine(glide(220, 90, n, tau=0.02), n) * perc(n, 0.001, 0.03)
        hiss = _whoosh(rng, 0.45, (900 + 60 * i, 3200 + 120 * i), 0.02, 0.12)
        launches.append((0.06 * i, (0.6 * pop + 0.8 * hiss) * (1 - 0.03 * i)))
    # Lightning: an electric buzz that stutters on and off, with sparks.
    n = samples(1.3)
    t = times(n)
    stutter = np.clip(np.sin(2 * np.pi * 13 * t + 2 * np.sin(2 * np.pi * 3.1 * t)) * 3 + 1, 0, 1)
    buzz = dsp.lowpassed(saw(glide(130, 95, n), n) + 0.5 * saw(glide(196, 143, n), n), 2800)
    zap = buzz * stutter + 0.6 * _crackle(n, rng, 500, 0.5, centre=3500)
    zap *= curve(n, [(0, 0), (0.02, 0.5), (0.9, 0.3), (1.3, 0)])
    return dsp.placed(launches + [(0, 0.4 * zap)])


def skillwing(rng):
    # Wings unfold: two latches clack, a servo whirrs up, and the wing planes lock in with a ring.
    clacks = [(at, _highpassed(_chime(f, 0.06, rng, ratio=1.41, index=3, decay=0.015), 800))
              for at, f in ((0.0, 1900), (0.07, 2300))]
    n = samples(0.42)
    servo = saw(glide(260, 820, n), n) * curve(n, [(0, 0), (0.05, 0.5), (0.37, 0.6), (0.42, 0)])
    servo = dsp.lowpassed(servo, 2400)
    ring = _chime(hz("A6"), 0.5, rng, ratio=1.0, index=0.8, decay=0.18)
    air = _whoosh(rng, 0.45, (600, 3000), 0.3, 0.08)
    return dsp.placed(clacks + [(0.05, 0.45 * servo), (0.05, 0.4 * air), (0.44, 0.55 * ring)],
                      samples(0.8))


def readygo(rng):
    # Ready, ready, GO: beeps on the sign's beats, GO an octave up when "go" appears (0.75 s).
    ready = [(at, _tone_burst(hz("A5"), 0.16, bright=2500)) for at in (0.0, 0.375)]
    go = _tone_burst(hz("A6"), 0.6, bright=4500, release=0.3)
    go += 0.5 * _tone_burst(hz("A5"), 0.6, bright=3000, release=0.3)
    go *= np.exp(-times(len(go)) / 0.35)
    return dsp.room(dsp.placed(ready + [(0.75, go)]), rng, 0.6, 0.5, 0.18)


# Menus, results and rewards.

def over(rng):
    # Game over: a sinking minor phrase over a dark chord that fades away.
    line = [(0.0, "E5", 0.3), (0.3, "C5", 0.3), (0.6, "A4", 0.3), (0.9, "G#4", 1.0)]
    parts = [(at, instruments.brass(hz(note), gate, 0.8, rng)) for at, note, gate in line]
    parts += [(0.9, 0.35 * instruments.pad(hz(note), 1.1, 1.0, rng))
              for note in ("A2", "E3", "B3", "D4")]
    parts += [(0.9, 0.8 * instruments.timpani(1.0, rng))]
    return dsp.room(dsp.placed(parts), rng, 0.9, 0.9, 0.25)[:samples(2.85)]


def start(rng):
    # Start: a sweep up into a bright major stab.
    n = samples(0.25)
    sweep = sine(glide(330, 1320, n), n) * np.linspace(0.2, 1, n) * perc(n, 0.01, 0.5)
    stab = [(0.2, instruments.brass(hz(note), 0.35, 1.0, rng)) for note in ("C5", "E5", "G5", "C6")]
    sparkle = [(0.2 + 0.04 * i, 0.3 * _chime(hz(note), 0.6, rng))
               for i, note in enumerate(("G6", "C7"))]
    return dsp.room(dsp.placed([(0, 0.4 * sweep)] + stab + sparkle), rng, 0.6, 0.5, 0.2)


def button(rng):
    # A soft tick: short enough to tap through menus quickly.
    n = samples(0.05)
    tick = sine(glide(1700, 1100, n, tau=0.01), n) * perc(n, 0.0008, 0.012)
    touch = dsp.lowpassed(_band(noise(n, rng), 4000, 1.0), 7000) * perc(n, 0.0005, 0.003)
    return tick + 0.3 * touch


def paygold(rng):
    # Coins: a two-note bright ring with the rattle of the coins landing.
    notes = [(0.0, _chime(hz("B5"), 0.5, rng, ratio=3.5, index=1.4, decay=0.18)),
             (0.075, _chime(hz("E6"), 0.65, rng, ratio=3.5, index=1.4, decay=0.3))]
    rattle = _highpassed(_crackle(samples(0.3), rng, 260, 0.08, centre=5000), 3000)
    return dsp.placed(notes + [(0.0, 0.3 * rattle)])


def propitem(rng):
    # Picked up often, so it is quick: two rising chime notes.
    return dsp.placed([(0.0, 0.8 * _chime(hz("E6"), 0.22, rng, ratio=2.0, index=0.9, decay=0.08)),
                       (0.06, _chime(hz("B6"), 0.32, rng, ratio=2.0, index=0.9, decay=0.12))])


def bule_red(rng):
    # A gem: a glassy rising arpeggio.
    return dsp.placed([(0.045 * i, (0.8 + 0.07 * i) *
                        _chime(hz(note), 0.45, rng, ratio=2.0, index=1.1, decay=0.14))
                       for i, note in enumerate(("C6", "E6", "G6", "C7"))])


def otherbullet(rng):
    # More guns: a quick climbing arpeggio.
    return dsp.placed([(0.045 * i, _tone_burst(hz(note), 0.07, bright=3000 + 500 * i, release=0.03))
                       for i, note in enumerate(("C5", "E5", "G5", "C6", "E6"))])


def h_bullet(rng):
    # A new weapon: a charging whine that locks home with a heavy clunk and a ping.
    n = samples(0.36)
    charge = fm(glide(300, 1200, n), n, 2.0, np.linspace(0.5, 2.5, n))
    charge = dsp.lowpassed(charge, 4000) * curve(n, [(0, 0), (0.05, 0.5), (0.33, 0.8), (0.36, 0)])
    n = samples(0.4)
    clunk = sine(glide(180, 70, n, tau=0.02), n) * perc(n, 0.001, 0.06)
    latch = _highpassed(_chime(1800, 0.05, rng, ratio=1.41, index=3, decay=0.01), 900)
    ping = _chime(hz("E6"), 0.4, rng, ratio=1.0, index=0.5, decay=0.15)
    return dsp.placed([(0, 0.6 * charge), (0.35, clunk), (0.35, latch), (0.37, 0.4 * ping)])


def wudi(rng):
    # The shield: a chorus of voices swelling up an octave, shimmering, then settling.
    n = samples(1.15)
    t = times(n)
    pitch = glide(220, 440, n, tau=0.2)
    hum = sum(saw(pitch * 2 ** (c / 1200), n, start=rng.uniform(0, 6.28)) for c in (-14, -5, 6, 13))
    hum = dsp.lowpassed(hum, 1600 + 2400 * np.exp(-t / 0.4))
    hum *= 1 + 0.25 * np.sin(2 * np.pi * 11 * t)
    hum *= curve(n, [(0, 0), (0.12, 1), (0.75, 0.6), (1.15, 0)])
    sparkle = [(0.05 + 0.07 * i, 0.35 * _chime(hz(note), 0.5, rng, ratio=2.0, index=0.7,
                                               decay=0.15))
               for i, note in enumerate(("A5", "E6", "A6", "C#7"))]
    return dsp.placed([(0, 0.5 * hum)] + sparkle, n)
