#pragma once
// Ref<T>: a non-owning handle to an object. It reads as empty once the object
// is destroyed (checked by slot generation), so holding one is always safe.
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

// Debug and sanitizer builds stop on `->` or `*` through an empty Ref with
// the type's name, instead of a bare null dereference somewhere below.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define TREAD_CHECKED_REFS 1
#else
#define TREAD_CHECKED_REFS 0
#endif

namespace engine {

inline constexpr bool kCheckedRefs = TREAD_CHECKED_REFS;

namespace detail {
[[noreturn]] void EmptyRefUsed(const std::type_info& type, const char* how);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{}) {}
    Ref(T& object) : handle_(static_cast<const Object&>(object).Handle()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or null when it has been destroyed or the Ref is empty.
    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return Checked("->"); }
    T& operator*() const { return *Checked("*"); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    void Reset() { handle_ = {}; }
    ObjectHandle Handle() const { return handle_; }

    // Two Refs are equal when they name the same object; dead Refs equal null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* Checked([[maybe_unused]] const char* how) const {
        T* object = Get();
#if TREAD_CHECKED_REFS
        if (!object) detail::EmptyRefUsed(typeid(T), how);
#endif
        return object;
    }
    ObjectHandle handle_;
};

// Whether a type is some Ref<T> (for generic code over handles and values).
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Casts a Ref down; empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
