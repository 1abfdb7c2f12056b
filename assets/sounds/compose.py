#!/usr/bin/env python3
"""Composes the game's three music loops and writes them as synthesizer recipes beside this script.

Each song is a list of sections (intro, theme, varied theme, middle part, return); a section has a chord
per bar and a melody per bar in scale degrees (1 = the key's tonic, 8 = an octave up). The parts of the
arrangement (pad, arpeggio, bass, drums, lead voices) enter and drop out by section, so the loop has an
arc: it starts thin, builds to the middle part's high point and comes back down into its own start.
The outputs are committed; run this again after a change (python3 assets/sounds/compose.py).
"""
import json
import os

NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
MAJOR = [0, 2, 4, 5, 7, 9, 11]
ROMAN = {"I": 1, "ii": 2, "iii": 3, "IV": 4, "V": 5, "vi": 6}


def note_name(midi):
    return f"{NOTE_NAMES[midi % 12]}{midi // 12 - 1}"


class Key:
    def __init__(self, tonic_midi):
        self.tonic = tonic_midi

    def midi(self, degree, octave_shift=0):
        """Degree 1 is the tonic; 8 the tonic an octave up; 0 and below go under it."""
        step = degree - 1
        octave, index = divmod(step, 7)
        return self.tonic + 12 * (octave + octave_shift) + MAJOR[index]

    def chord(self, roman, octave_shift=0):
        root = ROMAN[roman.rstrip("7")]
        degrees = [root, root + 2, root + 4] + ([root + 6] if roman.endswith("7") else [])
        return [self.midi(d, octave_shift) for d in degrees]


def parse_melody(text):
    """'3/1 5/0.5 r/1' -> [(3, 1.0), (5, 0.5), (None, 1.0)]"""
    notes = []
    for token in text.split():
        pitch, beats = token.split("/")
        notes.append((None if pitch == "r" else int(pitch), float(beats)))
    return notes


def passing_tones(notes):
    """A variation: a held note a third from the next one gives its last half beat to the note between."""
    out = []
    for i, (degree, beats) in enumerate(notes):
        following = notes[i + 1][0] if i + 1 < len(notes) else None
        if degree is not None and following is not None and beats >= 1 and abs(following - degree) == 2:
            out.append((degree, beats - 0.5))
            out.append(((degree + following) // 2, 0.5))
        else:
            out.append((degree, beats))
    return out


def fmt(beats):
    return f"{beats:g}"


def melody_bar(key, notes, octave_shift=0, velocity=1.0):
    words = []
    for degree, beats in notes:
        if degree is None:
            words.append(f"r/{fmt(beats)}")
        else:
            words.append(f"{note_name(key.midi(degree, octave_shift))}/{fmt(beats)}@{velocity:g}")
    return " ".join(words)


def rest_bar(beats=4):
    return f"r/{fmt(beats)}"


class Song:
    def __init__(self, name, key, bpm):
        self.name = name
        self.key = key
        self.bpm = bpm
        self.bars = []  # (section name, chord, melody notes)

    def section(self, name, chords, melody_bars, vary=False):
        assert len(chords) == len(melody_bars), name
        for chord, text in zip(chords, melody_bars):
            notes = parse_melody(text)
            assert abs(sum(b for _, b in notes) - 4) < 1e-9, f"{self.name} {name}: {text}"
            if vary:
                notes = passing_tones(notes)
            self.bars.append((name, chord, notes))

    def part(self, sections, bar_writer):
        """One track's bars: bar_writer(index, chord, melody) where the part plays, a rest elsewhere."""
        out = []
        for i, (section, chord, notes) in enumerate(self.bars):
            out.append(bar_writer(i, chord, notes) if section in sections else rest_bar())
        return out


def track(voice, gain, bars, echo=None, gate=None):
    t = {"voice": voice, "gain": gain}
    if gate is not None:
        t["gate"] = gate
    if echo:
        t["echo"] = {"delay": echo[0], "feedback": echo[1], "mix": echo[2]}
    t["notes"] = bars
    return t


def chord_text(midis):
    return "+".join(note_name(m) for m in midis)


def melody_part(key, octave_shift=0, velocity=1.0):
    """The bar's melody itself, in one voice."""
    return lambda i, chord, notes: melody_bar(key, notes, octave_shift, velocity)


def pad_part(key):
    """A held chord a bar long, an octave under the melody."""
    return lambda i, chord, notes: chord_text(key.chord(chord, -1)) + "/4"


def same_bar(text):
    """A part that plays the same bar every time (drums)."""
    return lambda i, chord, notes: text


def write(song, tracks, peak):
    recipe = {
        "palette": "palette.voices",
        "bpm": song.bpm,
        "loop": True,
        "loopBeats": 4 * len(song.bars),
        "peak": peak,
        "tracks": tracks,
    }
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), song.name + ".json")
    with open(path, "w") as f:
        json.dump(recipe, f, indent=1)
        f.write("\n")
    print(f"{song.name}: {len(song.bars)} bars, {4 * len(song.bars) * 60 / song.bpm:.1f} s")


