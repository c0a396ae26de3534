/*
 * Owns one block of heap memory; allocate() and move assignment release the held block before
 * taking another, and free() leaves null and size 0, so it can run repeatedly.
 */
#include "alignedbuffer.h"

#include <new>
#include <utility>

namespace kiv {

AlignedBuffer::AlignedBuffer(std::size_t size)
{
    allocate(size);
}

AlignedBuffer::~AlignedBuffer()
{
    free();
}

AlignedBuffer::AlignedBuffer(AlignedBuffer&& other) noexcept
    : _data(std::exchange(other._data, nullptr)), _size(std::exchange(other._size, 0))
{}

AlignedBuffer& AlignedBuffer::operator=(AlignedBuffer&& other) noexcept
{
    if (this != &other) {
        free();
        _data = std::exchange(other._data, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

void AlignedBuffer::allocate(std::size_t size)
{
    // Freeing first leaves a valid empty buffer if the allocation below throws.
    free();
    if (size == 0)
        return;
    _data = static_cast<std::uint8_t*>(::operator new[](size, std::align_val_t(alignment)));
    _size = size;
}

void AlignedBuffer::free()
{
    // Aligned new must be paired with this aligned delete, using the same alignment.
    if (_data)
        ::operator delete[](_data, std::align_val_t(alignment));
    _data = nullptr;
    _size = 0;
}

} // namespace kiv
