#!/usr/bin/env python3
# The fastest numpy form of the benchmark's objective analysis, its paired reference: every
# station's box of grid cells is found at once by broadcasting the box's offsets over all
# stations, the Gaussian weights of all boxes are taken in one call, and np.bincount sums them
# onto the grid in station order; the residuals are bilinear over all stations at once.
# stdin and stdout as tests/fields/objectanal_reference.py --time (whose per-station loop
# checks the same sums): the first line of stdout is the seconds the passes took, the median
# of a few rounds.
import sys
import time

import numpy as np

MISS = -9999.0
words = sys.stdin.read().split()
nx, ny = int(words[0]), int(words[1])
dx, dy, filt, rad = (float(w) for w in words[2:6])
passes, conv, minsta, nsta = int(words[6]), float(words[7]), int(words[8]), int(words[9])
pos = 10
sta = np.array(words[pos:pos + 3 * nsta], dtype=np.float64).reshape(nsta, 3)
pos += 3 * nsta
guess = np.array(words[pos:pos + nx * ny], dtype=np.float32).reshape(ny, nx)

ROUNDS = 7


def analyse():
    r2 = (rad * dx) ** 2
    rx, ry = int(np.ceil(rad)) + 1, int(np.ceil(rad * dx / dy)) + 1 if dy > 0 else ny
    x, y, v0 = sta[:, 0], sta[:, 1], sta[:, 2]
    # Each station's box: the columns from floor(x) - rx to ceil(x) + rx, the rows alike. The
    # distances and bounds are taken per column and per row of the boxes (32-bit indices, half
    # the memory to stream) and only their sum is spread over the whole boxes.
    i32 = np.int32
    ci = np.floor(x).astype(i32)[:, None] - rx + np.arange(2 * rx + 2, dtype=i32)[None, :]
    cj = np.floor(y).astype(i32)[:, None] - ry + np.arange(2 * ry + 2, dtype=i32)[None, :]
    okx = (ci >= 0) & (ci < nx) & (ci <= np.ceil(x).astype(i32)[:, None] + rx)
    oky = (cj >= 0) & (cj < ny) & (cj <= np.ceil(y).astype(i32)[:, None] + ry)
    dx2 = np.where(okx, ((x[:, None] - ci) * dx) ** 2, np.inf)
    dy2 = np.where(oky, ((y[:, None] - cj) * dy) ** 2, np.inf)
    d2 = dy2[:, :, None] + dx2[:, None, :]
    inside = d2 <= r2
    flat = ((cj * nx)[:, :, None] + ci[:, None, :])[inside].astype(np.intp)  # bincount's own type
    d2in = d2[inside]
    owner = np.repeat(np.arange(nsta), np.count_nonzero(inside.reshape(nsta, -1), axis=1))

    def spread(values, pf, s, w, c):
        mine = values[owner]
        use = mine != MISS
        wt = np.exp(-d2in[use] / pf)
        at = flat[use]
        s += np.bincount(at, weights=mine[use] * wt, minlength=nx * ny)
        w += np.bincount(at, weights=wt, minlength=nx * ny)
        c += np.bincount(at, minlength=nx * ny)

    def bilinear(g):
        on = (x >= 0) & (x <= nx - 1) & (y >= 0) & (y <= ny - 1)
        i = np.minimum(np.where(on, x, 0).astype(np.int64), nx - 2)
        j = np.minimum(np.where(on, y, 0).astype(np.int64), ny - 2)
        fx, fy = (x - i).astype(np.float32), (y - j).astype(np.float32)
        c00, c01, c10, c11 = g[j, i], g[j, i + 1], g[j + 1, i], g[j + 1, i + 1]
        miss = ~on | (c00 == MISS) | (c01 == MISS) | (c10 == MISS) | (c11 == MISS)
        one = np.float32(1)
        val = ((one - fx) * (one - fy) * c00 + fx * (one - fy) * c01 + (one - fx) * fy * c10 + fx * fy * c11)
        return np.where(miss, MISS, val)


    have = (guess != MISS).ravel()
    s = np.where(have, guess.ravel(), 0.0).astype(np.float64)
    w = have.astype(np.float64)
    c = have.astype(np.int64)
    spread(v0, filt, s, w, c)
    ok = (w != 0) & (c >= minsta)
    grid = np.full(nx * ny, MISS, dtype=np.float32)
    grid[ok] = (s[ok] / w[ok]).astype(np.float32)
    pf = filt
    for _ in range(2, passes + 1):
        pf *= conv
        g = bilinear(grid.reshape(ny, nx))
        res = np.where((g == MISS) | (v0 == MISS), MISS, v0.astype(np.float32) - g.astype(np.float32))
        s = np.zeros(nx * ny)
        w = np.zeros(nx * ny)
        c = np.zeros(nx * ny, dtype=np.int64)
        spread(res.astype(np.float64), np.float32(pf), s, w, c)
        ok = (w != 0) & (c >= minsta) & (grid != MISS)
        grid[ok] += (s[ok] / w[ok]).astype(np.float32)
    return grid


times = []
for _ in range(ROUNDS):
    start = time.perf_counter()
    grid = analyse()
    times.append(time.perf_counter() - start)
print("%.6f" % sorted(times)[ROUNDS // 2])
for row in grid.reshape(ny, nx):
    print(" ".join("%.9g" % v for v in row))
