// Feeds arbitrary bytes to the table reader, the expression compiler and tag builds
// (input forms in exercise.h). Anything but xbase::Error escaping, or a sanitizer report,
// is a finding.

#include "exercise.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return xbasefuzz::runInput(data, size, "xbase_fuzz", xbasefuzz::readInput);
}
