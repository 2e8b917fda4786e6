#include "machine/machine.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "machine/host.h"
#include "machine/program_end.h"

namespace platform {

namespace {

constexpr uint16_t kLowestTone = 19;

Machine* current = nullptr;

}  // namespace

Machine::Machine(Host& host, std::string driveRoot, uint32_t heapCapacity)
    : host_(host),
      graphics_(host),
      frames_(host, graphics_),
      input_(host, graphics_, frames_),
      mouse_(input_),
      keyboard_(input_),
      heap_(heapCapacity),
      disk_(host, std::move(driveRoot)) {
  frames_.Attach(mouse_);
  input_.Attach(mouse_, keyboard_);
}

Machine::~Machine() {
  if (sounding_ != 0) host_.Tone(0);
  host_.CloseScreen();
  if (current == this) current = nullptr;
}

void Machine::Delay(uint16_t ms) {
  frames_.Sleep(ms);
}

void Machine::Sound(uint16_t frequency) {
  sounding_ = frequency >= kLowestTone ? frequency : 0;
  host_.Tone(sounding_);
}

void Machine::NoSound() {
  sounding_ = 0;
  host_.Tone(0);
}

Machine& CurrentMachine() {
  if (current == nullptr) throw std::logic_error("no machine in use: call UseMachine first");
  return *current;
}

void UseMachine(Machine* machine) { current = machine; }

Machine* MachineInUse() { return current; }

void Halt(const std::string& message, int code) {
  std::fputs(message.c_str(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  throw ProgramEnd{code};
}

}  // namespace platform
