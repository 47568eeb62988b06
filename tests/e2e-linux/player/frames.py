"""Small measures of screenshots for the native player's end-to-end tests.

  frames.py dist A B [REGION]   mean absolute difference (0..255) of 16x12 block averages,
                                which smooth out the ripples of moving water
  frames.py light A REGION      the share of pixels in REGION brighter than 200 in every
                                channel (the clock's face and hands)
  frames.py change SECONDS      watches the screen ($DISPLAY) for SECONDS, about a hundred
                                times a second (12 rows of it, in 16 blocks each), for a
                                picture change; prints what it saw and exits 0 when the screen
                                settled on another picture after a sample that was neither
REGION is WxH+X+Y.
"""
import ctypes
import subprocess
import sys
import time


def pixels(path, size=None, region=None):
    args = ["convert", path]
    if region:
        args += ["-crop", region, "+repage"]
    if size:
        args += ["-filter", "box", "-resize", size + "!"]
    args += ["-depth", "8", "rgb:-"]
    return subprocess.run(args, check=True, capture_output=True).stdout


class Screen:
    """The root window's pixels through Xlib, a few rows at a time."""

    def __init__(self):
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x = x
        self.d = x.XOpenDisplay(None)
        if not self.d:
            sys.exit("frames.py: no display")
        self.root = x.XDefaultRootWindow(self.d)
        self.w = x.XDisplayWidth(self.d, 0)
        self.h = x.XDisplayHeight(self.d, 0)

    def thumb(self, rows=12, blocks=16):
        out = []
        bw = self.w // blocks
        for r in range(rows):
            y = int(self.h * (r + 0.5) / rows)
            img = self.x.XGetImage(self.d, self.root, 0, y, self.w, 1, 0xFFFFFFFF, 2)
            data = ctypes.string_at(img.contents.data, self.w * 4)
            self.x.XDestroyImage(img)
            for b in range(blocks):
                seg = data[b * bw * 4:(b + 1) * bw * 4]
                for c in range(3):
                    out.append(sum(seg[c::16]) / (bw / 4))
        return out


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p)]


def dist(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def change(seconds):
    screen = Screen()
    samples = []
    end = time.time() + seconds
    while time.time() < end:
        samples.append(screen.thumb())
        time.sleep(0.005)
    first = samples[0]
    noise = max(dist(first, s) for s in samples[:10])
    limit = 4 * noise + 6
    settled = None
    for i in range(2, len(samples)):
        s = samples[i]
        if dist(first, s) > limit and dist(samples[i - 1], s) < limit and dist(samples[i - 2], s) < limit \
                and all(dist(s, t) < limit for t in samples[i:i + 10]):
            settled = i
            break
    if settled is None:
        print("samples=%d noise=%.2f: the screen never settled on another picture" % (len(samples), noise))
        return 1
    between = [i for i in range(settled) if dist(first, samples[i]) > limit and dist(samples[settled], samples[i]) > limit]
    print("samples=%d noise=%.2f settled=%d between=%d" % (len(samples), noise, settled, len(between)))
    return 0 if between else 1


def main():
    cmd = sys.argv[1]
    if cmd == "dist":
        region = sys.argv[4] if len(sys.argv) > 4 else None
        a = pixels(sys.argv[2], "16x12", region)
        b = pixels(sys.argv[3], "16x12", region)
        print("%.2f" % (sum(abs(x - y) for x, y in zip(a, b)) / len(a)))
    elif cmd == "light":
        data = pixels(sys.argv[2], None, sys.argv[3])
        n = len(data) // 3
        light = sum(1 for i in range(n) if min(data[3 * i:3 * i + 3]) > 200)
        print("%.4f" % (light / n))
    elif cmd == "change":
        sys.exit(change(float(sys.argv[2])))
    else:
        sys.exit("unknown command " + cmd)


main()
