#ifndef KIVCONTAINER_H
#define KIVCONTAINER_H

#include "types/kivtypes.h"

#include <memory>

class KIVImage;

// A named result attached to an image (segments, points), travelling with it through image
// nets, cache copies and dialogs. The image owns its containers.
class KIVContainer
{
public:
    enum Type { Segments = 0, MultiPoints = 1 };

    virtual ~KIVContainer() = default;
    KIVContainer(const KIVContainer&) = delete;
    KIVContainer& operator=(const KIVContainer&) = delete;

    // Makes this container's contents equal to the other's; nothing for another type.
    virtual void clone(const KIVContainer& other);
    virtual void reset();

    // A new container of that type attached to the image and named so; null for another type.
    // The caller appends it to the image.
    static std::unique_ptr<KIVContainer> create(KIVImage* image, Type type, const KIVString& name);
    // A container of the same type, name and contents, attached to the given image.
    std::unique_ptr<KIVContainer> createClone(KIVImage* image) const;

    Type type() const { return _type; }
    const KIVString& name() const { return _name; }
    void setName(const KIVString& name) { _name = name; }
    KIVImage* image() const { return _image; }

protected:
    KIVContainer(KIVImage* image, Type type, const KIVString& name);

private:
    KIVString _name;
    KIVImage* _image;
    Type _type;
};

#endif
