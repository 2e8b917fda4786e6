#include "machine/dos_names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace {

bool IsAllowed(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// The first max allowed characters of text, in upper case.
std::string AllowedPrefix(const std::string& text, size_t max) {
  std::string out;
  for (char c : text) {
    if (out.size() == max) break;
    if (IsAllowed(c)) out += c;
  }
  return UpperCase(out);
}

// Hands out aliases NAME~N.EXT, each with the lowest number whose alias is
// not taken yet. The aliases with the same count of digits keep the same
// first characters of the base, so names whose bases begin alike compete
// for one run of candidates from some number on. Each such run remembers
// the number below which every candidate is taken: a taken alias never
// comes free, so the next name starts there, and a directory of many
// similar names costs no more than one pass over each run.
class AliasMaker {
 public:
  // Every host name counts as taken, short or not: an alias that some host
  // name spells, in any case, would be resolved to that entry instead.
  explicit AliasMaker(const std::vector<std::string>& upperHostNames) {
    taken_.reserve(2 * upperHostNames.size());
    taken_.insert(upperHostNames.begin(), upperHostNames.end());
  }

  std::string Make(const std::string& hostName) {
    std::string stem = hostName.substr(std::min(hostName.find_first_not_of('.'), hostName.size()));
    std::string ext;
    size_t point = stem.rfind('.');
    if (point != std::string::npos) {
      ext = AllowedPrefix(stem.substr(point + 1), 3);
      stem.erase(point);
    }
    const std::string base = AllowedPrefix(stem, 6);
    const std::string dotExt = ext.empty() ? ext : "." + ext;
    uint64_t low = 1;
    for (size_t digits = 1;; ++digits, low *= 10) {
      // With "~" and the digits the alias keeps to eight characters.
      const std::string kept = digits + 1 <= 8 ? base.substr(0, 8 - (digits + 1)) : base;
      uint64_t& next = next_[kept + '/' + std::to_string(digits) + dotExt];
      next = std::max(next, low);
      for (; next < low * 10; ++next) {
        std::string candidate = kept + "~" + std::to_string(next) + dotExt;
        if (taken_.insert(candidate).second) {
          ++next;
          return candidate;
        }
      }
    }
  }

 private:
  std::unordered_set<std::string> taken_;
  // By kept base, count of digits and extension ("/" is in no DOS name).
  std::unordered_map<std::string, uint64_t> next_;
};

// Eight name and three extension positions, padded with spaces; in a mask
// '*' becomes '?' up to the end of its part.
std::string Positions(const std::string& text) {
  std::string out(11, ' ');
  size_t point = text.find('.');
  auto fill = [&out](const std::string& part, size_t start, size_t length) {
    for (size_t i = 0; i < part.size() && i < length; ++i) {
      if (part[i] == '*') {
        out.replace(start + i, length - i, length - i, '?');
        return;
      }
      out[start + i] = part[i];
    }
  };
  fill(UpperCase(text.substr(0, point)), 0, 8);
  if (point != std::string::npos) fill(UpperCase(text.substr(point + 1)), 8, 3);
  return out;
}

}  // namespace

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool IsShortName(const std::string& name) {
  size_t point = name.find('.');
  std::string stem = name.substr(0, point);
  std::string ext = point == std::string::npos ? "" : name.substr(point + 1);
  if (stem.empty() || stem.size() > 8 || ext.size() > 3) return false;
  if (point != std::string::npos && ext.empty()) return false;
  return std::all_of(stem.begin(), stem.end(), IsAllowed) && std::all_of(ext.begin(), ext.end(), IsAllowed);
}

// Hashed sets, as a directory may hold thousands of names.
std::vector<std::string> ShortNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string> upper(hostNames.size());
  std::unordered_map<std::string, int> sameUpper(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    upper[i] = UpperCase(hostNames[i]);
    ++sameUpper[upper[i]];
  }

  std::vector<size_t> order(hostNames.size());
  std::iota(order.begin(), order.end(), 0);
  const auto byName = [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; };
  // A directory reading hands its names over sorted already.
  if (!std::is_sorted(order.begin(), order.end(), byName)) std::sort(order.begin(), order.end(), byName);

  std::vector<std::string> dos(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (IsShortName(hostNames[i]) && sameUpper[upper[i]] == 1) dos[i] = upper[i];
  }
  AliasMaker aliases(upper);
  for (size_t i : order) {
    if (dos[i].empty()) dos[i] = aliases.Make(hostNames[i]);
  }
  return dos;
}

bool MatchesMask(const std::string& mask, const std::string& dosName) {
  std::string pattern = Positions(mask);
  std::string name = Positions(dosName);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

}  // namespace platform
