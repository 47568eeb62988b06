"""Small measures of screenshots for the native player's end-to-end tests.

  frames.py dist A B [REGION]   mean absolute difference (0..255) of 16x12 block averages,
                                which smooth out the ripples of moving water
  frames.py light A REGION      the share of pixels in REGION brighter than 200 in every
                                channel (the clock's face and hands)
REGION is WxH+X+Y.
"""
import subprocess
import sys


def pixels(path, size=None, region=None):
    args = ["convert", path]
    if region:
        args += ["-crop", region, "+repage"]
    if size:
        args += ["-filter", "box", "-resize", size + "!"]
    args += ["-depth", "8", "rgb:-"]
    return subprocess.run(args, check=True, capture_output=True).stdout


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
    else:
        sys.exit("unknown command " + cmd)


main()
