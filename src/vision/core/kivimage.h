#ifndef KIVIMAGE_H
#define KIVIMAGE_H

#include "kivcontainer.h"
#include "types/kivtypes.h"

#include <deque>
#include <memory>

// An 8-bit image with three interleaved bytes per pixel, a colour-format tag, a timestamp and
// the result containers that image blocks attach to it. Images live in the image cache and are
// reused, so resetting frees only the containers. An image has no lock: only the holder of its
// cache descriptor touches it.
class KIVImage
{
public:
    virtual ~KIVImage();
    KIVImage(const KIVImage&) = delete;
    KIVImage& operator=(const KIVImage&) = delete;

    // Timestamp 0 and no containers; the pixels stay.
    virtual void reset();
    // Takes the other image's timestamp, channel count, colour format and copies of its containers.
    virtual void clone(const KIVImage& other);
    virtual void resize(int width, int height, int channels) = 0;
    virtual int height() const = 0;
    virtual int width() const = 0;

    unsigned timestamp() const { return _timestamp; }
    void setTimestamp(const unsigned& timestamp) { _timestamp = timestamp; }
    unsigned char* data() { return _data; }
    const unsigned char* data() const { return _data; }
    int channels() const { return _channels; }
    void setChannels(int channels) { _channels = channels; }
    // The tag says how to read the bytes; setting it converts nothing.
    ColorFormat_t::colorFormat_t colorFormat() const { return _colorFormat; }
    void setColorFormat(ColorFormat_t::colorFormat_t format) { _colorFormat = format; }
    int dataStep() const { return width() * channels(); }

    // The first container of that type whose name equals name, or of any name when name is empty.
    KIVContainer* container(KIVContainer::Type type, const KIVString& name = {}) const;
    bool hasContainer(KIVContainer::Type type) const;
    // Appends a new container of that type with an empty name; null for an unknown type.
    KIVContainer* containerCreate(KIVContainer::Type type);
    // container(type, name), or else a new container of that type and name, appended.
    KIVContainer* containerGetCreate(KIVContainer::Type type, const KIVString& name);
    // Deletes the container; false when it is not attached to this image.
    bool removeContainer(KIVContainer* container);
    const std::deque<std::unique_ptr<KIVContainer>>& containers() const { return _containers; }
    void conFree();
    // Replaces the containers by copies of the other image's, in order.
    void conClone(const KIVImage& other);

    static std::unique_ptr<KIVImage> create(int width, int height, int channels, ColorFormat_t::colorFormat_t format);
    // An RGB image with 3 channels of the code's size; 0 x 0 for a code without a size.
    static std::unique_ptr<KIVImage> create(ImageSize_t::imageSize_t code);

protected:
    KIVImage() = default;
    void setData(unsigned char* data) { _data = data; }

private:
    KIVContainer* append(KIVContainer::Type type, const KIVString& name);

    unsigned _timestamp = 0;
    unsigned char* _data = nullptr;
    int _channels = 3;
    ColorFormat_t::colorFormat_t _colorFormat = ColorFormat_t::RGB;
    std::deque<std::unique_ptr<KIVContainer>> _containers;
};

#endif
