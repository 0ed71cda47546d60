// The setup file and "default-directory.txt".
#include <algorithm>

#include "fuzz_session.h"
#include "output_options.h"
#include "setup_file.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // ECHO and ECHO_INCR create the file they name: keep them inside the working folder.
  if (std::any_of(data, data + size, [](std::uint8_t c) { return c == '/' || c == '\\'; })) return -1;
  fuzz::StartProgram();
  fuzz::WriteInput("landrix.setup", data, size);
  fuzz::Run([&] {
    SetupSettings settings;
    OutputRequests requests;
    SetupFileReader("", settings, requests);
  });
  fuzz::StartProgram();   // closes the echo file
  // Numbered echo files would pile up and slow every later input down.
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename() != "landrix.setup") std::filesystem::remove(entry.path());
  fuzz::WriteInput("default-directory.txt", data, size);
  fuzz::Run([&] { ReadDefaultDirectory(); });
  return 0;
}
