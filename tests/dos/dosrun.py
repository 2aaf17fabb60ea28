"""Runs DOS programs inside DOSBox, many cases per emulator start.

A scenario names the programs to test, the files of drive C: (and, when
wanted, of a second drive D:) and a list of cases. Each case is a command line
run by the emulator's batch interpreter, with its own keys from the resident
key feeder (KEYFEED.COM) and its own standard output file and exit code. The
programs, the feeder and every file of the harness live on drive H:, which is
on the PATH, so that C: and D: hold only what the scenario put there.

    from dosrun import Case, Scenario, run_scenario, keys
    result = run_scenario(Scenario(
        programs=[build_dir / "prefixer" / "prefixer.com"],
        c_files={"LINES.TXT": b"a%b\\r\\n"},
        cases=[Case("prefixer LINES.TXT echo"),
               Case("tamarlin *.txt", keys=keys("Down", "SNAP", "Enter"))]))
    result.cases[0].stdout, result.cases[0].exit_code, result.cases[1].snapshots
    result.c_dir  # drive C: as the cases left it (names made by DOS are upper case)

See README.md beside this file for the whole interface.
"""

from __future__ import annotations

import os
import shutil
import subprocess
import tempfile
from dataclasses import dataclass, field
from pathlib import Path
from typing import Dict, List, Optional, Sequence, Union

HERE = Path(__file__).resolve().parent

# Exit code of a program that the feeder ended because it asked for a key
# that the case's key list did not have.
STARVED_EXIT_CODE = 254

KEY_SNAP = 0xFFFF
KEY_IDLE = 0xFFFE
KEY_BREAK = 0xFFFD
KEY_MOUSE = 0xFFFC
KEY_WHEEL = 0xFFFB

# What int 33h is in a case (the feeder's third argument).
MOUSE_MODES = {"none": 0, "script": 1, "driver": 2}

# BIOS key words (scan code high, character low) of the keys tests name.
NAMED_KEYS = {
    "Enter": 0x1C0D,
    "Esc": 0x011B,
    "Backspace": 0x0E08,
    "Tab": 0x0F09,
    "Space": 0x3920,
    "Up": 0x4800,
    "Down": 0x5000,
    "Left": 0x4B00,
    "Right": 0x4D00,
    "PgUp": 0x4900,
    "PgDn": 0x5100,
    "Home": 0x4700,
    "End": 0x4F00,
    "Ins": 0x5200,
    "Del": 0x5300,
    # The grey keys of an enhanced keyboard, as the BIOS reports them.
    "GreyUp": 0x48E0,
    "GreyDown": 0x50E0,
    "GreyLeft": 0x4BE0,
    "GreyRight": 0x4DE0,
    "GreyPgUp": 0x49E0,
    "GreyPgDn": 0x51E0,
    "GreyHome": 0x47E0,
    "GreyEnd": 0x4FE0,
    "GreyDel": 0x53E0,
    # The word the BIOS puts into the keyboard buffer for Ctrl-Break; "Break"
    # is the whole of it: int 1Bh first, then this word.
    "CtrlBreak": 0x0000,
    "Break": KEY_BREAK,
    "CtrlC": 0x2E03,
}
NAMED_KEYS.update({f"F{n}": (0x3A + n) << 8 for n in range(1, 11)})

# Scan codes of the printable characters on a US keyboard, so that typed
# text looks as the BIOS would give it.
_ROWS = [
    (0x02, "1234567890-="), (0x10, "qwertyuiop[]"), (0x1E, "asdfghjkl;'`"),
    (0x2B, "\\zxcvbnm,./"),
]
_SHIFTED = {"1": "!", "2": "@", "3": "#", "4": "$", "5": "%", "6": "^", "7": "&",
            "8": "*", "9": "(", "0": ")", "-": "_", "=": "+", "[": "{", "]": "}",
            ";": ":", "'": '"', "`": "~", "\\": "|", ",": "<", ".": ">", "/": "?"}
_SCAN = {" ": 0x39}
for _start, _chars in _ROWS:
    for _i, _c in enumerate(_chars):
        _SCAN[_c] = _start + _i
        _SCAN[_SHIFTED.get(_c, _c.upper())] = _start + _i


