"""Independent reference for the lifted-parcel test: the same definitions of the parcel's
condensation level, CAPE, CIN, LFC, EL and lifted index, computed with numpy and exact root
finding in place of the library's fitted inverses and short iterations.

Input (standard input): a line "parcel p t td" (mb, C) and one line "p z t td" per level,
bottom to top, "nan" for a missing value. Output: "lcl cape cin lfc el li", nan when absent."""
import sys

import numpy as np

KAPPA = 0.286  # R/cp as the definitions round it
LATENT = 2.6518986  # L/cp per g/kg of the saturated adiabat's theta-e
G = 9.8
K0 = 273.15


def es(t):
    """Saturation vapour pressure (mb) over water of t (K), the fit the definitions use."""
    x = (23.832241 - 5.02808 * np.log10(t) - 1.3816e-07 * 10 ** (11.344 - 0.0303998 * t)
         + 0.008132801 * 10 ** (3.49149 - 1302.8844 / t) - 2949.076 / t)
    return 10 ** x


def mixrat(t, p):
    e = es(t)
    # Vapour at the total pressure: too warm to be saturated there at all.
    return 622 * e / (p - e) if e < p else np.inf


def theta(t, p):
    return t * (1000 / p) ** KAPPA


def t_dry(th, p):
    return th * (p / 1000) ** KAPPA


def thetae_sat(t, p):
    return theta(t, p) * np.exp(LATENT * mixrat(t, p) / t)


def root(f, lo, hi):
    """A root of an increasing or decreasing f in [lo, hi] by bisection to 1e-9."""
    flo = f(lo)
    for _ in range(200):
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm > 0) == (flo > 0):
            lo, flo = mid, fm
        else:
            hi = mid
        if hi - lo < 1e-9:
            break
    return (lo + hi) / 2


def t_on_mixrat(w, p):
    return root(lambda t: mixrat(t, p) - w, 100, 373)


def t_on_sat(the, p):
    return root(lambda t: thetae_sat(t, p) - the, 100, 373)


def lcl(t, td, p):
    w = mixrat(td, p)
    th = theta(t, p)
    if abs(t - td) < 1e-6:
        return p, t
    pl = root(lambda q: t_on_mixrat(w, q) - t_dry(th, q), 100, p)
    return pl, t_dry(th, pl)


class Sounding:
    def __init__(self, rows):
        a = np.array(rows, dtype=float)
        self.p, self.z, self.t, self.td = a.T

    def at(self, field, p):
        """The field linear in ln p between the nearest levels that have it (nan outside)."""
        ok = ~np.isnan(field) & ~np.isnan(self.p)
        x, y = -np.log(self.p[ok]), field[ok]
        xp = -np.log(p)
        if len(x) == 0 or xp < x[0] - 1e-12 or xp > x[-1] + 1e-12:
            return np.nan
        return float(np.interp(xp, x, y))

    def env(self, p):
        return self.at(self.t, p), self.at(self.z, p)


def energy(tp1, tp2, te1, te2, z1, z2):
    tp, te = (tp1 + tp2) / 2, (te1 + te2) / 2
    return G * (tp - te) / (te + K0) * (z2 - z1)


def lift(snd, p0, t0, td0):
    pl, tl = lcl(t0 + K0, td0 + K0, p0)
    th = theta(tl, pl)
    cape = cin = 0.0
    pts = [p0] + [p for p, t in zip(snd.p, snd.t) if not np.isnan(t) and pl < p < p0]
    if pl < p0:
        pts.append(pl)
    prev = None
    for p in pts:
        te, z = snd.env(p)
        tp = t_dry(th, p) - K0
        if prev is not None:
            e = energy(prev[0], tp, prev[1], te, prev[2], z)
            if e > 0:
                cape += e
            else:
                cin -= e
        prev = (tp, te, z, p)
    the = thetae_sat(tl, pl)
    t500 = snd.at(snd.t, 500)
    tp500 = (t_on_sat(the, 500) if pl >= 500 else t_dry(th, 500)) - K0
    li = t500 - tp500
    lfc, el, state, positive, neg = np.nan, np.nan, 0, False, 0.0
    top = snd.p[-1]
    p = pl - 10
    while p > top:
        te, z = snd.env(p)
        if np.isnan(te):
            break
        tp = t_on_sat(the, p) - K0
        e = energy(prev[0], tp, prev[1], te, prev[2], z)
        mid = (prev[3] + p) / 2
        if state == 0:
            if e >= 0:
                lfc, state = mid, 1
                if e > 0:
                    cape += e
                    positive = True
            else:
                cin -= e
        elif e > 0:
            cape += e
            positive = True
        elif e < 0:
            neg -= e
            if positive and state == 1:
                el, state = mid, 2
            positive = False
        prev = (tp, te, z, p)
        p -= 10
    if np.isnan(lfc):
        # A parcel that never rises freely has neither energy nor inhibition.
        cape = cin = 0.0
    return pl, cape, cin, lfc, el, li


def main():
    lines = [l.split() for l in sys.stdin.read().splitlines() if l.strip()]
    _, p0, t0, td0 = lines[0]
    snd = Sounding([[float(v) for v in l] for l in lines[1:]])
    print(" ".join("%.4f" % v for v in lift(snd, float(p0), float(t0), float(td0))))


main()
