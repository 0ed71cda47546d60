// The model's own readers run inside quendo, so that the front end takes a file exactly as
// the model will: what they print is kept from quendo's console, no answer is taken from
// quendo's input, and a file that would end the model's run ends only the reading.
#pragma once

#include <functional>

namespace prep {

// Runs read with the model's console captured; false when the reading ended the model's
// run (or failed) before it returned.
bool ReadAsTheModel(const std::function<void()>& read);

}  // namespace prep
