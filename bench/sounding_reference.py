"""An independent skew-T log-p drawing of one sounding with matplotlib: the reference the
sounding benchmark pairs with, and the picture the reviewed sounding pictures are checked
beside. It shares nothing with the library but the input levels: the background lines, the
lifted parcel (Bolton's condensation level, a pseudo-adiabat integrated in 5 mb steps) and the
hodograph are computed here.

    python3 sounding_reference.py LEVELS.txt OUTPUT.png [REPEAT]

LEVELS.txt holds one level a line: pressure (mb), temperature and dew point (C), wind
direction (degrees) and speed (knots), -9999 for a missing value. With REPEAT the drawing is
made that many times more and the mean time of one (seconds) is printed.
"""
import sys
import time

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

SKEW = 38.3  # degrees C of the isotherms' lean per unit of ln p, as the library's skew-T
P_TOP, P_BOT = 100.0, 1050.0
KAPPA = 0.286
MISS = -9999.0


def sat_vapour(t_c):
    return 6.112 * np.exp(17.67 * t_c / (t_c + 243.5))


def mixing_t(w, p):
    """Temperature (C) at which w g/kg saturates at p mb."""
    e = w * p / (622.0 + w)
    x = np.log(e / 6.112)
    return 243.5 * x / (17.67 - x)


def moist_lapse(t_k, p):
    """dT/dp (K per mb) of a saturated parcel: the pseudo-adiabatic lapse rate."""
    lv, rd, cp, eps = 2.501e6, 287.05, 1005.7, 0.622
    es = sat_vapour(t_k - 273.15)
    rs = eps * es / (p - es)
    num = (rd * t_k + lv * rs) / p
    den = cp + lv * lv * rs * eps / (rd * t_k * t_k)
    return num / den


def parcel(p0, t0, td0, p_levels):
    t_k, td_k = t0 + 273.15, td0 + 273.15
    t_lcl = 1 / (1 / (td_k - 56) + np.log(t_k / td_k) / 800) + 56
    p_lcl = p0 * (t_lcl / t_k) ** (1 / KAPPA)
    out = []
    t = t_lcl
    p = p_lcl
    for pl in p_levels:
        if pl >= p_lcl:
            out.append(t_k * (pl / p0) ** KAPPA - 273.15)
            continue
        while p - 5 > pl:
            t -= moist_lapse(t, p) * 5
            p -= 5
        out.append(t - moist_lapse(t, p) * (p - pl) - 273.15)
    return p_lcl, t_lcl - 273.15, np.array(out)


def draw(levels, out):
    p, t, td, wdir, wspd = levels.T
    fig = plt.figure(figsize=(9, 9), dpi=100, facecolor="black")
    ax = fig.add_axes([0.09, 0.08, 0.66, 0.86], facecolor="black")
    ax.set_yscale("log")
    ax.set_ylim(P_BOT, P_TOP)
    ax.set_xlim(-40, 50)
    pp = np.linspace(P_BOT, P_TOP, 60)
    skew = lambda tt, pr: tt + (9.0 / 0.235) * np.log(P_BOT / pr)  # noqa: E731
    for t0 in range(-140, 60, 10):
        ax.plot(skew(t0, pp), pp, color="blue", lw=0.6)
    for pb in range(100, 1100, 50):
        ax.axhline(pb, color="blue", lw=0.6)
    for theta in np.arange(203.15, 393.15, 10):
        ax.plot(skew(theta * (pp / 1000) ** KAPPA - 273.15, pp), pp, color="green", lw=0.6)
    for w in (0.4, 1, 2, 4, 7, 10, 16, 24):
        pw = pp[pp >= 400]
        ax.plot(skew(mixing_t(w, pw), pw), pw, color="brown", lw=0.6, ls="--")
    ok = (t > MISS) & (p > 0)
    ax.plot(skew(t[ok], p[ok]), p[ok], color="white", lw=1.2)
    ok = (td > MISS) & (p > 0)
    ax.plot(skew(td[ok], p[ok]), p[ok], color="white", lw=1.2)
    first = np.argmax((t > MISS) & (td > MISS))
    parcel_p = pp[pp <= p[first]]
    p_lcl, t_lcl, parcel_t = parcel(p[first], t[first], td[first], parcel_p)
    ax.plot(skew(parcel_t, parcel_p), parcel_p, color="yellow", lw=1.0)
    wind = (wdir > MISS) & (wspd > MISS) & (p >= P_TOP)
    u = -wspd[wind] * np.sin(np.radians(wdir[wind]))
    v = -wspd[wind] * np.cos(np.radians(wdir[wind]))
    ax.barbs(np.full(u.size, 47.0), p[wind], u, v, color="white", length=6, lw=0.6)
    ax.tick_params(colors="lightblue")
    ax.set_title("reference skew-T (matplotlib)", color="white")
    hodo = fig.add_axes([0.77, 0.62, 0.22, 0.22], facecolor="black")
    for r in range(25, 175, 25):
        hodo.add_patch(plt.Circle((0, 0), r, fill=False, color="blue", lw=0.5))
    hodo.plot(u, v, color="white", lw=1)
    hodo.set_xlim(-150, 150)
    hodo.set_ylim(-150, 150)
    hodo.set_xticks([])
    hodo.set_yticks([])
    fig.savefig(out, facecolor="black")
    plt.close(fig)


def main():
    levels = np.loadtxt(sys.argv[1], ndmin=2)
    draw(levels, sys.argv[2])
    if len(sys.argv) > 3:
        n = int(sys.argv[3])
        start = time.perf_counter()
        for _ in range(n):
            draw(levels, sys.argv[2])
        print((time.perf_counter() - start) / n)


if __name__ == "__main__":
    main()