def char_key(c: str) -> int:
    """The key word of one typed character (code page 437 for the rest)."""
    code = c.encode("cp437")[0]
    return (_SCAN.get(c, 0) << 8) | code


class Idle:
    """Tells the feeder to answer "no key" to this many polls."""

    def __init__(self, polls: int):
        self.polls = polls


class Mouse:
    """The mouse, for a case with the scripted driver: the pointer moves to
    the text cell (0-based) and the buttons become `buttons` (bit 0 left,
    bit 1 right)."""

    def __init__(self, buttons: int, column: int, row: int):
        self.words = [KEY_MOUSE, buttons, column, row]


class Wheel:
    """The wheel turned this many notches (> 0 towards the person)."""

    def __init__(self, notches: int):
        self.words = [KEY_WHEEL, notches & 0xFFFF]


def click(column: int, row: int) -> List["KeyItem"]:
    """A left click on a cell: the press and the release."""
    return [Mouse(1, column, row), Mouse(0, column, row)]


KeyItem = Union[str, int, Idle, Mouse, Wheel]


def keys(*items: KeyItem) -> List[int]:
    """Key words from readable items.

    A name of NAMED_KEYS is that key; "SNAP" is a snapshot mark; any other
    string is typed character by character; an int is a raw key word; Idle(n)
    is n empty polls; Mouse and Wheel are what the mouse does (lists of
    items, such as click(), are taken in order).
    """
    words: List[int] = []
    for item in items:
        if isinstance(item, list):
            words += keys(*item)
        elif isinstance(item, (Mouse, Wheel)):
            words += item.words
        elif isinstance(item, Idle):
            words += [KEY_IDLE, item.polls]
        elif isinstance(item, int):
            words.append(item)
        elif item == "SNAP":
            words.append(KEY_SNAP)
        elif item in NAMED_KEYS:
            words.append(NAMED_KEYS[item])
        else:
            words += [char_key(c) for c in item]
    return words


@dataclass
class Case:
    """One command run by the batch interpreter.

    command:   the command line (a program on H: is found through the PATH).
    keys:      key words for the feeder (see keys()); none means that a key
               read ends the program with STARVED_EXIT_CODE.
    redirect:  standard output goes to a file (CaseResult.stdout); otherwise
               it goes to the screen.
    setup:     batch lines run before the command (from C:\\, after the key
               list is loaded), e.g. "cls" or "cd SUB".
    poll_limit: empty polls after the keys run out before the feeder ends
               the program.
    after:     batch lines run after the exit code is taken, e.g. to record
               the current directory into a file on H: (ScenarioResult.h_dir).
    mouse:     int 33h during the case: "none" (no driver, the default),
               "script" (a driver answered from the keys' Mouse and Wheel
               items) or "driver" (the emulator's own).
    """

    command: str
    keys: Sequence[int] = ()
    redirect: bool = True
    setup: Sequence[str] = ()
    poll_limit: int = 1000
    after: Sequence[str] = ()
    mouse: str = "none"


@dataclass
class Snapshot:
    """The screen when the program asked for a key after a snapshot mark."""

    cells: bytes  # 4000 bytes: character, attribute, row by row
    cursor_column: int  # 0-based
    cursor_row: int  # 0-based
    video_mode: int
    pointer_shown: bool = False  # the scripted driver's pointer

    def char(self, column: int, row: int) -> int:
        return self.cells[(row * 80 + column) * 2]

    def attr(self, column: int, row: int) -> int:
        return self.cells[(row * 80 + column) * 2 + 1]

    def row_text(self, row: int) -> str:
        return bytes(self.cells[row * 160:(row + 1) * 160:2]).decode("cp437")

    def text(self) -> List[str]:
        return [self.row_text(r) for r in range(25)]


@dataclass
class CaseResult:
    stdout: Optional[bytes]  # None when the case did not redirect it
    exit_code: Optional[int]  # None when the batch never got past the case
    snapshots: List[Snapshot] = field(default_factory=list)


