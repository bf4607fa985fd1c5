#!/usr/bin/env python3
"""Summarises one kind of event from event_accuracy --events files by ranges of years.

For each range (by the year of the library's event; of the program's for an extra one):
the library's events, the program's, the matched pairs, how many of these lie more than
a given number of minutes apart, the median and the worst difference with its event and
the program's moment, and the events missed and listed in excess.

    summarise_events.py --kind "geo Node stations (derivative of the positions)" \
        --ranges 1750-1799,1800-1849,1850-1900,1901-2049 FILE...
"""
import argparse
import statistics


def year_of(event):
    # "node  rx  1762-05-01 02:54": the date is the last but one field.
    return int(event.split()[-2][:4])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kind", required=True)
    parser.add_argument("--ranges", required=True, help="first-last,first-last,...")
    parser.add_argument("--over", type=float, default=5.0, help="minutes")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    ranges = [tuple(int(y) for y in r.split("-")) for r in args.ranges.split(",")]
    rows = []
    for name in args.files:
        with open(name, encoding="utf-8") as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 4 and fields[0] == args.kind:
                    rows.append(fields)
    print(f"{args.kind}; more than {args.over:g} minutes apart")
    for first, last in ranges:
        inside = [r for r in rows if first <= year_of(r[3]) <= last]
        matches = sorted((float(r[2]), r[3], r[4]) for r in inside if r[1] == "match")
        missed = [r[3] for r in inside if r[1] == "missed"]
        extra = [r[3] for r in inside if r[1] == "extra"]
        over = sum(1 for m in matches if m[0] > args.over)
        median = statistics.median(m[0] for m in matches) if matches else 0
        worst = matches[-1] if matches else (0, "", "")
        print(
            f"{first}-{last}: library {len(matches) + len(missed)}, listed {len(matches) + len(extra)}, "
            f"matched {len(matches)}, over {over}, median {median:.2f}, "
            f"worst {worst[0]:.1f} ({worst[1]}, {worst[2]}), missed {len(missed)}, extra {len(extra)}"
        )
        for m in matches[-4:-1][::-1]:
            print(f"    next: {m[0]:.1f} ({m[1]}, {m[2]})")


if __name__ == "__main__":
    main()
