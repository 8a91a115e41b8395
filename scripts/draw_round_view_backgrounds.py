#!/usr/bin/env python3
# Draws the backgrounds of the scorecard, the skins card, the three statistics pages and the
# round summary. Their grids and boxes stand where the screens write their values: change
# a position here and in the screen together.
#
#   python3 scripts/draw_round_view_backgrounds.py assets/backgrounds
import sys
OUT = sys.argv[1]
FONT = 'font-family="Verdana, DejaVu Sans, sans-serif"'
DARK = '#1f4d2b'; MID = '#2e7d32'; LIGHT = '#e6f0e3'; LINE = '#9db597'; INK = '#1d2a1f'; PAPER = '#fbfcf9'

def head():
    return ['<?xml version="1.0" encoding="UTF-8"?>',
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="640" height="960" viewBox="0 0 640 960">']

def text(x, y, s, size, fill=INK, weight='normal', anchor='middle'):
    s = s.replace('&', '&amp;').replace('<', '&lt;')
    return f'<text x="{x}" y="{y}" {FONT} font-size="{size}" font-weight="{weight}" fill="{fill}" text-anchor="{anchor}">{s}</text>'

def rect(x, y, w, h, fill, stroke=None, sw=1, rx=0):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    r = f' rx="{rx}" ry="{rx}"' if rx else ''
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"{st}{r}/>'

def line(x1, y1, x2, y2, stroke=LINE, sw=1):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" stroke-width="{sw}"/>'

def save(name, parts):
    open(f'{OUT}/{name}', 'w').write('\n'.join(head() + parts + ['</svg>']) + '\n')

# ---- scorecard -------------------------------------------------------------------------
def scorecard():
    p = [rect(0, 0, 640, 960, PAPER)]
    p.append(rect(0, 176, 640, 76, DARK))              # course name band (white name at 190..250)
    p.append(rect(0, 250, 640, 2, MID))
    bounds = [10, 80, 150, 222, 297, 370, 440, 507, 570, 630]
    heads = ['Hole', 'Par', 'Hcp', 'Score', 'Putts', '+/-', 'Pts', 'GIR', 'FW']
    top, pitch = 288, 43
    p.append(rect(10, 254, 620, 34, LIGHT))
    for i, h in enumerate(heads):
        p.append(text((bounds[i] + bounds[i + 1]) / 2, 278, h, 17, DARK, 'bold'))
    for k in range(9):
        y = top + pitch * k
        if k % 2 == 1:
            p.append(rect(10, y, 620, pitch, '#f0f5ee'))
    # hole numbers and the course's columns on a tint of their own
    p.append(rect(10, top, 212, pitch * 9, '#e9efe6', None))
    for k in range(9):
        y = top + pitch * k
        if k % 2 == 1:
            p.append(rect(10, y, 212, pitch, '#e0e9dc'))
    bottom = top + pitch * 9                            # 675
    for k in range(10):
        y = top + pitch * k
        p.append(line(10, y, 630, y))
    # totals: Out, In, Tot
    bands = [(682, 45, 'Out'), (730, 47, 'In'), (785, 47, 'Tot')]
    for y, h, cap in bands:
        p.append(rect(10, y, 620, h, LIGHT if cap != 'Tot' else '#d3e5cd'))
        p.append(rect(150, y, 72, h, '#eef2ec'))        # the stroke index has no totals
        p.append(text(45, y + h / 2 + 7, cap, 20, DARK, 'bold'))
        p.append(line(10, y, 630, y))
        p.append(line(10, y + h, 630, y + h))
    p.append(line(10, 679, 630, 679, MID, 2))
    for x in bounds:
        w = 2 if x in (10, 630) else 1
        p.append(line(x, 254, x, bottom, LINE if w == 1 else MID, w))
        for y, h, _ in bands:
            p.append(line(x, y, x, y + h, LINE if w == 1 else MID, w))
    p.append(rect(10, 254, 620, bottom - 254, 'none', MID, 2))
    save('bg_scorecard.svg', p)

# ---- skins card ------------------------------------------------------------------------
# One picture per player count: the card has a column for each player of the round and
# none beyond. bg_skins.svg holds four; bg_skins_N.svg holds N.
def skins(players):
    p = [rect(0, 0, 640, 960, PAPER)]
    p.append(rect(0, 100, 640, 72, DARK))
    p.append(text(320, 132, 'Skins on Stableford points', 24, '#ffffff', 'bold'))
    p.append(text(320, 160, 'Most points wins the hole; a halved hole carries over', 16, '#cfe3c9'))
    bounds = [10, 90, 160, 230] + [230 + 100 * (i + 1) for i in range(players)]
    right = bounds[-1]
    width = right - 10
    top, pitch = 240, 46
    p.append(rect(10, 180, width, 58, LIGHT))
    for i, h in enumerate(['Hole', 'Par', 'Hcp']):
        p.append(text((bounds[i] + bounds[i + 1]) / 2, 216, h, 20, DARK, 'bold'))
    for k in range(9):
        if k % 2 == 1:
            p.append(rect(10, top + pitch * k, width, pitch, '#f0f5ee'))
    p.append(rect(10, top, 220, pitch * 9, '#e9efe6'))
    for k in range(9):
        if k % 2 == 1:
            p.append(rect(10, top + pitch * k, 220, pitch, '#e0e9dc'))
    bottom = top + pitch * 9                            # 654
    for k in range(10):
        p.append(line(10, top + pitch * k, right, top + pitch * k))
    bands = [(668, 46, 'Out'), (714, 46, 'In'), (766, 46, 'Tot')]
    for y, h, cap in bands:
        p.append(rect(10, y, width, h, LIGHT if cap != 'Tot' else '#d3e5cd'))
        p.append(rect(160, y, 70, h, '#eef2ec'))
        p.append(text(50, y + h / 2 + 7, cap, 20, DARK, 'bold'))
        p.append(line(10, y, right, y))
        p.append(line(10, y + h, right, y + h))
    p.append(line(10, 664, right, 664, MID, 2))
    for x in bounds:
        w = 2 if x in (10, right, 230) else 1
        p.append(line(x, 180, x, bottom, LINE if w == 1 else MID, w))
        for y, h, _ in bands:
            p.append(line(x, y, x, y + h, LINE if w == 1 else MID, w))
    p.append(rect(10, 180, width, bottom - 180, 'none', MID, 2))
    save('bg_skins.svg' if players == 4 else f'bg_skins_{players}.svg', p)

# ---- statistics pages ------------------------------------------------------------------
COLS = [175, 330, 485]                                   # centres of a page's three columns

def tile(cx, y, h, caption, w=130, sub=None):
    out = [rect(cx - w / 2, y, w, h, '#ffffff', LINE, 1.5, 12)]
    out.append(rect(cx - w / 2, y, w, 34, LIGHT, None, 0, 0))
    out.append(text(cx, y + 24, caption, 17, DARK, 'bold'))
    if sub:
        out.append(text(cx, y + h - 8, sub, 13, '#5c6f58'))
    return out

def stats_page(name, shown, body):
    p = [rect(0, 0, 640, 960, PAPER)]
    p.append(rect(0, 160, 640, 222, '#eaf2e7'))
    # the three figures of every page: handicap, strokes received, holes played
    p += tile(160, 232, 120, 'HCP', 110)
    p += tile(280, 232, 120, 'Strokes', 110, 'tap to adjust')
    p += tile(504, 212, 140, 'Holes', 120, 'played')
    # page tabs over the tap areas
    tabs = [(77, 165, 'General'), (252, 165, 'Score'), (437, 165, 'Putts')]
    p.append(rect(0, 392, 640, 2, MID))
    for i, (x, w, cap) in enumerate(tabs):
        on = i == shown
        p.append(rect(x, 404, w, 68, MID if on else '#ffffff', MID, 2, 14))
        p.append(text(x + w / 2, 447, cap, 24, '#ffffff' if on else DARK, 'bold'))
    p += body
    save(name, p)

def general():
    b = []
    for cx, cap in zip(COLS, ['To Par', 'Gross', 'Points']):
        b += tile(cx, 506, 112, cap, 124)
    b += tile(COLS[0], 646, 112, 'GIR', 124)
    b += tile(345, 646, 112, 'Fairways hit', 140)     # its figure's box is wider, centred at 345
    b += tile(COLS[2], 646, 112, 'Putts', 124)
    stats_page('bg_stats_general.svg', 0, b)

def score():
    b = []
    for cx, cap in zip(COLS, ['Par 3', 'Par 4', 'Par 5']):
        b += tile(cx, 486, 112, cap, 130, 'average')
    # counts: the box holds the number, the caption stands beside it
    left = ['Eagle or better', 'Birdie', 'Par']
    right = ['Bogey', 'Double bogey', 'Triple or worse']
    b.append(rect(20, 640, 290, 150, '#ffffff', LINE, 1.5, 12))
    b.append(rect(330, 640, 290, 150, '#ffffff', LINE, 1.5, 12))
    for i in range(3):
        cy = 670 + 48 * i                                # centres of the count boxes
        b.append(rect(32, cy - 20, 56, 40, LIGHT, LINE, 1, 8))
        b.append(rect(337, cy - 20, 56, 40, LIGHT, LINE, 1, 8))
        b.append(text(100, cy + 7, left[i], 20, INK, 'normal', 'start'))
        b.append(text(405, cy + 7, right[i], 20, INK, 'normal', 'start'))
        if i < 2:
            b.append(line(96, cy + 24, 300, cy + 24))
            b.append(line(401, cy + 24, 610, cy + 24))
    stats_page('bg_stats_score.svg', 1, b)

def putts():
    b = [text(320, 506, 'Fairways', 18, DARK, 'bold')]
    for cx, cap in zip(COLS, ['Missed left', 'Hit', 'Missed right']):
        b += tile(cx, 524, 116, cap, 146)
    b.append(text(320, 664, 'Putts per green', 18, DARK, 'bold'))
    for cx, cap in zip(COLS, ['0-1 putts', '2 putts', '3+ putts']):
        b += tile(cx, 672, 104, cap)
    stats_page('bg_stats_putts.svg', 2, b)

# ---- summary ---------------------------------------------------------------------------
def summary():
    p = [rect(0, 0, 640, 960, PAPER)]
    p.append(rect(0, 100, 640, 122, '#eaf2e7'))
    p.append(text(320, 206, 'HOLES PLAYED', 18, '#5c6f58', 'bold'))
    p.append(rect(0, 222, 640, 2, MID))
    p.append(rect(0, 226, 640, 578, '#dde9d8'))
    p.append(text(320, 830, 'Swipe the cards sideways', 16, '#5c6f58'))
    save('bg_stats_summary.svg', p)

scorecard(); [skins(n) for n in range(1, 5)]; general(); score(); putts(); summary()
