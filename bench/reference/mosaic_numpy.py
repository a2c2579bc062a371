#!/usr/bin/env python3
"""The mosaic sampling of the benchmark in numpy and pyproj, as a speed reference only.

Reads the decoded radial products and the site list the benchmark wrote, places every radar's
square of pixels on the national polar stereographic image, finds the azimuth and range of each
pixel from its radar, takes the nearest gate, turns the value into a colour class and keeps the
larger class at every pixel. Prints the mean seconds of one mosaic."""
import sys
import time

import numpy as np
from pyproj import Geod, Proj


def main():
    sites_file, nx, ny, spacing, repeats = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
    thres = np.array([-100, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 1000], dtype=np.float32)
    radius_km = 6371.22
    proj = Proj(proj="stere", lat_0=90, lat_ts=60, lon_0=-98, R=radius_km * 1000)
    geod = Geod(a=radius_km * 1000, b=radius_km * 1000)
    cx, cy = proj(-98.0, 38.5)
    step = spacing * 100000.0  # plane units of 100 km to metres
    x0 = cx - (nx - 1) / 2 * step
    y0 = cy + (ny - 1) / 2 * step
    sites = []
    arrays = {}
    with open(sites_file) as f:
        for line in f:
            lat, lon, path, radials, bins, res = line.split()
            if path not in arrays:
                arrays[path] = np.fromfile(path, dtype=np.float32).reshape(int(radials), int(bins))
            sites.append((float(lat), float(lon), arrays[path], float(res)))
    total = 0.0
    for _ in range(repeats):
        start = time.perf_counter()
        image = np.zeros((ny, nx), dtype=np.uint8)
        for lat, lon, values, res in sites:
            radials, bins = values.shape
            sx, sy = proj(lon, lat)
            col, row = (sx - x0) / step, (y0 - sy) / step
            r = int(bins * res * 1000 / step) + 2
            c0, c1 = max(int(round(col)) - r, 0), min(int(round(col)) + r, nx - 1)
            r0, r1 = max(int(round(row)) - r, 0), min(int(round(row)) + r, ny - 1)
            if c0 > c1 or r0 > r1:
                continue
            cols, rows = np.meshgrid(np.arange(c0, c1 + 1), np.arange(r0, r1 + 1))
            plon, plat = proj(x0 + cols * step, y0 - rows * step, inverse=True)
            az, _, dist = geod.inv(np.full(plon.shape, lon), np.full(plat.shape, lat), plon, plat)
            az = np.mod(az, 360.0)
            b = np.rint(dist / 1000.0 / res).astype(np.int64)
            a = np.mod(np.rint(az * radials / 360.0).astype(np.int64), radials)
            inside = b < bins
            v = values[a, np.minimum(b, bins - 1)]
            idx = np.searchsorted(thres, v, side="right").astype(np.uint8)
            idx[~inside] = 0
            block = image[r0:r1 + 1, c0:c1 + 1]
            np.maximum(block, idx, out=block)
        total += time.perf_counter() - start
    print(total / repeats)


if __name__ == "__main__":
    main()
