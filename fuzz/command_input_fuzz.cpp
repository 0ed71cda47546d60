// The command input on standard input: file names, output times and names, start time,
// random number and outlets, then the parameter edits and the start answer.
#include "answer_stream.h"
#include "command_input.h"
#include "fuzz_session.h"
#include "parameter_editor.h"

using namespace landrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartProgram();
  // The same text also serves as a command file that an "@" answer may name.
  fuzz::WriteInput("cmd.txt", data, size);
  Answers() = AnswerStream();
  support::SetConsoleInput(std::string(reinterpret_cast<const char*>(data), size));
  fuzz::Run([&] {
    CommandInput input;
    ReadCommandFile(input);
    SET_PARAMETERS();
  });
  return 0;
}
