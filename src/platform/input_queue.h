#pragma once

#include <cstdint>

namespace platform {

class Graphics;
class Host;
class Keyboard;
class MouseDriver;

// Moves host input into the mouse driver and the keyboard, and presents the
// picture when the program runs out of input to look at. The program's loops
// poll without pause; an idle read waits briefly for the host here instead,
// so a polling editor costs next to no CPU.
class InputQueue {
 public:
  InputQueue(Host& host, Graphics& graphics);
  void Attach(MouseDriver& mouse, Keyboard& keyboard);

  // Applies pending events up to and including the first button change.
  // When none is pending, presents and waits a little for the host first;
  // while input keeps coming, presents at most once per display frame.
  void PumpForMouse();
  // Applies pending events up to and including the first key; waits (and
  // presents) until one arrives.
  void PumpForKey();
  // Applies what is pending without waiting, up to and including the first
  // button change as a mouse read would; true when any key is queued.
  bool PumpKeys();

  // Presents when video memory or the pointer changed since the last frame.
  void PresentIfChanged();

 private:
  enum class Stop { ButtonChange, Key };
  // Applies pending events up to and including the first that matches stop;
  // true when there was any.
  bool Apply(Stop stop);
  // Applies one pending event; false when there was none.
  bool ApplyOne(Stop stop, bool& stopped);
  bool Changed() const;
  void Present();

  Host& host_;
  Graphics& graphics_;
  MouseDriver* mouse_ = nullptr;
  Keyboard* keyboard_ = nullptr;
  uint64_t presentedGeneration_ = ~0ull;
  bool presentedVisible_ = false;
  int16_t presentedX_ = -1;
  int16_t presentedY_ = -1;
  uint32_t lastPresentMs_ = 0;
};

}  // namespace platform
