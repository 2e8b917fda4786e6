#pragma once

#include <string>

// The program on the current machine: the start-up of every layer in order,
// then the editor, opening tileFile (a host path) when one is given.
// Returns the exit code.
int RunProgram(const std::string& tileFile = std::string());
