#pragma once

#include <string>

namespace tessim {

// The shapes of self-description the simulator can give, so a client can be tried on each.
enum class InfoShape { Table, Plain, Unavailable };

// The robot's self-description: version lines "name:value", a dash line, then its camera; or one
// plain line without the dash line; or the library's "not available".
std::string robotInfoText(InfoShape shape = InfoShape::Table);

// "table", "plain" or "unavailable"; false for any other word.
bool infoShapeFromWord(const std::string& word, InfoShape& shape);

} // namespace tessim
