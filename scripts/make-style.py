#!/usr/bin/env python3
"""Writes a visual style of this project: its style file and its picture folder.

The pictures are this project's own: flat shapes on rounded, shaded faces,
drawn here from a handful of primitives in the style's colours, as 8-bit
bitmaps. The style file is written as the program writes it (the header and
the 112 key lines with CR LF), so reading it and writing it back gives the
same bytes.

    python3 scripts/make-style.py data/Img dezazaverazir
    python3 scripts/make-style.py tests/lang/styles Zelena

The second is the tests' fixture style; it carries only the pictures its
tests and screenshots use.
"""
import math
import os
import struct
import sys

# ---- the colour sets ---------------------------------------------------------
# Values in the style file's order; colours as #RRGGBB (written as Windows
# colours, 0x00BBGGRR), flags as True/False, widths as numbers.
KEYS = """BtnImg FormCol PanelCol PanelHlCol PanelShCol PanelBordWidth GrBoxCol GrBoxTextCol
GrBoxBordCol GrBoxBold GrBoxBordWidth StatbarCol StatbarTextCol StatbarBorderIn StatbarBorderOut
LabNormCol LabNormBold LabDescCol LabDescBold LabAxisCol LabAxisBold LabNumCol LabNumBckCol LabNumBold
LabInfoWarnTextCol LabInfoWarnBckCol LabInfoWarnTextBold LabInfoTextCol LabInfoTextBold LabInfoBckCol
LabOkTextCol LabOkTextBold LabErrTextCol LabErrTextBold HelpTextCol HelpTextBold HelpBckCol
StateIdleCol StateWaitCol StateRunCol PrgbarValCol PrgbarBackCol PrgbarBordCol StateIdleInv
StateWaitInv StateRunInv GcodesTextDoneCol GcodesTextDoneBold GcodesTextNextCol GcodesTextNextBold
GcodesBckCol ValFrameBckCol ValFramePenCol VertMnuItemsCol VertMnuItemsBold VertMnuInactiveCol
VertMnuInactiveBold VertMnuBckCol VertMnuSelCol VertMnuSelBold VertMnuSelBckCol TabsActiveTextCol
TabsActiveTextBold TabsActiveBckCol TabsOtherTextCol TabsOtherTextBold TabsOtherBckCol TextNormCol
TextNormBold TextNormBckCol TextNotSetCol TextNotSetBold TextInactiveCol TextInactiveBold BtnCol
BtnTextCol BtnTextBold JogBtnCol JogBtnTextCol JogBtnTextBold OkBtnCol OkBtnTextCol OkBtnTextBold
CancBtnCol CancBtnTextCol CancBtnTextBold BtnBevel AxisValText1LocCol
AxisValText1GlobCol AxisValText1BckCol AxisValText1Bold CounterTextCol CounterTextBold CounterBckCol
CounterFrameCol IntrWarnShBrushOnCol IntrWarnShBrushOffCol IntrWarnShPenCol IntrWarnLabTextCol
IntrWarnLabBckCol TabFixCol TabEditCol TabTextCol TabHiTextCol TabHiBckCol TabTextBold EditTextCol
EditBckCol EditInputBckCol EditBold""".split()
# The program's key table lists "StatBarCol" and "StatBarTextCol" after
# "CancBtnTextBold" as second keys of the status bar's two colours; the
# reader takes them for the first, so each is written once.
assert len(KEYS) == 110

