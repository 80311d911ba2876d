#pragma once
#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

// The class name of a mangled type name (typeid(T).name()), without its namespaces.
std::string DemangledName(const char* mangled);

// A small dense number per C++ type, for lookups by type without a hash or a cast.
class TypeSlots {
public:
    template <class T>
    static std::size_t Of() {
        static const std::size_t slot = next.fetch_add(1);
        return slot;
    }

private:
    static inline std::atomic<std::size_t> next{0};
};

}  // namespace engine
