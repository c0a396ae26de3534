#ifndef ALIGNEDBUFFER_H
#define ALIGNEDBUFFER_H

#include <cstddef>
#include <cstdint>

namespace kiv {

// A byte buffer whose start is aligned for the widest vector loads, owned and freed by this object.
class AlignedBuffer
{
public:
    static constexpr std::size_t alignment = 64;

    AlignedBuffer() = default;
    explicit AlignedBuffer(std::size_t size);
    ~AlignedBuffer();
    AlignedBuffer(AlignedBuffer&& other) noexcept;
    AlignedBuffer& operator=(AlignedBuffer&& other) noexcept;
    AlignedBuffer(const AlignedBuffer&) = delete;
    AlignedBuffer& operator=(const AlignedBuffer&) = delete;

    // Frees the old contents and allocates size bytes of undefined contents (none for 0).
    void allocate(std::size_t size);
    void free();

    std::uint8_t* data() { return _data; }
    const std::uint8_t* data() const { return _data; }
    std::size_t size() const { return _size; }

private:
    std::uint8_t* _data = nullptr;
    std::size_t _size = 0;
};

} // namespace kiv

#endif