DARK = dict(
    BtnImg=True, FormCol="#2B3036", PanelCol="#3A4048", PanelHlCol="#5A626C", PanelShCol="#1E2226",
    PanelBordWidth=1, GrBoxCol="#343A41", GrBoxTextCol="#E8C872", GrBoxBordCol="#5A626C", GrBoxBold=True,
    GrBoxBordWidth=1, StatbarCol="#23272C", StatbarTextCol="#D0D4D8", StatbarBorderIn=1, StatbarBorderOut=1,
    LabNormCol="#D0D4D8", LabNormBold=False, LabDescCol="#C8CDD2", LabDescBold=False, LabAxisCol="#FFB347",
    LabAxisBold=True, LabNumCol="#7CFC9A", LabNumBckCol="#101418", LabNumBold=True,
    LabInfoWarnTextCol="#202020", LabInfoWarnBckCol="#FFD24D", LabInfoWarnTextBold=True,
    LabInfoTextCol="#E0E6EC", LabInfoTextBold=False, LabInfoBckCol="#2F5D8A", LabOkTextCol="#5CD65C",
    LabOkTextBold=True, LabErrTextCol="#FF5C5C", LabErrTextBold=True, HelpTextCol="#D8DDE2",
    HelpTextBold=False, HelpBckCol="#22272D", StateIdleCol="#5CD65C", StateWaitCol="#FFD24D",
    StateRunCol="#FF7A45", PrgbarValCol="#3DA5FF", PrgbarBackCol="#1A1E22", PrgbarBordCol="#5A626C",
    StateIdleInv=False, StateWaitInv=True, StateRunInv=True, GcodesTextDoneCol="#7F8790",
    GcodesTextDoneBold=False, GcodesTextNextCol="#FFFFFF", GcodesTextNextBold=True, GcodesBckCol="#1A1E22",
    ValFrameBckCol="#101418", ValFramePenCol="#5A626C", VertMnuItemsCol="#C8CDD2", VertMnuItemsBold=True,
    VertMnuInactiveCol="#6B737C", VertMnuInactiveBold=False, VertMnuBckCol="#2B3036",
    VertMnuSelCol="#FFFFFF", VertMnuSelBold=False, VertMnuSelBckCol="#2F5D8A",
    TabsActiveTextCol="#FFFFFF", TabsActiveTextBold=True, TabsActiveBckCol="#3A4048",
    TabsOtherTextCol="#A0A8B0", TabsOtherTextBold=False, TabsOtherBckCol="#2B3036", TextNormCol="#D0D4D8",
    TextNormBold=False, TextNormBckCol="#2B3036", TextNotSetCol="#FF9F45", TextNotSetBold=False,
    TextInactiveCol="#6B737C", TextInactiveBold=False, BtnCol="#3A4048", BtnTextCol="#F0F0F0",
    BtnTextBold=True, JogBtnCol="#2F5D8A", JogBtnTextCol="#FFFFFF", JogBtnTextBold=True,
    OkBtnCol="#2E7D32", OkBtnTextCol="#FFFFFF", OkBtnTextBold=True, CancBtnCol="#A33A3A",
    CancBtnTextCol="#FFFFFF", CancBtnTextBold=True, BtnBevel=0, AxisValText1LocCol="#7CFC9A",
    AxisValText1GlobCol="#66CCFF", AxisValText1BckCol="#101418", AxisValText1Bold=True,
    CounterTextCol="#FFD24D", CounterTextBold=True, CounterBckCol="#101418", CounterFrameCol="#5A626C",
    IntrWarnShBrushOnCol="#FF3B30", IntrWarnShBrushOffCol="#3A4048", IntrWarnShPenCol="#1E2226",
    IntrWarnLabTextCol="#FFFFFF", IntrWarnLabBckCol="#A33A3A", TabFixCol="#3A4048", TabEditCol="#22272D",
    TabTextCol="#D8DDE2", TabHiTextCol="#FFFFFF", TabHiBckCol="#2F5D8A", TabTextBold=False,
    EditTextCol="#F0F0F0", EditBckCol="#22272D", EditInputBckCol="#101418", EditBold=False,
)

# A light style in greens, with raised button bevels.
LIGHT = dict(DARK)
LIGHT.update(
    FormCol="#E6EFE6", PanelCol="#D2E3D2", PanelHlCol="#FFFFFF", PanelShCol="#8FA88F", PanelBordWidth=2,
    GrBoxCol="#DCE9DC", GrBoxTextCol="#1F5F1F", GrBoxBordCol="#6E8F6E", GrBoxBold=False, GrBoxBordWidth=2,
    StatbarCol="#C8DCC8", StatbarTextCol="#102010", LabNormCol="#102010", LabDescCol="#203820",
    LabDescBold=True, LabAxisCol="#8A2BE2", LabNumCol="#003300", LabNumBckCol="#F5FFF5",
    LabOkTextCol="#007000", LabErrTextCol="#C00000", HelpTextCol="#102010", HelpBckCol="#FFFFF0",
    GcodesTextDoneCol="#708070", GcodesTextNextCol="#000000", GcodesBckCol="#F5FFF5",
    VertMnuItemsCol="#203820", VertMnuBckCol="#E6EFE6", VertMnuSelBckCol="#4C9A4C",
    TabsActiveBckCol="#D2E3D2", TabsOtherBckCol="#E6EFE6", TabsOtherTextCol="#506050",
    TextNormCol="#102010", TextNormBckCol="#E6EFE6", TextInactiveCol="#9AAA9A", BtnCol="#B5D3B5",
    BtnTextCol="#0B300B", JogBtnCol="#4C9A4C", OkBtnCol="#2E8B57", CancBtnCol="#CD5C5C", BtnBevel=2,
    AxisValText1LocCol="#004400", AxisValText1GlobCol="#00447F", AxisValText1BckCol="#F5FFF5",
    CounterTextCol="#004400", CounterBckCol="#F5FFF5", TabFixCol="#C8DCC8", TabEditCol="#FFFFFF",
    TabTextCol="#102010", EditTextCol="#102010", EditBckCol="#FFFFFF", EditInputBckCol="#F5FFF5",
)

