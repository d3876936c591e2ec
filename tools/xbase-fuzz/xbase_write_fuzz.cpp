// Appends, memo writes and edits on arbitrary (usually damaged) table and memo files; every
// memo written must read back as written. Anything but xbase::Error escaping, or a sanitizer
// report, is a finding.

#include "exercise.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return xbasefuzz::runInput(data, size, "xbase_write_fuzz", xbasefuzz::writeInput);
}
