/*
 * Holds a growable byte buffer with a size and a capacity, and hides two allocation strategies
 * behind it. Capacities under 1 MiB come from malloc. Larger ones are anonymous mappings trimmed
 * to a 2 MiB boundary and returned to the system with munmap. Growth always goes through
 * reallocate, which copies the used bytes into fresh storage and frees the old storage. Because
 * allocate may round the capacity up, m_capacity stores the rounded value so that deallocate later
 * picks the same strategy and unmaps the same length.
 */
#include "platform/xbase/largebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace xbase::detail {

namespace {

// Alignment and rounding unit for mapped buffers, 2 MiB.
constexpr qsizetype kHugePage = qsizetype(2) << 20;
// Threshold at or above which a capacity is mapped rather than taken from malloc.
constexpr qsizetype kHugeFrom = qsizetype(1) << 20;

// Large buffers are mapped directly, aligned to a huge page and handed back to the system
// when freed, so closing a large table returns its memory.
bool isMapped(qsizetype capacity)
{
    return capacity >= kHugeFrom;
}

// May enlarge capacity through the reference, and callers must keep the new value. Rounding only
// increases it, so isMapped stays true for the result.
char* allocate(qsizetype& capacity)
{
    if (isMapped(capacity)) {
        // Rounds up to whole huge pages, so 3 MiB becomes 4 MiB.
        capacity = (capacity + kHugePage - 1) / kHugePage * kHugePage;
        // Maps one extra huge page so an aligned start is sure to fit: for 4 MiB, 6 MiB is mapped.
        const size_t span = size_t(capacity + kHugePage);
        void* p = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        // Keep the aligned part only.
        const auto start = reinterpret_cast<quintptr>(p);
        const quintptr aligned = (start + quintptr(kHugePage) - 1) & ~quintptr(kHugePage - 1);
        if (aligned > start)
            ::munmap(p, aligned - start);
        const quintptr end = aligned + quintptr(capacity);
        if (start + span > end)
            ::munmap(reinterpret_cast<void*>(end), start + span - end);
        ::madvise(reinterpret_cast<void*>(aligned), size_t(capacity), MADV_HUGEPAGE);   // a hint only
        return reinterpret_cast<char*>(aligned);
    }
    // A zero capacity still asks malloc for one byte.
    void* p = std::malloc(size_t(std::max<qsizetype>(capacity, 1)));
    if (!p)
        throw std::bad_alloc();
    return static_cast<char*>(p);
}

// Must get the same capacity that allocate returned, because the strategy and the unmapped length
// both come from it.
void deallocate(char* data, qsizetype capacity)
{
    if (!data)
        return;
    if (isMapped(capacity))
        ::munmap(data, size_t(capacity));
    else
        std::free(data);
}

} // namespace

LargeBuffer::LargeBuffer(const LargeBuffer& other)
{
    // Copies only the used bytes, so the new capacity fits other.m_size and not other's capacity.
    append(other.m_data, other.m_size);
}

LargeBuffer& LargeBuffer::operator=(const LargeBuffer& other)
{
    if (this != &other) {
        // Existing storage is reused when it is large enough, because append only reallocates if
        // the bytes do not fit.
        m_size = 0;
        append(other.m_data, other.m_size);
    }
    return *this;
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept
{
    if (this != &other) {
        deallocate(m_data, m_capacity);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

LargeBuffer::~LargeBuffer()
{
    deallocate(m_data, m_capacity);
}

// The old storage is freed only after the copy, so m_data stays valid if allocate throws.
void LargeBuffer::reallocate(qsizetype capacity)
{
    char* fresh = allocate(capacity);
    if (m_size > 0)
        std::memcpy(fresh, m_data, size_t(m_size));
    deallocate(m_data, m_capacity);
    m_data = fresh;
    m_capacity = capacity;
}

void LargeBuffer::reserve(qsizetype capacity)
{
    if (capacity > m_capacity)
        reallocate(capacity);
}

// New bytes past the old size are not cleared here. From capacity 100, resize(101) reallocates to
// max(101, 150) = 150. From capacity 0 it allocates exactly size.
void LargeBuffer::resize(qsizetype size)
{
    // Grown a record or key at a time by appends: growing by half again keeps that linear.
    if (size > m_capacity)
        reallocate(m_capacity == 0 ? size : std::max(size, m_capacity + m_capacity / 2));
    m_size = size;
}

void LargeBuffer::append(const char* bytes, qsizetype n)
{
    if (n <= 0)
        return;
    if (m_size + n > m_capacity) {
        // The source may be part of this buffer, which is about to move.
        const bool inside = m_data && bytes >= m_data && bytes < m_data + m_size;
        const qsizetype at = inside ? bytes - m_data : 0;
        reallocate(std::max(m_size + n, m_capacity + m_capacity / 2));
        if (inside)
            bytes = m_data + at;
    }
    // memmove rather than memcpy, because the source may overlap the buffer when no reallocation
    // happened.
    std::memmove(m_data + m_size, bytes, size_t(n));
    m_size += n;
}

// Never grows the buffer and keeps the capacity. A negative size empties it.
void LargeBuffer::truncate(qsizetype size)
{
    if (size < m_size)
        m_size = std::max<qsizetype>(size, 0);
}

// Unlike truncate(0), this frees the storage itself.
void LargeBuffer::release()
{
    deallocate(m_data, m_capacity);
    m_data = nullptr;
    m_size = m_capacity = 0;
}

} // namespace xbase::detail
