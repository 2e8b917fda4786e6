#pragma once

#include <string>
#include <vector>

namespace platform {

// A valid DOS name: 1 to 8 allowed characters, optionally a point and 1 to 3
// more. Letters of either case count; DOS shows them in upper case.
bool IsShortName(const std::string& name);

// The DOS name of every host name of one directory, in the same order. A
// valid short name that no other name equals but for case keeps its form in
// upper case; every other name gets an alias NAME~N.EXT that no host name of
// the directory spells in any case. Aliases are handed out in sorted order of
// the host names, so the same directory contents always give the same
// aliases.
std::vector<std::string> ShortNames(const std::vector<std::string>& hostNames);

// DOS wildcard matching of a search mask against a DOS name, both taken as
// eight name and three extension positions: '*' fills the rest of its part
// with '?', '?' matches any character or none. Case does not matter.
bool MatchesMask(const std::string& mask, const std::string& dosName);

std::string UpperCase(std::string text);

}  // namespace platform
