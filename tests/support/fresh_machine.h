#pragma once

#include <string>

#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/scripted_host.h"

// A fresh emulated machine on a scripted host, made the current machine for
// the test's lifetime. Graphics are started unless the case needs the text
// mode the program starts in; driveRoot is the host directory shown as C:.
// Script input with host before reading it.
struct FreshMachine {
  explicit FreshMachine(bool startGraphics = true, const std::string& driveRoot = "/") : machine(host, driveRoot) {
    platform::UseMachine(&machine);
    if (startGraphics) machine.graphics().InitGraph(platform::kDetect, "C:\\BP\\BGI");
  }
  ~FreshMachine() { platform::UseMachine(nullptr); }
  FreshMachine(const FreshMachine&) = delete;
  FreshMachine& operator=(const FreshMachine&) = delete;

  platform::ScriptedHost host;
  platform::Machine machine;
  platform::Graphics& graphics = machine.graphics();

  uint8_t Pixel(int16_t x, int16_t y) const { return graphics.Pixel(x, y); }
};