# ---- Menu: calm and warm, G major, plucked strings over a soft pad, bells for the second theme.

def menu():
    key = Key(67)  # G4
    s = Song("music_in_main_screen", key, 92)
    theme = ["I", "V", "vi", "IV", "I", "V", "IV", "V"]
    s.section("intro", ["I", "vi", "IV", "V"], ["r/4"] * 4)
    s.section("A", theme, [
        "3/1 5/1 8/1.5 7/0.5", "6/1 5/1 2/2", "3/1 5/1 6/1 8/1", "7/1.5 6/0.5 4/2",
        "3/1 5/1 8/1.5 9/0.5", "10/1 9/1 7/2", "8/1 6/1 4/1 6/1", "5/3 r/1"])
    s.section("A2", theme, [
        "3/1 5/1 8/1.5 7/0.5", "6/1 5/1 2/2", "3/1 5/1 6/1 8/1", "7/1.5 6/0.5 4/2",
        "3/0.5 5/0.5 8/1 10/1 9/1", "12/1 10/1 9/1 7/1", "8/1 6/1 4/1 6/1", "5/2 7/1 r/1"], vary=True)
    s.section("B", ["vi", "iii", "IV", "I", "ii", "vi", "IV", "V"], [
        "6/0.5 7/0.5 8/1 10/1 8/1", "7/1 5/1 3/2", "4/0.5 5/0.5 6/1 8/1 11/1", "10/3 r/1",
        "9/0.5 10/0.5 11/1 9/1 6/1", "8/1 6/1 3/2", "4/1 6/1 8/1 11/1", "12/2 9/1 7/1"])
    s.section("A3", ["I", "V", "vi", "IV", "I", "V", "IV", "V"], [
        "10/1 8/1 5/1.5 3/0.5", "2/1 5/1 7/2", "8/1 6/1 5/1 3/1", "4/2 6/1 r/1",
        "3/1 5/1 8/1.5 7/0.5", "6/1 5/1 2/2", "4/1 3/1 2/1 1/1", "2/2 5/1 r/1"])

    pad = pad_part(key)

    def arpeggio(i, chord, notes):
        c = key.chord(chord, -1)
        order = [c[0], c[1], c[2], c[1], c[0] + 12, c[2], c[1], c[2]]
        return " ".join(f"{note_name(m)}/0.5@{0.9 if j % 2 == 0 else 0.6}" for j, m in enumerate(order))

    def bass(i, chord, notes):
        root = key.chord(chord, -2)[0]
        fifth = key.chord(chord, -2)[2]
        if s.bars[i][0] == "intro":
            return f"{note_name(root)}/4"
        return f"{note_name(root)}/2 {note_name(fifth - 12)}/1 {note_name(root)}/1"

    lead = melody_part(key)
    high = melody_part(key, 1, 0.8)

    def offbeat_chords(i, chord, notes):
        c = chord_text(key.chord(chord))
        return f"r/0.5 {c}/0.5 r/0.5 {c}/0.5 r/0.5 {c}/0.5 r/0.5 {c}/0.5"

    shaker = same_bar("f1/0.5@0.6 f1/0.5@0.35 " * 3 + "f1/0.5@0.6 f1/0.25@0.4 f1/0.25@0.3")
    kick = same_bar("C3/2 C3/2")

    tracks = [
        track("pad", 0.16, s.part({"intro", "A", "A2", "B", "A3"}, pad)),
        track("pluck", 0.26, s.part({"intro", "A", "A2", "A3"}, arpeggio), echo=(0.33, 0.25, 0.15)),
        track("marimba", 0.22, s.part({"B"}, offbeat_chords)),
        track("bass", 0.5, s.part({"intro", "A", "A2", "B", "A3"}, bass)),
        track("pluck", 0.5, s.part({"A", "A2", "A3"}, lead), echo=(0.49, 0.3, 0.2)),
        track("bell", 0.3, s.part({"A2"}, high), echo=(0.49, 0.3, 0.2)),
        track("marimba", 0.5, s.part({"B"}, lead), echo=(0.33, 0.3, 0.2)),
        track("bell", 0.22, s.part({"B"}, high)),
        track("shaker", 0.07, s.part({"A2", "B", "A3"}, shaker)),
        track("kick", 0.35, s.part({"B", "A3"}, kick)),
    ]
    write(s, tracks, 0.5)


