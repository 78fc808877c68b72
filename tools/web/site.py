#!/usr/bin/env python3
"""Writes the folder of static files that serves the game in a browser.

Every file a page loads is asked for under the build's version (velmora.js?v=...), and the
service worker keeps them in a cache named after it, so neither an HTTP cache nor the
worker's cache can give a page the files of two builds. The version is a hash of the files.

    site.py --build BUILD --page PAGE --out SITE --icons ICONS
"""

import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

PROGRAM = ["velmora.js", "velmora.wasm", "velmora.data"]
PAGE = ["index.html", "page.js", "velmora.css", "sw.js", "manifest.webmanifest"]
ICONS = ["icon-192.png", "icon-512.png"]
# Asked for under the version: what the page loads itself.
VERSIONED = ["page.js", "velmora.css"] + PROGRAM
TEMPLATED = {"index.html", "page.js", "sw.js"}
# Pictures are compressed in their own format already.
STORED_AS_IS = (".png",)


def brotli_of(data):
    """The file compressed with Brotli at its best, as the server sends it to a browser that
    takes it; None without Debian's brotli tool."""
    tool = shutil.which("brotli")
    if not tool:
        return None
    return subprocess.run([tool, "-q", "11", "-c"], input=data, stdout=subprocess.PIPE,
                          check=True).stdout


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--icons", required=True)
    args = parser.parse_args()

    sources = {}
    for name in PROGRAM:
        sources[name] = os.path.join(args.build, name)
    for name in PAGE:
        sources[name] = os.path.join(args.page, name)
    for name in ICONS:
        sources[name] = os.path.join(args.icons, name)
    missing = [path for path in sources.values() if not os.path.isfile(path)]
    if missing:
        sys.exit("site.py: missing " + ", ".join(missing))

    contents = {name: read(path) for name, path in sources.items()}
    digest = hashlib.sha256()
    for name in sorted(contents):
        digest.update(name.encode() + b"\0" + contents[name] + b"\0")
    version = digest.hexdigest()[:16]

    files = ["./", "index.html", "manifest.webmanifest"] + ICONS
    files += [name + "?v=" + version for name in VERSIONED]
    for name in TEMPLATED:
        text = contents[name].decode("utf-8")
        text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(files))
        text = text.replace("@SIZES@", json.dumps({name: len(contents[name]) for name in PROGRAM}))
        contents[name] = text.encode("utf-8")

    # Written beside the old site and put in its place whole.
    staging = args.out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    brotli = {}
    for name, data in contents.items():
        with open(os.path.join(staging, name), "wb") as f:
            f.write(data)
        # Beside each file its Brotli copy, which serve.py sends where the browser takes it:
        # a sixth smaller than gzip for the program.
        packed = None if name.endswith(STORED_AS_IS) else brotli_of(data)
        if packed is not None and len(packed) < len(data):
            brotli[name] = packed
            with open(os.path.join(staging, name + ".br"), "wb") as f:
                f.write(packed)
    old = args.out + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(args.out):
        os.rename(args.out, old)
    os.rename(staging, args.out)
    shutil.rmtree(old, ignore_errors=True)

    # What a first visit downloads, compressed as a server compresses it (gzip; the icons and
    # the manifest come later, when the browser wants them).
    first = ["index.html"] + VERSIONED + ["sw.js"]
    gzipped = sum(len(gzip.compress(contents[name], 9)) for name in first)
    packed = sum(len(brotli.get(name, contents[name])) for name in first)
    print("site: %s (version %s), first visit %.0f KB compressed (gzip), %s"
          % (args.out, version, gzipped / 1024,
             "%.0f KB with Brotli" % (packed / 1024) if brotli else "no Brotli copies"))


if __name__ == "__main__":
    main()
