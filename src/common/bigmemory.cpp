#include "bigmemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

// Below this the ordinary heap serves; above it a block is mapped on its own.
constexpr std::size_t kLargeBlock = std::size_t(4) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

#if defined(Q_OS_LINUX)
/** The mapping of a large block: its start and length as mapped, kept in front of the block. */
struct Mapping
{
    void *start;
    std::size_t length;
};
constexpr std::size_t kHeader = 64; // keeps the block's start aligned for any value
#endif

} // namespace

namespace BigMemory {

void *Allocate(std::size_t bytes)
{
#if defined(Q_OS_LINUX)
    if (bytes >= kLargeBlock) {
        // Map enough to place the block on a huge-page boundary; the header sits just before it.
        const std::size_t length = bytes + kHeader + kHugePage;
        void *map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            throw std::bad_alloc();
        const auto base = reinterpret_cast<std::uintptr_t>(map);
        const std::uintptr_t aligned = (base + kHeader + kHugePage - 1) & ~(kHugePage - 1);
        // Huge pages are a wish, not a need: without them the block works the same.
        madvise(reinterpret_cast<void *>(aligned), (bytes + kHugePage - 1) & ~(kHugePage - 1),
                MADV_HUGEPAGE);
        auto *header = reinterpret_cast<Mapping *>(aligned - kHeader);
        *header = Mapping{map, length};
        return reinterpret_cast<void *>(aligned);
    }
#endif
    void *memory = std::calloc(std::max<std::size_t>(bytes, 1), 1);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void Free(void *memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
#if defined(Q_OS_LINUX)
    if (bytes >= kLargeBlock) {
        const Mapping mapping = *reinterpret_cast<Mapping *>(static_cast<char *>(memory) - kHeader);
        munmap(mapping.start, mapping.length);
        return;
    }
#else
    Q_UNUSED(bytes);
#endif
    std::free(memory);
}

} // namespace BigMemory

ByteBlock::ByteBlock(qint64 size)
    : m_data(static_cast<char *>(BigMemory::Allocate(static_cast<std::size_t>(std::max<qint64>(size, 0))))),
      m_size(std::max<qint64>(size, 0)), m_allocated(m_size)
{
}

ByteBlock ByteBlock::CopyOf(QByteArrayView bytes)
{
    ByteBlock block(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(block.m_data, bytes.data(), static_cast<std::size_t>(bytes.size()));
    return block;
}

ByteBlock::~ByteBlock() { BigMemory::Free(m_data, static_cast<std::size_t>(m_allocated)); }

ByteBlock::ByteBlock(ByteBlock &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_allocated(std::exchange(other.m_allocated, 0))
{
}

ByteBlock &ByteBlock::operator=(ByteBlock &&other) noexcept
{
    if (this != &other) {
        BigMemory::Free(m_data, static_cast<std::size_t>(m_allocated));
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_allocated = std::exchange(other.m_allocated, 0);
    }
    return *this;
}

void ByteBlock::Truncate(qint64 size) { m_size = std::clamp<qint64>(size, 0, m_size); }
