#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// The window, its GL context or a GL resource could not be made (no display, no driver, bad shader).
class WindowError : public std::runtime_error {
public:
    explicit WindowError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
