#ifndef KIVBUFFERITEM_H
#define KIVBUFFERITEM_H

class KIVImage;

// One entry of an image pool: the image (owned by the pool) and whether it is lent out.
struct KIVBufferItem
{
    KIVBufferItem() = default;
    KIVBufferItem(KIVImage* image, bool used) : image(image), used(used) {}

    KIVImage* image = nullptr;
    bool used = false;
};

#endif
