#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "machine/machine.h"
#include "hosts/scripted_host.h"
#include "program/program.h"

// The whole program on a scripted host. The script marks the stretches to
// time with Start and Stop, which run when the program reaches them, in a
// read between two of its operations; Run closes the window after the
// script, runs the program and gives the seconds of all stretches.
class ScriptedRun {
 public:
  explicit ScriptedRun(const std::string& driveRoot = "/") : machine_(host, driveRoot) {
    platform::UseMachine(&machine_);
    host.Wait(5);
  }
  ~ScriptedRun() { platform::UseMachine(nullptr); }
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  void Start() {
    host.Check([this] {
      startVirtualMs_ = host.NowMs();
      start_ = std::chrono::steady_clock::now();
    });
  }
  void Stop() {
    host.Check([this] {
      seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
      virtualMs_ += host.NowMs() - startVirtualMs_;
    });
  }
  double Run() {
    host.Close();
    RunProgram();
    return seconds_;
  }
  // Virtual milliseconds the timed stretches took: the reads that found no
  // input, one millisecond each.
  uint32_t VirtualMs() const { return virtualMs_; }

  platform::ScriptedHost host;

 private:
  platform::Machine machine_;
  std::chrono::steady_clock::time_point start_;
  uint32_t startVirtualMs_ = 0;
  uint32_t virtualMs_ = 0;
  double seconds_ = 0;
};

// The counter a benchmark sets when one iteration times several operations:
// the time of one, which the figures table shows in place of the
// iteration's.
inline benchmark::Counter OpTime(double operations) {
  return benchmark::Counter(operations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
