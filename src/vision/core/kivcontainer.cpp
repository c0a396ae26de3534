/*
 * Builds result containers by type tag and copies them for another image: createClone makes an
 * empty container of the same type and name, then lets that class's own clone fill it.
 */
#include "kivcontainer.h"

#include "kivconmultipoints.h"
#include "kivconsegments.h"

KIVContainer::KIVContainer(KIVImage* image, Type type, const KIVString& name) : _name(name), _image(image), _type(type)
{}

void KIVContainer::clone(const KIVContainer&) {}

void KIVContainer::reset() {}

std::unique_ptr<KIVContainer> KIVContainer::create(KIVImage* image, Type type, const KIVString& name)
{
    switch (type) {
    case Segments:
        return std::make_unique<KIVConSegments>(image, name);
    case MultiPoints:
        return std::make_unique<KIVConMultiPoints>(image, name);
    }
    // Reached only when type holds a value that is not an enumerator; createClone passes the null
    // on.
    return nullptr;
}

std::unique_ptr<KIVContainer> KIVContainer::createClone(KIVImage* image) const
{
    std::unique_ptr<KIVContainer> copy = create(image, _type, _name);
    if (copy)
        copy->clone(*this);
    return copy;
}
