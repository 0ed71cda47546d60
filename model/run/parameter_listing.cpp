#include "parameter_listing.h"

#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

void ParameterListing(std::string_view title, const ParameterBlock& record) {
  support::Message(0, " ");
  support::Message(0, rio::trim_right(title));
  support::Message(0, "Integer Parameters");
  for (std::size_t k = 0; k < record.ints.size(); k += 5) {
    const auto* v = &record.ints[k];
    support::MessageI(0, " ", v[0], " , ", v[1], " , ", v[2], " , ", v[3], " , ", v[4]);
  }
  support::Message(0, " Real Parameters");
  for (std::size_t k = 0; k < record.reals.size(); k += 5) {
    const auto* v = &record.reals[k];
    support::MessageD(0, " ", v[0], " , ", v[1], " , ", v[2], " , ", v[3], " , ", v[4]);
  }
  support::Message(0, " File Parameters");
  for (const std::string& name : record.names) support::Message(0, rio::fixed(name, 80));
  support::Message(0, " -- Done outputting Parameters");
}

}  // namespace landrix
