// Prints, for every running process whose executable is named NAME, the counters a soak test
// samples: "pid=N handles=N gdi=N user=N working-set-kb=N private-kb=N", one line each.
//   processcounters NAME
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: processcounters NAME\n");
    return 2;
  }
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 1;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int found = 0;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, argv[1]) != 0) continue;
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID);
    if (!p) continue;
    DWORD handles = 0;
    GetProcessHandleCount(p, &handles);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(p, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    std::printf("pid=%lu handles=%lu gdi=%lu user=%lu working-set-kb=%lu private-kb=%lu\n",
                entry.th32ProcessID, handles, GetGuiResources(p, GR_GDIOBJECTS),
                GetGuiResources(p, GR_USEROBJECTS), (unsigned long)(memory.WorkingSetSize / 1024),
                (unsigned long)(memory.PrivateUsage / 1024));
    CloseHandle(p);
    ++found;
  }
  CloseHandle(snapshot);
  return found ? 0 : 1;
}
