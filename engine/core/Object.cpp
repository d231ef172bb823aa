/*
 * Gives each constructed object a slot in one process-wide table and an increasing id, and takes
 * the slot back on destruction. A handle pairs the slot index with the generation written at
 * construction; Object::Resolve compares that pair with the same slots through the raw pointer and
 * count published here. The remaining functions make type names readable and stop the program when
 * an empty Ref is used.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/internal/WorldImpl.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using Slot = detail::HandleSlot;

// Slot 0 stays unused so that a zero handle never resolves.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;
    int nextInstanceId = 1;
    HandleTable() { Publish(); }
    ~HandleTable() {
        detail::handleSlots = nullptr;
        detail::handleSlotCount = 0;
    }
    // Must run after slots grows: push_back may move the storage, and Resolve would go on reading
    // the old block. Reusing a freed slot changes neither pointer nor count.
    void Publish() const {
        detail::handleSlots = slots.data();
        detail::handleSlotCount = static_cast<uint32_t>(slots.size());
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
        t.Publish();
    }
    Slot& slot = t.slots[index];
    // A fresh slot goes from 0 to 1, destruction makes it 2 and the next object gets 3, so a
    // handle holding 1 matches neither the freed nor the reused slot.
    slot.generation += 1;
    if (slot.generation == 0) slot.generation = 1;  // wrapped: skip the null generation
    slot.object = this;
    handle_ = {index, slot.generation};
    instanceId_ = t.nextInstanceId++;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& slot = t.slots[handle_.index];
    if (slot.object == this) {
        slot.object = nullptr;
        slot.generation += 1;  // every outstanding Ref now mismatches
        t.free.push_back(handle_.index);
        ++detail::objectsFreed;
    }
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    WorldImpl* world = WorldImpl::TryCurrent();
    if (!world) return;
    world->MarkForDestroy(*object, delaySeconds);
}

const FieldTable* Object::GetFieldTable() const { return nullptr; }

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Drop namespaces but keep template arguments whole ("Singleton<A::B>" -> "Singleton<A::B>").
    size_t angle = full.find('<');
    // The search starts at '<' and runs backwards, so "engine::Ref<engine::Transform>" is cut at 6
    // and gives "Ref<engine::Transform>".
    size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

void detail::EmptyRefUsed(const std::type_info& type, const char* how) {
    std::fprintf(stderr, "engine: Ref<%s> used through '%s' while empty (never set, or its object was destroyed)\n",
                 TypeName(type).c_str(), how);
    std::abort();
}

}  // namespace engine
