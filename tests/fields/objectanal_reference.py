# An independent objective analysis for the tests: the same Gaussian first pass over a first
# guess and the stations, and successive correction passes on bilinear residuals, written
# over the whole grid with numpy instead of the library's per-station boxes.
# stdin: "nx ny dx dy filter radinf passes converg minsta nsta", nsta lines "x y v",
# then nx*ny first-guess values (row by row, MISS for none). stdout: the grid, row by row.
# With --time each station spreads over the box its radius covers instead (the same sums, in
# memory a large station set fits in), and the first line of stdout is the seconds the passes took.
import sys
import time
import numpy as np

timing = "--time" in sys.argv[1:]

MISS = -9999.0
words = sys.stdin.read().split()
nx, ny = int(words[0]), int(words[1])
dx, dy, filt, rad = (float(w) for w in words[2:6])
passes, conv, minsta, nsta = int(words[6]), float(words[7]), int(words[8]), int(words[9])
pos = 10
sta = np.array(words[pos:pos + 3 * nsta], dtype=np.float64).reshape(nsta, 3)
pos += 3 * nsta
guess = np.array(words[pos:pos + nx * ny], dtype=np.float32).reshape(ny, nx)

start = time.perf_counter()
jj, ii = np.mgrid[0:ny, 0:nx]
r2 = (rad * dx) ** 2
rx, ry = int(np.ceil(rad)) + 1, int(np.ceil(rad * dx / dy)) + 1 if dy > 0 else ny


def whole(x, y):
    return (slice(0, ny), slice(0, nx)), ((x - ii) * dx) ** 2 + ((y - jj) * dy) ** 2


def box(x, y):
    j0, j1 = max(0, int(np.floor(y)) - ry), min(ny - 1, int(np.ceil(y)) + ry)
    i0, i1 = max(0, int(np.floor(x)) - rx), min(nx - 1, int(np.ceil(x)) + rx)
    at = (slice(j0, j1 + 1), slice(i0, i1 + 1))
    return at, ((x - ii[at]) * dx) ** 2 + ((y - jj[at]) * dy) ** 2


dist = [box(x, y) for x, y, _ in sta] if timing else [whole(x, y) for x, y, _ in sta]


def spread(values, pf, s, w, c):
    for (at, d2), v in zip(dist, values):
        if v == MISS:
            continue
        inside = d2 <= r2
        wt = np.where(inside, np.exp(-d2 / pf), 0.0)
        s[at] += v * wt
        w[at] += wt
        c[at] += inside


def bilinear(g, x, y):
    if not (0 <= x <= nx - 1 and 0 <= y <= ny - 1):
        return MISS
    i, j = min(int(x), nx - 2), min(int(y), ny - 2)
    fx, fy = np.float32(x - i), np.float32(y - j)
    c = g[j:j + 2, i:i + 2]
    if (c == MISS).any():
        return MISS
    return ((1 - fx) * (1 - fy) * c[0, 0] + fx * (1 - fy) * c[0, 1] + (1 - fx) * fy * c[1, 0]
            + fx * fy * c[1, 1])


have = guess != MISS
s = np.where(have, guess, 0.0).astype(np.float64)
w = have.astype(np.float64)
c = have.astype(np.int64)
spread(sta[:, 2], filt, s, w, c)
ok = (w != 0) & (c >= minsta)
grid = np.full((ny, nx), MISS, dtype=np.float32)
grid[ok] = (s[ok] / np.where(ok, w, 1)[ok]).astype(np.float32)
pf = filt
for _ in range(2, passes + 1):
    pf *= conv
    res = []
    for x, y, v in sta:
        g = bilinear(grid, x, y)
        res.append(MISS if g == MISS or v == MISS else np.float32(v) - np.float32(g))
    s = np.zeros((ny, nx))
    w = np.zeros((ny, nx))
    c = np.zeros((ny, nx), dtype=np.int64)
    spread(res, np.float32(pf), s, w, c)
    ok = (w != 0) & (c >= minsta) & (grid != MISS)
    grid[ok] += (s[ok] / w[ok]).astype(np.float32)
if timing:
    print("%.6f" % (time.perf_counter() - start))
for row in grid:
    print(" ".join("%.9g" % v for v in row))
