// Fuzz target: the stage file reader takes any bytes and answers with a definition or a
// message, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/stagefile/stage_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tumble::StageFileResult r = tumble::parseStageFile("fuzz", text);
    // Exactly one of the two answers, and a refusal always says why.
    if (r.ok() == !r.error.empty()) __builtin_trap();
    return 0;
}