# ---- Level: bright and bouncy, D major, marimba lead, busy drums; a drum-less break before the return.

def level():
    key = Key(62)  # D4
    s = Song("music_in_level_1", key, 124)
    theme = ["I", "IV", "V", "I", "vi", "IV", "V", "V"]
    s.section("A", theme, [
        "1/0.5 3/0.5 5/0.5 3/0.5 8/1 5/1", "4/0.5 6/0.5 8/0.5 6/0.5 9/1 8/1",
        "7/0.5 5/0.5 2/0.5 5/0.5 7/1 9/1", "8/1.5 5/0.5 3/1 r/1",
        "6/0.5 8/0.5 10/0.5 8/0.5 6/1 3/1", "4/0.5 6/0.5 8/0.5 9/0.5 10/1 8/1",
        "9/0.5 8/0.5 7/0.5 5/0.5 2/1 5/1", "7/1 9/1 12/1.5 r/0.5"])
    s.section("A2", theme, [
        "1/0.5 3/0.5 5/0.5 3/0.5 8/1 5/1", "4/0.5 6/0.5 8/0.5 6/0.5 9/1 8/1",
        "7/0.5 5/0.5 2/0.5 5/0.5 7/1 9/1", "10/1 8/1 5/1 r/1",
        "6/0.5 8/0.5 10/0.5 8/0.5 6/1 3/1", "4/0.5 6/0.5 8/0.5 9/0.5 10/1 8/1",
        "9/0.5 8/0.5 7/0.5 5/0.5 2/1 5/1", "9/1 7/1 5/1 r/1"], vary=True)
    s.section("B", ["IV", "V", "iii", "vi", "ii", "V", "I", "I"], [
        "8/1 6/0.5 8/0.5 11/1 10/1", "9/1 7/0.5 9/0.5 12/1 11/1",
        "10/1 7/0.5 10/0.5 12/1 10/1", "11/0.5 10/0.5 8/0.5 6/0.5 3/2",
        "2/0.5 4/0.5 6/0.5 9/0.5 11/1 9/1", "12/1 11/0.5 9/0.5 7/1 5/1",
        "8/0.5 10/0.5 12/0.5 15/0.5 12/1 10/1", "8/3 r/1"])
    s.section("break", ["vi", "IV", "I", "V"], [
        "13/1 r/1 12/1 r/1", "11/1 r/1 10/1 r/1", "8/1 r/1 10/1 12/1", "9/2 r/2"])
    s.section("A3", theme, [
        "1/0.5 3/0.5 5/0.5 3/0.5 8/1 5/1", "4/0.5 6/0.5 8/0.5 6/0.5 9/1 8/1",
        "7/0.5 5/0.5 2/0.5 5/0.5 7/1 9/1", "8/1.5 5/0.5 3/1 r/1",
        "6/0.5 8/0.5 10/0.5 8/0.5 6/1 3/1", "4/0.5 6/0.5 8/0.5 9/0.5 10/1 8/1",
        "9/0.5 8/0.5 7/0.5 5/0.5 2/1 5/1", "7/1 5/1 2/1 5/0.5 7/0.5"])

    lead = melody_part(key)

    def counter(i, chord, notes):
        # The second time round a pluck answers the lead a sixth below, on the off-beats.
        c = key.chord(chord)
        return f"r/0.5 {note_name(c[2])}/0.5 r/0.5 {note_name(c[1])}/0.5 r/0.5 {note_name(c[2])}/0.5 r/1"

    glass = melody_part(key, 0, 0.9)

    def chords(i, chord, notes):
        c = chord_text(key.chord(chord, -1))
        return f"{c}/1 r/0.5 {c}/0.5 r/0.5 {c}/0.5 {c}/1"

    def bass(i, chord, notes):
        c = key.chord(chord, -2)
        root, fifth = note_name(c[0]), note_name(c[2])
        return f"{root}/1 {root}/0.5 {fifth}/0.5 r/0.5 {fifth}/0.5 {root}/1"

    pad = pad_part(key)
    kick = same_bar("C3/1 r/1 C3/0.5 C3/0.5 r/1")

    snap = same_bar("r/1 f1/1 r/1 f1/1")
    hat = same_bar("r/0.5 f1/0.5 " * 4)

    shaker = same_bar("f1/0.25@0.5 f1/0.25@0.3 f1/0.25 f1/0.25@0.3 " * 4)

    playing = {"A", "A2", "B", "A3"}
    tracks = [
        track("marimba", 0.55, s.part(playing, lead), echo=(0.36, 0.25, 0.15)),
        track("pluck", 0.3, s.part({"A2", "A3"}, counter), echo=(0.36, 0.25, 0.15)),
        track("glass", 0.35, s.part({"break"}, glass), echo=(0.36, 0.45, 0.35)),
        track("marimba", 0.26, s.part(playing, chords)),
        track("pad", 0.18, s.part({"B", "break"}, pad)),
        track("bass", 0.55, s.part(playing | {"break"}, bass)),
        track("kick", 0.45, s.part(playing, kick)),
        track("snap", 0.16, s.part({"A2", "B", "A3"}, snap)),
        track("hat", 0.1, s.part({"A", "B"}, hat)),
        track("shaker", 0.08, s.part(playing | {"break"}, shaker)),
    ]
    write(s, tracks, 0.5)


