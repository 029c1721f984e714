// The files of the data folder that the game owns (the save and its temporary, the preferences, the
// lock, the analytics log, the simulated services' files): one list, so that nothing the command line
// writes (a screenshot, the map dump) can replace one of them. A new owned file is one entry here.
#pragma once
#include <string>
#include <vector>

namespace shamble {

// The owned names, relative to the data folder.
const std::vector<std::string>& OwnedDataFileNames();

// The owned name that `path` would replace or write through in `dataFolder` (the same file once
// relative parts and links are resolved, or another link to the same file), or empty when none.
std::string OwnedDataFileAt(const std::string& path, const std::string& dataFolder);

}  // namespace shamble
