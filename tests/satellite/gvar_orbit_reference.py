"""Independent reference for the GOES I-M time-dependent orbit: the longitude, radial distance,
latitude and orbit yaw of the four orbit series at a time after epoch, then the sub-satellite point
and the earth points of given imager lines and elements (attitude angles zero).

Input (standard input), whitespace-separated numbers:
  ts (minutes after epoch), reference longitude (rad),
  L1..L13 (rad), R1..R11 (km), G1..G9 (rad), Y1..Y9 (rad),
  then any number of "line element" pairs (imager detector lines and pixels).
Output: "lat lon" (geodetic degrees) of the sub-satellite point, then one "lat lon" line per pair,
"nan nan" for a line of sight that misses the earth."""
import math
import sys

NOMINAL_KM = 42164.365
ORBIT_EARTH_KM = 6378.388
AEBE2 = 1.0067391845079678  # (equatorial / polar radius) squared
ELVMAX, SCNMAX = 0.220896, 0.24544
ELVLN, SCNPX = 2.8e-5, 1.6e-5


def orbit(ts, ref_lon, L, R, G, Y):
    w = 0.729115e-4 * 60 * ts

    def s(k):
        return math.sin(k * w)

    def c(k):
        return math.cos(k * w)

    lon = ref_lon + L[1] + (L[2] + L[3] * w) * w + 2 * (
        L[10] * s(0.927) + L[11] * c(0.927) + L[4] * s(1) + L[5] * c(1) + L[6] * s(2) + L[7] * c(2)
        + L[8] * s(1.9268) + L[9] * c(1.9268) + w * (L[12] * s(1) + L[13] * c(1)))
    r = (R[1] + R[2] * c(1) + R[3] * s(1) + R[4] * c(2) + R[5] * s(2) + R[6] * c(1.9268)
         + R[7] * s(1.9268) + R[8] * c(0.927) + R[9] * s(0.927) + w * (R[10] * c(1) + R[11] * s(1)))
    d = (G[1] + G[2] * c(1) + G[3] * s(1) + G[4] * c(2) + G[5] * s(2) + w * (G[6] * c(1) + G[7] * s(1))
         + G[8] * c(0.927) + G[9] * s(0.927))
    lat = d * (1 + d * d / 6)
    e = (Y[1] + Y[2] * s(1) + Y[3] * c(1) + Y[4] * s(2) + Y[5] * c(2) + w * (Y[6] * s(1) + Y[7] * c(1))
         + Y[8] * s(0.927) + Y[9] * c(0.927))
    yaw = e * (1 + e * e / 6)
    return lon, NOMINAL_KM + r, lat, yaw


def rot_z(a):
    return [[math.cos(a), -math.sin(a), 0], [math.sin(a), math.cos(a), 0], [0, 0, 1]]


def rot_y(a):
    return [[math.cos(a), 0, math.sin(a)], [0, 1, 0], [-math.sin(a), 0, math.cos(a)]]


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def earth_point(lon, dist_km, lat, yaw, line, elem):
    # Satellite frame at lon = lat = 0: x up the radius, y east, z north. Turn it to the orbit
    # position: first about the north axis to the latitude, then about the earth's axis.
    to_earth = mat_mul(rot_z(lon), rot_y(-lat))
    sat = apply(to_earth, [dist_km / ORBIT_EARTH_KM, 0, 0])
    # Instrument axes before yaw: scan to the east, elevation to the north, looking down.
    east, north, down = [0, 1, 0], [0, 0, 1], [-1, 0, 0]
    # Yaw turns the scan axis from east towards north about the nadir direction.
    cy, sy = math.cos(yaw), math.sin(yaw)
    scan_axis = [cy * east[i] + sy * north[i] for i in range(3)]
    elev_axis = [-sy * east[i] + cy * north[i] for i in range(3)]
    elev = ELVMAX - (line - 2.5) * ELVLN
    scan = (elem - 1) * SCNPX - SCNMAX
    # The scan mirror turns the line of sight east by the scan angle after the elevation step
    # north.
    local = [math.cos(scan) * math.cos(elev) * down[i] + math.cos(scan) * math.sin(elev) * elev_axis[i]
             + math.sin(scan) * scan_axis[i] for i in range(3)]
    g = apply(to_earth, local)
    # Intersection with the ellipsoid x^2 + y^2 + AEBE2 z^2 = 1 (equatorial radius 1).
    a = g[0] ** 2 + g[1] ** 2 + AEBE2 * g[2] ** 2
    b = 2 * (sat[0] * g[0] + sat[1] * g[1] + AEBE2 * sat[2] * g[2])
    c = sat[0] ** 2 + sat[1] ** 2 + AEBE2 * sat[2] ** 2 - 1
    disc = b * b - 4 * a * c
    if disc < 0:
        return float("nan"), float("nan")
    t = (-b - math.sqrt(disc)) / (2 * a)
    p = [sat[i] + t * g[i] for i in range(3)]
    return (math.degrees(math.atan(AEBE2 * p[2] / math.hypot(p[0], p[1]))),
            math.degrees(math.atan2(p[1], p[0])))


def main():
    v = [float(x) for x in sys.stdin.read().split()]
    ts, ref_lon = v[0], v[1]
    at = 2
    series = []
    for n in (13, 11, 9, 9):
        series.append([None] + v[at:at + n])
        at += n
    lon, dist, lat, yaw = orbit(ts, ref_lon, *series)
    print(math.degrees(math.atan(AEBE2 * math.tan(lat))), math.degrees(lon))
    pairs = v[at:]
    for k in range(0, len(pairs) - 1, 2):
        print(*earth_point(lon, dist, lat, yaw, pairs[k], pairs[k + 1]))


if __name__ == "__main__":
    main()
