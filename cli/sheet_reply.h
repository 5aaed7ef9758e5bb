#pragma once

#include <string_view>

#include "cli/json_writer.h"
#include "design/construction.h"
#include "design/design_record.h"

namespace korvane {

// The reply to a session's sheet line: {"sheet":null} while the panel is
// hidden (shown is null), else {"sheet":{"inputs":{"U1","U2","I2","f"},
// "construction":{"former",...,"split"},"cores":[CORE,...]}} with the winding
// sheet of the design the panel shows, built as the construction says, each
// core's members those of its fields (window/sheet_fields.h) in their order.
// Whole numbers are written as JSON integers where a 64-bit integer holds
// them, flags as true or false, the other figures as doubles, one that is not
// finite as null. With a lamination named (one of the tables holds it), that
// one is the only core.
void WriteSheetReply(JsonWriter& json, const DesignRecord* shown, std::string_view lamination = {},
                     const Construction& construction = {});

}  // namespace korvane
