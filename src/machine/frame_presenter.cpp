#include "machine/frame_presenter.h"

#include <algorithm>

#include "machine/graphics.h"
#include "machine/mouse_driver.h"

namespace platform {

// now - last is the time passed even when the clock wrapped in between;
// last + period - now would wrap to nearly 2^32 once the time has passed.
uint32_t MsUntilPassed(uint32_t now, uint32_t last, uint32_t period) {
  const uint32_t passed = now - last;
  return passed >= period ? 0 : period - passed;
}

FramePresenter::FramePresenter(Host& host, Graphics& graphics) : host_(host), graphics_(graphics) {}

void FramePresenter::Attach(const MouseDriver& mouse) { mouse_ = &mouse; }

bool FramePresenter::Changed() const {
  if (!graphics_.Initialised()) return false;
  if (graphics_.Generation() != presentedGeneration_) return true;
  if (mouse_->Visible() != presentedVisible_) return true;
  return mouse_->Visible() && (mouse_->X() != presentedX_ || mouse_->Y() != presentedY_);
}

void FramePresenter::PresentIfDue() {
  if (Changed() && DueInMs() == 0) Present();
}

void FramePresenter::EndPass() {
  if (!heldInPass_) PresentIfDue();
  heldInPass_ = false;
}

void FramePresenter::WaitInput(uint32_t timeoutMs) {
  PresentIfDue();
  if (Changed()) timeoutMs = std::min(timeoutMs, DueInMs());
  host_.WaitInput(timeoutMs);
  PresentIfDue();
}

void FramePresenter::Sleep(uint32_t ms) {
  heldInPass_ = true;
  PresentIfDue();
  const uint32_t due = Changed() ? DueInMs() : ms;
  if (due < ms) {
    host_.SleepMs(due);
    ms -= due;
    PresentIfDue();
  }
  host_.SleepMs(ms);
}

bool FramePresenter::RefreshDue(uint32_t sinceMs) const {
  if (host_.TellsRefreshes()) return static_cast<int32_t>(host_.LastRefreshMs() - sinceMs) >= 0;
  return DueInMs() == 0;
}

uint32_t FramePresenter::MsUntilRefreshDue() const {
  return host_.TellsRefreshes() ? Host::kNoTimeout : DueInMs();
}

// The first frame is due at once.
uint32_t FramePresenter::DueInMs() const {
  return presentedOnce_ ? MsUntilPassed(host_.NowMs(), lastPresentMs_, host_.FramePeriodMs()) : 0;
}

void FramePresenter::Present() {
  const PointerImage pointer{mouse_->Visible(), mouse_->X(), mouse_->Y()};
  host_.Present(graphics_.Pixels(), graphics_.TakeChangedRows(), pointer);
  presentedGeneration_ = graphics_.Generation();
  presentedVisible_ = pointer.visible;
  presentedX_ = pointer.x;
  presentedY_ = pointer.y;
  presentedOnce_ = true;
  lastPresentMs_ = host_.NowMs();
}

}  // namespace platform
