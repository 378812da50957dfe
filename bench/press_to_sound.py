#!/usr/bin/env python3
"""Press-to-sound latency of a program recording through SDL's disk audio driver, measured from
outside: an XTest key press or mouse click, then the recording file watched as it grows (it must
be unbuffered, see unbuffered_recording.cpp); the latency of a press is the time at which the
buffer holding the note's first sound reached the file, plus that sound's place in the buffer,
less the time of the press. Before each press it waits until the recording is silent, then a
random moment.

  press_to_sound.py RECORDING key KEYSYM COUNT
  press_to_sound.py RECORDING click X,Y[;X,Y...] COUNT

Prints one latency in milliseconds per line, or "lost" for a press that sounded nothing within
a second. DISPLAY names the X server.
"""
import array
import ctypes
import os
import random
import sys
import time

RATE = 48000
FRAME_BYTES = 8  # stereo 32-bit float
SOUND = 0.02  # first sound: a sample above -34 dBFS
SILENT = 0.002
POLL_SECONDS = 0.0002


class XTest:
    def __init__(self):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        for name in ("XTestFakeKeyEvent", "XTestFakeButtonEvent", "XTestFakeMotionEvent"):
            getattr(self.xtst, name).argtypes = None
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("press_to_sound: cannot open the X display")
        self.display = ctypes.c_void_p(self.display)

    def keycode(self, keysym):
        return self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(keysym.encode()))

    def key(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.display, ctypes.c_uint(code), ctypes.c_int(down),
                                    ctypes.c_ulong(0))
        self.x11.XFlush(self.display)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, ctypes.c_int(-1), ctypes.c_int(x),
                                       ctypes.c_int(y), ctypes.c_ulong(0))
        self.x11.XSync(self.display, ctypes.c_int(0))

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.display, ctypes.c_uint(1), ctypes.c_int(down),
                                       ctypes.c_ulong(0))
        self.x11.XFlush(self.display)


def samples(data):
    values = array.array("f")
    values.frombytes(data[: len(data) // 4 * 4])
    return values


def wait_for_silence(fd, seconds=3.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        size = os.fstat(fd).st_size
        tail = 20 * RATE // 1000 * FRAME_BYTES
        if size >= tail and max(map(abs, samples(os.pread(fd, tail, size - tail)))) < SILENT:
            return
        time.sleep(0.01)


# The time from `pressed` to the first sound written after byte `base`, in seconds; None when
# nothing sounded within a second.
def first_sound(fd, base, pressed):
    seen = base
    while time.monotonic() < pressed + 1.0:
        size = os.fstat(fd).st_size // FRAME_BYTES * FRAME_BYTES
        if size > seen:
            arrived = time.monotonic()
            values = samples(os.pread(fd, size - seen, seen))
            for i, v in enumerate(values):
                if abs(v) > SOUND:
                    return arrived - pressed + (i // 2) / RATE
            seen = size
        time.sleep(POLL_SECONDS)
    return None


def main():
    recording, kind, target, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    x = XTest()
    fd = os.open(recording, os.O_RDONLY)
    points = [tuple(map(int, p.split(","))) for p in target.split(";")] if kind == "click" else []
    code = x.keycode(target) if kind == "key" else 0
    for n in range(count):
        if points:
            x.move(*points[n % len(points)])
            time.sleep(0.03)
        wait_for_silence(fd)
        # The silence is seen just after a buffer reached the file; a random pause of up to two
        # buffers at 512 frames lets the presses fall anywhere in the card's cycle, as a
        # player's do, rather than at one phase of it.
        time.sleep(random.uniform(0.0, 0.025))
        base = os.fstat(fd).st_size // FRAME_BYTES * FRAME_BYTES
        if points:
            x.button(True)
        else:
            x.key(code, True)
        latency = first_sound(fd, base, time.monotonic())
        time.sleep(0.03)
        if points:
            x.button(False)
        else:
            x.key(code, False)
        print("lost" if latency is None else f"{latency * 1000:.3f}", flush=True)
        time.sleep(0.05)


if __name__ == "__main__":
    main()
