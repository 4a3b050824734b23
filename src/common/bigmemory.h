#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <cstddef>
#include <new>
#include <utility>

/**
 * Memory for the large blocks of a big table (the file's bytes, the cell
 * references). Each fresh page costs a fault, and on some machines faults are
 * most of the time it takes to read a table; a large block therefore asks the
 * system for huge pages (a fault per 2 MiB instead of per 4 KiB). A block
 * comes back zeroed. Small blocks come from the ordinary heap.
 */
namespace BigMemory {

/** Zeroed memory for @p bytes; throws std::bad_alloc when there is none. */
void *Allocate(std::size_t bytes);

/** Gives back what Allocate gave for @p bytes (the same size). */
void Free(void *memory, std::size_t bytes) noexcept;

} // namespace BigMemory

/**
 * A std::allocator for large arrays of plain values, over BigMemory. A value
 * made without an initial value is left as it is (zero in fresh memory):
 * code that grows an array within its capacity must give the value (resize(n, 0)).
 */
template <typename T> class BigAllocator
{
public:
    using value_type = T;

    BigAllocator() = default;
    template <typename U> BigAllocator(const BigAllocator<U> &) noexcept {}

    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T *>(BigMemory::Allocate(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n) noexcept { BigMemory::Free(p, n * sizeof(T)); }

    /** Default construction leaves fresh (zeroed) memory alone. */
    template <typename U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <typename U, typename... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U> bool operator==(const BigAllocator<U> &) const noexcept { return true; }
};

/** A block of bytes over BigMemory, owned alone (moved, never copied). */
class ByteBlock
{
public:
    ByteBlock() = default;
    /** A zeroed block of @p size bytes; throws std::bad_alloc when there is no memory. */
    explicit ByteBlock(qint64 size);
    /** A block holding a copy of @p bytes. */
    static ByteBlock CopyOf(QByteArrayView bytes);
    ~ByteBlock();
    ByteBlock(ByteBlock &&other) noexcept;
    ByteBlock &operator=(ByteBlock &&other) noexcept;
    ByteBlock(const ByteBlock &) = delete;
    ByteBlock &operator=(const ByteBlock &) = delete;

    char *data() { return m_data; }
    const char *data() const { return m_data; }
    /** The bytes in use (at most the size the block was made with). */
    qint64 size() const { return m_size; }
    /** Uses only the first @p size bytes from now on (the memory stays until the block goes). */
    void Truncate(qint64 size);
    QByteArrayView View() const { return QByteArrayView(m_data, m_size); }

private:
    char *m_data = nullptr;
    qint64 m_size = 0;
    qint64 m_allocated = 0;
};
