"""A real DOS for the tests: the FreeDOS kernel and FreeCOM booted from the
floppy beside this file, in qemu-system-i386 without a display.

One `Machine` is one boot: a copy of the floppy whose AUTOEXEC.BAT runs the
caller's batch lines, and a hard disk C: with one FAT16 partition holding the
caller's files. While it runs, the caller reads the text screen (video memory
through qemu's QMP socket) and sends key presses; once the batch lines are
done, QEXIT.COM ends qemu, and the files of C: are copied back to the host.
"""
import gzip
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
FLOPPY = HERE / "fd144.img.gz"

# QEXIT.COM: mov al,2Ah / out 0F4h,al / ret. qemu's isa-debug-exit device
# ends the emulator with status 2*2Ah+1 when the byte reaches port F4h.
QEXIT_COM = bytes([0xB0, 0x2A, 0xE6, 0xF4, 0xC3])
QEXIT_STATUS = 2 * 0x2A + 1

SECTOR = 512
PARTITION_START = 63          # sectors, the classic first track
DISK_SECTORS = 16 * 63 * 64   # 32 MB: 64 cylinders of 16 heads of 63 sectors

CONFIG_SYS = "SWITCHES=/N /F\r\nFILES=20\r\nSHELL=A:\\COMMAND.COM A:\\ /E:1024 /P\r\n"

# Key names of the tests -> qemu key codes (QKeyCode).
NAMED_KEYS = {
    "Enter": "ret", "Esc": "esc", "Up": "up", "Down": "down", "Left": "left",
    "Right": "right", "PgUp": "pgup", "PgDn": "pgdn", "Home": "home", "End": "end",
    "Backspace": "backspace", "Del": "delete",
}
CHAR_KEYS = {" ": "spc", ".": "dot", "-": "minus", "\\": "backslash", ";": "semicolon",
             "=": "equal", "/": "slash", ",": "comma"}


