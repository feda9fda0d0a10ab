#!/usr/bin/env python3
"""Draws the designer palette's 24 x 24 class glyphs as 24-bit BMP files, one per class, named
after the class in upper case. The bottom-left pixel (olive) is the transparent colour, as the
classic palette bitmaps have it. Run it from this folder to redraw them."""

import struct

W = H = 24
OLIVE = (0x80, 0x80, 0x00)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
FACE = (0xC0, 0xC0, 0xC0)
SHADOW = (0x80, 0x80, 0x80)
NAVY = (0, 0, 0x80)
BLUE = (0, 0, 0xFF)
RED = (0xFF, 0, 0)


class Glyph:
    def __init__(self):
        self.px = [[OLIVE] * W for _ in range(H)]

    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def fill(self, l, t, r, b, c):  # right and bottom excluded
        for y in range(t, b):
            for x in range(l, r):
                self.put(x, y, c)

    def hline(self, l, r, y, c):
        self.fill(l, y, r, y + 1, c)

    def vline(self, x, t, b, c):
        self.fill(x, t, x + 1, b, c)

    def frame(self, l, t, r, b, tl, br):
        self.hline(l, r, t, tl)
        self.vline(l, t, b, tl)
        self.hline(l, r, b - 1, br)
        self.vline(r - 1, t, b, br)

    def sunken(self, l, t, r, b, inside=WHITE):
        self.fill(l, t, r, b, inside)
        self.frame(l, t, r, b, SHADOW, WHITE)
        self.frame(l + 1, t + 1, r - 1, b - 1, BLACK, FACE)

    def raised(self, l, t, r, b):
        self.fill(l, t, r, b, FACE)
        self.frame(l, t, r, b, WHITE, BLACK)
        self.frame(l + 1, t + 1, r - 1, b - 1, FACE, SHADOW)

    def arrow(self, cx, cy, down, c=BLACK):
        for i in range(3):
            y = cy + i if down else cy - i
            self.hline(cx - 2 + i, cx + 3 - i, y, c)

    def save(self, path):
        row = W * 3
        data = b"".join(bytes(c for p in self.px[y] for c in (p[2], p[1], p[0]))
                        for y in range(H - 1, -1, -1))
        header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + data)
        assert row % 4 == 0


