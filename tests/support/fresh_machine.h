#pragma once

#include <string>

#include "machine/graphics.h"
#include "machine/machine.h"
#include "hosts/scripted_host.h"
#include "support/tested_layers.h"

// A fresh emulated machine on a scripted host, made the current machine for
// the test's lifetime, with the module state of the tested layer and those
// below it started as at the program's start. Graphics are started unless the case needs the text mode
// the program starts in; driveRoot is the host directory shown as C:.
// Script input with host before reading it.
struct FreshMachine {
  explicit FreshMachine(bool startGraphics = true, const std::string& driveRoot = "/")
      : machine(host, driveRoot) {
    platform::UseMachine(&machine);
    StartTestedLayers();
    if (startGraphics) machine.graphics().InitGraph(platform::kDetect, "C:\\BP\\BGI");
    // The start-up is over: the test's first read begins a pass of its own.
    machine.input().EndPass();
  }
  ~FreshMachine() { platform::UseMachine(nullptr); }
  FreshMachine(const FreshMachine&) = delete;
  FreshMachine& operator=(const FreshMachine&) = delete;

  platform::ScriptedHost host;
  // The clock starts near its wrap: a test measures time from here.
  const uint32_t startMs = host.NowMs();
  platform::Machine machine;
  platform::Graphics& graphics = machine.graphics();

  uint32_t ElapsedMs() { return host.NowMs() - startMs; }

  // Tests compute their coordinates in int; every one lies on the screen.
  uint8_t Pixel(int x, int y) const { return graphics.Pixel(static_cast<int16_t>(x), static_cast<int16_t>(y)); }
};