STYLES = {"dezazaverazir": DARK, "Zelena": LIGHT}


def rgb(value):
    return tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))


def style_file(colours):
    lines = ["[Yarvil Tolvex ColorSet file]"]
    for key in KEYS:
        v = colours[key]
        if isinstance(v, bool):
            text = "TRUE" if v else "FALSE"
        elif isinstance(v, int):
            text = str(v)
        else:
            r, g, b = rgb(v)
            text = str((b << 16) | (g << 8) | r)
        lines.append(" %s=%s" % (key, text))
    return "".join(l + "\r\n" for l in lines).encode("ascii")


# ---- a small canvas ------------------------------------------------------------
class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def face(self, base, radius=5, down=False, grey=False):
        """A rounded button face, lighter at the top (darker when pressed)."""
        if grey:
            base = (lum(base),) * 3
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            k = (0.75 + 0.5 * t) if down else (1.3 - 0.5 * t)
            row = shade(base, k)
            for x in range(self.w):
                if inside_round(x, y, self.w, self.h, radius):
                    edge = x == 0 or y == 0 or x == self.w - 1 or y == self.h - 1
                    self.px[y][x] = shade(base, 0.55) if edge else row
        # a thin highlight line below the top edge
        for x in range(radius, self.w - radius):
            self.put(x, 1, shade(base, 0.8 if down else 1.6))

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(math.ceil(max(ys))) + 1):
            xs = []
            for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
                if (ya <= y + 0.5 < yb) or (yb <= y + 0.5 < ya):
                    xs.append(xa + (y + 0.5 - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.put(x, y, c)

    def disc(self, cx, cy, r, c, ring=0):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r and (ring == 0 or d >= r - ring):
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=2):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            t = i / n
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c)

    def bmp(self):
        colours = sorted({c for row in self.px for c in row})
        if len(colours) > 256:
            raise SystemExit("too many colours")
        index = {c: i for i, c in enumerate(colours)}
        stride = (self.w + 3) & ~3
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
        palette += b"\0" * (4 * 256 - len(palette))
        rows = b"".join(bytes(index[c] for c in self.px[y]) + b"\0" * (stride - self.w)
                        for y in range(self.h - 1, -1, -1))
        offset = 14 + 40 + 1024
        header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
        return header + info + palette + rows


def shade(c, k):
    return tuple(max(0, min(255, int(round(v * k / 8) * 8))) for v in c)


def lum(c):
    return int(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2])