def label(g):  # a capital A
    for i in range(14):
        g.put(12 - i // 2, 4 + i, BLACK); g.put(11 - i // 2, 4 + i, BLACK)
        g.put(12 + i // 2, 4 + i, BLACK); g.put(13 + i // 2, 4 + i, BLACK)
    g.hline(8, 17, 13, BLACK)


def edit(g):
    g.sunken(1, 6, 23, 18)
    g.hline(5, 10, 9, BLACK); g.hline(5, 10, 14, BLACK); g.vline(7, 9, 15, BLACK)
    for x in (11, 14): g.fill(x, 11, x + 2, 14, NAVY)


def button(g):
    g.raised(1, 5, 23, 19)
    g.frame(7, 9, 11, 15, BLACK, BLACK)  # O
    g.vline(13, 9, 15, BLACK)             # K
    for i in range(3):
        g.put(14 + i, 11 - i, BLACK); g.put(14 + i, 12 + i, BLACK)


def check_box(g):
    g.sunken(5, 5, 19, 19)
    for i in range(3): g.vline(8 + i, 11 + i, 14 + i, BLACK)
    for i in range(5): g.vline(11 + i, 13 - i, 16 - i, BLACK)


def radio_button(g):
    ring = [(10, 4), (14, 4), (8, 5), (16, 5), (6, 7), (18, 7)]
    g.fill(7, 7, 17, 17, WHITE); g.fill(9, 5, 15, 19, WHITE); g.fill(5, 9, 19, 15, WHITE)
    g.hline(9, 15, 4, SHADOW); g.hline(9, 15, 19, WHITE)
    g.vline(4, 9, 15, SHADOW); g.vline(19, 9, 15, WHITE)
    for (x, y) in [(7, 5), (8, 5), (5, 7), (5, 8), (6, 6)]:
        g.put(x, y, SHADOW); g.put(23 - x, 23 - y, WHITE)
    for (x, y) in [(15, 5), (16, 5), (17, 6), (18, 7), (18, 8)]:
        g.put(x, y, SHADOW); g.put(23 - x, 23 - y, WHITE)
    g.fill(10, 9, 14, 15, BLACK); g.fill(9, 10, 15, 14, BLACK)
    del ring


def list_box(g):
    g.sunken(2, 2, 22, 22)
    for i, y in enumerate((6, 10, 14, 18)):
        if i == 1:
            g.fill(4, y - 2, 20, y + 2, NAVY); g.hline(6, 16, y, WHITE)
        else:
            g.hline(6, 16 - 2 * (i % 2), y, BLACK)


def combo_box(g):
    g.sunken(1, 6, 23, 18)
    g.raised(13, 8, 21, 16)
    g.arrow(17, 11, True)
    g.hline(4, 10, 12, BLACK)


def scroll_bar(g):
    g.fill(1, 7, 23, 17, (0xE0, 0xE0, 0xE0))
    g.raised(1, 7, 8, 17); g.raised(16, 7, 23, 17); g.raised(9, 7, 13, 17)
    for i in range(3):
        g.vline(3 + i, 12 - i, 13 + i, BLACK); g.vline(20 - i, 12 - i, 13 + i, BLACK)


def group_box(g):
    g.frame(2, 6, 22, 21, SHADOW, WHITE)
    g.frame(3, 7, 21, 20, WHITE, SHADOW)
    g.fill(5, 4, 14, 9, OLIVE)
    g.hline(6, 13, 6, BLACK); g.hline(6, 11, 4, BLACK); g.hline(6, 12, 8, BLACK)


def panel(g):
    g.raised(2, 4, 22, 20)


def popup_menu(g):
    g.fill(3, 2, 20, 22, FACE)
    g.frame(3, 2, 20, 22, FACE, BLACK); g.frame(4, 3, 19, 21, WHITE, SHADOW)
    g.fill(5, 8, 18, 13, NAVY)
    for y, r in ((6, 14), (10, 16), (15, 13), (18, 15)):
        g.hline(7, r, y, WHITE if y == 10 else BLACK)
    g.fill(20, 4, 22, 22, SHADOW)


def main_menu(g):
    # A window's caption strip and its menu bar, the first item opened.
    g.fill(2, 3, 22, 7, NAVY)
    g.fill(2, 7, 22, 12, FACE); g.frame(2, 3, 22, 21, SHADOW, BLACK)
    g.hline(4, 8, 9, BLACK); g.hline(11, 15, 9, BLACK); g.hline(17, 20, 9, BLACK)
    g.fill(3, 11, 12, 20, WHITE); g.frame(3, 11, 12, 20, FACE, BLACK)
    g.fill(4, 13, 11, 15, NAVY)
    g.hline(5, 10, 14, WHITE); g.hline(5, 9, 17, BLACK)


def radio_group(g):
    g.frame(2, 3, 22, 22, SHADOW, WHITE)
    g.frame(3, 4, 21, 21, WHITE, SHADOW)
    g.fill(5, 1, 13, 6, OLIVE)
    g.hline(6, 12, 3, BLACK)
    for y, on in ((10, True), (16, False)):
        g.fill(6, y - 2, 11, y + 3, WHITE)
        g.hline(7, 10, y - 2, SHADOW); g.vline(6, y - 1, y + 2, SHADOW)
        g.hline(7, 10, y + 2, FACE); g.vline(10, y - 1, y + 2, FACE)
        if on:
            g.fill(7, y - 1, 10, y + 2, BLACK)
        g.hline(13, 19, y, BLACK)


def track_bar(g):
    g.sunken(2, 9, 22, 13)
    for x in range(3, 22, 3): g.vline(x, 18, 20, BLACK)
    g.fill(9, 5, 14, 15, FACE)
    g.vline(9, 5, 15, WHITE); g.hline(9, 14, 5, WHITE); g.vline(13, 5, 15, BLACK)
    for i in range(3):
        g.hline(9 + i, 14 - i, 15 + i, FACE); g.put(9 + i, 15 + i, WHITE); g.put(13 - i, 15 + i, BLACK)


def speed_button(g):
    g.raised(2, 2, 22, 22)
    g.fill(7, 8, 17, 16, BLUE); g.hline(7, 17, 8, NAVY); g.vline(12, 8, 16, WHITE)


def up_down(g):
    g.raised(6, 2, 18, 12); g.raised(6, 12, 18, 22)
    g.arrow(12, 6, False); g.arrow(12, 16, True)


def kelo_spin_edit(g):
    g.sunken(0, 5, 24, 19)
    g.hline(3, 7, 8, BLACK); g.hline(3, 7, 13, BLACK); g.vline(3, 8, 14, BLACK)
    g.vline(6, 8, 14, BLACK)  # a 0
    g.put(8, 13, BLACK)
    g.raised(15, 7, 21, 12); g.arrow(18, 9, False)
    g.raised(15, 12, 21, 17); g.arrow(18, 13, True)
    for x in range(2, 14):  # the gauge strip, blending from the highlight to red
        t = (x - 2) / 11
        g.vline(x, 15, 17, (int(RED[0] * t), 0, int(0x80 * (1 - t))))


GLYPHS = {
    "TLABEL": label, "TEDIT": edit, "TBUTTON": button, "TCHECKBOX": check_box,
    "TRADIOBUTTON": radio_button, "TLISTBOX": list_box, "TCOMBOBOX": combo_box,
    "TSCROLLBAR": scroll_bar, "TGROUPBOX": group_box, "TPANEL": panel,
    "TPOPUPMENU": popup_menu, "TTRACKBAR": track_bar, "TSPEEDBUTTON": speed_button,
    "TUPDOWN": up_down, "TKELOSPINEDIT": kelo_spin_edit, "TMAINMENU": main_menu,
    "TRADIOGROUP": radio_group,
}

if __name__ == "__main__":
    for name, draw in GLYPHS.items():
        g = Glyph()
        draw(g)
        g.put(0, H - 1, OLIVE)  # the transparent colour stays in its corner
        g.save(name + ".bmp")
