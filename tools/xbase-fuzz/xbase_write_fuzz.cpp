// Appends, memo writes and edits on arbitrary (usually damaged) table and memo files; every
// memo written must read back as written. Anything but xbase::Error escaping, or a sanitizer
// report, is a finding.

#include "exercise.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dir = [] {
        const QString d = QDir::temp().filePath(QStringLiteral("xbase_write_fuzz_%1").arg(::getpid()));
        QDir().mkpath(d);
        return d;
    }();
    try {
        xbasefuzz::writeInput(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), dir);
    } catch (const xbasefuzz::Broken& e) {
        std::fprintf(stderr, "BROKEN: %s\n", e.what());
        std::abort();
    } catch (const xbase::Error&) {
    }
    return 0;
}
