#pragma once

// The program on the current machine: the start-up of every layer in order,
// then the editor. Returns the exit code.
int RunProgram();
