/*
 * Looks up named fields by walking from a class's table through its bases.
 */
#include "engine/core/Field.h"

namespace engine {

std::vector<const FieldInfo*> FieldTable::AllFields() const {
    std::vector<const FieldInfo*> out;
    for (const FieldTable* t = this; t; t = t->base_) {
        // These pointers aim into the tables' vectors, so a later Add can leave them dangling.
        for (auto& f : t->fields_) out.push_back(&f);
    }
    return out;
}

const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const FieldTable* t = this; t; t = t->base_) {
        for (auto& f : t->fields_) {
            // The first match wins, so a derived field hides a base field of the same name.
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

const std::string& FieldRef::Name() const {
    static const std::string empty;
    return info_ ? info_->name : empty;
}

FieldRef FindField(Object& object, std::string_view name) {
    const FieldTable* table = object.GetFieldTable();
    if (!table) return {};
    const FieldInfo* info = table->Find(name);
    return info ? FieldRef(&object, info) : FieldRef();
}

}  // namespace engine
