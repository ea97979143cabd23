/*
 * Counts what this process holds from two system-wide lists, a snapshot of threads and a table of
 * handles, by walking each and keeping the entries that carry its own process id. A snapshot or
 * table that cannot be had throws instead of counting as zero.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <stdexcept>
#include <system_error>
#include <vector>

#include "held_resources.hpp"

namespace orvane::hostile {

namespace {

std::size_t threads_of_this_process() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateToolhelp32Snapshot");
  std::size_t count = 0;
  THREADENTRY32 entry{};
  // Thread32First fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    // TH32CS_SNAPTHREAD ignores the process id passed with it and lists the whole system's
    // threads, so the owner is checked here.
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// The system's handle table, as ntdll gives it; GetProcessHandleCount is
// not counted under Wine.
struct HandleEntry {
  USHORT process;
  USHORT back_trace;
  UCHAR object_type;
  UCHAR attributes;
  USHORT value;
  PVOID object;
  ULONG access;
};
struct HandleTable {
  ULONG count;
  // Declared with one element, but `count` of them follow in the buffer that the query fills.
  HandleEntry entries[1];
};
constexpr ULONG system_handle_information = 16;
constexpr LONG length_mismatch = static_cast<LONG>(0xC0000004);
using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

std::size_t handles_of_this_process() {
  const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) throw std::runtime_error("no NtQuerySystemInformation");
  std::vector<unsigned char> buffer(1 << 16);
  LONG status = 0;
  // The size needed is not known beforehand, so the buffer doubles, from 65536 bytes to 131072 and
  // on, until the table fits; a status other than the length mismatch ends the loop.
  while ((status = query(system_handle_information, buffer.data(),
                         static_cast<ULONG>(buffer.size()), nullptr)) == length_mismatch)
    buffer.resize(buffer.size() * 2);
  if (status < 0) throw std::runtime_error("NtQuerySystemInformation failed");
  const auto& table = *reinterpret_cast<const HandleTable*>(buffer.data());
  std::size_t count = 0;
  for (ULONG i = 0; i < table.count; ++i) {
    // The table keeps the process id in 16 bits, so this process's id is cut to the same width
    // before the two are compared.
    if (table.entries[i].process == static_cast<USHORT>(GetCurrentProcessId())) ++count;
  }
  return count;
}

}  // namespace

// The handles first: the snapshot is a handle of its own while it lasts.
Held held_now() {
  const std::size_t handles = handles_of_this_process();
  return {threads_of_this_process(), handles, 2};
}

}  // namespace orvane::hostile
