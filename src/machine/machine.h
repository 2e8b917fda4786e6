#pragma once

#include <cstdint>
#include <string>

#include "machine/disk.h"
#include "machine/frame_presenter.h"
#include "machine/graphics.h"
#include "machine/heap.h"
#include "machine/input_queue.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"

namespace platform {

class Host;

// The emulated PC: video, mouse, keyboard, clock and speaker, heap and disk,
// talking to the world through one host. Tests build a fresh one per case.
class Machine {
 public:
  explicit Machine(Host& host, std::string driveRoot = "/",
                   uint32_t heapCapacity = Heap::kDefaultCapacity);
  ~Machine();  // closes the screen and silences the speaker
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }
  Graphics& graphics() { return graphics_; }
  MouseDriver& mouse() { return mouse_; }
  Keyboard& keyboard() { return keyboard_; }
  Heap& heap() { return heap_; }
  Disk& disk() { return disk_; }
  InputQueue& input() { return input_; }

  void Delay(uint16_t ms);       // shows what was drawn before it during it
  void Sound(uint16_t frequency);  // silent at 18 Hz and below
  void NoSound();
  uint16_t SoundingFrequency() const { return sounding_; }

 private:
  Host& host_;
  Graphics graphics_;
  FramePresenter frames_;
  InputQueue input_;
  MouseDriver mouse_;
  Keyboard keyboard_;
  Heap heap_;
  Disk disk_;
  uint16_t sounding_ = 0;
};

// The machine the program runs on. The layers above reach the platform only
// through it, so a test swaps in a fresh machine with UseMachine.
Machine& CurrentMachine();
void UseMachine(Machine* machine);
// The machine in use, or nullptr where none is, as in the tools.
Machine* MachineInUse();

// Ends the program the way the DOS runtime does: its message, then exit
// code. The message goes to standard error, where a desktop looks for a
// program's complaints. Never returns.
[[noreturn]] void Halt(const std::string& message, int code);

}  // namespace platform
