#!/usr/bin/env python3
"""Plays one game of minas in a pseudo-terminal of 80 x 25: with the
default of 0 mines, option 4 and Enter on the first cell win it; Enter
returns to the menu, 0 leaves, and a key ends the farewell screen."""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

TIMEOUT = 20.0


def main(minas):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("DISPLAY", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.execv(minas, [minas, "--terminal"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = bytearray()

    def read_for(seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([fd], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    return False
                if not chunk:
                    return False
                seen.extend(chunk)
        return True

    def await_text(text):
        start = len(seen)
        deadline = time.monotonic() + TIMEOUT
        while text.encode() not in seen[start:]:
            if time.monotonic() > deadline or not read_for(0.1):
                sys.exit(f"terminal_game: '{text}' never showed; the last output: {bytes(seen[-400:])!r}")

    def settle():
        """Reads until the game writes nothing for half a second."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            before = len(seen)
            if not read_for(0.5) or len(seen) == before:
                return
        sys.exit("terminal_game: the screen never settled")

    def send(keys):
        os.write(fd, keys.encode())

    await_text("Jugar")
    settle()
    send("4")  # play: the board, with the pointer on the first cell
    settle()
    send("\r")  # uncovered: with no mines, every cell opens and the game is won
    settle()
    send("\r")  # back to the menu
    await_text("Jugar")
    settle()
    send("0")  # leave: the farewell screen
    await_text("CARRIER")
    settle()
    send(" ")
    deadline = time.monotonic() + TIMEOUT
    while read_for(0.1):
        if time.monotonic() > deadline:
            sys.exit("terminal_game: the game did not end after the farewell")
    _, status = os.waitpid(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit(f"terminal_game: minas ended with status {status}")


if __name__ == "__main__":
    main(sys.argv[1])
