// Which file a name stands for, so that no output of a run takes the file of an input or of
// another output, whatever names and links lead there.
#pragma once

#include <string>

namespace rio {

// The name a chain of symbolic links ends in, where that name does not exist: the file a
// dangling link stands for. False when the chain ends in an existing entry, loops or
// cannot be read.
bool dangling_link_target(const std::string& link, std::string& target);

// Whether two names stand for one file: existing files (pipes and devices too) by device
// and inode; a name not there yet by the place where it would be made, a dangling link by
// the name its links end in, with "." and ".." and the links of its folders resolved.
bool same_file(const std::string& a, const std::string& b);

}  // namespace rio
