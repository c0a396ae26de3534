/*
 * Writes and checks the binary parts of the camera stream: the opener that carries the token, and
 * the fixed header before each frame. A header decodes only if its magic, its reserved field and
 * the combination of type, size and byte count all hold, so a reader can size its buffer from the
 * byte count.
 */
#include "imageframe.h"

#include "bytereader.h"
#include "bytewriter.h"

#include <cstring>

namespace tesproto {

bool frameSizeSupported(int width, int height)
{
    return (width == 320 && height == 240) || (width == 384 && height == 288) || (width == 640 && height == 480);
}

bool frameHeaderValid(const FrameHeader& h)
{
    if (!frameSizeSupported(h.width, h.height))
        return false;
    // A raw frame of 320 by 240 must announce 320 * 240 * 3 = 230400 bytes.
    if (h.type == 2)
        return h.byteCount == static_cast<std::uint32_t>(h.width) * h.height * 3u;
    if (h.type == 0)
        return h.byteCount > 0 && h.byteCount <= MaxJpegFrameBytes;
    return false;
}

std::vector<std::uint8_t> encodeStreamOpener(std::uint32_t token)
{
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    w.bytes(StreamMagic, sizeof StreamMagic);
    w.u32(token);
    return out;
}

void appendFrameHeader(std::vector<std::uint8_t>& out, const FrameHeader& h)
{
    ByteWriter w(out);
    w.bytes(FrameMagic, sizeof FrameMagic);
    w.u32(h.frameNumber);
    w.u16(h.type);
    w.u16(h.width);
    w.u16(h.height);
    // Reserved: decodeFrameHeader() refuses anything but 0 here.
    w.u16(0);
    w.u32(h.timestamp);
    w.u32(h.byteCount);
}

bool decodeFrameHeader(const std::uint8_t* data, std::size_t size, FrameHeader& h)
{
    // The size is tested first, so that memcmp does not read past a short buffer.
    if (size != FrameHeaderSize || std::memcmp(data, FrameMagic, sizeof FrameMagic) != 0)
        return false;
    ByteReader r(data + 4, size - 4);
    h.frameNumber = r.u32();
    h.type = r.u16();
    h.width = r.u16();
    h.height = r.u16();
    std::uint16_t reserved = r.u16();
    h.timestamp = r.u32();
    h.byteCount = r.u32();
    return r.ok() && reserved == 0 && frameHeaderValid(h);
}

} // namespace tesproto
