#include "sheet_options.h"

#include <string>

std::optional<int> ParsePadding(const CommandSpec& spec, const CommandArguments& parsed, SheetPadding& padding) {
  const struct {
    const char* name;
    int& pixels;
  } options[] = {{"spacing", padding.spacing}, {"margin", padding.margin}, {"extrude", padding.extrude}};
  for (const auto& option : options) {
    if (!ParseSheetPadding(parsed.Option(option.name, "0"), option.pixels)) {
      return UsageError(spec, std::string("--") + option.name + " " + kSheetPaddingRule);
    }
  }
  return std::nullopt;
}