@dataclass
class Scenario:
    programs: Sequence[Path]
    cases: Sequence[Case]
    c_files: Dict[str, bytes] = field(default_factory=dict)
    d_files: Optional[Dict[str, bytes]] = None
    machine: str = "svga_s3"
    timeout: float = 120.0


@dataclass
class ScenarioResult:
    cases: List[CaseResult]
    c_dir: Path
    d_dir: Optional[Path]
    work_dir: Path
    log: str

    @property
    def h_dir(self) -> Path:
        return self.work_dir / "h"


def _crlf(lines: Sequence[str]) -> bytes:
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def _put_files(root: Path, files: Dict[str, bytes]) -> None:
    root.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        path = root / name.replace("\\", "/")
        if name.endswith(("/", "\\")):
            path.mkdir(parents=True, exist_ok=True)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def _exit_code_ladder() -> bytes:
    # The batch interpreter has no arithmetic: "if errorlevel n" is true for
    # every code >= n, so the first match from the top is the code.
    lines = [f"if errorlevel {n} goto e{n}" for n in range(255, -1, -1)]
    for n in range(255, -1, -1):
        lines += [f":e{n}", f"echo {n}>%1", "goto end"]
    lines.append(":end")
    return _crlf(lines)


def _config(c_dir: Path, h_dir: Path, d_dir: Optional[Path], machine: str) -> str:
    mounts = [f'mount c "{c_dir}"', f'mount h "{h_dir}"']
    if d_dir is not None:
        mounts.append(f'mount d "{d_dir}"')
    return "\n".join([
        "[sdl]", "output=surface", "usescancodes=false",
        "[dosbox]", f"machine={machine}", "memsize=16",
        "[render]", "frameskip=0",
        "[cpu]", "core=normal", "cycles=max",
        "[mixer]", "nosound=true",
        "[speaker]", "pcspeaker=false", "tandy=off", "disney=false",
        "[sblaster]", "sbtype=none",
        "[gus]", "gus=false",
        "[midi]", "mpu401=none", "mididevice=none",
        "[dos]", "keyboardlayout=none",
        "[autoexec]", *mounts,
        # Without "call" control would not come back for the closing exit.
        "h:", "call h:\\run.bat", "exit", "",
    ])


def _case_lines(index: int, case: Case) -> List[str]:
    tag = f"{index:03d}"
    lines = [
        f"rem ---- case {tag}",
        "c:",
        "cd \\",
        f"h:\\keyfeed h:\\k{tag}.key {case.poll_limit} {MOUSE_MODES[case.mouse]}",
        *case.setup,
    ]
    command = case.command
    if case.redirect:
        command += f" > h:\\o{tag}.txt"
    lines += [command, f"call h:\\errsave.bat h:\\e{tag}.txt", *case.after]
    return lines


def _read_snapshots(h_dir: Path, tag: str) -> List[Snapshot]:
    shots = []
    for n in range(1, 100):
        path = h_dir / f"K{tag}.S{n:02d}"
        if not path.exists():
            break
        data = path.read_bytes()
        trailer = data[4000:4004].ljust(4, b"\0")
        shots.append(Snapshot(data[:4000], trailer[0], trailer[1], trailer[2], trailer[3] == 1))
    return shots


def feeder_path() -> Path:
    """KEYFEED.COM as the DOS build made it (DOS_BUILD_DIR) or beside this file."""
    build = os.environ.get("DOS_BUILD_DIR")
    candidates = [Path(build) / "tests" / "dos" / "keyfeed.com"] if build else []
    candidates.append(HERE / "keyfeed.com")
    for path in candidates:
        if path.exists():
            return path
    raise FileNotFoundError("keyfeed.com not built (set DOS_BUILD_DIR)")


