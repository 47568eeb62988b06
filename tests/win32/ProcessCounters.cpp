// Prints, for every running process whose executable is named NAME, the counters a soak test
// samples: "pid=N handles=N system-handles=N gdi=N user=N working-set-kb=N private-kb=N", one
// line each. handles is GetProcessHandleCount's; system-handles counts the process's entries
// in the system's handle table (NtQuerySystemInformation, SystemHandleInformation), which Wine
// fills from its server where it answers the other calls with 0.
//   processcounters NAME
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <vector>

namespace {
struct THandleEntry {
  ULONG OwnerPid;
  BYTE ObjectType, Flags;
  USHORT Handle;
  PVOID Object;
  ACCESS_MASK Access;
};
struct THandleTable {
  ULONG Count;
  THandleEntry Handles[1];
};
using TQuery = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

// The entries of `pid` in the system's handle table; -1 when it cannot be read.
long SystemHandles(DWORD pid) {
  auto query = reinterpret_cast<TQuery>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  std::vector<BYTE> buffer(1 << 20);
  for (int tries = 0; tries < 8; ++tries) {
    ULONG needed = 0;
    const LONG status = query(16, buffer.data(), ULONG(buffer.size()), &needed);
    if (status == 0) {
      const auto* table = reinterpret_cast<const THandleTable*>(buffer.data());
      long count = 0;
      for (ULONG i = 0; i < table->Count; ++i) count += table->Handles[i].OwnerPid == pid;
      return count;
    }
    buffer.resize(buffer.size() * 2 + needed);
  }
  return -1;
}
} // namespace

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
    std::printf("pid=%lu handles=%lu system-handles=%ld gdi=%lu user=%lu working-set-kb=%lu "
                "private-kb=%lu\n",
                entry.th32ProcessID, handles, SystemHandles(entry.th32ProcessID),
                GetGuiResources(p, GR_GDIOBJECTS),
                GetGuiResources(p, GR_USEROBJECTS), (unsigned long)(memory.WorkingSetSize / 1024),
                (unsigned long)(memory.PrivateUsage / 1024));
    CloseHandle(p);
    ++found;
  }
  CloseHandle(snapshot);
  return found ? 0 : 1;
}
