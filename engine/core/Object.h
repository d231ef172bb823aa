#pragma once
// Base of everything that lives in the world and can be destroyed: scene
// objects and their components. Every object gets an instance id and a slot in
// the handle table, so that Ref<T> can tell a live object from a dead one.
#include <cstdint>
#include <string>
#include <typeinfo>

namespace engine {

class FieldTable;
class Object;

namespace detail {
struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
// The handle table's slots as Resolve reads them; Object.cpp keeps them.
inline const HandleSlot* handleSlots = nullptr;
inline uint32_t handleSlotCount = 0;
// Objects freed so far: while it stands still, every Ref reads as it did.
inline uint64_t objectsFreed = 0;
}  // namespace detail

// A slot index plus the generation the slot had when the object was made.
// Generation 0 is never used, so a zero handle is null.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process, increasing in creation order.
    int GetInstanceID() const { return instanceId_; }
    ObjectHandle Handle() const { return handle_; }

    virtual const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Marks the object for destruction at the end of this frame, or after
    // `delaySeconds` of scaled time. A second call, or a call on a destroyed
    // object, is harmless.
    static void Destroy(Object* object, float delaySeconds = 0.0f);

    // True once Destroy was called; the object stays usable until the end of
    // the frame, when every Ref to it reads as empty.
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    // The named-field table of the object's class (see Field.h); classes that
    // expose fields override this.
    virtual const FieldTable* GetFieldTable() const;

    // Resolves a handle; null when the object is gone. Used by Ref<T>.
    static Object* Resolve(ObjectHandle handle);

private:
    friend class WorldImpl;
    std::string name_;
    int instanceId_ = 0;
    ObjectHandle handle_;
    bool markedForDestroy_ = false;
};

// Inline: every Ref read goes through it.
inline Object* Object::Resolve(ObjectHandle handle) {
    if (handle.generation == 0 || handle.index >= detail::handleSlotCount) return nullptr;
    const detail::HandleSlot& slot = detail::handleSlots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

// Readable name of a C++ type ("GameController", "engine::Transform").
std::string TypeName(const std::type_info& type);

// Same, without namespaces ("Transform").
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
