#pragma once

#include <string>

// A name as ls --quoting-style=shell-escape writes it, so that one line of
// a message holds it whatever it holds and a shell reads it back as it is:
// as it is when no character in it means anything to a shell; else in
// single quotes, with a control character or a byte that is not UTF-8 as
// $'\n' or $'\351' between them, and a name whose only such character is
// the single quote in double quotes.
std::string ShellQuoted(const std::string& name);
