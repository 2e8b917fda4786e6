#pragma once

#include <cstdint>

#include "machine/host.h"

namespace platform {

class Graphics;
class MouseDriver;

// Milliseconds from now until period has passed since last, 0 once it has;
// right across the clock's wrap at 2^32.
uint32_t MsUntilPassed(uint32_t now, uint32_t last, uint32_t period);

// Decides when the host shows the picture: only when video memory or the
// pointer changed since the last frame, and at most once per display frame
// however fast the program draws. A picture drawn too soon after the last
// frame is held here, and every wait and sleep of the machine ends in time
// to show it.
// What is shown is the picture at the end of a pass, or the one the
// program holds still in a wait or a sleep, never one from the middle of a
// pass: a pass that holds a picture for a while (a button drawn pressed)
// has shown it during the hold, and what it draws after its last hold, up
// to the next pass's hold, lasts only an instant and takes no frame of the
// display's. A pass without a hold is shown as it ends.
class FramePresenter {
 public:
  FramePresenter(Host& host, Graphics& graphics);
  void Attach(const MouseDriver& mouse);

  // Video memory or the pointer changed since the last frame. Nothing is
  // shown while no screen is open.
  bool Changed() const;
  // Presents a change once its frame is due.
  void PresentIfDue();
  // A pass of one of the program's loops has ended; it is shown if it held
  // no picture.
  void EndPass();
  // Whether something that changed at sinceMs must be drawn now to be shown
  // at the display's next refresh: once the display took a frame since, on
  // a host told of that; elsewhere as soon as a frame may be presented.
  bool RefreshDue(uint32_t sinceMs) const;
  // How long until RefreshDue holds, by the frame period; kNoTimeout on a
  // host told of refreshes, whose wait ends at one.
  uint32_t MsUntilRefreshDue() const;
  // The host's wait for input, ended early when a frame held back falls
  // due; that frame is then shown.
  void WaitInput(uint32_t timeoutMs);
  // The host's sleep of ms, showing a frame held back when it falls due.
  void Sleep(uint32_t ms);

 private:
  uint32_t DueInMs() const;
  void Present();

  Host& host_;
  Graphics& graphics_;
  const MouseDriver* mouse_ = nullptr;

  uint64_t presentedGeneration_ = ~0ull;
  bool presentedVisible_ = false;
  int16_t presentedX_ = -1;
  int16_t presentedY_ = -1;
  bool presentedOnce_ = false;
  uint32_t lastPresentMs_ = 0;
  bool heldInPass_ = false;
};

}  // namespace platform
