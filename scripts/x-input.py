#!/usr/bin/env python3
"""x-input.py ACTION...: sends pointer and key input to the X display in $DISPLAY (XTEST).

Actions, run in order:
  move X Y        puts the pointer at screen point (X, Y)
  click X Y [B]   presses and releases button B (1 left, default; 3 right) at (X, Y)
  press X Y [B]   moves to (X, Y) and presses button B (default 1) without releasing it
  release X Y [B] moves to (X, Y) and releases button B (default 1)
  drag X1 Y1 X2 Y2 [B]
                  presses B at (X1, Y1), moves to (X2, Y2) in small steps (a player's drag,
                  which the game sees as a run of moves) and releases B there
  key NAME...     presses and releases a key by its keysym name (e.g. p, Escape); "Alt_L+p"
                  holds the first key while the second is pressed
"""
import ctypes
import ctypes.util
import sys
import time


def main(argv):
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x-input: cannot open the display")

    def keycode(name):
        sym = x11.XStringToKeysym(name.encode())
        code = x11.XKeysymToKeycode(display, sym) if sym else 0
        if not code:
            sys.exit(f"x-input: no key {name}")
        return code

    args = list(argv)
    while args:
        action = args.pop(0)
        if action in ("move", "click"):
            x, y = int(args.pop(0)), int(args.pop(0))
            xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
            if action == "click":
                button = int(args.pop(0)) if args and args[0].isdigit() else 1
                xtst.XTestFakeButtonEvent(display, button, 1, 0)
                xtst.XTestFakeButtonEvent(display, button, 0, 0)
        elif action in ("press", "release"):
            x, y = int(args.pop(0)), int(args.pop(0))
            button = int(args.pop(0)) if args and args[0].isdigit() else 1
            xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
            xtst.XTestFakeButtonEvent(display, button, 1 if action == "press" else 0, 0)
        elif action == "drag":
            x1, y1, x2, y2 = (int(args.pop(0)) for _ in range(4))
            button = int(args.pop(0)) if args and args[0].isdigit() else 1
            xtst.XTestFakeMotionEvent(display, -1, x1, y1, 0)
            xtst.XTestFakeButtonEvent(display, button, 1, 0)
            steps = max(4, max(abs(x2 - x1), abs(y2 - y1)) // 12)
            for i in range(1, steps + 1):
                x11.XSync(display, 0)
                time.sleep(0.015)  # the game takes each move as its own message, as a hand's are
                xtst.XTestFakeMotionEvent(display, -1, x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps, 0)
            x11.XSync(display, 0)
            time.sleep(0.05)
            xtst.XTestFakeButtonEvent(display, button, 0, 0)
        elif action == "key":
            while args and args[0] not in ("move", "click", "press", "release", "drag", "key"):
                codes = [keycode(k) for k in args.pop(0).split("+")]
                for c in codes:
                    xtst.XTestFakeKeyEvent(display, c, 1, 0)
                for c in reversed(codes):
                    xtst.XTestFakeKeyEvent(display, c, 0, 0)
        else:
            sys.exit(f"x-input: unknown action {action}")
        x11.XSync(display, 0)


if __name__ == "__main__":
    main(sys.argv[1:])
