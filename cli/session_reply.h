#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cli/headless_window.h"
#include "cli/json_writer.h"
#include "design/design_record.h"

namespace korvane {

// The reply to a command of korvane-calc --session, one JSON object:
// "command", "message" ({"title", "text"} or null), "texts" (the four box
// texts), "focus" (a box name or null), "flash" ("red", "green" or null),
// "panel" (Label<N>: caption by label number, null while hidden), "record"
// (every quantity as [kind, value]) and "gEI" ([kind, value] or null), in
// this order. command is the command's name, "calculate" or "new".
void WriteCommandReply(JsonWriter& json, std::string_view command, const HeadlessWindow& window,
                       const DesignRecord& record, std::optional<Number> gEI);

}  // namespace korvane