def tool(name):
    # mkfs.fat lives in sbin, which a user's PATH may lack.
    path = shutil.which(name, path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin")
    if path is None:
        raise RuntimeError(f"missing test tool: {name} (tools/setup.sh installs it)")
    return path


def mtools_env():
    # The partition's geometry is ours, not a floppy's: no checks on it.
    return dict(os.environ, MTOOLS_SKIP_CHECK="1", MTOOLS_NO_VFAT="1")


def mcopy(*args):
    subprocess.run([tool("mcopy"), *args], check=True, env=mtools_env(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_floppy(path, autoexec_lines):
    path.write_bytes(gzip.decompress(FLOPPY.read_bytes()))
    folder = path.parent
    (folder / "CONFIG.SYS").write_bytes(CONFIG_SYS.encode("ascii"))
    autoexec = "".join(line + "\r\n" for line in autoexec_lines)
    (folder / "AUTOEXEC.BAT").write_bytes(autoexec.encode("ascii"))
    (folder / "QEXIT.COM").write_bytes(QEXIT_COM)
    for name in ("CONFIG.SYS", "AUTOEXEC.BAT", "QEXIT.COM"):
        mcopy("-o", "-i", str(path), str(folder / name), "::" + name)


HEADS, TRACK_SECTORS = 16, 63  # the geometry the BIOS reports for this disk


def chs(lba):
    cylinder, rest = divmod(lba, HEADS * TRACK_SECTORS)
    head, sector = divmod(rest, TRACK_SECTORS)
    return bytes([head, (sector + 1) | ((cylinder >> 8) << 6), cylinder & 0xFF])


def partition_entry(start, count):
    # The kernel checks the CHS fields against the LBA ones and warns when
    # they differ, so both are given. Type 04h: FAT16 of fewer than 65536 sectors.
    return (bytes([0x00]) + chs(start) + bytes([0x04]) + chs(start + count - 1)
            + struct.pack("<II", start, count))


def make_hard_disk(path, files):
    """A disk of one FAT16 partition; files maps DOS paths ("A/B.TXT", or
    "A/" for a folder) to their bytes."""
    count = DISK_SECTORS - PARTITION_START
    with open(path, "wb") as disk:
        disk.truncate(DISK_SECTORS * SECTOR)
        mbr = bytearray(SECTOR)
        mbr[446:462] = partition_entry(PARTITION_START, count)
        mbr[510:512] = b"\x55\xAA"
        disk.write(mbr)
    subprocess.run([tool("mkfs.fat"), "-F", "16", "-n", "TAMARLIN",
                    "-g", f"{HEADS}/{TRACK_SECTORS}", "-h", str(PARTITION_START),
                    "--offset", str(PARTITION_START), str(path), str(count * SECTOR // 1024)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    image = f"{path}@@{PARTITION_START * SECTOR}"
    staging = path.parent / "c_in"
    staging.mkdir()
    for name, data in files.items():
        target = staging / name
        if name.endswith("/"):
            target.mkdir(parents=True, exist_ok=True)
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
    mcopy("-s", "-i", image, *sorted(str(p) for p in staging.iterdir()), "::/")
    return image


class Qmp:
    """qemu's machine protocol over a Unix socket: one command, one answer."""

    def __init__(self, path, deadline):
        while True:
            try:
                self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.sock.connect(str(path))
                break
            except (FileNotFoundError, ConnectionRefusedError):
                self.sock.close()
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)
        self.reader = self.sock.makefile("r")
        self._answer()  # the greeting
        self.command("qmp_capabilities")

    def _answer(self):
        while True:
            line = self.reader.readline()
            if not line:
                raise EOFError("qemu closed its QMP socket")
            reply = json.loads(line)
            if "event" not in reply:
                return reply

    def command(self, name, **arguments):
        self.sock.sendall(json.dumps({"execute": name, "arguments": arguments}).encode() + b"\n")
        reply = self._answer()
        if "error" in reply:
            raise RuntimeError(f"QMP {name}: {reply['error']}")
        return reply.get("return")

    def close(self):
        self.reader.close()
        self.sock.close()


class Screen:
    """The 80x25 text screen: 4000 bytes of character and attribute."""

    def __init__(self, cells, cursor):
        self.cells = cells
        self.cursor_column, self.cursor_row = cursor

    def char(self, column, row):
        return self.cells[(row * 80 + column) * 2]

    def attr(self, column, row):
        return self.cells[(row * 80 + column) * 2 + 1]

    def row_text(self, row):
        return bytes(self.cells[(row * 80 + c) * 2] for c in range(80)).decode("cp437")

    def text(self):
        return "\n".join(self.row_text(r).rstrip() for r in range(25))


class Machine:
    """One boot of FreeDOS running `batch` (lines of RUN.BAT on C:) with
    `c_files` on C:. Use as a context manager; `wait_for`, `screen` and
    `press` while it runs, `finish` to wait for the end and collect C:."""

    def __init__(self, batch, c_files, timeout=120):
        self.work = Path(tempfile.mkdtemp(prefix="freedos-"))
        self.timeout = timeout
        self.deadline = time.monotonic() + timeout
        floppy = self.work / "floppy" / "fd144.img"
        floppy.parent.mkdir()
        make_floppy(floppy, ["@echo off", "C:", "call C:\\RUN.BAT", "A:\\QEXIT"])
        files = dict(c_files)
        files["RUN.BAT"] = "".join(line + "\r\n" for line in batch).encode("ascii")
        self.disk = self.work / "c.img"
        self.c_image = make_hard_disk(self.disk, files)
        self.qmp_path = self.work / "qmp.sock"
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            [tool("qemu-system-i386"), "-accel", "tcg", "-m", "16", "-display", "none",
             "-no-reboot", "-monitor", "none", "-serial", "none", "-parallel", "none",
             "-drive", f"file={floppy},format=raw,if=floppy,index=0",
             "-drive", f"file={self.disk},format=raw,if=ide,index=0",
             "-boot", "a",
             "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04",
             "-qmp", f"unix:{self.qmp_path},server=on,wait=off"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.qmp = Qmp(self.qmp_path, self.deadline)
        self.seconds = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()
        self.qmp.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def _memory(self, address, size):
        dump = self.work / "dump.bin"
        self.qmp.command("pmemsave", val=address, size=size, filename=str(dump))
        return dump.read_bytes()

    def screen(self):
        cursor = self._memory(0x450, 2)  # BIOS data: page 0 cursor column, row
        return Screen(self._memory(0xB8000, 4000), (cursor[0], cursor[1]))

    def wait_for(self, condition, what, seconds=60):
        """The first screen for which condition(screen) holds."""
        limit = min(self.deadline, time.monotonic() + seconds)
        while True:
            if self.process.poll() is not None:
                raise AssertionError(f"qemu ended while waiting for {what}")
            shown = self.screen()
            if condition(shown):
                return shown
            if time.monotonic() > limit:
                raise AssertionError(f"timed out waiting for {what}; screen:\n{shown.text()}")
            time.sleep(0.1)

    def wait_for_text(self, text, seconds=60):
        return self.wait_for(lambda s: text in s.text(), repr(text), seconds)

    def press(self, *keys):
        """Named keys (NAMED_KEYS) or strings typed character by character."""
        for key in keys:
            if key in NAMED_KEYS:
                codes = [[NAMED_KEYS[key]]]
            else:
                codes = [self._char_codes(c) for c in key]
            for code in codes:
                self.qmp.command("send-key", keys=[{"type": "qcode", "data": c} for c in code])
                time.sleep(0.05)

    @staticmethod
    def _char_codes(c):
        if c.isalpha():
            return ["shift", c.lower()] if c.isupper() else [c]
        if c.isdigit():
            return [c]
        return [CHAR_KEYS[c]]

    def finish(self):
        """Waits for QEXIT and copies C: back; returns the folder."""
        try:
            status = self.process.wait(timeout=max(1, self.deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            shown = self.screen()
            raise AssertionError(f"FreeDOS did not finish in {self.timeout} s; screen:\n"
                                 f"{shown.text()}") from None
        self.seconds = time.monotonic() - self.started
        if status != QEXIT_STATUS:
            output = self.process.stdout.read().decode(errors="replace")
            raise AssertionError(f"qemu ended with {status}, not through QEXIT: {output}")
        out = self.work / "c_out"
        out.mkdir()
        mcopy("-s", "-n", "-i", self.c_image, "::/*", str(out))
        return out
