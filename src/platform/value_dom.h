#pragma once
// The fast reader's document, for a loader that walks a file once and makes
// Values only of the parts it keeps (scene data). Everything else reads
// files through ParseValue.
#include <simdjson.h>

#include <string_view>

#include "platform/value.h"

namespace plat {

// The fast reader alone: false for every text it refuses, which the caller
// then hands to ParseValue, whose verdict counts. `root` lives until the
// parser reads again.
bool ParseDom(simdjson::dom::parser& parser, std::string_view text, simdjson::dom::element& root);
// The Value of an element, as ParseValue makes it.
Value ValueOf(simdjson::dom::element e);

}  // namespace plat
