#!/usr/bin/env python3
"""Writes data/walk.nmea: a golfer walking the first three holes of the sample course
"Karoo Ridge Golf Estate", one $GPRMC fix a second, from the points in data/courses.json.

Each hole: wait on the tee (a few seconds on the first) (the tee stands the yellow length behind the green's centre,
on the line from the green's back through its front), walk to the drive's landing spot,
wait, walk to the front of the green and on to its centre, putt out, then walk to the
next tee. A slow sideways sway keeps the fixes from lying on a ruler line. The walk is
deterministic: running the script again gives the same file.

    python3 tools/portal/make_walk.py
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
COURSE = "Karoo Ridge Golf Estate"
HOLES = 3
PACE = 1.4  # metres a second
R = 6378000.0
START = (10 * 3600 + 0 * 60 + 0)  # 10:00:00 UTC
DATE = "150326"  # 15 March 2026


def to_xy(lat, lon, origin):
    """Metres east and north of the origin (small distances only)."""
    x = math.radians(lon - origin[1]) * R * math.cos(math.radians(origin[0]))
    y = math.radians(lat - origin[0]) * R
    return x, y


def to_latlon(x, y, origin):
    lat = origin[0] + math.degrees(y / R)
    lon = origin[1] + math.degrees(x / (R * math.cos(math.radians(origin[0]))))
    return lat, lon


def nmea_angle(value, degree_digits):
    value = abs(value)
    degrees = int(value)
    minutes = (value - degrees) * 60
    return f"{degrees:0{degree_digits}d}{minutes:08.5f}"


def rmc(seconds, lat, lon):
    t = START + seconds
    hh, mm, ss = t // 3600, (t // 60) % 60, t % 60
    body = (f"GPRMC,{hh:02d}{mm:02d}{ss:02d}.00,A,{nmea_angle(lat, 2)},{'S' if lat < 0 else 'N'},"
            f"{nmea_angle(lon, 3)},{'W' if lon < 0 else 'E'},2.7,0.0,{DATE},,,A")
    checksum = 0
    for c in body:
        checksum ^= ord(c)
    return f"${body}*{checksum:02X}"


def main():
    with open(os.path.join(HERE, "data", "courses.json"), encoding="utf-8") as f:
        course = next(c for c in json.load(f)["courses"] if c["name"] == COURSE)
    holes = course["holes"][:HOLES]
    first_green = next(p for p in holes[0]["points"] if p["on"] == "center")
    origin = (first_green["lat"], first_green["lon"])

    # Each leg: (x, y) to reach, seconds to wait there.
    legs = []
    for number, hole in enumerate(holes):
        green = {p["on"]: to_xy(p["lat"], p["lon"], origin)
                 for p in hole["points"] if p["object"] == "green"}
        bx, by = green["back"]
        fx, fy = green["front"]
        cx, cy = green["center"]
        length = math.hypot(fx - bx, fy - by)
        ux, uy = (fx - bx) / length, (fy - by) / length  # from the green towards the tee
        tee_length = hole["lengths"]["yellow"]
        tee = (cx + ux * tee_length, cy + uy * tee_length)
        landing = (cx + ux * tee_length * 0.4, cy + uy * tee_length * 0.4)
        # On the first tee only a moment: whoever starts the walk wants to see it move.
        legs += [(tee, 3 if number == 0 else 20), (landing, 15), ((fx, fy), 5), ((cx, cy), 40)]

    fixes = []
    here = legs[0][0]
    seconds = 0
    for (target, wait) in legs:
        dx, dy = target[0] - here[0], target[1] - here[1]
        steps = max(1, int(math.hypot(dx, dy) / PACE))
        for i in range(1, steps + 1):
            s = i / steps
            sway = 1.5 * math.sin(seconds / 9.0) * math.sin(math.pi * s)
            n = math.hypot(dx, dy) or 1.0
            x = here[0] + dx * s - dy / n * sway
            y = here[1] + dy * s + dx / n * sway
            fixes.append((seconds, x, y))
            seconds += 1
        here = target
        for _ in range(wait):
            fixes.append((seconds, here[0], here[1]))
            seconds += 1

    with open(os.path.join(HERE, "data", "walk.nmea"), "w", encoding="ascii", newline="") as out:
        for seconds, x, y in fixes:
            lat, lon = to_latlon(x, y, origin)
            out.write(rmc(seconds, lat, lon) + "\r\n")
    print(f"{len(fixes)} fixes, {len(fixes) // 60} min {len(fixes) % 60} s")


if __name__ == "__main__":
    main()
