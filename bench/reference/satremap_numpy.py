#!/usr/bin/env python3
"""The satellite remap of the benchmark in numpy and pyproj, as a speed reference only.

A geostationary image (scan angles of a satellite over the equator at lon0, the plane in units
of 100 km times the scan angle times the orbit radius, as the library's satellite view keeps
it) is remapped onto a Lambert conformal view, nearest pixel: every view cell's centre is
taken to latitude and longitude, then to the image's scan angles, rounded to a pixel and its
value copied. "first" times the whole remap; "loop" keeps the cell-to-pixel index of the
first frame and times copying a second frame through it. Prints the mean seconds."""
import sys
import time

import numpy as np
from pyproj import Proj

RADIUS_M = 6371220.0
ORBIT_M = 42164000.0


def main():
    mode = sys.argv[1]
    snx, sny, sdx, slat, slon = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6])
    vnx, vny, vdx, vlat, vlon, lat1, lat2 = (int(sys.argv[7]), int(sys.argv[8]), float(sys.argv[9]),
                                             float(sys.argv[10]), float(sys.argv[11]), float(sys.argv[12]),
                                             float(sys.argv[13]))
    repeats = int(sys.argv[14])
    height = ORBIT_M - RADIUS_M
    geos = Proj(proj="geos", h=height, lon_0=slon, sweep="x", R=RADIUS_M)
    lcc = Proj(proj="lcc", lat_1=lat1, lat_2=lat2, lat_0=vlat, lon_0=vlon, R=RADIUS_M)
    # Image: its centre's scan angles, and the angle of one pixel (plane units of 100 km over
    # the orbit radius in those units).
    sx0, sy0 = geos(slon, slat)
    step_angle = sdx / (ORBIT_M / 100000.0)
    ax0 = sx0 / height - (snx - 1) / 2 * step_angle
    ay0 = sy0 / height + (sny - 1) / 2 * step_angle
    image = (np.arange(snx * sny, dtype=np.uint32) % 251).astype(np.uint8).reshape(sny, snx)
    # View: cell centres from its centre, plane units of 100 km.
    vx0, vy0 = lcc(vlon, vlat)
    vstep = vdx * 100000.0
    cols, rows = np.meshgrid(np.arange(vnx, dtype=np.float64), np.arange(vny, dtype=np.float64))
    x = vx0 + (cols - (vnx - 1) / 2) * vstep
    y = vy0 - (rows - (vny - 1) / 2) * vstep

    def make_index():
        lon, lat = lcc(x, y, inverse=True)
        gx, gy = geos(lon, lat, errcheck=False)
        c = np.rint((gx / height - ax0) / step_angle)
        r = np.rint((ay0 - gy / height) / step_angle)
        ok = np.isfinite(c) & np.isfinite(r) & (c >= 0) & (c < snx) & (r >= 0) & (r < sny)
        index = np.full(vnx * vny, -1, dtype=np.int64)
        index[ok.ravel()] = (r[ok] * snx + c[ok]).astype(np.int64)
        return index

    def through(index, frame):
        out = np.zeros(vnx * vny, dtype=np.uint8)
        ok = index >= 0
        out[ok] = frame.ravel()[index[ok]]
        return out.reshape(vny, vnx)

    total = 0.0
    if mode == "first":
        for _ in range(repeats):
            start = time.perf_counter()
            through(make_index(), image)
            total += time.perf_counter() - start
    else:
        index = make_index()
        second = image[::-1].copy()
        ok = index >= 0
        for _ in range(repeats):
            start = time.perf_counter()
            through(index, second)
            total += time.perf_counter() - start
    print(total / repeats)


if __name__ == "__main__":
    main()
