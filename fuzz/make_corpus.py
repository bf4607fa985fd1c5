#!/usr/bin/env python3
"""Lays out the harnesses' seed corpora: <out>/<harness>/ from the files the program
ships (the program folder of a build), the data folder, the seeds fuzz_seeds writes with
the program's own writers and the hand-made seeds in fuzz/corpus/<harness>/.

    make_corpus.py --program <build/bin> --data <data> --seeds <fuzz/corpus> \
                   --seeds <fuzz_seeds output> --out <dir>

Large shipped files are cut to seeds a fuzzer can work with: the ephemeris table keeps
its head and directory with the first samples of every table, a day file its first days.
"""
import argparse
import glob
import os
import shutil
import struct

HEAD_SIZE = 288
RECORD_SIZE = 48
TABLE_SAMPLES = 64      # samples kept of each table
MIN_SAMPLES = 7
DAY_FILE_DAYS = 64      # days kept of a day file (the harness repeats them)


def small_table(data):
    """The table file with every table cut to its first TABLE_SAMPLES samples."""
    sig, ver, start, end, area, directory, count = struct.unpack_from('<hhddiih', data, 0)
    records = []
    span = end - start
    for r in range(count):
        rec = bytearray(data[directory + RECORD_SIZE * r:directory + RECORD_SIZE * (r + 1)])
        step, = struct.unpack_from('<d', rec, 8)
        first, samples = struct.unpack_from('<ii', rec, 16)
        keep = min(samples, TABLE_SAMPLES)
        records.append((rec, first, keep))
        span = min(span, (keep - MIN_SAMPLES) * step)
    head = bytearray(data[:HEAD_SIZE])
    words = bytearray()
    out_records = bytearray()
    for rec, first, keep in records:
        struct.pack_into('<ii', rec, 16, len(words) // 4, keep)
        words += data[area + 4 * first:area + 4 * (first + keep)]
        out_records += rec
    new_directory = HEAD_SIZE
    new_area = HEAD_SIZE + len(out_records)
    struct.pack_into('<hhddiih', head, 0, sig, ver, start, start + span, new_area, new_directory, count)
    return bytes(head) + bytes(out_records) + bytes(words)


def put(out, harness, name, payload):
    folder = os.path.join(out, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(payload)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--program', required=True)
    parser.add_argument('--data', required=True)
    parser.add_argument('--seeds', action='append', default=[])
    parser.add_argument('--out', required=True)
    args = parser.parse_args()

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)

    # Seeds laid out by harness: written by the program, or hand-made in its formats.
    for seeds in args.seeds:
        for folder in sorted(glob.glob(os.path.join(seeds, '*'))):
            if os.path.isdir(folder):
                for path in sorted(glob.glob(os.path.join(folder, '*'))):
                    with open(path, 'rb') as f:
                        put(args.out, os.path.basename(folder), os.path.basename(path), f.read())

    # Shipped text files, whole.
    for harness, name in (('symbolism', 'symbolism.txt'), ('error_messages', 'errormsg.txt'),
                          ('symbol_files', 'symbols1.txt'), ('symbol_files', 'symbolslinkages1.txt')):
        path = os.path.join(args.data, name)
        if os.path.isfile(path):
            with open(path, 'rb') as f:
                put(args.out, harness, name, f.read())

    # The sample exports the database creators read, each after the byte that picks its kind.
    kinds = ('first_trade_dates', 'pitchers', 'mlb_players', 'nba_players', 'nfl_players', 'nhl_players')
    for path in sorted(glob.glob(os.path.join(args.data, 'DatabaseFiles', 'sample_*'))):
        kind = os.path.splitext(os.path.basename(path))[0][len('sample_'):]
        if kind in kinds:
            with open(path, 'rb') as f:
                put(args.out, 'export_files', os.path.basename(path), bytes([kinds.index(kind)]) + f.read())

    # The generated star list and one star's value file.
    stars = os.path.join(args.program, 'FixedStars')
    for name in ('fixed star list.txt', 'Aldebaranl.eph'):
        path = os.path.join(stars, name)
        if os.path.isfile(path):
            with open(path, 'rb') as f:
                put(args.out, 'fixed_stars', name.replace(' ', '_'), f.read())

    # The generated ephemeris files, cut small.
    table = os.path.join(args.program, 'veskeph', 'ephem000.dat')
    if os.path.isfile(table):
        with open(table, 'rb') as f:
            put(args.out, 'table_file', 'ephem000.dat', small_table(f.read()))
    for path in sorted(glob.glob(os.path.join(args.program, 'veskeph', '*1900geo.eph')))[:2]:
        with open(path, 'rb') as f:
            put(args.out, 'day_file', os.path.basename(path), f.read(8 * DAY_FILE_DAYS))


if __name__ == '__main__':
    main()
