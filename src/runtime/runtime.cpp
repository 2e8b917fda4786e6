#include "runtime/runtime.h"

#include "machine/host.h"
#include "machine/machine.h"

namespace {
platform::Machine& M() { return platform::CurrentMachine(); }
}  // namespace

void* GetMem(uint32_t size) { return M().heap().Allocate(size); }
void FreeMem(void* block, uint32_t size) { M().heap().Free(block, size); }
HeapMark MarkHeap() { return M().heap().Mark(); }
void ReleaseHeap(HeapMark mark) { M().heap().Release(mark); }

uint8_t ReadKey() { return M().keyboard().ReadKey(); }
bool TakeShortcut(Shortcut& shortcut) { return M().keyboard().TakeShortcut(shortcut); }
void DropShortcuts() { M().keyboard().DropShortcuts(); }

void EndPass() { M().input().EndPass(); }
void WakeAt(uint32_t dueMs) { M().input().WakeAt(dueMs); }

void Delay(uint16_t ms) { M().Delay(ms); }
uint32_t ClockMs() { return M().host().NowMs(); }
void Sound(uint16_t frequency) { M().Sound(frequency); }
void NoSound() { M().NoSound(); }

std::string ListableDir() { return M().disk().ListableDir(); }
std::string CurrentDosDir() { return M().disk().CurrentDir(); }
bool ChangeDir(const std::string& dosDir) { return M().disk().ChangeDir(dosDir); }
std::vector<SearchRec> FindNamesIn(const std::string& dosDir, const std::string& mask, uint8_t attr) {
  return M().disk().FindNamesIn(dosDir, mask, attr);
}
std::FILE* OpenFile(const std::string& dosPath, const char* mode) { return M().disk().Open(dosPath, mode); }
FileStatus ReadFile(const std::string& dosPath, ReadableFile& file, std::string* opened) {
  return M().disk().ReadFile(dosPath, file, opened);
}
FileStatus ReadListedFile(const std::string& dosDir, const std::string& host, ReadableFile& file,
                          std::string* opened) {
  return M().disk().ReadListedFile(dosDir, host, file, opened);
}
FileStatus ReplaceFile(const std::string& dosPath, const std::vector<uint8_t>& bytes, std::string* written) {
  return M().disk().ReplaceFile(dosPath, bytes, written);
}
FileStatus ReplaceOwnFile(const std::string& name, const std::string& own, const std::vector<uint8_t>& bytes,
                          std::string* written) {
  return M().disk().ReplaceOwnFile(name, own, bytes, written);
}
std::string DosPath(const std::string& hostPath) { return M().disk().DosPath(hostPath); }
std::string CurrentHostDir() { return M().disk().CurrentHostDir(); }
