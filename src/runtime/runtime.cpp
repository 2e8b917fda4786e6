#include "runtime/runtime.h"

#include "platform/machine.h"

namespace {
platform::Machine& M() { return platform::CurrentMachine(); }
}  // namespace

void* GetMem(uint32_t size) { return M().heap().Allocate(size); }
void FreeMem(void* block, uint32_t size) { M().heap().Free(block, size); }
HeapMark MarkHeap() { return M().heap().Mark(); }
void ReleaseHeap(HeapMark mark) { M().heap().Release(mark); }

uint8_t ReadKey() { return M().keyboard().ReadKey(); }

void Delay(uint16_t ms) { M().Delay(ms); }
void Sound(uint16_t frequency) { M().Sound(frequency); }
void NoSound() { M().NoSound(); }

std::string GetDir() { return M().disk().CurrentDir(); }
bool ChDir(const std::string& dosPath) { return M().disk().ChangeDir(dosPath); }
std::vector<SearchRec> FindNames(const std::string& mask, uint8_t attr) { return M().disk().FindNames(mask, attr); }
std::FILE* OpenFile(const std::string& dosPath, const char* mode) { return M().disk().Open(dosPath, mode); }
std::string DosPath(const std::string& hostPath) { return M().disk().DosPath(hostPath); }
std::string HostWorkingDir() { return M().disk().HostWorkingDir(); }
bool RestoreWorkingDir(const std::string& hostDir) { return M().disk().RestoreWorkingDir(hostDir); }
