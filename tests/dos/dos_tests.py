"""What the DOS test modules share: where the build put the .COM files, and a
scenario run that keeps its files only when a test fails."""

import os
import shutil
import unittest
from pathlib import Path

from dosrun import Scenario, ScenarioResult, run_scenario


def build_dir() -> Path:
    value = os.environ.get("DOS_BUILD_DIR")
    if not value:
        raise unittest.SkipTest("DOS_BUILD_DIR is not set (run through ctest --preset dos)")
    return Path(value)


def program(relative: str) -> Path:
    path = build_dir() / relative
    if not path.exists():
        raise unittest.SkipTest(f"{relative} is not built")
    return path


class ScenarioTest(unittest.TestCase):
    """Runs one scenario for the whole class and removes its files afterwards
    unless a test failed (then the folder is named in the output)."""

    result: ScenarioResult

    @classmethod
    def scenario(cls) -> Scenario:
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        cls.result = run_scenario(cls.scenario())
        cls.failed = False

    def run(self, result=None):
        before = len(result.failures) + len(result.errors) if result is not None else 0
        outcome = super().run(result)
        if result is not None and len(result.failures) + len(result.errors) > before:
            type(self).failed = True
        return outcome

    @classmethod
    def tearDownClass(cls):
        if cls.failed:
            print(f"\nDOS scenario files kept in {cls.result.work_dir}")
        else:
            shutil.rmtree(cls.result.work_dir, ignore_errors=True)
