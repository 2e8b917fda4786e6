#pragma once

#include <string>

// text as a JSON string, quotes included: quotes, backslashes and control
// characters escaped, everything else as it stands.
std::string JsonString(const std::string& text);
