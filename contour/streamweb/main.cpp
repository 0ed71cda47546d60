// streamweb: channel network from the centimetre raster, answers on standard input.
#include "extract_channel_network.h"
#include "recordio.h"

int main() {
  rio::install_program_signals();
  const auto answers = rio::LineSource::from_stdin();
  return streamweb::ExtractChannelNetwork(*answers, stdout);
}
