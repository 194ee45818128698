#!/usr/bin/env python3
"""The figures of bench/README.md from one or more qv_bench JSON outputs written with every repetition
(--benchmark_out=FILE with --benchmark_repetitions=N, without --benchmark_report_aggregates_only).

Each time is given as the range of all repetitions of all files; each ratio as the range of the ratios
of repetitions with the same index in the same file, and beside it the range of the ratio of the
medians of each file; the ratio counters of the benchmarks that time their floor in their own loop as
the range of those counters.

    bench/figures.py run1.json run2.json ...
"""
import collections
import json
import statistics
import sys

SECONDS = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}
COUNTERS = ('ratio', 'floor_ms', 'rss_MB', 'rss_growth_MB', 'pages', 'texts', 'lines')

# (benchmark, its floor) as the README's ratio tables give them.
RATIOS = [(f'{a}/{n}', f'{b}/{n}')
          for a, b in (('BM_LookupStep', 'BM_LookupStep_Raw'), ('BM_SeekOpen', 'BM_LookupStep_Raw'),
                       ('BM_NearestSeek', 'BM_NearestSeek_Raw'), ('BM_RangeWalk', 'BM_RangeWalk_Raw'))
          for n in (1000, 100000, 1000000)]
RATIOS += [(f'{a}/{n}', f'{b}/{n}')
           for a, b in (('BM_PrintLibri', 'BM_PrintLibri_Walk'), ('BM_PrintLibri', 'BM_PrintLibri_WalkMeasuringEach'))
           for n in (10000, 100000, 1000000)]
RATIOS += [('BM_AppendPost_Raw/100000', 'BM_AppendPost_RawFull/100000'),
           ('BM_GridOpenFirstPage', 'BM_GridOpenFirstPage_Table'), ('BM_GridPageDown', 'BM_GridPageDown_Table'),
           ('BM_GridStockRange', 'BM_GridOpenFirstPage')]


def name(run_name):
    return run_name.replace('/manual_time', '')


def load(paths):
    runs = []
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        times = collections.defaultdict(dict)  # benchmark -> repetition -> seconds
        counters = collections.defaultdict(lambda: collections.defaultdict(list))
        for b in data['benchmarks']:
            if b.get('run_type') != 'iteration':
                continue
            times[name(b['run_name'])][b.get('repetition_index', 0)] = b['real_time'] * SECONDS[b['time_unit']]
            for counter in COUNTERS:
                if counter in b:
                    counters[name(b['run_name'])][counter].append(b[counter])
        runs.append((times, counters))
    return runs


def shown(seconds):
    if seconds >= 1:
        return f'{seconds:.2f} s'
    if seconds >= 1e-3:
        return f'{seconds * 1e3:.3g} ms'
    return f'{seconds * 1e6:.3g} µs'


def main(paths):
    runs = load(paths)
    benchmarks = sorted({b for times, _ in runs for b in times})
    print(f'{len(runs)} runs, repetitions per benchmark:',
          sorted({len(times[b]) for times, _ in runs for b in times}))
    print('\ntimes (all repetitions)')
    for b in benchmarks:
        values = [v for times, _ in runs for v in times.get(b, {}).values()]
        print(f'  {b:42s} {shown(min(values))} – {shown(max(values))}')
    print('\ncounters (all repetitions)')
    for b in benchmarks:
        merged = collections.defaultdict(list)
        for _, counters in runs:
            for counter, values in counters.get(b, {}).items():
                merged[counter] += values
        for counter, values in merged.items():
            print(f'  {b:42s} {counter} {min(values):.4g} – {max(values):.4g}')
    print('\nratios: repetitions paired by index (medians of each run)')
    for a, b in RATIOS:
        both = [times for times, _ in runs if a in times and b in times]
        ratios = [times[a][i] / times[b][i] for times in both for i in times[a] if i in times[b]]
        medians = [statistics.median(times[a].values()) / statistics.median(times[b].values()) for times in both]
        if ratios:
            print(f'  {a} / {b}: {min(ratios):.2f} – {max(ratios):.2f} ({min(medians):.2f} – {max(medians):.2f})')


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
