#!/usr/bin/env python3
"""Builds a saver byte for byte, for the Windows tests that need a name list that no
authoring tool writes (hostile names, which `lagoon pack` refuses).

  make-saver.py --player lagoon.scr --out OUT.scr [--entry NAME DATA]...

--entry: one line of the name list and the file whose bytes are its entry; DATA "-" is an
         empty entry. Names are written as given (CR LF between lines), folders and all.
The file list ini holds one "name=1" key per entry whose bare name ends in .jpg, .bmp, .gif
or .qvp; the settings are all defaults and the UI file has no forms.
"""
import argparse
import os
import re
import struct

MARKER = bytes(c + 1 for c in b"{QVRESROURCE}")


def container(entries):
    out = bytearray(MARKER)
    out += struct.pack("<i", len(entries))
    for data in entries:
        out += struct.pack("<i", len(data))
        out += data
    return bytes(out)


def bare(name):
    return re.split(r"[\\/:]", name)[-1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--player", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--entry", nargs=2, action="append", default=[], metavar=("NAME", "DATA"))
    a = ap.parse_args()

    names, files = [], []
    for name, path in a.entry:
        names.append(name)
        files.append(b"" if path == "-" else open(path, "rb").read())
    pictures = [n for n in names if re.search(r"\.(jpg|jpeg|bmp|gif|qvp)$", bare(n), re.I)]
    file_list = "[FileList]\r\n" + "".join(bare(n) + "=1\r\n" for n in pictures)
    settings = b"[General]\r\n"
    ui_ini = b"[UI]\r\nUIFile=QvGUI.qvu\r\n"
    ui_file = b"0\r\n"

    # Names are taken byte for byte as the command line gave them.
    settings_container = container([os.fsencode(file_list), settings, ui_ini])
    name_list = b"".join(os.fsencode(n) + b"\r\n" for n in names)
    with open(a.out, "wb") as out:
        out.write(open(a.player, "rb").read())
        out.write(container([settings_container, name_list, container(files), ui_file]))


if __name__ == "__main__":
    main()
