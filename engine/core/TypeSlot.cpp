/*
 * Turns a mangled type name into a short readable one with the C++ ABI's demangler.
 */
#include "engine/core/TypeSlot.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    // A name that cannot be demangled is used as it came.
    std::string full = status == 0 && name ? name.get() : mangled;
    // Keep the class name without its namespaces.
    const auto colon = full.rfind("::");
    // Skips the two colons: "engine::Log" gives "Log".
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
