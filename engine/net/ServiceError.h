#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A failed call to the online services: refused by the service (`status` is its HTTP status), not
// answered (`status` 0) or answered with something that is not the record asked for.
class ServiceError : public std::runtime_error {
public:
    ServiceError(int status, const std::string& what) : std::runtime_error(what), status(status) {}
    int Status() const { return status; }

private:
    int status;
};

}  // namespace engine
