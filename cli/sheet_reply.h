#pragma once

#include <string_view>

#include "cli/json_writer.h"
#include "design/design_record.h"

namespace korvane {

// The reply to the session command "sheet": {"sheet":null} while the panel is
// hidden (shown is null), else {"sheet":{"inputs":{"U1","U2","I2","f"},
// "cores":[CORE,...]}} with the winding sheet of the design the panel shows.
// Whole numbers are written as JSON integers, the other figures as doubles.
void WriteSheetReply(JsonWriter& json, const DesignRecord* shown);
// The same with the one lamination named, which one of the tables holds, as
// the only core.
void WriteSheetReply(JsonWriter& json, const DesignRecord* shown, std::string_view lamination);

}  // namespace korvane
