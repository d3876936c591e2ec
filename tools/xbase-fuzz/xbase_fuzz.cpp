// Feeds arbitrary bytes to the table reader, the expression compiler and tag builds
// (input forms in exercise.h). Anything but xbase::Error escaping, or a sanitizer report,
// is a finding.

#include "exercise.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dir = [] {
        const QString d = QDir::temp().filePath(QStringLiteral("xbase_fuzz_%1").arg(::getpid()));
        QDir().mkpath(d);
        return d;
    }();
    try {
        xbasefuzz::readInput(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), dir);
    } catch (const xbasefuzz::Broken& e) {
        std::fprintf(stderr, "BROKEN: %s\n", e.what());
        std::abort();
    }
    return 0;
}