def run_scenario(scenario: Scenario) -> ScenarioResult:
    """Runs every case in one emulator start and gathers the results.

    The files stay in a temporary folder (ScenarioResult.work_dir) for the
    caller to look at and remove.
    """
    work = Path(tempfile.mkdtemp(prefix="dosrun-"))
    c_dir, h_dir = work / "c", work / "h"
    d_dir = work / "d" if scenario.d_files is not None else None
    _put_files(c_dir, scenario.c_files)
    if d_dir is not None:
        _put_files(d_dir, scenario.d_files or {})
    h_dir.mkdir()
    for program in scenario.programs:
        shutil.copy(program, h_dir / Path(program).name.upper())
    shutil.copy(feeder_path(), h_dir / "KEYFEED.COM")
    (h_dir / "ERRSAVE.BAT").write_bytes(_exit_code_ladder())

    lines = ["@echo off", "path h:\\;z:\\"]
    for index, case in enumerate(scenario.cases, 1):
        tag = f"{index:03d}"
        words = list(case.keys)
        (h_dir / f"K{tag}.KEY").write_bytes(
            b"".join((w & 0xFFFF).to_bytes(2, "little") for w in words))
        lines += _case_lines(index, case)
    (h_dir / "RUN.BAT").write_bytes(_crlf(lines))
    config = work / "dosbox.conf"
    config.write_text(_config(c_dir, h_dir, d_dir, scenario.machine))

    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    try:
        done = subprocess.run(
            ["timeout", "-k", "5", str(int(scenario.timeout)), "dosbox", "-conf",
             str(config), "-noconsole"],
            cwd=work, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL)
    except FileNotFoundError as error:
        raise RuntimeError("dosbox is not installed (tools/setup.sh)") from error
    log = done.stdout.decode("latin-1")
    if done.returncode == 124:
        raise RuntimeError(f"DOSBox did not finish within {scenario.timeout} s "
                           f"(files in {work})\n{log}")

    results = []
    for index, case in enumerate(scenario.cases, 1):
        tag = f"{index:03d}"
        out = h_dir / f"O{tag}.TXT"
        code = h_dir / f"E{tag}.TXT"
        results.append(CaseResult(
            stdout=out.read_bytes() if case.redirect and out.exists() else None,
            exit_code=int(code.read_text().strip()) if code.exists() else None,
            snapshots=_read_snapshots(h_dir, tag)))
    return ScenarioResult(results, c_dir, d_dir, work, log)


def _files_of(folder: Optional[str]) -> Optional[Dict[str, bytes]]:
    if folder is None:
        return None
    root = Path(folder)
    files: Dict[str, bytes] = {}
    for path in sorted(root.rglob("*")):
        name = str(path.relative_to(root))
        files[name + "/" if path.is_dir() else name] = b"" if path.is_dir() else path.read_bytes()
    return files


def main() -> int:
    """Command-line use, for a look by hand:

    python3 dosrun.py -p build/dos/picker/tamarlin.com -c somedir \\
        -k "SNAP,Down,SNAP,Enter" "tamarlin *.txt"
    """
    import argparse

    parser = argparse.ArgumentParser(description="Run DOS commands in DOSBox")
    parser.add_argument("commands", nargs="+", help="one batch line per case")
    parser.add_argument("-p", "--program", action="append", default=[],
                        help=".COM file to put on H: (repeatable)")
    parser.add_argument("-c", "--c-dir", help="folder copied to drive C:")
    parser.add_argument("-d", "--d-dir", help="folder copied to drive D:")
    parser.add_argument("-k", "--keys", default="",
                        help="comma-separated key items for every case (see keys())")
    parser.add_argument("--machine", default="svga_s3")
    args = parser.parse_args()
    items = [item for item in args.keys.split(",") if item]
    result = run_scenario(Scenario(
        programs=[Path(p) for p in args.program],
        c_files=_files_of(args.c_dir) or {},
        d_files=_files_of(args.d_dir),
        machine=args.machine,
        cases=[Case(command, keys=keys(*items), setup=["cls"]) for command in args.commands]))
    for command, case in zip(args.commands, result.cases):
        print(f"==== {command}: exit code {case.exit_code}")
        print((case.stdout or b"").decode("cp437"), end="")
        for n, shot in enumerate(case.snapshots, 1):
            print(f"---- snapshot {n}, cursor ({shot.cursor_column}, {shot.cursor_row}), "
                  f"mode {shot.video_mode}")
            print("\n".join(line.rstrip() for line in shot.text()))
    print(f"(files in {result.work_dir})")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
