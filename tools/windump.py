"""Builds a one-file Windows program and runs it under Wine in the test
environment (tools/wine-run): the code-table generators read the system's
code pages this way. Needs x86_64-w64-mingw32-g++-posix and Wine."""

import os
import subprocess
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))


def run_windows_program(source):
    """The standard output of the program built from the C++ file source."""
    with tempfile.TemporaryDirectory() as tmp:
        name = os.path.splitext(os.path.basename(source))[0]
        exe = os.path.join(tmp, "bin", name + ".exe")
        os.makedirs(os.path.dirname(exe))
        subprocess.run(["x86_64-w64-mingw32-g++-posix", "-O2", "-static", "-o", exe, source],
                       check=True)
        return subprocess.run([os.path.join(TOOLS, "wine-run"), exe], capture_output=True,
                              text=True, check=True).stdout
