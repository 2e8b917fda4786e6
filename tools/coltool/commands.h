#pragma once

#include <string>
#include <vector>

// The subcommands; each takes the arguments after its name and returns the
// exit code.
[[nodiscard]] int RunInfo(const std::vector<std::string>& args);
[[nodiscard]] int RunExport(const std::vector<std::string>& args);
[[nodiscard]] int RunImport(const std::vector<std::string>& args);
[[nodiscard]] int RunC(const std::vector<std::string>& args);
[[nodiscard]] int RunPalette(const std::vector<std::string>& args);
[[nodiscard]] int RunTiled(const std::vector<std::string>& args);
[[nodiscard]] int RunAseprite(const std::vector<std::string>& args);
[[nodiscard]] int RunSplit(const std::vector<std::string>& args);
[[nodiscard]] int RunThumbnail(const std::vector<std::string>& args);
[[nodiscard]] int RunLink(const std::vector<std::string>& args);
[[nodiscard]] int RunUnlink(const std::vector<std::string>& args);
