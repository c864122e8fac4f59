// Stands in for a program that reports its fault, run by the tests from a
// folder of its own beside copies of Faultpost.dll and Stampel.dll.
//
//   FaultpostHost.exe report SENDONLY RESTART LANGUAGE NAME [noinit]
//     loads Faultpost.dll beside itself, calls SetInitValues (unless
//     "noinit") and SendBug with its own path as the program, and writes
//     SendBug's result to "result.txt"; NAME "-" passes an invalid pointer.
//   FaultpostHost.exe
//     (as the agent restarts it) writes "restarted.txt" and ends.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "TempFolder.h"

typedef DWORD(__stdcall* SetInitValuesFn)();
typedef int(__stdcall* SendBugFn)(DWORD, DWORD, int, HWND, const char*, const char*, HICON, int,
                                  int);

namespace {

std::string Beside(const char* name) { return ProgramFolder() + name; }

void WriteText(const char* name, const std::string& text) {
  FILE* f = fopen(Beside(name).c_str(), "w");
  if (!f) return;
  fputs(text.c_str(), f);
  fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    WriteText("restarted.txt", "1");
    return 0;
  }
  if (argc < 6 || strcmp(argv[1], "report") != 0) return 2;
  HMODULE agent = ::LoadLibraryA(Beside("Faultpost.dll").c_str());
  auto setInit =
      agent ? reinterpret_cast<SetInitValuesFn>(::GetProcAddress(agent, "SetInitValues")) : nullptr;
  auto sendBug = agent ? reinterpret_cast<SendBugFn>(::GetProcAddress(agent, "SendBug")) : nullptr;
  if (!setInit || !sendBug) return 3;
  bool init = !(argc > 6 && strcmp(argv[6], "noinit") == 0);
  DWORD initValue = init ? setInit() : 0;
  const char* name = strcmp(argv[5], "-") == 0 ? reinterpret_cast<const char*>(1) : argv[5];
  std::string self = ProgramPath();
  int result = sendBug(initValue, 0, atoi(argv[2]), nullptr, name, self.c_str(), nullptr,
                       atoi(argv[3]), atoi(argv[4]));
  WriteText("result.txt", std::to_string(result));
  return 0;
}
