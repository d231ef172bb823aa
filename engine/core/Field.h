#pragma once
// Named-field tables: "the field called X of this object", without reflection
// tricks. A class lists its fields once:
//
//   const FieldTable* GetFieldTable() const override { return &Table(); }
//   static const FieldTable& Table() {
//       static const FieldTable t = FieldTable::Of<Car>(&Base::Table())
//           .Add("speed", &Car::speed).AddStatic("Level", &Car::Level);
//       return t;
//   }
//
// FindField then gives typed access by name, searching the class and its
// bases, instance and static fields alike.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isStatic = false;
    std::function<void*(Object*)> address;
};

class FieldTable {
public:
    template <class C>
    static FieldTable Of(const FieldTable* base = nullptr) {
        FieldTable t;
        t.className_ = ShortTypeName(typeid(C));
        t.base_ = base;
        return t;
    }

    template <class C, class V>
    FieldTable& Add(std::string name, V C::*member) {
        fields_.push_back({std::move(name), typeid(V), false,
                           [member](Object* o) -> void* { return &(static_cast<C*>(o)->*member); }});
        return *this;
    }

    template <class V>
    FieldTable& AddStatic(std::string name, V* variable) {
        fields_.push_back({std::move(name), typeid(V), true, [variable](Object*) -> void* { return variable; }});
        return *this;
    }

    const std::string& ClassName() const { return className_; }
    const FieldTable* Base() const { return base_; }
    // This class's own fields, in the order they were added.
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    // Own fields first, then the bases'.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* Find(std::string_view name) const;

private:
    std::string className_;
    const FieldTable* base_ = nullptr;
    std::vector<FieldInfo> fields_;
};

// A field found on an object. Empty when there was no such field.
class FieldRef {
public:
    FieldRef() = default;
    FieldRef(Object* object, const FieldInfo* info) : object_(object), info_(info) {}

    explicit operator bool() const { return info_ != nullptr; }
    const std::string& Name() const;
    std::type_index Type() const { return info_ ? info_->type : std::type_index(typeid(void)); }
    bool IsStatic() const { return info_ && info_->isStatic; }
    template <class V> bool Is() const { return info_ && info_->type == typeid(V); }

    // Typed access; null when empty or when the field is not a V.
    template <class V>
    V* As() const {
        if (!Is<V>()) return nullptr;
        return static_cast<V*>(info_->address(object_));
    }

private:
    Object* object_ = nullptr;
    const FieldInfo* info_ = nullptr;
};

// Looks the name up in the object's class and its bases.
FieldRef FindField(Object& object, std::string_view name);

}  // namespace engine
