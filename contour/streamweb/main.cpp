// streamweb: channel network from the centimetre raster, answers on standard input.
#include "extract_channel_network.h"

int main() {
  const auto answers = rio::LineSource::from_stdin();
  return streamweb::ExtractChannelNetwork(*answers, stdout);
}
