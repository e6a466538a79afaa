#!/usr/bin/env python3
"""Frame rate of the home screen, a Classic match and the island in a window under a virtual display
(the software GL driver where there is no GPU), at a large phone's 720 x 1560.

    python3 scripts/screen-fps.py BIN [BIN ...] [--rounds N] [--cores 12,13] [--screens home,match]

Scripted runs step a fixed frame time (1/60 s) and draw as fast as they can, so the real time a
stay of N game seconds takes, over N x 60 frames, is what a frame costs. The script marks the stay's
start and end (value scene); the processor time the game and its display server used in between
(all their threads: a software rasteriser's too) is read from /proc, so that a figure is had for any
build; the draw calls come from the renderer's log (TW_RENDER_STATS=1). Several binaries are run in
turn, screen by screen and round by round, so that a load that comes and goes on a shared machine
falls on all of them alike; the summary gives each one's median.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SCENARIOS = {
    'home': 'wait 6\n',
    'match': 'wait 5\ntap Canvas/ClassicMode\nwait 8\n',
    'island': 'wait 5\nload Build\nwait 4\n',
}
LINE = re.compile(r'render: (\d+) draw calls.*?frame ([0-9.]+) ms(?:, own ([0-9.]+) ms, processor ([0-9.]+) ms)?')


def descendants(root):
    """The pids under `root`, with their command names."""
    children = {}
    for d in os.listdir('/proc'):
        if d.isdigit():
            try:
                with open('/proc/%s/stat' % d) as f:
                    fields = f.read().rsplit(')', 1)[1].split()
                with open('/proc/%s/comm' % d) as f:
                    comm = f.read().strip()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append((int(d), comm))
    out, todo = [], [root]
    while todo:
        for pid, comm in children.get(todo.pop(), []):
            out.append((pid, comm))
            todo.append(pid)
    return out


def cpu_seconds(pids):
    total = 0.0
    for pid in pids:
        try:
            with open('/proc/%d/stat' % pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')
        except OSError:
            pass
    return total


def run(binary, screen, seconds, size, cores, work):
    script = os.path.join(work, screen + '.txt')
    with open(script, 'w') as f:
        f.write(SCENARIOS[screen] + 'value scene\nwait %d\nvalue scene\n' % seconds)
    data = os.path.join(work, 'data')
    shutil.rmtree(data, ignore_errors=True)
    width, height = size.split('x')
    command = ['xvfb-run', '-a', '-s', '-screen 0 1280x1700x24', binary, '--width', width, '--height', height,
               '--data-dir', data, '--autopilot', '--script', script]
    if cores:
        command = ['taskset', '-c', cores] + command
    env = dict(os.environ, TW_RENDER_STATS='1', SDL_AUDIODRIVER='dummy')
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    marks, lines, text = [], [], []
    for line in proc.stdout:
        text.append(line)
        if 'scene = ' in line:
            # The game and its display server: what showing its frames costs.
            pids = [pid for pid, comm in descendants(proc.pid) if comm in ('tidewhirl', 'Xvfb')]
            marks.append((time.monotonic(), cpu_seconds(pids)))
        elif len(marks) == 1:
            m = LINE.search(line)
            if m:
                lines.append(m)
    if proc.wait() != 0 or len(marks) < 2:
        sys.exit('%s %s failed:\n%s' % (binary, screen, ''.join(text)))
    frames = seconds * 60  # scripted runs step 1/60 s a frame
    ms = (marks[1][0] - marks[0][0]) * 1000.0 / frames
    cpu = (marks[1][1] - marks[0][1]) * 1000.0 / frames
    calls = sorted({int(m.group(1)) for m in lines[1:]})
    return {'ms': ms, 'fps': 1000.0 / ms, 'calls': calls, 'cpu': cpu}


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('binaries', nargs='+')
    p.add_argument('--rounds', type=int, default=1)
    p.add_argument('--cores', default='')
    p.add_argument('--screens', default='home,match,island')
    p.add_argument('--seconds', type=int, default=20, help='game seconds on each screen')
    p.add_argument('--size', default='720x1560')
    a = p.parse_args()
    screens = a.screens.split(',')
    results = {}
    with tempfile.TemporaryDirectory() as work:
        for r in range(1, a.rounds + 1):
            for screen in screens:
                for b in a.binaries:
                    res = run(b, screen, a.seconds, a.size, a.cores, work)
                    results.setdefault((screen, b), []).append(res)
                    cpu = ', %.2f ms processor' % res['cpu']
                    print('%-7s round %d %s: %6.1f fps, %6.2f ms a frame%s, %s draw calls' % (
                        screen, r, b, res['fps'], res['ms'], cpu, '/'.join(map(str, res['calls']))), flush=True)
    print('\nmedians over %d round(s):' % a.rounds)
    for screen in screens:
        for b in a.binaries:
            rs = results.get((screen, b), [])
            if not rs:
                continue
            fps = statistics.median(x['fps'] for x in rs)
            ms = statistics.median(x['ms'] for x in rs)
            calls = sorted({c for x in rs for c in x['calls']})
            cpu = statistics.median(x['cpu'] for x in rs)
            print('%-7s %6.1f fps  %6.2f ms a frame  (%.1f-%.1f fps)  %6.2f ms processor  %s draw calls  %s' % (
                screen, fps, ms, min(x['fps'] for x in rs), max(x['fps'] for x in rs), cpu,
                '/'.join(map(str, calls)), b))


if __name__ == '__main__':
    main()