def inside_round(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return math.hypot(x - cx, y - cy) <= r + 0.3


# ---- the pictures ----------------------------------------------------------------
WHITE = (240, 240, 240)
RED = (210, 50, 45)
GREEN = (60, 170, 70)
AMBER = (240, 190, 60)


def arrow(cv, direction, c, bar=None):
    """A fat arrow pointing right, left, up or down across the middle."""
    w, h = cv.w, cv.h
    s = min(w, h)
    cx, cy = w / 2, h / 2
    a, b = s * 0.32, s * 0.13
    shape = [(-a, -b), (0, -b), (0, -a), (a, 0), (0, a), (0, b), (-a, b)]
    rot = {"right": (1, 0), "left": (-1, 0), "down": (0, 1), "up": (0, -1)}[direction]
    pts = [(cx + x * rot[0] - y * rot[1], cy + x * rot[1] + y * rot[0]) for x, y in shape]
    cv.poly(pts, c)
    if bar:  # Z: a bar across the tail, A: a small ring at the tail
        tx, ty = cx - rot[0] * a * 1.1, cy - rot[1] * a * 1.1
        if bar == "bar":
            cv.line(tx - rot[1] * a * 0.8, ty - rot[0] * a * 0.8, tx + rot[1] * a * 0.8, ty + rot[0] * a * 0.8, c,
                    max(2, s // 16))
        else:
            cv.disc(tx, ty, s * 0.1, c, ring=max(2, s // 20))


def jog(name, w, h, colours, disabled=False):
    cv = Canvas(w, h, rgb(colours["FormCol"]))
    cv.face(rgb(colours["JogBtnCol"]), grey=disabled)
    fg = (150, 150, 150) if disabled else WHITE
    if name == "Stop":
        cv.rect(w // 3, h // 3, w - w // 3, h - h // 3, RED)
        return cv
    axis, sign = name[0], name[1:].lower()
    direction = {"X": {"plus": "right", "minus": "left"}, "Y": {"plus": "up", "minus": "down"},
                 "Z": {"plus": "up", "minus": "down"}, "A": {"plus": "right", "minus": "left"}}[axis][sign]
    arrow(cv, direction, fg, bar={"Z": "bar", "A": "ring"}.get(axis))
    return cv


def button(w, h, colours, key="BtnCol", down=False, grey=False):
    cv = Canvas(w, h, rgb(colours["FormCol"]))
    cv.face(rgb(colours[key]), radius=min(6, h // 4), down=down, grey=grey)
    return cv


def display(w, h, colours):
    cv = Canvas(w, h, rgb(colours["PanelShCol"]))
    back = rgb(colours["AxisValText1BckCol"])
    cv.rect(2, 2, w - 2, h - 2, shade(back, 1.0))
    for y in range(3, h - 3, 4):  # faint scan lines, as on a glass display
        cv.rect(3, y, w - 3, y + 1, shade(back, 1.6) if back != (0, 0, 0) else (24, 24, 24))
    cv.rect(2, 2, w - 2, 3, rgb(colours["PanelHlCol"]))
    return cv


def icon(kind, w, h, colours, down=False):
    cv = button(w, h, colours, down=down)
    s = min(w, h)
    cx, cy = w / 2, h / 2
    fg = WHITE
    if kind == "Plus":
        cv.rect(int(cx - s * .3), int(cy - s * .07), int(cx + s * .3), int(cy + s * .07), fg)
        cv.rect(int(cx - s * .07), int(cy - s * .3), int(cx + s * .07), int(cy + s * .3), fg)
    elif kind == "Minus":
        cv.rect(int(cx - s * .3), int(cy - s * .07), int(cx + s * .3), int(cy + s * .07), fg)
    elif kind in ("LockOpen", "LockClose"):
        cv.rect(int(cx - s * .25), int(cy - s * .05), int(cx + s * .25), int(cy + s * .3), AMBER)
        ox = s * .12 if kind == "LockOpen" else 0
        cv.disc(cx + ox, cy - s * .12, s * .17, fg, ring=max(2, s // 14))
        cv.rect(int(cx - s * .25), int(cy - s * .05), int(cx + s * .25), int(cy + s * .3), AMBER)
    elif kind == "Cfg":
        for i in range(8):
            a = i * math.pi / 4
            cv.disc(cx + math.cos(a) * s * .25, cy + math.sin(a) * s * .25, s * .08, fg)
        cv.disc(cx, cy, s * .24, fg)
        cv.disc(cx, cy, s * .09, rgb(colours["BtnCol"]))
    elif kind == "Open":
        cv.poly([(cx - s * .32, cy - s * .22), (cx - s * .08, cy - s * .22), (cx, cy - s * .14),
                 (cx + s * .32, cy - s * .14), (cx + s * .32, cy + s * .25), (cx - s * .32, cy + s * .25)], AMBER)
    elif kind == "Save":
        cv.rect(int(cx - s * .3), int(cy - s * .3), int(cx + s * .3), int(cy + s * .3), (70, 110, 200))
        cv.rect(int(cx - s * .18), int(cy - s * .3), int(cx + s * .18), int(cy - s * .08), fg)
        cv.rect(int(cx - s * .2), int(cy + s * .05), int(cx + s * .2), int(cy + s * .3), (30, 30, 30))
    elif kind in ("PointSel", "Ref"):
        cv.disc(cx, cy, s * .3, fg, ring=max(2, s // 14))
        cv.line(cx - s * .4, cy, cx + s * .4, cy, fg, max(2, s // 16))
        cv.line(cx, cy - s * .4, cx, cy + s * .4, fg, max(2, s // 16))
        if kind == "Ref":
            cv.disc(cx, cy, s * .08, AMBER)
    elif kind in ("ProbeSel", "Probe"):
        cv.line(cx, cy - s * .38, cx, cy + s * .2, fg, max(2, s // 10))
        cv.disc(cx, cy + s * .24, s * .1, RED)
    elif kind == "ActivePos":
        cv.disc(cx, cy, s * .32, fg, ring=2)
        cv.disc(cx, cy, s * .15, GREEN if not down else AMBER)
    elif kind == "Stop":
        cv.rect(int(cx - s * .22), int(cy - s * .22), int(cx + s * .22), int(cy + s * .22), RED)
    return cv


def drill(n, w, h, colours, down=False):
    cv = button(w, h, colours, down=down)
    s = min(w, h)
    cx, cy = w / 2, h / 2
    spots = {1: [(0, 0)], 2: [(-.2, 0), (.2, 0)],
             3: [(math.cos(a) * .25, math.sin(a) * .25) for a in [i * math.pi / 3 for i in range(6)]],
             4: [(x, y) for x in (-.22, 0, .22) for y in (-.22, 0, .22)]}[n]
    for x, y in spots:
        cv.disc(cx + x * s, cy + y * s, s * .07, WHITE)
    return cv


def probe(n, w, h, colours, down=False):
    cv = icon("Probe", w, h, colours, down)
    s = min(w, h)
    if n == 1:  # a corner
        cv.line(s * .15, s * .85, s * .15, s * .5, AMBER, 3)
        cv.line(s * .15, s * .85, s * .5, s * .85, AMBER, 3)
    elif n in (3, 4):  # a hole or a boss
        cv.disc(w * .72, h * .72, s * .16, AMBER, ring=3 if n == 3 else 0)
    return cv


def view(kind, w, h, colours, down=False):
    cv = button(w, h, colours, down=down)
    s = min(w, h)
    c0, c1 = s * .22, s * .78
    fg = WHITE
    if kind in ("Top", "Left", "Front"):
        cv.rect(int(c0), int(c0), int(c1), int(c1), shade(rgb(colours["BtnCol"]), 1.6))
        side = {"Top": (c0, c0, c1, c0 + 4), "Left": (c0, c0, c0 + 4, c1), "Front": (c0, c1 - 4, c1, c1)}[kind]
        cv.rect(*[int(v) for v in side], AMBER)
    elif kind in ("ZoomIn", "ZoomOut"):
        cv.disc(s * .42, s * .42, s * .22, fg, ring=3)
        cv.line(s * .58, s * .58, s * .8, s * .8, fg, 4)
        cv.rect(int(s * .32), int(s * .40), int(s * .52), int(s * .45), fg)
        if kind == "ZoomIn":
            cv.rect(int(s * .40), int(s * .32), int(s * .45), int(s * .52), fg)
    elif kind == "Limits":
        for x, y, dx, dy in ((c0, c0, 1, 1), (c1, c0, -1, 1), (c0, c1, 1, -1), (c1, c1, -1, -1)):
            cv.line(x, y, x + dx * s * .18, y, fg, 3)
            cv.line(x, y, x, y + dy * s * .18, fg, 3)
    elif kind == "AllObj":
        for i in range(int(c0), int(c1), 6):
            cv.rect(i, int(c0), i + 3, int(c0) + 2, fg)
            cv.rect(i, int(c1) - 2, i + 3, int(c1), fg)
            cv.rect(int(c0), i, int(c0) + 2, i + 3, fg)
            cv.rect(int(c1) - 2, i, int(c1), i + 3, fg)
        cv.disc(s / 2, s / 2, s * .1, AMBER)
    elif kind == "Tool":
        cv.poly([(s * .4, s * .15), (s * .6, s * .15), (s * .6, s * .6), (s / 2, s * .85), (s * .4, s * .6)], fg)
    return cv


def play(w, h, colours, key, grey=False, bar=False, down=False):
    cv = button(w, h, colours, key="BtnCol", down=down, grey=grey)
    s = min(w, h)
    c = (150, 150, 150) if grey else GREEN
    cv.poly([(s * .32, s * .22), (s * .76, s * .5), (s * .32, s * .78)], c)
    if bar:
        cv.rect(int(s * .2), int(s * .22), int(s * .27), int(s * .78), AMBER if down else WHITE)
    return cv


def diagram(kind, colours):
    w, h = 160, 120
    cv = Canvas(w, h, rgb(colours["PanelCol"]))
    ink = rgb(colours["LabDescCol"])
    part = rgb(colours["PanelHlCol"])
    if kind.startswith("Drill"):
        cv.rect(20, 30, 140, 100, part)
        n = int(kind[-1])
        for i in range(n + 1):
            cv.disc(40 + i * 80 / max(1, n), 65, 8, ink, ring=2)
    elif kind.startswith("Plunge"):
        cv.rect(10, 70, 150, 110, part)
        path = {"Vert": [(80, 10), (80, 90)], "Ramp": [(20, 40), (140, 90)],
                "Tang": [(20, 30), (60, 30), (90, 60), (100, 90)]}.get(kind[6:])
        if path is None:  # the helices: a zig-zag down into the material
            path = [(60 + (30 if i % 2 else 0), 20 + i * 10) for i in range(8)]
        for a, b in zip(path, path[1:]):
            cv.line(*a, *b, ink, 2)
        cv.disc(*path[-1], 4, AMBER)
    elif kind.startswith("Probe"):
        cv.rect(30, 30, 130, 100, part)
        if "Center" in kind:
            cv.disc(80, 65, 25, rgb(colours["PanelCol"]) if "In" in kind else ink, ring=0)
            cv.disc(80, 65, 25, ink, ring=2)
        else:
            cv.line(30, 30, 30, 100, AMBER, 3)
            cv.line(30, 100, 130, 100, AMBER, 3)
        cv.disc(80 if "Center" in kind else 20, 65 if "Center" in kind else 110, 5, RED)
    elif kind.startswith("Ref") or kind.startswith("Wp"):
        cv.line(30, 90, 130, 90, ink, 2)
        cv.line(30, 90, 30, 20, ink, 2)
        cv.poly([(130, 85), (140, 90), (130, 95)], ink)
        cv.poly([(25, 20), (30, 10), (35, 20)], ink)
        cv.disc(30, 90, 6, AMBER)
    else:  # the tool
        cv.poly([(70, 10), (90, 10), (90, 70), (80, 100), (70, 70)], ink)
    return cv


def pictures(colours, only=None):
    out = {}

    def add(name, make):
        if only is None or name in only:
            out[name] = make()

    for w, h in [(33, 33), (40, 28), (58, 28), (62, 28), (63, 63), (73, 33), (78, 28), (88, 28), (88, 33),
                 (95, 40), (118, 33), (133, 63), (136, 23), (138, 28), (186, 33), (245, 23), (270, 63)]:
        add("Btn%dx%d.bmp" % (w, h), lambda w=w, h=h: button(w, h, colours))
    for w, h in [(118, 33), (133, 63), (186, 33), (270, 63), (62, 28), (63, 63), (95, 40)]:
        add("Btn_down%dx%d.bmp" % (w, h), lambda w=w, h=h: button(w, h, colours, down=True))
    add("OkBtn88x33.bmp", lambda: button(88, 33, colours, "OkBtnCol"))
    add("CancelBtn88x33.bmp", lambda: button(88, 33, colours, "CancBtnCol"))
    add("RepeatBtn138x33.bmp", lambda: button(138, 33, colours, "JogBtnCol"))
    add("SaveBtn88x28.bmp", lambda: button(88, 28, colours, "OkBtnCol"))
    add("SaveBtn88x33.bmp", lambda: button(88, 33, colours, "OkBtnCol"))
    add("WarnBtn78x28.bmp", lambda: button(78, 28, colours, "CancBtnCol"))

    def backspace():
        cv = button(88, 33, colours)
        arrow(cv, "left", WHITE)
        return cv
    add("BacksBtn88x33.bmp", backspace)
    for kind in ("Cfg", "LockOpen", "LockClose", "Minus", "Open", "Plus", "PointSel", "ProbeSel", "Save"):
        add("%sBtn33x33.bmp" % kind, lambda kind=kind: icon(kind, 33, 33, colours))
    add("PointSelBtn_down33x33.bmp", lambda: icon("PointSel", 33, 33, colours, down=True))
    add("ProbeSelBtn_down33x33.bmp", lambda: icon("ProbeSel", 33, 33, colours, down=True))
    add("ActivePos28x28.bmp", lambda: icon("ActivePos", 28, 28, colours))
    add("ActivePos_down28x28.bmp", lambda: icon("ActivePos", 28, 28, colours, down=True))
    add("StopBtn28x28.bmp", lambda: icon("Stop", 28, 28, colours))
    for axis in "XYZA":
        for sign in ("plus", "minus"):
            for size in (33, 63):
                add("JogBtn%s%s%dx%d.bmp" % (axis, sign, size, size),
                    lambda n=axis + sign, s=size: jog(n, s, s, colours))
            disab = "JogBtn%s%s_disab33x33.bmp" % (axis, "Plus" if axis == "Z" and sign == "plus" else sign)
            add(disab, lambda n=axis + sign: jog(n, 33, 33, colours, disabled=True))
    add("JogBtnStop63x63.bmp", lambda: jog("Stop", 63, 63, colours))
    add("CycleStartBtn48x48.bmp", lambda: play(48, 48, colours, "BtnCol"))
    add("CycleStartBtn_disab48x48.bmp", lambda: play(48, 48, colours, "BtnCol", grey=True))
    add("SingleBlockBtn48x48.bmp", lambda: play(48, 48, colours, "BtnCol", bar=True))
    add("SingleBlockBtn_down48x48.bmp", lambda: play(48, 48, colours, "BtnCol", bar=True, down=True))
    for down in ("", "_down"):
        add("RefBtn%s63x63.bmp" % down, lambda d=down: icon("Ref", 63, 63, colours, down=bool(d)))
        add("ProbeBtn%s63x63.bmp" % down, lambda d=down: probe(0, 63, 63, colours, down=bool(d)))
        for n in (1, 3, 4):
            add("Probe%dBtn%s63x63.bmp" % (n, down), lambda n=n, d=down: probe(n, 63, 63, colours, down=bool(d)))
        for n in (1, 2, 3, 4):
            add("Drill%dBtn%s63x63.bmp" % (n, down), lambda n=n, d=down: drill(n, 63, 63, colours, down=bool(d)))
    for kind in ("AllObj", "Front", "Left", "Limits", "Tool", "Top"):
        add("Btn%sView46x46.bmp" % kind, lambda k=kind: view(k, 46, 46, colours))
        add("Btn%sView_down46x46.bmp" % kind, lambda k=kind: view(k, 46, 46, colours, down=True))
    add("BtnZoomInView46x46.bmp", lambda: view("ZoomIn", 46, 46, colours))
    add("BtnZoomOutView46x46.bmp", lambda: view("ZoomOut", 46, 46, colours))
    for w in (55, 111, 230, 327, 363, 710):
        add("Display%dx55.bmp" % w, lambda w=w: display(w, 55, colours))
    for kind in ("Drill1", "Drill2", "Drill3", "PlungeHelixCont", "PlungeHelixDnPoint", "PlungeHelixPock",
                 "PlungeHelixUpPoint", "PlungeRamp", "PlungeTang", "PlungeVert", "ProbeCenterInSelect",
                 "ProbeCenterOutSelect", "ProbeCornerAxisSelect", "ProbeCornerSelect", "RefBodsetXY",
                 "RefBodsetZ", "RefTab", "ToolTech", "WpRtLt", "WpUpDn"):
        add("Img%s.bmp" % kind, lambda k=kind: diagram(k, colours))
    return out


FIXTURE_PICTURES = {"OkBtn88x33.bmp", "CancelBtn88x33.bmp", "Btn63x63.bmp", "Display230x55.bmp",
                    "CycleStartBtn48x48.bmp", "SingleBlockBtn48x48.bmp"}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in STYLES:
        raise SystemExit(__doc__)
    folder, name = sys.argv[1], sys.argv[2]
    colours = STYLES[name]
    with open(os.path.join(folder, name + ".ysf"), "wb") as f:
        f.write(style_file(colours))
    os.makedirs(os.path.join(folder, name), exist_ok=True)
    only = None if name == "dezazaverazir" else FIXTURE_PICTURES
    for file, cv in pictures(colours, only).items():
        with open(os.path.join(folder, name, file), "wb") as f:
            f.write(cv.bmp())


if __name__ == "__main__":
    main()
