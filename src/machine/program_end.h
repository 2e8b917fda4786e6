#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Ends the emulated program with an exit code, as DOS's Halt does. Thrown by
// the machine (runtime errors, the window closed) and by the editor's own
// end; main() catches it and returns the code.
struct ProgramEnd {
  int code;
};

// A scripted host was asked for input after its script ran out: the program
// still waits for a user who will never come, so the test fails at once.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("script ran out while the program waits for input") {}
};

}  // namespace platform
