#pragma once

// Owning one Firebird interface. The classes of this layer keep their
// interfaces in it; only their own .cpp files, which include Firebird's
// header, create, move into or destroy one.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Firebird { class IDisposable; }

namespace fb::detail {

// Owns one Firebird interface and gives it back when destroyed: dispose()
// for a status, release() for the reference-counted ones (attachment,
// transaction, statement, cursor, blob, metadata).
//
// The calls that end an object (detach, commit, rollback, free, close)
// release the interface themselves when they succeed and leave it to the
// caller when they fail: after one returns, ended() forgets the interface;
// when it throws, the interface is still owned and so given back here.
template<class T>
class Owned
{
public:
    Owned() noexcept = default;
    explicit Owned(T *interface) noexcept : m_p(interface) {}
    ~Owned() { reset(); }

    Owned(Owned &&other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    Owned &operator=(Owned &&other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_p, nullptr));
        return *this;
    }
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;

    T *get() const noexcept { return m_p; }
    T *operator->() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    bool operator==(std::nullptr_t) const noexcept { return m_p == nullptr; }

    // Gives the interface back now and owns `interface` instead.
    void reset(T *interface = nullptr) noexcept
    {
        T *old = std::exchange(m_p, interface);
        if (!old)
            return;
        if constexpr (std::is_base_of_v<Firebird::IDisposable, T>)
            old->dispose();
        else
            old->release();
    }

    // Forgets the interface a call ending its object has already given back.
    void ended() noexcept { m_p = nullptr; }

private:
    T *m_p = nullptr;
};

} // namespace fb::detail
