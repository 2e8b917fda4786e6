#pragma once

#include <string>

// The program on the page opening the set of the link the page was opened
// with (what follows the address's #): the page hears whether it opened
// and why not, and the editor runs with the set or with the error box.
int RunProgramWithPageLink(const std::string& payload);
