#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Packs the program's icon pictures (data/icons/velmora-<size>.png, rendered from velmora.svg by
tools/icons/render-icons.sh) into a Windows .ico file, each picture stored as PNG (Windows Vista
and later read PNG pictures inside .ico files).

    tools/windows/make-icon.py OUT.ico"""
import pathlib
import struct
import sys

SIZES = (16, 24, 32, 48, 64, 256)
ICONS = pathlib.Path(__file__).resolve().parent.parent.parent / "data" / "icons"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-icon.py OUT.ico")
    pictures = [(ICONS / f"velmora-{size}.png").read_bytes() for size in SIZES]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for size, png in zip(SIZES, pictures):
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit(f"velmora-{size}.png is not a PNG picture")
        side = 0 if size == 256 else size  # 0 stands for 256 in the directory
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    pathlib.Path(sys.argv[1]).write_bytes(header + entries + b"".join(pictures))


if __name__ == "__main__":
    main()
