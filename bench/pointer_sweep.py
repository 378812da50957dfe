#!/usr/bin/env python3
"""Strums from outside: with the button held, the pointer sweeps up and down between two heights
at one x, a step of STEP pixels 100 times a second (a mouse's report rate), for SECONDS, through
XTest as a user's hand would move it. DISPLAY names the X server.

  pointer_sweep.py X TOP BOTTOM SECONDS [STEP]
"""
import ctypes
import sys
import time

RATE = 100


def main():
    x, top, bottom, seconds = (int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]),
                               float(sys.argv[4]))
    step = int(sys.argv[5]) if len(sys.argv) > 5 else 8
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("pointer_sweep: cannot open the X display")
    display = ctypes.c_void_p(display)

    def move(y):
        xtst.XTestFakeMotionEvent(display, ctypes.c_int(-1), ctypes.c_int(x), ctypes.c_int(y),
                                  ctypes.c_ulong(0))
        x11.XFlush(display)

    def button(down):
        xtst.XTestFakeButtonEvent(display, ctypes.c_uint(1), ctypes.c_int(down), ctypes.c_ulong(0))
        x11.XSync(display, ctypes.c_int(0))

    y, direction = top, 1
    move(y)
    button(True)
    start = time.monotonic()
    ticks = 0
    while time.monotonic() - start < seconds:
        ticks += 1
        y += direction * step
        if y >= bottom or y <= top:
            y = max(top, min(bottom, y))
            direction = -direction
        move(y)
        # Steps on a fixed clock, so a slow moment does not slow the sweep after it.
        time.sleep(max(0.0, start + ticks / RATE - time.monotonic()))
    button(False)


if __name__ == "__main__":
    main()
