#!/usr/bin/env python3
"""The source tree reads bottom-up: a folder never includes a header of a
folder above it. Prints every upward include and fails on any."""
import glob
import os
import re
import sys

LEVEL = {'core': 0, 'data': 1, 'register': 2, 'lists': 2, 'documents': 2, 'reference': 2,
         'users': 2, 'vendor': 2, 'shell': 3, 'app': 4}
src = os.path.join(sys.argv[1] if len(sys.argv) > 1 else '.', 'src')
files = glob.glob(os.path.join(src, '*', '*.h')) + glob.glob(os.path.join(src, '*', '*.cpp'))
folder_of = {}
for f in files:
    folder_of.setdefault(os.path.basename(f), os.path.basename(os.path.dirname(f)))
bad = []
for f in files:
    here = os.path.basename(os.path.dirname(f))
    if here not in LEVEL:
        bad.append(f'{f}: folder {here} has no place in the layers')
        continue
    with open(f, encoding='utf-8') as fh:
        for m in re.finditer(r'#include "([^"]+)"', fh.read()):
            there = folder_of.get(m.group(1))
            if there in LEVEL and LEVEL[there] > LEVEL[here]:
                bad.append(f'{f} includes {m.group(1)} from src/{there}')
for b in bad:
    print(b)
print(f'{len(files)} files, {len(bad)} upward includes')
sys.exit(1 if bad else 0)
