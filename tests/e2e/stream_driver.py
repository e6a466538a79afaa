#!/usr/bin/env python3
"""Steers the game in a closed loop through a streamed script: one line is written, its answer is
awaited on the game's output, and the next line is chosen from it. A game that reads the whole
stream before running it never answers the first question, and the wait for it times out.

Usage: stream_driver.py BIN stdin|pipe
"""
import os
import select
import subprocess
import sys
import tempfile
import time

ANSWER_SECONDS = 30


class Game:
    def __init__(self, binary, how, folder):
        args = [binary, "--headless", "--seed", "7", "--data-dir", os.path.join(folder, "data")]
        self.writer = None
        if how == "stdin":
            self.proc = subprocess.Popen(args + ["--script", "-"], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            self.writer = self.proc.stdin
        else:
            fifo = os.path.join(folder, "script.fifo")
            os.mkfifo(fifo)
            self.proc = subprocess.Popen(args + ["--script", fifo], stdin=subprocess.DEVNULL,
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            self.writer = open(fifo, "wb", buffering=0)
        self.out = self.proc.stdout.fileno()
        self.pending = b""
        self.seen = []

    def send(self, line):
        self.writer.write(line.encode() + b"\n")
        self.writer.flush()

    def next_line(self, deadline):
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.out], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.out, 65536)
            if not chunk:
                return None
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        text = line.decode(errors="replace")
        self.seen.append(text)
        return text

    def ask(self, name):
        """Writes `value NAME` and returns the value the game prints for it."""
        self.send("value " + name)
        deadline = time.monotonic() + ANSWER_SECONDS
        while True:
            line = self.next_line(deadline)
            if line is None:
                fail("no answer to 'value %s' within %d s" % (name, ANSWER_SECONDS), self)
            mark = "] %s = " % name
            if mark in line:
                return line.split(mark, 1)[1]

    def finish(self):
        try:
            self.writer.close()
        except BrokenPipeError:
            pass
        self.proc.stdin = None  # closed above: the end of the script
        rest, _ = self.proc.communicate(timeout=ANSWER_SECONDS)
        self.seen += (self.pending + rest).decode(errors="replace").splitlines()
        return self.proc.returncode


def fail(why, game):
    print("FAIL: " + why)
    print("\n".join(game.seen[-5:]))
    game.proc.kill()
    sys.exit(1)


def steer(binary, how, folder):
    game = Game(binary, how, folder)
    game.send("wait 4")
    if game.ask("scene") != "Home":
        fail("the boot screen did not lead home", game)
    # The next line depends on the last answer.
    gold = int(game.ask("home.gold"))
    game.send("set gold %d" % (gold + 123))
    if game.ask("home.gold") != str(gold + 123):
        fail("set gold from the answer did not hold", game)
    game.send("tap Canvas/ClassicMode")
    for tries in range(200):
        if game.ask("scene") == "Main":
            break
        game.send("frames 5")
    else:
        fail("the match never started", game)
    game.send("quit")
    code = game.finish()
    if code != 0:
        fail("exit %d after quit" % code, game)
    print("ok: %s steered in a closed loop (%d questions to reach the match)" % (how, tries + 1))


def refused(binary, how, folder, line, want):
    """A wrong line arriving mid-run fails the run and ends it."""
    game = Game(binary, how, folder)
    game.send("frames 2")
    game.ask("scene")
    try:
        game.send(line)
        game.send("wait 100")
    except BrokenPipeError:
        pass
    code = game.finish()
    if code != 1 or not any(want in l for l in game.seen):
        fail("'%s...' gave exit %d, wanted 1 and '%s'" % (line[:20], code, want), game)
    print("ok: %s refused '%s...' (exit %d)" % (how, line[:20], code))


def main():
    binary, how = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        steer(binary, how, folder)
    for line, want in [("bogus 1", "Script line 3: unknown command 'bogus'"),
                       ("print " + "x" * 5000, "Script line 3: longer than 4096 bytes")]:
        with tempfile.TemporaryDirectory() as folder:
            refused(binary, how, folder, line, want)


if __name__ == "__main__":
    main()
