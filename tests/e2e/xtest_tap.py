#!/usr/bin/env python3
"""Taps a key (by keysym) or the left mouse button ("button") on the X display with XTest, the
press and the release sent in one flush, so the program reads them in one go: a tap far shorter
than a frame.

  xtest_tap.py KEYSYM|button
"""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
display = ctypes.c_void_p(x11.XOpenDisplay(None))
if not display.value:
    sys.exit("xtest_tap: cannot open the X display")
if sys.argv[1] == "button":
    for down in (1, 0):
        xtst.XTestFakeButtonEvent(display, ctypes.c_uint(1), ctypes.c_int(down), ctypes.c_ulong(0))
else:
    keysym = x11.XStringToKeysym(sys.argv[1].encode())
    code = x11.XKeysymToKeycode(display, ctypes.c_ulong(keysym))
    for down in (1, 0):
        xtst.XTestFakeKeyEvent(display, ctypes.c_uint(code), ctypes.c_int(down), ctypes.c_ulong(0))
x11.XSync(display, ctypes.c_int(0))
