/*
 * Keeps an image's header and owns the result containers attached to it. Lookups scan the
 * containers in the order they were attached, and append builds each new one with this image as
 * its owner. The raw pointers handed out stay good until the container is removed or all are
 * freed, which reset and cloning from another image both do.
 */
#include "kivimage.h"

#include "kivworkimage.h"

#include <algorithm>

KIVImage::~KIVImage() = default;

void KIVImage::reset()
{
    _timestamp = 0;
    conFree();
}

void KIVImage::clone(const KIVImage& other)
{
    if (&other == this)
        return;
    _timestamp = other._timestamp;
    _channels = other._channels;
    _colorFormat = other._colorFormat;
    conClone(other);
}

KIVContainer* KIVImage::container(KIVContainer::Type type, const KIVString& name) const
{
    // An empty name matches every container of the type, so the one attached first wins.
    for (const auto& container : _containers)
        if (container->type() == type && (name.empty() || container->name() == name))
            return container.get();
    return nullptr;
}

bool KIVImage::hasContainer(KIVContainer::Type type) const
{
    return container(type) != nullptr;
}

KIVContainer* KIVImage::containerCreate(KIVContainer::Type type)
{
    return append(type, {});
}

KIVContainer* KIVImage::containerGetCreate(KIVContainer::Type type, const KIVString& name)
{
    // With an empty name this finds a container of the type even if it was renamed after creation,
    // so a new one is made only when the type is absent.
    if (KIVContainer* existing = container(type, name))
        return existing;
    return append(type, name);
}

KIVContainer* KIVImage::append(KIVContainer::Type type, const KIVString& name)
{
    std::unique_ptr<KIVContainer> created = KIVContainer::create(this, type, name);
    if (!created)
        return nullptr;
    _containers.push_back(std::move(created));
    return _containers.back().get();
}

bool KIVImage::removeContainer(KIVContainer* container)
{
    // Only addresses are compared, so a pointer that is not attached here is never dereferenced.
    const auto found = std::find_if(_containers.begin(), _containers.end(),
                                    [container](const auto& attached) { return attached.get() == container; });
    if (found == _containers.end())
        return false;
    _containers.erase(found);
    return true;
}

void KIVImage::conFree()
{
    _containers.clear();
}

void KIVImage::conClone(const KIVImage& other)
{
    // Copying from itself would free the very containers that the loop is about to copy.
    if (&other == this)
        return;
    conFree();
    for (const auto& container : other._containers)
        _containers.push_back(container->createClone(this));
}

std::unique_ptr<KIVImage> KIVImage::create(int width, int height, int channels, ColorFormat_t::colorFormat_t format)
{
    return std::make_unique<KIVWorkImage>(width, height, channels, format);
}

std::unique_ptr<KIVImage> KIVImage::create(ImageSize_t::imageSize_t code)
{
    return std::make_unique<KIVWorkImage>(code);
}
