#pragma once

#include <libxml/entities.h>

// What a reference to an entity other than the five of XML reads as. libxml2 puts the text of an
// entity it is told is predefined where the reference stands, without parsing it and without an
// error (an error for each would end the read at its error limit): in text this empty text, in a
// value (libxml2 2.9) its first character, the NUL that ends it, which the text itself never holds.
// libxml2 keeps the source of an entity it is told of at its declaration where none is kept yet,
// so one is: the entity is shared and never written to.
inline xmlEntity* emptyEntity()
{
    static xmlEntity entity = [] {
        xmlEntity e{};
        e.type = XML_ENTITY_DECL;
        e.etype = XML_INTERNAL_PREDEFINED_ENTITY;
        e.name = BAD_CAST "";
        e.content = const_cast<xmlChar*>(BAD_CAST "");
        e.orig = const_cast<xmlChar*>(BAD_CAST "");
        return e;
    }();
    return &entity;
}
