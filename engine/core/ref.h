#pragma once
#include <memory>

namespace tumble {

/// Shared marker whose lifetime is the lifetime of the object that owns it.
/// Weak handles hold a weak reference to it and read empty once it is gone.
using LifeToken = std::shared_ptr<const int>;

inline LifeToken makeLifeToken() { return std::make_shared<const int>(0); }

/// A weak handle to an object that may be destroyed (a GameObject, a Component).
/// It never dangles: after the object is destroyed it reads empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr, const LifeToken& life) : ptr_(ptr), life_(life) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    /// The object, or nullptr once it has been destroyed (or was never set).
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Ref(); }

    /// The same object seen as a U; empty when it is not one (or is gone).
    template <class U>
    Ref<U> as() const {
        Ref<U> r;
        if (U* u = dynamic_cast<U*>(get())) {
            r.ptr_ = u;
            r.life_ = life_;
        }
        return r;
    }

    /// Identity comparison; two empty handles are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<const int> life_;
};

}  // namespace tumble
