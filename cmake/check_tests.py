#!/usr/bin/env python3
# check_tests.py <ctest> <build folder>
# Every test of the build has exactly one of the labels unit, window, fuzz, layout, long, and runs
# with a home of its own: HOME and the four XDG folders set, each inside
# <build>/test-homes/, the runtime folder of mode 0700. Fails naming each test that does
# not, and what it lacks.
import json
import os
import stat
import subprocess
import sys

LABELS = {"unit", "window", "fuzz", "layout", "long"}
FOLDERS = ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR")

ctest, build = sys.argv[1], os.path.realpath(sys.argv[2])
homes = os.path.join(build, "test-homes") + os.sep
listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True, capture_output=True, text=True)
tests = json.loads(listing.stdout)["tests"]

faults = []
counts = {label: 0 for label in LABELS}
for test in tests:
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    labels = properties.get("LABELS", [])
    if len(labels) != 1 or labels[0] not in LABELS:
        faults.append(f"{test['name']}: labels {labels}, not exactly one of {sorted(LABELS)}")
    else:
        counts[labels[0]] += 1
    environment = dict(e.split("=", 1) for e in properties.get("ENVIRONMENT", []) if "=" in e)
    for name in FOLDERS:
        folder = environment.get(name)
        if folder is None or not os.path.realpath(folder).startswith(homes):
            faults.append(f"{test['name']}: {name} is {folder!r}, not a folder in {homes}")
        elif not os.path.isdir(folder):
            faults.append(f"{test['name']}: {name} {folder} does not exist")
        elif name == "XDG_RUNTIME_DIR" and stat.S_IMODE(os.stat(folder).st_mode) != 0o700:
            faults.append(f"{test['name']}: {folder} is not of mode 0700")

if faults:
    print("\n".join(faults))
    sys.exit(1)
print(f"{len(tests)} tests, each with one label and its own home: "
      + ", ".join(f"{label} {counts[label]}" for label in sorted(LABELS)))
