#pragma once

#include <string>
#include <vector>

// The subcommands; each takes the arguments after its name and returns the
// exit code.
int RunInfo(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunC(const std::vector<std::string>& args);
int RunPalette(const std::vector<std::string>& args);
int RunTiled(const std::vector<std::string>& args);
