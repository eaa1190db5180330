// The staff roll shown after the goal: who and what the game is made with.
#pragma once

#include <string>
#include <vector>

namespace qm::resgen {

// The entries of res/staffs.txt in roll order; each uses only the capital
// font's characters (A-Z, 0-9, d, e, _ for a space) and fits 14 of them.
const std::vector<std::string>& staffEntries();

// True when `entry` can be drawn by the capital font and fits the roll's width.
bool staffEntryFits(const std::string& entry);

// Writes the entries, one per line, to `path`. Throws std::runtime_error when an
// entry would not fit the roll or the list is too long.
void writeStaffList(const std::string& path);

}  // namespace qm::resgen