# ---- Win: festive and proud, F major, brass fanfare doubled by bells, a march beat; a gentle bell interlude.

def win():
    key = Key(65)  # F4
    s = Song("music_win", key, 108)
    theme = ["I", "IV", "I", "V", "I", "IV", "V", "I"]
    a_melody = [
        "5/0.5 5/0.5 8/1 5/0.5 8/0.5 10/1", "8/1 6/1 4/1 6/1", "5/0.5 5/0.5 8/1 10/0.5 12/0.5 10/1",
        "9/2 7/1 5/1", "5/0.5 5/0.5 8/1 5/0.5 8/0.5 10/1", "11/1 10/0.5 8/0.5 6/1 8/1", "9/1 7/1 5/1 7/1",
        "8/3 r/1"]
    s.section("A", theme, a_melody)
    s.section("B", ["IV", "I", "ii", "V", "IV", "I", "V", "V"], [
        "4/1 6/1 8/1.5 6/0.5", "5/1 8/1 10/2", "9/0.5 10/0.5 9/0.5 8/0.5 6/1 4/1", "5/2 7/1 9/1",
        "11/1 10/0.5 11/0.5 13/1 11/1", "10/1 8/0.5 10/0.5 12/2", "12/0.5 11/0.5 10/0.5 9/0.5 7/1 5/1",
        "9/2 5/1 7/1"])
    s.section("A2", theme, a_melody[:7] + ["8/2 10/1 12/1"], vary=True)
    s.section("C", ["vi", "IV", "ii", "V", "vi", "IV", "ii", "V"], [
        "10/2 8/1 6/1", "8/2 6/1 4/1", "6/1 5/1 4/1 6/1", "5/3 r/1",
        "10/1 11/1 12/1 10/1", "11/1 10/1 8/1 6/1", "9/1 8/1 6/1 4/1", "5/1 7/1 9/1 r/1"])

    lead = melody_part(key)
    bells = melody_part(key, 1, 0.7)

    soft_bells = melody_part(key, 0, 0.8)

    def chords(i, chord, notes):
        c = chord_text(key.chord(chord, -1))
        return " ".join(f"{c}/0.5" for _ in range(8))

    def arpeggio(i, chord, notes):
        c = key.chord(chord)
        order = [c[0], c[1], c[2], c[0] + 12, c[2], c[1], c[2], c[0] + 12]
        return " ".join(f"{note_name(m)}/0.5@{0.8 if j % 2 == 0 else 0.55}" for j, m in enumerate(order))

    pad = pad_part(key)

    def bass(i, chord, notes):
        c = key.chord(chord, -2)
        return f"{note_name(c[0])}/1 {note_name(c[2])}/1 {note_name(c[0])}/1 {note_name(c[2])}/1"

    kick = same_bar("C3/1 r/1 C3/1 r/1")
    snare = same_bar("r/1 f1/1 r/1 f1/0.5 f1/0.25@0.5 f1/0.25@0.7")

    hat = same_bar("r/0.5 f1/0.5 " * 4)

    loud = {"A", "B", "A2"}
    tracks = [
        track("brass", 0.42, s.part(loud, lead), gate=0.8),
        track("bell", 0.26, s.part({"A", "A2"}, bells), echo=(0.42, 0.3, 0.2)),
        track("bell", 0.4, s.part({"C"}, soft_bells), echo=(0.42, 0.4, 0.3)),
        track("marimba", 0.26, s.part(loud, chords)),
        track("pluck", 0.24, s.part({"C"}, arpeggio), echo=(0.28, 0.25, 0.15)),
        track("pad", 0.16, s.part({"B", "C"}, pad)),
        track("bass", 0.55, s.part(loud | {"C"}, bass)),
        track("kick", 0.45, s.part(loud, kick)),
        track("snap", 0.16, s.part({"B", "A2"}, snare)),
        track("hat", 0.1, s.part(loud, hat)),
    ]
    write(s, tracks, 0.5)


if __name__ == "__main__":
    menu()
    level()
    win()
